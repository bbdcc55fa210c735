// The login loop of the main window and what follows a login or a log-out.

#include "shell/tfmmain.h"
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

void showError(QWidget *parent, const QString &text)
{
    MessagePresenter::instance().showError(parent, text);
}

} // namespace

void TfmMain::RunInitialLogin()
{
    RunLoginLoop();
}

void TfmMain::RunLoginLoop()
{
    if (!m_loginLoop->Run())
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

int TfmMain::ConnectAndLoadUser(TIBParams &params)
{
    int result = 1;
    try {
        m_databaseLogin->ConnectDatabase(params);
        TDMLocalAppMethods &methods = *m_factory->dmLocalAppMethods();
        if (!methods.SyncAllowCC() && !params.NoCCAllowed())
            throw Exception(tr("You are attempting to connect to a Sync Copy database that does not contain Credit "
                               "Card numbers.  This database was established for marketing centralization only and "
                               "was not intended for use with the Kestrovane application.  Please contact ")
                            + SyncSupportContact() + tr(" for further clarification."));
        const TLoginSecurity &login = LoginUser::LoadRights(*m_cache, methods, m_menuItems, params.DBEventsEnabled());
        if (login.LoginEnabled()) {
            LoginUser::LoadEdition(*m_cache, methods);
            afterLoginWarnings().OnlineSyncUpgrade();
            MenuItem(QStringLiteral("HostCodes1"))->setVisible(true);
            LoginUser::LoadEndOfPeriodDate(*m_cache, methods);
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

void TfmMain::ShowLoginProgress(const QString &text)
{
    if (m_splash && m_splash->isVisible())
        m_splash->ShowStep(text);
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
    ApplyLoginMenuItems({m_menuItems, [this](const QString &name) { return MenuItem(name); }}, login, *m_cache,
                        KSPEnviron());

    installProfileOpener();
    openManagerWindow();

    // A warning that cannot be read must not keep the user out.
    try {
        AfterLoginWarnings warnings = afterLoginWarnings();
        if (warnings.ManagerOrSysdba() && m_factory->dmLocalAppMethods()->SyncGUIDNo() > 0)
            m_cache->dmSync().LoadSync();
        warnings.SyncOverdue();
        warnings.BackupOverdue();
        warnings.BackupFailed();
        warnings.ForcedWritesOff();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: after-login warnings: ") + messageOf(error));
    }

    if (m_splash && m_splash->isVisible())
        m_splash->close();
    m_status->StartClock();
    UpdateStatusBar();
}

AfterLoginWarnings TfmMain::afterLoginWarnings()
{
    return AfterLoginWarnings(*m_cache, *m_factory, m_databaseLogin->DatabaseOnServer(), m_warningRunner, this);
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
    m_status->ShowAlarmIndicator(false);
    m_status->StopClock();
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
