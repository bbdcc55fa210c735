/*
 * Registers both dashboard modules under the names their clients answer from GetServerModuleName;
 * a name changed on one side must change on the other.
 */
#include "features/dashboard/server/dashboardserverregistration.h"

#include "features/dashboard/server/tdmdashreportsserver.h"
#include "features/dashboard/server/tdmdashsettingsserver.h"
#include "server/serverregistry.h"

void RegisterDashboardServer(ServerRegistry &registry)
{
    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmDashSettingsServer>("TdmDashSettingsServer");
    registry.addProviderModule<TdmDashReportsServer>("TdmDashReportsServer");
}
