/*
 * Edits the rows of a dataset directly through an entry and a grid, leaving the entry's content to
 * the derived window. Row buttons go through changeRows(), which mutes grid signals, applies the
 * change and then refills grid and entry. Picking a grid row goes through confirmRowChange(),
 * while OK and closing settle a pending entry through savePendingRow(). A derived window creates
 * its buttons first, then lays them out and calls connectRowControls(), and sets the start save
 * point before the user can close.
 */
#include "features/inventory/ui/inventoryrowentrydialog.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "client/pendingentryprompt.h"
#include "ui/messagepresenter.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>

// The dataset is held by reference and has to outlive the window. Buttons and grid stay null until
// the create and connect calls.
InventoryRowEntryDialog::InventoryRowEntryDialog(DataSet &rows, QString keyColumn, RowEntryTexts texts, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_rows(rows)
    , m_keyColumn(std::move(keyColumn))
    , m_texts(std::move(texts))
{
}

namespace {

QPushButton *newButton(QWidget *parent, const QString &caption, const char *name)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in the entry only leaves the edit; no button answers it.
    b->setAutoDefault(false);
    return b;
}

} // namespace

void InventoryRowEntryDialog::createRowButtons()
{
    const auto button = [this](const QString &caption, const char *name) { return newButton(this, caption, name); };
    bInsert = button(tr("Insert"), "bInsert");
    bUpdate = button(tr("Update"), "bUpdate");
    bReset = button(tr("New"), "bReset");
    bDelete = button(tr("Delete"), "bDelete");
    btnUp = button(QStringLiteral("\u25B2"), "btnUp");
    btnDown = button(QStringLiteral("\u25BC"), "btnDown");
}

// The button returned is the same m_ok that okCancelLine() and connectRowControls() use, so this
// call has to come before both.
QPushButton *InventoryRowEntryDialog::createOkCancel(const QString &okCaption, const char *name)
{
    m_ok = newButton(this, okCaption, name);
    bCancel = newButton(this, tr("Cancel"), "bCancel");
    return m_ok;
}

QHBoxLayout *InventoryRowEntryDialog::rowButtonLine()
{
    auto *line = new QHBoxLayout;
    for (QPushButton *b : {bInsert, bUpdate, bReset, bDelete, btnUp, btnDown})
        line->addWidget(b);
    line->addStretch();
    return line;
}

QHBoxLayout *InventoryRowEntryDialog::okCancelLine()
{
    auto *line = new QHBoxLayout;
    line->addStretch();
    line->addWidget(m_ok);
    line->addWidget(bCancel);
    return line;
}

// Ignores the edits caused by showing a row, which would otherwise mark it as changed.
void InventoryRowEntryDialog::entryEdited()
{
    if (!LoadingRecord())
        SetRecordChanged(true);
}

void InventoryRowEntryDialog::connectRowControls(QTableWidget *grid)
{
    m_grid = grid;
    connect(bReset, &QPushButton::clicked, this, [this] {
        // Cleared before the flag is reset, because emptying the controls can itself report edits.
        clearEntry();
        SetRecordChanged(false);
    });
    connect(bInsert, &QPushButton::clicked, this, [this] {
        if (RecordChanged())
            insertRow();
    });
    connect(bUpdate, &QPushButton::clicked, this, [this] { updateRow(); });
    connect(bDelete, &QPushButton::clicked, this, [this] { deleteRow(); });
    connect(btnUp, &QPushButton::clicked, this, [this] { move(true); });
    connect(btnDown, &QPushButton::clicked, this, [this] { move(false); });
    // Only moves by the user reach the question; those made while m_disableMoves is above 0 are
    // dropped.
    connect(grid, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_disableMoves)
            confirmRowChange(row);
    });
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (savePendingRow())
            accept();
    });
    connect(bCancel, &QPushButton::clicked, this, [this] { close(); });
}

bool InventoryRowEntryDialog::HasRows() const
{
    return !m_rows.isEmpty();
}

// Gives 0 for an empty dataset, the value m_currentKey also takes then.
qint64 InventoryRowEntryDialog::currentKey() const
{
    return m_rows.isEmpty() ? 0 : m_rows.fieldByName(m_keyColumn).asLargeInt();
}

void InventoryRowEntryDialog::insertRow()
{
    changeRows([this] {
        appendRow();
        writeFormToDataSet();
        m_rows.post();
    });
}

void InventoryRowEntryDialog::updateRow()
{
    if (!HasRows())
        return;
    changeRows([this] {
        m_rows.edit();
        writeFormToDataSet();
        m_rows.post();
    });
}

void InventoryRowEntryDialog::deleteRow()
{
    if (HasRows())
        changeRows([this] { m_rows.deleteRow(); });
}

void InventoryRowEntryDialog::changeRows(const std::function<void()> &change)
{
    // The dataset's moves while it changes are not the user's row changes.
    ++m_disableMoves;
    change();
    --m_disableMoves;
    // Totals kept by rowsEdited() have to be current before the grid reads the rows again.
    m_dataChanged = true;
    rowsEdited();
    fillGrid();
    showCurrentRow();
}

void InventoryRowEntryDialog::move(bool up)
{
    // The entry isn't reloaded, so unsaved typing survives a move.
    if (moveRow(up)) {
        m_dataChanged = true;
        fillGrid();
    }
}

void InventoryRowEntryDialog::fillGrid()
{
    ++m_disableMoves;
    m_grid->setRowCount(0);
    DataSet rows;
    // A separate cursor walks the rows, so m_rows stays on the row being edited.
    rows.cloneCursor(m_rows, false, true);
    const qint64 current = currentKey();
    for (rows.first(); !rows.eof(); rows.next()) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QStringList texts = gridTexts(rows);
        for (int c = 0; c < texts.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(texts[c]));
        const qint64 key = rows.fieldByName(m_keyColumn).asLargeInt();
        // Needs at least one text from gridTexts(), or this cell has no item. confirmRowChange()
        // reads the key back from here.
        m_grid->item(r, 0)->setData(Qt::UserRole, key);
        if (key == current)
            m_grid->setCurrentCell(r, 0);
    }
    --m_disableMoves;
}

void InventoryRowEntryDialog::showCurrentRow()
{
    if (!HasRows()) {
        clearEntry();
        m_currentKey = 0;
    } else {
        readDataSetToForm();
        m_currentKey = currentKey();
    }
    SetRecordChanged(false);
    // Called directly too, so the buttons follow HasRows() after a deletion.
    RecordChangedColors(false);
}

void InventoryRowEntryDialog::confirmRowChange(int row)
{
    // The grid reports row -1 when it has no current cell.
    if (row < 0 || row >= m_grid->rowCount())
        return;
    const qint64 key = m_grid->item(row, 0)->data(Qt::UserRole).toLongLong();
    // Moving between columns of the same row lands here.
    if (key == m_currentKey)
        return;
    // Any answer but Yes keeps the entry. With key 7 changed and key 9 clicked, m_rows is still on
    // 7, so fillGrid() selects 7 again.
    if (RecordChanged() && MessagePresenter::instance().askYesNoCancel(this, m_texts.abandonQuestion) != QMessageBox::Yes) {
        fillGrid();
        return;
    }
    m_rows.locate(m_keyColumn, {key});
    showCurrentRow();
}

// rowsAccepted() runs even with nothing pending, but not after Cancel.
bool InventoryRowEntryDialog::savePendingRow()
{
    if (RecordChanged()) {
        switch (AskPendingEntry(this, m_texts.pendingSubject, HasRows())) {
        case TSavePromptResponse::sprUpdate:
            updateRow();
            break;
        case TSavePromptResponse::sprInsert:
            insertRow();
            break;
        case TSavePromptResponse::sprCancel:
            return false;
        }
    }
    rowsAccepted();
    return true;
}

bool InventoryRowEntryDialog::FormCloseQuery()
{
    if (!RecordChanged() && !m_dataChanged)
        return true;
    switch (MessagePresenter::instance().askYesNoCancel(this, tr("Save changes before closing?"))) {
    case QMessageBox::Yes:
        // accept() ends the window itself, so this close is refused either way.
        if (savePendingRow())
            accept();
        return false;
    case QMessageBox::No:
        // Undoes every row change since the start save point, including posted ones.
        m_rows.restoreSavePoint(m_startSavePoint);
        m_dataChanged = false;
        return true;
    default:
        return false;
    }
}

void InventoryRowEntryDialog::RecordChangedColors(bool changed)
{
    TfmKSBase::RecordChangedColors(changed);
    const bool editable = !ReadOnlyMode();
    // Update also needs a row to write to; Insert doesn't.
    bUpdate->setEnabled(editable && changed && HasRows());
    bInsert->setEnabled(editable && changed);
}

void InventoryRowEntryDialog::SetControlsEnabled(bool enabled)
{
    for (QPushButton *b : {bReset, bDelete, btnUp, btnDown})
        b->setEnabled(enabled);
    bInsert->setEnabled(enabled && RecordChanged());
    bUpdate->setEnabled(enabled && RecordChanged() && HasRows());
}
