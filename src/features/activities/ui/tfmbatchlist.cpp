/*
 * Shows the reminder batches in a three-column grid and lets the user add, change and delete them
 * in memory. The constructor loads m_list from the store, the button handlers change m_list and
 * call fillGrid, and done writes the list back when the window closes. Grid row n stands for
 * m_list.Batches[n], so a change to the list has to be followed by a refill. With syncCopy set,
 * adding, deleting and saving are blocked.
 */
#include "features/activities/ui/tfmbatchlist.h"

#include "features/activities/client/batchreminderstore.h"
#include "features/activities/ui/tfmrembatchsetup.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const int BatchColumnWidths[] = {47, 131, 259};

QPushButton *listButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *made = new QPushButton(caption, parent);
    made->setObjectName(QString::fromLatin1(name));
    return made;
}

} // namespace

// The store is held by reference and must outlive the window, while the sources are copied.
// LoadList is called without a catch, so an exception from it leaves the constructor and no window
// comes into being.
TfmBatchList::TfmBatchList(DatabaseBatchReminderStore &store, const BatchWindowSources &sources, QWidget *parent)
    : TfmKSBase(parent, true)
    , m_store(store)
    , m_sources(sources)
{
    setObjectName(QStringLiteral("TfmBatchList"));
    setWindowTitle(tr("Batch Reminder List"));
    sBatches = new QTableWidget(0, 3, this);
    sBatches->setObjectName(QStringLiteral("sBatches"));
    sBatches->setHorizontalHeaderLabels({tr("Batch"), tr("Batch Name"), tr("Description")});
    sBatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    sBatches->setSelectionMode(QAbstractItemView::SingleSelection);
    // Cells are not edited in place, which leaves the double-click free to open the batch.
    sBatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sBatches->verticalHeader()->hide();
    for (int column = 0; column < 3; ++column)
        sBatches->setColumnWidth(column, BatchColumnWidths[column]);
    btnAdd = listButton(this, "btnAdd", tr("Add"));
    btnModify = listButton(this, "btnModify", m_sources.syncCopy ? tr("Open") : tr("Modify"));
    btnDelete = listButton(this, "btnDelete", tr("Delete"));
    btnClose = listButton(this, "btnClose", tr("Close"));

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *each : {btnAdd, btnModify, btnDelete, btnClose})
        buttons->addWidget(each);
    buttons->addStretch();
    auto *main = new QVBoxLayout(this);
    main->addWidget(sBatches, 1);
    main->addLayout(buttons);
    resize(480, 320);

    connect(btnAdd, &QPushButton::clicked, this, &TfmBatchList::btnAddClick);
    connect(btnModify, &QPushButton::clicked, this, &TfmBatchList::btnModifyClick);
    connect(sBatches, &QTableWidget::cellDoubleClicked, this, [this] { btnModifyClick(); });
    connect(btnDelete, &QPushButton::clicked, this, &TfmBatchList::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    m_list = m_store.LoadList();
    fillGrid(0);
}

TfmBatchList::~TfmBatchList() = default;

// Rebuilds the grid from m_list and selects selectRow, clamped to the rows that exist: after the
// last of three rows is deleted, fillGrid(2) selects row 1. Each row from ListRows must hold at
// least three strings.
void TfmBatchList::fillGrid(int selectRow)
{
    const QList<QStringList> rows = m_list.ListRows();
    sBatches->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        for (int column = 0; column < 3; ++column)
            sBatches->setItem(row, column, new QTableWidgetItem(rows[row][column]));
    }
    // An empty list would give qBound an upper limit of -1, below its lower limit of 0.
    if (!rows.isEmpty())
        sBatches->selectRow(qBound(0, selectRow, int(rows.size()) - 1));
    updateButtons();
}

void TfmBatchList::updateButtons()
{
    const bool some = m_list.BatchCount() > 0;
    btnAdd->setEnabled(!m_sources.syncCopy);
    btnModify->setEnabled(some);
    btnDelete->setEnabled(some && !m_sources.syncCopy);
}

void TfmBatchList::btnAddClick()
{
    if (m_sources.syncCopy)
        return;
    TBatchReminderBuffer batch;
    batch.BatchNo = -1;
    TfmRemBatchSetup setup(m_sources, this);
    setup.LoadFromBuffer(batch, true);
    if (setup.exec() != QDialog::Accepted)
        return;
    m_list.Batches.push_back(batch);
    fillGrid(m_list.BatchCount() - 1);
}

// Without a usable current row this turns into an add, which returns at once on a synchronised
// copy.
void TfmBatchList::btnModifyClick()
{
    const int row = sBatches->currentRow();
    if (row < 0 || row >= m_list.BatchCount()) {
        btnAddClick();
        return;
    }
    TfmRemBatchSetup setup(m_sources, this);
    setup.LoadFromBuffer(m_list.Batches[std::size_t(row)], false);
    if (setup.exec() == QDialog::Accepted)
        fillGrid(row);
}

void TfmBatchList::btnDeleteClick()
{
    const int row = sBatches->currentRow();
    if (m_sources.syncCopy || row < 0 || row >= m_list.BatchCount())
        return;
    if (!MessagePresenter::instance().askYesNo(this, tr("Delete?")))
        return;
    m_list.DeleteBatch(row);
    fillGrid(row);
}

// Runs for Close, Escape and the title bar alike, since QDialog sends both accept and reject
// through done. The window closes after a failed save too.
void TfmBatchList::done(int result)
{
    if (!m_sources.syncCopy && m_list.Changed()) {
        try {
            m_store.SaveList(m_list);
        } catch (const std::exception &error) {
            MessagePresenter::instance().showError(this, messageOf(error));
        }
    }
    TfmKSBase::done(result);
}
