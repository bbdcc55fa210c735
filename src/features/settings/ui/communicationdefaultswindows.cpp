/*
 * Binds two main-menu items to modal dialogs through one template. Each opening fills a new
 * Sources from the cache handed to the callback, and the dialog lives on the stack until exec()
 * returns.
 */
#include "features/settings/ui/communicationdefaultswindows.h"

#include "client/tkscache.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/ui/tfmcommdefs.h"
#include "features/settings/ui/tfmcreditlimitprompting.h"
#include "ui/mainwindowopeners.h"

namespace {

// Both dialogs show the agency's settings and write them through the cached settings module.
template<typename Form>
void registerOpener(const QString &menuItem, std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(menuItem, [syncCopy = std::move(syncCopy)](QWidget *parent, TKSCache &cache) {
        typename Form::Sources sources;
        sources.settings = &cache.dmVelorSettings();
        sources.agency = &cache.GlobalSettings();
        // An empty syncCopy counts as "not a copy"; calling an empty std::function would throw.
        sources.syncCopy = syncCopy && syncCopy(cache);
        Form form(sources, parent);
        form.exec();
    });
}

} // namespace

void RegisterCommunicationDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    registerOpener<TfmCommDefs>(QStringLiteral("CommunicationDefaults1"), syncCopy);
    // Only this last use may move syncCopy, because the registration above needs its own copy.
    registerOpener<TfmCreditLimitPrompting>(QStringLiteral("CreditLimitPrompting1"), std::move(syncCopy));
}
