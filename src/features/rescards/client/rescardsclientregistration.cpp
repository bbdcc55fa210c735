#include "features/rescards/client/rescardsclientregistration.h"

#include "client/tkscache.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "features/rescards/model/rescardstables.h"

void RegisterRescardsClient()
{
    CatalogueDeclarations::Register(RescardsTables::All);
    TKSCache::RegisterEntry(TKSCache::Item::SelectRescard, TKSCache::madeClientModule<TdmSelectRescardClient>);
}
