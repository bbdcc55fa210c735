/*
 * Tests the group list and its editor against a database session, from clicks in the form to the
 * stored group and item rows. The list form holds additions, changes and deletions on the client
 * side and writes them when it closes with Accepted, so the tables are checked after done(). A
 * callback given to SetEditorRunner plays the user in the editor and returns whether the result is
 * taken. Names and members are checked by the editor, and a group's use by the list and again by
 * the server.
 */
#include "features/security/ui/tfmgroupadmin.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/ui/tfmgroupsecuritylevel.h"

#include "common/failureof.h"
#include "securityeditorfixture.h"
#include "server/loadagencysettings.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace {

using R = TLoginSecurity::Restriction;

// Two agencies, so that rows of the second can show that logins are matched by agency as well as
// by group number.
const qint64 GroupAgency = 62;
const qint64 GroupOtherAgency = 63;
// The number in this text is the count of logins in the group, so it fits only a test that seeds
// exactly three of them.
const QString InUse = QStringLiteral("3 User logins use this security level. Cannot delete Group Security Level.");

} // namespace

/// The group list and editor on a SYSDBA session of agency 62; each test starts without groups and logins.
class TfmGroupAdminTest : public SecurityEditorFixture
{
protected:
    // Both group tables are emptied whole, not by agency, because tests count all of their rows.
    // The session and m_myLogin are set up only after openAgency has connected the client.
    void SetUp() override
    {
        SecurityEditorFixture::SetUp();
        run(QStringLiteral("delete from GROUPSECURITYITEM"));
        run(QStringLiteral("delete from GROUPSECURITY"));
        run(QStringLiteral("delete from USERSECURITYAGENTS where AGENCY_LINKNO in (%1, %2)").arg(GroupAgency).arg(GroupOtherAgency));
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO in (%1, %2)").arg(GroupAgency).arg(GroupOtherAgency));
        openAgency(GroupAgency);
        loadAgencySettings(*m_session);
        m_session->SetUsername(QStringLiteral("SYSDBA"));
        m_session->SetUserAuthorization(2);
        prepareLogin(m_myLogin, QStringLiteral("SYSDBA"));
    }

    static void seedGroup(qint64 groupNo, const QString &name, qint64 agency = GroupAgency)
    {
        run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (%1, '%2', %3)")
                .arg(groupNo)
                .arg(name)
                .arg(agency));
    }

    // agentProfile is SQL text and goes in unquoted: the default gives NULL, a login without an
    // agent profile, while "77" gives a number.
    static void seedLogin(qint64 no, const QString &login, qint64 group, const QString &agentProfile = QStringLiteral("null"),
                          qint64 agency = GroupAgency)
    {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPGROUPSECURITY_LINKNO, "
                           "KSPDEFAGENTPROFILE_LINKNO, AGENCY_LINKNO) values (%1, '%2', 1, %3, %4, %5)")
                .arg(no)
                .arg(login)
                .arg(group)
                .arg(agentProfile)
                .arg(agency));
    }

    std::unique_ptr<TfmGroupAdmin> admin()
    {
        auto form = std::make_unique<TfmGroupAdmin>(m_manager.get(), MainMenuTree(), sysdbaSources(), m_myLogin);
        form->LoadGroups();
        return form;
    }

    // Builds the editor directly, without the list form. The rights come from a copy of m_myLogin,
    // and the new flag and the group number are set before LoadFromSecurity runs.
    std::unique_ptr<TfmGroupSecurityLevel> groupEditor(qint64 groupNo, bool isNew)
    {
        auto editor = std::make_unique<TfmGroupSecurityLevel>(m_manager.get(), MainMenuTree(), sysdbaSources());
        TLoginSecurity work;
        work.AssignFromLoginSecurity(&m_myLogin);
        editor->InitializeSecurityForm(work);
        editor->SetIsNew(isNew);
        editor->SetGroupSecurityNo(groupNo);
        editor->LoadFromSecurity(work);
        return editor;
    }

    // A query without a row reads as 0, so a group that was not stored shows up with key 0.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    TLoginSecurity m_myLogin;
};

TEST_F(TfmGroupAdminTest, TwoNewGroupsClosedAtOnceGetTheirOwnKeysAndRightsRows)
{
    auto form = admin();
    QStringList names{QStringLiteral("Front desk"), QStringLiteral("Back office")};
    int shown = 0;
    // Called once for each Add. names.value() gives the first name, then the second, and would
    // give an empty text past the end instead of failing.
    form->SetEditorRunner([&](TfmGroupSecurityLevel &editor) {
        // A new group lists no members and starts with every right.
        EXPECT_EQ(editor.lbUsersInGroup()->count(), 0);
        EXPECT_EQ(editor.RestrictionBox(R::DisableDashboard)->isChecked(), false);
        EXPECT_EQ(editor.AccessList(TLoginSecurity::AccessKind::ResCard)->currentIndex(), 2);
        editor.edGroupName()->setText(names.value(shown++));
        return editor.CanAcceptSettings();
    });
    form->btnAddClick();
    form->btnAddClick();
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY")), 0);
    form->done(QDialog::Accepted);

    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY where AGENCY_LINKNO=%1 and GROUPSECURITYNO>0")
                        .arg(GroupAgency)),
              2);
    const qint64 front = count(QStringLiteral("select GROUPSECURITYNO from GROUPSECURITY where NAME='Front desk'"));
    const qint64 back = count(QStringLiteral("select GROUPSECURITYNO from GROUPSECURITY where NAME='Back office'"));
    // Also fails when neither group was stored, because both keys then read as 0.
    EXPECT_NE(front, back);
    // Both groups left the editor with the same rights, so they must have the same number of item
    // rows. The last count finds items filed under a key that belongs to neither group.
    const qint64 frontItems = count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=%1").arg(front));
    EXPECT_GT(frontItems, 30);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=%1").arg(back)),
              frontItems);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO not in (%1, %2)")
                        .arg(front)
                        .arg(back)),
              0);
}

TEST_F(TfmGroupAdminTest, AModifiedGroupKeepsItsKeyAndItsItemsFollowTheEditor)
{
    seedGroup(5, QStringLiteral("Sales"));
    auto form = admin();
    form->SetEditorRunner([](TfmGroupSecurityLevel &editor) {
        EXPECT_EQ(editor.edGroupName()->text(), QStringLiteral("Sales"));
        editor.edGroupName()->setText(QStringLiteral("Sales team"));
        editor.RestrictionBox(R::DisableDashboard)->setChecked(true);
        return true;
    });
    form->btnModifyClick();
    form->done(QDialog::Accepted);
    EXPECT_EQ(value(QStringLiteral("select NAME from GROUPSECURITY where GROUPSECURITYNO=5")).toString(),
              QStringLiteral("Sales team"));
    EXPECT_GT(count(QStringLiteral("select count(*) from GROUPSECURITYITEM where GROUPSECURITY_LINKNO=5")), 30);

    // Reads the rights into an object that never met the editor, so the flag can come only from
    // the item rows loaded for group 5.
    TLoginSecurity reread;
    prepareLogin(reread, QStringLiteral("CLERK"));
    TdmGroupAccountClient &groups = form->dmGroupAccount();
    groups.LoadGroupAccount(5);
    reread.LoadFlagsFromGroupTable(5, groups.cdsGroupItems());
    EXPECT_TRUE(reread.DisableDashboard());
}

TEST_F(TfmGroupAdminTest, TheGroupEditorRefusesByItsRulesAndNamesTheMembers)
{
    // DESK62 has no agent profile; LEAD62 has one and also a row of agent rights. AWAY62 is in
    // another group and DESK63 in group 5 of the other agency, so neither may appear among the
    // members or in a message.
    seedGroup(5, QStringLiteral("Sales"));
    seedLogin(6201, QStringLiteral("DESK62"), 5);
    seedLogin(6202, QStringLiteral("LEAD62"), 5, QStringLiteral("77"));
    seedLogin(6203, QStringLiteral("AWAY62"), 6, QStringLiteral("null"));
    seedLogin(6301, QStringLiteral("DESK63"), 5, QStringLiteral("null"), GroupOtherAgency);
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) "
                       "values (6202, 88, %1)")
            .arg(GroupAgency));
    const QString agentProfileText = QStringLiteral(
        "In order to enable View Own Profiles, Res Cards, or Activities Only, an Agent Profile must be assigned to "
        "the following user(s): \nDESK62");
    const QString agentRightsText = QStringLiteral(
        "View Own Activities Only Using: Activity Login Name cannot be used because the following user(s) have Agent "
        "Rights in use: \nLEAD62");
    // An empty expected text means that the editor accepts and shows no message; otherwise it is
    // the only message of the refusal.
    struct Case
    {
        const char *name;
        QString groupName;
        bool isNew;
        std::function<void(TfmGroupSecurityLevel &)> change;
        QString expected;
    };
    const Case cases[] = {
        {"a blank name", QStringLiteral("   "), false, [](TfmGroupSecurityLevel &) {},
         QStringLiteral("Please enter a valid Group Name")},
        {"own profiles with a member without agent profile", QStringLiteral("Sales"), false,
         [](TfmGroupSecurityLevel &e) { e.RestrictionBox(R::ViewOwnProfilesOnly)->setChecked(true); },
         agentProfileText},
        {"activities by primary agent", QStringLiteral("Sales"), false,
         [](TfmGroupSecurityLevel &e) {
             // With primary agent chosen, the rule is the one for own profiles: the members need
             // an agent profile, and DESK62 has none.
             e.chViewOwnActivities()->setChecked(true);
             e.cbViewOwnActType()->setCurrentText(TfmSecurityLevel::ProfilePrimaryAgentText());
         },
         agentProfileText},
        {"activities by login name with a member's agent rights", QStringLiteral("Sales"), false,
         [](TfmGroupSecurityLevel &e) { e.chViewOwnActivities()->setChecked(true); }, agentRightsText},
        {"a new group is not asked about members", QStringLiteral("Sales"), true,
         [](TfmGroupSecurityLevel &e) { e.RestrictionBox(R::ViewOwnProfilesOnly)->setChecked(true); }, {}},
        {"no view-own restriction", QStringLiteral("Sales"), false, [](TfmGroupSecurityLevel &) {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessagePresenter messages;
        // Group 5 is used for the new-group case too. Its members are listed there as well, but
        // with isNew set the editor accepts without asking about them.
        auto editor = groupEditor(5, c.isNew);
        QStringList members;
        for (int row = 0; row < editor->lbUsersInGroup()->count(); ++row)
            members << editor->lbUsersInGroup()->item(row)->text();
        EXPECT_EQ(members, QStringList({"DESK62", "LEAD62"}));
        editor->edGroupName()->setText(c.groupName);
        c.change(*editor);
        EXPECT_EQ(editor->CanAcceptSettings(), c.expected.isEmpty());
        EXPECT_EQ(messages.informations, c.expected.isEmpty() ? QStringList() : QStringList({c.expected}));
    }
}

TEST_F(TfmGroupAdminTest, AGroupInUseIsNotDeletedInTheListNorByADirectServerCall)
{
    seedGroup(5, QStringLiteral("Sales"));
    seedGroup(6, QStringLiteral("Spare"));
    for (int i = 1; i <= 3; ++i)
        seedLogin(6210 + i, QStringLiteral("USER%1").arg(i), 5);
    seedLogin(6301, QStringLiteral("DESK63"), 6, QStringLiteral("null"), GroupOtherAgency);
    RecordingMessagePresenter messages;
    auto form = admin();
    DataSet &groups = form->dmGroupAccount().GetMainQueryDataset();
    // btnDeleteClick works on the current row, so the group is located first.
    ASSERT_TRUE(groups.locate(QStringLiteral("GROUPSECURITYNO"), {5}));
    form->btnDeleteClick();
    EXPECT_EQ(messages.questions, QStringList({"Delete?"}));
    // The question is asked even for a group in use, and the refusal follows as an error. The row
    // stays, so both groups are still listed.
    EXPECT_EQ(messages.errors, QStringList({InUse}));
    EXPECT_EQ(groups.recordCount(), 2);

    // The group of only another agency's login is free here.
    ASSERT_TRUE(groups.locate(QStringLiteral("GROUPSECURITYNO"), {6}));
    form->btnDeleteClick();
    EXPECT_EQ(groups.recordCount(), 1);
    form->done(QDialog::Accepted);
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY")), 1);

    // A client that skips the question is refused by the server.
    auto direct = CreateClientDM<TdmGroupAccountClient>(m_manager.get());
    direct->LoadGroupAccounts();
    ASSERT_TRUE(direct->GetMainQueryDataset().locate(QStringLiteral("GROUPSECURITYNO"), {5}));
    // Deletes the row in the client data set, past the question and the check of btnDeleteClick,
    // so the refusal has to come from ApplyUpdates.
    direct->GetMainQueryDataset().deleteRow();
    const QString failure = failureOf<Exception>([&] { direct->ApplyUpdates(QStringLiteral("GROUPS")); });
    EXPECT_TRUE(failure.contains(InUse)) << failure.toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from GROUPSECURITY where GROUPSECURITYNO=5")), 1);
}
