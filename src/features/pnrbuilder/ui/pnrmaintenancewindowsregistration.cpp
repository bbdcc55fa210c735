/*
 * Puts four maintenance windows behind main-window item names by registering an opener for each
 * when the feature is installed. Each opener takes fresh PnrMaintenanceSources from the cache,
 * builds its form on the stack and runs it modally, so the form is gone when the opener returns.
 * Uninstalling registers an empty opener under each name.
 */
#include "features/pnrbuilder/ui/pnrmaintenancewindowsregistration.h"

#include "client/tkscache.h"
#include "features/pnrbuilder/ui/pnrmaintenancesources.h"
#include "features/pnrbuilder/ui/tfmaddrdefs.h"
#include "features/pnrbuilder/ui/tfmpnrrules.h"
#include "features/pnrbuilder/ui/tfmpnrsettings.h"
#include "features/pnrbuilder/ui/tfrmteskarprofilepccs.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"

#include <QStringList>

namespace {

// These must match the names used in registerOpeners: uninstall walks this list, and a name left
// out would keep its opener.
const QStringList Items{QStringLiteral("AddressDefaults1"), QStringLiteral("miTeskarProfiles"), QStringLiteral("PNRRules1"),
                        QStringLiteral("PNRSettings1")};

void registerOpeners()
{
    MainWindowOpeners::Register(QStringLiteral("AddressDefaults1"), [](QWidget *parent, TKSCache &cache) {
        const PnrMaintenanceSources sources = PnrMaintenanceSources::FromCache(cache);
        TfmAddrDefs form(*sources.velorSettings, sources.syncCopy, parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("miTeskarProfiles"), [](QWidget *parent, TKSCache &cache) {
        const PnrMaintenanceSources sources = PnrMaintenanceSources::FromCache(cache);
        TfrmTeskarProfilePCCs form(*sources.velorSettings, sources.syncCopy, parent);
        form.Load();
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("PNRRules1"), [](QWidget *parent, TKSCache &cache) {
        TfmPNRRules form(PnrMaintenanceSources::FromCache(cache), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("PNRSettings1"), [](QWidget *parent, TKSCache &cache) {
        TfmPNRSettings form(PnrMaintenanceSources::FromCache(cache), parent);
        form.exec();
    });
}

} // namespace

void RegisterPnrMaintenanceWindows()
{
    // Nothing is registered with the main window yet; the openers go in when install runs.
    DesktopFeature feature;
    feature.name = QStringLiteral("pnrmaintenance");
    feature.install = [](DesktopHost &) { registerOpeners(); };
    feature.uninstall = [] {
        for (const QString &item : Items)
            MainWindowOpeners::Register(item, {});
    };
    DesktopFeatures::Register(std::move(feature));
}
