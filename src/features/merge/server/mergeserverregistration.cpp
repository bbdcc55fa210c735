#include "features/merge/server/mergeserverregistration.h"

#include "server/serverregistry.h"

void RegisterMergeServer(ServerRegistry &registry)
{
    // No module of this feature is served yet.
    (void)registry;
}
