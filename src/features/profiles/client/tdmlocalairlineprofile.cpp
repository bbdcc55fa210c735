/*
 * Supplies the airline profile's server module to the base dataset client, which does the loading;
 * each call creates a new module owned by the caller.
 */
#include "features/profiles/client/tdmlocalairlineprofile.h"

#include "features/profiles/server/tdmserverairlineprofile.h"

TdmLocalAirlineProfile::TdmLocalAirlineProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmLocalAirlineProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerAirlineProfile>();
}
