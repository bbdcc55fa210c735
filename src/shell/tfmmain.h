#pragma once

#include "shell/afterloginwarnings.h"
#include "shell/dashbulletinrefresh.h"
#include "shell/maincommandtable.h"
#include "shell/mainhelp.h"
#include "shell/maindatabaselogin.h"
#include "shell/mainlogindialog.h"
#include "shell/mainmanagercommands.h"
#include "shell/mainrecordwindows.h"
#include "shell/mainupdates.h"
#include "shell/mainwindowplace.h"
#include "shell/querylockout.h"
#include "shell/tfmloadingapp.h"
#include "shell/updatecheck.h"
#include "ui/currentviewreport.h"
#include "ui/desktopfeatures.h"
#include "ui/recordwindowregistry.h"

#include <QEvent>
#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QUrl;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QTimer;
class ActiveManagerWindow;
class TDMAppServerClient;
class TIBParams;
class TKSCache;
class TLoginSecurity;
class TdmClientDMFactory;
class TfmBaseTransactionRecord;
class TfmLogin;
class MainManagerWindow;
class MainStatusBar;
class TfmNewLoginPassword;
class TfmWarnPrompt;
class THyperControler;
class THyperLabel;

/// The private messages of the main window, posted as events of these types.
namespace MainMessage {
/// wParam: a profile number; brings that open profile window forward.
inline constexpr QEvent::Type BringProfileToFront = QEvent::Type(3026);
/// Lets the dashboard bulletin refresh at the next idle time.
inline constexpr QEvent::Type RefreshDashBulletin = QEvent::Type(3030);
/// wParam: a traveler number, lParam: its parent profile number; brings that traveler window forward.
inline constexpr QEvent::Type BringTravelerToFront = QEvent::Type(3031);
} // namespace MainMessage

/** One private message to the main window with its two arguments. */
class MainMessageEvent : public QEvent
{
public:
    MainMessageEvent(QEvent::Type type, qint64 wParam, qint64 lParam = 0)
        : QEvent(type)
        , m_wParam(wParam)
        , m_lParam(lParam)
    {
    }

    qint64 WParam() const { return m_wParam; }
    qint64 LParam() const { return m_lParam; }

private:
    qint64 m_wParam;
    qint64 m_lParam;
};

/// What MakeRoomFor() reads of the frame, in its client coordinates.
/**
 * The program's frame window: the menus, the MDI area the record windows
 * live in, the status bar, the login and log-out of the session, and the
 * orderly end of the program.
 *
 * It creates the application cache and the client module factory. Every
 * record window adds an item to the Windows menu whose parent is the window
 * itself; finding an open window walks that menu in order. Other screens
 * post the MainMessage events to ask for a window they found open.
 *
 * Menu items are QActions named as the menu rights name them (objectName);
 * a command whose screen is not part of this version is shown disabled and
 * does nothing. All of it runs on the user-interface thread.
 */
class MainWindowLogin;

class TfmMain : public QMainWindow, public RecordWindowRegistry, private DesktopHost
{
    Q_OBJECT
    friend class MainWindowLogin;

public:
    /// Answers the close prompt; the default shows TfmAskToClose.
    using AskToCloseHandler = std::function<bool(QWidget *parent)>;

    explicit TfmMain(QWidget *parent = nullptr);
    ~TfmMain() override;

    // --- menus ------------------------------------------------------------------------------------
    /// The menu item (or submenu's item) named `name`, ignoring case; nullptr when there is none.
    QAction *MenuItem(const QString &name) const;
    /// Every item of the main menu at every depth, in menu order.
    QList<QAction *> MenuItems() const;
    /// The Windows menu, where record windows list themselves.
    QMenu *WindowsMenu() const override { return m_windowsMenu; }
    QMdiArea *MdiArea() const override { return m_mdiArea; }
    /// The rights pass over the menus for the logged-in user.
    void ProcessMyLogin();
    /**
     * Makes menu item `item` run `action` (replacing what it ran before);
     * `available` tells whether it can run now. The item is enabled by the
     * next rights pass, or at once while its menu needs no login.
     */
    void RegisterCommand(const QString &item, MainCommandTable::Action action, MainCommandTable::Available available = {});
    const MainCommandTable &Commands() const { return m_commands; }
    /// Opens addresses (help, release notes); the default hands them to the desktop. Tests put in their own.
    using UrlOpener = std::function<void(const QUrl &address)>;
    void SetUrlOpener(UrlOpener opener) { m_urlOpener = std::move(opener); }
    /// The help address patterns (%1 "KSW", %2 major, %3 minor version), settings of the machine.
    static QString HelpContentsPattern() { return MainHelp::ContentsPattern(); }
    static QString ReleaseNotesPattern() { return MainHelp::ReleaseNotesPattern(); }

    // --- record window registry (see MainRecordWindows) --------------------------------------------------
    /// The first record window in Windows-menu order that inherits `className` and shows record `recNo`.
    TfmBaseTransactionRecord *GetForm(const char *className, qint64 recNo) const { return m_records->Find(className, recNo); }
    TfmBaseTransactionRecord *GetProfileForm(qint64 recNo) const { return m_records->ProfileForm(recNo); }
    TfmBaseTransactionRecord *GetTravelerForm(qint64 recNo, qint64 parentProfileNo) const
    {
        return m_records->TravelerForm(recNo, parentProfileNo);
    }
    bool ProfileHasTravelerOpen(qint64 profileNo) const { return m_records->ProfileHasTravelerOpen(profileNo); }
    void CheckAttachmentsChanged() { m_records->CheckAttachmentsChanged(); }
    /**
     * A click on a field label of a user-defined list (the shared list controller): opens "User Defined
     * Fields" on the label's list, marked as opened from a query screen when the label sits on a filter or
     * a query form. Group lists open only while "Group List" may be used, the others only when the login's
     * user-defined lists are not disabled; `valid` is true only when the editor was shown.
     */
    void hcUserDefineMasterLabelClick(THyperLabel *label, QStringList &buffer, bool &valid);
    bool HaveProfileOpen(qint64 recNo) const override;
    /// Unlinks every profile window from the profile manager's result set (before the manager queries again).
    void DisableAllProfileParentDataSets();
    QWidget *BringProfileWindowToFront(qint64 recNo) override;
    bool IsBranchOpen(qint64 branchNo) const override;
    void BringBranchToFront(qint64 branchNo) override;
    void CloseBranch(qint64 branchNo) override;
    TfmBaseTransactionRecord *BringToFrontProfile(qint64 recNo) { return m_records->BringToFrontProfile(recNo); }
    TfmBaseTransactionRecord *BringToFrontTraveler(qint64 recNo, qint64 parentProfileNo)
    {
        return m_records->BringToFrontTraveler(recNo, parentProfileNo);
    }
    /// Places a new record window (`form`, or the MDI sub-window holding it) and grows the frame.
    void MakeRoomFor(QWidget *form);
    /// The layout MakeRoomFor() works with.
    MainFrameLayout FrameLayout() const;
    /// Keeps a record window inside the MDI area (as small as it allows when larger), where its buttons can be reached.
    void FitIntoMdiArea(QMdiSubWindow *window) const;
    /**
     * Puts the window where the logged-in user last left it; the first time,
     * maximized on the work area of its screen. Called while it is hidden.
     */
    void RestoreFramePlace();
    /// Remembers where the shown window is, for the logged-in user.
    void SaveFramePlace();

    // --- status bar and alarms -------------------------------------------------------------------------
    void UpdateStatusBar();
    void UpdateAlarmCount(int count);
    /// Counts the user's due reminder alarms half a second from now (after a reminder was saved or deleted).
    void CheckForActiveAlarms() override;
    /// Checks for due alarms now and shows the alarm window (the Alarms command and the alarm pane).
    void ShowAlarms();

    // --- the manager window ------------------------------------------------------------------------------
    /**
     * Opens `url` on the manager window's Internet tab; with the Internet
     * manager disabled for the login (or without the manager window), in
     * the desktop's browser.
     */
    void GotoWebPage(const QString &url);
    QLabel *StatusPane(const QString &name) const;

    // --- query lock-out ------------------------------------------------------------------------------
    /// Disables every enabled, visible item and control not excluded; a second call does nothing.
    void DisableControlsForQuery();
    /// Re-enables what DisableControlsForQuery() disabled.
    void EnableControlsForQuery();

    // --- session -------------------------------------------------------------------------------------
    bool LoggedIn() const { return m_loggedIn; }
    /// Runs the login loop once at start-up.
    void RunInitialLogin();
    /// The login loop: the dialog until a login succeeds or the user gives up.
    void RunLoginLoop();
    /// Logs in with `dbparams`; raises what refuses the login. True when it returns.
    bool LoginMain(TIBParams &dbparams) { return m_databaseLogin->LoginMain(dbparams); }
    /**
     * Asks the application server `AppServerName` (nothing when empty) what
     * the login needs: connects to it (EUnableToConnectToAppServer "Unable
     * to Connect to Server <name>" when it cannot), checks its version, and
     * as asked puts it first in `AppServerList` and the login history, reads
     * its alias list into `AppServerAliases`, and logs in there as `UserName`
     * to read the database path into `DBPath` ("host:path"), logging out
     * again. `Password` comes back changed when the server required a new
     * one. The connection is closed again in every case.
     */
    void CollectAppServerInfo(bool GetAppServerList, bool GetAppServerAliases, bool GetDBPath,
                              const QString &AppServerName, const QString &Alias, const QString &UserName,
                              QString &Password, QStringList &AppServerList, QString &AppServerAliases,
                              QString &DBPath)
    {
        m_databaseLogin->CollectAppServerInfo(GetAppServerList, GetAppServerAliases, GetDBPath, AppServerName, Alias,
                                              UserName, Password, AppServerList, AppServerAliases, DBPath);
    }
    void DoAfterLogin();
    void LogOut();
    /// Closes the child windows and releases the session, as closing does; answers true.
    bool CloseApp();

    /// The login dialog of the loop; null outside a loop.
    TfmLogin *LoginDialog() const { return m_loginLoop->Dialog(); }
    /// Called each time the loop has its dialog ready to show (tests drive the dialog from here).
    void SetOnLoginDialogReady(std::function<void(TfmLogin &)> handler) { m_loginLoop->SetOnDialogReady(std::move(handler)); }
    /// Called each time the new-password step has its dialog ready to show.
    void SetOnNewPasswordDialogReady(std::function<void(TfmNewLoginPassword &)> handler)
    {
        m_databaseLogin->SetOnNewPasswordDialogReady(std::move(handler));
    }
    void SetAskToClose(AskToCloseHandler handler) { m_askToClose = std::move(handler); }
    /// Shows an after-login warning and answers its dialog result; the default runs it modally.
    using WarningRunner = std::function<int(TfmWarnPrompt &prompt)>;
    void SetWarningRunner(WarningRunner runner) { m_warningRunner = std::move(runner); }

    // --- updates (tfmmainupdate.cpp) -------------------------------------------------------------
    /**
     * Checks the update endpoint for the program and the application server
     * with the agency's channels; `Force` skips the one-day interval. Answers
     * 0 when nothing was offered or installed (see UpdateCheck::PromptAnswer).
     */
    int UpdateCheck(bool Force);
    /// What the update check's prompt and messages ask; tests answer here.
    using UpdatePromptHandler = MainUpdates::PromptHandler;
    void SetUpdatePrompt(UpdatePromptHandler handler) { m_updates.SetPrompt(std::move(handler)); }
    /// The request the check starts from (the address of -UPDATECHECKURL, the procedures).
    void SetUpdateRequestAdjuster(MainUpdates::RequestAdjuster adjust) { m_updates.SetRequestAdjuster(std::move(adjust)); }
    /// See MainDatabaseLogin::CheckAppServerVersion.
    static void CheckAppServerVersion(const QString &version) { MainDatabaseLogin::CheckAppServerVersion(version); }
    /// Whom the refusal of a sync copy without card numbers names.
    static QString SyncSupportContact();
    /// The splash window the loop shows its progress in (not owned).
    void SetSplash(TfmLoadingApp *splash) { m_splash = splash; }
    /// Takes the splash away while a message of the login is up; the login's next OK shows it again.
    std::function<void()> SplashHider();
    /**
     * Runs `wait` once, when the first login has its parameters and is about
     * to connect: the start waits there for the database it opens meanwhile.
     * What `wait` raises ends the login.
     */
    void SetDatabaseWait(std::function<void()> wait) { m_loginLoop->SetDatabaseWait(std::move(wait)); }

    TdmClientDMFactory *dmFactory() const { return m_factory.get(); }
    THyperControler *hcUserDefine() const { return m_hcUserDefine; }

protected:
    bool event(QEvent *event) override;
    /// A click on the alarm count opens the alarms; a record window that shows is kept inside the work area.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    // The command table (tfmmaincommands.cpp).
    void registerCommands();
    void applyCommandAvailability();
    /// "Teskar Profiles PCCs": connected, setting 2070 set, and a Manager or SYSDBA login.
    void applyTeskarPccRule();
    void setBigButtons(bool big);
    /// What the workstation's and the agency's settings make the main window show: its buttons and its alarm
    /// checking (the agency's alarm settings are those a workstation's "Use Global Settings" follows).
    struct WorkstationLook
    {
        bool bigButtons = false;
        int alarmMechanism = 0;
        int pollMinutes = 0;
        int agencyAlarmMechanism = -1;
        int agencyPollMinutes = 0;
        friend bool operator==(const WorkstationLook &, const WorkstationLook &) = default;
    };
    WorkstationLook workstationLook() const;
    /// After a window that may have changed the workstation settings: the toolbar, the status bar and the
    /// alarm checking follow what changed since `before`.
    void followWorkstationSettings(const WorkstationLook &before);
    /// How often the alarm check polls by the workstation's and the agency's alarm settings; none when disabled.
    /// Opens an address with the desktop (or the opener tests put in).
    void launchUrl(const QUrl &address);
    void openHelpAddress(const QString &pattern, bool padMinor);
    /// Shows a modal window of the card-data or rights screens, reporting what it raises.
    void runModal(const std::function<void()> &open);
    void SetLoggedOutMenus();
    /// True when the window may close now (the close question).
    bool FormCloseQuery();
    /// See MainRecordWindows::CloseAll; the manager window stays.
    bool CloseRecordWindows();
    void CloseChildWindows();
    /// Deletes the record windows left in the MDI area, before the session and the cache they read go.
    void freeRecordWindows();
    void ReleaseSession();
    void DisconnectSession();
    bool ConnectionOpen() const;
    void showAbout();

    // Login loop, in tfmmainlogin.cpp.

    // What the features' windows take from the main window.
    bool CommandEnabled(const QString &name) const override;
    void PostBringProfileToFront(qint64 profileNo) override;
    void OpenWebPage(const QString &url) override;
    const std::vector<MenuNode> &MenuTree() const override;
    void ShowAlarmCount(int count) override;

    std::unique_ptr<TdmClientDMFactory> m_factory;
    std::unique_ptr<TKSCache> m_cache;
    std::unique_ptr<MainRecordWindows> m_records;
    // The window openers the features installed for the login, in the order they were installed.
    std::vector<std::unique_ptr<DesktopLoginPart>> m_loginParts;
    THyperControler *m_hcUserDefine = nullptr;
    // The manager window the registered opener made (a MainManagerWindow); null while none is open.
    QPointer<QWidget> m_managerWindow;
    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_pnRightBorder = nullptr;
    QMenu *m_windowsMenu = nullptr;
    QList<QAction *> m_menuItems;
    QHash<QString, QAction *> m_menuItemsByName;
    MainStatusBar *m_status = nullptr;
    MainCommandTable m_commands;
    std::unique_ptr<MainManagerCommands> m_managerCommands;
    UrlOpener m_urlOpener;
    WarningRunner m_warningRunner;

    bool m_loggedIn = false;
    bool m_loggingOut = false;
    bool m_closingApp = false;
    QueryLockOut m_queryLockOut;
    DashBulletinRefresh m_dashBulletin;
    std::unique_ptr<MainWindowPlace> m_place;

    std::unique_ptr<MainLoginDialog> m_loginLoop;
    QPointer<TfmLoadingApp> m_splash;
    std::unique_ptr<MainDatabaseLogin> m_databaseLogin;
    AskToCloseHandler m_askToClose;
    MainUpdates m_updates;
    bool m_updateCheckScheduled = false;
    std::unique_ptr<MainWindowLogin> m_login;
};
