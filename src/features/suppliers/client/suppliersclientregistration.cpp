#include "features/suppliers/client/suppliersclientregistration.h"

#include "client/tkscache.h"
#include "features/pnrimport/client/pnrvendormatcher.h"
#include "features/rescards/model/pnr/tvendorinfo.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/client/tidewirefuncs.h"

namespace {

// The provider list of the session: the cache's, made and loaded at its first read.
class CachedSupplierProviders : public SupplierConnectionProviderList
{
public:
    QList<SupplierConnectionProvider> GetTidewireProviders(bool activeOnly) override
    {
        TKSCache *cache = Cache();
        return cache ? cache->dmTWProvider().GetTidewireProviders(activeOnly) : QList<SupplierConnectionProvider>{};
    }
};

// A booking's vendor by its code at the provider, asking the agent through the PNR import pickers.
class SessionVendorResolver : public TidewireVendorResolver
{
public:
    bool FindPNRVendor(TVendorInfo &info) override
    {
        TKSCache *cache = Cache();
        if (!cache)
            return false;
        return PnrVendorMatcher(cache->DMAppServerClient()).FindPNRVendor(info, false, false);
    }
};

} // namespace

void RegisterSuppliersClient()
{
    static CachedSupplierProviders providers;
    ProgramSupplierProviders::SetInstance(&providers);
    static SessionVendorResolver vendors;
    TidewireVendorResolver::SetInstance(&vendors);
    TKSCache::RegisterEntry(TKSCache::Item::TWProvider, TKSCache::madeClientModule<TdmTWProviderClient>,
                            TKSCache::PrepareAndLoad<TdmTWProviderClient, &TdmTWProviderClient::LoadTWProviders>);
    TKSCache::RegisterEntry(TKSCache::Item::UserTidewire, TKSCache::madeClientModule<TdmUserTidewireClient>);
}
