#include "features/activities/server/activitiesserverregistration.h"


#include "features/activities/server/activitycalendarmethods.h"
#include "features/activities/server/activitycatalogue.h"
#include "features/activities/server/activityfiltertabsql.h"
#include "features/activities/server/activityjoinrules.h"
#include "features/activities/server/tdmbatchserver.h"
#include "features/activities/server/tdmselectactivityserver.h"
#include "features/activities/server/tdmserveractivity.h"
#include "features/activities/server/tdmserveractivityquery.h"
#include "server/serverregistry.h"

void RegisterActivitiesServer(ServerRegistry &registry)
{
    // The managers' column catalogue types the columns of these tables from their declarations.
    RegisterActivityCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterActivityJoinRules();
    registry.addModule<TdmServerActivity>("TdmServerActivity", RemoteModuleKind::Provider);
    registry.addModule<TdmServerActivityQuery>("TdmServerActivityQuery", RemoteModuleKind::Query);
    registry.addModule<TdmServerActivityCalendar>("TdmServerActivityCalendar", RemoteModuleKind::Dataset);
    registry.addMethods(ActivityCalendarMethods::All);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmSelectActivityServer>("TdmSelectActivityServer");
    registry.addProviderModule<TdmBatchServer>("TdmBatchServer");

    // The profile and res card queries nest the activity query as their activity criteria.
    registry.addNestedQuery("TdmServerActivityQuery", [] { return std::make_unique<TdmServerActivityQuery>(true); });

    // The profile filter borrows the activity tab: every process that builds one runs this registration.
    LendActivityFilterTabSql();
}
