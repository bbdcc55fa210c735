#pragma once

#include "shell/maincommandtable.h"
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
struct MainFrameLayout
{
    int rightPanelLeft = 0;
    int rightPanelWidth = 0;
    int statusBarTop = 0;
    int statusBarHeight = 0;
    QSize client;
};

/// Where MakeRoomFor() puts a new record window and how large the client area must become.
struct RoomPlacement
{
    QRect form;
    QSize client;
};

/**
 * The placing rule of a new record window (`form`, its frame geometry in the
 * client area) when another, not maximized, window is active: centred in the
 * free area left of the right panel and above the status bar when it fits
 * there, else at the left or top edge; the client area grows to show it.
 */
RoomPlacement PlaceNewRecordWindow(const QRect &form, const MainFrameLayout &frame);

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
class TfmMain : public QMainWindow, public RecordWindowRegistry, private DesktopHost
{
    Q_OBJECT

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
    static QString HelpContentsPattern();
    static QString ReleaseNotesPattern();

    // --- record window registry ------------------------------------------------------------------------
    /// The first record window in Windows-menu order that inherits `className` and shows record `recNo`.
    TfmBaseTransactionRecord *GetForm(const char *className, qint64 recNo) const;
    TfmBaseTransactionRecord *GetProfileForm(qint64 recNo) const;
    /// The traveler window of record `recNo` whose property "ParentProfileNo" is `parentProfileNo`.
    TfmBaseTransactionRecord *GetTravelerForm(qint64 recNo, qint64 parentProfileNo) const;
    /// A traveler window whose property "ParentProfileNo" is `profileNo` is open.
    bool ProfileHasTravelerOpen(qint64 profileNo) const;
    /// Asks every open window that watches attachments, in Windows-menu order, to read back edited copies.
    void CheckAttachmentsChanged();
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
    /// Brings the profile window forward and answers it, or nullptr when it is not open.
    TfmBaseTransactionRecord *BringToFrontProfile(qint64 recNo);
    /// The parent profile first, then the traveler window.
    TfmBaseTransactionRecord *BringToFrontTraveler(qint64 recNo, qint64 parentProfileNo);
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
    bool LoginMain(TIBParams &dbparams);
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
                              QString &DBPath);
    void DoAfterLogin();
    void LogOut();
    /// Closes the child windows and releases the session, as closing does; answers true.
    bool CloseApp();

    /// The login dialog of the loop; null outside a loop.
    TfmLogin *LoginDialog() const { return m_loginDialog; }
    /// Called each time the loop has its dialog ready to show (tests drive the dialog from here).
    void SetOnLoginDialogReady(std::function<void(TfmLogin &)> handler) { m_onLoginDialogReady = std::move(handler); }
    /// Called each time the new-password step has its dialog ready to show.
    void SetOnNewPasswordDialogReady(std::function<void(TfmNewLoginPassword &)> handler)
    {
        m_onNewPasswordDialogReady = std::move(handler);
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
    using UpdatePromptHandler = std::function<int(const UpdateCheck::UpdatePrompt &)>;
    void SetUpdatePrompt(UpdatePromptHandler handler) { m_updatePrompt = std::move(handler); }
    /// The request the check starts from (the address of -UPDATECHECKURL, the procedures).
    void SetUpdateRequestAdjuster(std::function<void(UpdateCheck::UpdateRequest &)> adjust)
    {
        m_adjustUpdateRequest = std::move(adjust);
    }
    /// The oldest application server this program works with.
    static const QString MinAppServerVersion;
    /**
     * Raises "Wrong App Server Version (<version>): Must Be 4.05.00.030 Or
     * Higher" for an older server. Versions compare part by part as numbers,
     * so "10.00.00.000" is newer than "4.05.00.030"; a missing part counts as 0.
     */
    static void CheckAppServerVersion(const QString &version);
    /// Whom the refusal of a sync copy without card numbers names.
    static QString SyncSupportContact();
    /// The splash window the loop shows its progress in (not owned).
    void SetSplash(TfmLoadingApp *splash) { m_splash = splash; }
    /**
     * Runs `wait` once, when the first login has its parameters and is about
     * to connect: the start waits there for the database it opens meanwhile.
     * What `wait` raises ends the login.
     */
    void SetDatabaseWait(std::function<void()> wait) { m_databaseWait = std::move(wait); }

    TdmClientDMFactory *dmFactory() const { return m_factory.get(); }
    THyperControler *hcUserDefine() const { return m_hcUserDefine; }

protected:
    bool event(QEvent *event) override;
    /// Makes the dialogs over this window window-modal, so parentless windows (the debug window) stay usable.
    bool eventFilter(QObject *watched, QEvent *event) override;
    /// Keeps the control that has the keyboard in this window while the modal `dialog` shows.
    void noteFocusBeforeDialog(QWidget *dialog);
    /// Brings the record window of `focus` to the front and gives it the keyboard again, as before a dialog.
    void handFocusBack(const QPointer<QWidget> &focus);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void buildStatusBar();
    // The command table (tfmmaincommands.cpp).
    void registerCommands();
    void applyCommandAvailability();
    // The commands of the manager in front (tfmmainmanager.cpp).
    void registerManagerCommands();
    /// Checks the manager's state for `item` in order, refusing with its text, then opens its window.
    void runManagerWindow(const QString &item, ActiveManagerWindow &manager);
    void managerChanged();
    /// Shows the items that follow the manager in front.
    void applyManagerItems();
    /// New > Reminder, Note, Mailer and Res Card need the profile, activity or res card manager in front.
    void applyNewMenuRule();
    /// "Teskar Profiles PCCs": connected, setting 2070 set, and a Manager or SYSDBA login.
    void applyTeskarPccRule();
    void setBigButtons(bool big);
    /// How often the alarm check polls by the workstation's and the agency's alarm settings; none when disabled.
    /// Opens an address with the desktop (or the opener tests put in).
    void launchUrl(const QUrl &address);
    /// The dashboard bulletin refreshes once the events queued before have been handled.
    void armDashBulletinRefresh();
    void refreshDashBulletinWhenIdle();
    void openHelpAddress(const QString &pattern, bool padMinor);
    /// Shows a modal window of the card-data or rights screens, reporting what it raises.
    void runModal(const std::function<void()> &open);
    void SetLoggedOutMenus();
    /// True when the window may close now (the close question).
    bool FormCloseQuery();
    /**
     * Closes every window of the work area but the manager window, the last opened first, each asking about
     * its unsaved changes; a window that hands another back as it closes (a reservation its res card) has that
     * one asked in turn. False, leaving the rest open, when one stays open (its question was cancelled).
     */
    bool CloseRecordWindows();
    void CloseChildWindows();
    /// Deletes the record windows left in the MDI area, before the session and the cache they read go.
    void freeRecordWindows();
    void ReleaseSession();
    void DisconnectSession();
    bool ConnectionOpen() const;
    void layoutStatusPanes();
    /// Shows or hides the alarm glyph beside the count; while shown the count blinks red.
    void showAlarmIndicator(bool show);
    void showAbout();
    /// Marks the agency's active res cards whose trip is over as departed, when the user agrees.
    // After-login warnings (tfmmainwarnings.cpp).
    void WarnOnlineSyncUpgrade();
    void WarnSyncOverdue();
    void WarnBackupOverdue();
    void WarnBackupFailed();
    /// A database on a Firebird server without forced writes can lose committed work when the server fails.
    void WarnForcedWritesOff();
    int runWarning(TfmWarnPrompt &prompt);
    bool managerOrSysdba();
    bool syncCopyDatabase() const;
    void enableBetaUpdates();
    void showAutoUpdates();

    // Login loop, in tfmmainlogin.cpp.
    bool LoginWithDialog();
    int ConnectAndLoadUser(TIBParams &params);
    void ConnectDatabase(TIBParams &params);
    void ChangeExpiredPassword(const QString &oldPassword, TIBParams &params);
    /// Says on the splash, when it shows, what the login does now.
    void ShowLoginProgress(const QString &text);
    bool LoginFromRecoveryFile(TIBParams &params, const QStringList &passwords);
    void ApplyUserWorkstation(const QString &loginName);
    /// The agency's end-of-period date, from the session, into the global settings.
    void LoadEndOfPeriodDate();
    /// One login of the session methods; the server's text of a refusal goes to m_lastLoginError.
    int loginSession(TIBParams &params, const QString &password, const QString &newPassword);
    /// Lets the features install their window openers for the logged-in user.
    void installProfileOpener();
    /// Frees what the features installed for the login, last installed first.
    void releaseLoginParts();

    // What the features' windows take from the main window.
    bool CommandEnabled(const QString &name) const override;
    void PostBringProfileToFront(qint64 profileNo) override;
    void OpenWebPage(const QString &url) override;
    const std::vector<MenuNode> &MenuTree() const override;
    void ShowAlarmCount(int count) override;
    /// The open manager window; null while none is.
    MainManagerWindow *managerWindow() const;
    /// The "Query Manager" window of the logged-in user, made once after login.
    void openManagerWindow();
    /// Closes the manager window before the session it works on goes.
    void closeManagerWindow();

    std::unique_ptr<TdmClientDMFactory> m_factory;
    std::unique_ptr<TKSCache> m_cache;
    // The window openers the features installed for the login, in the order they were installed.
    std::vector<std::unique_ptr<DesktopLoginPart>> m_loginParts;
    THyperControler *m_hcUserDefine = nullptr;
    // The manager window the registered opener made (a MainManagerWindow); null while none is open.
    QPointer<QWidget> m_managerWindow;
    QMdiArea *m_mdiArea = nullptr;
    QWidget *m_pnRightBorder = nullptr;
    QMenu *m_windowsMenu = nullptr;
    QMenu *m_pmStatus = nullptr;
    QList<QAction *> m_menuItems;
    QHash<QString, QAction *> m_menuItemsByName;
    QHash<QString, QLabel *> m_panes;
    MainCommandTable m_commands;
    UrlOpener m_urlOpener;
    WarningRunner m_warningRunner;
    QTimer *m_clockTimer = nullptr;
    QLabel *m_alarmGlyph = nullptr;
    QTimer *m_alarmBlink = nullptr;

    bool m_loggedIn = false;
    bool m_managerInstalled = false;
    bool m_initialLoginHasOccurred = false;
    bool m_alarmIndicatorVisible = false;
    bool m_canRefreshDashBulletin = false;
    bool m_refreshingDashBulletin = false;
    bool m_dashBulletinRefreshQueued = false;
    bool m_loggingOut = false;
    bool m_closingApp = false;
    // The control that had the keyboard when each modal dialog over this window showed.
    QHash<QObject *, QPointer<QWidget>> m_focusBeforeDialog;
    // Disabled by the query lock-out, in the order they were disabled.
    QList<QPointer<QObject>> m_disabledComponents;
    QStringList m_excludedFromDisabledComponents;

    TfmLogin *m_loginDialog = nullptr;
    std::function<void()> m_databaseWait;
    QPointer<TfmLoadingApp> m_splash;
    QString m_lastLoginError;
    /// The login's database path came from an application server, which keeps its database checked.
    bool m_databaseFromAppServer = false;
    /// The login opened its database on a Firebird server itself (not through an application server).
    bool m_databaseOnServer = false;
    std::function<void(TfmLogin &)> m_onLoginDialogReady;
    std::function<void(TfmNewLoginPassword &)> m_onNewPasswordDialogReady;
    AskToCloseHandler m_askToClose;
    UpdatePromptHandler m_updatePrompt;
    std::function<void(UpdateCheck::UpdateRequest &)> m_adjustUpdateRequest;
    bool m_updateCheckScheduled = false;
};
