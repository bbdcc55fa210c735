#include "features/dashboard/ui/dashboardwindowsregistration.h"

#include "client/tkscache.h"
#include "features/dashboard/ui/dashboardpages.h"
#include "features/dashboard/ui/tfmdashsettings.h"
#include "features/query/ui/tfmmanager.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"

#include <QCoreApplication>

namespace {

const QString DashSettingsItem = QStringLiteral("DashboardSettings1");

// The form over the main window; a bulletin edited there, saved or not, is read again by the dashboard once
// the main window is idle, as the dashboard's own timer asks for it.
void editDashSettings(QWidget *parent, TKSCache &cache, bool syncCopy)
{
    TfmDashSettings form(&cache.DMAppServerClient(), syncCopy, parent);
    form.exec();
    if (form.SettingsChanged() && parent)
        QCoreApplication::postEvent(parent->window(), new QEvent(ManagerMessage::RefreshDashBulletin));
}

} // namespace

void RegisterDashboardWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(DashSettingsItem, [syncCopy](QWidget *parent, TKSCache &cache) {
        editDashSettings(parent, cache, syncCopy && syncCopy(cache));
    });
    DesktopFeature feature;
    feature.name = QStringLiteral("dashboard");
    feature.install = [](DesktopHost &) { DashboardPages::Register(); };
    feature.uninstall = [] { DashboardPages::Unregister(); };
    DesktopFeatures::Register(std::move(feature));
}
