#include "features/profiles/ui/profilecolorwindows.h"

#include "client/tkscache.h"
#include "features/profiles/ui/tfmprofcolortypes.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "ui/mainwindowopeners.h"

namespace {

const QString ProfileColorsItem = QStringLiteral("ProfileColors1");

bool colorsOnSyncCopy(TKSCache &cache)
{
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

} // namespace

void RegisterProfileColorWindows()
{
    MainWindowOpeners::Register(ProfileColorsItem, [](QWidget *parent, TKSCache &cache) {
        TfmProfColorTypes form(cache.dmKSPLookupItems(), colorsOnSyncCopy(cache), parent);
        form.Load();
        form.exec();
    });
}

void UnregisterProfileColorWindows()
{
    MainWindowOpeners::Register(ProfileColorsItem, {});
}
