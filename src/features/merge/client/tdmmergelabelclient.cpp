/*
 * Fetches mailing-label rows in one call: each Get method prepares the label query on the server,
 * then opened() runs it and moves to the first row. The rows returned are the base's main dataset,
 * not a copy, so the next call replaces what an earlier reference shows. Address kind and month
 * are to be set before a Get call.
 */
#include "features/merge/client/tdmmergelabelclient.h"

#include "data/dataset/dataset.h"
#include "features/merge/server/tdmmergelabelserver.h"

std::unique_ptr<TdmBaseDataSnap> TdmMergeLabelClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeLabelServer>();
}

TdmMergeLabelServer *TdmMergeLabelClient::labelServer() const
{
    return dynamic_cast<TdmMergeLabelServer *>(server());
}

QString TdmMergeLabelClient::AddrType() const
{
    return labelServer() ? labelServer()->AddrType() : QString();
}

void TdmMergeLabelClient::SetAddrType(const QString &addrType)
{
    if (TdmMergeLabelServer *labels = labelServer())
        labels->SetAddrType(addrType);
}

QString TdmMergeLabelClient::AddrMonth() const
{
    return labelServer() ? labelServer()->AddrMonth() : QString();
}

void TdmMergeLabelClient::SetAddrMonth(const QString &month)
{
    if (TdmMergeLabelServer *labels = labelServer())
        labels->SetAddrMonth(month);
}

DataSet &TdmMergeLabelClient::opened()
{
    // The server is not tested here; both callers have done so and have prepared the query, which
    // must happen before it is opened.
    labelServer()->OpenMergeQuery();
    DataSet &rows = MainQuery();
    rows.first();
    return rows;
}

DataSet &TdmMergeLabelClient::GetCurrentView()
{
    TdmMergeLabelServer *labels = labelServer();
    // When the preparation answers false, nothing is run and the main dataset is returned as it
    // stands.
    if (!labels || !labels->PrepareGetCurrentView())
        return MainQuery();
    return opened();
}

DataSet &TdmMergeLabelClient::GetSelectedList(qint64 profNo, const QList<qint64> &passNoList)
{
    TdmMergeLabelServer *labels = labelServer();
    if (!labels)
        return MainQuery();
    labels->PrepareGetSelectedList(profNo, passNoList);
    return opened();
}

DataSet &TdmMergeLabelClient::GetSelected(qint64 profNo, qint64 passNo)
{
    // A traveler of -1 is passed on as a list holding -1, which GetSelectedList takes as all
    // travelers.
    return GetSelectedList(profNo, {passNo});
}
