#include "features/activities/server/activitiesserverregistration.h"

#include "features/activities/server/tdmselectactivityserver.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/activities/server/tdmserveractivityquery.h"
#include "server/serverregistry.h"

void RegisterActivitiesServer(ServerRegistry &registry)
{
    registry.addModule<TdmServerActivity>("TdmServerActivity", RemoteModuleKind::Provider);
    registry.addModule<TdmServerActivityQuery>("TdmServerActivityQuery", RemoteModuleKind::Query);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmSelectActivityServer>("TdmSelectActivityServer");

    // The profile and res card queries nest the activity query as their activity criteria.
    registry.addNestedQuery("TdmServerActivityQuery", [] { return std::make_unique<TdmServerActivityQuery>(true); });
}
