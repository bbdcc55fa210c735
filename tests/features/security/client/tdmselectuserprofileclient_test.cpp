#include "features/security/client/tdmselectuserprofileclient.h"

#include "data/dataset/dataset.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

const qint64 UserListAgency = 1;

} // namespace

class TdmSelectUserProfileClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run(QStringLiteral("delete from USERPROFILE"));
        run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (70, 'Sales', 1)"));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, FIRSTNAME, LASTNAME, "
                           "COURTESYTITLE, BRANCH_LINKNO, AGENCY_LINKNO) "
                           "values (500, 'A', 'Smith, John', 'John', 'Smith', 'Mr', 3, 1)"));
        for (const char *comm : {"900, 2, 'Y', '555-1000'", "901, 3, 'N', 'old@agency.test'",
                                 "902, 3, 'Y', 'john@agency.test'"})
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, "
                               "PROFILE_LINKNO, AGENCY_LINKNO) values (%1, 500, 1)")
                    .arg(QLatin1String(comm)));
        // Logins of agency 1: enabled here, back office only, disabled, no agent profile, the sync logins;
        // agency 2 has a login of the same name as agency 1's first.
        for (const char *user :
             {"1001, 'JSmith', 'John Smith', 'Agent', 'X', '  js@example.com  ', 2, 500, 70, 1",
              "1002, 'Back', 'Back Office', null, null, null, null, null, null, 1",
              "1003, 'Idle', 'Idle User', null, 'N', null, null, null, null, 1",
              "1004, 'NoAgent', 'No Agent', null, 'X', null, null, null, null, 1",
              "1005, 'SyncUser', 'Sync', null, 'X', 'sync@example.com', null, null, null, 1",
              "1006, 'syncuser', 'Sync', null, 'X', 'sync@example.com', null, null, null, 1",
              "2001, 'JSMITH', 'Other Smith', null, 'X', 'other@example.com', 5, null, null, 2",
              "2002, 'Other', 'Other Agent', null, 'X', null, null, null, null, 2"})
            run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, USERNAME, TITLE, KSPENABLED, "
                               "USERPROFEMAIL, KSPREMTOEMAILCAL, KSPDEFAGENTPROFILE_LINKNO, KSPGROUPSECURITY_LINKNO, "
                               "AGENCY_LINKNO) values (%1)")
                    .arg(QLatin1String(user)));
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (1002, 5000, 0, 1, 1)"));
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (1003, 5000, 0, 0, 1)"));
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (2002, 5000, 0, 1, 2)"));
    }

    void SetUp() override
    {
        connectClient(UserListAgency);
        m_module = CreateClientDM<TdmSelectUserProfileClient>(m_manager.get());
    }

    void TearDown() override
    {
        m_module.reset();
        disconnectClient();
    }

    QStringList loginNames(bool activeOnly, bool ksw, bool vqz)
    {
        QStringList names{QStringLiteral("left from before")};
        m_module->GetLoginNames(&names, activeOnly, ksw, vqz);
        return names;
    }

    std::unique_ptr<TdmSelectUserProfileClient> m_module;
};

TEST_F(TdmSelectUserProfileClientTest, LoginNamesFollowTheFlagsWithinTheAgencyAndNeverTheSyncLogin)
{
    const struct
    {
        bool activeOnly;
        bool ksw;
        bool vqz;
        QStringList names;
    } cases[] = {
        {false, false, false, {"BACK", "IDLE", "JSMITH", "NOAGENT"}},
        {false, true, true, {"BACK", "IDLE", "JSMITH", "NOAGENT"}},
        {true, true, false, {"JSMITH", "NOAGENT"}},
        {true, false, true, {"BACK"}},
        {true, true, true, {"BACK", "JSMITH", "NOAGENT"}},
        {true, false, false, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("active %1, this program %2, back office %3")
                         .arg(c.activeOnly)
                         .arg(c.ksw)
                         .arg(c.vqz)
                         .toStdString());
        EXPECT_EQ(loginNames(c.activeOnly, c.ksw, c.vqz), c.names);
    }
    m_module->GetLoginNames(nullptr, false, false, false);
}

TEST_F(TdmSelectUserProfileClientTest, LoginLookupsTrimAndIgnoreCaseAndStayInTheAgency)
{
    const struct
    {
        const char *login;
        const char *email;
        int reminderOption;
    } cases[] = {
        {" jsmith ", "js@example.com", 2},
        {"JSMITH", "js@example.com", 2},
        {"syncuser", "", 0},
        {"SyncUser", "", 0},
        {"other", "", 0},
        {"nobody", "", 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        EXPECT_EQ(m_module->GetLoginEmail(QString::fromLatin1(c.login)), QString::fromLatin1(c.email));
        EXPECT_EQ(m_module->GetRemToEmailCalOption(QString::fromLatin1(c.login)), c.reminderOption);
    }
}

TEST_F(TdmSelectUserProfileClientTest, UserLoginInfoCarriesTheAgentProfileOrBranchMinusOne)
{
    TUserLoginInfo info;
    m_module->GetUserLoginInfo(QStringLiteral("jsmith"), info);
    EXPECT_EQ(info.Name, QStringLiteral("John Smith"));
    EXPECT_EQ(info.AgentNo, 500);
    EXPECT_EQ(info.AgentTitle, QStringLiteral("Agent"));
    EXPECT_EQ(info.AgentName, QStringLiteral("Smith, John"));
    EXPECT_EQ(info.AgentFirstName, QStringLiteral("John"));
    EXPECT_EQ(info.AgentLastName, QStringLiteral("Smith"));
    EXPECT_EQ(info.AgentCTitle, QStringLiteral("Mr"));
    EXPECT_EQ(info.AgentPhone, QStringLiteral("555-1000"));
    EXPECT_EQ(info.AgentEmail, QStringLiteral("john@agency.test")) << "the primary address";
    EXPECT_EQ(info.AgentBranch, 3);
    EXPECT_FALSE(m_module->GetMainQueryDataset().isActive());

    m_module->GetUserLoginInfo(QStringLiteral("NoAgent"), info);
    EXPECT_EQ(info.Name, QStringLiteral("No Agent"));
    EXPECT_TRUE(info.AgentName.isEmpty());
    EXPECT_EQ(info.AgentBranch, -1);

    for (const char *hidden : {"syncuser", "SYNCUSER", "other"}) {
        m_module->GetUserLoginInfo(QString::fromLatin1(hidden), info);
        EXPECT_TRUE(info.Name.isEmpty()) << hidden;
        EXPECT_EQ(info.AgentBranch, -1) << hidden;
    }

    // The whole list comes back after the one-login query closed it.
    EXPECT_EQ(loginNames(false, false, false), (QStringList{"BACK", "IDLE", "JSMITH", "NOAGENT"}));
}

TEST_F(TdmSelectUserProfileClientTest, TheCacheLoadsTheListOnceAndAfreshAfterAClear)
{
    m_module.reset();
    TdmClientDMFactory factory;
    factory.dmDBConnection()->Connect();
    factory.dmDBConnection()->SetLocalDatabaseConnection(m_session.get());
    TKSCache cache({{TKSCache::Item::SelectUserProfile, MakeCachedSelectUserProfile}});
    cache.SetdmFactory(&factory);

    TdmSelectUserProfileClient &first = cache.dmSelectUserProfile();
    EXPECT_TRUE(first.GetMainQueryDataset().isActive());
    EXPECT_EQ(first.GetMainQueryDataset().recordCount(), 4);
    EXPECT_EQ(&cache.dmSelectUserProfile(), &first);
    EXPECT_EQ(first.GetLoginEmail(QStringLiteral("jsmith")), QStringLiteral("js@example.com"));

    cache.ClearCache();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectUserProfile));
    EXPECT_EQ(cache.dmSelectUserProfile().GetMainQueryDataset().recordCount(), 4);
}
