/*
 * Reads the reminder batches through a `TdmBatchClient` module and writes an edited list back
 * through the same module. `LoadList` keeps the module it loaded from in `m_listRows`, and
 * `SaveList` uses it up, so one load serves one save.
 */
#include "features/activities/client/batchreminderstore.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmbatchclient.h"

#include <QCoreApplication>

DatabaseBatchReminderStore::DatabaseBatchReminderStore(TDMAppServerClient *connection, QString loginName)
    : m_connection(connection)
    , m_loginName(std::move(loginName))
{
}

// Defined here because destroying `m_listRows` needs the full `TdmBatchClient`, which the header
// only forward-declares.
DatabaseBatchReminderStore::~DatabaseBatchReminderStore() = default;

// Uses a module of its own, so a run that loads batches leaves the rows kept for `SaveList` alone.
std::vector<TBatchReminderBuffer> DatabaseBatchReminderStore::LoadBatches()
{
    auto module = CreateClientDM<TdmBatchClient>(m_connection);
    return listOf(*module).Batches;
}

TBatchReminderList DatabaseBatchReminderStore::listOf(TdmBatchClient &module) const
{
    module.LoadBatches(BatchReminderRows::BatchTemplateDialogId, BatchReminderRows::BatchAppType);
    TBatchReminderList list;
    list.Loginname = m_loginName;
    list.LoadFromDatasets(module.cdsBatches(), module.cdsDialogs(), module.cdsControls());
    return list;
}

TBatchReminderList DatabaseBatchReminderStore::LoadList()
{
    m_listRows = CreateClientDM<TdmBatchClient>(m_connection);
    return listOf(*m_listRows);
}

void DatabaseBatchReminderStore::SaveList(TBatchReminderList &list)
{
    // Without kept rows, as on a second save in a row, the rows read now become the baseline.
    if (!m_listRows)
        LoadList();
    // Written over the rows as loaded, so that a row changed since is refused, not written over.
    std::unique_ptr<TdmBatchClient> module = std::move(m_listRows);
    list.SaveToDatasets(module->cdsBatches(), module->cdsDialogs(), module->cdsControls(),
                        [] { return GetNextTempRecNo(); });
    // A failure reads "Error Saving Batch Reminder List: " and the server's reason.
    module->SaveBatches(QCoreApplication::translate("TfmBatchList", "Batch Reminder List"));
}
