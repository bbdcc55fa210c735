#include "features/suppliers/client/suppliersclientregistration.h"

#include "client/tkscache.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"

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

} // namespace

void RegisterSuppliersClient()
{
    static CachedSupplierProviders providers;
    ProgramSupplierProviders::SetInstance(&providers);
    TKSCache::RegisterEntry(TKSCache::Item::TWProvider, TKSCache::madeClientModule<TdmTWProviderClient>,
                            TKSCache::PrepareAndLoad<TdmTWProviderClient, &TdmTWProviderClient::LoadTWProviders>);
    TKSCache::RegisterEntry(TKSCache::Item::UserTidewire, TKSCache::madeClientModule<TdmUserTidewireClient>);
}
