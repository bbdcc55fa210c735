/*
 * Runs the login editor and the user list as real widgets on a seeded database, then checks what
 * they show, which messages they raise and which rows they leave behind. The fixture builds
 * agents, logins and a logged-in user; its helpers turn that state into the sources a window
 * takes, with callbacks standing in for password archiving and provider lookup. Because the
 * sources copy the logged-in name and rights, a test has to choose its user before it opens a
 * window. Modal dialogs are replaced by runner functions that fill in the fields and return the
 * outcome.
 */
#include "features/security/ui/tfmuseradmin.h"
#include "features/security/ui/tfmusersettings.h"
#include "features/security/ui/usersettingsgridpages.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "ui/tvlprofileedit.h"
#include "features/security/client/tdmlocaluserprofile.h"
#include "features/security/ui/tfmtidewireuser.h"
#include "features/security/ui/tfmusersecuritylevel.h"
#include "platform/exception.h"
#include "platform/keystate.h"

#include "securityeditorfixture.h"
#include "server/loadagencysettings.h"
#include "server/sessiontestfixture.h"
#include "ui/recordingmessagepresenter.h"
#include "common/settingssandbox.h"
#include "ui/cdslistview.h"
#include "ui/kspenviron.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const qint64 LoginAgency = 71;
const qint64 SysdbaNo = 7100;
const qint64 ClerkNo = 7101;
// SetUp does not insert this login. The manager test seeds it, and the user list test puts its
// SYNCUSER row under the same number, which works because SetUp clears the agency's logins before
// each test.
const qint64 ManagerNo = 7102;

} // namespace

/// The login editor and the user list on a SYSDBA session of agency 71, with SYSDBA and CLERK71 seeded.
class TfmUserSettingsTest : public SecurityEditorFixture
{
public:
    // Saving a login makes its database login: the suite's database keeps its own logins.
    static void SetUpTestSuite() { SessionTestFixture::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        // The base fixture has to come up first, since m_session and m_manager used further down
        // belong to it.
        SecurityEditorFixture::SetUp();
        // The tables that hang off a login are emptied before USERPROFILE, so no row is left
        // pointing at a login that is gone.
        for (const char *table : {"USERTIDEWIRE", "PNRUSERSETTINGS", "USERSECURITYAGENTS", "USERSECURITYITEM"})
            run(QStringLiteral("delete from %1 where AGENCY_LINKNO=%2").arg(QLatin1String(table)).arg(LoginAgency));
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(LoginAgency));
        // These two deletes have no agency filter and empty the whole tables. They follow the
        // USERPROFILE delete because a login can link to a group through KSPGROUPSECURITY_LINKNO,
        // and the group's items go before the group.
        run(QStringLiteral("delete from GROUPSECURITYITEM"));
        run(QStringLiteral("delete from GROUPSECURITY"));
        run(QStringLiteral("delete from PROFILE where PROFILENO in (501, 502)"));
        // Only the agent may be a login's default agent; the client's name starts alike.
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (501, 'A', 'Agent Smith', %1)")
                .arg(LoginAgency));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "values (502, 'I', 'Agent Jones', %1)")
                .arg(LoginAgency));
        seedLogin(SysdbaNo, "SYSDBA", 2, "X");
        seedLogin(ClerkNo, "CLERK71", 1, "X");
        openAgency(LoginAgency);
        loadAgencySettings(*m_session);
        m_agents = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
        // Comes last because it reads the SYSDBA row back from the database, which needs both the
        // seeded login and the opened agency.
        actAs("SYSDBA", SysdbaNo, 2);
    }

    void TearDown() override
    {
        // The agent client was created on m_manager, so it is released before the base fixture is
        // taken down.
        m_agents.reset();
        SecurityEditorFixture::TearDown();
    }

    // Inserts the bare row without going through the editor. The display name is the login plus "
    // name", so CLERK71 becomes "CLERK71 name". CURRENTPASSWORDHASH stays null, which lets later
    // tests take a non-empty hash as proof that a save stored a password.
    static void seedLogin(qint64 no, const char *login, int authorization, const char *enabled)
    {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, KSPENABLED, "
                           "AGENCY_LINKNO) values (%1, '%2', '%2 name', %3, '%4', %5)")
                .arg(no)
                .arg(QLatin1String(login))
                .arg(authorization)
                .arg(QLatin1String(enabled))
                .arg(LoginAgency));
    }

    /// The session and the logged-in user's object as after a login of `login`.
    void actAs(const char *login, qint64 userProfileNo, int authorization)
    {
        m_session->SetUsername(QLatin1String(login));
        m_session->SetUserProfileNo(userProfileNo);
        m_session->SetUserAuthorization(authorization);
        prepareLogin(m_myLogin, QLatin1String(login));
        // The rights in m_myLogin come from the stored row, while the session's authorization
        // comes from the argument. The two can differ: a call with CLERK71 and 0 leaves the
        // session at 0 although the seeded row says 1.
        auto rows = CreateClientDM<TDMLocalUserProfile>(m_manager.get());
        rows->LoadUserProfile(false, userProfileNo);
        m_myLogin.LoadFromDataset(rows->MainCDS(), &rows->cdsUserItems(), &rows->cdsUserAgents());
    }

    // Builds the sources from the fixture's state at the moment of the call. Later changes to
    // m_strength or to the logged-in name do not reach a window that is already built, whereas the
    // callbacks that capture `this` go on reading the fixture.
    UserSettingsSources sources(bool eua = true)
    {
        UserSettingsSources s;
        s.connection = m_manager.get();
        // Passed by address, so a window that edits the logged-in user's own login works on the
        // same object the test inspects afterwards.
        s.myLogin = &m_myLogin;
        s.security = sysdbaSources();
        s.security.myLoginName = m_myLogin.LoginName();
        s.security.myLoginKeepsLogins = m_myLogin.AdministersLogins();
        s.euaEnabled = eua;
        s.passwordStrength = m_strength;
        s.passwordRulesText = QStringLiteral("the rules");
        s.agentLookup = m_agents.get();
        s.signatures = {{QStringLiteral("Formal"), 3}};
        // Queries the table on every call, so logins saved since the window opened are counted
        // too. SkipEmptyParts turns an empty result into an empty list; without it the split would
        // yield one empty name.
        s.loginNames = [] {
            QStringList names;
            const QString list = value(QStringLiteral("select list(LOGINNAME, ',') from USERPROFILE where "
                                                      "AGENCY_LINKNO=%1")
                                           .arg(LoginAgency))
                                     .toString();
            return list.split(u',', Qt::SkipEmptyParts);
        };
        // Two providers are supplied, but the supplier login dialog is expected to offer Air Desk
        // alone. The second entry is there to show that it gets filtered out.
        s.supplierProviders = [](bool) {
            return QList<QPair<QString, qint64>>{{QStringLiteral("Air Desk"), 4}, {QStringLiteral("Hidden"), 3}};
        };
        // Records the password instead of writing a file and answers with m_archiveSucceeds as it
        // stands at that moment, so a test can switch the outcome after the form exists.
        s.archivePassword = [this](QWidget *, const QString &password) {
            m_archived << password;
            return m_archiveSucceeds;
        };
        return s;
    }

    // Returns an editor that is loaded but not yet shown, so tests that ask about isVisible() have
    // to call show() themselves. For a new login userProfileNo is ignored. For an existing one
    // SetUserProfNo loads the data, and an exception raised while loading leaves through this
    // function.
    std::unique_ptr<TfmUserSettings> editor(bool isNew, qint64 userProfileNo = 0, bool eua = true)
    {
        auto form = std::make_unique<TfmUserSettings>(MainMenuTree(), sources(eua));
        form->SetIsNewUser(isNew);
        if (!isNew)
            form->SetUserProfNo(userProfileNo);
        return form;
    }

    // Flattens the agency's logins into one string so that a refused save can be shown to have
    // changed nothing. The seeded clerk reads "7101:CLERK71:1:X:", ending in an empty hash. The
    // coalesce calls matter because joining a null in SQL makes the whole entry null, and that
    // login would then drop out of the comparison.
    static QString rowsText()
    {
        return value(QStringLiteral("select list(USERPROFILENO || ':' || LOGINNAME || ':' || coalesce(AUTHORIZATION, '') "
                                    "|| ':' || coalesce(KSPENABLED, '') || ':' || coalesce(CURRENTPASSWORDHASH, ''), "
                                    "',') from USERPROFILE where AGENCY_LINKNO=%1")
                         .arg(LoginAgency))
            .toString();
    }

    // Reads one column of one login as text. A null comes back as an empty string, so isEmpty()
    // serves as the test for a value that was never stored. The column name is pasted into the
    // statement and must be a literal from the test.
    static QString column(const char *name, qint64 userProfileNo)
    {
        return value(QStringLiteral("select %1 from USERPROFILE where USERPROFILENO=%2")
                         .arg(QLatin1String(name))
                         .arg(userProfileNo))
            .toString();
    }

    std::unique_ptr<TdmSelectProfileClient> m_agents;
    TLoginSecurity m_myLogin;
    int m_strength = 0;
    QStringList m_archived;
    // Read when the archive callback runs, not when the sources are built.
    bool m_archiveSucceeds = true;
};

// Walks the name checks in the order Save applies them. The password stays blank throughout, so a
// name that passes every name rule is stopped by the password check and nothing is ever stored.
TEST_F(TfmUserSettingsTest, LoginNamesAreTypedUpperCaseAndCheckedInOrder)
{
    RecordingMessagePresenter messages;
    auto form = editor(true);
    form->show();
    // Real key events are needed here, because the upper-casing and the change from blank to
    // underscore belong to typing. The setText calls further down put names in unchanged, which is
    // how lower-case "user" and inner blanks reach Save.
    QTest::keyClicks(form->edLoginName(), QStringLiteral("ab c"));
    EXPECT_EQ(form->edLoginName()->text(), QStringLiteral("AB_C"));

    struct Case
    {
        const char *name;
        QString login;
        QString error;
        QString information;
    };
    const QString invalid = QStringLiteral("Invalid Login name. Please re-enter Login name.");
    // "user" is quoted back exactly as entered, so the reserved check ignores case. "clerk71"
    // collides with the seeded CLERK71 for the same reason.
    const Case cases[] = {
        {"reserved, as entered", "user", "user is a reserved Login Name.", {}},
        {"the copies' login", "SYNCUSER", "SYNCUSER is a reserved Login Name.", {}},
        {"leading blank", " AGENT", {}, invalid},
        {"leading digit", "9AGENT", {}, invalid},
        {"existing in another case", "clerk71", {}, "Login Name already exists"},
        // A pasted inner blank passes the name rules; the next check stops at the blank password.
        {"inner blank", "AB CD", {}, "Password cannot be blank."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.errors.clear();
        messages.informations.clear();
        const QString before = rowsText();
        form->edLoginName()->setText(c.login);
        // Moves to another page first. Without this, finding page 0 current after the refusal
        // would prove nothing, since the same form is reused for every case.
        form->pcUserSettings()->setCurrentIndex(3);
        EXPECT_FALSE(form->Save());
        EXPECT_EQ(messages.errors, c.error.isEmpty() ? QStringList() : QStringList{c.error});
        EXPECT_EQ(messages.informations, c.information.isEmpty() ? QStringList() : QStringList{c.information});
        EXPECT_EQ(form->pcUserSettings()->currentIndex(), 0);
        EXPECT_EQ(rowsText(), before);
    }
}

// Each case opens a fresh editor with a valid name, breaks one rule and expects the message, the
// return to the first page, the focus on the field at fault and an unchanged table.
TEST_F(TfmUserSettingsTest, SaveChecksNameTheirFieldAndWriteNothing)
{
    RecordingMessagePresenter messages;
    struct Case
    {
        const char *name;
        std::function<void(TfmUserSettings &)> enter;
        QString text;
        // Selects which list of the presenter must hold the text: true for errors, false for
        // informations.
        bool error;
        std::function<QWidget *(TfmUserSettings &)> focus;
    };
    // The cast gives the lambda the QWidget pointer type that the focus member returns, so the
    // test can compare it directly with focusWidget().
    const auto password = [](TfmUserSettings &f) { return static_cast<QWidget *>(f.edPassword()); };
    const auto agent = [](TfmUserSettings &f) { return static_cast<QWidget *>(f.edAgentProfile()); };
    const auto typed = [](const QString &first, const QString &second) {
        // Captures by value because the closure runs long after the two strings passed to `typed`
        // have been destroyed; references would dangle by the time the loop calls it.
        return [=](TfmUserSettings &f) {
            f.edPassword()->setText(first);
            f.edVerifyPassword()->setText(second);
        };
    };
    // The first three cases leave the password blank and still get an agent message, so the agent
    // checks come before the password ones. "Agent J" matches just the client 502, which does not
    // count as an agent. "Abcdef12" against "abcdef12" shows that the two entries are compared
    // with case, and the equal pair "abc" gets past that comparison to reach the strength test.
    const Case cases[] = {
        {"agent text matching no agent",
         [](TfmUserSettings &f) { QTest::keyClicks(f.edAgentProfile(), QStringLiteral("Nobody")); },
         "No Matching Agent Profiles Found.", false, agent},
        {"agent text naming a client", [](TfmUserSettings &f) { f.edAgentProfile()->SetText(QStringLiteral("Agent J")); },
         "No Matching Agent Profiles Found.", false, agent},
        {"own records only without an agent",
         [](TfmUserSettings &f) { f.LoginSecurity().SetFlag(TLoginSecurity::Restriction::ViewOwnProfilesOnly, true); },
         "Primary Agent must be assigned because this login is only allowed to view their own Profiles, Activities, "
         "and/or Res Cards.",
         false, agent},
        {"blank password", typed(QStringLiteral("  "), QStringLiteral("  ")), "Password cannot be blank.", false, password},
        {"entries differ", typed(QStringLiteral("Abcdef12"), QStringLiteral("abcdef12")),
         "Password mismatched. Please re-type password.", false, password},
        {"weak for the agency", typed(QStringLiteral("abc"), QStringLiteral("abc")),
         "Your new password failed the Password Strength Test\n\nthe rules", true, password},
    };
    // Has to be set before the loop, as each editor copies the strength when its sources are
    // built.
    m_strength = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        messages.errors.clear();
        messages.informations.clear();
        auto form = editor(true);
        form->show();
        form->edLoginName()->setText(QStringLiteral("NEWBIE71"));
        c.enter(*form);
        form->pcUserSettings()->setCurrentIndex(5);
        const QString before = rowsText();
        EXPECT_FALSE(form->Save());
        EXPECT_EQ(c.error ? messages.errors : messages.informations, QStringList{c.text});
        EXPECT_EQ(form->pcUserSettings()->currentIndex(), 0);
        // focusWidget() names the child that last received setFocus inside this form, so the check
        // does not depend on the window being active on the test machine.
        EXPECT_EQ(form->focusWidget(), c.focus(*form));
        EXPECT_EQ(rowsText(), before);
    }
}

TEST_F(TfmUserSettingsTest, ANewLoginIsSavedAndSelectedInTheList)
{
    RecordingMessagePresenter messages;
    TfmUserAdmin admin(MainMenuTree(), sources());
    admin.RefreshList();
    // Takes the place of running the editor as a modal dialog. The returned value tells the list
    // whether the login was saved.
    admin.SetEditorRunner([](TfmUserSettings &form) {
        form.edLoginName()->setText(QStringLiteral("NEWBIE71"));
        form.edPassword()->setText(QStringLiteral("Fresh2024"));
        form.edVerifyPassword()->setText(QStringLiteral("Fresh2024"));
        form.edUserName()->setText(QStringLiteral("New Agent"));
        // Typed and not picked from the list: the one matching agent is taken on save.
        form.edAgentProfile()->SetText(QStringLiteral("agent"));
        return form.Save();
    });
    admin.btnAddClick();
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(admin.SelectedLogin(), QStringLiteral("NEWBIE71"));
    // The number is assigned during the save, so it has to be looked up by name before the columns
    // can be checked.
    const qint64 added =
        value(QStringLiteral("select USERPROFILENO from USERPROFILE where LOGINNAME='NEWBIE71'")).toLongLong();
    EXPECT_EQ(column("USERNAME", added), QStringLiteral("New Agent"));
    // "agent" fits the start of both seeded profiles regardless of case, but 502 is a client. That
    // leaves 501 as the single match the save can take.
    EXPECT_EQ(column("KSPDEFAGENTPROFILE_LINKNO", added), QStringLiteral("501"));
    EXPECT_FALSE(column("CURRENTPASSWORDHASH", added).isEmpty());
}

// Covers a login with authorization 0 that is not SYSDBA: it may add logins and disable others,
// but the SYSDBA login stays locked to it.
TEST_F(TfmUserSettingsTest, TheAgencysManagerAddsALoginAndDisablesAnother)
{
    RecordingMessagePresenter messages;
    seedLogin(ManagerNo, "BOSS71", 0, "X");
    actAs("BOSS71", ManagerNo, 0);
    TfmUserAdmin admin(MainMenuTree(), sources());
    admin.RefreshList();
    admin.SetEditorRunner([](TfmUserSettings &form) {
        form.show();
        // A Manager gives a login its level and access as SYSDBA does.
        EXPECT_TRUE(form.cbAuth()->isEnabled());
        EXPECT_TRUE(form.chDisableAccount()->isEnabled());
        form.edLoginName()->setText(QStringLiteral("HELPER71"));
        form.edPassword()->setText(QStringLiteral("Fresh2024"));
        form.edVerifyPassword()->setText(QStringLiteral("Fresh2024"));
        form.edUserName()->setText(QStringLiteral("Helper"));
        return form.Save();
    });
    admin.btnAddClick();
    EXPECT_EQ(messages.errors, QStringList());
    EXPECT_EQ(admin.SelectedLogin(), QStringLiteral("HELPER71"));
    const qint64 added =
        value(QStringLiteral("select USERPROFILENO from USERPROFILE where LOGINNAME='HELPER71'")).toLongLong();
    EXPECT_EQ(column("AGENCY_LINKNO", added), QString::number(LoginAgency));
    EXPECT_FALSE(column("CURRENTPASSWORDHASH", added).isEmpty());

    // m_myLogin still holds BOSS71, so this editor and the SYSDBA one below are opened with the
    // manager's rights.
    auto clerk = editor(false, ClerkNo);
    clerk->show();
    ASSERT_TRUE(clerk->chDisableAccount()->isEnabled());
    clerk->chDisableAccount()->setChecked(true);
    ASSERT_TRUE(clerk->Save()) << (messages.errors + messages.informations).join(u'\n').toStdString();
    // An enabled login carries "X" in this column, so ticking the disable box has to leave
    // something other than "X".
    EXPECT_NE(column("KSPENABLED", ClerkNo), QStringLiteral("X"));

    // SYSDBA's login stays as SYSDBA keeps it.
    auto sysdba = editor(false, SysdbaNo);
    sysdba->show();
    EXPECT_FALSE(sysdba->chDisableAccount()->isEnabled());
    EXPECT_FALSE(sysdba->cbSecurityLevel()->isEnabled());
}

TEST_F(TfmUserSettingsTest, SysdbaKeepsCustomRightsAndIsStoredAsAuthorizationTwo)
{
    RecordingMessagePresenter messages;
    // The clerk's row supplies the rights while the session gets authorization 0. Afterwards just
    // the name inside m_myLogin is replaced, so no BOSS71 row has to exist for this part.
    actAs("CLERK71", ClerkNo, 0);
    // Another administrator's session opens SYSDBA: no authorization, rights fixed.
    m_myLogin.SetLoginName(QStringLiteral("BOSS71"));
    auto form = editor(false, SysdbaNo);
    form->show();
    EXPECT_FALSE(form->cbAuth()->isVisible());
    EXPECT_EQ(form->cbSecurityLevel()->currentText(), QStringLiteral("Custom"));
    EXPECT_FALSE(form->cbSecurityLevel()->isEnabled());
    EXPECT_FALSE(form->chDisableAccount()->isEnabled());
    EXPECT_FALSE(form->chDisableAccount()->isChecked());
    EXPECT_TRUE(form->edDummyPassword()->isVisible());
    EXPECT_FALSE(form->edPassword()->isVisible());

    // Has to precede the next editor call: the sources take the login name from m_myLogin, which
    // still says BOSS71 up to here.
    actAs("SYSDBA", SysdbaNo, 2);
    auto own = editor(false, SysdbaNo);
    own->show();
    own->edTitle()->setText(QStringLiteral("Administrator"));
    own->edAgentProfile()->SetProfileNo(501);
    // The authorization list would say "User": a save of anything but 2 would be refused as a rights change.
    ASSERT_TRUE(own->Save()) << (messages.errors + messages.informations).join(u'\n').toStdString();
    EXPECT_EQ(column("AUTHORIZATION", SysdbaNo), QStringLiteral("2"));
    EXPECT_EQ(column("TITLE", SysdbaNo), QStringLiteral("Administrator"));
    // One's own login: the logged-in user follows the save.
    EXPECT_EQ(m_myLogin.DefAgentProfile_LinkNo(), 501);
    // A second editor reads the login back from the database, so the name "Agent Smith" must have
    // been found again from the stored number 501.
    auto reopened = editor(false, SysdbaNo);
    EXPECT_EQ(reopened->edAgentProfile()->text(), QStringLiteral("Agent Smith"));
    EXPECT_EQ(reopened->edAgentProfile()->Value(), 501);
    EXPECT_FALSE(reopened->edAgentProfile()->IsInvalid());
}

// The login is written before the recovery file, so a failing archive makes Save return false with
// the new password already stored. The form has to stay usable for a second attempt.
TEST_F(TfmUserSettingsTest, ASysdbaPasswordChangeWritesTheRecoveryFileOrStaysOpen)
{
    RecordingMessagePresenter messages;
    auto form = editor(false, SysdbaNo);
    form->show();
    QTest::keyClicks(form->edPassword(), QStringLiteral("NewMaster71"));
    form->edVerifyPassword()->setText(QStringLiteral("NewMaster71"));
    EXPECT_TRUE(form->chArchivePassword()->isVisible());
    // Takes effect on the form that is already open, because the archive callback reads the member
    // when it is called.
    m_archiveSucceeds = false;
    EXPECT_FALSE(form->Save());
    EXPECT_FALSE(form->chArchivePassword()->isChecked());
    EXPECT_FALSE(column("CURRENTPASSWORDHASH", SysdbaNo).isEmpty()); // the login is saved already
    EXPECT_EQ(m_archived, QStringList{QStringLiteral("NewMaster71")});
    // m_archiveSucceeds is still false, so this second Save can pass only with the archive step
    // left out. That fits the check box, which the failed attempt cleared.
    EXPECT_TRUE(form->Save());
}

TEST_F(TfmUserSettingsTest, OwnLoginLocksItsRightsAndMyLoginWithoutEuaKeepsThePassword)
{
    actAs("CLERK71", ClerkNo, 1);
    for (const bool eua : {true, false}) {
        SCOPED_TRACE(eua);
        // Built directly instead of through editor(), because PrepareMyLogin takes the place of
        // choosing between a new login and a given number.
        TfmUserSettings form(MainMenuTree(), sources(eua));
        form.PrepareMyLogin();
        form.show();
        // Compares addresses, not contents: the form must edit the logged-in user's object itself
        // and not a copy of it.
        EXPECT_EQ(&form.LoginSecurity(), &m_myLogin);
        EXPECT_FALSE(form.cbSecurityLevel()->isEnabled());
        EXPECT_FALSE(form.chDisableAccount()->isEnabled());
        EXPECT_FALSE(form.chDisableAccount()->isChecked());
        EXPECT_FALSE(form.cbAuth()->isEnabled());
        EXPECT_FALSE(form.edAgentProfile()->isEnabled());
        EXPECT_EQ(form.edDummyPassword()->isEnabled(), eua);
        EXPECT_EQ(form.edPassword()->isEnabled(), eua);
    }
}

TEST_F(TfmUserSettingsTest, ThePasswordRulesShowWhileANewPasswordIsTypedWhereTheyApply)
{
    actAs("CLERK71", ClerkNo, 1);
    for (const bool eua : {true, false}) {
        SCOPED_TRACE(eua);
        TfmUserSettings form(MainMenuTree(), sources(eua));
        form.PrepareMyLogin();
        form.show();
        // Focus changes are delivered to the active window, so the setFocus below would have no
        // dependable effect before the form is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
        EXPECT_FALSE(form.lbPasswordRules()->isVisible()) << "no password is being changed yet";
        form.edDummyPassword()->setFocus();
        QCoreApplication::processEvents();
        EXPECT_EQ(form.edPassword()->isVisible(), eua);
        EXPECT_EQ(form.lbPasswordRules()->isVisible(), eua) << "before anything is refused";
        EXPECT_EQ(form.lbPasswordRules()->text(), QStringLiteral("the rules"));
    }
    // A new login is given its password at once: the rules show from the start.
    auto added = editor(true);
    added->show();
    EXPECT_TRUE(added->lbPasswordRules()->isVisible());
}

// Checks four editing rules in turn: mail ports, the calendar choice, the default tab and supplier
// logins. The form variable is reassigned between them, which destroys the earlier editor and
// drops its unsaved changes.
TEST_F(TfmUserSettingsTest, EditingRulesOfEmailTabsAndSupplierLogins)
{
    RecordingMessagePresenter messages;
    auto form = editor(false, ClerkNo);
    form->show();

    // The secure connection moves the standard ports only.
    form->cbEmailClient()->setCurrentIndex(2);
    // isHidden() looks at the group box's own state. isVisible() would also be false while the
    // page that holds the box is not the current tab.
    EXPECT_FALSE(form->gbSMTP()->isHidden());
    struct PortCase
    {
        QString port;
        int secConn;
        QString expected;
    };
    // Port 25 with a secure choice becomes 465, and 465 goes back to 25 when the choice is 0. 2525
    // is not a standard port and is kept, while an empty port is filled in with 465.
    const PortCase ports[] = {{"25", 2, "465"}, {"2525", 2, "2525"}, {"465", 0, "25"}, {"", 1, "465"}};
    for (const PortCase &c : ports) {
        SCOPED_TRACE(c.port.toStdString());
        form->edSMTPPort()->setText(c.port);
        form->cbSecConn()->setCurrentIndex(c.secConn);
        // setCurrentIndex does not emit activated, which Qt reserves for a choice made by the
        // user, so the test emits it by hand. The combo boxes below need the same step.
        emit form->cbSecConn()->activated(c.secConn);
        EXPECT_EQ(form->edSMTPPort()->text(), c.expected);
    }

    // A calendar choice needs an e-mail address.
    form->edUserProfileEmail()->clear();
    form->cbExpToEmailCal()->setCurrentIndex(1);
    emit form->cbExpToEmailCal()->activated(1);
    EXPECT_EQ(form->cbExpToEmailCal()->currentIndex(), 0);
    EXPECT_EQ(messages.informations,
              QStringList{"User must have an E-mail address in order to use Update E-mail Calendar option.  Update "
                          "E-mail Calendar option will be set to Never."});

    // Quick View as default tab needs the tab in the login's rights (taken away after the lists were filled).
    messages.informations.clear();
    form = editor(false, SysdbaNo);
    form->show();
    // 0x80000 is 1 shifted left by 19, the same 19 that findData looks for below. Clearing that
    // bit takes Quick View out of the rights while the list, filled earlier, still offers it.
    form->LoginSecurity().SetProfTabs(TLoginSecurity::ProfileKind::Individual,
                                      ProfileTabTypes::fromBits(0x3E3CFF & ~0x80000u));
    QComboBox *individual = form->DefTabList(TLoginSecurity::ProfileKind::Individual);
    const int quickView = individual->findData(19);
    // findData gives -1 when nothing matches. Stopping here keeps the later check for index -1
    // from passing merely because the entry was never in the list.
    ASSERT_GE(quickView, 0);
    individual->setCurrentIndex(quickView);
    emit individual->activated(quickView);
    EXPECT_EQ(individual->currentIndex(), -1);
    EXPECT_EQ(messages.informations,
              QStringList{"Quick View is not allowed for this login because it has been removed as an available option "
                          "for this login.\nGo to User Settings/Security Level/Advanced/Profile Tabs and make sure Quick "
                          "View is added for the appropriate profile type."});

    // One supplier login per provider.
    messages.informations.clear();
    QStringList offered;
    // Stands in for the supplier login dialog. It notes the providers offered, fills in the
    // credentials and returns true as if the dialog were accepted. The cast holds because the
    // supplier page's Add is what opens dialogs on this form.
    const TfmUserSettings::DialogRunner runner = [&](QDialog &dialog) {
        auto &supplier = static_cast<TfmTidewireUser &>(dialog);
        offered.clear();
        for (int i = 0; i < supplier.cbProvider()->count(); ++i)
            offered << supplier.cbProvider()->itemText(i);
        supplier.eUserName()->setText(QStringLiteral("desk"));
        supplier.ePassword()->setText(QStringLiteral("site-secret"));
        return true;
    };
    form = editor(false, ClerkNo);
    form->SetDialogRunner(runner);
    // Both calls get the same provider, since the runner leaves the preselected one alone. The
    // first adds a row; the second is refused with the message checked below, so the grid keeps
    // one row.
    form->TidewirePage().Add();
    form->TidewirePage().Add();
    EXPECT_EQ(offered, QStringList{QStringLiteral("Air Desk")});
    EXPECT_EQ(form->gTidewire()->model()->rowCount(), 1);
    EXPECT_EQ(form->gTidewire()->model()->index(0, 0).data().toString(), QStringLiteral("Air Desk"));
    EXPECT_EQ(messages.informations,
              QStringList{"User Name and Password for Air Desk has already been defined. Please use Modify."});
    ASSERT_TRUE(form->Save()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from USERTIDEWIRE where USERPROFILE_LINKNO=%1").arg(ClerkNo)).toInt(), 1);

    // Read back, the secrets are only said to be kept.
    auto again = editor(false, ClerkNo);
    // The stored password is not handed back to the editor: the field is empty, and TWPASSWORDSET
    // alone says that one exists.
    EXPECT_EQ(again->dmUserAccount().cdsTidewire().fieldByName(QStringLiteral("TWPASSWORD")).asString(), QString());
    EXPECT_EQ(again->dmUserAccount().cdsTidewire().fieldByName(QStringLiteral("TWPASSWORDSET")).asString(),
              QStringLiteral("Y"));
    EXPECT_EQ(again->edSMTPPassword()->text(), QString());
}

TEST_F(TfmUserSettingsTest, GdsSignInsShowTheirGdsAskBeforeDeleteAndRefuseAnUnknownGds)
{
    RecordingMessagePresenter messages;
    // The GDS number is passed as text and inserted without quotes, so the same helper can write
    // the number 2 or an SQL null.
    const auto seed = [](int no, const char *crs, const char *sine) {
        run(QStringLiteral("insert into PNRUSERSETTINGS (PNRUSERSETTINGSNO, USERPROFILE_LINKNO, CRS_LINKNO, LOGINNAME, "
                           "AGENCY_LINKNO) values (%1, %2, %3, '%4', %5)")
                .arg(no)
                .arg(ClerkNo)
                .arg(QLatin1String(crs), QLatin1String(sine))
                .arg(LoginAgency));
    };
    seed(1, "2", "SINE1");
    seed(2, "null", "SINE2");
    auto form = editor(false, ClerkNo);
    form->show();
    // Joins column 0, the sign-in, with column 2, the GDS name, and sorts the result so the check
    // does not depend on grid order. A sign-in without a GDS gives an empty second half, as in
    // "SINE2|".
    const auto rows = [&] {
        const QAbstractItemModel *grid = form->gPnrImport()->model();
        QStringList texts;
        for (int r = 0; r < grid->rowCount(); ++r)
            texts << grid->index(r, 0).data().toString() + u'|' + grid->index(r, 2).data().toString();
        texts.sort();
        return texts;
    };
    EXPECT_EQ(rows(), (QStringList{QStringLiteral("SINE1|Apollo"), QStringLiteral("SINE2|")}));
    EXPECT_EQ(form->gPnrImport()->VisibleColumnCaption(1), QStringLiteral("Pool Name"));

    form->gPnrImport()->SelectRow(0);
    messages.answer = QMessageBox::No;
    form->PnrImportPage().Remove();
    EXPECT_EQ(rows().size(), 2);
    messages.answer = QMessageBox::Yes;
    form->PnrImportPage().Remove();
    // Two equal questions are expected, one for each Remove call: the first was answered No and
    // kept the row, the second was answered Yes.
    EXPECT_EQ(messages.questions, QStringList(2, QStringLiteral("Delete PNR Import Setting?")));
    EXPECT_EQ(rows().size(), 1);
    ASSERT_TRUE(form->Save()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(value(QStringLiteral("select count(*) from PNRUSERSETTINGS where USERPROFILE_LINKNO=%1").arg(ClerkNo)).toInt(),
              1);

    // Added after the save so that the earlier steps run without it. No GDS is known under number
    // 9, so loading the login now throws and the editor is never returned.
    seed(3, "9", "SINE9");
    try {
        editor(false, ClerkNo);
        ADD_FAILURE() << "an unknown GDS was shown";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("\"9\" is not a valid CRS."));
    }
}

// A login that takes its rights from a group must leave the group once a single right is changed
// by hand; otherwise its own change and the group's rights would contradict each other.
TEST_F(TfmUserSettingsTest, AdvancedThroughAGroupMakesTheLevelCustom)
{
    RecordingMessagePresenter messages;
    run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (9, 'Front desk', %1)")
            .arg(LoginAgency));
    run(QStringLiteral("update USERPROFILE set KSPGROUPSECURITY_LINKNO=9 where USERPROFILENO=%1").arg(ClerkNo));
    auto form = editor(false, ClerkNo);
    EXPECT_EQ(form->cbSecurityLevel()->currentText(), QStringLiteral("Front desk"));
    form->SetDialogRunner([](QDialog &dialog) {
        auto &rights = static_cast<TfmUserSecurityLevel &>(dialog);
        // Uses click() so that the check box reacts as it does to a user, changing one right away
        // from what the group gives.
        rights.chLimitBranches()->click();
        return true;
    });
    form->btnAdvancedClick();
    EXPECT_EQ(form->cbSecurityLevel()->currentText(), QStringLiteral("Custom"));
    ASSERT_TRUE(form->Save()) << messages.errors.join(u'\n').toStdString();
    // toLongLong() turns a null into 0, so the check accepts a cleared link as well as a stored
    // zero or negative number.
    EXPECT_TRUE(value(QStringLiteral("select KSPGROUPSECURITY_LINKNO from USERPROFILE where USERPROFILENO=%1")
                          .arg(ClerkNo))
                    .toLongLong() <= 0);
}

TEST_F(TfmUserSettingsTest, FolderListsOfferTheSharedThenTheLoginsOwnSavedViews)
{
    // Clears the whole table, since SetUp does not touch VIEWS and views left by others could
    // appear in the lists. The same statement at the end keeps these views out of later tests.
    run("delete from VIEWS");
    struct View
    {
        int viewNo, typeId, managerId, sortNo, agency;
        const char *title, *login;
    };
    // Both a null and an empty login name mark a shared view. Row 4 belongs to another login and
    // row 6 to another agency, so neither may show. "Mine" has sort number 1 but is expected after
    // "Corporate" with 3, because sorting applies within the shared group and within the personal
    // one.
    const View views[] = {
        {1, 100, 0, 2, LoginAgency, "Leisure", nullptr},    {2, 100, 0, 1, LoginAgency, "Mine", "CLERK71"},
        {3, 100, 0, 3, LoginAgency, "Corporate", ""},       {4, 100, 0, 1, LoginAgency, "Theirs", "SYSDBA"},
        {5, 200, 1, 1, LoginAgency, "Calls", nullptr},      {6, 100, 0, 1, LoginAgency + 1, "Elsewhere", nullptr},
        {7, 500, 6, 1, LoginAgency, "Blocks", "CLERK71"},
    };
    for (const View &v : views) {
        run(QStringLiteral("insert into VIEWS (VIEWNO, TYPEID, TITLE, LOGINNAME, SORTNO, APPTYPE_LINKNO, AGENCY_LINKNO) "
                           "values (%1, %2, '%3', %4, %5, 2000, %6)")
                .arg(v.viewNo)
                .arg(v.typeId)
                .arg(QLatin1String(v.title))
                .arg(v.login ? QStringLiteral("'%1'").arg(QLatin1String(v.login)) : QStringLiteral("null"))
                .arg(v.sortNo)
                .arg(v.agency));
        // The manager number lives in DIALOG, so a view needs this second row before it can be
        // assigned to a folder list. The view's number doubles as the dialog's own number.
        run(QStringLiteral("insert into DIALOG (DIALOGNO, VIEW_LINKNO, MANAGERID) values (%1, %1, %2)")
                .arg(v.viewNo)
                .arg(v.managerId));
    }
    // View 2 is the clerk's own "Mine", which the first folder list must therefore show as
    // selected.
    run(QStringLiteral("update USERPROFILE set KSPDEFPROFQUERY=2 where USERPROFILENO=%1").arg(ClerkNo));
    const auto texts = [](QComboBox *list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i)
            items << list->itemText(i) + u'=' + list->itemData(i).toString();
        return items.join(QStringLiteral(", "));
    };

    auto form = editor(false, ClerkNo);
    form->show();
    EXPECT_EQ(texts(form->FolderList(0)), QStringLiteral("Global: Leisure=1, Global: Corporate=3, Personal: Mine=2"));
    EXPECT_EQ(form->FolderList(0)->currentText(), QStringLiteral("Personal: Mine"));
    EXPECT_EQ(texts(form->FolderList(1)), QStringLiteral("Global: Calls=5"));
    EXPECT_EQ(texts(form->FolderList(2)), QString());
    EXPECT_EQ(texts(form->FolderList(3)), QStringLiteral("Personal: Blocks=7"));

    // A login being added has no saved views of its own yet, so just the shared ones remain.
    auto newLogin = editor(true);
    EXPECT_EQ(texts(newLogin->FolderList(0)), QStringLiteral("Global: Leisure=1, Global: Corporate=3"));
    run("delete from VIEWS");
}

TEST_F(TfmUserSettingsTest, UserListShowsEnabledAndNeverDeletesSysdba)
{
    RecordingMessagePresenter messages;
    // A login deleted here loses its database login too: this one has one.
    run(QStringLiteral("delete from USERPROFILE where USERPROFILENO=%1").arg(ClerkNo));
    // Created through the client instead of seedLogin, because deleting it later also removes its
    // database login and a seeded row has none.
    const qint64 goner = CreateClientDM<TDMLocalUserProfile>(m_manager.get())
                             ->CreateUser(QStringLiteral("GONER71"), QStringLiteral("Fresh2024"));
    ASSERT_GT(goner, 0);
    run(QStringLiteral("update USERPROFILE set KSPENABLED=null where USERPROFILENO=%1").arg(goner));
    // With this row the agency has three logins, yet the list is expected to show two: SYNCUSER is
    // left out.
    seedLogin(7102, "SYNCUSER", 1, "X");
    TfmUserAdmin admin(MainMenuTree(), sources());
    int listChanged = 0;
    admin.SetUserListChanged([&] { ++listChanged; });
    admin.RefreshList();
    QAbstractItemModel *grid = admin.gUserList()->model();
    // An assertion and not an expectation, because the row texts below read rows 0 and 1.
    ASSERT_EQ(grid->rowCount(), 2);
    const auto rowText = [&](int row) {
        return grid->index(row, 1).data().toString() + u':' + grid->index(row, 2).data().toString();
    };
    EXPECT_EQ(rowText(0), QStringLiteral("GONER71:No"));
    EXPECT_EQ(rowText(1), QStringLiteral("SYSDBA:Yes"));

    admin.LocateLogin(QStringLiteral("SYSDBA"));
    // Deleting SYSDBA is refused before the question is even asked, so both the questions and the
    // rows must be unchanged.
    admin.btnDeleteClick();
    EXPECT_EQ(messages.questions, QStringList());
    EXPECT_EQ(grid->rowCount(), 2);

    admin.LocateLogin(QStringLiteral("GONER71"));
    admin.btnDeleteClick();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete?")});
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(rowText(0), QStringLiteral("SYSDBA:Yes"));
    // One notification for the one real deletion: neither the refresh nor the refused attempt may
    // count.
    EXPECT_EQ(listChanged, 1);
}

TEST_F(TfmUserSettingsTest, ListsKeepEachLoginsColumnLayout)
{
    // Declared before the windows so that it outlives each one that stores or reads a layout
    // during the test.
    SettingsSandbox settings;
    // Opens a window, hands its list to `use`, closes the window.
    using Opener = std::function<void(const std::function<void(TCDSListView &)> &use)>;
    const Opener userList = [this](const auto &use) {
        TfmUserAdmin admin(MainMenuTree(), sources());
        admin.show();
        use(*admin.gUserList());
        admin.hide();
    };
    // Turns a getter of the editor into an opener, so one loop can serve both of its grids. The
    // getter is copied into the returned closure, which is still called after this function has
    // ended.
    const auto editorList = [this](TCDSListView *(TfmUserSettings::*grid)() const) -> Opener {
        return [this, grid](const auto &use) {
            auto form = editor(false, ClerkNo);
            form->show();
            // The unique_ptr is dereferenced first because it offers no ->* operator for calling
            // through a member pointer.
            use(*((*form).*grid)());
            form->hide();
        };
    };
    struct Grid
    {
        const char *name;
        Opener open;
        const char *first, *second;
    };
    const Grid grids[] = {{"users", userList, "User Name", "Login Name"},
                          {"supplier logins", editorList(&TfmUserSettings::gTidewire), "Tide Wire Provider", "User Name"},
                          {"GDS sign-ins", editorList(&TfmUserSettings::gPnrImport), "Agent Sine", "Pool Name"}};
    struct Case
    {
        const char *login;
        bool moveSecondFirst;
        bool secondFirstOnOpen;
    };
    // SYSDBA's arrangement is stored under SYSDBA only; it is read back when the list opens again.
    const Case cases[] = {{"SYSDBA", true, false}, {"CLERK71", false, false}, {"SYSDBA", false, true}};
    for (const Grid &g : grids) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(g.name) + " of " + c.login);
            // The layout is looked up under the login name held here. The object lives on the
            // stack and is registered by address, so it must stay alive while the window is open
            // and be unregistered before this round ends.
            TKSEnvironment environment;
            environment.SetLoginName(QLatin1String(c.login));
            SetKSPEnviron(&environment);
            g.open([&](TCDSListView &list) {
                EXPECT_EQ(list.VisibleColumnCaption(0), QLatin1String(c.secondFirstOnOpen ? g.second : g.first));
                // moveSection takes visual positions, so this drags the second visible column to
                // the front as a user would.
                if (c.moveSecondFirst)
                    list.horizontalHeader()->moveSection(1, 0);
            });
            SetKSPEnviron(nullptr);
        }
    }
}

TEST_F(TfmUserSettingsTest, ScreenshotsOfTheUserAndEmailPages)
{
    auto form = editor(false, ClerkNo);
    form->cbEmailClient()->setCurrentIndex(2);
    form->resize(640, 560);
    form->show();
    // Waits until the window system has put the form on screen, so the picture is not taken of a
    // window that has yet to be painted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    saveScreenshot(form.get(), QStringLiteral("login-user-settings"));
    form->pcUserSettings()->setCurrentIndex(6);
    EXPECT_EQ(form->pcUserSettings()->tabText(6), QStringLiteral("E-mail Settings"));
    saveScreenshot(form.get(), QStringLiteral("login-email-settings"));
}
