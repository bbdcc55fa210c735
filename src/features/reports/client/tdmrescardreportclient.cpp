/*
 * Supplies the res card server, the grid's key field and the row keys that the base report module
 * asks for.
 */
#include "features/reports/client/tdmrescardreportclient.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

TdmRescardReportClient::TdmRescardReportClient(TDMAppServerClient *ParamDMAppServerClient)
    : TdmReportClient(ParamDMAppServerClient)
{
}

TdmRescardReportClient::~TdmRescardReportClient() = default;

std::unique_ptr<TdmBaseDataSnap> TdmRescardReportClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmRescardReportServer>();
}

Field *TdmRescardReportClient::GetKeyField(const DataSet &dataSet) const
{
    // The first name found wins, so a dataset with both columns is keyed by RESCARDNO.
    return firstField(dataSet, {"RESCARDNO", "RESCARD_LINKNO"});
}

void TdmRescardReportClient::GetCurrentRowKeys(const DataSet &rows, qint64 &KeyNo, qint64 &PassengerNo,
                                               QString &TypeCode)
{
    KeyNo = rows.fieldByName(QStringLiteral("RESCARDNO")).asLargeInt();
    // Res cards carry neither type code nor traveler, so their cross-reference rows hold an empty
    // code and -1.
    TypeCode.clear();
    PassengerNo = -1;
}
