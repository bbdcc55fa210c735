/*
 * Binds two main-menu items to modal dialogs for profile switches. Each callback fills a Sources
 * with addresses of objects the cache holds, runs the dialog from the stack and returns when it
 * closes. Nothing is kept between openings except the captured syncCopy.
 */
#include "features/settings/ui/profileswitchwindows.h"

#include "client/tkscache.h"
#include "features/settings/ui/tfmautosmartcap.h"
#include "features/settings/ui/tfmclientidfields.h"
#include "ui/mainwindowopeners.h"

void RegisterProfileSwitchWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("AutoCaseConvertSettings1"),
                                [syncCopy](QWidget *parent, TKSCache &cache) {
                                    TfmAutoSmartCap::Sources sources;
                                    sources.settings = &cache.dmVelorSettings();
                                    sources.agency = &cache.GlobalSettings();
                                    // The && tests the function before calling it, so an empty
                                    // syncCopy opens the dialog as for a database that is no copy.
                                    sources.syncCopy = syncCopy && syncCopy(cache);
                                    TfmAutoSmartCap form(sources, parent);
                                    form.exec();
                                });
    MainWindowOpeners::Register(QStringLiteral("ClientIDFieldSettings1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmClientIDFields::Sources sources;
        sources.settings = &cache.dmVelorSettings();
        sources.globals = &cache.GlobalSettings();
        sources.rules = &cache.dmProfMandatory();
        sources.syncCopy = syncCopy && syncCopy(cache);
        TfmClientIDFields form(sources, parent);
        form.exec();
    });
}
