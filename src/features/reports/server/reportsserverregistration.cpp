#include "features/reports/server/reportsserverregistration.h"

#include "features/reports/server/tdmprofilecrossrefserver.h"
#include "server/serverregistry.h"

void RegisterReportsServer(ServerRegistry &registry)
{
    // The report query modules run in-process only, made by their client modules.
    registry.addProviderModule<TdmProfileCrossRefServer>("TdmProfileCrossRefServer");
}
