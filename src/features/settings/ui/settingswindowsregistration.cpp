#include "features/settings/ui/settingswindowsregistration.h"

#include "client/tkscache.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/ui/tfmenvironment.h"
#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdefsources.h"
#include "platform/keyring.h"
#include "ui/mainwindowopeners.h"
#include "util/ksenvironment.h"

namespace {

// "Environment": the session's workstation settings, stored when the user leaves with OK.
void editWorkstationSettings(QWidget *parent, TKSCache &cache, bool syncCopy)
{
    EnvironmentSources sources;
    sources.environment = &cache.KSPEnviron();
    sources.edition = cache.GlobalSettings().DBCountryCode();
    sources.alarmType = [&cache] { return GetAlarmType(cache); };
    sources.syncCopy = syncCopy;
    sources.keyringAvailable = Keyring::backend().available();
    TfmEnvironment dialog(std::move(sources), parent);
    if (dialog.exec() == QDialog::Accepted && !syncCopy)
        dialog.SaveToReg();
}

} // namespace

void RegisterSettingsWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("UserDefinedFields1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmUserDefFields editor(UserDefSources::FromCache(cache, syncCopy && syncCopy(cache)), parent);
        editor.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("Environment1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        editWorkstationSettings(parent, cache, syncCopy && syncCopy(cache));
    });
}
