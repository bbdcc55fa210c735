#include "shell/tfmmain.h"

#include "features/settings/client/tkscache.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "features/profiles/ui/profileopener.h"
#include "features/profiles/ui/tfmprofquickentrydsp.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/security/client/tloginsecurity.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/pnrbuildervars.h"
#include "shell/startup.h"
#include "shell/tfmlogin.h"
#include "shell/tfmnewpassword.h"

#include "common/settingssandbox.h"
#include "ui/recordingmessagepresenter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

const QString InitialPassword = QStringLiteral("Initial#2468");
const QString NewPassword = QStringLiteral("Changed#1357x");

struct LoginAnswer
{
    QString user;
    QString password;
};

struct Suite
{
    std::unique_ptr<SettingsSandbox> settings;
    std::unique_ptr<QTemporaryDir> folder;
    QString databasePath;
    /// ADMIN's password now: the first login of the suite's process changes it.
    QString adminPassword = InitialPassword;
};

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
    static void SetUpTestSuite()
    {
        Suite &state = suite();
        state.settings = std::make_unique<SettingsSandbox>();
        state.folder = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(state.folder->isValid());
        state.databasePath = state.folder->filePath(QStringLiteral("agency.fdb"));
        DatabaseCreator creator;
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
        transaction.commit();
        attachment.detach();
        InitializeProgram();
        ASSERT_TRUE(EnsureDemoAlias(state.databasePath));
    }

    static void TearDownTestSuite()
    {
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
        Suite &state = suite();
        state.folder.reset();
        state.settings.reset();
    }

protected:
    void SetUp() override
    {
        m_main = std::make_unique<TfmMain>();
        m_main->SetAskToClose([](QWidget *) { return true; });
        m_main->SetOnLoginDialogReady([this](TfmLogin &dialog) { answerLogin(dialog); });
        m_main->SetOnNewPasswordDialogReady([this](TfmNewLoginPassword &dialog) {
            ++m_newPasswordShowings;
            QTimer::singleShot(0, &dialog, [&dialog] {
                dialog.edNewPassword()->setText(NewPassword);
                dialog.edConfirmNewPassword()->setText(NewPassword);
                dialog.btnOk()->click();
            });
        });
    }

    void TearDown() override
    {
        if (m_main->LoggedIn())
            m_main->LogOut();
        m_main.reset();
    }

    // Each showing of the dialog takes the next answer; none left (or nullopt) cancels it.
    void answerLogin(TfmLogin &dialog)
    {
        m_errorsWhenShown << m_messages.errors.join(u'|');
        const std::optional<LoginAnswer> answer = m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        QTimer::singleShot(0, &dialog, [&dialog, answer] {
            if (!answer) {
                dialog.btnCancel()->click();
                return;
            }
            dialog.cbAlias()->setCurrentIndex(dialog.cbAlias()->findText(DemoAliasName()));
            dialog.edLoginName()->setText(answer->user);
            dialog.edPassword()->setText(answer->password);
            dialog.btnOk()->click();
        });
    }

    void logIn(const QString &password)
    {
        m_answers = {LoginAnswer{QStringLiteral("ADMIN"), password}};
        m_main->RunLoginLoop();
        ASSERT_TRUE(m_main->LoggedIn()) << m_messages.errors.join(u'\n').toStdString();
        suite().adminPassword = NewPassword; // a first login was made to replace the initial one
    }

    void logInAsAdmin() { logIn(suite().adminPassword); }

    bool enabled(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name))->isEnabled(); }
    bool visible(const char *name) const { return m_main->MenuItem(QString::fromLatin1(name))->isVisible(); }

    RecordingMessagePresenter m_messages;
    std::unique_ptr<TfmMain> m_main;
    QList<std::optional<LoginAnswer>> m_answers;
    QStringList m_errorsWhenShown;
    int m_newPasswordShowings = 0;
};

} // namespace

TEST_F(MainWindowLoginTest, wrong_password_shows_the_login_codes_text_and_stays_on_the_dialog)
{
    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), QStringLiteral("not-the-password")}, std::nullopt};
    m_main->RunLoginLoop();

    ASSERT_EQ(m_errorsWhenShown.size(), 2) << "the dialog is shown again after the refusal";
    EXPECT_EQ(m_errorsWhenShown.at(0), QString());
    EXPECT_EQ(m_errorsWhenShown.at(1), QStringLiteral("Invalid Username/Password"));
    EXPECT_FALSE(m_main->LoggedIn());
    EXPECT_EQ(m_newPasswordShowings, 0);
    EXPECT_FALSE(enabled("Reports1"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QString());
}

TEST_F(MainWindowLoginTest, first_login_asks_for_a_new_password_and_then_shows_the_working_window)
{
    logIn(InitialPassword);

    EXPECT_EQ(m_newPasswordShowings, 1);
    EXPECT_EQ(m_errorsWhenShown.size(), 1);
    EXPECT_EQ(m_messages.errors, QStringList());
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnLoginName"))->text(), QStringLiteral(" Login Name=ADMIN"));
    EXPECT_EQ(m_main->StatusPane(QStringLiteral("pnDatabasePath"))->text(),
              QStringLiteral(" Database=") + DemoAliasName());
    EXPECT_TRUE(enabled("Reports1"));
    EXPECT_TRUE(enabled("Utilities1"));
    EXPECT_TRUE(enabled("New1"));
    EXPECT_TRUE(enabled("IndividualProfile1")) << "the demo login has a new login's profile tabs";
    EXPECT_FALSE(visible("UserLogins1")) << "only SYSDBA administers the logins";
    EXPECT_TRUE(visible("PurgeCreditCards1")) << "ADMIN is a Manager login";

    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));
    const QString shot = QCoreApplication::applicationDirPath() + QStringLiteral("/main_window_after_login.png");
    ASSERT_TRUE(m_main->grab().save(shot));
    EXPECT_FALSE(QImage(shot).isNull());

    // File > New > Leisure Profile opens the quick entry of that type.
    m_main->MenuItem(QStringLiteral("IndividualProfile1"))->trigger();
    QList<TfmProfQuickEntryDSP *> quickEntries;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *quickEntry = qobject_cast<TfmProfQuickEntryDSP *>(window))
            quickEntries << quickEntry;
        quickEntries << window->findChildren<TfmProfQuickEntryDSP *>();
    }
    ASSERT_EQ(quickEntries.size(), 1) << (m_messages.errors + m_messages.informations + m_messages.questions).join(u'\n').toStdString();
    EXPECT_TRUE(quickEntries.front()->isVisible());
    delete quickEntries.front();

    // The new password is the one that works from now on.
    m_main->LogOut();
    logIn(NewPassword);
    EXPECT_EQ(m_newPasswordShowings, 1);
}

TEST_F(MainWindowLoginTest, menus_follow_the_disabled_menu_item_names_in_any_case_and_the_rights)
{
    logInAsAdmin();
    TLoginSecurity &login = Cache()->MyLogin();
    struct Case
    {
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
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        login.SetDisabledMenuItemNames(c.disabledNames);
        login.SetFlag(TLoginSecurity::Restriction::DisablePrintingFromQuery, c.noPrintingFromQuery);
        m_main->ProcessMyLogin();
        for (const QString &item : c.disabledItems)
            EXPECT_FALSE(m_main->MenuItem(item)->isEnabled()) << item.toStdString();
        for (const QString &item : c.enabledItems)
            EXPECT_TRUE(m_main->MenuItem(item)->isEnabled()) << item.toStdString();
    }
}

TEST_F(MainWindowLoginTest, closing_while_a_query_runs_is_refused)
{
    logInAsAdmin();
    m_main->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_main.get()));

    m_main->DisableControlsForQuery();
    EXPECT_FALSE(m_main->close());
    EXPECT_EQ(m_messages.errors, QStringList{QStringLiteral("Please cancel query before exiting.")});
    EXPECT_TRUE(m_main->isVisible());
    EXPECT_TRUE(m_main->LoggedIn());

    m_main->EnableControlsForQuery();
    EXPECT_TRUE(m_main->close());
    EXPECT_FALSE(m_main->isVisible());
}

TEST_F(MainWindowLoginTest, log_out_returns_to_the_logged_out_menus_and_log_in_runs_the_loop_again)
{
    logInAsAdmin();
    m_main->MenuItem(QStringLiteral("LogOut1"))->trigger();
    EXPECT_FALSE(m_main->LoggedIn());
    for (const char *name : {"Edit1", "Reports1", "MergeTo1", "WorkstationDefaults1", "GlobalDefaults1", "Utilities1",
                             "Windows1", "New1", "Export1", "SaveViewAs1", "XMLImport1", "LogOut1"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(enabled(name));
    }
    EXPECT_TRUE(enabled("Login1"));
    for (const char *pane : {"pnLoginName", "pnDatabasePath", "spAlarmType", "pnClock"}) {
        SCOPED_TRACE(pane);
        EXPECT_EQ(m_main->StatusPane(QString::fromLatin1(pane))->text(), QString());
    }

    m_answers = {LoginAnswer{QStringLiteral("ADMIN"), NewPassword}};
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

namespace {

// Runs one statement on the suite's database, with the demo agency as :AgencyNo.
void runOnAgencyDatabase(const QString &sql)
{
    FbAttachment attachment;
    attachment.attach(suite().databasePath, DatabaseCreator::defaultLogin());
    FbTransaction transaction(attachment);
    FbStatement statement(attachment, transaction, sql);
    if (sql.contains(QStringLiteral(":AgencyNo")))
        statement.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
    statement.execute(transaction);
    transaction.commit();
    attachment.detach();
}

} // namespace

TEST_F(MainWindowLoginTest, the_settings_follow_the_logged_in_user_before_the_agency_and_carry_the_period_end)
{
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                       "AGENCY_LINKNO) values (32, 'DEFAREACODE', '416', :AgencyNo) "
                                       "matching (FIELDNO, AGENCY_LINKNO)"));
    runOnAgencyDatabase(QStringLiteral("update or insert into VELOR_GLOBAL (EOPDATE, AGENCY_LINKNO) "
                                       "values (date '2026-06-30', :AgencyNo) matching (AGENCY_LINKNO)"));
    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = '905' where LOGINNAME = 'ADMIN'"));

    logInAsAdmin();
    TKSCache &cache = *Cache();
    EXPECT_EQ(cache.KSSettings().CurrentUserSettings, &cache.MyLogin());
    EXPECT_EQ(cache.KSSettings().DefAreaCode(), QStringLiteral("905"));
    EXPECT_EQ(cache.AppServer_EOPDate(), QDate(2026, 6, 30));
    m_main->LogOut();

    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = null where LOGINNAME = 'ADMIN'"));
    runOnAgencyDatabase(QStringLiteral("delete from VELOR_GLOBAL where AGENCY_LINKNO = :AgencyNo"));
    logInAsAdmin();
    EXPECT_EQ(Cache()->KSSettings().DefAreaCode(), QStringLiteral("416")) << "the agency's when the user has none";
    EXPECT_FALSE(Cache()->AppServer_EOPDate().isValid()) << "no period end";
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
    EXPECT_EQ(Cache()->MyLogin().MoreFieldsCats(), &Cache()->dmMoreFieldCats().MoreFieldCats());

    runOnAgencyDatabase(QStringLiteral("update USERPROFILE set AREACODE = null where LOGINNAME = 'ADMIN'"));
    runOnAgencyDatabase(QStringLiteral("delete from MOREFIELDCAT"));
}

TEST_F(MainWindowLoginTest, a_logged_in_user_opens_profiles_in_the_windows_menu_until_the_log_out)
{
    constexpr qint64 profileNo = 7'000'000'001;
    runOnAgencyDatabase(QStringLiteral("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, "
                                       "AGENCY_LINKNO) values (%1, 'C', 'SHELL CORP', :AgencyNo) matching (PROFILENO)")
                            .arg(profileNo));
    EXPECT_FALSE(ProfileOpener::IsAvailable());
    logInAsAdmin();
    ASSERT_TRUE(ProfileOpener::IsAvailable());
    QWidget *window = ProfileOpener::OpenProfile(profileNo);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(m_main->HaveProfileOpen(profileNo));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("SHELL CORP - CORPORATE"));
    EXPECT_EQ(ProfileOpener::OpenProfile(profileNo), window) << "the open window, not a second one";
    m_main->LogOut();
    EXPECT_FALSE(ProfileOpener::IsAvailable());
    EXPECT_FALSE(m_main->HaveProfileOpen(profileNo));
}
