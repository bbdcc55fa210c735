/*
 * Keeps the order and widths of a grid's shown columns as two ";"-separated registry strings and
 * replays them onto its header. Saving walks the header from left to right into m_cols and writes
 * the strings; loading parses them back into m_cols, and applyToGrid then resizes and moves the
 * sections. Both directions pass canUse first and identify columns by the name from fieldNameOf,
 * not by index, so a layout still fits after model columns were added or reordered. When either
 * returns early, m_cols stays as it was.
 */
#include "ui/tgridcolreg.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/registry.h"
#include "ui/cdslistview.h"
#include "ui/datasettablemodel.h"

#include <QCoreApplication>
#include <QHeaderView>

namespace {

const QString FieldsValue = QStringLiteral("FIELDS");
const QString WidthsValue = QStringLiteral("WIDTHS");
const QString OlderRoot = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS");

/// Cuts `text` up to the next ";" (which goes too); false when it holds none.
bool cutGridColItem(QString &text, QString &item)
{
    // Only text closed by ";" counts as an item: "NAME;DATE" yields NAME, then false, with DATE
    // left in `text`.
    const qsizetype at = text.indexOf(u';');
    if (at < 0)
        return false;
    item = text.left(at);
    text.remove(0, at + 1);
    return true;
}

} // namespace

TGridColReg::TGridColReg(QTableView *grid, QObject *parent) : QObject(parent), m_grid(grid)
{
    setObjectName(QStringLiteral("GridColReg"));
}

TGridColReg::~TGridColReg() = default;

int TGridColReg::IndexOf(const QString &colName) const
{
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (m_cols[i].name.compare(colName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

QString TGridColReg::fieldNameOf(int column) const
{
    // The owner's callback outranks the grid types below. `column` is a logical index, not a
    // visual position.
    if (m_fieldNameOf)
        return m_fieldNameOf(column);
    if (auto *list = qobject_cast<TCDSListView *>(m_grid.data())) {
        const int tag = list->ColumnTag(column);
        return tag >= 0 && tag < list->DefinedColumns().Count() ? list->DefinedColumns().Items(tag).FieldName()
                                                                 : QString();
    }
    if (auto *model = qobject_cast<DataSetTableModel *>(m_grid->model())) {
        const Field *field = model->field(column);
        return field ? field->fieldName() : QString();
    }
    return {};
}

bool TGridColReg::canUse() const
{
    if (m_regPath.isEmpty() || !m_grid || !m_grid->model())
        return false;
    if (m_grid->model()->columnCount() >= 2)
        return true;
    // With fewer than two columns, an open dataset has to vouch for the grid; a grid of neither
    // known type has none and is refused.
    const DataSet *dataSet = nullptr;
    if (auto *list = qobject_cast<TCDSListView *>(m_grid.data()))
        dataSet = list->Dataset();
    else if (auto *model = qobject_cast<DataSetTableModel *>(m_grid->model()))
        dataSet = model->dataSet();
    return dataSet && dataSet->isActive();
}

void TGridColReg::SaveGridColsToRegPath()
{
    if (!canUse())
        return;
    m_cols.clear();
    const QHeaderView *header = m_grid->horizontalHeader();
    // Going by visual position keeps the order the user dragged the columns into. Columns A, B, C
    // with B hidden and C dragged to the front give "C;A;".
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (m_grid->isColumnHidden(column))
            continue;
        m_cols.push_back({fieldNameOf(column), m_grid->columnWidth(column)});
    }
    QString fields;
    QString widths;
    for (const KeptCol &col : m_cols) {
        fields += col.name + u';';
        widths += QString::number(col.width) + u';';
    }
    Registry::writeString(HKEY_CURRENT_USER, m_regPath, FieldsValue, fields);
    Registry::writeString(HKEY_CURRENT_USER, m_regPath, WidthsValue, widths);
}

QString TGridColReg::OlderRegPath(const QString &regPath)
{
    const qsizetype last = regPath.lastIndexOf(u'\\');
    if (last < 0)
        return OlderRoot + regPath;
    // For X\Y\Grids\Main the cut starts at the backslash before Grids, so the result is OlderRoot
    // followed by \Grids\Main.
    const qsizetype secondLast = last > 0 ? regPath.lastIndexOf(u'\\', last - 1) : -1;
    return secondLast < 0 ? OlderRoot : OlderRoot + regPath.mid(secondLast);
}

void TGridColReg::LoadGridColsFromRegPath()
{
    if (!canUse())
        return;
    QString key = m_regPath;
    // The older key is read only while RegPath does not exist. Saving writes to RegPath, so a
    // saved layout takes precedence from then on.
    if (m_appType == TVELORAppType::atKSP && !Registry::keyExists(HKEY_CURRENT_USER, key))
        key = OlderRegPath(m_regPath);
    if (!Registry::keyExists(HKEY_CURRENT_USER, key))
        return;
    QString fields = Registry::readString(HKEY_CURRENT_USER, key, FieldsValue).value_or(QString());
    QString widths = Registry::readString(HKEY_CURRENT_USER, key, WidthsValue).value_or(QString());
    m_cols.clear();
    QString name;
    while (cutGridColItem(fields, name)) {
        if (name.isEmpty())
            continue;
        QString widthText;
        int width = 0;
        // A width that is missing or not a number is taken as the smallest.
        if (cutGridColItem(widths, widthText))
            width = widthText.trimmed().toInt();
        m_cols.push_back({name, std::max(width, MinColWidth)});
    }
    applyToGrid();
}

int TGridColReg::findShownColumn(const QString &name, int from) const
{
    const QHeaderView *header = m_grid->horizontalHeader();
    for (int visual = from; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (!m_grid->isColumnHidden(column) && fieldNameOf(column).compare(name, Qt::CaseInsensitive) == 0)
            return visual;
    }
    return -1;
}

void TGridColReg::applyToGrid()
{
    QHeaderView *header = m_grid->horizontalHeader();
    int pointer = 0;
    for (const KeptCol &col : m_cols) {
        // The search starts at `pointer`, which puts columns already placed out of reach. Shown A,
        // B, C, D with kept C, A: C moves to 0, giving C, A, B, D, and A is then found at 1. A
        // name kept twice cannot match the same column again.
        int visual = findShownColumn(col.name, pointer);
        // A layout kept for a grid with a NAME column also fits one showing TRAVELERNAME instead.
        if (visual < 0 && col.name.compare(QStringLiteral("NAME"), Qt::CaseInsensitive) == 0)
            visual = findShownColumn(QStringLiteral("TRAVELERNAME"), pointer);
        // A kept column that is not shown uses up no position; the next one found takes its place.
        if (visual < 0)
            continue;
        // The width is set before the move, while `visual` still points at this column.
        m_grid->setColumnWidth(header->logicalIndex(visual), col.width);
        header->moveSection(visual, pointer);
        ++pointer;
    }
    // A grid that rebuilds its columns after a move (TCDSListView) does it now, before its owner reads them.
    QCoreApplication::sendPostedEvents(m_grid, QEvent::MetaCall);
}
