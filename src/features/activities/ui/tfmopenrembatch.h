#pragma once

#include "ui/tfmksbase.h"

#include <vector>

class QPushButton;
class QTableWidget;
struct TBatchReminderBuffer;

/// "Load Batch Reminder": picks one of the agency's reminder batches.
class TfmOpenRemBatch : public TfmKSBase
{
    Q_OBJECT

public:
    explicit TfmOpenRemBatch(QWidget *parent = nullptr);
    ~TfmOpenRemBatch() override;

    /// Lists the batches: "Batch" (the row number from 1), "Batch Name", "Description".
    void SetBatches(const std::vector<TBatchReminderBuffer> &batches);
    /// The batch of the current row; -1 when it holds none.
    int CurrentBatch() const;
    /// OK (and a double click): closes only on a row with a batch.
    void Button1Click();

    QTableWidget *sBatches = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *btnCancel = nullptr;

private:
    int m_count = 0;
};
