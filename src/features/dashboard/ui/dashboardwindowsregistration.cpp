#include "features/dashboard/ui/dashboardwindowsregistration.h"

#include "features/dashboard/ui/dashboardpages.h"
#include "ui/desktopfeatures.h"

void RegisterDashboardWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("dashboard");
    feature.install = [](DesktopHost &) { DashboardPages::Register(); };
    feature.uninstall = [] { DashboardPages::Unregister(); };
    DesktopFeatures::Register(std::move(feature));
}
