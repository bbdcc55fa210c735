/*
 * Gives the generic dataset client its in-process server module, a new TdmServerAirlineProfile
 * owned by whoever calls CreateLocalAppServer.
 */
#include "client/tdmlocalairlineprofile.h"

#include "server/tdmserverairlineprofile.h"

TdmLocalAirlineProfile::TdmLocalAirlineProfile(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TdmLocalAirlineProfile::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerAirlineProfile>();
}
