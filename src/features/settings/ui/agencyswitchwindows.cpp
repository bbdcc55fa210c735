/*
 * Ties three main menu items to the dialogs that edit agency settings. Registration only stores
 * openers; choosing an item later collects the sources from the cache, builds the dialog on the
 * stack and runs it modally. Whether the database is a synchronised copy is therefore asked anew
 * at each opening.
 */
#include "features/settings/ui/agencyswitchwindows.h"

#include "client/tkscache.h"
#include "features/settings/client/departedrescardcheck.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/ui/tfmautoquerysettings.h"
#include "features/settings/ui/tfmglobalreminderalarmsettings.h"
#include "features/settings/ui/tfmresautoupdate.h"
#include "ui/mainwindowopeners.h"

#include <QDialog>

namespace {

using SwitchSyncCopy = std::function<bool(TKSCache &cache)>;

AgencySwitchDialog::Sources switchSourcesOf(TKSCache &cache, const SwitchSyncCopy &syncCopy)
{
    AgencySwitchDialog::Sources sources;
    sources.agency = &cache.GlobalSettings();
    sources.settings = &cache.dmVelorSettings();
    // An empty function counts as no synchronised copy; calling it would throw
    // std::bad_function_call.
    sources.syncCopy = syncCopy && syncCopy(cache);
    return sources;
}

// A dialog that only stores its settings; the main window follows a changed alarm setting itself.
template<typename Dialog>
void registerSwitchDialog(const char *item, const SwitchSyncCopy &syncCopy)
{
    // Captured by value, because the opener outlives the call that registers it.
    MainWindowOpeners::Register(QString::fromLatin1(item), [syncCopy](QWidget *parent, TKSCache &cache) {
        Dialog dialog(switchSourcesOf(cache, syncCopy), parent);
        dialog.exec();
    });
}

} // namespace

void RegisterAgencySwitchWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    registerSwitchDialog<TfmAutoQuerySettings>("AutomaticQuerySettings1", syncCopy);
    registerSwitchDialog<TfmGlobalReminderAlarmSettings>("ReminderAlarmSettings1", syncCopy);
    MainWindowOpeners::Register(QStringLiteral("AutoUpdateSettings1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmResAutoUpdate dialog(switchSourcesOf(cache, syncCopy), parent);
        // The tick is read after exec() has returned, while the dialog object is still in scope;
        // Cancel or an unticked box ends here without the check.
        if (dialog.exec() != QDialog::Accepted || !dialog.UpdatesOnTravelDates())
            return;
        if (DepartedRescardCheck *check = DepartedRescardCheck::Instance())
            check->OfferDepartedUpdate(parent, cache);
    });
}
