#include "features/suppliers/client/suppliersclientregistration.h"

#include "client/tkscache.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"

void RegisterSuppliersClient()
{
    TKSCache::RegisterEntry(TKSCache::Item::TWProvider, TKSCache::madeClientModule<TdmTWProviderClient>,
                            TKSCache::PrepareAndLoad<TdmTWProviderClient, &TdmTWProviderClient::LoadTWProviders>);
    TKSCache::RegisterEntry(TKSCache::Item::UserTidewire, TKSCache::madeClientModule<TdmUserTidewireClient>);
}
