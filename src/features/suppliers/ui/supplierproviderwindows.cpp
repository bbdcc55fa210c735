#include "features/suppliers/ui/supplierproviderwindows.h"

#include "client/tkscache.h"
#include "data/sessionidentity.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/security/client/tloginsecurity.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"
#include "features/suppliers/ui/tfmglobalusertidewire.h"
#include "features/suppliers/ui/tfmtwproviders.h"
#include "ui/mainwindowopeners.h"

namespace {

const QString ProvidersItem = QStringLiteral("TidewireProviders1");
const QString LoginItem = QStringLiteral("TidewireLogin1");

bool providersOnSyncCopy(TKSCache &cache)
{
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

} // namespace

void RegisterSupplierProviderWindows()
{
    MainWindowOpeners::Register(ProvidersItem, [](QWidget *parent, TKSCache &cache) {
        // Every agency shares the providers: only SYSDBA changes them (the server refuses anyone else's save).
        const bool readOnly = providersOnSyncCopy(cache) || !IsSysdbaLogin(cache.MyLogin().LoginName());
        TfmTWProviders form(cache.dmTWProvider(), readOnly, parent);
        form.Load();
        form.exec();
    });
    MainWindowOpeners::Register(LoginItem, [](QWidget *parent, TKSCache &cache) {
        TfmGlobalUserTidewire form(cache.dmUserTidewire(), cache.dmTWProvider(), providersOnSyncCopy(cache), parent);
        form.Load();
        form.exec();
    });
}

void UnregisterSupplierProviderWindows()
{
    MainWindowOpeners::Register(ProvidersItem, {});
    MainWindowOpeners::Register(LoginItem, {});
}
