/*
 * Connects the inherited dataset client to the fare code server module by building it on request;
 * querying, editing and saving all run in the base.
 */
#include "features/reference/client/tdmlocalfarecode.h"

#include "features/reference/server/tdmserverfarecode.h"

TDMLocalFareCode::TDMLocalFareCode(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

TDMLocalFareCode::~TDMLocalFareCode() = default;

std::unique_ptr<TdmBaseDataSnap> TDMLocalFareCode::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerFareCode>();
}
