#include "features/settings/ui/settingswindowsregistration.h"

#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdefsources.h"
#include "ui/mainwindowopeners.h"

void RegisterSettingsWindows()
{
    MainWindowOpeners::Register(QStringLiteral("UserDefinedFields1"), [](QWidget *parent, TKSCache &cache) {
        TfmUserDefFields editor(UserDefSources::FromCache(cache), parent);
        editor.exec();
    });
}
