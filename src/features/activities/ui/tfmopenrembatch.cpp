/*
 * Lists reminder batches in a read-only table and lets the user accept one row. The choice is
 * reported as a zero-based index into the vector last given to SetBatches, so the caller must keep
 * that vector in the same order to look the batch up. The dialog keeps only the texts and the
 * count.
 */
#include "features/activities/ui/tfmopenrembatch.h"

#include "features/activities/client/batchreminders.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TfmOpenRemBatch::TfmOpenRemBatch(QWidget *parent)
    : TfmKSBase(parent, true)
{
    setObjectName(QStringLiteral("fmOpenRemBatch"));
    setWindowTitle(tr("Load Batch Reminder"));
    sBatches = new QTableWidget(0, 3, this);
    sBatches->setObjectName(QStringLiteral("sBatches"));
    sBatches->setHorizontalHeaderLabels({tr("Batch"), tr("Batch Name"), tr("Description")});
    sBatches->setSelectionBehavior(QAbstractItemView::SelectRows);
    sBatches->setSelectionMode(QAbstractItemView::SingleSelection);
    sBatches->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sBatches->verticalHeader()->hide();
    sBatches->horizontalHeader()->setStretchLastSection(true);
    Button1 = new QPushButton(tr("OK"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    btnCancel = new QPushButton(tr("Cancel"), this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(btnCancel);
    auto *main = new QVBoxLayout(this);
    main->addWidget(sBatches, 1);
    main->addLayout(buttons);
    connect(Button1, &QPushButton::clicked, this, &TfmOpenRemBatch::Button1Click);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // The slot ignores the signal's row and column and works from the table's current row.
    connect(sBatches, &QTableWidget::cellDoubleClicked, this, &TfmOpenRemBatch::Button1Click);
}

TfmOpenRemBatch::~TfmOpenRemBatch() = default;

void TfmOpenRemBatch::SetBatches(const std::vector<TBatchReminderBuffer> &batches)
{
    m_count = int(batches.size());
    // An empty list still gets one blank row, while m_count stays 0 so that row never counts as a
    // batch.
    sBatches->setRowCount(qMax(1, m_count));
    for (int row = 0; row < m_count; ++row) {
        const TBatchReminderBuffer &batch = batches[std::size_t(row)];
        // The shown number is one above the index: the row labelled 3 is batches[2].
        const QString texts[] = {QString::number(row + 1), batch.BatchName, batch.Description};
        for (int column = 0; column < 3; ++column)
            sBatches->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    if (m_count > 0)
        sBatches->setCurrentCell(0, 0);
}

int TfmOpenRemBatch::CurrentBatch() const
{
    const int row = sBatches->currentRow();
    // With no batches, the blank row 0 fails 0 < 0 and gives -1, as does Qt's own -1 for no
    // current row.
    return row >= 0 && row < m_count ? row : -1;
}

void TfmOpenRemBatch::Button1Click()
{
    if (CurrentBatch() >= 0)
        accept();
}
