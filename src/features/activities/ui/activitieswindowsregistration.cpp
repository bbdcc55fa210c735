#include "features/activities/ui/activitieswindowsregistration.h"

#include "features/activities/ui/tfmactqueryl2.h"
#include "features/activities/ui/tfractivitymanager.h"
#include "features/query/ui/managertabs.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"

void RegisterActivitiesWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("activities");
    feature.install = [](DesktopHost &host) {
        RegisterActivityFilterForms();
        // The tab's activities ask the main window to count the due alarms again.
        ManagerTabs::Register(TManager::mActivity, [&host](TKSCache &cache) {
            ActivityManagerSources sources = ActivityManagerSources::fromCache(cache);
            sources.checkForActiveAlarms = [&host] { host.CheckForActiveAlarms(); };
            return TfrActivityManager::Tab(sources);
        });
    };
    feature.uninstall = [] {
        ManagerTabs::Register(TManager::mActivity, {});
        UnregisterActivityFilterForms();
    };
    DesktopFeatures::Register(std::move(feature));
}
