/*
 * Registers the views server as a provider module under its own class and the columns server
 * through the shorter provider call, each by name.
 */
#include "features/query/server/queryserverregistration.h"

#include "features/query/server/tdmcolumnsserver.h"
#include "features/query/server/tdmviewsserver.h"
#include "server/serverregistry.h"

void RegisterQueryServer(ServerRegistry &registry)
{
    registry.addModule<TdmViewsServer>("TdmViewsServer", RemoteModuleKind::Provider);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmColumnsServer>("TdmColumnsServer");
}
