// How a login reaches its database: directly or through an application server, with a changed password
// when the old one expired or came from a recovery disk.

#include "shell/maindatabaselogin.h"

#include "client/tdmappserverclient.h"
#include "data/databasecreator.h"
#include "data/dbparams.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbdatabasepath.h"
#include "data/firebird/fbspareattachment.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "platform/exception.h"
#include "shell/logindatabase.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>

#include <algorithm>

namespace {

/// This program in every login of the session methods.
constexpr int AppTypeKestrovane = 2000;

QString databaseLoginText(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

void databaseLoginError(QWidget *parent, const QString &text)
{
    MessagePresenter::instance().showError(parent, text);
}

} // namespace

const QString MainDatabaseLogin::MinAppServerVersion = QStringLiteral("4.05.00.030");

void MainDatabaseLogin::CheckAppServerVersion(const QString &version)
{
    const QStringList ours = version.trimmed().split(u'.');
    const QStringList least = MinAppServerVersion.split(u'.');
    int order = 0;
    for (qsizetype part = 0; part < std::max(ours.size(), least.size()) && order == 0; ++part) {
        const qint64 a = ours.value(part).toLongLong();
        const qint64 b = least.value(part).toLongLong();
        order = a < b ? -1 : (a > b ? 1 : 0);
    }
    if (order < 0)
        throw Exception(databaseLoginText("Wrong App Server Version (%1): Must Be %2 Or Higher").arg(version, MinAppServerVersion));
}

void MainDatabaseLogin::ConnectDatabase(TIBParams &params)
{
    m_host.disconnectSession();
    if (params.UseAppServer()) {
        QStringList servers = params.AppServerList().split(u'\n');
        QString password = params.Password();
        QString aliases;
        QString dbPath;
        CollectAppServerInfo(true, false, true, params.AppServerName(), params.Alias(), params.UserName(), password,
                             servers, aliases, dbPath);
        params.SetAppServerList(servers.join(u'\n'));
        params.SetPassword(password);
        params.SetDBPath(dbPath);
        m_databaseFromAppServer = true;
    }
    TDMAppServerClient *connection = m_host.factory.dmDBConnection();
    connection->Connect();
    params.SetUseAppServer(false);
    try {
        LoginMain(params);
    } catch (const EVelorDatabaseException &error) {
        // A driver error reaches the user as its plain text.
        m_host.disconnectSession();
        throw Exception(error.message());
    }
}

void MainDatabaseLogin::CollectAppServerInfo(bool GetAppServerList, bool GetAppServerAliases, bool GetDBPath,
                                             const QString &AppServerName, const QString &Alias,
                                             const QString &UserName, QString &Password,
                                             QStringList &AppServerList, QString &AppServerAliases, QString &DBPath)
{
    if (AppServerName.isEmpty())
        return;
    TDMAppServerClient *connection = m_host.factory.dmDBConnection();
    try {
        connection->Connect(AppServerName);
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("CollectAppServerInfo: ") + messageOf(error));
        // A half-open attempt must not leave the manager on the server's path.
        try {
            connection->Disconnect();
        } catch (const std::exception &) {
            // The connect failure is the one to report.
        }
        throw EUnableToConnectToAppServer(databaseLoginText("Unable to Connect to Server ") + AppServerName);
    }

    try {
        if (!connection->Connected())
            throw Exception(databaseLoginText("Remote connection failed to AppServer"));
        TDMLocalAppMethods &methods = *m_host.factory.dmLocalAppMethods();
        if (!connection->LocalConnection()) {
            const QString version = methods.Version();
            DebugLog().Add(QStringLiteral("App Server Version=") + version);
            CheckAppServerVersion(version);
        }
        if (GetAppServerList) {
            TfmLogin::MoveAppServerFirst(AppServerList, AppServerName);
            TfmLogin::SaveAppServerListToReg(AppServerList);
        }
        if (GetAppServerAliases)
            AppServerAliases = methods.GetAliasList();
        if (GetDBPath) {
            TIBParams server;
            server.SetUseAppServer(true);
            server.SetAppServerName(AppServerName);
            server.SetDBServerName(connection->ActiveRemoteAppServer());
            server.SetAppServerList(AppServerList.join(u'\n'));
            server.SetAlias(Alias);
            server.SetUserName(UserName);
            server.SetPassword(Password);
            try {
                LoginMain(server);
                server.SetDBPath(methods.DBPath());
                DBPath = server.GenServerNameDBPath();
                Password = server.Password();
            } catch (...) {
                if (methods.LoggedIn())
                    methods.Logout();
                throw;
            }
            methods.Logout();
        }
        connection->Disconnect();
    } catch (...) {
        try {
            connection->Disconnect();
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("CollectAppServerInfo: ") + messageOf(error));
        }
        throw;
    }
}

bool MainDatabaseLogin::LoginMain(TIBParams &dbparams)
{
    const int result = loginSession(dbparams, dbparams.Password(), QString());
    if (result == 3)
        ChangeExpiredPassword(dbparams.Password(), dbparams);
    else if (result != 0)
        throw Exception(m_lastLoginError);

    QLabel *pane = m_host.databasePane;
    if (dbparams.UseAppServer())
        pane->setText(u' ' + databaseLoginText("Database") + u'=' + dbparams.Alias() + QStringLiteral(" (")
                      + dbparams.AppServerName() + u')');
    else if (!dbparams.Alias().isEmpty() && dbparams.AppServerName().isEmpty())
        pane->setText(u' ' + databaseLoginText("Database") + u'=' + dbparams.Alias());
    else if (dbparams.AppServerName().isEmpty())
        pane->setText(u' ' + databaseLoginText("Database") + u'=' + dbparams.DBPath()); // a path given without an alias
    return true;
}

int MainDatabaseLogin::loginSession(TIBParams &params, const QString &password, const QString &newPassword)
{
    QString sessionId;
    m_lastLoginError.clear();
    m_databaseOnServer = false;
    if (params.UseAppServer()) {
        // The application server chooses the database and its login; the user logs in as the application user.
        return m_host.factory.dmLocalAppMethods()->Login(params.Alias(), QString(), QString(), QString(),
                                                     params.UserName(), password, AppTypeKestrovane, QString(), 1,
                                                     0, 0, QString(), QString(), sessionId, m_lastLoginError,
                                                     QString(), false, newPassword);
    }
    // With the database's path at hand the session opens it directly and the alias names it (in the
    // session's messages); an alias alone is looked up.
    const QString path = params.GenServerNameDBPath();
    const QString alias = params.Alias();
    m_databaseOnServer = FbDatabasePath::parse(path).isRemote();
    // The workstation reaches the database with its database account; the user proves who they are with
    // the application login.
    const FbConnectOptions database = LoginDatabaseAccount(path);
    // A session that took a pooled connection, or a login refused, leaves the checked attachment unused.
    const auto dropUnused = qScopeGuard([] { FbSpareAttachment::Drop(); });
    // Whatever database the login names is checked as the program's own one is, before the session
    // reads or writes anything in it: refused when foreign or newer, upgraded when older. The session
    // takes over the attachment that checked it.
    if (!path.isEmpty() && !m_databaseFromAppServer)
        OpenDatabaseForLogin(path, database);
    return m_host.factory.dmLocalAppMethods()->Login(alias, path, database.user, database.password, params.UserName(),
                                                 password, AppTypeKestrovane, QString(), 1, 0,
                                                 DatabaseCreator::DemoAgencyNo, QString(), QString(), sessionId,
                                                 m_lastLoginError, QString(), false, newPassword);
}

void MainDatabaseLogin::ChangeExpiredPassword(const QString &oldPassword, TIBParams &params)
{
    QString refusal;
    // Known once the old password was accepted: the rules are stated before anything is refused.
    const std::optional<int> strength = m_host.factory.dmLocalAppMethods()->ExpiredPasswordStrength();
    for (;;) {
        params.SetPassword(oldPassword);
        TfmNewLoginPassword dialog(m_host.window);
        if (strength)
            dialog.SetPasswordStrength(*strength);
        else if (!refusal.isEmpty())
            dialog.SetRefusedPassword(refusal);
        if (m_onNewPasswordDialogReady)
            m_onNewPasswordDialogReady(dialog);
        if (!dialog.PromptNewPassword(params))
            throw PasswordChangeCancelled();
        const QString newPassword = params.Password();
        const QString typedOldPassword = dialog.edPassword()->text();
        ShowLoginProgress(databaseLoginText("Setting the new password..."));
        if (loginSession(params, typedOldPassword, newPassword) != 0) {
            refusal = m_lastLoginError;
            ShowLoginProgress(databaseLoginText("Logging in..."));
            databaseLoginError(m_host.window, TfmNewLoginPassword::RefusalWithRule(m_lastLoginError));
            continue;
        }
        TfmLogin::ClearRememberedPassword();
        // Through an application server the session that read the database path is now logged in; the
        // database connection that follows takes the new password from the parameters.
        ShowLoginProgress(databaseLoginText("Logging in with the new password..."));
        if (!params.UseAppServer())
            ConnectDatabase(params);
        ShowLoginProgress(databaseLoginText("Logging in..."));
        if (dialog.ArchiveRequested())
            dialog.ArchivePassword();
        return;
    }
}

void MainDatabaseLogin::ShowLoginProgress(const QString &text)
{
    if (m_host.progress)
        m_host.progress(text);
}

bool MainDatabaseLogin::LoginFromRecoveryFile(TIBParams &params, const QStringList &passwords)
{
    for (const QString &password : passwords) {
        params.SetPassword(password);
        bool works = false;
        try {
            m_host.disconnectSession();
            m_host.factory.dmDBConnection()->Connect();
            const int result = loginSession(params, password, QString());
            works = result == 0 || result == 3;
            m_host.disconnectSession();
        } catch (const std::exception &) {
            // A password that does not open the database is simply the wrong one.
            m_host.disconnectSession();
        }
        if (works) {
            // The trial logged out again: the new password is asked for on a session of its own.
            m_host.factory.dmDBConnection()->Connect();
            ChangeExpiredPassword(password, params);
            return true;
        }
    }
    return false;
}

