/*
 * Builds the program's frame window and runs it from start-up to the orderly end of the session.
 * The constructor wires the cache, the client factory, the menus, the MDI area and the login
 * helpers together. Menu clicks go through the command table, and private posted events bring open
 * windows forward. Much of the login work is forwarded to m_login, a friend that works on this
 * window's own state. Closing asks the user first, then closes or frees the record windows, then
 * releases the session; the cache and the factory go last because the other parts depend on them.
 */
#include "shell/tfmmain.h"

#include "shell/mainwindowlogin.h"
#include "shell/dashbulletinrefresh.h"
#include "shell/maindialogfocus.h"
#include "shell/mainmenubuilder.h"
#include "shell/mainmenurights.h"
#include "shell/mainrecordwindows.h"
#include "shell/mainstatusbar.h"

#include "ui/activemanagerwindow.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "client/tkscache.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/settingscache.h"
#include "data/debuglog.h"
#include "features/profiles/client/profileopener.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "ui/mainmanagerwindow.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/security/client/tloginsecurity.h"
#include "shell/featureregistration.h"
#include "shell/mainmenutree.h"
#include "shell/tfmabout.h"
#include "shell/tfmasktoclose.h"
#include "ui/attachmentwatchingwindow.h"
#include "ui/hyperlabel.h"
#include "ui/formstatereg.h"
#include "ui/kspenviron.h"
#include "ui/messagepresenter.h"
#include "ui/tfmbasetransactionrecord.h"
#include "util/lookupstring.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace {

// Serves the free functions here; member functions find the class's own tr first. Both use the
// context "TfmMain", so one set of translations covers them.
QString tr(const char *text)
{
    return QCoreApplication::translate("TfmMain", text);
}

// Items that stay usable while a query runs: the window itself, the
// workstation settings and the help.
const QStringList ExcludedFromQueryLockOut{
    QStringLiteral("TfmMain"),          QStringLiteral("WorkstationDefaults1"), QStringLiteral("Environment1"),
    QStringLiteral("SpellChecker1"),    QStringLiteral("ToolBarButtons1"),      QStringLiteral("BigButtons1"),
    QStringLiteral("SmallButtons1"),    QStringLiteral("Help1"),                QStringLiteral("Contents1"),
    QStringLiteral("Version1"),
};

// Menus and items that need a login.
const QStringList LoggedOutDisabled{
    QStringLiteral("Edit1"),     QStringLiteral("Reports1"),    QStringLiteral("MergeTo1"),
    QStringLiteral("WorkstationDefaults1"), QStringLiteral("GlobalDefaults1"), QStringLiteral("Utilities1"),
    QStringLiteral("Windows1"),  QStringLiteral("New1"),        QStringLiteral("Export1"),
    QStringLiteral("SaveViewAs1"), QStringLiteral("XMLImport1"), QStringLiteral("LogOut1"),
};

// The caption names where the setting comes from and how alarms are checked, except for the
// polling override, which has no prefix. atUnknown gives an empty text. Without a default branch
// the compiler can warn when a new alarm type has no case.
QString alarmTypeCaption(TAlarmType type)
{
    switch (type) {
    case TAlarmType::atGlobalDisabled:
        return tr("Global : Disabled");
    case TAlarmType::atGlobalIBEvents:
        return tr("Global : IBEvents");
    case TAlarmType::atGlobalPolling:
        return tr("Global : Polling");
    case TAlarmType::atLocalIBEvents:
        return tr("Environment : IBEvents");
    case TAlarmType::atLocalPolling:
        return tr("Environment : Polling");
    case TAlarmType::atLocalDisabled:
        return tr("Environment : Disabled");
    case TAlarmType::atOverrideWithPolling:
        return tr("Polling");
    case TAlarmType::atUnknown:
        break;
    }
    return {};
}

} // namespace

// Members are built in the order the header declares them, so m_login is built last. The
// bulletin's function reads m_login only when it is called, and it answers nullptr while the
// window is hidden.
TfmMain::TfmMain(QWidget *parent)
    : QMainWindow(parent)
    , m_factory(std::make_unique<TdmClientDMFactory>())
    , m_queryLockOut(ExcludedFromQueryLockOut)
    , m_dashBulletin(this, [this] { return isVisible() ? m_login->managerWindow() : nullptr; })
    , m_login(std::make_unique<MainWindowLogin>(*this))
{
    setObjectName(QStringLiteral("TfmMain"));
    // From here eventFilter sees the events of every object in the user-interface thread, even
    // while this constructor still runs. That is why it tests m_status and m_mdiArea for null.
    qApp->installEventFilter(this);
    // A saved look-up list drops the manager's query windows, which build their pick lists again.
    MainManagerWindow::RegisterQueryFormsDropper([this] {
        // The manager window is looked up at each call because it comes and goes with the login;
        // with none open there is nothing to drop.
        if (MainManagerWindow *manager = m_login->managerWindow())
            manager->FreeQueryForms();
    });
    qApp->installEventFilter(new MainDialogFocus(this));
    RecordWindowRegistry::SetInstance(this);
    // Coming back to the program may find attachments that were edited meanwhile.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && ConnectionOpen())
            CheckAttachmentsChanged();
    });
    // What the cache makes beyond its own table, the features registered at start-up.
    RegisterFeatureClients();
    m_cache = std::make_unique<TKSCache>();
    RegisterFeatureWindows();
    for (const DesktopFeature &feature : DesktopFeatures::All()) {
        if (feature.install)
            feature.install(*this);
    }
    // The cache gets a plain pointer to the factory, so the factory has to outlive it; the
    // destructor resets the cache first.
    m_cache->SetdmFactory(m_factory.get());

    m_hcUserDefine = new THyperControler(this);
    m_hcUserDefine->SetMasterColor(Qt::blue);
    m_hcUserDefine->SetOnMasterLabelClick([this](THyperLabel *label, QStringList &buffer, bool &valid) {
        hcUserDefineMasterLabelClick(label, buffer, valid);
    });

    auto *client = new QWidget(this);
    auto *clientLayout = new QHBoxLayout(client);
    clientLayout->setContentsMargins(0, 0, 0, 0);
    clientLayout->setSpacing(0);
    m_mdiArea = new QMdiArea(client);
    m_mdiArea->setObjectName(QStringLiteral("MdiArea"));
    // A window that closes hands the front to the one that was in front before it, the one it came from.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // A record window that cannot shrink to the area is scrolled to, never left out of reach.
    m_mdiArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_mdiArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_pnRightBorder = new QWidget(client);
    m_pnRightBorder->setObjectName(QStringLiteral("pnRightBorder"));
    m_pnRightBorder->setFixedWidth(4);
    // The stretch factor 1 gives all spare width to the MDI area. At a client width of 1024 pixels
    // the border keeps its fixed 4 and the area gets 1020.
    clientLayout->addWidget(m_mdiArea, 1);
    clientLayout->addWidget(m_pnRightBorder);
    setCentralWidget(client);
    m_place = std::make_unique<MainWindowPlace>(this, m_mdiArea, m_pnRightBorder);

    // Must run before the record windows are set up, since they take m_windowsMenu, and before the
    // first MenuItem call, which searches the table filled here.
    buildMenus();
    m_records = std::make_unique<MainRecordWindows>(m_windowsMenu, m_mdiArea);
    m_status = new MainStatusBar(this);
    // The host entries are matched by position, so their order has to follow the Host structure.
    // The functions capture this and reach m_login only when called.
    m_databaseLogin = std::make_unique<MainDatabaseLogin>(MainDatabaseLogin::Host{
        this, *m_factory, [this] { DisconnectSession(); }, [this](const QString &text) { m_login->ShowLoginProgress(text); },
        m_status->Pane(QStringLiteral("pnDatabasePath"))});
    // Built after m_databaseLogin, to which it holds a reference. ConnectAndLoadUser and
    // ApplyUserWorkstation lead back into m_login, so the loop itself needs no access to this
    // window's private state.
    m_loginLoop = std::make_unique<MainLoginDialog>(MainLoginDialog::Host{
        this, *m_databaseLogin, [this] { return ConnectionOpen(); }, [this] { LogOut(); },
        [this] {
            // The splash shows progress only until the main window is visible; a later login,
            // after a log-out, leaves it alone.
            if (!isVisible() && m_splash)
                m_splash->ShowLoading();
        },
        SplashHider(),
        [this](const QString &text) { m_login->ShowLoginProgress(text); },
        [this](TIBParams &params) { return m_login->ConnectAndLoadUser(params); },
        [this](const QString &loginName) { m_login->ApplyUserWorkstation(loginName); },
        [this] { return m_cache->GlobalSettings().DBCountryCode(); }});
    registerCommands();
    applyCommandAvailability();

    // Only the visible text changes. The item keeps its name, so commands and menu rights still
    // find it as IndividualProfile1.
    MenuItem(QStringLiteral("IndividualProfile1"))->setText(tr("Leisure Profile"));
    MenuItem(QStringLiteral("CommercialProfile1"))->setText(tr("Corporate Profile"));
    MenuItem(QStringLiteral("RequiredIndividualProfileFields1"))->setText(tr("Required Leisure Profile Fields"));
    MenuItem(QStringLiteral("RequiredCommercialProfileFields1"))->setText(tr("Required Corporate Profile Fields"));

    SetLoggedOutMenus();
    setWindowTitle(QStringLiteral("Kestrovane"));
    resize(1024, 720);
}

TfmMain::~TfmMain()
{
    // The registered function captures this window, so an empty one replaces it before anything is
    // torn down.
    MainManagerWindow::RegisterQueryFormsDropper({});
    // The manager window works on the session and the cache released below.
    m_login->closeManagerWindow();
    // Record windows still open (the program ends without a log out) hold modules on the session and the
    // factory released below: they go first, and the openers and services they were opened with after them
    // (the receipts' look-up module runs on the connection manager that goes below).
    freeRecordWindows();
    m_login->releaseLoginParts();
    // The session goes before the factory whose manager it runs on.
    try {
        // An exception that left a destructor would end the program at once, so a failing log-out
        // is only logged and the remaining steps still run.
        ReleaseSession();
    } catch (const std::exception &error) {
        DebugLog().Add(QStringLiteral("Main window: releasing the session failed: ") + QString::fromUtf8(error.what()));
    }
    ActiveManagerWindow::SetListener({});
    // Features are uninstalled in the reverse of their installation order, so a later one can
    // still rely on an earlier one while it goes.
    for (auto feature = DesktopFeatures::All().rbegin(); feature != DesktopFeatures::All().rend(); ++feature) {
        if (feature->uninstall)
            feature->uninstall();
    }
    // Another window may have registered itself since; its registration is left in place.
    if (RecordWindowRegistry::Instance() == this)
        RecordWindowRegistry::SetInstance(nullptr);
    m_cache.reset();
    m_factory.reset();
}

// The returned function looks at m_splash at each call, not when it is made. It can therefore be
// handed out before SetSplash, and it does nothing once the splash is deleted, as the QPointer is
// then null.
std::function<void()> TfmMain::SplashHider()
{
    return [this] {
        if (m_splash && m_splash->isVisible())
            m_splash->hide();
    };
}

void TfmMain::buildMenus()
{
    // One handler serves the whole menu: it passes the item's name to the command table. A command
    // registered later, or replaced, therefore works without connecting the item again.
    m_windowsMenu = BuildMainMenu(menuBar(), m_menuItems, m_menuItemsByName,
                                  [this](const QString &name) { m_commands.Run(name); });
    for (const char *hidden : {"SelectAll1", "UnselectAll1", "N6", "LumerraCustomizePublications1"})
        MenuItem(QString::fromLatin1(hidden))->setVisible(false);
    QAction *exit = MenuItem(QStringLiteral("Exit1"));
    exit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_X));
    exit->setStatusTip(tr("Exit application"));
}

void TfmMain::showAbout()
{
    TfmAboutKS about(this);
    // Before a login the About window gets no cache, since there is no session whose data it could
    // show.
    if (m_loggedIn)
        about.SetCache(m_cache.get());
    about.ShowAbout();
}

// The search key is turned to upper case, so "exit1" and "Exit1" find the same item. Callers that
// use the result unchecked must pass a name the menu contains.
QAction *TfmMain::MenuItem(const QString &name) const
{
    return m_menuItemsByName.value(name.toUpper());
}

QList<QAction *> TfmMain::MenuItems() const
{
    return m_menuItems;
}

QLabel *TfmMain::StatusPane(const QString &name) const
{
    return m_status->Pane(name);
}

void TfmMain::SetLoggedOutMenus()
{
    // This only switches items off; the rights pass in ProcessMyLogin switches on what the next
    // user may use.
    for (const QString &name : LoggedOutDisabled)
        MenuItem(name)->setEnabled(false);
    m_status->ClearSession();
}

void TfmMain::ProcessMyLogin()
{
    // The general rights come first, so that the special rule for the Teskar item and the
    // manager's own commands are applied on top of them. m_managerCommands may still be null here.
    ApplyMainMenuRights({m_menuItems, [this](const QString &name) { return MenuItem(name); }}, m_commands,
                        m_cache->MyLogin(), m_factory->dmLocalAppMethods());
    applyTeskarPccRule();
    if (m_managerCommands)
        m_managerCommands->ApplyItems();
}

bool TfmMain::HaveProfileOpen(qint64 recNo) const
{
    return GetForm("TfmProfileDSP", recNo) != nullptr;
}

void TfmMain::DisableAllProfileParentDataSets()
{
    if (ProfileOpener *opener = ProfileOpener::Instance())
        opener->DisableAllProfileParentDataSets();
}

QWidget *TfmMain::BringProfileWindowToFront(qint64 recNo)
{
    return BringToFrontProfile(recNo);
}

namespace {

// Branch Settings windows are top-level windows, each telling its branch by the property "BranchNo".
QWidget *openBranchWindow(qint64 branchNo)
{
    // The class is compared by name, so this code does not need the window's header. Hidden
    // windows do not count as open. A window without the property reads as branch 0, so real
    // windows must set "BranchNo".
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (window->inherits("TfmBranchSettings") && window->isVisible()
            && window->property("BranchNo").toLongLong() == branchNo)
            return window;
    }
    return nullptr;
}

} // namespace

bool TfmMain::IsBranchOpen(qint64 branchNo) const
{
    return openBranchWindow(branchNo) != nullptr;
}

void TfmMain::BringBranchToFront(qint64 branchNo)
{
    if (QWidget *window = openBranchWindow(branchNo)) {
        // showNormal brings a minimized window back, which raise and activateWindow alone would
        // not do; it also ends a maximized state.
        window->showNormal();
        window->raise();
        window->activateWindow();
    }
}

void TfmMain::CloseBranch(qint64 branchNo)
{
    // The method is called by name, so it must be a slot or marked invokable under exactly this
    // name. The direct connection runs it before CloseBranch returns.
    if (QWidget *window = openBranchWindow(branchNo))
        QMetaObject::invokeMethod(window, "CloseWithoutAsking", Qt::DirectConnection);
}

MainFrameLayout TfmMain::FrameLayout() const
{
    return m_place->FrameLayout();
}

void TfmMain::FitIntoMdiArea(QMdiSubWindow *window) const
{
    m_place->FitIntoMdiArea(window);
}

void TfmMain::RestoreFramePlace()
{
    m_place->Restore(KSPEnviron());
}

void TfmMain::SaveFramePlace()
{
    m_place->Save(KSPEnviron());
}

void TfmMain::MakeRoomFor(QWidget *form)
{
    m_place->MakeRoomFor(form);
}

// --- status bar and alarms -----------------------------------------------------------------------------

void TfmMain::UpdateStatusBar()
{
    // Until m_loggedIn is set, the login name is shown only if the cache already holds the login.
    if (m_loggedIn || (m_cache && m_cache->IsCreated(TKSCache::Item::MyLogin)))
        m_status->ShowLogin(m_cache->MyLogin().LoginName());
    if (ConnectionOpen() && m_loggedIn) {
        // Reading the alarm type may fail on the connection. The failure is logged and the pane
        // keeps its former text, while the rest of the bar is still refreshed.
        try {
            m_status->ShowAlarmType(alarmTypeCaption(GetAlarmType(*m_cache)));
        } catch (const std::exception &error) {
            DebugLog().Add(QStringLiteral("Main window: alarm type: ") + QString::fromUtf8(error.what()));
        }
    } else {
        m_status->ShowAlarmType(QString());
    }
    m_status->Refresh();
}

void TfmMain::UpdateAlarmCount(int count)
{
    m_status->SetAlarmCount(count);
}

void TfmMain::CheckForActiveAlarms()
{
    // m_loginParts holds what the features installed for the login, so with no parts installed the
    // call does nothing.
    for (const std::unique_ptr<DesktopLoginPart> &part : m_loginParts)
        part->CheckForActiveAlarms();
}

void TfmMain::ShowAlarms()
{
    for (const std::unique_ptr<DesktopLoginPart> &part : m_loginParts)
        part->ShowAlarms();
}

// --- the manager window -------------------------------------------------------------------------------

void TfmMain::GotoWebPage(const QString &url)
{
    MainManagerWindow *manager = m_login->managerWindow();
    // All the conditions are needed for the Internet tab: an open manager window, a loaded login
    // and a login that may use it. Otherwise the address goes to launchUrl, where fromUserInput
    // also accepts one written without a scheme.
    const bool internetManager = manager && m_cache && m_cache->IsCreated(TKSCache::Item::MyLogin)
                                 && !m_cache->MyLogin().DisableInternetManager();
    if (internetManager)
        manager->GotoWebPage(url);
    else
        launchUrl(QUrl::fromUserInput(url));
}

void TfmMain::launchUrl(const QUrl &address)
{
    if (m_urlOpener)
        m_urlOpener(address);
    else
        QDesktopServices::openUrl(address);
}

// --- query lock-out -----------------------------------------------------------------------------------

void TfmMain::DisableControlsForQuery()
{
    // The status bar and the right border are passed along with the menu items because they lie
    // outside the menu. Exit1 is not among the exclusions, and FormCloseQuery relies on its being
    // disabled during a query.
    m_queryLockOut.Disable(m_menuItems, {statusBar(), m_pnRightBorder});
}

void TfmMain::EnableControlsForQuery()
{
    m_queryLockOut.Enable();
}

// --- messages and closing --------------------------------------------------------------------------------

bool TfmMain::event(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == MainMessage::BringProfileToFront) {
        // The cast holds only because these event types are posted as MainMessageEvent; a plain
        // QEvent with the same type number must never be sent here.
        BringToFrontProfile(static_cast<MainMessageEvent *>(event)->WParam());
        return true;
    }
    if (type == MainMessage::BringTravelerToFront) {
        const auto *message = static_cast<MainMessageEvent *>(event);
        BringToFrontTraveler(message->WParam(), message->LParam());
        return true;
    }
    // There is no return here: the activation still has to reach QMainWindow below.
    if (type == QEvent::WindowActivate && ConnectionOpen())
        CheckAttachmentsChanged();
    if (type == MainMessage::RefreshDashBulletin) {
        m_dashBulletin.Request();
        return true;
    }
    return QMainWindow::event(event);
}

bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonRelease && m_loggedIn
        && m_status && m_status->IsAlarmWidget(watched)) {
        ShowAlarms();
        // Answering true ends the click here, so the alarm widget itself never receives the
        // release.
        return true;
    }
    if (type == QEvent::Show && m_mdiArea) {
        // Sub-windows of another MDI area are left alone. The event then goes on to the window, so
        // fitting it does not replace its normal showing.
        if (auto *sub = qobject_cast<QMdiSubWindow *>(watched); sub && sub->mdiArea() == m_mdiArea)
            FitIntoMdiArea(sub);
    }
    return QMainWindow::eventFilter(watched, event);
}


bool TfmMain::ConnectionOpen() const
{
    if (!m_factory)
        return false;
    TDMAppServerClient *connection = m_factory->dmDBConnection();
    return connection && connection->Connected();
}

// Without an open connection the window closes unasked. A disabled Exit1 means a query is running,
// and closing is refused with a message. Without workstation settings the question is asked. The
// answer is also kept in m_closingApp, which makes CloseChildWindows do nothing.
bool TfmMain::FormCloseQuery()
{
    bool canClose = true;
    if (m_factory && ConnectionOpen()) {
        if (MenuItem(QStringLiteral("Exit1"))->isEnabled()) {
            const TKSEnvironment *environment = KSPEnviron();
            const bool ask = environment ? environment->AskBeforeClose : true;
            if (ask)
                canClose = m_askToClose ? m_askToClose(this) : TfmAskToClose::Ask(this);
        } else {
            MessagePresenter::instance().showError(this, tr("Please cancel query before exiting."));
            canClose = false;
        }
    }
    m_closingApp = canClose;
    return canClose;
}

void TfmMain::closeEvent(QCloseEvent *event)
{
    if (!FormCloseQuery()) {
        event->ignore();
        return;
    }
    // The program ends only once every window with changes has been asked; a Cancel keeps it running.
    if (m_loggedIn && !CloseRecordWindows()) {
        // Takes back what FormCloseQuery set; otherwise CloseChildWindows would go on skipping its
        // work in the program that keeps running.
        m_closingApp = false;
        event->ignore();
        return;
    }
    // m_closingApp is true by now, so CloseApp does not ask the record windows a second time; it
    // frees those that are left.
    CloseApp();
    event->accept();
}

void TfmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    UpdateStatusBar();
}

void TfmMain::freeRecordWindows()
{
    // The program ends without asking its record windows to close; they still save their layouts through the
    // cache's workstation settings and let go of the connection's modules as they go, so they go before those.
    if (m_records)
        m_records->FreeAll(m_managerWindow ? m_managerWindow->parentWidget() : nullptr);
}

bool TfmMain::CloseRecordWindows()
{
    // The parent of the manager window is its frame in the MDI area; it is passed so that the
    // manager is spared. Without any record-window list the answer is true, as nothing can object.
    return !m_records || m_records->CloseAll(m_managerWindow ? m_managerWindow->parentWidget() : nullptr);
}

void TfmMain::CloseChildWindows()
{
    if (m_loggingOut || m_closingApp)
        return;
    CloseRecordWindows();
    // Handles the events the closing windows left in the queue before the caller goes on.
    QCoreApplication::processEvents();
}

// The order matters: the windows go while the session still serves them, and the session is
// released last. A window still open after CloseChildWindows is deleted by freeRecordWindows.
bool TfmMain::CloseApp()
{
    CloseChildWindows();
    m_login->closeManagerWindow();
    freeRecordWindows();
    m_status->StopClock();
    m_status->ShowAlarmIndicator(false);
    ReleaseSession();
    return true;
}

void TfmMain::ReleaseSession()
{
    if (!m_cache)
        return;
    // What the features installed for the login goes first: the alarm poller's own session goes before the one
    // it was opened from.
    m_login->releaseLoginParts();
    // A refresh still waiting for idle time would otherwise run against the cleared cache.
    m_dashBulletin.Cancel();
    UpdateAlarmCount(0);
    // Has to come before SetKSPEnviron(nullptr), because the place is saved into the user's
    // workstation settings.
    SaveFramePlace();
    // The workstation settings go with the cache.
    SetKSPEnviron(nullptr);
    m_cache->ClearCache();
    // Logging out comes last and only over an open connection with a login on it. The connection
    // itself stays open; DisconnectSession is what closes it.
    TDMLocalAppMethods *methods = m_factory ? m_factory->dmLocalAppMethods() : nullptr;
    if (methods && methods->LoggedIn() && ConnectionOpen())
        methods->Logout();
}

void TfmMain::DisconnectSession()
{
    // Releasing comes first because the log-out needs the connection. Whether it is still open is
    // then asked anew before disconnecting.
    ReleaseSession();
    if (ConnectionOpen())
        m_factory->dmDBConnection()->Disconnect();
}

// This and the next lines only forward to m_login, which is built with the window, so they can be
// called before any login.
bool TfmMain::CommandEnabled(const QString &name) const { return m_login->CommandEnabled(name); }
void TfmMain::DoAfterLogin() { m_login->DoAfterLogin(); }
void TfmMain::LogOut() { m_login->LogOut(); }
const std::vector<MenuNode> & TfmMain::MenuTree() const { return m_login->MenuTree(); }
void TfmMain::OpenWebPage(const QString &url) { m_login->OpenWebPage(url); }
void TfmMain::PostBringProfileToFront(qint64 profileNo) { m_login->PostBringProfileToFront(profileNo); }
void TfmMain::RunInitialLogin() { m_login->RunInitialLogin(); }
void TfmMain::RunLoginLoop() { m_login->RunLoginLoop(); }
void TfmMain::ShowAlarmCount(int count) { m_login->ShowAlarmCount(count); }

QString TfmMain::SyncSupportContact()
{
    return tr("your Kestrovane support");
}
