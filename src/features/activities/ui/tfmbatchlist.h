#pragma once

#include "features/activities/client/batchreminderlist.h"
#include "features/activities/ui/tfmbatchreminderdesign.h"
#include "ui/tfmksbase.h"

class DatabaseBatchReminderStore;
class QPushButton;
class QTableWidget;

/**
 * "Batch Reminder List": the agency's reminder batches, added, changed and
 * deleted here and saved when the window closes, as one save of what
 * changed. On a synchronised copy the batches only show.
 */
class TfmBatchList : public TfmKSBase
{
    Q_OBJECT

public:
    TfmBatchList(DatabaseBatchReminderStore &store, const BatchWindowSources &sources, QWidget *parent = nullptr);
    ~TfmBatchList() override;

    const TBatchReminderList &List() const { return m_list; }

    QTableWidget *sBatches = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnModify = nullptr;
    QPushButton *btnDelete = nullptr;
    QPushButton *btnClose = nullptr;

    void btnAddClick();
    void btnModifyClick();
    void btnDeleteClick();

    /// Closing saves a changed list; a failed save is shown ("Error Saving Batch Reminder List: ...").
    void done(int result) override;

private:
    void fillGrid(int selectRow);
    void updateButtons();

    DatabaseBatchReminderStore &m_store;
    BatchWindowSources m_sources;
    TBatchReminderList m_list;
};
