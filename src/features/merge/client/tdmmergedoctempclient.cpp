/*
 * Adds the address options and the document-template query to the merge client. Each call goes
 * through docTemp(), which narrows the base's server module to the document-template type; when
 * that fails, getters answer false, setters do nothing and the query reports 0 rows. The keys come
 * from the base class, so they are to be gathered before PrepareDocTempQuery.
 */
#include "features/merge/client/tdmmergedoctempclient.h"

#include "features/merge/server/tdmmergedoctempserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmMergeDocTempClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeDocTempServer>();
}

TdmMergeDocTempServer *TdmMergeDocTempClient::docTemp() const
{
    return dynamic_cast<TdmMergeDocTempServer *>(server());
}

bool TdmMergeDocTempClient::WithPrimAddr() const
{
    return docTemp() && docTemp()->WithPrimAddr();
}

void TdmMergeDocTempClient::SetWithPrimAddr(bool value)
{
    if (TdmMergeDocTempServer *merge = docTemp())
        merge->SetWithPrimAddr(value);
}

bool TdmMergeDocTempClient::WithBillAddr() const
{
    return docTemp() && docTemp()->WithBillAddr();
}

void TdmMergeDocTempClient::SetWithBillAddr(bool value)
{
    if (TdmMergeDocTempServer *merge = docTemp())
        merge->SetWithBillAddr(value);
}

bool TdmMergeDocTempClient::WithShipAddr() const
{
    return docTemp() && docTemp()->WithShipAddr();
}

void TdmMergeDocTempClient::SetWithShipAddr(bool value)
{
    if (TdmMergeDocTempServer *merge = docTemp())
        merge->SetWithShipAddr(value);
}

int TdmMergeDocTempClient::PrepareDocTempQuery(bool isRequery, const QStringList &mergeToQuery)
{
    TdmMergeDocTempServer *merge = docTemp();
    if (!merge)
        return 0;
    // The statement has to be prepared before it is opened, and the count is read from the base's
    // MainQuery() only after that.
    merge->PrepareDocTempQuery(isRequery, mergeToQuery);
    merge->OpenMergeQuery();
    return MainQuery().recordCount();
}

// Unlike PrepareDocTempQuery, this reports no row count; the caller reads the rows through
// MainQuery().
void TdmMergeDocTempClient::PrepareDocTempQuerySingle(qint64 profNo, qint64 passNo)
{
    if (TdmMergeDocTempServer *merge = docTemp())
        merge->PrepareDocTempQuerySingle(profNo, passNo);
}
