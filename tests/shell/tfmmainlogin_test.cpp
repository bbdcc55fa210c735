/*
 * Drives a real main window through log in, log out and the work a login starts, against a scratch
 * Firebird database. A test seeds rows or settings on a connection of its own, queues answers for
 * the login dialog, runs the login loop and then checks menus, status panes, recorded messages or
 * the database. The suite's database, ADMIN's password, the agency settings cache and the
 * registered commands outlive a test case, so tests put back what they change. Modal dialogs block
 * the code that opens them, so their answers are arranged beforehand, by callbacks or timers.
 */
#include "shell/tfmmain.h"

#include "client/tkscache.h"
#include "features/settings/client/settingscache.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/agencysettingscache.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/profiles/client/profileopener.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "ui/tvlprofileedit.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/pnrbuildervars.h"
#include "platform/registry.h"
#include "shell/startup.h"
#include "shell/startupswitches.h"
#include "shell/updatecheck.h"
#include "shell/tfmloadingapp.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "shell/tfmwarnprompt.h"
#include "ui/activemanagerwindow.h"
#include "ui/mainwindowopeners.h"
#include "ui/cdslistview.h"
#include "ui/ttranslationmanager.h"
#include "features/security/ui/tfmtidewireuser.h"
#include "features/security/ui/tfmuseradmin.h"
#include "features/security/ui/tfmusersettings.h"
#include "features/security/ui/usersettingsgridpages.h"
#include "fakemanagerwindow.h"
#include "modaldriver.h"
#include "features/reference/client/tprivatelabelid.h"
#include "features/rescards/ui/rescardwindows.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDialog>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The two passwords must differ, since the suite tells from them whether the first login has been
// made. The new one must also satisfy whatever the new password dialog demands, because the
// fixture clicks OK once and does not try another.
const QString InitialPassword = QStringLiteral("Initial#2468");
const QString NewPassword = QStringLiteral("Changed#1357x");

// One filled-in showing of the login dialog. The alias is not part of it, as answerLogin picks the
// demo alias for each answer.
struct LoginAnswer
{
    QString user;
    QString password;
};

// What outlives a single test case. The sandbox and the folder are held by pointers so that
// TearDownTestSuite can destroy them at a chosen moment, not at process exit when the static
// holding them goes.
struct Suite
{
    std::unique_ptr<SettingsSandbox> settings;
    std::unique_ptr<QTemporaryDir> folder;
    // The program reaches this file through the demo alias and the tests attach to it directly, so
    // both work on the same rows and a committed change of one is there for the other.
    QString databasePath;
    /// ADMIN's password now: the first login of the suite's process changes it.
    QString adminPassword = InitialPassword;
};

// A function-local static is built at the first call, so SetUpTestSuite, the fixture and the free
// helpers below share one state without depending on the order in which globals are initialised.
Suite &suite()
{
    static Suite state;
    return state;
}

/*
 * The main window's login loop against the program's own database, made as
 * the program makes it on first use (demo agency, ADMIN with its initial
 * password), with passwords that expire: the never changed initial password
 * has, so the first login asks for a new one. The tests answer the
 * real login dialogs through their controls. Each test case may run in a
 * process of its own: a test that needs a logged-in window logs in with the
 * password ADMIN has at that moment.
 */
class MainWindowLoginTest : public ::testing::Test
{
public:
    // The order matters: the sandbox exists before anything of the program runs, the database is
    // made and prepared on a private connection, and the program is initialised and given its
    // alias after that connection is detached. A fatal assertion here leaves the rest undone.
    static void SetUpTestSuite()
    {
        Suite &state = suite();
        state.settings = std::make_unique<SettingsSandbox>();
        state.folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(state.folder->isValid());
        state.databasePath = state.folder->filePath(QStringLiteral("agency.fdb"));
        DatabaseCreator creator;
        // The database is made with the password the first login will type, so this value and the
        // starting value of Suite::adminPassword have to stay the same constant.
        creator.setAdministratorPassword(InitialPassword);
        creator.create(state.databasePath);
        // Passwords of this agency expire after 90 days, so ADMIN's initial one (never changed) has.
        FbAttachment attachment;
        attachment.attach(state.databasePath, DatabaseCreator::defaultLogin());
        FbTransaction transaction(attachment);
        FbStatement setting(attachment, transaction,
                            QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                           "AGENCY_LINKNO) values (51, 'PSWDEXPIREDAYS', '90', :AgencyNo)"));
        setting.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
        setting.execute(transaction);
        // Committed before the definitions below and before the first login, because other
        // transactions cannot see the expiry setting until then.
        transaction.commit();
        // A res card titled so refuses every change but its title's: the failing save of the departed step.
        for (const char *ddl :
             {"create exception RESCARD_TEST_REFUSAL 'refused by the test'",
              "create trigger RESCARD_TEST_FAIL for RESCARD before update as begin "
              "if (old.TRIPTITLE = 'REFUSES CHANGES' and new.TRIPTITLE = old.TRIPTITLE) then exception "
              "RESCARD_TEST_REFUSAL; end"}) {
            // A transaction for each definition: the exception has to be committed before the
            // trigger whose body names it is created.
            FbTransaction definition(attachment);
            FbStatement statement(attachment, definition, QString::fromLatin1(ddl));
            statement.execute(definition);
            definition.commit();
        }
        attachment.detach();
        InitializeProgram();
        // The alias must exist before a login dialog is shown, since answerLogin looks it up by
        // name in the dialog's alias list.
        ASSERT_TRUE(EnsureDemoAlias(state.databasePath));
    }

    static void TearDownTestSuite()
    {
        // The pooled connections are released before the folder is removed, because they may still
        // hold the database file open. The count is read once, so with three members the loop
        // makes three calls and ends even if a release leaves the pool's count as it was.
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        Suite &state = suite();
        state.folder.reset();
        // The sandbox goes last, mirroring the set-up, so releasing the pool and deleting the
        // folder still happen within its lifetime.
        state.settings.reset();
    }

protected:
    void SetUp() override { makeMain(); }

    /// A main window as the program builds one, its dialogs answered by the test.
    void makeMain()
    {
        // Without this reset the assignment below would build the new window while the old one
        // still lives, as make_unique runs before the old pointer is dropped.
        m_main.reset(); // one cache at a time
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        // Stands in for running the prompt: it notes the text, ticks the box if asked and returns
        // at once, so no modal loop starts. The prompt is never shown here, so isVisible() would
        // be false for its check box; isVisibleTo(&prompt) tells whether the box would appear
        // along with the prompt.
        m_main->SetWarningRunner([this](TfmWarnPrompt &prompt) {
            m_warnings << prompt.lbMessage()->text();
            if (m_dontPromptAgain && prompt.chDontPrompt()->isVisibleTo(&prompt))
                prompt.chDontPrompt()->setChecked(true);
            // The prompt's own result is set as well as the returned code, so a caller reading
            // either one sees the warning accepted.
            prompt.setResult(QDialog::Accepted);
            return int(QDialog::Accepted);
        });
        // The callbacks hold this fixture by pointer. That holds good because TearDown destroys
        // the window while the fixture still exists.
        m_main->SetOnLoginDialogReady([this](TfmLogin &dialog) { answerLogin(dialog); });
        m_main->SetOnNewPasswordDialogReady([this](TfmNewLoginPassword &dialog) {
            ++m_newPasswordShowings;
            // The ready callback comes before the dialog's event loop, so the typing and the click
            // are queued with a zero timer and run once that loop turns. With the dialog as
            // context object, the queued call is dropped if the dialog is destroyed first.
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.edNewPassword()->setText(NewPassword);
                dialog.edConfirmNewPassword()->setText(NewPassword);
                dialog.btnOk()->click();
            });
        });
    }

    // Some tests log out themselves and some leave the user logged in, hence the question first.
    // The window is used without a null check, so a test may replace it through makeMain but must
    // not leave it empty.
    void TearDown() override
    {
        if (m_main->LoggedIn())
            m_main->LogOut();
        m_main.reset();
    }

    // Each showing of the dialog takes the next answer; none left (or nullopt) cancels it.
    void answerLogin(TfmLogin &dialog)
    {
        // Takes down the errors known at the moment of this showing, joined into one string.
        // Errors accumulate, so after one refusal the entries are an empty string for the first
        // showing and the refusal's text for the second; the list's size is the number of
        // showings.
        m_errorsWhenShown << m_messages.errors.join(u'|');
        // The answer is taken now and copied into the timer's lambda, because this function has
        // returned by the time the lambda runs.
        const std::optional<LoginAnswer> answer = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        QTimer::singleShot(0, &dialog, [&dialog, answer] {
            if (!answer) {
                dialog.btnCancel()->click();
                return;
            }
            // findText gives -1 for a name that is not in the list, which would clear the
            // selection, so the alias made in SetUpTestSuite has to be listed under exactly this
            // name.
            dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(DemoAliasName()));
            dialog.edLoginName()->setText(answer->user);
            dialog.edPassword()->setText(answer->password);
            dialog.btnOk()->click();
        });
    }

    // Replaces any queued answers with a single one. If that one is refused, the next showing
    // finds the queue empty and cancels, so a failing login ends the loop instead of hanging the
    // test. The fatal assertion leaves just this function; the calling test goes on.
    void logIn(const QString &password)
    {
        m_answers = {LoginAnswer{QStringLiteral("ADMIN"), password}};
        m_main->RunLoginLoop();
        ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
        // Reached after a successful login only, so a refused one leaves the remembered password
        // as it was. Setting it again on later logins changes nothing, since they already use the
        // new password.
        suite().adminPassword = NewPassword; // a first login was made to replace the initial one
    }

    // Usable at any point of the suite. In a fresh process it types the initial password and the
    // fixture answers the request for a new one; later it types the new password straight away.
    void logInAsAdmin() { logIn(suite().adminPassword); }

    // Reads the action's own state, without opening the menu that holds it. The name must be one
    // the main window knows, as the result is used without a null check.
    bool enabled(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name))->isEnabled(); }
    bool visible(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name))->isVisible(); }

    // Declared before m_main, so it is constructed first and destroyed after the window. Its lists
    // grow until a test clears them, so tests with several logins clear them before comparing.
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMain> m_main;
    // Answers for the coming showings in order. An explicit nullopt cancels just as an exhausted
    // queue does, but says in the test that the cancel is expected.
    QList<std::optional<LoginAnswer>> m_answers;
    QStringList m_errorsWhenShown;
    int m_newPasswordShowings = 0;
    // The after-login warnings shown, and whether they are put off.
    QStringList m_warnings;
    // Ticks the prompt's box for the logins made while it is set. Tests switch it off before the
    // next login, so that silence then comes from what the program remembered and not from the
    // runner.
    bool m_dontPromptAgain = false;
};

} // namespace

TEST_F(MainWindowLoginTest, wrong_password_shows_the_login_codes_text_and_stays_on_the_dialog)
{
    // Two showings are expected: the refused attempt and the one that follows it, which is
    // cancelled to end the loop.
    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), QStringLiteral("not-the-password")}, std::nullopt};
    m_main->RunLoginLoop();

    ASSERT_EQ(m_errorsWhenShown.size(), 2) << "the dialog is shown again after the refusal";
    EXPECT_EQ(m_errorsWhenShown.at(0), QString());
    EXPECT_EQ(m_errorsWhenShown.at(1), QStringLiteral("Invalid Username/Password"));
    EXPECT_FALSE(m_main->LoggedIn());
    // A refused login must not get as far as the password change, even though the stored password
    // has expired.
    EXPECT_EQ(m_newPasswordShowings, 0);
    EXPECT_FALSE(enabled("Reports1"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QString());
}

TEST_F(MainWindowLoginTest, a_refused_login_shows_its_error_above_the_splash_and_without_the_wait_cursor)
{
    TfmLoadingApp splash;
    splash.ShowInitial();
    m_main->SetSplash(&splash);
    // Both flags start with the value that fails the test, so the expectations below also fail if
    // the error callback never runs.
    bool splashAtError = true;
    bool waitCursorAtError = true;
    // The state is sampled while the error is being reported. Looking after RunLoginLoop returns
    // would be too late, since cursor and splash may have changed again by then.
    m_messages.whenErrorShown = [&] {
        splashAtError = splash.isVisible();
        waitCursorAtError = QGuiApplication::overrideCursor() != nullptr;
    };
    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), QStringLiteral("not-the-password")}, std::nullopt};
    m_main->RunLoginLoop();

    // One error for two showings: the second showing is cancelled, and a cancel reports nothing.
    ASSERT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Username/Password")});
    EXPECT_FALSE(splashAtError) << "the splash would cover the box";
    EXPECT_FALSE(waitCursorAtError);
    // Override cursors form a stack in Qt, so a null result means that every cursor set during the
    // two showings was also restored.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the login's cursors stay balanced";
}

TEST_F(MainWindowLoginTest, first_login_asks_for_a_new_password_and_then_shows_the_working_window)
{
    // Names the initial password itself instead of asking the suite for the current one. In a
    // shared process it therefore has to come before the other successful logins; the two tests
    // above it only use a wrong password.
    logIn(InitialPassword);

    EXPECT_EQ(m_newPasswordShowings, 1);
    // A single showing proves that the password change belongs to the same login and does not send
    // the user back to the login dialog.
    EXPECT_EQ(m_errorsWhenShown.size(), 1);
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnDatabasePath"))->text(),
              QStringLiteral(" Database=") + DemoAliasName());
    EXPECT_TRUE(enabled("Reports1"));
    EXPECT_TRUE(enabled("Utilities1"));
    EXPECT_TRUE(enabled("New1"));
    EXPECT_TRUE(enabled("IndividualProfile1")) << "the demo login has a new login's profile tabs";
    EXPECT_TRUE(visible("UserLogins1")) << "ADMIN is the database administrator login, as SYSDBA";
    EXPECT_TRUE(visible("PurgeCreditCards1")) << "ADMIN is a Manager login";

    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    // The picture is written next to the test program, so it can be looked at afterwards. Loading
    // it again checks that a readable image was stored, not just that a file was created.
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_after_login.png");
    ASSERT_TRUE(m_main->grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());

    // File > New > Leisure Profile opens the quick entry of that type.
    m_main->MenuItem(QStringLiteral("IndividualProfile1"))->trigger();
    QList<TfmProfQuickEntryDSP *> quickEntries;
    // The quick entry may be a window of its own or sit inside another one, so both the top-level
    // widgets and their descendants are searched.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *quickEntry = qobject_cast<TfmProfQuickEntryDSP *>(window))
            quickEntries << quickEntry;
        quickEntries << window->findChildren<TfmProfQuickEntryDSP *>();
    }
    ASSERT_EQ(quickEntries.size(), 1) << (m_messages.errors + m_messages.informations + m_messages.questions).join(u'\n').toStdString();
    EXPECT_TRUE(quickEntries.front()->isVisible());
    // Deleted while still logged in, so the log out below does not meet an open entry form.
    delete quickEntries.front();

    // The new password is the one that works from now on.
    m_main->LogOut();
    logIn(NewPassword);
    // The count stays at the one showing of the first login: a password that has just been changed
    // is not taken as expired.
    EXPECT_EQ(m_newPasswordShowings, 1);
}

// Edits the restrictions of the live login object and repeats the rights pass, without logging in
// again.
TEST_F(MainWindowLoginTest, menus_follow_the_disabled_menu_item_names_in_any_case_and_the_rights)
{
    logInAsAdmin();
    TLoginSecurity &login = Cache()->MyLogin();
    struct Case
    {
        // disabledNames is what the login is told; disabledItems and enabledItems are what the
        // menu must show afterwards. They are kept apart because a name's case may differ and
        // because closing printing affects items that are named nowhere.
        const char *name;
        QStringList disabledNames;
        bool noPrintingFromQuery;
        QStringList disabledItems;
        QStringList enabledItems;
    };
    const Case cases[] = {
        {"no restrictions", {}, false, {}, {"Reports1", "AuditReports1", "XMLImport1", "Utilities1"}},
        {"a lower-case name closes the whole menu", {"reports1"}, false, {"Reports1"}, {"Utilities1", "MergeTo1"}},
        {"names of items at any depth", {"XMLIMPORT1", "AuditReports1"}, false, {"XMLImport1", "AuditReports1"},
         {"Reports1", "ProfileReports1"}},
        {"no printing from a query closes the reports", {}, true, {"AuditReports1", "ProfileReports1"},
         {"Reports1", "XMLImport1"}},
        {"command items follow the list too", {"Login1", "Exit1"}, false, {"Login1", "Exit1"}, {"LogOut1", "Help1"}},
    };
    // One window serves all the cases, so each also checks that the pass undoes the case before
    // it. For example \"reports1\" disables Reports1 in the second case, and the third expects
    // Reports1 enabled again although only two of its items are named.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.SetDisabledMenuItemNames(c.disabledNames);
        login.SetFlag(TLoginSecurity::Restriction::DisablePrintingFromQuery, c.noPrintingFromQuery);
        // Setting names and flags changes just the login object; the menu items follow when this
        // pass runs.
        m_main->ProcessMyLogin();
        for (const QString &item : c.disabledItems)
            EXPECT_FALSE(m_main->MenuItem(item)->isEnabled()) << item.toStdString();
        for (const QString &item : c.enabledItems)
            EXPECT_TRUE(m_main->MenuItem(item)->isEnabled()) << item.toStdString();
    }
}

TEST_F(MainWindowLoginTest, the_login_opens_the_query_manager_on_profiles_and_only_its_commands)
{
    logInAsAdmin();
    // No manager window was made by the test, so a non-null instance here is the one the login
    // opened.
    ActiveManagerWindow *manager = ActiveManagerWindow::Instance();
    ASSERT_NE(manager, nullptr);
    ASSERT_TRUE(enabled("Profile1"));
    // Triggering the item must put profiles in front, which is then read from the manager itself
    // and not from the menu.
    m_main->MenuItem(QStringLiteral("Profile1"))->trigger();
    EXPECT_EQ(manager->ActiveKind(), ActiveManagerWindow::Kind::Profile);
    EXPECT_TRUE(enabled("Columns1"));
    EXPECT_TRUE(enabled("InventoryManager1")) << "the Inventory tab is the inventory feature's";
    for (const char *item : {"Reminder1", "Note1", "Mailer1"}) {
        SCOPED_TRACE(item);
        EXPECT_TRUE(enabled(item)) << "the activities feature's merge to activities";
    }
}

TEST_F(MainWindowLoginTest, the_manager_commands_join_the_rights_pass_once_the_manager_window_is_there)
{
    logInAsAdmin();
    // The test drives a manager window of its own in place of the one the login opened.
    ActiveManagerWindow::SetInstance(nullptr);
    for (const char *item : {"Export1", "File2", "GlobalModify1"})
        ManagerWindowOpeners::Register(QString::fromLatin1(item), [](QWidget *, ActiveManagerWindow &) { return true; });
    EXPECT_FALSE(enabled("GlobalModify1")) << "no manager window yet";

    FakeManagerWindow manager;
    manager.kind = ActiveManagerWindow::Kind::Profile;
    // No rights pass is requested here: installing the instance must update the items by itself.
    ActiveManagerWindow::SetInstance(&manager);
    for (const char *item : {"GlobalModify1", "Export1", "File2", "InvertAll1", "Columns1"})
        EXPECT_TRUE(enabled(item)) << item;

    // Export is hidden for the inventory manager; merging it to a file stays open through the next pass.
    manager.kind = ActiveManagerWindow::Kind::Inventory;
    // Writing the fake's kind notifies nobody, so the change is announced by hand, as a real
    // manager window would have to do when its tab changes.
    ActiveManagerWindow::Changed();
    m_main->ProcessMyLogin();
    EXPECT_FALSE(m_main->MenuItem(QStringLiteral("Export1"))->isVisible());
    EXPECT_TRUE(enabled("File2"));
    manager.kind = ActiveManagerWindow::Kind::Activity;
    ActiveManagerWindow::Changed();
    // The pass above ran while Export1 was hidden. Showing the item again must not lose the
    // enabled state that pass gave it.
    EXPECT_TRUE(enabled("Export1")) << "shown again, as the pass left it";

    // New activities and res cards need a query manager in front.
    QMenu *newMenu = m_main->MenuItem(QStringLiteral("New1"))->menu();
    for (const auto &[kind, allowed] : {std::pair{ActiveManagerWindow::Kind::Inventory, false},
                                        std::pair{ActiveManagerWindow::Kind::Activity, true}}) {
        manager.kind = kind;
        // The new-item commands are brought up to date as the menu opens, so emitting the signal
        // stands in for the user opening it. Neither Changed() nor a rights pass is called after
        // the kind is set.
        emit newMenu->aboutToShow();
        for (const char *item : {"Reminder1", "Note1", "Mailer1", "ResCard2"})
            EXPECT_EQ(enabled(item), allowed) << item;
    }

    // The rights still close them.
    Cache()->MyLogin().SetDisabledMenuItemNames({QStringLiteral("globalmodify1")});
    // The name was given in lower case, so this also checks that manager commands are matched
    // without regard to case, as the other items are.
    m_main->ProcessMyLogin();
    EXPECT_FALSE(enabled("GlobalModify1"));
    Cache()->MyLogin().SetDisabledMenuItemNames({});

    // The fake lives on this function's stack, so the instance pointer has to be cleared before
    // the test ends.
    ActiveManagerWindow::SetInstance(nullptr);
    EXPECT_FALSE(enabled("GlobalModify1")) << "the manager window is gone";
    for (const char *item : {"Export1", "File2", "GlobalModify1"})
        ManagerWindowOpeners::Register(QString::fromLatin1(item), {});
}

TEST_F(MainWindowLoginTest, closing_while_a_query_runs_is_refused)
{
    logInAsAdmin();
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

    // Puts the window into its query-running state without running a query, which is all that the
    // refusal depends on here.
    m_main->DisableControlsForQuery();
    EXPECT_FALSE(m_main->close());
    // close() returning false is not enough: the user must be told why, exactly once, and stay
    // logged in with the window open.
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Please cancel query before exiting.")});
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(m_main->LoggedIn());

    m_main->EnableControlsForQuery();
    // The same call succeeds once the query state is lifted, so the refusal came from that state.
    // The fixture answers yes to the window's question whether to close.
    EXPECT_TRUE(m_main->close());
    EXPECT_FALSE(m_main->isVisible());
}

TEST_F(MainWindowLoginTest, log_out_returns_to_the_logged_out_menus_and_log_in_runs_the_loop_again)
{
    logInAsAdmin();
    // Uses the menu item and not LogOut() itself, so the command's wiring is tested too.
    m_main->MenuItem(QStringLiteral("LogOut1"))->trigger();
    EXPECT_FALSE(m_main->LoggedIn());
    for (const char *name : {"Edit1", "Reports1", "MergeTo1", "WorkstationDefaults1", "GlobalDefaults1", "Utilities1",
                             "Windows1", "New1", "Export1", "SaveViewAs1", "XMLImport1", "LogOut1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(enabled(name));
    }
    EXPECT_TRUE(enabled("Login1"));
    // No trace of the user, database or alarm mode may stay in the status bar once nobody is
    // logged in.
    for (const char *pane : {"pnLoginName", "pnDatabasePath", "spAlarmType", "pnClock"}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(m_main->StatusPane(QString::fromLatin1(pane))->text(), QString());
    }

    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), NewPassword}};
    // trigger() returns after the login loop has ended, so the results can be checked on the next
    // line. The answer has to be queued before it.
    m_main->MenuItem(QStringLiteral("Login1"))->trigger();
    EXPECT_TRUE(m_main->LoggedIn());
    EXPECT_TRUE(enabled("Reports1"));
    EXPECT_TRUE(enabled("LogOut1"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnDatabasePath"))->text(),
              QStringLiteral(" Database=") + DemoAliasName());
    EXPECT_TRUE(m_main->StatusPane(QStringLiteral("spAlarmType"))->text().startsWith(QStringLiteral("Environment : ")))
        << m_main->StatusPane(QStringLiteral("spAlarmType"))->text().toStdString();
}

// A window that outlives its log out keeps its client module on the program's connection: the next login, after
// a refused password too, is not kept out by it, and the module reads on the new login.
TEST_F(MainWindowLoginTest, a_module_kept_past_the_log_out_neither_keeps_the_next_login_out_nor_misses_it)
{
    logInAsAdmin();
    // The module is held by the test and not by a form, which lets it survive the log out. As a
    // local it is destroyed when the test body ends, before TearDown takes the window away.
    const std::unique_ptr<TdmMoreFieldCatsClient> kept =
        CreateClientDM<TdmMoreFieldCatsClient>(&Cache()->DMAppServerClient());
    // Loads once before the log out, so the module has really used the first login's connection
    // and is not merely constructed.
    kept->LoadMoreFieldCats();
    m_main->LogOut();

    // Queued by hand because logIn allows a single attempt, while here a refusal has to come
    // between the log out and the good login.
    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), QStringLiteral("not-the-password")},
                 LoginAnswer{QStringLiteral("ADMIN"), suite().adminPassword}};
    m_main->MenuItem(QStringLiteral("Login1"))->trigger();
    ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Invalid Username/Password")});
    EXPECT_NO_THROW(kept->LoadMoreFieldCats());
}

namespace {

// Runs one statement on the suite's database, with the demo agency as :AgencyNo.
void runOnAgencyDatabase(const QString &sql)
{
    // Uses a connection of its own, apart from the program's, so it works whether or not somebody
    // is logged in. The change is committed before returning; a later login can read it, and a
    // failing statement throws into the test.
    FbAttachment attachment;
    attachment.attach(suite().databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    // Bound only if the text names the parameter, since some statements, such as a plain delete of
    // a whole table, have none.
    if (sql.contains(QStringLiteral(":AgencyNo")))
        statement.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
    statement.execute(transaction);
    transaction.commit();
    attachment.detach();
}

} // namespace

// Gives the user and the agency different area codes to see which wins: 905 from the user first,
// then 416 from the agency once the user's is null. The period end is checked the same way, with a
// row and then without.
TEST_F(MainWindowLoginTest, the_settings_follow_the_logged_in_user_before_the_agency_and_carry_the_period_end)
{
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                       "AGENCY_LINKNO) values (32, 'DEFAREACODE', '416', :AgencyNo) "
                                       "matching (FIELDNO, AGENCY_LINKNO)"));
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) "
                                       "values (date '2026-06-30', :AgencyNo) matching (AGENCY_LINKNO)"));
    // Another agency's period end is never the session's.
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) "
                                       "values (date '2027-01-31', :AgencyNo + 1) matching (AGENCY_LINKNO)"));
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = '905' where LOGINNAME = 'ADMIN'"));

    logInAsAdmin();
    TKSCache &cache = *Cache();
    // Compares addresses: the settings must refer to the cache's own login object and not to a
    // copy that could grow stale.
    EXPECT_EQ(cache.KSSettings().CurrentUserSettings, &cache.MyLogin());
    EXPECT_EQ(cache.KSSettings().DefAreaCode(), QStringLiteral("905"));
    // The other agency's row holds a different date, so a lookup that ignored the agency could
    // show up as 31 January 2027.
    EXPECT_EQ(AppServer_EOPDate(cache), QDate(2026, 6, 30));
    m_main->LogOut();

    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = null where LOGINNAME = 'ADMIN'"));
    runOnAgencyDatabase(QStringLiteral("delete from VELOR_GLOBAL where AGENCY_LINKNO = :AgencyNo"));
    // The rows were changed after the log out, so a new login is needed to read them; the values
    // seen above belonged to the session before.
    logInAsAdmin();
    EXPECT_EQ(Cache()->KSSettings().DefAreaCode(), QStringLiteral("416")) << "the agency's when the user has none";
    EXPECT_FALSE(AppServer_EOPDate(*Cache()).isValid()) << "no period end";
}

TEST_F(MainWindowLoginTest, a_login_leaves_the_pnr_builder_the_agency_codes_the_user_and_the_category_count)
{
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                       "AGENCY_LINKNO) values (32, 'DEFAREACODE', '416', :AgencyNo) "
                                       "matching (FIELDNO, AGENCY_LINKNO)"));
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = '905' where LOGINNAME = 'ADMIN'"));
    runOnAgencyDatabase(QStringLiteral("delete from MOREFIELDCAT"));
    runOnAgencyDatabase(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (1, 'Seat')"));
    runOnAgencyDatabase(QStringLiteral("insert into MOREFIELDCAT (MOREFIELDCATNO, CATEGORY) values (2, 'Meal')"));
    // The variables belong to the process and may still hold an earlier login's values. Clearing
    // them means that what is checked below was written by this login.
    PNRBuilderVars::Current() = {};

    logInAsAdmin();
    const PNRBuilderVars &vars = PNRBuilderVars::Current();
    EXPECT_EQ(vars.LoginName, QStringLiteral("ADMIN"));
    EXPECT_EQ(vars.DefAreaCode, QStringLiteral("416")) << "the agency's, not the user's 905";
    EXPECT_EQ(vars.DefCountryCode, Cache()->GlobalSettings().DefCountryCode());
    EXPECT_EQ(vars.DBCountryCode, Cache()->GlobalSettings().DBCountryCode());
    EXPECT_EQ(vars.MaskCreditCardNos, Cache()->MyLogin().MaskCreditCardNos());
    EXPECT_EQ(vars.ProfileMoreFieldCatCount, 2);
    EXPECT_EQ(vars.CipherKeyBlock, CipherKey{}) << "the agency key stays with the server";
    // The login must point at the cache's category list itself, so that a reload of that list is
    // seen through both.
    EXPECT_EQ(Cache()->MyLogin().MoreFieldsCats(), &Cache()->dmMoreFieldCats().MoreFieldCats());

    // Takes away the user's area code and the categories, which later logins in the same process
    // would otherwise read.
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = null where LOGINNAME = 'ADMIN'"));
    runOnAgencyDatabase(QStringLiteral("delete from MOREFIELDCAT"));
}

TEST_F(MainWindowLoginTest, a_logged_in_user_opens_profiles_in_the_windows_menu_until_the_log_out)
{
    // Lies above the 32-bit range on purpose. Cut to 32 unsigned bits, 7,000,000,001 would become
    // 2,705,032,705 and the profile would not be found.
    constexpr qint64 profileNo = 7'000'000'001;
    // An update-or-insert matched on the key leaves exactly one such row, also when the test is
    // run again on the same database.
    runOnAgencyDatabase(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                       "AGENCY_LINKNO) values (%1, 'C', 'SHELL CORP', :AgencyNo) matching (PROFILENO)")
                            .arg(profileNo));
    // Checked before the login as well as after the log out, since the opener exists just for the
    // time of a session.
    EXPECT_FALSE(ProfileOpener::IsAvailable());
    logInAsAdmin();
    ASSERT_TRUE(ProfileOpener::IsAvailable());
    QWidget *window = ProfileOpener::OpenProfile(profileNo);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_main->HaveProfileOpen(profileNo));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("SHELL CORP - CORPORATE"));
    // Opening the same number again must give back the same widget. Two windows on one profile
    // could overwrite each other's changes.
    EXPECT_EQ(ProfileOpener::OpenProfile(profileNo), window) << "the open window, not a second one";
    m_main->LogOut();
    EXPECT_FALSE(ProfileOpener::IsAvailable());
    EXPECT_FALSE(m_main->HaveProfileOpen(profileNo));
}

TEST_F(MainWindowLoginTest, a_logged_in_user_opens_res_cards_in_the_windows_menu_until_the_log_out)
{
    constexpr qint64 profileNo = 7'000'000'002;
    constexpr qint64 rescardNo = 7'000'000'003;
    // The profile row is written first because the res card below refers to it by PROFILE_LINKNO.
    runOnAgencyDatabase(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                       "AGENCY_LINKNO) values (%1, 'I', 'SHELL/ANN', :AgencyNo) matching (PROFILENO)")
                            .arg(profileNo));
    runOnAgencyDatabase(QStringLiteral("update or insert into RESCARD (RESCARDNO, PROFILE_LINKNO, STATUS, TRIPTITLE, "
                                       "AGENCY_LINKNO) values (%1, %2, 0, 'SHELL TRIP', :AgencyNo) matching (RESCARDNO)")
                            .arg(rescardNo)
                            .arg(profileNo));
    EXPECT_EQ(RescardWindowOpener::Instance(), nullptr);
    logInAsAdmin();
    // The opener is registered under its interface; the cast reaches the concrete class, whose
    // OpenRescard returns the window that is checked next.
    auto *windows = dynamic_cast<RescardWindows *>(RescardWindowOpener::Instance());
    ASSERT_NE(windows, nullptr);
    // One object serves both as the window opener and as the invoice look-up, so both
    // registrations must name the same address.
    EXPECT_EQ(VaviRezezInvoiceLookup::Instance(), windows);
    TfmRescard *window = windows->OpenRescard(rescardNo);
    ASSERT_NE(window, nullptr);
    EXPECT_NE(m_main->GetForm("TfmRescard", rescardNo), nullptr) << "in the Windows menu";
    EXPECT_EQ(window->edTripName->text(), QStringLiteral("SHELL TRIP"));
    EXPECT_EQ(windows->OpenRescard(rescardNo), window) << "the open window, not a second one";
    m_main->LogOut();
    // After the log out the earlier pointers are not touched any more; the registry and the window
    // list are asked by number instead.
    EXPECT_EQ(RescardWindowOpener::Instance(), nullptr);
    EXPECT_EQ(m_main->GetForm("TfmRescard", rescardNo), nullptr);
}

namespace {

// The class of the modal window that `open` shows, closed again at once; empty when none showed.
QString modalWindowOf(const std::function<void()> &open)
{
    QString shown;
    // open() blocks inside the dialog's own event loop, so a timer started beforehand has to do
    // the closing from within it. It checks every 5 ms until a modal widget is active.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown = QString::fromLatin1(modal->metaObject()->className());
            // Stops before closing, so one call handles one dialog. The close ends the dialog's
            // loop, which lets open() return.
            poll.stop();
            modal->close();
        }
    });
    poll.start();
    open();
    // Needed if no modal window came: the timer is still running then and the returned name is
    // empty.
    poll.stop();
    return shown;
}

// Runs one statement on the suite's database for another agency than the demo one.
constexpr qint64 OtherAgencyNo = 9'000'000'002;

// Days since 30 December 1899 as text, the form in which the backup date is stored. That day
// itself is 0 and 1 January 1900 is 2; a larger daysAgo gives a smaller number.
QString dayNumber(int daysAgo)
{
    return QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate().addDays(-daysAgo)));
}

// The agency's settings are read again at the next login, not taken from the process's cache.
void forgetCachedAgencySettings()
{
    // The pool belongs to the process and survives a log out, so changed rows could go unnoticed
    // without this. The bound is read before the first release, as in TearDownTestSuite.
    TAgencySettingsPool &pool = AgencySettingsPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
}

// Deletes the row and then inserts the new one, so at most one row remains for the field. A null
// value stops after the delete and so restores the unset state; an empty but non-null string is
// stored. The value is pasted between quotes, so it must not contain one itself.
void setAgencySetting(int fieldNo, const QString &value)
{
    // Done here so that callers need no separate step. The new value counts from the next login
    // on; a session already running is not told.
    forgetCachedAgencySettings();
    runOnAgencyDatabase(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO = %1 and AGENCY_LINKNO = :AgencyNo")
                            .arg(fieldNo));
    if (!value.isNull())
        runOnAgencyDatabase(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                           "AGENCY_LINKNO) values (%1, '%1', '%2', :AgencyNo)")
                                .arg(fieldNo)
                                .arg(value));
}

} // namespace

TEST_F(MainWindowLoginTest, every_registered_command_opens_its_window)
{
    logInAsAdmin();

    struct Case
    {
        const char *item;
        const char *window;
    };
    // Pairs a menu item with the class name of the dialog it must open. Two items may share a
    // class, as Invoice1 and Receipt1 do.
    const Case cases[] = {
        {"UserGroupList1", "TfmGroupAdmin"},
        {"CreditCardEncryptionKey1", "TfmCCEncryptKey"},
        {"PurgeCCNumber1", "TfmPurgeCCNumber"},
        {"PurgeCreditCards1", "TfmPurgeCreditCards"},
        {"CreditCardSettings1", "TfmPurgeCCSecurityCode"},
        {"AutoUpdates", "TfmAutoUpdates"},
        {"Version1", "TfmAboutKS"},
        {"LoginSecuritySettings1", "TfmLoginSecuritySettings"},
        {"LoginAuditReport1", "TLoginExceptionHistoryForm"},
        {"WhoIsLoggedIn1", "TfmWhoIsLoggedIn"},
        {"UserList1", "TfmUserAdmin"},
        {"MyLogin1", "TfmUserSettings"},
        {"EmailSignatures1", "TfmEmailSigSetting"},
        {"Invoice1", "TfmHeaderFooterSetup"},
        {"Receipt1", "TfmHeaderFooterSetup"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.item);
        QAction *item = m_main->MenuItem(QString::fromLatin1(c.item));
        // Checked apart from the window, so a failure tells a command that is not registered from
        // one that opens the wrong window.
        EXPECT_TRUE(m_main->Commands().Has(QString::fromLatin1(c.item)));
        EXPECT_EQ(modalWindowOf([item] { item->trigger(); }), QString::fromLatin1(c.window))
            << m_messages.errors.join(u'\n').toStdString();
    }
    // An empty opener withdraws the command, and the item is disabled by the rights pass that
    // follows, not by the registration.
    MainWindowOpeners::Register(QStringLiteral("UserList1"), {});
    m_main->ProcessMyLogin();
    EXPECT_FALSE(enabled("UserList1"));
    // Screens not part of this version stay disabled, not faked.
    EXPECT_FALSE(enabled("Detail1"));
}

// An opener's availability decides its item at every rights pass: the XML imports are offered to the
// administrator of a direct session, and an item whose availability refuses the session is disabled.
TEST_F(MainWindowLoginTest, an_opener_item_is_enabled_only_for_a_session_its_availability_allows)
{
    logInAsAdmin();
    const QString item = QStringLiteral("XMLMailerImport1");
    EXPECT_TRUE(enabled("XMLMailerImport1"));
    EXPECT_TRUE(enabled("TravelHistoryImport1"));
    // Opener and availability are copied out first, so the registration can be put back after the
    // test has replaced it.
    const MainWindowOpeners::Opener opener = MainWindowOpeners::OpenerFor(item);
    const MainWindowOpeners::Availability available = MainWindowOpeners::AvailabilityFor(item);
    ASSERT_TRUE(opener);
    ASSERT_TRUE(available);
    // Keeps the real opener and swaps just the availability, so the item can be disabled for no
    // other reason than the refusal.
    MainWindowOpeners::Register(item, opener, [](TKSCache &) { return false; });
    m_main->ProcessMyLogin();
    EXPECT_FALSE(enabled("XMLMailerImport1"));
    // A neighbouring import keeps its own availability, which shows that the refusal is taken item
    // by item.
    EXPECT_TRUE(enabled("TravelHistoryImport1"));
    MainWindowOpeners::Register(item, opener, available);
    m_main->ProcessMyLogin();
    EXPECT_TRUE(enabled("XMLMailerImport1"));
}

TEST_F(MainWindowLoginTest, user_list_and_my_login_open_from_the_menu_with_the_agencys_lists)
{
    runOnAgencyDatabase(QStringLiteral("update or insert into EMAILSIGNATURES (SIGNATURENO, NAME, AGENCY_LINKNO) "
                                       "values (9101, 'Formal', :AgencyNo) matching (SIGNATURENO)"));
    // One active and one inactive provider. The user's stored row below refers to the inactive
    // one, so the grid and the choice list have to differ.
    for (const char *provider : {"7, 'Air Desk', 'Y'", "8, 'Old Desk', 'N'"})
        runOnAgencyDatabase(QStringLiteral("update or insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE) "
                                           "values (%1) matching (TIDEWIRENO)")
                                .arg(QLatin1String(provider)));
    runOnAgencyDatabase(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                       "ISACTIVE, AGENCY_LINKNO) values (9101, 'A', 'Agent Smith', 'Y', :AgencyNo) "
                                       "matching (PROFILENO)"));
    runOnAgencyDatabase(QStringLiteral("delete from USERTIDEWIRE where USERTIDEWIRENO = 9101"));
    // Selects from USERPROFILE to get ADMIN's own number, which the test does not know. If no such
    // row matched, nothing would be inserted and storedProvider would stay empty.
    runOnAgencyDatabase(QStringLiteral("insert into USERTIDEWIRE (USERTIDEWIRENO, USERPROFILE_LINKNO, TIDEWIRE_LINKNO, "
                                       "MISC, AGENCY_LINKNO) select 9101, USERPROFILENO, 8, 'kept', AGENCY_LINKNO "
                                       "from USERPROFILE where LOGINNAME = 'ADMIN' and AGENCY_LINKNO = :AgencyNo"));
    // Logs in after the seeding, so lists that the session loads once already hold these rows.
    logInAsAdmin();

    const auto comboTexts = [](const QComboBox *combo) {
        QStringList texts;
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
        return texts;
    };

    QStringList listed;
    // Registered before the trigger, because trigger() does not return until the dialog is closed.
    // Rejecting it at the end is what lets the test go on.
    whenModal<TfmUserAdmin>([&](TfmUserAdmin *list) {
        const QAbstractItemModel *rows = list->gUserList()->model();
        for (int row = 0; row < rows->rowCount(); ++row)
            listed << rows->index(row, 1).data().toString();
        list->reject();
    });
    m_main->MenuItem(QStringLiteral("UserList1"))->trigger();
    EXPECT_TRUE(listed.contains(QStringLiteral("ADMIN"))) << listed.join(u',').toStdString();

    QString loginName;
    qint64 agent = 0;
    QStringList signatures;
    QString storedProvider;
    QStringList offeredProviders;
    whenModal<TfmUserSettings>([&](TfmUserSettings *form) {
        loginName = form->edLoginName()->text();
        // Types a part of the name and resolves it, as leaving the field would. \"Agent Smi\" has
        // to find the profile 'Agent Smith' and yield its number, 9101.
        form->edAgentProfile()->SetText(QStringLiteral("Agent Smi"));
        form->edAgentProfile()->ResolveText();
        agent = form->edAgentProfile()->Value();
        signatures = comboTexts(form->cbSignature());
        if (form->gTidewire()->model()->rowCount() > 0)
            storedProvider = form->gTidewire()->model()->index(0, 0).data().toString();
        // Arranged inside the outer handler just before Add() opens the second dialog. Add()
        // blocks until that one is rejected, and then the outer form is rejected too.
        whenModal<TfmTidewireUser>([&](TfmTidewireUser *dialog) {
            offeredProviders = comboTexts(dialog->cbProvider());
            dialog->reject();
        });
        form->TidewirePage().Add();
        form->reject();
    });
    m_main->MenuItem(QStringLiteral("MyLogin1"))->trigger();
    // Checked after both dialogs have closed, so an error raised while loading either of them
    // fails the test.
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(loginName, QStringLiteral("ADMIN"));
    EXPECT_EQ(agent, 9101) << "the agent edit searches the cache's profile look-up";
    EXPECT_TRUE(signatures.contains(QStringLiteral("Formal"))) << signatures.join(u',').toStdString();
    EXPECT_EQ(storedProvider, QStringLiteral("Old Desk")) << "stored rows name every provider, active or not";
    EXPECT_EQ(offeredProviders, QStringList{QStringLiteral("Air Desk")}) << "only active ones are offered";
}

TEST_F(MainWindowLoginTest, a_login_takes_its_default_agents_branch_the_editions_row_and_the_language)
{
    runOnAgencyDatabase(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                       "ISACTIVE, BRANCH_LINKNO, AGENCY_LINKNO) values (9102, 'A', 'Branch Agent', "
                                       "'Y', 4, :AgencyNo) matching (PROFILENO)"));
    struct Case
    {
        const char *name;
        // Pasted into the update without quotes, so \"9102\" becomes a number and \"null\" an SQL
        // null.
        const char *agent; // ADMIN's default agent profile
        qint64 branch;
    };
    // The agent's branch is followed from the user's row through the profile: 9102 leads to branch
    // 4. Without an agent the login reports -1, which also shows that branch 4 is not left over
    // from the first case.
    const Case cases[] = {
        {"an agent in branch 4", "9102", 4},
        {"no default agent", "null", -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        runOnAgencyDatabase(QStringLiteral("update USERPROFILE set KSPDEFAGENTPROFILE_LINKNO = %1 "
                                           "where LOGINNAME = 'ADMIN'")
                                .arg(QLatin1String(c.agent)));
        logInAsAdmin();
        TKSCache &cache = *Cache();
        EXPECT_EQ(cache.MyLogin().BranchNo(), c.branch);
        EXPECT_TRUE(cache.IsCreated(TKSCache::Item::PrivateLabel)) << "the edition's settings row is read";
        EXPECT_TRUE(cache.dmPrivateLabel().GetMainQueryDataset().isActive());
        EXPECT_EQ(TranslationManager().CurrentLanguageCode(), QStringLiteral("EN")) << "no -LANG switch";
        // The expected country comes from the cache's settings and not from a constant, so the
        // check holds for whatever country the demo agency has.
        EXPECT_EQ(TranslationManager().CurrentCountryNo(), int(cache.GlobalSettings().DBCountryCode()));
        m_main->LogOut();
    }
}

TEST_F(MainWindowLoginTest, an_overdue_sync_in_warns_until_put_off_and_again_for_a_newer_overdue_one)
{
    // A sync copy never makes the card cipher key: a first login as the main database makes it.
    logInAsAdmin();
    m_main->LogOut();
    // This database is copy 2 of the scheme; copy 1 sent its last changes 9 days ago and took ours yesterday.
    runOnAgencyDatabase(QStringLiteral("set generator SYNCDBGUIDNO_PTR to 2"));
    runOnAgencyDatabase(QStringLiteral("delete from SYNCDBGUID where AGENCY_LINKNO = :AgencyNo"));
    for (const char *database : {"1, 'G1', 'Head Office', 'Y'", "2, 'G2', 'Laptop', 'N'"})
        runOnAgencyDatabase(QStringLiteral("insert into SYNCDBGUID (SYNCDBGUIDNO, DBGUID, DBTITLE, ISPRIMARY, "
                                           "ALLOWSYNCCC, ISACTIVE, AGENCY_LINKNO) values (%1, 'Y', 'Y', :AgencyNo)")
                                .arg(QLatin1String(database)));
    // Records one import from copy 1, made daysAgo days back. The run number is the key, so a
    // later call with a higher number stands for a newer sync.
    const auto syncIn = [](int runNo, int daysAgo) {
        runOnAgencyDatabase(QStringLiteral("insert into SYNCIMPHISTORY (SYNCIMPHISTORYNO, REMOTE_SYNCDBGUID_LINKNO, "
                                           "REMOTE_END_SYNCCHANGELOGNO, IMPDATETIME, AGENCY_LINKNO) values (%1, 1, 10, "
                                           "dateadd(-%2 day to current_timestamp), :AgencyNo)")
                                .arg(runNo)
                                .arg(daysAgo));
    };
    runOnAgencyDatabase(QStringLiteral("delete from SYNCIMPHISTORY where AGENCY_LINKNO = :AgencyNo"));
    runOnAgencyDatabase(QStringLiteral("delete from SYNCEXPHISTORY where AGENCY_LINKNO = :AgencyNo"));
    // An export one day old keeps the other direction in time, so the sync-in warning is the only
    // one to expect.
    runOnAgencyDatabase(QStringLiteral("insert into SYNCEXPHISTORY (SYNCEXPHISTORYNO, REMOTE_SYNCDBGUID_LINKNO, "
                                       "EXPDATETIME, AGENCY_LINKNO) values (1, 1, dateadd(-1 day to "
                                       "current_timestamp), :AgencyNo)"));
    // Nine days lies beyond the limit of seven, so the first login has to warn.
    syncIn(1, 9);
    forgetCachedAgencySettings();

    // Picks the sync-in warnings by their beginning. The date in the middle is left out of the
    // comparison, and the fixed ending is checked separately.
    const auto syncInWarnings = [this] {
        QStringList found;
        for (const QString &warning : std::as_const(m_warnings)) {
            if (warning.startsWith(QStringLiteral("Your last SyncIn from \"Head Office\" (SYNC DB 1) was done on ")))
                found << warning;
        }
        return found;
    };
    const QString ending = QStringLiteral(" (over 7 days ago).\r\nContact your Sync administrator to do another SyncIn.");

    m_dontPromptAgain = true;
    m_warnings.clear();
    logInAsAdmin();
    ASSERT_EQ(syncInWarnings().size(), 1) << m_warnings.join(u'\n').toStdString();
    EXPECT_TRUE(syncInWarnings().front().endsWith(ending)) << syncInWarnings().front().toStdString();
    EXPECT_EQ(m_warnings.size(), 1) << "the SyncOut of yesterday is in time";
    m_main->LogOut();

    // The box is no longer ticked, so a missing warning can only come from what the login before
    // it stored.
    m_dontPromptAgain = false;
    m_warnings.clear();
    logInAsAdmin();
    EXPECT_EQ(syncInWarnings(), QStringList()) << "put off until a newer sync";
    m_main->LogOut();

    // Eight days is still over the limit but newer than the nine-day-old run that was put off, so
    // the warning has to return.
    syncIn(2, 8);
    m_warnings.clear();
    logInAsAdmin();
    EXPECT_EQ(syncInWarnings().size(), 1) << "a newer SyncIn that is overdue too";
    m_main->LogOut();

    // Turns the database back into one outside the sync scheme, since later logins would otherwise
    // act as a sync copy. The histories are deleted before the copies they refer to.
    runOnAgencyDatabase(QStringLiteral("set generator SYNCDBGUIDNO_PTR to 0"));
    runOnAgencyDatabase(QStringLiteral("delete from SYNCIMPHISTORY where AGENCY_LINKNO = :AgencyNo"));
    runOnAgencyDatabase(QStringLiteral("delete from SYNCEXPHISTORY where AGENCY_LINKNO = :AgencyNo"));
    runOnAgencyDatabase(QStringLiteral("delete from SYNCDBGUID where AGENCY_LINKNO = :AgencyNo"));
    forgetCachedAgencySettings();
}

TEST_F(MainWindowLoginTest, the_edition_and_the_pcc_setting_show_their_items)
{
    // The first login has neither setting and gives the starting point, so the items seen later
    // are there because of the settings.
    logInAsAdmin();
    EXPECT_FALSE(visible("LumerraCustomizePublications1"));
    EXPECT_FALSE(visible("miTeskarProfiles")) << "no GDS profile PCCs";
    m_main->LogOut();

    // Written while logged out, because the settings are read at the login that follows.
    setAgencySetting(2060, QStringLiteral("18"));
    setAgencySetting(2070, QStringLiteral("ABC1"));
    logInAsAdmin();
    EXPECT_TRUE(visible("LumerraCustomizePublications1"));
    EXPECT_TRUE(visible("UtilsPrivLabelSep"));
    EXPECT_EQ(m_main->MenuItem(QStringLiteral("LumerraCustomizePublications1"))->text(),
              PrivateLabelCaptions(TPrivateLabelID::privLumerra) + QStringLiteral(" Customize Publications"));
    EXPECT_TRUE(visible("miTeskarProfiles")) << "ADMIN is a Manager";
    m_main->LogOut();
    // The setting is still stored at this point, so the item must be hidden by the log out itself.
    EXPECT_FALSE(visible("miTeskarProfiles")) << "not without a connection";

    // The settings stay and just the user's level changes, which separates the rights condition
    // from the setting condition.
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AUTHORIZATION = 1 where LOGINNAME = 'ADMIN'"));
    logInAsAdmin();
    EXPECT_FALSE(visible("miTeskarProfiles")) << "a User login";
    m_main->LogOut();
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AUTHORIZATION = 0 where LOGINNAME = 'ADMIN'"));
    setAgencySetting(2060, QString());
    setAgencySetting(2070, QString());
}

TEST_F(MainWindowLoginTest, the_agencys_managers_keep_its_logins_and_the_administrator_login_its_groups)
{
    // Reads the stored level on a private read-only transaction. -1 stands for a missing row, so
    // it cannot be taken for the level 0.
    const auto authorization = [] {
        FbAttachment attachment;
        attachment.attach(suite().databasePath, DatabaseCreator::defaultLogin());
        FbTransaction transaction(attachment, {.readOnly = true});
        FbStatement query(attachment, transaction,
                          QStringLiteral("select AUTHORIZATION from USERPROFILE where LOGINNAME = 'ADMIN'"));
        query.execute(transaction);
        return query.next() ? query.value(0).toInt() : -1;
    };
    const int stored = authorization();
    struct Case
    {
        int authorization;
        bool logins;
        bool groups;
    };
    // Level 2 sees logins and groups, level 0 logins alone and level 1 neither, so the two items
    // must follow different conditions.
    const Case cases[] = {{2, true, true}, {0, true, false}, {1, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.authorization);
        runOnAgencyDatabase(
            QStringLiteral("update USERPROFILE set AUTHORIZATION = %1 where LOGINNAME = 'ADMIN'").arg(c.authorization));
        logInAsAdmin();
        EXPECT_EQ(visible("UserLogins1"), c.logins);
        EXPECT_EQ(visible("UserGroupList1"), c.groups);
        m_main->LogOut();
    }
    // Puts back the level read before the loop. The loop itself uses non-fatal expectations, so a
    // failing case still gets here.
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AUTHORIZATION = %1 where LOGINNAME = 'ADMIN'").arg(stored));
}

TEST_F(MainWindowLoginTest, managers_are_warned_of_overdue_and_failed_backups_and_online_upgrades)
{
    const QString heading = QStringLiteral("Database backup has not been performed within the last 5 days.\r\n");
    // Six days back, to match dayNumber(6) in the cases. It is formatted with the default locale's
    // short format, so the expected text follows the machine's regional settings.
    const QString lastDone = QLocale().toString(QDate::currentDate().addDays(-6), QLocale::ShortFormat);
    const QString upgradeAhead = QLocale().toString(QDateTime(QDate::currentDate().addDays(10), QTime()),
                                                    QLocale::ShortFormat);
    struct Case
    {
        const char *name;
        QString backupDay;       // setting 41; null: none
        QString failure;         // setting 55; null: none
        int upgradeInDays;       // the online upgrade's day from today; 0: none scheduled
        QStringList warnings;
    };
    // The first two cases pin the limit: five days old is quiet, six days old warns. The failure
    // text is stored with blanks around it and expected without them. An upgrade set 10 days ahead
    // names a period that ends on day 24, 14 days later.
    const Case cases[] = {
        {"a backup 5 days old", dayNumber(5), {}, 0, {}},
        {"a backup 6 days old", dayNumber(6), {}, 0,
         {heading + QStringLiteral("The last backup was done on ") + lastDone + u'.'}},
        {"never backed up", {}, {}, 0, {heading + QStringLiteral("A backup was never been done.")}},
        {"a failed backup", dayNumber(1), QStringLiteral(" Disk full "), 0,
         {QStringLiteral("The last backup was not successful.\r\nReason: Disk full")}},
        {"an online upgrade ahead", dayNumber(1), {}, 10,
         {QStringLiteral("Your database is currently configured to Synchronize with Kestrovane Online. Your "
                         "Kestrovane Online is currently scheduled to be upgraded to Kestrovane Ver. 118 on ")
          + upgradeAhead + QStringLiteral(" date.  Please coordinate upgrading your local installation of Kestrovane "
                                          "Windows to version 118 sometime between ")
          + upgradeAhead + QStringLiteral(" and ")
          + QLocale().toString(QDateTime(QDate::currentDate().addDays(24), QTime()), QLocale::ShortFormat) + u'.'}},
    };
    // Without any backup the warning counts from the first login that found none: six days ago here.
    Registry::writeString(HKEY_CURRENT_USER, QStringLiteral("SOFTWARE\\VELOR\\KSPLUS"), QStringLiteral("NOBACKUPSINCE"),
                          QDate::currentDate().addDays(-6).toString(Qt::ISODate));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both settings are written in every round. A null removes the value of the case before,
        // so a case starts from just its own data.
        setAgencySetting(41, c.backupDay);
        setAgencySetting(55, c.failure);
        runOnAgencyDatabase(QStringLiteral("delete from AGENCY_VERSCHEDULE"));
        if (c.upgradeInDays != 0)
            runOnAgencyDatabase(QStringLiteral("insert into AGENCY_VERSCHEDULE (KSVERSION, VQZVERSION, TARGETDATE) "
                                               "values ('118', '118', dateadd(%1 day to current_date))")
                                    .arg(c.upgradeInDays));
        forgetCachedAgencySettings();
        m_warnings.clear();
        m_messages.errors.clear();
        logInAsAdmin();
        // Prompts and error boxes are joined, so the comparison also fails if an extra message
        // comes by the other route.
        EXPECT_EQ(m_warnings + m_messages.errors, c.warnings);
        m_main->LogOut();
    }

    // An upgrade that is past: synchronisation stopped on that day.
    runOnAgencyDatabase(QStringLiteral("delete from AGENCY_VERSCHEDULE"));
    runOnAgencyDatabase(QStringLiteral("insert into AGENCY_VERSCHEDULE (KSVERSION, VQZVERSION, TARGETDATE) "
                                       "values ('118', '118', dateadd(-3 day to current_date))"));
    forgetCachedAgencySettings();
    m_messages.errors.clear();
    logInAsAdmin();
    // Fatal, because the lines below take the first element and the list must not be empty. This
    // message comes as an error and not as a prompt.
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.front().contains(QStringLiteral("Kestrovane Online was upgraded to Ver. 118 on ")));
    EXPECT_TRUE(m_messages.errors.front().contains(QStringLiteral("synchronization has not occured since")));
    m_main->LogOut();
    runOnAgencyDatabase(QStringLiteral("delete from AGENCY_VERSCHEDULE"));
    forgetCachedAgencySettings();

    // "Don't prompt me again" keeps the same backup from being reported again.
    setAgencySetting(41, QString());
    // Starts from no backup at all, which would warn at each login; the ticked box must silence
    // the second login, made with the box left alone.
    m_dontPromptAgain = true;
    m_warnings.clear();
    logInAsAdmin();
    EXPECT_EQ(m_warnings.size(), 1);
    m_main->LogOut();
    m_dontPromptAgain = false;
    m_warnings.clear();
    logInAsAdmin();
    EXPECT_EQ(m_warnings, QStringList()) << "put off until the next backup";
    m_main->LogOut();

    // A User login sees none of them.
    setAgencySetting(41, dayNumber(30));
    // Together with the 30-day-old backup this would give a Manager something to be warned about,
    // so the empty list below is due to the user's level.
    setAgencySetting(55, QStringLiteral("Disk full"));
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AUTHORIZATION = 1 where LOGINNAME = 'ADMIN'"));
    m_warnings.clear();
    logInAsAdmin();
    EXPECT_EQ(m_warnings, QStringList());
    m_main->LogOut();
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AUTHORIZATION = 0 where LOGINNAME = 'ADMIN'"));
    // Leaves a backup dated today and no failure, so that logins of later tests are not met by
    // these warnings.
    setAgencySetting(41, dayNumber(0));
    setAgencySetting(55, QString());
}

namespace {

int rescardsWithStatus(qint64 agency, int status)
{
    FbAttachment attachment;
    attachment.attach(suite().databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    // Stays -1 if the count yields no row, so a failed read cannot pass for zero cards.
    int found = -1;
    {
        // The statement lives in its own block, so it is destroyed before the transaction it
        // belongs to is committed.
        FbStatement count(attachment, transaction,
                          QStringLiteral("select count(*) from RESCARD where AGENCY_LINKNO = :Agency and STATUS = :Status"));
        count.bindValue(QStringLiteral("Agency"), agency);
        count.bindValue(QStringLiteral("Status"), status);
        count.execute(transaction);
        if (count.next())
            found = count.value(0).toInt();
    }
    transaction.commit();
    attachment.detach();
    return found;
}

} // namespace

TEST_F(MainWindowLoginTest, departed_res_cards_are_marked_at_login_when_the_manager_agrees)
{
    // A backup dated today keeps the backup warning out of these logins.
    setAgencySetting(41, dayNumber(0));
    setAgencySetting(2052, QStringLiteral("Y"));
    // Starts from an empty table, so the counts below are exact. The seed block that follows takes
    // the agency numbers as %1 and %2, since it has no :AgencyNo parameter for the helper to bind.
    runOnAgencyDatabase(QStringLiteral("delete from RESCARD"));
    // 5,000 active cards whose trip is over, one still travelling, and another agency's over trips.
    runOnAgencyDatabase(QStringLiteral(
        "execute block as declare i integer = 0; begin "
        "while (i < 5000) do begin "
        "insert into RESCARD (RESCARDNO, STATUS, TRIPENDDATE, AGENCY_LINKNO) "
        "values (8000000000 + :i, 0, dateadd(-1 - mod(:i, 30) day to current_timestamp), %1); i = i + 1; end "
        "insert into RESCARD (RESCARDNO, STATUS, TRIPENDDATE, AGENCY_LINKNO) "
        "values (8000100000, 0, dateadd(5 day to current_timestamp), %1); "
        "insert into RESCARD (RESCARDNO, STATUS, TRIPENDDATE, AGENCY_LINKNO) "
        "values (8000100001, 0, dateadd(-5 day to current_timestamp), %2); end")
                            .arg(DatabaseCreator::DemoAgencyNo)
                            .arg(OtherAgencyNo));
    // The count covers cards 8000000000 to 8000004999, whose trips ended 1 to 30 days ago: i = 0
    // gives 1 day, i = 29 gives 30. The card ending in five days and the other agency's card must
    // not be counted.
    const QString question = QStringLiteral("5000 Res Cards found with an Active Status but Trip End Dates that have "
                                            "passed.  Do you want to update Res Card Status to Departed now?");

    // No: nothing changes.
    m_messages.answer = QMessageBox::No;
    logInAsAdmin();
    EXPECT_EQ(m_messages.questions, QStringList{question});
    // 5001 is the 5000 finished trips plus the one still travelling.
    EXPECT_EQ(rescardsWithStatus(DatabaseCreator::DemoAgencyNo, 0), 5001);
    m_main->LogOut();

    // A failing update changes nothing either; the user stays logged in.
    runOnAgencyDatabase(QStringLiteral("update RESCARD set TRIPTITLE = 'REFUSES CHANGES' where RESCARDNO = 8000004999"));
    // The user agrees this time, but the card numbered 8000004999 now refuses the update.
    m_messages.answer = QMessageBox::Yes;
    m_messages.errors.clear();
    logInAsAdmin();
    EXPECT_TRUE(m_main->LoggedIn());
    ASSERT_EQ(m_messages.errors.size(), 1);
    EXPECT_TRUE(m_messages.errors.front().startsWith(QStringLiteral("Error Saving changes.  Reason: ")))
        << m_messages.errors.front().toStdString();
    // Still 5001, so the refusal of one card has undone the whole update, including cards that had
    // been changed before it was reached.
    EXPECT_EQ(rescardsWithStatus(DatabaseCreator::DemoAgencyNo, 0), 5001);
    m_main->LogOut();
    // The trigger lets this through: with a null new title its comparison of old and new title is
    // not true. An update that keeps the title 'REFUSES CHANGES' is what it refuses.
    runOnAgencyDatabase(QStringLiteral("update RESCARD set TRIPTITLE = null where RESCARDNO = 8000004999"));

    // Yes: exactly the agency's cards whose trip is over.
    m_messages.informations.clear();
    logInAsAdmin();
    EXPECT_TRUE(m_messages.informations.contains(QStringLiteral("5000 Res Cards Updated.")))
        << m_messages.informations.join(u'\n').toStdString();
    // The cards have moved from status 0 to 1 and the travelling card alone keeps 0, so no card
    // was lost or counted twice.
    EXPECT_EQ(rescardsWithStatus(DatabaseCreator::DemoAgencyNo, 1), 5000);
    EXPECT_EQ(rescardsWithStatus(DatabaseCreator::DemoAgencyNo, 0), 1);
    EXPECT_EQ(rescardsWithStatus(OtherAgencyNo, 0), 1) << "another agency's cards are untouched";
    m_main->LogOut();

    runOnAgencyDatabase(QStringLiteral("delete from RESCARD"));
    setAgencySetting(2052, QString());
}

TEST_F(MainWindowLoginTest, do_not_check_at_log_in_leaves_out_the_unforced_update_check_only)
{
    setAgencySetting(2064, QStringLiteral("Y"));
    logInAsAdmin();
    QStringList checked;
    // Nothing listens on the discard port: a check that runs says so in its progress and finds nothing.
    m_main->SetUpdateRequestAdjuster([&checked](UpdateCheck::UpdateRequest &request) {
        request.updateAddress = QStringLiteral("http://127.0.0.1:9/");
        // Progress texts are the sign that a check has started. Empty ones are skipped, so a mere
        // clearing of the display does not count as a check.
        request.progress = [&checked](const QString &text, const QString &) {
            if (!text.isEmpty())
                checked << text;
        };
    });
    // The unforced call is the kind made around a login; with the setting at Y it returns 0 before
    // any progress is reported.
    EXPECT_EQ(m_main->UpdateCheck(false), 0);
    EXPECT_EQ(checked, QStringList()) << "the login's check is left out";
    m_main->UpdateCheck(true);
    EXPECT_FALSE(checked.isEmpty()) << "Check For Updates still checks";
    // The adjuster refers to the local list, so it is taken out before that list goes out of
    // scope.
    m_main->SetUpdateRequestAdjuster({});
    m_main->LogOut();
    setAgencySetting(2064, QString());
}

TEST_F(MainWindowLoginTest, the_check_as_the_window_first_shows_after_the_login_keeps_do_not_check_unless_forced)
{
    // The forcing switch has to win over the setting and the skipping switch over its absence; the
    // first two cases show what the setting does alone.
    const struct
    {
        const char *noCheckAtLogIn;
        const char *commandLine;
        bool checks;
    } cases[] = {
        {"N", "kv", true},
        {"Y", "kv", false},
        {"Y", "kv -FORCEUPDATECHECK", true},
        {"N", "kv -SKIPUPDATECHECK", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << "setting 2064 " << c.noCheckAtLogIn << ", " << c.commandLine);
        setAgencySetting(2064, QString::fromLatin1(c.noCheckAtLogIn));
        // Read before the new window is built, so that window sees the switches of this case from
        // its construction on.
        ReadStartupSwitches(QString::fromLatin1(c.commandLine));
        // The last check was two days ago: an unforced check is due.
        UpdateCheck::SnoozeUpdateCheck(-1);
        // The check belongs to a window's first showing, so each case needs a window that has not
        // been shown yet.
        makeMain();
        logInAsAdmin();
        QStringList checked;
        // Nothing listens on the discard port: a check that runs says so in its progress and finds nothing.
        m_main->SetUpdateRequestAdjuster([&checked](UpdateCheck::UpdateRequest &request) {
            request.updateAddress = QStringLiteral("http://127.0.0.1:9/");
            request.progress = [&checked](const QString &text, const QString &) {
                if (!text.isEmpty())
                    checked << text;
            };
        });
        m_main->show();
        // The check runs once the window's first showing has been painted, before what is queued after it.
        bool shown = false;
        // Queued after show(), so once it has run, a check that was due has already reported its
        // progress. That allows the cases without a check to be decided without waiting a fixed
        // time.
        QTimer::singleShot(0, m_main.get(), [&shown] { shown = true; });
        ASSERT_TRUE(QTest::qWaitFor([&shown] { return shown; }));
        EXPECT_EQ(!checked.isEmpty(), c.checks) << checked.join(u'\n').toStdString();
        m_main->SetUpdateRequestAdjuster({});
        m_main->LogOut();
        m_main->hide();
    }
    // The switches belong to the process, so they are read again from a bare command line for the
    // tests that follow.
    ReadStartupSwitches(QStringLiteral("kv"));
    setAgencySetting(2064, QString());
}

TEST_F(MainWindowLoginTest, the_alarm_pane_counts_the_due_reminders_of_the_logged_in_user)
{
    // Writes an activity and its due time under the same number. The time is in UTC, and negative
    // minutes lie in the past: -60 gives a moment 3600 seconds ago.
    const auto reminder = [](qint64 activityNo, const QString &user, int minutesFromNow) {
        runOnAgencyDatabase(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, "
                                           "ISTODO, PRIVATE, AGENCY_LINKNO) values (%1, 0, '%2', 'Call %1', 'N', "
                                           "'0', :AgencyNo)")
                                .arg(activityNo)
                                .arg(user));
        runOnAgencyDatabase(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, "
                                           "ALARMMINOFFSET, AGENCY_LINKNO) values (%1, %1, '%2', 0, :AgencyNo)")
                                .arg(activityNo)
                                .arg(QDateTime::currentDateTimeUtc()
                                         .addSecs(60 * minutesFromNow)
                                         .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    };
    // Three reminders of which one counts: ADMIN's from an hour ago is due, ADMIN's in three hours
    // is not yet, and the third belongs to another user.
    reminder(9301, QStringLiteral("ADMIN"), -60);
    reminder(9302, QStringLiteral("ADMIN"), 180);
    reminder(9303, QStringLiteral("SOMEONE"), -60);
    logInAsAdmin();
    QLabel *pane = m_main->StatusPane(QStringLiteral("pnAlarms"));
    // The count arrives some time after the login, so the pane is polled for up to ten seconds.
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->text() == QLatin1String("1 Alarms"); }, 10000))
        << pane->text().toStdString();
    auto *glyph = m_main->findChild<QLabel *>(QStringLiteral("pnAlarmsGlyph"));
    ASSERT_NE(glyph, nullptr);
    EXPECT_FALSE(glyph->isHidden());
    // The colour comes and goes with the blinking, so the test waits for a red moment instead of
    // looking once.
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->styleSheet() == QLatin1String("color: red"); }, 2000))
        << "the count blinks red";

    // A reminder saved meanwhile asks for a check, which counts it.
    reminder(9304, QStringLiteral("ADMIN"), -5);
    // Asks for the check explicitly. The new reminder was due five minutes ago, so the count has
    // to go from 1 to 2.
    m_main->CheckForActiveAlarms();
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->text() == QLatin1String("2 Alarms"); }, 10000))
        << pane->text().toStdString();
    m_main->LogOut();
    // The log out must stop the blinking too: the glyph is hidden and no red style is left on the
    // pane.
    EXPECT_TRUE(glyph->isHidden());
    EXPECT_EQ(pane->styleSheet(), QString());
    // The due times go first because they refer to the activities. The pasted text supplies both
    // the table and the key column of the range.
    for (const char *table : {"ACTDATETIME where ACTDATETIMENO", "ACTIVITY where ACTIVITYNO"})
        runOnAgencyDatabase(QStringLiteral("delete from %1 between 9301 and 9304").arg(QLatin1String(table)));
}

TEST_F(MainWindowLoginTest, a_reminder_another_workstation_saves_is_counted_by_the_next_poll)
{
    const auto reminder = [](qint64 activityNo) {
        runOnAgencyDatabase(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, "
                                           "ISTODO, PRIVATE, AGENCY_LINKNO) values (%1, 0, 'ADMIN', 'Call %1', 'N', "
                                           "'0', :AgencyNo)")
                                .arg(activityNo));
        // Due two minutes ago, so the reminder counts from the first poll after it has been saved.
        runOnAgencyDatabase(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, "
                                           "ALARMMINOFFSET, AGENCY_LINKNO) values (%1, %1, '%2', 0, :AgencyNo)")
                                .arg(activityNo)
                                .arg(QDateTime::currentDateTimeUtc().addSecs(-120).toString(
                                    QStringLiteral("yyyy-MM-dd HH:mm:ss"))));
    };
    // The agency's alarms poll every minute.
    setAgencySetting(2001, QStringLiteral("2"));
    setAgencySetting(2002, QStringLiteral("0"));
    reminder(9311);
    logInAsAdmin();
    // Confirms that the settings selected polling before the test relies on it.
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("spAlarmType"))->text(), QStringLiteral("Global : Polling"));
    QLabel *pane = m_main->StatusPane(QStringLiteral("pnAlarms"));
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->text() == QLatin1String("1 Alarms"); }, 10000))
        << "the first poll after the login: " << pane->text().toStdString();

    // Saved on another workstation: nothing here asks for a check, the poll finds it on the minute.
    reminder(9312);
    // Waits for 65 seconds: a full minute between polls plus five seconds for the poll to finish.
    // A shorter wait could end before the next poll.
    EXPECT_TRUE(QTest::qWaitFor([pane] { return pane->text() == QLatin1String("2 Alarms"); }, 65000))
        << pane->text().toStdString();
    m_main->LogOut();
    for (const char *table : {"ACTDATETIME where ACTDATETIMENO", "ACTIVITY where ACTIVITYNO"})
        runOnAgencyDatabase(QStringLiteral("delete from %1 between 9311 and 9312").arg(QLatin1String(table)));
    setAgencySetting(2001, QString());
    setAgencySetting(2002, QString());
}

namespace {

// Acts in the next modal dialog named `objectName`, then leaves it with the button named `buttonName`.
void whenNamedDialog(const QString &objectName, const QString &buttonName, std::function<void(QDialog &)> act)
{
    // Everything is captured by value, since this function returns before the dialog appears. The
    // watch is for any QDialog, so the object name decides whether it is the expected one.
    whenModal<QDialog>([=](QDialog *dialog) {
        if (dialog->objectName() != objectName) {
            ADD_FAILURE() << "expected " << objectName.toStdString() << ", shown "
                          << dialog->objectName().toStdString();
            // An unexpected dialog is reported and also rejected, because leaving it open would
            // block the menu command that showed it.
            dialog->reject();
            return;
        }
        act(*dialog);
        // Clicked after act has run, so the dialog is left with the changes already made. The name
        // must be that of a push button in the dialog, as the result of the search is used
        // directly.
        dialog->findChild<QPushButton *>(buttonName)->click();
    });
}

} // namespace

TEST_F(MainWindowLoginTest, the_agencys_alarm_settings_changed_from_the_menu_reach_the_status_bar_at_once)
{
    setAgencySetting(2001, QStringLiteral("2"));
    setAgencySetting(2002, QStringLiteral("10"));
    logInAsAdmin();
    QLabel *alarmType = m_main->StatusPane(QStringLiteral("spAlarmType"));
    EXPECT_EQ(alarmType->text(), QStringLiteral("Global : Polling"));

    whenNamedDialog(QStringLiteral("fmGlobalReminderAlarmSettings"), QStringLiteral("btnOK"), [](QDialog &dialog) {
        // click() toggles the box, and the polling mode seen above means it starts ticked; this
        // click switches the alarms off and the one in the next dialog switches them on again.
        dialog.findChild<QCheckBox *>(QStringLiteral("chCheckForAlarms"))->click();
    });
    m_main->MenuItem(QStringLiteral("ReminderAlarmSettings1"))->trigger();
    EXPECT_EQ(m_messages.errors, QStringList());
    // The pane changes without a new login, so the running session has taken over the saved
    // settings.
    EXPECT_EQ(alarmType->text(), QStringLiteral("Global : Disabled"));

    whenNamedDialog(QStringLiteral("fmGlobalReminderAlarmSettings"), QStringLiteral("btnOK"), [](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(QStringLiteral("chCheckForAlarms"))->click();
    });
    m_main->MenuItem(QStringLiteral("ReminderAlarmSettings1"))->trigger();
    EXPECT_EQ(alarmType->text(), QStringLiteral("Global : Polling"));
    m_main->LogOut();
    setAgencySetting(2001, QString());
    setAgencySetting(2002, QString());
}

TEST_F(MainWindowLoginTest, switching_on_the_res_card_auto_update_offers_the_departed_update_at_once)
{
    // Stored as N, so the login itself offers nothing and a question seen later comes from the
    // settings dialog.
    setAgencySetting(2052, QStringLiteral("N"));
    runOnAgencyDatabase(QStringLiteral("delete from RESCARD"));
    // One active card whose trip ended three days ago, so the question must name a count of 1.
    runOnAgencyDatabase(QStringLiteral("insert into RESCARD (RESCARDNO, STATUS, TRIPENDDATE, AGENCY_LINKNO) "
                                       "values (8000200000, 0, dateadd(-3 day to current_timestamp), :AgencyNo)"));
    const QString question = QStringLiteral("1 Res Cards found with an Active Status but Trip End Dates that have "
                                            "passed.  Do you want to update Res Card Status to Departed now?");
    logInAsAdmin();
    EXPECT_EQ(m_messages.questions, QStringList()) << "switched off at the login";

    // Left with Cancel, or with OK and the box unticked: nothing is offered.
    const struct
    {
        const char *button;
        // Ticking and then cancelling must discard the change, and OK with the box unticked must
        // save without offering. Neither may raise the question.
        bool tick;
    } quiet[] = {{"btnCancel", true}, {"btnOK", false}};
    for (const auto &c : quiet) {
        SCOPED_TRACE(c.button);
        whenNamedDialog(QStringLiteral("fmResAutoUpdate"), QLatin1String(c.button), [&c](QDialog &dialog) {
            dialog.findChild<QCheckBox *>(QStringLiteral("ckResStatusOnDates"))->setChecked(c.tick);
        });
        m_main->MenuItem(QStringLiteral("AutoUpdateSettings1"))->trigger();
        EXPECT_EQ(m_messages.questions, QStringList());
    }

    // Set before the dialog is opened, because the question follows straight from leaving it with
    // OK.
    m_messages.answer = QMessageBox::Yes;
    whenNamedDialog(QStringLiteral("fmResAutoUpdate"), QStringLiteral("btnOK"), [](QDialog &dialog) {
        dialog.findChild<QCheckBox *>(QStringLiteral("ckResStatusOnDates"))->setChecked(true);
    });
    m_main->MenuItem(QStringLiteral("AutoUpdateSettings1"))->trigger();
    // The list was not cleared in between, so this also shows that the question was asked once in
    // the whole test.
    EXPECT_EQ(m_messages.questions, QStringList{question});
    // The card was updated within the running session, without a log out and a new login.
    EXPECT_EQ(rescardsWithStatus(DatabaseCreator::DemoAgencyNo, 1), 1);
    m_main->LogOut();

    runOnAgencyDatabase(QStringLiteral("delete from RESCARD"));
    setAgencySetting(2052, QString());
}
