/*
 * Shows one reminder batch as two text fields and a table, and edits it on a copy. LoadFromBuffer
 * copies the caller's batch into m_working and remembers its address; Add, Modify, Delete and the
 * arrows change m_working and then call fillGrid, which rebuilds the table and refreshes the
 * buttons. Table row n stands for m_working.Reminders[n], so the handlers use the current row as
 * an index after a range check. btnOkClick writes the copy back through the remembered address.
 * With m_sources.syncCopy set, reminders can be opened but no change is kept.
 */
#include "features/activities/ui/tfmrembatchsetup.h"

#include "features/activities/client/batchreminderlist.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"

#include <QAbstractItemView>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The number of widths also sets the number of table columns, 15 here. A column added or removed
// has to be matched in BatchReminderColumns() and DesignerCells(), which supply captions and cell
// texts by position.
const int ReminderColumnWidths[] = {56, 69, 55, 70, 113, 77, 64, 64, 64, 64, 64, 64, 64, 64, 194};

QPushButton *setupButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

TfmRemBatchSetup::TfmRemBatchSetup(const BatchWindowSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("TfmRemBatchSetup"));
    setWindowTitle(tr("Batch Reminder Setup"));
    setMinimumWidth(550);
    resize(900, 360);
    lblBatchName = new QLabel(tr("Batch Reminder Name"), this);
    edBatchName = new QLineEdit(this);
    edBatchName->setObjectName(QStringLiteral("edBatchName"));
    // The limit applies to setText as well as to typing, so a longer loaded name is shown cut to
    // 20 characters.
    edBatchName->setMaxLength(20);
    edDescription = new QLineEdit(this);
    edDescription->setObjectName(QStringLiteral("edDescription"));
    edDescription->setMaxLength(80);
    sReminders = new QTableWidget(0, int(std::size(ReminderColumnWidths)), this);
    sReminders->setObjectName(QStringLiteral("sReminders"));
    sReminders->setHorizontalHeaderLabels(BatchReminderColumns());
    sReminders->setSelectionBehavior(QAbstractItemView::SelectRows);
    sReminders->setSelectionMode(QAbstractItemView::SingleSelection);
    sReminders->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sReminders->verticalHeader()->hide();
    for (int column = 0; column < int(std::size(ReminderColumnWidths)); ++column)
        sReminders->setColumnWidth(column, ReminderColumnWidths[column]);
    btnAdd = setupButton(this, "btnAdd", tr("Add"));
    btnModify = setupButton(this, "btnModify", tr("Modify"));
    btnDelete = setupButton(this, "btnDelete", tr("Delete"));
    btnUp = setupButton(this, "btnUp", QString());
    btnUp->setIcon(style()->standardIcon(QStyle::SP_ArrowUp));
    btnUp->setToolTip(tr("Move Up"));
    btnDown = setupButton(this, "btnDown", QString());
    btnDown->setIcon(style()->standardIcon(QStyle::SP_ArrowDown));
    btnDown->setToolTip(tr("Move Down"));
    btnOk = setupButton(this, "btnOk", tr("OK"));
    btnOk->setDefault(true);
    btnCancel = setupButton(this, "btnCancel", tr("Cancel"));

    auto *fields = new QFormLayout;
    fields->addRow(lblBatchName, edBatchName);
    fields->addRow(tr("Description"), edDescription);
    auto *moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(btnUp);
    moves->addWidget(btnDown);
    moves->addStretch();
    auto *grid = new QHBoxLayout;
    grid->addWidget(sReminders, 1);
    grid->addLayout(moves);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *each : {btnAdd, btnModify, btnDelete})
        buttons->addWidget(each);
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addLayout(fields);
    main->addLayout(grid, 1);
    main->addLayout(buttons);

    connect(btnAdd, &QPushButton::clicked, this, &TfmRemBatchSetup::btnAddClick);
    connect(btnModify, &QPushButton::clicked, this, &TfmRemBatchSetup::btnModifyClick);
    // The lambda drops the row and column the signal carries, because btnModifyClick reads the
    // current row, which the first press of the double click has already set.
    connect(sReminders, &QTableWidget::cellDoubleClicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, &TfmRemBatchSetup::btnDeleteClick);
    connect(btnUp, &QPushButton::clicked, this, &TfmRemBatchSetup::btnUpClick);
    connect(btnDown, &QPushButton::clicked, this, &TfmRemBatchSetup::btnDownClick);
    connect(btnOk, &QPushButton::clicked, this, &TfmRemBatchSetup::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    if (m_sources.syncCopy) {
        for (QLineEdit *field : {edBatchName, edDescription}) {
            field->setReadOnly(true);
            // Starting from the field's own palette changes the background alone and keeps its
            // other colours.
            QPalette colours = field->palette();
            colours.setColor(QPalette::Base, ReadOnlyColor());
            field->setPalette(colours);
        }
        // updateButtons does not touch btnAdd, so disabling it once here is enough.
        btnAdd->setEnabled(false);
        btnModify->setText(tr("Open"));
    }
    // No batch is loaded yet, so the buttons that need a reminder start disabled until
    // LoadFromBuffer fills the grid.
    updateButtons();
}

TfmRemBatchSetup::~TfmRemBatchSetup() = default;

// The batch must stay alive while the window is in use, because btnOkClick writes through the
// stored address. Name and description are edited in the two fields and read back from them on OK;
// m_working keeps them as they were loaded.
void TfmRemBatchSetup::LoadFromBuffer(TBatchReminderBuffer &batch, bool isNew)
{
    m_original = &batch;
    m_isNew = isNew;
    m_working = batch;
    edBatchName->setText(batch.BatchName);
    edDescription->setText(batch.Description);
    fillGrid(0);
}

// Rebuilds the whole table from m_working, so it has to run after each change to the reminders or
// rows and indexes drift apart. selectRow may lie past the end and is clamped: deleting row 2 of
// three reminders asks for row 2 of two and selects row 1.
void TfmRemBatchSetup::fillGrid(int selectRow)
{
    sReminders->setRowCount(m_working.GetReminderCount());
    for (int row = 0; row < m_working.GetReminderCount(); ++row) {
        const QStringList cells = DesignerCells(m_working.Reminders[std::size_t(row)]);
        for (int column = 0; column < cells.size(); ++column)
            sReminders->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    // An empty list must skip this, as the upper bound would be -1, below the lower bound that
    // qBound is given.
    if (m_working.GetReminderCount() > 0)
        sReminders->selectRow(qBound(0, selectRow, m_working.GetReminderCount() - 1));
    updateButtons();
}

// Modify stays enabled for a sync copy, where it serves as Open; the buttons that would alter the
// list do not.
void TfmRemBatchSetup::updateButtons()
{
    const bool some = m_working.GetReminderCount() > 0;
    btnModify->setEnabled(some);
    btnDelete->setEnabled(some && !m_sources.syncCopy);
    btnUp->setEnabled(some && !m_sources.syncCopy);
    btnDown->setEnabled(some && !m_sources.syncCopy);
}

// The caller's reminder is written only after OK, so cancelling leaves it untouched and a
// reference straight into m_working can be passed. A new reminder is not loaded into the window,
// which then starts with its own values.
bool TfmRemBatchSetup::design(TReminderBuffer &reminder, bool isNew)
{
    TfmBatchReminderDesign window(m_sources, this);
    if (!isNew)
        window.LoadFromReminder(reminder);
    // For a sync copy even an accepted window returns false here, before anything is saved.
    if (window.exec() != QDialog::Accepted || m_sources.syncCopy)
        return false;
    window.SaveToReminder(reminder);
    return true;
}

void TfmRemBatchSetup::btnAddClick()
{
    TReminderBuffer reminder;
    reminder.Clear();
    if (!design(reminder, true))
        return;
    m_working.Reminders.push_back(reminder);
    fillGrid(m_working.GetReminderCount() - 1);
}

// Without a valid current row this turns into Add, except for a sync copy, where nothing may be
// added.
void TfmRemBatchSetup::btnModifyClick()
{
    const int row = sReminders->currentRow();
    if (row < 0 || row >= m_working.GetReminderCount()) {
        if (!m_sources.syncCopy)
            btnAddClick();
        return;
    }
    if (design(m_working.Reminders[std::size_t(row)], false))
        fillGrid(row);
}

void TfmRemBatchSetup::btnDeleteClick()
{
    const int row = sReminders->currentRow();
    if (row < 0 || row >= m_working.GetReminderCount())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    m_working.Reminders.erase(m_working.Reminders.begin() + row);
    // The same index now holds the reminder that followed the deleted one, so the selection moves
    // on to it.
    fillGrid(row);
}

void TfmRemBatchSetup::btnUpClick()
{
    const int row = sReminders->currentRow();
    if (row < 1 || row >= m_working.GetReminderCount())
        return;
    // The selection follows the moved reminder, so repeated clicks carry it further up.
    m_working.MoveReminder(row, row - 1);
    fillGrid(row - 1);
}

void TfmRemBatchSetup::btnDownClick()
{
    const int row = sReminders->currentRow();
    // The last row has no successor to change places with. With an empty list the limit is -1, so
    // this returns as well.
    if (row < 0 || row >= m_working.GetReminderCount() - 1)
        return;
    m_working.MoveReminder(row, row + 1);
    fillGrid(row + 1);
}

void TfmRemBatchSetup::btnOkClick()
{
    // Comes before the name check, so a sync copy with a blank name can still be closed with OK.
    if (m_sources.syncCopy) {
        reject();
        return;
    }
    // Trimming is for the test only: a name of blanks is refused, but an accepted name is stored
    // with its spaces as typed. The check precedes the one for missing templates, so a new empty
    // batch without a name gets the message and the window stays open.
    if (edBatchName->text().trimmed().isEmpty()) {
        edBatchName->setFocus();
        MessagePresenter::instance().showError(this, tr("%1 cannot be blank.").arg(lblBatchName->text()));
        return;
    }
    // A new batch without templates is not kept.
    if (m_isNew && m_working.GetReminderCount() == 0) {
        reject();
        return;
    }
    if (m_original) {
        *m_original = m_working;
        // Must follow the assignment of m_working, which would otherwise overwrite the typed name
        // and description with the loaded ones.
        m_original->BatchName = edBatchName->text();
        m_original->Description = edDescription->text();
    }
    accept();
}
