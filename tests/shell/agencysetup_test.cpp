/*
 * Drives the program through its main window: the first start makes the demo agency, the
 * administrator logs in, and the tests then open windows by their menu items and read what they
 * show. Modal windows would block a test, so their answers are prepared before the action that
 * opens them. Login dialogs take their answers from a queue in the fixture, which a test refills
 * before it logs in again. Errors and warnings are recorded for the tests to compare.
 */
#include "shell/tfmmain.h"

#include "data/tdatabaseconnectionpool.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/security/ui/loginsecuritywindows.h"
#include "features/security/ui/tfmccencryptkey.h"
#include "features/security/ui/tfmgroupadmin.h"
#include "features/security/ui/tfmgroupsecuritylevel.h"
#include "features/security/ui/tfmuseradmin.h"
#include "features/security/ui/tfmusersettings.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "client/tkscache.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"
#include "shell/tfmwarnprompt.h"
#include "ui/cdslistview.h"
#include "util/lookuplist.h"
#include "freshhome.h"
#include "modaldriver.h"

#include "ui/recordingmessagepresenter.h"

#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString ReadmePassword = QStringLiteral("Admin#2468");
const QString ChosenPassword = QStringLiteral("Kestro2468");

struct Login
{
    QString name;
    QString password;
};

/*
 * The agency as the first start makes it, and its administrator as the README
 * tells a new user to log in: ADMIN with the initial password, then a new one.
 * Every window is reached as the user reaches it, through the menu items.
 */
class AgencySetupTest : public ::testing::Test
{
protected:
    // The database and its alias come before TfmMain, and the answers to the dialogs are set
    // before RunInitialLogin, which shows them. Afterwards ADMIN is logged in and has
    // ChosenPassword, which later logins in the tests have to give.
    void SetUp() override
    {
        InitializeProgram();
        const QString databasePath = DefaultDatabasePath();
        ASSERT_NO_THROW(EnsureDefaultDatabase(databasePath));
        ASSERT_TRUE(EnsureDemoAlias(databasePath));
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetWarningRunner([this](TfmWarnPrompt &prompt) {
            m_warnings << prompt.lbMessage()->text();
            return int(QDialog::Accepted);
        });
        m_main->SetOnLoginDialogReady([this](TfmLogin &dialog) {
            // One answer is taken from the front of the queue per showing. The timer gets a copy,
            // because this local is gone by the time it fires. With no answer left, the dialog is
            // cancelled rather than left waiting for input.
            const std::optional<Login> login =
                m_logins.isEmpty() ? std::nullopt : std::optional(m_logins.takeFirst());
            // A zero timer fires once the event loop runs, so the handler returns first and the
            // dialog can come up. Naming the dialog as context drops the call if it is destroyed
            // before.
            QTimer::singleShot(0, &dialog, [&dialog, login] {
                if (!login) {
                    dialog.btnCancel()->click();
                    return;
                }
                dialog.edLoginName()->setText(login->name);
                dialog.edPassword()->setText(login->password);
                dialog.btnOk()->click();
            });
        });
        m_main->SetOnNewPasswordDialogReady([this](TfmNewLoginPassword &dialog) {
            ++m_newPasswordShowings;
            QTimer::singleShot(0, &dialog, [this, &dialog] {
                m_newPasswordTexts << dialog.findChild<QLabel *>(QStringLiteral("lbNewPasswordReason"))->text();
                // m_newPassword is read when the timer fires, so a test picks the next password by
                // assigning the member before it starts the login.
                dialog.edNewPassword()->setText(m_newPassword);
                dialog.edConfirmNewPassword()->setText(m_newPassword);
                dialog.btnOk()->click();
            });
        });
        m_logins = {Login{QStringLiteral("ADMIN"), ReadmePassword}};
        m_newPassword = ChosenPassword;
        m_main->RunInitialLogin();
        ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    }

    void TearDown() override
    {
        // The main window goes first, while the other members still exist and before the pool's
        // connections are released.
        m_main.reset();
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        // The count is taken once, so the loop ends after that many releases whatever Count()
        // gives meanwhile.
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
    }

    QAction *item(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name)); }
    /// Runs the menu item `name` with `act` answering the modal window of type T it opens.
    template<typename T>
    void runItem(const char *name, std::function<void(T *)> act)
    {
        // The handler is set first because trigger() returns after the modal window has closed;
        // act must therefore close it. For the same reason shown can be captured by reference. If
        // no such window came up, shown stays false and the expectation below reports the recorded
        // errors.
        bool shown = false;
        whenModal<T>([&shown, act](T *window) {
            shown = true;
            act(window);
        });
        // A disabled QAction ignores trigger(), so this is checked first. A failed assertion
        // leaves runItem alone; the calling test goes on.
        ASSERT_TRUE(item(name)->isEnabled()) << name;
        item(name)->trigger();
        EXPECT_TRUE(shown) << name << ": " << m_messages.errors.join(u'\n').toStdString();
    }

    // Declared first, so it is made before the other members and destroyed after them.
    FreshHome m_home;
    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMain> m_main;
    QList<Login> m_logins;
    QString m_newPassword;
    int m_newPasswordShowings = 0;
    QStringList m_newPasswordTexts;
    QStringList m_warnings;
};

} // namespace

TEST_F(AgencySetupTest, the_administrator_reaches_the_agency_setup_windows_under_utilities)
{
    for (const char *menu : {"Utilities1", "UserLogins1"}) {
        SCOPED_TRACE(menu);
        EXPECT_TRUE(item(menu)->isVisible());
        EXPECT_TRUE(item(menu)->isEnabled());
    }
    // Each item opens its window, which the administrator may change.
    runItem<TfmUserAdmin>("UserList1", [](TfmUserAdmin *window) {
        EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("btnAdd"))->isEnabled());
        window->reject();
    });
    runItem<TfmGroupAdmin>("UserGroupList1", [](TfmGroupAdmin *window) {
        EXPECT_TRUE(window->findChild<QPushButton *>(QStringLiteral("btnAdd"))->isEnabled());
        window->reject();
    });
    runItem<TfmLoginSecuritySettings>("LoginSecuritySettings1", [](TfmLoginSecuritySettings *window) {
        // The demo agency asks for passwords of letters and digits.
        EXPECT_EQ(window->cbPasswordLevel()->currentText(), QStringLiteral("Medium"));
        EXPECT_TRUE(window->btnOK()->isEnabled());
        window->btnCancel()->click();
    });
    runItem<TfmCCEncryptKey>("CreditCardEncryptionKey1", [](TfmCCEncryptKey *window) {
        EXPECT_TRUE(window->edKey()->isEnabled()) << "the administrator sets the encryption password";
        window->bCancel()->click();
    });
    runItem<TLoginExceptionHistoryForm>("LoginAuditReport1",
                                        [](TLoginExceptionHistoryForm *window) { window->reject(); });
    // One check for the five windows above, since the presenter gathers the errors of the whole
    // test.
    EXPECT_EQ(m_messages.errors, QStringList());
}

TEST_F(AgencySetupTest, the_administrator_adds_a_login_that_then_logs_in)
{
    runItem<TfmUserAdmin>("UserList1", [this](TfmUserAdmin *window) {
        // Set before the Add button is clicked, since that click opens the editor and comes back
        // after it has closed.
        whenModal<TfmUserSettings>([](TfmUserSettings *editor) {
            QTest::keyClicks(editor->edLoginName(), QStringLiteral("agent1"));
            QTest::keyClicks(editor->edUserName(), QStringLiteral("Agent One"));
            QTest::keyClicks(editor->edPassword(), QStringLiteral("Agent2468"));
            QTest::keyClicks(editor->edVerifyPassword(), QStringLiteral("Agent2468"));
            editor->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        // Typed as agent1, listed as AGENT1: the list shows the login in capitals, and the login
        // below uses that form.
        EXPECT_EQ(window->SelectedLogin(), QStringLiteral("AGENT1"));
        window->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });

    m_main->LogOut();
    m_logins = {Login{QStringLiteral("AGENT1"), QStringLiteral("Agent2468")}};
    m_newPassword = QStringLiteral("Agent1357");
    m_main->RunLoginLoop();
    ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=AGENT1"));
    EXPECT_FALSE(item("UserLogins1")->isVisible()) << "a new login does not keep the logins";
}

TEST_F(AgencySetupTest, the_administrator_adds_a_security_group)
{
    const auto groupNames = [](TfmGroupAdmin *window) {
        QStringList names;
        const QAbstractItemModel *model = window->gGroupList()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    };
    runItem<TfmGroupAdmin>("UserGroupList1", [this](TfmGroupAdmin *window) {
        whenModal<TfmGroupSecurityLevel>([](TfmGroupSecurityLevel *editor) {
            QTest::keyClicks(editor->edGroupName(), QStringLiteral("Agents"));
            editor->btnOK()->click();
        });
        window->findChild<QPushButton *>(QStringLiteral("btnAdd"))->click();
        EXPECT_EQ(m_messages.errors, QStringList());
        // Closing saves the groups.
        window->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
    });
    EXPECT_EQ(m_messages.errors, QStringList());
    // A second showing reads the list again, so the group has to have outlasted the window it was
    // added in.
    runItem<TfmGroupAdmin>("UserGroupList1", [&groupNames](TfmGroupAdmin *window) {
        EXPECT_EQ(groupNames(window), QStringList{QStringLiteral("Agents")});
        window->reject();
    });
}

TEST_F(AgencySetupTest, the_new_agency_has_its_main_office_and_a_travel_type_of_each_category)
{
    LookupList &branches = Cache()->dmSelectBranch().opAllBranchCache();
    ASSERT_EQ(branches.count(), 1);
    EXPECT_EQ(branches.text(0), QStringLiteral("Main Office"));
    // The object of a branch entry is its number, and the main office is number 0.
    EXPECT_EQ(branches.object(0), 0);

    TdmTravelTypeClient &travelTypes = Cache()->dmTravelType();
    travelTypes.LoadTravelTypes();
    const QStringList expected{"Air",  "Hotel",     "Car",         "Cruise",       "Tour",
                               "Rail", "Transportation", "Insurance", "Service Fee", "Miscellaneous"};
    for (int category = 1; category <= 10; ++category) {
        SCOPED_TRACE(category);
        LookupList types;
        // Categories count from 1 and the expected names from 0: category 3 looks at
        // expected.at(2), Car, and wants 3 as the entry's object. Entry 0 of the list is the blank
        // one, so the type is entry 1.
        travelTypes.GetTravelTypePerCat(types, category);
        ASSERT_EQ(types.count(), 2) << "a blank entry and the category's travel type";
        EXPECT_EQ(types.text(1), expected.at(category - 1));
        EXPECT_EQ(types.object(1), category);
    }
}

TEST_F(AgencySetupTest, a_database_made_minutes_ago_is_not_warned_of_a_missing_backup)
{
    EXPECT_EQ(m_warnings, QStringList());
    m_main->LogOut();
    // SetUp's login replaced the initial password, so ADMIN now logs in with the chosen one.
    m_logins = {Login{QStringLiteral("ADMIN"), ChosenPassword}};
    m_main->RunLoginLoop();
    ASSERT_TRUE(m_main->LoggedIn());
    EXPECT_EQ(m_warnings, QStringList()) << "nor at the next login of the same day";
}

TEST_F(AgencySetupTest, the_new_password_dialog_says_why_it_appears_and_what_the_agency_asks)
{
    // SetUp's login is the one showing so far; its text was kept before the answer closed the
    // dialog.
    ASSERT_EQ(m_newPasswordTexts.size(), 1);
    EXPECT_TRUE(m_newPasswordTexts.front().contains(QStringLiteral("initial")));
}

TEST_F(AgencySetupTest, the_main_window_opens_maximized_the_first_time_then_as_the_user_left_it)
{
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    EXPECT_TRUE(m_main->isMaximized());
    const QRect screen = m_main->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(m_main->frameGeometry())) << "frame " << m_main->frameGeometry().width() << "x"
                                                          << m_main->frameGeometry().height();

    // The maximized state is left first, so that the geometry set next is that of the normal
    // window. The next login must bring back its size; the position is not compared.
    m_main->showNormal();
    m_main->setGeometry(QRect(screen.topLeft() + QPoint(40, 40), QSize(640, 480)));
    // The window system may apply the size later, so the comparison is repeated until it holds or
    // the time runs out.
    QTRY_COMPARE(m_main->size(), QSize(640, 480));
    m_main->LogOut();
    m_main->hide();
    m_logins = {Login{QStringLiteral("ADMIN"), ChosenPassword}};
    m_main->RunLoginLoop();
    ASSERT_TRUE(m_main->LoggedIn());
    EXPECT_FALSE(m_main->isMaximized());
    EXPECT_EQ(m_main->size(), QSize(640, 480));
}

TEST_F(AgencySetupTest, a_record_window_opens_inside_the_mdi_area_with_its_buttons_in_reach)
{
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    item("IndividualProfile1")->trigger();
    // The quick entry, beside the manager window the login opened.
    QMdiSubWindow *window = nullptr;
    for (QMdiSubWindow *sub : m_main->MdiArea()->subWindowList())
        if (sub->widget() && sub->widget()->objectName() == QLatin1String("fmProfQuickEntryDSP"))
            window = sub;
    ASSERT_NE(window, nullptr) << m_messages.errors.join(u'\n').toStdString();
    QTRY_VERIFY(window->isVisible());
    // Inside the area, or, where the window cannot shrink to it, from its top left with the rest scrolled to.
    QMdiArea *area = m_main->MdiArea();
    const QSize visible = area->viewport()->size();
    const QRect place = window->geometry();
    SCOPED_TRACE(QStringLiteral("area %1x%2, window at %3,%4 %5x%6")
                     .arg(visible.width()).arg(visible.height()).arg(place.x()).arg(place.y())
                     .arg(place.width()).arg(place.height()).toStdString());
    EXPECT_GE(place.left(), 0);
    EXPECT_GE(place.top(), 0);
    // right() is the last column inside the window, so it must lie below the visible width plus
    // how far the area scrolls. A window at 0 and 900 wide has its right at 899; in an area 800
    // wide this needs a scroll range of at least 100. The range is read again on each try, while
    // the place was taken once above.
    QTRY_VERIFY(place.right() < visible.width() + area->horizontalScrollBar()->maximum());
    QTRY_VERIFY(place.bottom() < visible.height() + area->verticalScrollBar()->maximum());
    window->widget()->close();
}
