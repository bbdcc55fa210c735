/*
 * Checks how a TLoginSecurity object is filled from user, group and agent rows, and how its rights
 * are written back to those rows. Each test seeds its rows first and then calls logInAndLoad,
 * which connects if needed, sets the session's identity, user number and authorization, and loads
 * the object from that session. The object and its methods module live on between calls in one
 * test, so a second login loads over the rights of the first. The save test also works on separate
 * objects that are loaded from a user profile dataset instead of the session.
 */
#include "features/security/client/tloginsecurity.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/client/tdmgroupaccountclient.h"
#include "features/security/client/tdmlocaluserprofile.h"

#include "client/clientmodulefixture.h"
#include "server/loadagencysettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace {

// Seeding, clean-up, the connection and the session identity all use this one number, so the
// seeded rows belong to the agency that the session stands for.
const qint64 Agency = 45;

// Access levels are stored as sums of bits: the tests load 1 as read, 3 as read and write, and 7
// as this full set.
const TSecAccessTypes Full = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;

} // namespace

/*
 * The logged-in user's rights as the login step loads them: a session of
 * agency 45 standing as after the login of one of its logins, reached through
 * the session methods on the in-process path, and the object loaded from it.
 */
class TLoginSecuritySessionTest : public ClientModuleFixture
{
protected:
    // Tests reuse user numbers with different rows, for example 4505 as SYSDBA in one and as
    // MAILER in another, so what an earlier test left must go before anything is seeded.
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        // ITININVDEFAULTS rows link to a branch through BRANCH_LINKNO, so they are deleted before
        // the BRANCH rows.
        for (const char *table : {"USERPROFILE", "ITININVDEFAULTS", "BRANCH"})
            run(QStringLiteral("delete from %1 where AGENCY_LINKNO=%2").arg(QLatin1String(table)).arg(Agency));
        // Group items are seeded without an agency column, so both group tables are emptied whole
        // instead of by agency, the items before the groups they link to.
        run(QStringLiteral("delete from GROUPSECURITYITEM"));
        run(QStringLiteral("delete from GROUPSECURITY"));
    }

    void TearDown() override
    {
        logOut();
        ClientModuleFixture::TearDown();
    }

    // The extra columns and values are comma-separated lists that must match in number and order.
    // They go into the SQL as they stand, so text values need their own quotes, as in '44'.
    // Passing KSPGROUPSECURITY_LINKNO and 9 ends the column list with
    // AGENCY_LINKNO,KSPGROUPSECURITY_LINKNO and the values with 45,9. The comma in front is added
    // only for a non-empty list. KSPENABLED is set to X, which loads as an enabled login.
    static void seedUser(qint64 no, const char *login, int authorization, const QString &extraColumns = {},
                         const QString &extraValues = {})
    {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, AUTHORIZATION, KSPENABLED, "
                           "AGENCY_LINKNO%1) values (%2, '%3', 'Name of %3', %4, 'X', %5%6)")
                .arg(extraColumns.isEmpty() ? QString() : u',' + extraColumns)
                .arg(no)
                .arg(QLatin1String(login))
                .arg(authorization)
                .arg(Agency)
                .arg(extraValues.isEmpty() ? QString() : u',' + extraValues));
    }

    static void seedItem(qint64 user, int fieldNo1, int value, int fieldNo2 = 0)
    {
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (%1, %2, %3, %4, %5)")
                .arg(user)
                .arg(fieldNo1)
                .arg(fieldNo2)
                .arg(value)
                .arg(Agency));
    }

    // The branch number also serves as name suffix and sort number. The save test relies on each
    // branch seeded here getting one item row.
    static void seedBranch(qint64 branchNo)
    {
        run(QStringLiteral("insert into BRANCH (BRANCHNO, NAME, SORTNO, AGENCY_LINKNO) values (%1, 'Branch %1', %1, %2)")
                .arg(branchNo)
                .arg(Agency));
        run(QStringLiteral("insert into ITININVDEFAULTS (BRANCH_LINKNO, AGENCY_LINKNO) values (%1, %2)")
                .arg(branchNo)
                .arg(Agency));
    }

    /// Stands the session as after the login of `login` (user `userProfileNo`) and loads the logged-in user's object.
    TLoginSecurity &logInAndLoad(const QString &login, qint64 userProfileNo, int authorization)
    {
        // Only the first call in a test connects and creates the modules. Later calls keep the
        // same TLoginSecurity, so anything a load fails to reset would show up in the next login's
        // checks.
        if (!m_manager) {
            connectClient(Agency);
            loadAgencySettings(*m_session);
            m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
            m_login = std::make_unique<TLoginSecurity>();
        }
        TSessionIdentity identity;
        identity.AppName = QStringLiteral("Kestrovane");
        identity.AppType = 2000;
        identity.AgencyNo = Agency;
        // Upper case matches the seeded names: a login given as "clerk" stands in the session as
        // CLERK.
        identity.AppUserName = login.toUpper();
        identity.Username = login.toUpper();
        m_session->SetSessionIdentity(identity);
        // Nothing here looks these two up, so the caller has to pass the number of a user it has
        // seeded. Both must be set before LoadFromSession.
        m_session->SetUserProfileNo(userProfileNo);
        m_session->SetUserAuthorization(authorization);
        m_login->LoadFromSession(*m_methods);
        // The reference is to the shared member, so a later call changes what an earlier reference
        // shows.
        return *m_login;
    }

    void logOut()
    {
        // The object's modules go before the connection they were made on.
        m_login.reset();
        m_methods.reset();
        disconnectClient();
    }

    // Also used to read a single stored number such as FIELDINTVALUE, not just row counts.
    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    std::unique_ptr<TDMLocalAppMethods> m_methods;
    std::unique_ptr<TLoginSecurity> m_login;
};

TEST_F(TLoginSecuritySessionTest, AUserIsLoadedWithItsOwnRowsAndWithoutAnyPassword)
{
    seedUser(4501, "CLERK", 1, QStringLiteral("KSPDEFAGENTPROFILE_LINKNO, COUNTRYCODE, KSPDEFPROFQUERY"),
             QStringLiteral("12, '44', null"));
    seedItem(4501, 2, 3);
    seedItem(4501, 1001, 0);
    seedItem(4501, 1184, 1);
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) "
                       "values (4501, 15, %1)")
            .arg(Agency));

    TLoginSecurity &login = logInAndLoad(QStringLiteral("clerk"), 4501, 1);
    EXPECT_EQ(login.UserProfileNo(), 4501);
    EXPECT_EQ(login.LoginName(), "CLERK");
    EXPECT_EQ(login.UserName(), "Name of CLERK");
    EXPECT_EQ(login.AuthorizationNo(), 1);
    EXPECT_TRUE(login.LoginEnabled());
    EXPECT_EQ(login.CountryCode(), "44");
    // KSPDEFPROFQUERY was seeded as null, which loads as -1 and not as 0.
    EXPECT_EQ(login.DefProfQuery(), -1);
    EXPECT_EQ(login.BranchNo(), -1);
    // Item 2 was seeded with 3, which is read (1) plus write (2). Nothing was seeded for the
    // commercial level below, and a missing level means no access.
    EXPECT_EQ(login.IndProfAccess(), TSecAccessType::atRead | TSecAccessType::atWrite);
    EXPECT_EQ(login.ComProfAccess(), TSecAccessTypes());
    EXPECT_FALSE(login.MenuItemEnabled(QStringLiteral("File1")));
    EXPECT_FALSE(login.AddIndividualProfileEnabled());
    EXPECT_FALSE(login.MenuItemEnabled(QStringLiteral("MITESKARPROFILES")));
    EXPECT_TRUE(login.MenuItemEnabled(QStringLiteral("AUDITREPORTS1")));
    // 12 is the default agent from the user's own row and 15 comes from USERSECURITYAGENTS.
    EXPECT_EQ(login.AgentsAllowedCommaText(), "12,15");
    EXPECT_EQ(login.DBPath(), m_methods->DBPath());
    EXPECT_TRUE(login.Password().isEmpty());
    EXPECT_FALSE(login.PasswordChanged());
}

TEST_F(TLoginSecuritySessionTest, ALoginInASecurityGroupTakesTheGroupsRowsAndKeepsItsOwnAgents)
{
    run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (9, 'Desk', %1)").arg(Agency));
    // The group's item numbers (3 and 1010) differ from those of the user's own rows (2 and 1009),
    // so each check tells which set was read. Full ComProfAccess comes from the group's 7, while
    // the empty IndProfAccess shows that the user's own 7 was passed over.
    const std::pair<int, int> groupItems[] = {{3, 7}, {1010, 0}};
    for (const auto &[item, itemValue] : groupItems)
        run(QStringLiteral("insert into GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) "
                           "values (9, %1, 0, %2)")
                .arg(item)
                .arg(itemValue));
    seedUser(4502, "GROUPIE", 0, QStringLiteral("KSPGROUPSECURITY_LINKNO"), QStringLiteral("9"));
    seedItem(4502, 2, 7);    // own rows never count for a login in a group
    seedItem(4502, 1009, 0);
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) "
                       "values (4502, 15, %1)")
            .arg(Agency));

    TLoginSecurity &login = logInAndLoad(QStringLiteral("GROUPIE"), 4502, 0);
    EXPECT_EQ(login.GroupSecurity_LinkNo(), 9);
    EXPECT_EQ(login.ComProfAccess(), Full);
    EXPECT_EQ(login.IndProfAccess(), TSecAccessTypes());
    EXPECT_FALSE(login.MenuItemEnabled(QStringLiteral("NOTE1")));
    EXPECT_TRUE(login.MenuItemEnabled(QStringLiteral("REMINDER1")));
    // Agents still come from the user's own rows. This user has no default agent, so 15 stands
    // alone.
    EXPECT_EQ(login.AgentsAllowedCommaText(), "15");
    EXPECT_FALSE(login.dmGroupAccount().GetMainQueryDataset().isActive());
}

TEST_F(TLoginSecuritySessionTest, SysdbaReadsNoRowsAndGetsEveryRight)
{
    seedUser(4503, "SYSDBA", 1);
    seedItem(4503, 1001, 0);
    seedItem(4503, 2, 0);
    TLoginSecurity &login = logInAndLoad(QStringLiteral("SYSDBA"), 4503, 1);
    // The row and the session both say 1, yet 2 is expected: for SYSDBA the name decides, not the
    // stored authorization.
    EXPECT_EQ(login.AuthorizationNo(), 2);
    EXPECT_EQ(login.IndProfAccess(), Full);
    EXPECT_TRUE(login.MenuItemEnabled(QStringLiteral("FILE1")));
    EXPECT_TRUE(login.DisabledMenuItemNames().isEmpty());
    EXPECT_FALSE(login.DisableChangeProfCreateDateCreateUser());
}

TEST_F(TLoginSecuritySessionTest, ALoginAfterAnotherKeepsNothingOfThePreviousRights)
{
    seedUser(4503, "SYSDBA", 1);
    seedUser(4504, "NARROW", 1);
    // seedUser writes an enabled login, so disabling it takes an update afterwards.
    run(QStringLiteral("update USERPROFILE set KSPENABLED='N' where USERPROFILENO=4504"));
    seedItem(4504, 2, 1);
    // Loads every right into the shared object first, so that a right not cleared by the next load
    // would be seen below.
    logInAndLoad(QStringLiteral("SYSDBA"), 4503, 1);

    TLoginSecurity &login = logInAndLoad(QStringLiteral("NARROW"), 4504, 1);
    EXPECT_EQ(login.LoginName(), "NARROW");
    EXPECT_FALSE(login.LoginEnabled());
    EXPECT_EQ(login.IndProfAccess(), TSecAccessType::atRead);
    EXPECT_EQ(login.ComProfAccess(), TSecAccessTypes());
    EXPECT_EQ(login.IndProfTabs(), ProfileTabTypes());
    EXPECT_FALSE(login.AbilityViewInvoiceInMSWord());
    EXPECT_FALSE(login.AddReminderEnabled());
}

TEST_F(TLoginSecuritySessionTest, SavedRightsWriteEveryBranchAndASecondSaveOnlyEditsValues)
{
    // Rights are written by SYSDBA.
    seedUser(4505, "SYSDBA", 0);
    seedUser(4506, "TARGET", 1);
    seedBranch(1);
    seedBranch(2);
    seedItem(4506, 2, 1);
    TLoginSecurity &admin = logInAndLoad(QStringLiteral("SYSDBA"), 4505, 0);
    // The three names account for the three menu rows counted below. They reach the work object
    // through AssignFromLoginSecurity, so this call comes first.
    admin.ProcessMainMenu({QStringLiteral("File1"), QStringLiteral("New1"), QStringLiteral("Mailer1")});

    auto users = CreateClientDM<TDMLocalUserProfile>(m_manager.get());
    TLoginSecurity work;
    work.SetConnection(m_manager.get());
    work.AssignFromLoginSecurity(&admin);
    // The first pass grows the single seeded item into the full set of 55 rows. The second reloads
    // the stored rows and saves the same rights again, and the total must still be 55.
    for (int save = 0; save < 2; ++save) {
        SCOPED_TRACE(save);
        users->LoadUserProfile(false, 4506);
        work.LoadFromDataset(users->MainCDS(), &users->UserSecurityItemCDS(), &users->cdsUserAgents());
        if (save == 0) {
            // SetNewUser replaces the loaded rights: item 2, seeded as 1, is saved as 7. The
            // disabled menu item and the note access are set after it so that they stand on top of
            // its values.
            work.SetNewUser();
            work.SetDisabledMenuItemNames({QStringLiteral("MAILER1")});
            work.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
        }
        work.SaveFlagsToUserTable(4506, users->UserSecurityItemCDS());
        if (save == 1) {
            // The rows just loaded already hold the values being saved, so writing them again must
            // leave the change log empty.
            EXPECT_EQ(users->MainCDS().changeCount(), 0) << "the second save changes no row";
        }
        users->ApplyUpdates(QStringLiteral("Login"));
    }
    // Three menu rows, 12 access levels, 29 flags, the activity limit, 7 tab sets, the restriction, 2 branches.
    EXPECT_EQ(count(QStringLiteral("select count(*) from USERSECURITYITEM where USERPROFILE_LINKNO=4506")),
              3 + 12 + 29 + 1 + 7 + 1 + 2);
    // Item 50 holds the branches, one row with value 1 for each of the two seeded.
    EXPECT_EQ(count(QStringLiteral("select count(*) from USERSECURITYITEM where USERPROFILE_LINKNO=4506 and FIELDNO1=50 "
                                   "and FIELDINTVALUE=1")),
              2);
    // MAILER1, the one menu item disabled above, is stored as 0.
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from USERSECURITYITEM where USERPROFILE_LINKNO=4506 and "
                                   "FIELDNO1=1011")),
              0);
    EXPECT_EQ(count(QStringLiteral("select FIELDINTVALUE from USERSECURITYITEM where USERPROFILE_LINKNO=4506 and "
                                   "FIELDNO1=2")),
              7);

    // A fresh object can know these rights only from the stored rows, not from what the work
    // object still holds.
    TLoginSecurity reloaded;
    reloaded.SetConnection(m_manager.get());
    users->LoadUserProfile(false, 4506);
    reloaded.LoadFromDataset(users->MainCDS(), &users->UserSecurityItemCDS(), &users->cdsUserAgents());
    EXPECT_EQ(reloaded.NoteAccess(), TSecAccessType::atRead);
    EXPECT_EQ(reloaded.IndProfAccess(), Full);
    EXPECT_TRUE(reloaded.DisableVoucherPay());
    EXPECT_FALSE(reloaded.MenuItemEnabled(QStringLiteral("MAILER1")));
    EXPECT_TRUE(reloaded.MenuItemEnabled(QStringLiteral("NEW1")));
    EXPECT_EQ(reloaded.IndProfTabs(), work.IndProfTabs());
}

TEST_F(TLoginSecuritySessionTest, AStoredSmtpPasswordIsKnownToBeSetButNeverReachesTheWorkstation)
{
    seedUser(4505, "MAILER", 1, QStringLiteral("SMTPHOSTADDR, SMTP_PASSWORD_ENCRYPT"),
             QStringLiteral("'mail.agency.example', x'A1B2C3D4'"));
    seedUser(4506, "NOMAIL", 1, QStringLiteral("SMTPHOSTADDR"), QStringLiteral("'mail.agency.example'"));
    // Both users have the same mail host, so only the stored password tells them apart. MAILER
    // comes first, so its flag has to fall back to false when NOMAIL is loaded into the same
    // object.
    const std::tuple<const char *, qint64, bool> cases[] = {{"MAILER", 4505, true}, {"NOMAIL", 4506, false}};
    for (const auto &[name, no, set] : cases) {
        TLoginSecurity &login = logInAndLoad(QString::fromLatin1(name), no, 1);
        EXPECT_EQ(login.SMTPLoginPasswordSet(), set) << name;
        EXPECT_TRUE(login.SMTPLoginPassword().isEmpty()) << name;
        // The password text is empty even when one is stored, so the copy cannot work the flag out
        // from it and must carry it over.
        TLoginSecurity copy;
        copy.Copy(login);
        EXPECT_EQ(copy.SMTPLoginPasswordSet(), set) << name << ": copied";
    }
}
