#include "features/xmlimport/ui/importassignmentgrid.h"

#include "features/xmlimport/client/importassignments.h"
#include "features/xmlimport/client/tdualstringlist.h"

#include <QComboBox>
#include <QHeaderView>
#include <QStyledItemDelegate>

namespace {

constexpr int NameColumn = 0;
constexpr int ValueColumn = 1;

/// Edits an "Assigned to" cell through the grid's pick list.
class PickListDelegate final : public QStyledItemDelegate
{
public:
    PickListDelegate(const ImportAssignmentGrid &grid, QObject *parent) : QStyledItemDelegate(parent), m_grid(grid) {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override
    {
        auto *box = new QComboBox(parent);
        box->setObjectName(QStringLiteral("cbAssignedTo"));
        box->setEditable(true);
        box->addItems(m_grid.PickList());
        return box;
    }
    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        static_cast<QComboBox *>(editor)->setCurrentText(index.data().toString());
    }
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        const QString typed = static_cast<QComboBox *>(editor)->currentText();
        model->setData(index, m_grid.PickList().contains(typed) ? typed : QString());
    }

private:
    const ImportAssignmentGrid &m_grid;
};

} // namespace

ImportAssignmentGrid::ImportAssignmentGrid(const QString &namesTitle, QWidget *parent) : QTableWidget(0, 2, parent)
{
    setHorizontalHeaderLabels({namesTitle, tr("Assigned to")});
    horizontalHeader()->setStretchLastSection(true);
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Interactive);
    setColumnWidth(NameColumn, 220);
    verticalHeader()->hide();
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setItemDelegateForColumn(ValueColumn, new PickListDelegate(*this, this));
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (item->column() != ValueColumn)
            return;
        const QString value = item->text();
        if (!value.isEmpty() && !m_pickList.contains(value)) {
            item->setText(QString());
            return;
        }
        emit assignmentsChanged();
    });
}

void ImportAssignmentGrid::Clear(const QStringList &pickList)
{
    setRowCount(0);
    m_pickList = pickList;
    emit assignmentsChanged();
}

void ImportAssignmentGrid::AddRow(const QString &name, const QString &value)
{
    const int row = rowCount();
    insertRow(row);
    auto *nameItem = new QTableWidgetItem(name);
    nameItem->setFlags(nameItem->flags() & ~Qt::ItemIsEditable);
    setItem(row, NameColumn, nameItem);
    setItem(row, ValueColumn, new QTableWidgetItem(m_pickList.contains(value) ? value : QString()));
}

void ImportAssignmentGrid::Fill(const QList<std::pair<QString, QString>> &rows, const QStringList &pickList)
{
    Clear(pickList);
    for (const auto &[name, value] : rows)
        AddRow(name, value);
}

void ImportAssignmentGrid::SetPickList(const QStringList &pickList)
{
    m_pickList = pickList;
}

QString ImportAssignmentGrid::Name(int row) const
{
    const QTableWidgetItem *cell = item(row, NameColumn);
    return cell ? cell->text() : QString();
}

QString ImportAssignmentGrid::Value(int row) const
{
    const QTableWidgetItem *cell = item(row, ValueColumn);
    return cell ? cell->text() : QString();
}

void ImportAssignmentGrid::SetValue(int row, const QString &value)
{
    if (QTableWidgetItem *cell = item(row, ValueColumn))
        cell->setText(value);
}

int ImportAssignmentGrid::RowOf(const QString &name) const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (Name(row).compare(name, Qt::CaseInsensitive) == 0)
            return row;
    }
    return -1;
}

void ImportAssignmentGrid::ApplySaved(const QStringList &savedValues)
{
    for (int row = 0; row < RowCount(); ++row) {
        const QString saved = ImportAssignments::SavedName(Name(row), savedValues);
        if (saved.isEmpty() || saved.compare(ImportAssignments::LineName(Value(row)), Qt::CaseInsensitive) == 0)
            continue;
        const QString line = ImportAssignments::LineNamed(saved, m_pickList);
        if (!line.isEmpty())
            SetValue(row, line);
    }
}

bool ImportAssignmentGrid::AllAssigned() const
{
    for (int row = 0; row < rowCount(); ++row) {
        if (Value(row).isEmpty())
            return false;
    }
    return true;
}

void ImportAssignmentGrid::SaveTo(TDualStringList &map) const
{
    map.clear();
    for (int row = 0; row < rowCount(); ++row)
        map.Add2(Name(row), Value(row));
}
