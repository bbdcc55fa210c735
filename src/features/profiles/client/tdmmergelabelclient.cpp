#include "features/profiles/client/tdmmergelabelclient.h"

#include "data/dataset/dataset.h"
#include "features/profiles/server/tdmmergelabelserver.h"

#include <QStringList>

namespace {

QString listOf(const QList<qint64> &numbers)
{
    QStringList texts;
    for (qint64 number : numbers)
        texts << QString::number(number);
    return texts.join(u',');
}

} // namespace

std::unique_ptr<TdmBaseDataSnap> TdmMergeLabelClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmMergeLabelServer>();
}

DataSet &TdmMergeLabelClient::GetAddresses(const MergeLabelRequest &request)
{
    PrepareQuery();
    ParamByName(TdmMergeLabelServer::ProfileNosParam).setAsString(listOf(request.profileNos));
    ParamByName(TdmMergeLabelServer::PassengerNosParam).setAsString(listOf(request.passengerNos));
    ParamByName(TdmMergeLabelServer::AddrTypeParam).setAsString(request.addrType);
    ParamByName(TdmMergeLabelServer::MonthParam).setAsString(request.month);
    ParamByName(TdmMergeLabelServer::WithTravelersParam).setAsBoolean(request.travelers);
    ParamByName(TdmMergeLabelServer::WithPhoneParam).setAsBoolean(request.phone);
    ParamByName(TdmMergeLabelServer::WithFaxParam).setAsBoolean(request.fax);
    ParamByName(TdmMergeLabelServer::WithEmailParam).setAsBoolean(request.email);
    ParamByName(TdmMergeLabelServer::MarketingOnlyParam).setAsBoolean(request.marketingOnly);
    ParamByName(TdmMergeLabelServer::SortByParam).setAsLargeInt(request.sortBy);
    RunQuery();
    DataSet &rows = GetMainQueryDataset();
    rows.first();
    return rows;
}
