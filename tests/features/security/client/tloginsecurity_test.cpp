#include "features/security/client/tloginsecurity.h"

#include "data/databasecreator.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const qint64 Login = 7;
const qint64 OtherLogin = 8;

const TSecAccessTypes ReadOnly = TSecAccessType::atRead;
const TSecAccessTypes ReadWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
const TSecAccessTypes Full = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

struct Item
{
    qint64 key;
    int fieldNo1;
    int fieldNo2;
    int value; // -1 stores NULL
};

/// A dataset of security items keyed by `keyField`, as the login and group modules hand them out.
std::unique_ptr<DataSet> securityItems(const QList<Item> &rows, const QString &keyField = QStringLiteral("USERPROFILE_LINKNO"))
{
    auto items = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add(keyField, ftLargeint);
    defs.add(QStringLiteral("FIELDNO1"), ftInteger);
    defs.add(QStringLiteral("FIELDNO2"), ftInteger);
    defs.add(QStringLiteral("FIELDINTVALUE"), ftInteger);
    items->setFieldDefs(defs);
    items->createDataSet();
    for (const Item &row : rows) {
        items->append();
        items->fieldByName(keyField).setAsLargeInt(row.key);
        items->fieldByName(QStringLiteral("FIELDNO1")).setAsInteger(row.fieldNo1);
        items->fieldByName(QStringLiteral("FIELDNO2")).setAsInteger(row.fieldNo2);
        if (row.value >= 0)
            items->fieldByName(QStringLiteral("FIELDINTVALUE")).setAsInteger(row.value);
        items->post();
    }
    return items;
}

/// The edition number is class-wide and may change only while no object lives.
class EditionScope
{
public:
    explicit EditionScope(int edition) { TLoginSecurity::SetMyPrivateLabelNo(edition); }
    ~EditionScope() { TLoginSecurity::SetMyPrivateLabelNo(0); }
};

/// A login of authorization `authorization` loaded from `rows`.
void loadRows(TLoginSecurity &login, const QList<Item> &rows, int authorization = TLoginSecurity::AuthorizationUser)
{
    login.SetAuthorizationNo(authorization);
    auto items = securityItems(rows);
    login.LoadFlagsFromUserTable(Login, *items);
}

} // namespace

TEST(TLoginSecurityTest, StoredTabMasksUseTheirOwnBitsAndReadBackTheSameSet)
{
    struct Case
    {
        const char *name;
        ProfileTabTypes tabs;
        int stored;
    };
    const Case cases[] = {
        {"general is bit 1", {ProfileTabType::ptGeneral}, 1},
        {"remarks is bit 2 though its number is 13", {ProfileTabType::ptRemarks}, 2},
        {"partner segmentation", {ProfileTabType::ptLumrSeg}, 16},
        {"communications is the highest bit", {ProfileTabType::ptCommunications}, 524288},
        {"a mixed set", {ProfileTabType::ptMarketing, ProfileTabType::ptPNR, ProfileTabType::ptGroups}, 8 | 8192 | 65536},
        {"the empty set", {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ProfileTabsToStored(c.tabs), c.stored);
        EXPECT_EQ(StoredToProfileTabs(c.stored), c.tabs);
    }
    // The two retired tab numbers have no bit and are never stored.
    EXPECT_EQ(ProfileTabsToStored({ProfileTabType::DONOTUSE_ptPropertyShip, ProfileTabType::DONOTUSE_ptMergePNR}), 0);
    EXPECT_EQ(StoredToProfileTabs(ProfileTabsToStored(DefaultIndividualProfileTabs)), DefaultIndividualProfileTabs);
    EXPECT_EQ(StoredToProfileTabs(ProfileTabsToStored(DefaultVendorProfileTabs)), DefaultVendorProfileTabs);
}

TEST(TLoginSecurityTest, MenuRightNumbersAndItemNamesMapBothWays)
{
    struct Case
    {
        const char *name;
        int id;
        QString itemName;
    };
    const Case cases[] = {
        {"the first", 1001, "FILE1"},
        {"an irregular name kept as stored", 1048, "RAVELHISTORY1"},
        {"another irregular one", 1179, "MANAGERDEFAUTLS1"},
        {"an item without the usual digit", 1183, "MITESKARPROFILES"},
        {"the last", 1185, "LOGINAUDITREPORT1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TLoginSecurity::MenuItemIDToName(c.id), c.itemName);
        EXPECT_EQ(TLoginSecurity::MenuItemNameToID(c.itemName), c.id);
        EXPECT_EQ(TLoginSecurity::MenuItemNameToID(c.itemName.toLower()), c.id);
    }
    // 1146 is no menu right, and neither are numbers outside the table nor the corrected spellings.
    for (int id : {1000, 1146, 1186, 16, 5000})
        EXPECT_EQ(TLoginSecurity::MenuItemIDToName(id), QString()) << id;
    for (const char *name : {"TRAVELHISTORY1", "MANAGERDEFAULTS1", "HOMEMANAGER1", ""})
        EXPECT_EQ(TLoginSecurity::MenuItemNameToID(QString::fromLatin1(name)), 0) << name;
}

TEST(TLoginSecurityTest, AllowedAgentsTextListsTheOwnAgentFirstAndNeverBeginsWithZero)
{
    struct Case
    {
        const char *name;
        qint64 ownAgent;
        QList<qint64> allowed;
        QString text;
        bool multiple;
        qint64 single;
    };
    const Case cases[] = {
        {"own agent, then the others once", 12, {15, 12}, "12,15", true, 0},
        {"no own agent, one allowed", 0, {15}, "15", false, 15},
        {"no own agent, two allowed", 0, {15, 16}, "15,16", true, 0},
        {"no agent at all", 0, {}, "0", false, 0},
        {"own agent only", 12, {}, "12", false, 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        for (qint64 agent : c.allowed)
            login.AddAgentAllowed(QStringLiteral("Agent %1").arg(agent), agent);
        login.SetDefAgentProfile_LinkNo(c.ownAgent);
        EXPECT_EQ(login.AgentsAllowedCommaText(), c.text);
        EXPECT_EQ(login.HasMultipleAgentsAllowed(), c.multiple);
        EXPECT_EQ(login.SingleAgentAllowedValue(), c.single);
    }
}

TEST(TLoginSecurityTest, CanAccessAgentTakesTheOwnAgentAndTheAllowedOnes)
{
    TLoginSecurity login;
    login.SetDefAgentProfile_LinkNo(12);
    EXPECT_TRUE(login.CanAccessAgent(12)); // with no allowed agents at all
    EXPECT_FALSE(login.CanAccessAgent(15));
    login.AddAgentAllowed(QStringLiteral("Second"), 15);
    EXPECT_TRUE(login.CanAccessAgent(15));
    EXPECT_FALSE(login.CanAccessAgent(16));
}

TEST(TLoginSecurityTest, RightsRowsSetAccessFlagsTabsAndMenuItemsOfTheirLoginOnly)
{
    TLoginSecurity login;
    loadRows(login, {
                        {Login, 2, 0, 3},                 // individual profiles: read and write
                        {Login, 12, 0, 7},                // res cards: everything
                        {Login, 13, 0, 9},                // inventory: bits above delete are ignored
                        {Login, 16, 0, 0},                // profile manager not enabled
                        {Login, 17, 0, 1},                // activity manager enabled
                        {Login, 21, 0, -1},               // printing from query: null reads as 0
                        {Login, 32, 0, 1},                // a direct item
                        {Login, 40, 0, 2},                // a direct item with a value other than 1
                        {Login, 39, 0, 2},                // view own activities by primary agent
                        {Login, 42, 0, 1 | 2 | 32},       // individual tabs
                        {Login, 1096, 0, 0},              // user-defined fields closed
                        {Login, 1001, 0, 1},              // the File menu open
                        {Login, 1014, 0, 5},              // any value other than 1 closes
                        {Login, 5000, 0, 0},              // another program's item
                        {OtherLogin, 3, 0, 7},            // another login's rows are skipped
                        {OtherLogin, 1002, 0, 0},
                    });
    EXPECT_EQ(login.IndProfAccess(), ReadWrite);
    EXPECT_EQ(login.ResCardAccess(), Full);
    EXPECT_EQ(login.InventoryAccess(), TSecAccessType::atRead);
    EXPECT_EQ(login.ComProfAccess(), TSecAccessTypes());
    EXPECT_TRUE(login.DisableProfileManager());
    EXPECT_FALSE(login.DisableActivityManager());
    EXPECT_TRUE(login.DisablePrintingFromQuery());
    EXPECT_TRUE(login.AbilityViewInvoiceInMSWord());
    EXPECT_FALSE(login.ViewOwnProfilesOnly());
    EXPECT_EQ(login.ViewOwnActivitiesOnly(), 2);
    EXPECT_EQ(login.IndProfTabs(),
              ProfileTabTypes({ProfileTabType::ptGeneral, ProfileTabType::ptRemarks, ProfileTabType::ptTravelers}));
    EXPECT_TRUE(login.DisableUserDefinedFields());
    EXPECT_FALSE(login.DisableSaveViewAs());
    EXPECT_TRUE(login.MenuItemEnabled(QStringLiteral("file1")));
    EXPECT_FALSE(login.MenuItemEnabled(QStringLiteral("import1")));
    EXPECT_TRUE(login.MenuItemEnabled(QStringLiteral("NEW1")));
}

TEST(TLoginSecurityTest, PropertiesWithoutARowKeepTheirValue)
{
    TLoginSecurity login;
    login.SetNewUser();
    loadRows(login, {{Login, 2, 0, 1}});
    EXPECT_EQ(login.IndProfAccess(), ReadOnly);
    EXPECT_EQ(login.NoteAccess(), Full);
    EXPECT_TRUE(login.DisableVoucherPay());
}

TEST(TLoginSecurityTest, BranchRowsCountOnlyWithTheBranchRestrictionOn)
{
    struct Case
    {
        const char *name;
        QList<Item> rows;
        bool restricted;
        QStringList branches;
    };
    const Case cases[] = {
        {"restriction on", {{Login, 49, 0, 1}, {Login, 50, 3, 1}, {Login, 50, 4, 0}, {Login, 50, 5, 1}}, true, {"3", "5"}},
        {"restriction off", {{Login, 49, 0, 0}, {Login, 50, 3, 1}}, false, {}},
        {"no restriction row", {{Login, 50, 3, 1}}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        loadRows(login, c.rows);
        EXPECT_EQ(login.UseBranchRestrictions(), c.restricted);
        EXPECT_EQ(login.BranchesAllowed(), c.branches);
    }
}

TEST(TLoginSecurityTest, QueryPermissionsCarryTheAgentsBranchesAndOwnRecordLimitsOfTheLogin)
{
    TLoginSecurity login;
    loadRows(login, {{Login, 49, 0, 1}, {Login, 50, 3, 1}, {Login, 50, 5, 1}});
    login.SetDefAgentProfile_LinkNo(12);
    login.AddAgentAllowed(QStringLiteral("Second"), 15);
    login.SetViewOwnActivitiesOnly(2);

    const TKSUserPermissions permissions = login.QueryPermissions();
    EXPECT_EQ(permissions.DefAgentProfile_LinkNo(), 12);
    EXPECT_TRUE(permissions.UserSecurityAgents().contains(15));
    EXPECT_EQ(permissions.AllowedBranches(), QList<qint64>({3, 5}));
    EXPECT_TRUE(permissions.UseBranchRestrictions());
    EXPECT_EQ(permissions.ViewOwnActivitiesOnly(), 2);
    EXPECT_EQ(permissions.ViewOwnProfilesOnly(), login.ViewOwnProfilesOnly());
    EXPECT_EQ(permissions.MaskCreditCardNos(), login.MaskCreditCardNos());

    loadRows(login, {{Login, 49, 0, 0}, {Login, 50, 3, 1}});
    EXPECT_FALSE(login.QueryPermissions().UseBranchRestrictions()) << "branch rows count only with the restriction on";
}

TEST(TLoginSecurityTest, AuditMenuItemsAreClosedToUsersAndOpenToManagersUnlessARowSaysOtherwise)
{
    const QStringList audit = {"MITESKARPROFILES", "AUDITREPORTS1", "LOGINAUDITREPORT1"};
    struct Case
    {
        const char *name;
        int authorization;
        QList<Item> rows;
        QStringList disabled;
    };
    const Case cases[] = {
        {"user without rows", TLoginSecurity::AuthorizationUser, {}, audit},
        {"user with rows opening them",
         TLoginSecurity::AuthorizationUser,
         {{Login, 1183, 0, 1}, {Login, 1184, 0, 1}, {Login, 1185, 0, 1}},
         {}},
        {"user with one row opening one", TLoginSecurity::AuthorizationUser, {{Login, 1184, 0, 1}},
         {"MITESKARPROFILES", "LOGINAUDITREPORT1"}},
        {"manager without rows", TLoginSecurity::AuthorizationManager, {}, {}},
        {"manager with a row closing one", TLoginSecurity::AuthorizationManager, {{Login, 1185, 0, 0}},
         {"LOGINAUDITREPORT1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        loadRows(login, c.rows, c.authorization);
        QStringList disabled = login.DisabledMenuItemNames();
        disabled.sort();
        QStringList expected = c.disabled;
        expected.sort();
        EXPECT_EQ(disabled, expected);
    }
}

TEST(TLoginSecurityTest, GroupRowsAreReadByTheGroupKeyColumn)
{
    TLoginSecurity login;
    auto items = securityItems({{40, 2, 0, 7}, {41, 2, 0, 1}, {40, 1002, 0, 0}}, QStringLiteral("GROUPSECURITY_LINKNO"));
    login.LoadFlagsFromGroupTable(40, *items);
    EXPECT_EQ(login.IndProfAccess(), Full);
    EXPECT_FALSE(login.MenuItemEnabled(QStringLiteral("New1")));
}

TEST(TLoginSecurityTest, PartnerSegmentationFollowsTheEditionAndInLumerraOnlySysdba)
{
    struct Case
    {
        const char *name;
        int edition;
        const char *loginName;
        bool allowed;
    };
    const Case cases[] = {
        {"Tavrel", 6, "CLERK", true},
        {"DOVR", 16, "CLERK", true},
        {"Qorta", 17, "CLERK", true},
        {"Corvane", 24, "CLERK", true},
        {"Lumerra for a clerk", 18, "CLERK", false},
        {"Lumerra for the administrator", 18, "sysdba", true},
        {"the standard edition even for the administrator", 1, "SYSDBA", false},
        {"Cindral", 2, "CLERK", false},
        {"no edition", 0, "CLERK", false},
        {"Pell Wick", 15, "SYSDBA", false},
        {"Orbanet Group", 4, "SYSDBA", false},
        {"Xib", 23, "SYSDBA", false},
        {"a number that is no edition", 3, "SYSDBA", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EditionScope edition(c.edition);
        TLoginSecurity login;
        login.SetLoginName(QString::fromLatin1(c.loginName));
        EXPECT_EQ(login.IsLumrSegAllowed(), c.allowed);
        // A stored tab mask with the segmentation bit keeps the tab only where it is allowed.
        loadRows(login, {{Login, 42, 0, 1 | 16}});
        EXPECT_EQ(login.IndProfTabs().contains(ProfileTabType::ptLumrSeg), c.allowed);
        EXPECT_TRUE(login.IndProfTabs().contains(ProfileTabType::ptGeneral));
    }
}

TEST(TLoginSecurityTest, TheEditionCannotChangeWhileAnObjectLives)
{
    TLoginSecurity::SetMyPrivateLabelNo(6);
    {
        TLoginSecurity login;
        EXPECT_EQ(TLoginSecurity::InstanceCount(), 1);
        EXPECT_EQ(failureOf<Exception>([] { TLoginSecurity::SetMyPrivateLabelNo(18); }),
                  "MyPrivateLabelNo cannot be set when there are instances of TLoginSecurity exist.");
        EXPECT_EQ(TLoginSecurity::MyPrivateLabelNo(), 6);
    }
    EXPECT_EQ(TLoginSecurity::InstanceCount(), 0);
    TLoginSecurity::SetMyPrivateLabelNo(0);
    EXPECT_EQ(TLoginSecurity::MyPrivateLabelNo(), 0);
}

TEST(TLoginSecurityTest, SysdbaHasEveryRightAndMayChangeCreationDates)
{
    TLoginSecurity login;
    login.SetLoginName(QStringLiteral("sysdba"));
    EXPECT_EQ(login.LoginName(), "SYSDBA");
    EXPECT_EQ(login.IndProfAccess(), Full);
    EXPECT_EQ(login.InventoryAccess(), Full);
    EXPECT_FALSE(login.DisableChangeProfCreateDateCreateUser());
    EXPECT_FALSE(login.DisableVoucherPay());
    EXPECT_TRUE(login.DisabledMenuItemNames().isEmpty());
    EXPECT_TRUE(login.AddIndividualProfileEnabled());
    EXPECT_TRUE(login.AddInventoryEnabled());
    EXPECT_TRUE(login.PrintQueryResults(TManager::mResCard));
}

TEST(TLoginSecurityTest, NewUserAndFullAccessDifferOnlyInTheirTwoRestrictions)
{
    TLoginSecurity newUser;
    newUser.SetLoginName(QStringLiteral("clerk"));
    newUser.SetNewUser();
    TLoginSecurity full;
    full.SetLoginName(QStringLiteral("clerk"));
    full.SetFullAccess();
    for (TLoginSecurity *login : {&newUser, &full}) {
        EXPECT_EQ(login->MailerAccess(), Full);
        EXPECT_TRUE(login->AbilityViewInvoiceInMSWord());
        EXPECT_FALSE(login->AllowInvoiceExceedClientCreditLimit());
        EXPECT_FALSE(login->ViewOwnProfilesOnly());
        EXPECT_EQ(login->VenProfTabs(), DefaultVendorProfileTabs);
        EXPECT_TRUE(login->DisableChangeProfCreateDateCreateUser());
    }
    EXPECT_TRUE(newUser.DisableVoucherPay());
    EXPECT_FALSE(full.DisableVoucherPay());
    // Without partner segmentation the individual default loses that tab.
    EXPECT_FALSE(newUser.IndProfTabs().contains(ProfileTabType::ptLumrSeg));
}

TEST(TLoginSecurityTest, CreatingRecordsNeedsWriteAccessAndTheirMenuItems)
{
    struct Case
    {
        const char *name;
        QList<Item> rows;
        bool individual;
        bool reminder;
        bool mergeToReminder;
    };
    const Case cases[] = {
        {"full access", {}, true, true, true},
        {"the File menu closed", {{Login, 1001, 0, 0}}, false, false, false},
        {"the New menu closed", {{Login, 1002, 0, 0}}, false, false, false},
        {"read-only individual profiles", {{Login, 2, 0, 1}}, false, true, true},
        {"no General tab for individual profiles", {{Login, 42, 0, 2}}, false, true, true},
        {"the reminder item closed", {{Login, 1009, 0, 0}}, true, false, false},
        {"merging to reminders closed", {{Login, 1083, 0, 0}}, true, true, false},
        {"merging closed", {{Login, 1076, 0, 0}}, true, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TLoginSecurity login;
        login.SetFullAccess();
        loadRows(login, c.rows, TLoginSecurity::AuthorizationManager);
        EXPECT_EQ(login.AddIndividualProfileEnabled(), c.individual);
        EXPECT_EQ(login.AddReminderEnabled(), c.reminder);
        EXPECT_EQ(login.MergeToReminderEnabled(), c.mergeToReminder);
    }
}

TEST(TLoginSecurityTest, QueryResultsPrintOnlyForTheFourQueryManagers)
{
    TLoginSecurity login;
    login.SetFullAccess();
    for (TManager manager : {TManager::mProfile, TManager::mActivity, TManager::mResCard, TManager::mInventory})
        EXPECT_TRUE(login.PrintQueryResults(manager)) << int(manager);
    for (TManager manager : {TManager::mProduct, TManager::mInternet, TManager::mEmail, TManager::mPrivLabHome,
                             TManager::mDashboard, TManager::mNone})
        EXPECT_FALSE(login.PrintQueryResults(manager)) << int(manager);

    loadRows(login, {{Login, 1036, 0, 0}}, TLoginSecurity::AuthorizationManager);
    EXPECT_FALSE(login.PrintQueryResults(TManager::mProfile));
    EXPECT_TRUE(login.PrintQueryResults(TManager::mActivity));
    loadRows(login, {{Login, 21, 0, 0}}, TLoginSecurity::AuthorizationManager);
    EXPECT_FALSE(login.PrintQueryResults(TManager::mActivity));
    EXPECT_FALSE(login.DocTempEnabled());
    EXPECT_TRUE(login.EmailEnabled());
}

TEST(TLoginSecurityTest, CopyTakesTheRightsAndDerivesTheBranchRestriction)
{
    TLoginSecurity source;
    source.SetLoginName(QStringLiteral("clerk"));
    source.SetNewUser();
    source.SetAccess(TLoginSecurity::AccessKind::Note, ReadOnly);
    source.SetBranchesAllowed({QStringLiteral("4")});
    source.SetUseBranchRestrictions(false);
    source.SetDisabledMenuItemNames({QStringLiteral("mailer1")});
    source.AddAgentAllowed(QStringLiteral("Agent"), 15);
    source.ProcessMainMenu({QStringLiteral("File1"), QStringLiteral("NoRightItem"), QStringLiteral("Mailer1")});

    TLoginSecurity copy;
    copy.Copy(source);
    EXPECT_EQ(copy.LoginName(), "CLERK");
    EXPECT_EQ(copy.NoteAccess(), ReadOnly);
    EXPECT_TRUE(copy.UseBranchRestrictions());
    EXPECT_EQ(copy.DisabledMenuItemNames(), QStringList{"MAILER1"});
    EXPECT_EQ(copy.AgentsAllowedCommaText(), "15");
    EXPECT_TRUE(copy.InternaleMenuItems().isEmpty());
    copy.AssignFromLoginSecurity(&source);
    EXPECT_EQ(copy.InternaleMenuItems(), (QStringList{"FILE1", "MAILER1"}));
}

TEST(TLoginSecurityTest, SavingAllowedAgentsDeletesTheDroppedAndAddsTheNew)
{
    auto agents = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add(QStringLiteral("USERPROFILE_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("PROFILE_LINKNO"), ftLargeint);
    defs.add(QStringLiteral("NAME"), ftString, 150);
    agents->setFieldDefs(defs);
    agents->createDataSet();
    const std::pair<qint64, qint64> rows[] = {{Login, 20}, {Login, 21}, {OtherLogin, 20}, {Login, 22}};
    for (const auto &[user, agent] : rows) {
        agents->append();
        agents->fieldByName(QStringLiteral("USERPROFILE_LINKNO")).setAsLargeInt(user);
        agents->fieldByName(QStringLiteral("PROFILE_LINKNO")).setAsLargeInt(agent);
        agents->post();
    }

    TLoginSecurity login;
    login.SetAgentsAllowed({{QStringLiteral("Kept"), 21}, {QStringLiteral("New"), 23}});
    login.SaveToUserAgentsTable(Login, *agents);

    QList<std::pair<qint64, qint64>> left;
    for (agents->first(); !agents->eof(); agents->next())
        left.append({agents->fieldByName(QStringLiteral("USERPROFILE_LINKNO")).asLargeInt(),
                     agents->fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt()});
    std::sort(left.begin(), left.end());
    const QList<std::pair<qint64, qint64>> expected = {{Login, 21}, {Login, 23}, {OtherLogin, 20}};
    EXPECT_EQ(left, expected);

    TLoginSecurity reloaded;
    reloaded.LoadFromUserAgentsTable(Login, *agents);
    EXPECT_EQ(reloaded.AgentsAllowedCommaText(), "21,23");
}

TEST(NewDatabaseAdministrator, StartsWithTheProfileTabsOfANewLogin)
{
    const ProfileTabTypes newLoginTabs[] = {DefaultIndividualProfileTabs, DefaultCommercialProfileTabs,
                                            DefaultVendorProfileTabs,     DefaultServiceProviderProfileTabs,
                                            DefaultVendorProfileTabs,     DefaultAgentProfileTabs,
                                            DefaultOtherProfileTabs};
    for (std::size_t kind = 0; kind < std::size(newLoginTabs); ++kind)
        EXPECT_EQ(DatabaseCreator::AdministratorProfileTabs[kind], ProfileTabsToStored(newLoginTabs[kind])) << kind;
}
