/*
 * Registers two openers with the main window, one for the mailer import and one for travel
 * history. Both share importAvailable as their condition and openImport as their action, and
 * differ only in the import type they pass on.
 */
#include "features/xmlimport/ui/xmlimportwindowsregistration.h"

#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/security/client/tloginsecurity.h"
#include "features/xmlimport/ui/tdlgimportsetup.h"
#include "ui/mainwindowopeners.h"
#include "util/filefuncs.h"

#include <QCoreApplication>

namespace {

/// The session's own attachment; none when the session goes through the application server.
TBaseDatabaseDataModule *directSession(TKSCache &cache)
{
    return cache.DMAppServerClient().DatabaseDM();
}

/// An import is an administrator's, on a direct attachment.
bool importAvailable(TKSCache &cache)
{
    // Both conditions must hold; without a direct session the login isn't asked at all.
    return directSession(cache) && cache.MyLogin().AdministersLogins();
}

// Collects what the form needs from the session cache, then runs it as a modal dialog that lives
// only for this call.
void openImport(QWidget *parent, TKSCache &cache, TImpType type)
{
    TLoginSecurity &login = cache.MyLogin();
    TdlgImportSetup::Sources sources;
    sources.session = directSession(cache);
    sources.loginName = login.LoginName();
    sources.administrator = login.AdministersLogins();
    sources.aliasName = cache.DMLocalAppMethods().AliasName();
    sources.databasePath = cache.DMLocalAppMethods().DatabasePath();
    sources.documentsFolder = GetProductDocumentsFolder();
    sources.programFolder = QCoreApplication::applicationDirPath();
    TdlgImportSetup form(std::move(sources), parent);
    // The type must be set before PrepareToShow, which decides by it what to load. If that returns
    // false, the form isn't opened.
    form.SetImpType(type);
    if (form.PrepareToShow())
        form.exec();
}

} // namespace

void RegisterXmlImportWindows()
{
    MainWindowOpeners::Register(
        QStringLiteral("XMLMailerImport1"),
        [](QWidget *parent, TKSCache &cache) { openImport(parent, cache, TImpType::itXmlMailer); }, importAvailable);
    MainWindowOpeners::Register(
        QStringLiteral("TravelHistoryImport1"),
        [](QWidget *parent, TKSCache &cache) { openImport(parent, cache, TImpType::itTravHistory); },
        importAvailable);
}
