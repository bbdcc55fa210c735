#include "features/merge/client/mergeclientregistration.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/merge/client/tdmlocalemail.h"

void RegisterMergeClient()
{
    TDMBaseLocalDatasnap::RegisterDM<TDMLocalEmail>();
}
