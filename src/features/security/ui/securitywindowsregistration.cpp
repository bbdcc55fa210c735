/*
 * Connects the security dialogs to the main window's menu items. RegisterSecurityWindows only
 * hands over a feature with an install and an uninstall step; install registers one opener for
 * each item, and uninstall replaces them with empty ones. An opener takes what its dialog needs
 * from the session cache, builds the dialog on the stack and runs it modally, so the references it
 * passes stay valid until exec returns.
 */
#include "features/security/ui/securitywindowsregistration.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/ui/loginsecuritywindows.h"
#include "features/security/ui/supplierlogineditorwindow.h"
#include "features/security/ui/tfmccencryptkey.h"
#include "features/security/ui/tfmgroupadmin.h"
#include "features/security/client/securityadminsources.h"
#include "features/security/ui/tfmpurgeccnumber.h"
#include "features/security/ui/tfmpurgeccsecuritycode.h"
#include "features/security/ui/tfmpurgecreditcards.h"
#include "features/security/ui/tfmuseradmin.h"
#include "features/security/ui/tfmusersettings.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "ui/desktopfeatures.h"
#include "ui/mainwindowopeners.h"
#include "ui/tfrmlistview.h"

#include <QStringList>

namespace {

// The items this feature opens, removed again when the main window goes.
const QStringList Items{QStringLiteral("UserGroupList1"),        QStringLiteral("CreditCardEncryptionKey1"),
                        QStringLiteral("PurgeCCNumber1"),        QStringLiteral("PurgeCreditCards1"),
                        QStringLiteral("CreditCardSettings1"),   QStringLiteral("UserList1"),
                        QStringLiteral("MyLogin1"),              QStringLiteral("LoginSecuritySettings1"),
                        QStringLiteral("LoginAuditReport1"),     QStringLiteral("WhoIsLoggedIn1")};

// Whether the logged-in database is a synchronised copy.
bool syncCopy(TKSCache &cache)
{
    // The factory may be null, and the copy setting is asked for only once someone is logged in;
    // in the other cases the answer is false, so the forms open as for an ordinary database.
    TDMLocalAppMethods *methods = cache.dmFactory() ? cache.dmFactory()->dmLocalAppMethods() : nullptr;
    return methods && methods->LoggedIn() && methods->SyncCopyEnabled();
}

/// The card-data purge of the session; null while the profiles feature installed none.
std::unique_ptr<CardDataPurge> cardPurge(TKSCache &cache)
{
    // Each call makes a new purge object on the session's connection, owned by the opener that
    // asked for it.
    const auto &make = SecurityAdminSources::instance().cardPurge;
    return make ? make(&cache.DMAppServerClient()) : nullptr;
}

// The three purge openers return without a window or message when no purge is available.
void registerCardWindows()
{
    MainWindowOpeners::Register(QStringLiteral("CreditCardEncryptionKey1"), [](QWidget *parent, TKSCache &cache) {
        TDMAppServerClient &connection = cache.DMAppServerClient();
        // The third argument is true when the connection is not a local one.
        TfmCCEncryptKey form(cache.DMLocalAppMethods(), cache.MyLogin().IsAdministratorLogin(),
                             !connection.LocalConnection(), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("PurgeCCNumber1"), [](QWidget *parent, TKSCache &cache) {
        const std::unique_ptr<CardDataPurge> purge = cardPurge(cache);
        if (!purge)
            return;
        // The purge is declared before the form, so it is destroyed after it and outlives the
        // reference the form was given.
        TfmPurgeCCNumber form(*purge, cache.dmVelorSettings().HasVQZ(), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("PurgeCreditCards1"), [](QWidget *parent, TKSCache &cache) {
        const std::unique_ptr<CardDataPurge> purge = cardPurge(cache);
        if (!purge)
            return;
        TfmPurgeCreditCards form(*purge, syncCopy(cache), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("CreditCardSettings1"), [](QWidget *parent, TKSCache &cache) {
        const std::unique_ptr<CardDataPurge> purge = cardPurge(cache);
        if (!purge)
            return;
        TfmPurgeCCSecurityCode form(*purge, cache.dmVelorSettings(), cache.GlobalSettings().EnableCCSecurityCode(),
                                    syncCopy(cache), parent);
        form.exec();
    });
}

// Some openers keep a reference to the host and use it when the item is chosen, so the host must
// live until uninstall has replaced them.
void registerLoginWindows(DesktopHost &host)
{
    MainWindowOpeners::Register(QStringLiteral("UserGroupList1"), [&host](QWidget *parent, TKSCache &cache) {
        TfmGroupAdmin form(&cache.DMAppServerClient(), host.MenuTree(), SecurityFormSources::FromCache(cache),
                           cache.MyLogin(), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("UserList1"), [&host](QWidget *parent, TKSCache &cache) {
        // Other windows read the logins from the cache: the list is read again once it has changed.
        const auto refreshCachedLogins = [&cache] { cache.dmSelectUserProfile().GetMainQueryDataset().close(); };
        TfmUserAdmin form(host.MenuTree(), UserSettingsSources::FromCache(cache), parent);
        // Closing the cached query makes the next reader open it afresh. The form calls this while
        // it is still open, so that other windows need not wait for it to close.
        form.SetUserListChanged(refreshCachedLogins);
        form.exec();
        // Done once more after the dialog, whether or not it reported a change.
        refreshCachedLogins();
    });
    MainWindowOpeners::Register(QStringLiteral("MyLogin1"), [&host](QWidget *parent, TKSCache &cache) {
        TfmUserSettings form(host.MenuTree(), UserSettingsSources::FromCache(cache), parent);
        // Must come before exec: it sets up the general user settings form for the session's own
        // login.
        form.PrepareMyLogin();
        form.exec();
    });
    // The agency's password policy, failed login attempts and the attached users.
    MainWindowOpeners::Register(QStringLiteral("LoginSecuritySettings1"), [](QWidget *parent, TKSCache &cache) {
        // On a synchronised copy the form opens read-only; the state is asked for at each opening,
        // not at registration.
        TfmLoginSecuritySettings form(cache.dmVelorSettings(), syncCopy(cache), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("LoginAuditReport1"), [](QWidget *parent, TKSCache &cache) {
        TLoginExceptionHistoryForm form(&cache.DMAppServerClient(), parent);
        form.exec();
    });
    MainWindowOpeners::Register(QStringLiteral("WhoIsLoggedIn1"), [](QWidget *parent, TKSCache &cache) {
        // The function holds the cache by reference and is called again at each refresh, which is
        // sound because exec keeps this scope alive.
        TfmWhoIsLoggedIn form([&cache] { return cache.DMLocalAppMethods().GetWhoIsLoggedIn(); }, parent);
        form.exec();
    });
}

} // namespace

// Opens nothing itself: the openers exist only after the desktop runs the install step.
void RegisterSecurityWindows()
{
    DesktopFeature feature;
    feature.name = QStringLiteral("security");
    feature.install = [](DesktopHost &host) {
        registerCardWindows();
        registerLoginWindows(host);
        RegisterSupplierLoginEditor();
        // List dialogs refuse changes on a synchronised copy unless their list may change there.
        TfrmListView::SetSyncCopyQuery([] { return Cache() && syncCopy(*Cache()); });
    };
    // Undoes the install step. The item names come from Items, so a window added to one of the
    // register functions needs its name there too, or its opener would stay behind with a
    // reference to a host that is gone.
    feature.uninstall = [] {
        // An empty function takes the query away, so list dialogs no longer call into this
        // feature.
        TfrmListView::SetSyncCopyQuery({});
        UnregisterSupplierLoginEditor();
        for (const QString &item : Items)
            MainWindowOpeners::Register(item, {});
    };
    DesktopFeatures::Register(std::move(feature));
}
