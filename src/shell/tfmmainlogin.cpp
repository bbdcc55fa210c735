// The login loop of the main window and what follows a login or a log-out.

#include "shell/tfmmain.h"

#include "platform/exception.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "shell/mainmenutree.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "data/databasecreator.h"
#include "data/debuglog.h"
#include "data/firebird/evelordatabaseexception.h"
#include "data/firebird/fbspareattachment.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/security/ui/tfmbasepromptdrive.h"
#include "shell/logindatabase.h"
#include "shell/tfmloadingapp.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "shell/translationlanguage.h"
#include "data/dbparams.h"
#include "data/firebird/fbdatabasepath.h"
#include "ui/kspenviron.h"
#include "ui/mainmanagerwindow.h"
#include "ui/messagepresenter.h"
#include "features/settings/client/ksglobalsettings.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

/// This program in every login of the session methods.
constexpr int AppTypeKestrovane = 2000;

/// The user gave up the new-password step: the login dialog is shown again, without a message.
class PasswordChangeCancelled : public Exception
{
public:
    PasswordChangeCancelled()
        : Exception(QString())
    {
    }
};

void showError(QWidget *parent, const QString &text)
{
    MessagePresenter::instance().showError(parent, text);
}

} // namespace

const QString TfmMain::MinAppServerVersion = QStringLiteral("4.05.00.030");

void TfmMain::CheckAppServerVersion(const QString &version)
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
        throw Exception(tr("Wrong App Server Version (%1): Must Be %2 Or Higher").arg(version, MinAppServerVersion));
}

void TfmMain::RunInitialLogin()
{
    RunLoginLoop();
}

void TfmMain::RunLoginLoop()
{
    if (!LoginWithDialog())
        return;
    DoAfterLogin();
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.loggedIn)
            feature.loggedIn(*this);
    }
    m_loggedIn = true;
    // The panes that show only while logged in (the alarm type) follow the new state.
    UpdateStatusBar();
}

bool TfmMain::LoginWithDialog()
{
    TfmLogin dialog;
    m_loginDialog = &dialog;
    dialog.SetRecoveryReader([&dialog](QStringList &passwords) {
        TfmLoadPasswordRecoveryDisk drive(&dialog);
        if (drive.exec() != QDialog::Accepted)
            return false;
        passwords = drive.GetPasswordList();
        return true;
    });
    dialog.SetAppServerFetcher([this](const QString &serverName) {
        // The alias list comes over the one connection of the program, so an open session ends first.
        if (ConnectionOpen())
            LogOut();
        QStringList scratchList;
        QString password;
        QString aliases;
        QString dbPath;
        CollectAppServerInfo(false, true, false, serverName, QString(), QString(), password, scratchList, aliases,
                             dbPath);
        QString lines = aliases;
        lines.remove(u'\r');
        return lines.split(u'\n', Qt::SkipEmptyParts);
    });

    QStringList servers = TfmLogin::LoadAppServerListFromReg();
    if (servers.isEmpty() && !dialog.AppServerName().isEmpty())
        servers << dialog.AppServerName();
    dialog.SetAppServerList(servers);
    if (servers.isEmpty() || !servers.first().isEmpty()) {
        if (!servers.isEmpty() && dialog.AppServerName().isEmpty())
            dialog.SetAppServerName(servers.first());
        try {
            dialog.UpdateDropDown();
        } catch (const Exception &error) {
            dialog.cbAlias()->clear();
            dialog.SetShowAdvancedSettingsFirst(true);
            showError(this, error.message());
        }
    } else {
        dialog.SetAppServerName(QString());
    }

    std::unique_ptr<TIBParams> params = dialog.MakeDBParams();
    params->SetAppServerList(servers.join(u'\n'));

    bool success = false;
    bool halted = false;
    while (!success && !halted) {
        dialog.ClearPasswordList();
        bool unattended = false;
        if (!m_initialLoginHasOccurred) {
            try {
                dialog.LoadFromCmdLine();
                unattended = dialog.AutoLoginValid();
            } catch (const Exception &error) {
                showError(this, error.message());
            }
        }
        if (!unattended) {
            if (m_onLoginDialogReady)
                m_onLoginDialogReady(dialog);
            if (dialog.exec() != QDialog::Accepted) {
                halted = dialog.HaltRequested();
                break;
            }
        }
        dialog.LoadDMParamsFromForm(*params);
        m_initialLoginHasOccurred = true;
        // From the login's OK to the main window the splash shows, with what the login waits for.
        if (!isVisible() && m_splash)
            m_splash->ShowLoading();
        if (m_databaseWait) {
            const std::function<void()> wait = std::exchange(m_databaseWait, {});
            try {
                wait();
            } catch (...) {
                m_loginDialog = nullptr;
                throw;
            }
        }

        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ShowLoginProgress(tr("Logging in..."));
        m_databaseFromAppServer = false;
        try {
            if (ConnectionOpen())
                LogOut();
            int result = 0;
            if (!dialog.UsePasswordList()) {
                result = ConnectAndLoadUser(*params);
            } else if (LoginFromRecoveryFile(*params, dialog.PasswordList())) {
                result = ConnectAndLoadUser(*params);
            } else {
                throw Exception(tr("This password recovery disk did not contain the correct password"));
            }
            if (result == 1) {
                ShowLoginProgress(tr("Opening the main window..."));
                ApplyUserWorkstation(dialog.LoginName());
                if (!dialog.CmdLineOptionsUsed())
                    dialog.SaveHistoryToReg();
                TranslationLanguage::ApplyLanguage(m_cache->GlobalSettings().DBCountryCode());
                success = true;
            } else if (result == -1 && !dialog.AppServerName().isEmpty()) {
                dialog.SetShowAdvancedSettingsFirst(true);
            }
        } catch (const PasswordChangeCancelled &) {
            // back to the login dialog
        } catch (const Exception &error) {
            showError(this, error.message());
        } catch (const std::exception &error) {
            showError(this, QString::fromUtf8(error.what()));
        }
        QGuiApplication::restoreOverrideCursor();
    }
    m_loginDialog = nullptr;
    if (halted && isVisible())
        QCoreApplication::quit();
    return success;
}

int TfmMain::ConnectAndLoadUser(TIBParams &params)
{
    int result = 1;
    try {
        ConnectDatabase(params);
        TDMLocalAppMethods &methods = *m_factory->dmLocalAppMethods();
        if (!methods.SyncAllowCC() && !params.NoCCAllowed())
            throw Exception(tr("You are attempting to connect to a Sync Copy database that does not contain Credit "
                               "Card numbers.  This database was established for marketing centralization only and "
                               "was not intended for use with the Kestrovane application.  Please contact ")
                            + SyncSupportContact() + tr(" for further clarification."));

        if (TLoginSecurity::InstanceCount() == 0)
            TLoginSecurity::SetMyPrivateLabelNo(methods.KSWPrivateLabelNo());
        TLoginSecurity &login = m_cache->MyLogin();
        QStringList names;
        for (QAction *item : std::as_const(m_menuItems))
            names << item->objectName();
        login.ProcessMainMenu(names);

        m_cache->GlobalSettings().DBEventsEnabled = params.DBEventsEnabled();

        // The rights object reads the login through the session; the password stays with the session.
        login.LoadFromSession(methods);
        // The login works in the branch of its default agent profile (-1 without one).
        TUserLoginInfo loginInfo;
        m_cache->dmSelectUserProfile().GetUserLoginInfo(login.LoginName(), loginInfo);
        login.SetBranchNo(loginInfo.AgentBranch);
        login.RefreshAgentLogo();
        if (login.LoginEnabled()) {
            TdmPrivateLabelClient &edition = m_cache->dmPrivateLabel();
            edition.PrepareQuery();
            edition.SetPrivateLabelNo(methods.KSWPrivateLabelNo());
            edition.LoadPrivateLabel();
            WarnOnlineSyncUpgrade();
            MenuItem(QStringLiteral("HostCodes1"))->setVisible(true);
            LoadEndOfPeriodDate();
        } else {
            result = 0;
            MessagePresenter::instance().showInformation(
                this, tr("Your login permissions has been disabled by the KS Administrator. "
                         "Please contact your administrator for details."));
        }
    } catch (const PasswordChangeCancelled &) {
        DisconnectSession();
        throw;
    } catch (const EUnableToConnectToAppServer &error) {
        result = -1;
        m_factory->dmDBConnection()->Disconnect();
        showError(this, error.message());
    } catch (const Exception &error) {
        result = 0;
        m_factory->dmDBConnection()->Disconnect();
        showError(this, error.message());
    }

    if (result == 1) {
        m_cache->AssignInvoiceGlobalSettingDM();
        CachePNRVars(*m_cache);
        ProcessMyLogin();
        m_cache->SethcUserDefine(m_hcUserDefine);
    } else {
        DisconnectSession();
    }
    return result;
}

void TfmMain::ConnectDatabase(TIBParams &params)
{
    DisconnectSession();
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
    TDMAppServerClient *connection = m_factory->dmDBConnection();
    connection->Connect();
    params.SetUseAppServer(false);
    try {
        LoginMain(params);
    } catch (const EVelorDatabaseException &error) {
        // A driver error reaches the user as its plain text.
        DisconnectSession();
        throw Exception(error.message());
    }
}

void TfmMain::CollectAppServerInfo(bool GetAppServerList, bool GetAppServerAliases, bool GetDBPath,
                                   const QString &AppServerName, const QString &Alias, const QString &UserName,
                                   QString &Password, QStringList &AppServerList, QString &AppServerAliases,
                                   QString &DBPath)
{
    if (AppServerName.isEmpty())
        return;
    TDMAppServerClient *connection = m_factory->dmDBConnection();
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
        throw EUnableToConnectToAppServer(tr("Unable to Connect to Server ") + AppServerName);
    }

    try {
        if (!connection->Connected())
            throw Exception(tr("Remote connection failed to AppServer"));
        TDMLocalAppMethods &methods = *m_factory->dmLocalAppMethods();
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

bool TfmMain::LoginMain(TIBParams &dbparams)
{
    const int result = loginSession(dbparams, dbparams.Password(), QString());
    if (result == 3)
        ChangeExpiredPassword(dbparams.Password(), dbparams);
    else if (result != 0)
        throw Exception(m_lastLoginError);

    QLabel *pane = m_panes.value(QStringLiteral("pnDatabasePath"));
    if (dbparams.UseAppServer())
        pane->setText(u' ' + tr("Database") + u'=' + dbparams.Alias() + QStringLiteral(" (")
                      + dbparams.AppServerName() + u')');
    else if (!dbparams.Alias().isEmpty() && dbparams.AppServerName().isEmpty())
        pane->setText(u' ' + tr("Database") + u'=' + dbparams.Alias());
    else if (dbparams.AppServerName().isEmpty())
        pane->setText(u' ' + tr("Database") + u'=' + dbparams.DBPath()); // a path given without an alias
    return true;
}

int TfmMain::loginSession(TIBParams &params, const QString &password, const QString &newPassword)
{
    QString sessionId;
    m_lastLoginError.clear();
    m_databaseOnServer = false;
    if (params.UseAppServer()) {
        // The application server chooses the database and its login; the user logs in as the application user.
        return m_factory->dmLocalAppMethods()->Login(params.Alias(), QString(), QString(), QString(),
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
    return m_factory->dmLocalAppMethods()->Login(alias, path, database.user, database.password, params.UserName(),
                                                 password, AppTypeKestrovane, QString(), 1, 0,
                                                 DatabaseCreator::DemoAgencyNo, QString(), QString(), sessionId,
                                                 m_lastLoginError, QString(), false, newPassword);
}

void TfmMain::ChangeExpiredPassword(const QString &oldPassword, TIBParams &params)
{
    QString refusal;
    // Known once the old password was accepted: the rules are stated before anything is refused.
    const std::optional<int> strength = m_factory->dmLocalAppMethods()->ExpiredPasswordStrength();
    for (;;) {
        params.SetPassword(oldPassword);
        TfmNewLoginPassword dialog(this);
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
        ShowLoginProgress(tr("Setting the new password..."));
        if (loginSession(params, typedOldPassword, newPassword) != 0) {
            refusal = m_lastLoginError;
            ShowLoginProgress(tr("Logging in..."));
            showError(this, TfmNewLoginPassword::RefusalWithRule(m_lastLoginError));
            continue;
        }
        TfmLogin::ClearRememberedPassword();
        // Through an application server the session that read the database path is now logged in; the
        // database connection that follows takes the new password from the parameters.
        ShowLoginProgress(tr("Logging in with the new password..."));
        if (!params.UseAppServer())
            ConnectDatabase(params);
        ShowLoginProgress(tr("Logging in..."));
        if (dialog.ArchiveRequested())
            dialog.ArchivePassword();
        return;
    }
}

void TfmMain::ShowLoginProgress(const QString &text)
{
    if (m_splash && m_splash->isVisible())
        m_splash->ShowStep(text);
}

bool TfmMain::LoginFromRecoveryFile(TIBParams &params, const QStringList &passwords)
{
    for (const QString &password : passwords) {
        params.SetPassword(password);
        bool works = false;
        try {
            DisconnectSession();
            m_factory->dmDBConnection()->Connect();
            const int result = loginSession(params, password, QString());
            works = result == 0 || result == 3;
            DisconnectSession();
        } catch (const std::exception &) {
            // A password that does not open the database is simply the wrong one.
            DisconnectSession();
        }
        if (works) {
            // The trial logged out again: the new password is asked for on a session of its own.
            m_factory->dmDBConnection()->Connect();
            ChangeExpiredPassword(password, params);
            return true;
        }
    }
    return false;
}

void TfmMain::ApplyUserWorkstation(const QString &loginName)
{
    TKSEnvironment &environment = m_cache->KSPEnviron();
    environment.SetLoginName(loginName);
    try {
        environment.WorkstationLoadFromReg();
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Workstation settings: ") + error.message());
    }
    SetKSPEnviron(&environment);
    if (!isVisible())
        RestoreFramePlace();
}

void TfmMain::DoAfterLogin()
{
    ProcessMyLogin();
    TLoginSecurity &login = m_cache->MyLogin();
    // The database administrator login (SYSDBA, or the administrator a new database is made with) keeps the
    // security groups and the card key; it and the agency's administrators keep the agency's logins.
    const bool administrator = login.IsAdministratorLogin();
    const bool manager = administrator || login.AuthorizationNo() == TLoginSecurity::AuthorizationManager;
    MenuItem(QStringLiteral("UserLogins1"))->setVisible(login.AdministersLogins());
    MenuItem(QStringLiteral("UserGroupList1"))->setVisible(administrator);
    MenuItem(QStringLiteral("CreditCardEncryptionKey1"))->setVisible(administrator);
    // Every login of this program is an application login, whose password the agency's rules govern as
    // they govern the database's own users under embedded user authentication.
    MenuItem(QStringLiteral("LoginSecuritySettings1"))->setVisible(true);
    MenuItem(QStringLiteral("PurgeCreditCards1"))->setVisible(manager);
    MenuItem(QStringLiteral("AutoUpdates"))->setVisible(manager);
    try {
        MenuItem(QStringLiteral("TravelTypes1"))->setVisible(!m_cache->dmVelorSettings().HasVQZ());
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: shared back-office setting: ") + error.message());
    }

    if (const TKSEnvironment *environment = KSPEnviron()) {
        MenuItem(QStringLiteral("BigButtons1"))->setChecked(environment->UseBigToolBtns);
        MenuItem(QStringLiteral("SmallButtons1"))->setChecked(!environment->UseBigToolBtns);
    }

    installProfileOpener();
    openManagerWindow();

    // A warning that cannot be read must not keep the user out.
    try {
        if (managerOrSysdba() && m_factory->dmLocalAppMethods()->SyncGUIDNo() > 0)
            m_cache->dmSync().LoadSync();
        WarnSyncOverdue();
        WarnBackupOverdue();
        WarnBackupFailed();
        WarnForcedWritesOff();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: after-login warnings: ") + messageOf(error));
    }

    if (m_splash && m_splash->isVisible())
        m_splash->close();
    m_clockTimer->start();
    UpdateStatusBar();
}

void TfmMain::installProfileOpener()
{
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.login)
            m_loginParts.push_back(feature.login(*this));
    }
}

void TfmMain::releaseLoginParts()
{
    while (!m_loginParts.empty())
        m_loginParts.pop_back();
}

bool TfmMain::CommandEnabled(const QString &name) const
{
    QAction *item = MenuItem(name);
    return item && item->isEnabled();
}

void TfmMain::PostBringProfileToFront(qint64 profileNo)
{
    QCoreApplication::postEvent(this, new MainMessageEvent(MainMessage::BringProfileToFront, profileNo));
}

void TfmMain::OpenWebPage(const QString &url)
{
    GotoWebPage(url);
}

void TfmMain::ShowAlarmCount(int count)
{
    UpdateAlarmCount(count);
}

MainManagerWindow *TfmMain::managerWindow() const
{
    return dynamic_cast<MainManagerWindow *>(m_managerWindow.data());
}

const std::vector<MenuNode> &TfmMain::MenuTree() const
{
    return MainMenuTree();
}

void TfmMain::LogOut()
{
    closeManagerWindow();
    CloseChildWindows();
    // No window outlives its session: what is left (a window kept hidden, one whose question was not answered
    // by a user) goes before the session it reads.
    freeRecordWindows();
    releaseLoginParts();
    showAlarmIndicator(false);
    m_clockTimer->stop();
    try {
        m_loggingOut = true;
        DisconnectSession();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Log out: ") + QString::fromUtf8(error.what()));
    }
    m_loggingOut = false;
    m_loggedIn = false;
    SetKSPEnviron(nullptr);
    SetLoggedOutMenus();
    applyTeskarPccRule();
    UpdateStatusBar();
    TfmLogin::ClearAppServerAliases();
}

QString TfmMain::SyncSupportContact()
{
    return tr("your Kestrovane support");
}

void TfmMain::LoadEndOfPeriodDate()
{
    // Invoices and journal entries dated up to the period end are closed; the agency's settings carry it.
    m_cache->GlobalSettings().GlobalJEDate = m_factory->dmLocalAppMethods()->EOPDate();
}

void TfmMain::openManagerWindow()
{
    if (m_managerWindow)
        return;
    const MainManagerWindow::Opener &open = MainManagerWindow::RegisteredOpener();
    if (!open)
        return;
    MainManagerWindow::Context context;
    context.setQueryControlsEnabled = [this](bool enabled) {
        if (enabled)
            EnableControlsForQuery();
        else
            DisableControlsForQuery();
    };
    context.mainWindow = this;
    try {
        MainManagerWindow *window = open(context);
        QWidget *widget = window->Widget();
        widget->setAttribute(Qt::WA_DeleteOnClose, false);
        QMdiSubWindow *sub = m_mdiArea->addSubWindow(widget, Qt::FramelessWindowHint);
        sub->setObjectName(QStringLiteral("fmManagerWindow"));
        m_managerWindow = widget;
        window->ProcessMyLogin();
        sub->showMaximized();
        // The manager commands are there now: the rights pass sets their items.
        ProcessMyLogin();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: the manager window: ") + messageOf(error));
        closeManagerWindow();
    }
}

void TfmMain::closeManagerWindow()
{
    if (MainManagerWindow *window = managerWindow())
        window->ReleaseQueries();
    if (!m_managerWindow)
        return;
    QWidget *holder = m_managerWindow->parentWidget();
    delete m_managerWindow.data();
    if (qobject_cast<QMdiSubWindow *>(holder))
        delete holder;
}
