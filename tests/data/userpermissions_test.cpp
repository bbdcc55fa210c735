#include "data/userpermissions.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr TSecAccessType R = TSecAccessType::atRead;
constexpr TSecAccessType W = TSecAccessType::atWrite;
constexpr TSecAccessType D = TSecAccessType::atDelete;
const TSecAccessTypes All = R | W | D;

} // namespace

TEST(UserPermissions, reads_the_three_low_bits_of_a_stored_mask)
{
    struct Case
    {
        const char *name;
        int value;
        TSecAccessTypes expected;
    };
    const Case cases[] = {
        {"none", 0, {}},
        {"read", 1, R},
        {"write", 2, W},
        {"delete", 4, D},
        {"read and delete", 5, R | D},
        {"all", 7, All},
        {"higher bit only", 8, {}},
        {"higher bits ignored", 0x7E, W | D},
        {"all bits set", -1, All},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntToAccessTypes(c.value), c.expected);
        EXPECT_EQ(MaskToAccessTypes(c.value), c.expected);
    }
}

TEST(UserPermissions, checks_profile_rights_by_exact_type_code)
{
    TKSUserPermissions p;
    p.SetIndProfileAccessRights(R);
    p.SetComProfileAccessRights(W);
    p.SetVenProfileAccessRights(D);
    p.SetVenProvProfileAccessRights(R | W);
    p.SetAgentProfileAccessRights(All);
    p.SetOthProfileAccessRights({});

    struct Case
    {
        const char *code;
        TSecAccessTypes granted;
    };
    const Case cases[] = {
        {"I", R}, {"C", W}, {"V", D}, {"S", R | W}, {"A", All}, {"O", {}},
        {"i", {}}, {"", {}}, {"IC", {}}, {"X", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        for (TSecAccessType right : {R, W, D})
            EXPECT_EQ(p.CheckProfilePermission(QString::fromLatin1(c.code), right), c.granted.testFlag(right));
    }
}

TEST(UserPermissions, keeps_allowed_agents_text_in_step_with_the_agents)
{
    struct Case
    {
        const char *name;
        qint64 ownAgent;
        QList<qint64> agents;
        QString expected;
    };
    const Case cases[] = {
        {"no own agent", 0, {5, 7}, "5,7"},
        {"own agent listed again", 5, {5, 7}, "5,7"},
        {"own agent first", 7, {5, 7, 9}, "7,5,9"},
        {"own agent only", 3, {}, "3"},
        {"nothing", 0, {}, "0"},
        {"64-bit numbers", 5000000000LL, {6000000000LL}, "5000000000,6000000000"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TKSUserPermissions byList;
        byList.SetUserSecurityAgents(c.agents);
        byList.SetDefAgentProfile_LinkNo(c.ownAgent);
        EXPECT_EQ(byList.AgentsAllowedCommaText(), c.expected);

        TKSUserPermissions oneByOne;
        oneByOne.SetDefAgentProfile_LinkNo(c.ownAgent);
        for (qint64 agent : c.agents)
            oneByOne.AddUserSecurityAgent(agent);
        EXPECT_EQ(oneByOne.AgentsAllowedCommaText(), c.expected);
    }

    TKSUserPermissions p;
    p.SetDefAgentProfile_LinkNo(5);
    p.SetUserSecurityAgents({7});
    p.ClearUserSecurityAgents();
    EXPECT_EQ(p.AgentsAllowedCommaText(), "5");
}

TEST(UserPermissions, branch_text_and_check_follow_the_switch_and_the_list)
{
    TKSUserPermissions p;
    p.SetAllowedBranches({3, 1, 2});
    EXPECT_FALSE(p.UseBranchRestrictions());
    EXPECT_EQ(p.AllowedBranchesCommaText(), "");
    EXPECT_TRUE(p.IsBranchAllowed(99));

    p.SetUseBranchRestrictions(true);
    EXPECT_TRUE(p.UseBranchRestrictions());
    EXPECT_EQ(p.AllowedBranchesCommaText(), "3,1,2");
    EXPECT_TRUE(p.IsBranchAllowed(1));
    EXPECT_FALSE(p.IsBranchAllowed(99));

    p.AddAllowedBranch(8000000000LL);
    EXPECT_EQ(p.AllowedBranchesCommaText(), "3,1,2,8000000000");
    EXPECT_TRUE(p.IsBranchAllowed(8000000000LL));

    // Switched on with no branch listed: the property reads off, yet no branch passes.
    p.ClearAllowedBranches();
    EXPECT_FALSE(p.UseBranchRestrictions());
    EXPECT_EQ(p.AllowedBranchesCommaText(), "");
    EXPECT_FALSE(p.IsBranchAllowed(1));

    p.SetAllowedBranches({4});
    p.SetUseBranchRestrictions(false);
    EXPECT_EQ(p.AllowedBranchesCommaText(), "");
    EXPECT_TRUE(p.IsBranchAllowed(1));
}

TEST(UserPermissions, own_profiles_limit_passes_own_listed_and_agentless_profiles)
{
    TKSUserPermissions p;
    p.SetDefAgentProfile_LinkNo(5);
    p.SetUserSecurityAgents({7});

    struct Case
    {
        qint64 agent;
        bool visibleWhenLimited;
        bool inAllowedAgents;
    };
    const Case cases[] = {
        {0, true, false},
        {5, true, true},
        {7, true, true},
        {9, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.agent);
        p.SetViewOwnProfilesOnly(false);
        EXPECT_TRUE(p.CheckViewOwnProfilePermission(c.agent));
        p.SetViewOwnProfilesOnly(true);
        EXPECT_EQ(p.CheckViewOwnProfilePermission(c.agent), c.visibleWhenLimited);
        EXPECT_EQ(p.IsAgentInAllowedAgents(c.agent), c.inAllowedAgents);
    }
}

TEST(UserPermissions, checks_activity_rights_by_type_and_refuses_unresolved_types)
{
    TKSUserPermissions p;
    p.SetReminderAccessRights(R);
    p.SetNotesAccessRights(R | W);
    p.SetMailerAccessRights(D);

    struct Case
    {
        int type;
        TSecAccessTypes granted;
    };
    const Case cases[] = {{0, R}, {1, R | W}, {2, D}, {3, {}}, {99, {}}, {-4, {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        for (TSecAccessType right : {R, W, D})
            EXPECT_EQ(p.CheckPermittedOnActivity(c.type, right), c.granted.testFlag(right));
    }

    for (int type : {-1, -2, -3}) {
        SCOPED_TRACE(type);
        try {
            p.CheckPermittedOnActivity(type, R);
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(),
                      QStringLiteral("TKSUserPermissions.CheckPermittedOnActivity unknown value ActTypeNo=%1").arg(type));
        }
    }
}

TEST(UserPermissions, reset_clears_limits_and_grants_activities_but_keeps_record_rights)
{
    TKSUserPermissions p;
    p.SetDefAgentProfile_LinkNo(5);
    p.SetUserSecurityAgents({7});
    p.SetAllowedBranches({1});
    p.SetUseBranchRestrictions(true);
    p.SetViewOwnResCardsOnly(true);
    p.SetViewOwnProfilesOnly(true);
    p.SetViewOwnActivitiesOnly(2);
    p.SetDisableViewProfilesTypeOther(true);
    p.SetMailerAccessRights({});
    p.SetNotesAccessRights(R);
    p.SetReminderAccessRights(W);
    p.SetIndProfileAccessRights(R);
    p.SetOthProfileAccessRights(W);
    p.SetResCardAccessRights(D);

    TBaseUserPermissions &base = p;
    base.Reset();

    EXPECT_EQ(p.DefAgentProfile_LinkNo(), 0);
    EXPECT_TRUE(p.UserSecurityAgents().isEmpty());
    EXPECT_EQ(p.AgentsAllowedCommaText(), "");
    EXPECT_TRUE(p.AllowedBranches().isEmpty());
    EXPECT_EQ(p.AllowedBranchesCommaText(), "");
    EXPECT_FALSE(p.UseBranchRestrictions());
    EXPECT_TRUE(p.IsBranchAllowed(42));
    EXPECT_FALSE(p.ViewOwnResCardsOnly());
    EXPECT_FALSE(p.ViewOwnProfilesOnly());
    EXPECT_EQ(p.ViewOwnActivitiesOnly(), 0);
    EXPECT_FALSE(p.DisableViewProfilesTypeOther());
    EXPECT_EQ(p.MailerAccessRights(), All);
    EXPECT_EQ(p.NotesAccessRights(), All);
    EXPECT_EQ(p.ReminderAccessRights(), All);
    EXPECT_EQ(p.IndProfileAccessRights(), R);
    EXPECT_EQ(p.OthProfileAccessRights(), W);
    EXPECT_EQ(p.ResCardAccessRights(), D);

    // The lists still drive their texts after a reset.
    p.AddUserSecurityAgent(7);
    EXPECT_EQ(p.AgentsAllowedCommaText(), "7");
}

TEST(UserPermissions, back_office_rights_start_reset_and_reset_keeps_authorization)
{
    auto expectReset = [](const TVQZUserPermissions &p) {
        EXPECT_FALSE(p.VQZEnabled());
        EXPECT_EQ(p.InvoicePermissions(), 3);
        EXPECT_EQ(p.PaymentPermissions(), 3);
        EXPECT_EQ(p.ProfilePermissions(), 3);
        EXPECT_EQ(p.GLPermissions(), 3);
        EXPECT_EQ(p.AllowBankGroup(), -1);
        EXPECT_EQ(p.AllowBranchGroup(), -1);
        EXPECT_EQ(p.AllowGLBranchGroup(), -1);
        EXPECT_FALSE(p.EnableViewFullCCNo());
        EXPECT_FALSE(p.EnableCCReportGenerator());
        EXPECT_FALSE(p.DisableJEClosedPeriod());
        EXPECT_EQ(p.AllowVoidPayMethods(), 0);
        EXPECT_FALSE(p.AlwaysTrackVoidPay());
        EXPECT_FALSE(p.ViewOwnRemindersOnly());
        EXPECT_EQ(p.AllowBankList(), "");
        EXPECT_EQ(p.AllowBranchList(), "");
        EXPECT_EQ(p.AllowGLBranchList(), "");
        EXPECT_EQ(p.DisabledMenuItems(), "");
    };

    TVQZUserPermissions p;
    {
        SCOPED_TRACE("new");
        expectReset(p);
    }

    p.SetVQZEnabled(true);
    p.SetInvoicePermissions(1);
    p.SetPaymentPermissions(2);
    p.SetProfilePermissions(4);
    p.SetGLPermissions(1);
    p.SetAllowBankGroup(2);
    p.SetAllowBranchGroup(3);
    p.SetAllowGLBranchGroup(4);
    p.SetEnableViewFullCCNo(true);
    p.SetEnableCCReportGenerator(true);
    p.SetDisableJEClosedPeriod(true);
    p.SetAllowVoidPayMethods(5);
    p.SetAlwaysTrackVoidPay(true);
    p.SetViewOwnRemindersOnly(true);
    p.SetAllowBankList("*");
    p.SetAllowBranchList("1,2");
    p.SetAllowGLBranchList("3");
    p.SetDisabledMenuItems("mnuReports");
    p.SetAuthorization(2);

    TBaseUserPermissions &base = p;
    base.Reset();
    {
        SCOPED_TRACE("after reset");
        expectReset(p);
    }
    EXPECT_EQ(p.Authorization(), 2);
}

TEST(UserPermissions, refusals_word_the_action_and_the_records)
{
    struct Case
    {
        const char *name;
        std::function<void()> raise;
        QString expected;
    };
    const Case cases[] = {
        {"view profiles", [] { throw EViewPermissionException::forRecords("profiles"); },
         "No permission to view profiles."},
        {"view res cards", [] { throw EViewPermissionException::forRecords("res cards"); },
         "No permission to view res cards."},
        {"insert/update profiles", [] { throw EInsertUpdatePermissionException::forRecords("profiles"); },
         "No permission to insert/update profiles."},
        {"insert/update activities", [] { throw EInsertUpdatePermissionException::forRecords("activities"); },
         "No permission to insert/update activities."},
        {"update", [] { throw EUpdatePermissionException::forRecords("users"); },
         "No permission to update users."},
        {"delete profiles", [] { throw EDeletePermissionException::forRecords("profiles"); },
         "No permission to delete profiles."},
        {"void invoices",
         [] { throw EDeletePermissionException::forRecords("invoices", EDeletePermissionException::Verb::Void); },
         "No permission to void invoices."},
        {"own wording", [] { throw EUpdatePermissionException("No permission to update other users"); },
         "No permission to update other users"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.raise();
            ADD_FAILURE() << "no exception";
        } catch (const Exception &e) {
            EXPECT_EQ(e.message(), c.expected);
        }
    }
}
