#include "features/rescards/client/rescardsclientregistration.h"

#include "features/rescards/client/tdmselectrescardclient.h"
#include "client/tkscache.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/rescards/server/rescardstables.h"

void RegisterRescardsClient()
{
    CatalogueDeclarations::Register(RescardsTables::All);
    TKSCache::RegisterEntry(TKSCache::Item::SelectRescard, TKSCache::madeClientModule<TdmSelectRescardClient>);
}
