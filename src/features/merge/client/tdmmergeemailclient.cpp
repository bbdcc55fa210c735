/*
 * Passes the recipient options to the e-mail merge server and reads the recipients page by page.
 * One of the Prepare calls or SetMainQueryProfileNo comes first, then RunMergeQuery opens the rows
 * and fills the first page, and FetchPage or FetchAll continues from there. These share the
 * dataset behind RecipientRows() and its packet size, which fillTo changes during a fetch and sets
 * back afterwards.
 */
#include "features/merge/client/tdmmergeemailclient.h"

std::unique_ptr<TdmBaseDataSnap> TdmMergeEmailClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeEmailServer>();
}

TdmMergeEmailServer *TdmMergeEmailClient::email() const
{
    return dynamic_cast<TdmMergeEmailServer *>(server());
}

TEmailOption TdmMergeEmailClient::EmailOption() const
{
    return email() ? email()->EmailOption() : TEmailOption::eoProfileThenPrimaryPass;
}

void TdmMergeEmailClient::SetEmailOption(TEmailOption option)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetEmailOption(option);
}

bool TdmMergeEmailClient::UsePermitMarketing() const
{
    return email() && email()->UsePermitMarketing();
}

void TdmMergeEmailClient::SetUsePermitMarketing(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetUsePermitMarketing(value);
}

bool TdmMergeEmailClient::PrimaryEmailOnly() const
{
    return email() && email()->PrimaryEmailOnly();
}

void TdmMergeEmailClient::SetPrimaryEmailOnly(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetPrimaryEmailOnly(value);
}

bool TdmMergeEmailClient::ForceEmptyRecord() const
{
    return email() && email()->ForceEmptyRecord();
}

void TdmMergeEmailClient::SetForceEmptyRecord(bool value)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetForceEmptyRecord(value);
}

int TdmMergeEmailClient::ProfIndex() const
{
    return email() ? email()->ProfIndex() : 0;
}

void TdmMergeEmailClient::SetProfIndex(int index)
{
    if (TdmMergeEmailServer *merge = email())
        merge->SetProfIndex(index);
}

int TdmMergeEmailClient::LastCount() const
{
    return email() ? email()->LastCount() : 0;
}

void TdmMergeEmailClient::PrepareForCurrentResults()
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForCurrentResults();
}

void TdmMergeEmailClient::PrepareForSelectedResults()
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForSelectedResults();
}

void TdmMergeEmailClient::PrepareForSelectedCommNos(const QList<qint64> &commNos)
{
    if (TdmMergeEmailServer *merge = email())
        merge->PrepareForSelectedCommNos(commNos);
}

void TdmMergeEmailClient::SetMainQueryProfileNo(qint64 profileNo)
{
    TdmMergeEmailServer *merge = email();
    if (!merge)
        return;
    // The preparation comes first because the parameter is bound on the query it leaves behind.
    // Nothing runs yet; RunMergeQuery does that.
    merge->PrepareForSelectedResults();
    merge->MergeQuery().paramByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);
}

int TdmMergeEmailClient::RunMergeQuery()
{
    TdmMergeEmailServer *merge = email();
    if (!merge)
        return 0;
    // The opening may deliver less than a page, so fillTo tops it up before the rows are counted.
    merge->OpenRecipientRows(m_pageRows);
    fillTo(m_pageRows);
    return RecipientRows().recordCount();
}

DataSet &TdmMergeEmailClient::RecipientRows()
{
    TdmMergeEmailServer *merge = email();
    return merge ? merge->RecipientRows() : m_noRecipients;
}

void TdmMergeEmailClient::fillTo(int count)
{
    // The source may hand out fewer rows than asked while it is still reading: a page is whole unless the rows end.
    DataSet &rows = RecipientRows();
    // Each round asks just for what is missing: with a count of 50 and 30 rows present it asks for
    // 20, and if 12 arrive it asks for 8 next. An empty packet ends the loop even while a source
    // is still pending, which keeps it from spinning.
    while (rows.isActive() && rows.recordCount() < count && rows.pendingRowSource()) {
        rows.setPacketRecords(count - rows.recordCount());
        if (rows.getNextPacket() == 0)
            break;
    }
    // Later packets, such as those FetchAll reads, get the page size again instead of the last
    // remainder. A page size below 1 is passed on as -1.
    if (rows.isActive())
        rows.setPacketRecords(m_pageRows < 1 ? -1 : m_pageRows);
}

int TdmMergeEmailClient::FetchPage()
{
    DataSet &rows = RecipientRows();
    if (!rows.isActive() || m_pageRows < 1)
        return 0;
    const int before = rows.recordCount();
    // The target is the next page boundary, not a full page more: with pages of 50, 50 rows lead
    // to 100, and so do 70, which then adds at most 30. The test above also keeps the division
    // from meeting a page size of 0.
    fillTo((before / m_pageRows + 1) * m_pageRows);
    return rows.recordCount() - before;
}

void TdmMergeEmailClient::FetchAll()
{
    DataSet &rows = RecipientRows();
    // The work is done in the condition, so the body is empty; a packet without rows ends the
    // loop.
    while (rows.isActive() && rows.pendingRowSource() && rows.getNextPacket() > 0) {
    }
}

bool TdmMergeEmailClient::AllFetched()
{
    DataSet &rows = RecipientRows();
    // Rows that are not open count as fetched, so a loop that pages until this is true also ends
    // before a run or after CloseRecipientRows.
    return !rows.isActive() || !rows.pendingRowSource();
}

void TdmMergeEmailClient::CloseRecipientRows()
{
    RecipientRows().close();
}
