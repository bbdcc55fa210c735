#pragma once

#include "features/activities/client/batchreminderlist.h"

#include <memory>

class TDMAppServerClient;
class TdmBatchClient;

/**
 * The agency's reminder batches in the database (TdmBatchClient): the
 * batches with templates, loaded for a run or for the batch windows, and the
 * windows' list saved as one apply of what changed.
 */
class DatabaseBatchReminderStore final : public BatchReminderStore
{
public:
    DatabaseBatchReminderStore(TDMAppServerClient *connection, QString loginName);
    ~DatabaseBatchReminderStore() override;

    std::vector<TBatchReminderBuffer> LoadBatches() override;
    /// The stored batches as a list whose login is this store's; the rows stay for SaveList.
    TBatchReminderList LoadList();
    /**
     * Saves `list` over the rows the last LoadList read: what changed is
     * written in one transaction. A row another agent changed since, or any
     * other failure, raises "Error Saving Batch Reminder List: " and the
     * server's reason, and nothing is written.
     */
    void SaveList(TBatchReminderList &list);

private:
    TBatchReminderList listOf(TdmBatchClient &module) const;

    TDMAppServerClient *m_connection;
    QString m_loginName;
    std::unique_ptr<TdmBatchClient> m_listRows;
};
