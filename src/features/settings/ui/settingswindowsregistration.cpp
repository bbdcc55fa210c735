#include "features/settings/ui/settingswindowsregistration.h"

#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdefsources.h"
#include "ui/mainwindowopeners.h"

void RegisterSettingsWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("UserDefinedFields1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmUserDefFields editor(UserDefSources::FromCache(cache, syncCopy && syncCopy(cache)), parent);
        editor.exec();
    });
}
