/*
 * Joins the reference feature to the program: its tables, its two local modules and its cache
 * entries. The last call also installs the look-ups the query windows use, so they need no call of
 * their own.
 */
#include "features/reference/client/referenceclientregistration.h"

#include "features/query/model/cataloguedeclarations.h"
#include "features/reference/client/referencecache.h"
#include "features/reference/client/tdmlocalfarecode.h"
#include "features/reference/client/tdmlocallookupitem.h"
#include "features/reference/model/referencetables.h"

void RegisterReferenceClient()
{
    CatalogueDeclarations::Register(ReferenceTables::All);
    TDMBaseLocalDatasnap::RegisterDM<TdmLocalLookupItem>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalFareCode>();
    RegisterReferenceCacheEntries();
}
