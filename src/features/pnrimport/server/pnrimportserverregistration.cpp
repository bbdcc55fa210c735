#include "features/pnrimport/server/pnrimportserverregistration.h"

#include "features/pnrimport/server/tdmserverteskarpnr.h"
#include "features/pnrimport/server/teskarpnrmethods.h"
#include "server/serverregistry.h"

void RegisterPnrImportServer(ServerRegistry &registry)
{
    // No datasets: only the module's own methods are served.
    registry.addModule<TdmServerTeskarPNR>("TdmServerTeskarPNR", RemoteModuleKind::SessionMethods);
    registry.addMethods(TeskarPnrMethods::All);
}
