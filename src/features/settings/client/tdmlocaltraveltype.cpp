#include "features/settings/client/tdmlocaltraveltype.h"

#include "features/settings/server/tdmservertraveltype.h"

TDMLocalTravelType::TDMLocalTravelType(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalTravelType::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerTravelType>();
}
