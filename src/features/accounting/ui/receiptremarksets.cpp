/*
 * Fetches two remark datasets through one connection and hands them out as pointers. Both
 * accessors answer null until Load has run and the dataset is active, so callers have to test the
 * result before using it.
 */
#include "features/accounting/ui/receiptremarksets.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/accounting/client/tdmselectitininvremarksclient.h"

ReceiptRemarkSets::ReceiptRemarkSets(TDMAppServerClient *connection)
    : m_connection(connection)
{
}

ReceiptRemarkSets::~ReceiptRemarkSets() = default;

void ReceiptRemarkSets::Load(qint64 agentProfileNo, qint64 clientProfileNo)
{
    if (m_loaded || !m_connection)
        return;
    m_agent = CreateClientDM<TdmSelectItinInvRemarksClient>(m_connection);
    m_client = CreateClientDM<TdmSelectItinInvRemarksClient>(m_connection);
    if (agentProfileNo > 0)
        m_agent->LoadProfileRemarks(agentProfileNo);
    m_client->LoadProfileRemarks(clientProfileNo);
    // Set after both loads, so an exception in either leaves the next call free to start again.
    m_loaded = true;
}

DataSet *ReceiptRemarkSets::Agent()
{
    return m_agent && m_agent->GetMainQueryDataset().isActive() ? &m_agent->GetMainQueryDataset() : nullptr;
}

DataSet *ReceiptRemarkSets::Client()
{
    return m_client && m_client->GetMainQueryDataset().isActive() ? &m_client->GetMainQueryDataset() : nullptr;
}
