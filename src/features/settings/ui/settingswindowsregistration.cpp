#include "features/settings/ui/settingswindowsregistration.h"

#include "client/tkscache.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/ui/tfmhostcode.h"
#include "features/settings/ui/tfmtraveltypes.h"
#include "features/settings/ui/tfmuserdeffields.h"
#include "features/settings/ui/userdefsources.h"
#include "ui/mainwindowopeners.h"

namespace {

// Opens a list window modally once its rows are loaded; what loading raises reaches the main window.
template<typename Window>
void showLoaded(Window &window)
{
    window.Load();
    window.exec();
}

} // namespace

void RegisterSettingsWindows(std::function<bool(TKSCache &cache)> syncCopy)
{
    MainWindowOpeners::Register(QStringLiteral("UserDefinedFields1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmUserDefFields editor(UserDefSources::FromCache(cache, syncCopy && syncCopy(cache)), parent);
        editor.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("HostCodes1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmHostCode window(cache.dmHomeHost(), syncCopy && syncCopy(cache), parent);
        showLoaded(window);
    });
    MainWindowOpeners::Register(QStringLiteral("TravelTypes1"), [syncCopy](QWidget *parent, TKSCache &cache) {
        TfmTravelTypes window(cache.dmTravelType(), syncCopy && syncCopy(cache), parent);
        showLoaded(window);
    });
}
