/*
 * Builds one registry by passing it through the features' Register functions and hands out the
 * same read-only object on each call.
 */
#include "appserver/servedfeatures.h"

#include "features/accounting/server/accountingserverregistration.h"
#include "features/activities/server/activitiesserverregistration.h"
#include "features/dashboard/server/dashboardserverregistration.h"
#include "features/inventory/server/inventoryserverregistration.h"
#include "features/merge/server/mergeserverregistration.h"
#include "features/pnrimport/server/pnrimportserverregistration.h"
#include "features/profiles/server/profilesserverregistration.h"
#include "features/query/server/queryserverregistration.h"
#include "features/reference/server/referenceserverregistration.h"
#include "features/reports/server/reportsserverregistration.h"
#include "features/suppliers/server/suppliersserverregistration.h"
#include "features/rescards/server/rescardsserverregistration.h"
#include "features/security/server/securityserverregistration.h"
#include "features/settings/server/settingsserverregistration.h"
#include "features/templates/server/templatesserverregistration.h"
#include "server/serverregistry.h"

const ServerRegistry &servedFeatures()
{
    // The static is initialised on the first call, and C++ makes concurrent first callers wait for
    // the lambda, so none sees a half-filled registry. If a registration throws, the static stays
    // uninitialised and the next call starts again with an empty one.
    static const ServerRegistry registry = [] {
        ServerRegistry features;
        // A feature enters the registry only through its call here; including its header adds
        // nothing.
        RegisterSecurityServer(features);
        RegisterSettingsServer(features);
        RegisterReferenceServer(features);
        RegisterProfilesServer(features);
        RegisterRescardsServer(features);
        RegisterAccountingServer(features);
        RegisterInventoryServer(features);
        RegisterSuppliersServer(features);
        RegisterActivitiesServer(features);
        RegisterDashboardServer(features);
        RegisterQueryServer(features);
        RegisterPnrImportServer(features);
        RegisterMergeServer(features);
        RegisterReportsServer(features);
        RegisterTemplatesServer(features);
        return features;
    }();
    // The reference stays valid until static objects are destroyed at program exit, so callers
    // need not copy the registry.
    return registry;
}
