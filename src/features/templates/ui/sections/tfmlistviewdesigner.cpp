/*
 * Lets the user choose which fields of a table a list view shows, in what order and how wide.
 * m_fields is a working copy covering the tables, while the two lists show the rows of just one,
 * the copy's SelectedTableName. SwitchTable() stores the visible rows into the copy before another
 * table is shown, and accept() uses it to store the last one. m_showing mutes the name box while
 * code changes it. ShowListViewSetup() loads the copy, runs the dialog and writes the result to
 * the element after OK.
 */
#include "features/templates/ui/sections/tfmlistviewdesigner.h"

#include "features/templates/client/sections/tsdlistview.h"
#include "ui/messagepresenter.h"

#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

#include <algorithm>

TfmListViewDesigner::TfmListViewDesigner(QWidget *parent) : TfmGridDesigner(parent)
{
    setObjectName(QStringLiteral("fmListViewDesigner"));
    setWindowTitle(tr("ListView Desinger"));
    lbGridName->setText(tr("Name"));
    // The name becomes a choice among the listed tables, so findText() decides what can be shown.
    edGridName->setEditable(false);
    for (QTableWidget *list : {veAvailFields, veSelectedFields})
        list->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
    // This signal also comes when code changes the box. Without the m_showing test,
    // ShowTableFields() would start another SwitchTable() from inside the first.
    connect(edGridName, &QComboBox::currentTextChanged, this, [this] {
        if (!m_showing)
            SwitchTable();
    });
    connect(SpeedButton1, &QToolButton::clicked, this, &TfmListViewDesigner::AllToAvailable);
    connect(SpeedButton2, &QToolButton::clicked, this, &TfmListViewDesigner::CurrentToAvailable);
    connect(SpeedButton3, &QToolButton::clicked, this, &TfmListViewDesigner::CurrentToShown);
    connect(SpeedButton4, &QToolButton::clicked, this, &TfmListViewDesigner::AllToShown);
    connect(SpeedButton5, &QToolButton::clicked, this, &TfmListViewDesigner::MoveShownUp);
    connect(SpeedButton6, &QToolButton::clicked, this, &TfmListViewDesigner::MoveShownDown);
}

void TfmListViewDesigner::LoadFromListViewFields(const TListViewFieldsStrings &fields)
{
    m_fields = fields;
    {
        // Clearing and refilling the box changes its current text, which would run SwitchTable()
        // and store the rows on screen into the copy just loaded.
        const QSignalBlocker blocker(edGridName);
        edGridName->clear();
        edGridName->addItems(m_fields.GetTableNames());
    }
    ShowTableFields(m_fields.SelectedTableName);
}

void TfmListViewDesigner::SaveToListViewFields(TListViewFieldsStrings &fields) const
{
    // Hands over the copy as last stored. Edits still only in the lists are not in it; accept()
    // stores them before the dialog closes with OK.
    fields = m_fields;
}

void TfmListViewDesigner::addRow(QTableWidget *list, int row, const QString &displayName, const QString &width)
{
    list->insertRow(row);
    auto *key = new QTableWidgetItem(displayName);
    // The name identifies the field and is locked; only the width can be edited.
    key->setFlags(key->flags() & ~Qt::ItemIsEditable);
    list->setItem(row, 0, key);
    list->setItem(row, 1, new QTableWidgetItem(width));
}

void TfmListViewDesigner::ShowTableFields(const QString &tableName)
{
    m_showing = true;
    // A name the box does not hold gives index -1, which leaves it without a choice. shownTable is
    // then empty, and so is SelectedTableName at the end.
    edGridName->setCurrentIndex(edGridName->findText(tableName));
    m_showing = false;
    const QString shownTable = edGridName->currentText();
    const auto fill = [this](QTableWidget *list, const QStringList &names, const QStringList &widths) {
        list->setRowCount(0);
        for (int row = 0; row < names.size(); ++row)
            addRow(list, row, names.at(row), widths.value(row));
    };
    QStringList names;
    QStringList widths;
    m_fields.GetSelectedDisplayNamesAndWidthsForTableName(shownTable, names, widths);
    fill(veSelectedFields, names, widths);
    // The lists are used again, so the selected fields must not mix with the available ones.
    names.clear();
    widths.clear();
    m_fields.GetNonSelectedDisplayNamesAndWidthsForTableName(shownTable, names, widths);
    fill(veAvailFields, names, widths);
    m_fields.SelectedTableName = shownTable;
}

// Reads names and widths from one list, or reports the first width that is not a whole number and
// returns nothing. " 12 " is trimmed and gives 12, while "12.5" and an empty cell are refused.
std::optional<QList<TListViewFieldsStrings::FieldRow>> TfmListViewDesigner::readRows(QTableWidget *list)
{
    QList<TListViewFieldsStrings::FieldRow> rows;
    for (int row = 0; row < list->rowCount(); ++row) {
        const QString text = list->item(row, 1) ? list->item(row, 1)->text().trimmed() : QString();
        bool whole = false;
        const int width = text.toInt(&whole);
        if (!whole) {
            // Opens the Fields page first so that the faulty cell is in view when the message
            // appears.
            pcPages->setCurrentIndex(1);
            list->setFocus();
            list->setCurrentCell(row, 1);
            MessagePresenter::instance().showError(this, tr("'%1' is not a valid integer value").arg(text));
            return std::nullopt;
        }
        rows.append({list->item(row, 0)->text(), width});
    }
    return rows;
}

bool TfmListViewDesigner::SwitchTable()
{
    // Every width is read before the working copy changes, so a refused one leaves it whole.
    const std::optional available = readRows(veAvailFields);
    // The second list is read only when the first was fine, so the user gets one message at a
    // time.
    const std::optional shown = available ? readRows(veSelectedFields) : std::nullopt;
    if (!available || !shown) {
        // The box may already show the newly chosen table; it is set back to the one whose rows
        // are still in the lists.
        m_showing = true;
        edGridName->setCurrentIndex(edGridName->findText(m_fields.SelectedTableName));
        m_showing = false;
        return false;
    }
    const QString wanted = edGridName->currentText();
    // The rows belong to the previous table, not to the one now in the box. Going from Cards to
    // Passengers stores them under Cards, and ShowTableFields() then loads Passengers and makes it
    // the selected table.
    m_fields.StoreTableFields(m_fields.SelectedTableName, *available, *shown);
    ShowTableFields(wanted);
    return true;
}

void TfmListViewDesigner::accept()
{
    // The number boxes are checked first, then the widths; if either check fails, the dialog stays
    // open. On success the table is switched to itself, which stores its rows.
    if (ReadableValues() && SwitchTable())
        QDialog::accept();
}

void TfmListViewDesigner::sortAvailable()
{
    veAvailFields->sortItems(0, Qt::AscendingOrder);
}

void TfmListViewDesigner::AllToAvailable()
{
    struct Row
    {
        QString name;
        QString width;
    };
    // Names and widths are kept as text because emptying a list deletes its items. Widths are not
    // checked here, so an unfinished entry moves along and is judged by readRows().
    std::vector<Row> rows;
    for (QTableWidget *list : {veAvailFields, veSelectedFields}) {
        for (int row = 0; row < list->rowCount(); ++row)
            rows.push_back({list->item(row, 0)->text(), list->item(row, 1) ? list->item(row, 1)->text() : QString()});
        list->setRowCount(0);
    }
    // Names that differ only in case keep the order they were gathered in, available fields before
    // shown ones.
    std::stable_sort(rows.begin(), rows.end(), [](const Row &a, const Row &b) {
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
    for (const Row &row : rows)
        addRow(veAvailFields, veAvailFields->rowCount(), row.name, row.width);
}

void TfmListViewDesigner::CurrentToAvailable()
{
    const int row = veSelectedFields->currentRow();
    if (veSelectedFields->rowCount() == 0 || row < 0)
        return;
    // The texts are copied before removeRow(), which deletes the items they come from.
    addRow(veAvailFields, veAvailFields->rowCount(), veSelectedFields->item(row, 0)->text(),
           veSelectedFields->item(row, 1)->text());
    veSelectedFields->removeRow(row);
    sortAvailable();
}

void TfmListViewDesigner::CurrentToShown()
{
    const int row = veAvailFields->currentRow();
    if (veAvailFields->rowCount() == 0 || row < 0)
        return;
    // The field goes in before the current shown row: with row 2 current it becomes row 2 and the
    // old one row 3. Without a current row, -1 is raised to 0 and it goes to the top.
    const int at = std::max(0, veSelectedFields->currentRow());
    addRow(veSelectedFields, at, veAvailFields->item(row, 0)->text(), veAvailFields->item(row, 1)->text());
    veAvailFields->removeRow(row);
}

void TfmListViewDesigner::AllToShown()
{
    // The rows are copied without removing them, so the index stays right, and the list is emptied
    // in one step afterwards.
    for (int row = 0; row < veAvailFields->rowCount(); ++row)
        addRow(veSelectedFields, veSelectedFields->rowCount(), veAvailFields->item(row, 0)->text(),
               veAvailFields->item(row, 1)->text());
    veAvailFields->setRowCount(0);
}

void TfmListViewDesigner::MoveShownUp()
{
    const int row = veSelectedFields->currentRow();
    // Covers both no current row (-1) and the top row, which cannot go higher.
    if (row <= 0)
        return;
    const QString name = veSelectedFields->item(row, 0)->text();
    const QString width = veSelectedFields->item(row, 1)->text();
    veSelectedFields->removeRow(row);
    addRow(veSelectedFields, row - 1, name, width);
    // The moved row stays current, so pressing the button again moves the same field further.
    veSelectedFields->setCurrentCell(row - 1, 0);
}

void TfmListViewDesigner::MoveShownDown()
{
    const int row = veSelectedFields->currentRow();
    if (row < 0 || row >= veSelectedFields->rowCount() - 1)
        return;
    const QString name = veSelectedFields->item(row, 0)->text();
    const QString width = veSelectedFields->item(row, 1)->text();
    veSelectedFields->removeRow(row);
    // With A, B, C and A current, removal leaves B, C, and inserting at 1 gives B, A, C.
    addRow(veSelectedFields, row + 1, name, width);
    veSelectedFields->setCurrentCell(row + 1, 0);
}

bool ShowListViewSetup(TSDListView &element, TSectionDesigner *designer, bool readOnly, bool gridNameReadOnly,
                       QWidget *parent, const std::function<void(TfmListViewDesigner &)> &prepare,
                       ListViewSetupKind kind)
{
    TfmListViewDesigner dialog(parent);
    // A list view of a section without definitions has none of its own: the name box keeps its tables.
    if (element.Fields)
        dialog.LoadFromListViewFields(*element.Fields);
    // The viewer opens on the table named by the caption, the designer on the one selected in the
    // definitions. Without definitions the caption is the only name to go by.
    if (kind == ListViewSetupKind::Viewer || !element.Fields)
        dialog.ShowTableFields(element.Caption);
    const std::optional<GridDesignerCounts> counts =
        RunGridDesigner(element, designer, dialog, readOnly, gridNameReadOnly, element.MaxRows, element.TabOrder, [&] {
            if (prepare)
                prepare(dialog);
        });
    if (!counts)
        return false;
    TListViewFieldsStrings fields;
    dialog.SaveToListViewFields(fields);
    // An element without definitions gets them only if the dialog has some lines to store.
    if (element.Fields || !fields.Lines.isEmpty())
        element.Fields = fields;
    // A table name the box does not offer stays as designed rather than being emptied.
    if (!dialog.edGridName->currentText().isEmpty())
        element.Caption = dialog.edGridName->currentText();
    element.SetMaxRows(counts->maxRows);
    // The viewer shows the tab order but does not write it back.
    if (kind == ListViewSetupKind::Designer)
        element.TabOrder = counts->tabOrder;
    return true;
}
