#include "features/rescards/client/rescardsclientregistration.h"

#include "features/rescards/client/tdmselectrescardclient.h"
#include "client/tkscache.h"

void RegisterRescardsClient()
{
    TKSCache::RegisterEntry(TKSCache::Item::SelectRescard, TKSCache::madeClientModule<TdmSelectRescardClient>);
}
