/*
 * Ties the activity reports to their in-process server module and picks the keys of a grid row.
 * The key column serves lookups by row, while GetCurrentRowKeys hands out the three keys of the
 * row the dataset stands on.
 */
#include "features/reports/client/tdmactivityreportclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TdmActivityReportClient::TdmActivityReportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TdmReportClient(ParamDMAppServerClient)
{
}

TdmActivityReportClient::~TdmActivityReportClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmActivityReportClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmActivityReportServer>();
}

Field *TdmActivityReportClient::GetKeyField(const DataSet &dataSet) const
{
    return firstField(dataSet, {"ACTIVITYNO", "ACTIVITY_LINKNO"});
}

void TdmActivityReportClient::GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo,
                                                QString &TypeCode)
{
    KeyNo = rows.fieldByName(QStringLiteral("ACTIVITYNO")).asLargeInt();
    const Field *type = rows.findField(QStringLiteral("ACTTYPE_LINKNO"));
    TypeCode = type ? type->asString() : QString();
    // Activities carry no traveler key here, so -1 goes out as "none".
    PassengerNo = -1;
}
