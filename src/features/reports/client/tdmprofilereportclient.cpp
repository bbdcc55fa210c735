/*
 * Supplies what the base report module leaves open for profile reports: the in-process server, the
 * grid's key field and the keys copied into one cross-reference row.
 */
#include "features/reports/client/tdmprofilereportclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TdmProfileReportClient::TdmProfileReportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TdmReportClient(ParamDMAppServerClient)
{
}

TdmProfileReportClient::~TdmProfileReportClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmProfileReportClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmProfileReportServer>();
}

void TdmProfileReportClient::SetForceUseSingleProfNo(bool force)
{
    // Switching back to false changes the flag alone; the query dropped here is not restored.
    m_forceUseSingleProfNo = force;
    if (force) {
        SetCurrentQuery(nullptr);
        // Must come after SetCurrentQuery, which turns the cross reference on when it is given no
        // query.
        SetUseCrossRef(false);
    }
}

Field *TdmProfileReportClient::GetKeyField(const DataSet &dataSet) const
{
    return firstField(dataSet, {"PROFILENO", "PROFILE_LINKNO"});
}

void TdmProfileReportClient::GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo,
                                               QString &TypeCode)
{
    KeyNo = rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
    TypeCode = rows.fieldByName(QStringLiteral("PROFILETYPE_LINKCODE")).asString();
    const Field *passenger = firstField(rows, {"PASSENGERNO", "PASSENGER_LINKNO"});
    // A missing traveler column and a null traveler both give -1.
    PassengerNo = passenger && !passenger->isNull() ? passenger->asLargeInt() : -1;
}
