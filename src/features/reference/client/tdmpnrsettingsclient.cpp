/*
 * Ties the shared lookup client to the PNRSetting table and supplies the matching in-process
 * server; everything else is inherited from LookupProviderClient.
 */
#include "features/reference/client/tdmpnrsettingsclient.h"

#include "features/reference/model/referencetables.h"
#include "features/reference/server/tdmpnrsettingsserver.h"

TdmPNRSettingsClient::TdmPNRSettingsClient(TDMAppServerClient *ParamDMAppServerClient)
    : LookupProviderClient(ParamDMAppServerClient, ReferenceTables::PNRSetting)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmPNRSettingsClient::CreateLocalAppServer() const
{
    return std::make_unique<TdmPNRSettingsServer>();
}
