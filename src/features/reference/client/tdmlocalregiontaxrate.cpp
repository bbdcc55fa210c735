/*
 * Supplies the region tax rate server module to the inherited dataset client, which does the
 * querying and saving through it.
 */
#include "features/reference/client/tdmlocalregiontaxrate.h"

#include "features/reference/server/tdmserverregiontaxrate.h"

TDMLocalRegionTaxRate::TDMLocalRegionTaxRate(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalRegionTaxRate::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerRegionTaxRate>();
}
