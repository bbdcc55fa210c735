#include "features/reference/client/referenceclientregistration.h"

#include "features/reference/client/referencecache.h"
#include "features/reference/client/tdmlocalfarecode.h"
#include "features/reference/client/tdmlocallookupitem.h"

void RegisterReferenceClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TdmLocalLookupItem>();
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalFareCode>();
    RegisterReferenceCacheEntries();
}
