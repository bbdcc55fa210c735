#include "features/settings/client/tdmtravelcatdefaultsclient.h"

#include "features/settings/model/settingstables.h"
#include "features/settings/server/tdmtravelcatdefaultsserver.h"

TdmTravelCatDefaultsClient::TdmTravelCatDefaultsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, SettingsTables::TravelCategory)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmTravelCatDefaultsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmTravelCatDefaultsServer>();
}
