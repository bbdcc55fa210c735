// The login loop of the main window and what follows a login or a log-out.

#include "shell/mainwindowlogin.h"

#include "shell/tfmmain.h"
#include "shell/loginnotice.h"
#include "shell/loginuser.h"
#include "shell/mainmenurights.h"
#include "shell/mainstatusbar.h"
#include "shell/maindatabaselogin.h"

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

void showError(TfmMain &window, const QString &text)
{
    ShowAboveLogin(window.SplashHider(), [&] { MessagePresenter::instance().showError(&window, text); });
}

} // namespace

void MainWindowLogin::RunInitialLogin()
{
    RunLoginLoop();
}

// When the loop ends without a login, nothing below runs and the window stays in its logged-out
// state.
void MainWindowLogin::RunLoginLoop()
{
    if (!m_w.m_loginLoop->Run())
        return;
    DoAfterLogin();
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.loggedIn)
            feature.loggedIn(m_w);
    }
    // Set after the features' hooks, so a hook that reads the flag still sees the state before
    // this login.
    m_w.m_loggedIn = true;
    // The panes that show only while logged in (the alarm type) follow the new state.
    m_w.UpdateStatusBar();
}

// Connects with the given parameters and loads the user's rights. Answers 1 when the user is in, 0
// when the login is disabled or an error stopped it, and -1 when the application server could not
// be reached. A cancelled password change leaves by exception instead, so a caller must be ready
// for both.
int MainWindowLogin::ConnectAndLoadUser(TIBParams &params)
{
    int result = 1;
    try {
        m_w.m_databaseLogin->ConnectDatabase(params);
        TDMLocalAppMethods &methods = *m_w.m_factory->dmLocalAppMethods();
        // A sync copy without card numbers is refused unless the connection parameters accept
        // that. The throw lands in the general handler below, which disconnects, shows the text
        // and gives 0.
        if (!methods.SyncAllowCC() && !params.NoCCAllowed())
            throw Exception(m_w.tr("You are attempting to connect to a Sync Copy database that does not contain Credit "
                               "Card numbers.  This database was established for marketing centralization only and "
                               "was not intended for use with the Kestrovane application.  Please contact ")
                            + m_w.SyncSupportContact() + m_w.tr(" for further clarification."));
        const TLoginSecurity &login = LoginUser::LoadRights(*m_w.m_cache, methods, m_w.m_menuItems, params.DBEventsEnabled());
        if (login.LoginEnabled()) {
            LoginUser::LoadEdition(*m_w.m_cache, methods);
            afterLoginWarnings().OnlineSyncUpgrade();
            m_w.MenuItem(QStringLiteral("HostCodes1"))->setVisible(true);
            LoginUser::LoadEndOfPeriodDate(*m_w.m_cache, methods);
        } else {
            // The connection is still open at this point; the branch for failed results at the end
            // closes the session.
            result = 0;
            ShowAboveLogin(m_w.SplashHider(), [this] {
                MessagePresenter::instance().showInformation(
                    &m_w, m_w.tr("Your login permissions has been disabled by the KS Administrator. "
                             "Please contact your administrator for details."));
            });
        }
    } catch (const PasswordChangeCancelled &) {
        // The rethrow skips the clean-up at the end of the method, so the session is ended here.
        m_w.DisconnectSession();
        throw;
    } catch (const EUnableToConnectToAppServer &error) {
        // This case has a handler of its own so that the caller can tell an unreachable server,
        // -1, from a refused login, 0.
        result = -1;
        // Disconnected before the message opens, so that the connection is not held while the user
        // reads it.
        m_w.m_factory->dmDBConnection()->Disconnect();
        showError(m_w, error.message());
    } catch (const Exception &error) {
        result = 0;
        m_w.m_factory->dmDBConnection()->Disconnect();
        showError(m_w, error.message());
    }

    // The cache is set up for the user after the rights were loaded without error; any other
    // result drops the session, so no half-loaded login remains.
    if (result == 1) {
        m_w.m_cache->AssignInvoiceGlobalSettingDM();
        CachePNRVars(*m_w.m_cache);
        m_w.ProcessMyLogin();
        m_w.m_cache->SethcUserDefine(m_w.m_hcUserDefine);
    } else {
        m_w.DisconnectSession();
    }
    return result;
}

// Does nothing when there is no splash or it is hidden, as at a later login after the splash was
// closed.
void MainWindowLogin::ShowLoginProgress(const QString &text)
{
    if (m_w.m_splash && m_w.m_splash->isVisible())
        m_w.m_splash->ShowStep(text);
}

void MainWindowLogin::ApplyUserWorkstation(const QString &loginName)
{
    TKSEnvironment &environment = m_w.m_cache->KSPEnviron();
    environment.SetLoginName(loginName);
    try {
        environment.WorkstationLoadFromReg();
    } catch (const Exception &error) {
        // Unreadable workstation settings do not stop the login: the environment is still
        // installed below, with whatever was loaded so far.
        DebugLog().Add(QStringLiteral("Workstation settings: ") + error.message());
    }
    // The global pointer refers to an object the cache owns. LogOut resets it to null.
    SetKSPEnviron(&environment);
    // The saved place is applied while the window is still hidden; a user who logs in again at a
    // visible window keeps it where it is.
    if (!m_w.isVisible())
        m_w.RestoreFramePlace();
}

// Brings the window into its logged-in state: rights and menu items first, then the features'
// openers, the manager window, the warnings, and last the splash and the clock. The openers go in
// before the manager window, so they are already installed when it is created.
void MainWindowLogin::DoAfterLogin()
{
    m_w.ProcessMyLogin();
    TLoginSecurity &login = m_w.m_cache->MyLogin();
    ApplyLoginMenuItems({m_w.m_menuItems, [this](const QString &name) { return m_w.MenuItem(name); }}, login, *m_w.m_cache,
                        KSPEnviron());

    installProfileOpener();
    openManagerWindow();

    // A warning that cannot be read must not keep the user out.
    try {
        AfterLoginWarnings warnings = afterLoginWarnings();
        // Sync data is loaded for a manager or SYSDBA, and then only with a positive number: 0
        // skips the load, while the warnings below are still asked for.
        if (warnings.ManagerOrSysdba() && m_w.m_factory->dmLocalAppMethods()->SyncGUIDNo() > 0)
            m_w.m_cache->dmSync().LoadSync();
        warnings.SyncOverdue();
        warnings.BackupOverdue();
        warnings.BackupFailed();
        warnings.ForcedWritesOff();
    } catch (const std::exception &error) {
        // One failing warning also skips those after it, since they share this try block; the
        // login itself goes on.
        DebugLog().Add(QStringLiteral("Main window: after-login warnings: ") + messageOf(error));
    }

    if (m_w.m_splash && m_w.m_splash->isVisible())
        m_w.m_splash->close();
    // The status bar shows a time only while this timer runs, so it starts before the bar is
    // updated.
    m_w.m_status->StartClock();
    m_w.UpdateStatusBar();
}

AfterLoginWarnings MainWindowLogin::afterLoginWarnings()
{
    return AfterLoginWarnings(*m_w.m_cache, *m_w.m_factory, m_w.m_databaseLogin->DatabaseOnServer(), m_w.m_warningRunner, &m_w);
}

void MainWindowLogin::installProfileOpener()
{
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        // The parts are kept in the order of the feature list, which releaseLoginParts relies on
        // to take them down in reverse.
        if (feature.login)
            m_w.m_loginParts.push_back(feature.login(m_w));
    }
}

void MainWindowLogin::releaseLoginParts()
{
    // Removed one at a time from the back, because clearing the container in one call would not
    // promise this order.
    while (!m_w.m_loginParts.empty())
        m_w.m_loginParts.pop_back();
}

bool MainWindowLogin::CommandEnabled(const QString &name) const
{
    // A name without a menu item counts as disabled.
    QAction *item = m_w.MenuItem(name);
    return item && item->isEnabled();
}

void MainWindowLogin::PostBringProfileToFront(qint64 profileNo)
{
    // Posted rather than called, so this returns at once and the window comes forward when the
    // event loop reaches the event. Qt owns and deletes the event.
    QCoreApplication::postEvent(&m_w, new MainMessageEvent(MainMessage::BringProfileToFront, profileNo));
}

void MainWindowLogin::OpenWebPage(const QString &url)
{
    m_w.GotoWebPage(url);
}

void MainWindowLogin::ShowAlarmCount(int count)
{
    m_w.UpdateAlarmCount(count);
}

MainManagerWindow *MainWindowLogin::managerWindow() const
{
    // Gives null both when no window is open and when the stored widget does not implement
    // MainManagerWindow.
    return dynamic_cast<MainManagerWindow *>(m_w.m_managerWindow.data());
}

const std::vector<MenuNode> &MainWindowLogin::MenuTree() const
{
    return MainMenuTree();
}

// Takes the login down from the outside in: the manager window, the record windows and the
// features' parts go while the session still exists, then the session, then the environment and
// the menus. Moving the disconnect up would leave windows reading a session that is gone.
void MainWindowLogin::LogOut()
{
    closeManagerWindow();
    m_w.CloseChildWindows();
    // No window outlives its session: what is left (a window kept hidden, one whose question was not answered
    // by a user) goes before the session it reads.
    m_w.freeRecordWindows();
    releaseLoginParts();
    m_w.m_status->ShowAlarmIndicator(false);
    m_w.m_status->StopClock();
    try {
        // Raised just for the disconnect, so code reached from there can tell a log-out from a
        // lost session. It is lowered after the try block, so an exception does not leave it set.
        m_w.m_loggingOut = true;
        m_w.DisconnectSession();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Log out: ") + QString::fromUtf8(error.what()));
    }
    m_w.m_loggingOut = false;
    m_w.m_loggedIn = false;
    // Clears the global pointer that ApplyUserWorkstation set, so that nothing reads the former
    // user's environment.
    SetKSPEnviron(nullptr);
    m_w.SetLoggedOutMenus();
    m_w.applyTeskarPccRule();
    m_w.UpdateStatusBar();
    TfmLogin::ClearAppServerAliases();
}

void MainWindowLogin::openManagerWindow()
{
    // A second call while the window exists changes nothing, and without a registered opener the
    // login simply goes on without one.
    if (m_w.m_managerWindow)
        return;
    const MainManagerWindow::Opener &open = MainManagerWindow::RegisteredOpener();
    if (!open)
        return;
    MainManagerWindow::Context context;
    // The callback captures this object, so it must live at least as long as the manager window.
    context.setQueryControlsEnabled = [this](bool enabled) {
        if (enabled)
            m_w.EnableControlsForQuery();
        else
            m_w.DisableControlsForQuery();
    };
    context.mainWindow = &m_w;
    try {
        MainManagerWindow *window = open(context);
        QWidget *widget = window->Widget();
        // Closing must not delete the widget: closeManagerWindow frees it after releasing its
        // queries.
        widget->setAttribute(Qt::WA_DeleteOnClose, false);
        QMdiSubWindow *sub = m_w.m_mdiArea->addSubWindow(widget, Qt::FramelessWindowHint);
        sub->setObjectName(QStringLiteral("fmManagerWindow"));
        // Stored before the first call that may throw on the window, so that the handler below can
        // find and free it.
        m_w.m_managerWindow = widget;
        window->ProcessMyLogin();
        sub->showMaximized();
        // The manager commands are there now: the rights pass sets their items.
        m_w.ProcessMyLogin();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: the manager window: ") + messageOf(error));
        closeManagerWindow();
    }
}

// Safe to call with no window open. The queries are released while the window still exists, and
// then the widget and its frame are deleted.
void MainWindowLogin::closeManagerWindow()
{
    if (MainManagerWindow *window = managerWindow())
        window->ReleaseQueries();
    if (!m_w.m_managerWindow)
        return;
    // Read before the widget is deleted, because its parent cannot be asked for afterwards. The
    // frame does not go with its content, so it is deleted separately.
    QWidget *holder = m_w.m_managerWindow->parentWidget();
    delete m_w.m_managerWindow.data();
    if (qobject_cast<QMdiSubWindow *>(holder))
        delete holder;
}
