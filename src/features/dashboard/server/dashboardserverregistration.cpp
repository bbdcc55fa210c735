#include "features/dashboard/server/dashboardserverregistration.h"

#include "features/dashboard/server/tdmdashsettingsserver.h"
#include "server/serverregistry.h"

void RegisterDashboardServer(ServerRegistry &registry)
{
    // A provider module with no methods of its own.
    registry.addProviderModule<TdmDashSettingsServer>("TdmDashSettingsServer");
}
