#include "features/security/client/tdmlocaluserprofile.h"

#include "data/dataset/field.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"
#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include <gtest/gtest.h>

namespace {

const qint64 Agency = 43;

} // namespace

/// The user-login client module of an administrator's session of agency 43; each test seeds its logins.
class TDMLocalUserProfileTest : public ClientModuleFixture
{
public:
    // Saving a login makes its database login: the suite's database keeps its own logins.
    static void SetUpTestSuite() { SessionTestFixture::SetUpTestSuite(); }

protected:
    void SetUp() override
    {
        ClientModuleFixture::SetUp();
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        seedUser(4300, "BOSS", 0);
        connectClient(Agency);
        loadAgencySettings(*m_session);
        m_session->SetUserProfileNo(4300);
        m_session->SetUserAuthorization(0);
        m_users = CreateClientDM<TDMLocalUserProfile>(m_manager.get());
    }

    /// Logins are made by SYSDBA: the session acts as that login from here on.
    void actAsSysdba()
    {
        TSessionIdentity identity;
        identity.AgencyNo = Agency;
        identity.Username = QStringLiteral("SYSDBA");
        identity.AppUserName = QStringLiteral("SYSDBA");
        m_session->SetSessionIdentity(identity);
    }

    void TearDown() override
    {
        m_users.reset();
        disconnectClient();
        ClientModuleFixture::TearDown();
    }

    static void seedUser(qint64 no, const char *login, int authorization, const char *enabled = "X")
    {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, AGENCY_LINKNO) "
                           "values (%1, '%2', %3, '%4', %5)")
                .arg(no)
                .arg(QLatin1String(login))
                .arg(authorization)
                .arg(QLatin1String(enabled))
                .arg(Agency));
    }

    static qint64 count(const QString &sql) { return value(sql).toLongLong(); }

    std::unique_ptr<TDMLocalUserProfile> m_users;
};

TEST_F(TDMLocalUserProfileTest, ALoadedLoginCarriesItsItemsAndAgentsAsNestedRows)
{
    seedUser(4301, "CLERK", 1);
    const std::pair<int, int> stored[] = {{16, 0}, {2, 0}, {50, 3}, {2, 5}};
    for (const auto &[item, subKey] : stored)
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (4301, %1, %2, 1, %3)")
                .arg(item)
                .arg(subKey)
                .arg(Agency));
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) "
                       "values (4301, 77, %1)")
            .arg(Agency));

    EXPECT_EQ(m_users->LoadUserProfile(false, 4301), 4301);
    EXPECT_EQ(m_users->MainCDS().recordCount(), 1);
    EXPECT_EQ(m_users->MainCDS().fieldByName(QStringLiteral("LOGINNAME")).asString(), "CLERK");
    DataSet &items = m_users->cdsUserItems();
    QList<std::pair<int, int>> order;
    for (items.first(); !items.eof(); items.next())
        order.append({items.fieldByName(QStringLiteral("FIELDNO1")).asInteger(),
                      items.fieldByName(QStringLiteral("FIELDNO2")).asInteger()});
    const QList<std::pair<int, int>> expected = {{2, 0}, {2, 5}, {16, 0}, {50, 3}};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(m_users->cdsUserAgents().recordCount(), 1);
    EXPECT_EQ(m_users->cdsUserAgents().fieldByName(QStringLiteral("PROFILE_LINKNO")).asLargeInt(), 77);
}

TEST_F(TDMLocalUserProfileTest, NewLoginRowsTakeSuccessiveTemporaryKeysAndLoadNoOtherLogin)
{
    const qint64 first = m_users->LoadUserProfile(false, -1);
    EXPECT_LT(first, -1);
    // The new row only, still being inserted: no login of the agency is loaded with it.
    EXPECT_EQ(m_users->MainCDS().state(), DataSetState::Insert);
    EXPECT_EQ(m_users->MainCDS().recordCount(), 0);
    EXPECT_EQ(m_users->NewUserProfile(), first - 1);
    EXPECT_EQ(m_users->MainCDS().fieldByName(QStringLiteral("USERPROFILENO")).asLargeInt(), first - 1);
}

TEST_F(TDMLocalUserProfileTest, CreateUserStoresAUserLoginWithAPasswordHash)
{
    actAsSysdba();
    const qint64 key = m_users->CreateUser(QStringLiteral("newbie"), QStringLiteral("Secret#2024x"));
    EXPECT_GT(key, 0);
    EXPECT_EQ(value(QStringLiteral("select LOGINNAME from USERPROFILE where USERPROFILENO=%1").arg(key)).toString(),
              "NEWBIE");
    EXPECT_EQ(count(QStringLiteral("select AUTHORIZATION from USERPROFILE where USERPROFILENO=%1").arg(key)), 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from USERPROFILE where USERPROFILENO=%1 and "
                                   "CURRENTPASSWORDHASH is not null and LOGINPASSWORD is null")
                        .arg(key)),
              1);
}

TEST_F(TDMLocalUserProfileTest, TheEnabledLoginListIsAskedOnceUntilALoginIsSaved)
{
    seedUser(4301, "CLERK", 1);
    seedUser(4302, "ABLE", 1);
    seedUser(4303, "OFF", 1, "N");
    const QString first = m_users->GetUserList(true);
    EXPECT_EQ(first, "ABLE\nBOSS\nCLERK");
    seedUser(4304, "LATE", 1);
    EXPECT_EQ(m_users->GetUserList(true), first);

    actAsSysdba();
    m_users->LoadUserProfile(false, 4301);
    m_users->MainCDS().edit();
    m_users->MainCDS().fieldByName(QStringLiteral("USERNAME")).setAsString(QStringLiteral("Clerk"));
    m_users->ApplyUpdates(QStringLiteral("Login"));
    EXPECT_EQ(m_users->GetUserList(true), "ABLE\nBOSS\nCLERK\nLATE");
}

TEST_F(TDMLocalUserProfileTest, TheFullLoginListStaysAfterAReconnect)
{
    seedUser(4301, "CLERK", 1);
    const QString kept = m_users->GetUserList(false);
    seedUser(4302, "LATE", 1);
    m_users->AfterConnect();
    EXPECT_EQ(m_users->GetUserList(false), kept);
    EXPECT_TRUE(m_users->GetUserList(true).contains(QStringLiteral("LATE")));
}

TEST_F(TDMLocalUserProfileTest, AResetPasswordIsStoredExpiredAndAReusedOneIsRefused)
{
    actAsSysdba();
    const qint64 key = m_users->CreateUser(QStringLiteral("resetme"), QStringLiteral("Secret#2024x"));
    const QString before =
        value(QStringLiteral("select CURRENTPASSWORDHASH from USERPROFILE where USERPROFILENO=%1").arg(key)).toString();
    m_users->ResetPassword(QStringLiteral("Other#2024y"), QStringLiteral("RESETME"));
    EXPECT_NE(value(QStringLiteral("select CURRENTPASSWORDHASH from USERPROFILE where USERPROFILENO=%1").arg(key)).toString(),
              before);
    EXPECT_EQ(count(QStringLiteral("select count(*) from USERPROFILE where USERPROFILENO=%1 and PSWDLASTMOD is null")
                        .arg(key)),
              1);
    EXPECT_EQ(failureOf<Exception>([&] { m_users->ValidatePassword(QStringLiteral("Secret#2024x"), key); }),
              "Password Has Been Used Before");
}

TEST_F(TDMLocalUserProfileTest, AnAdministratorOtherThanSysdbaMakesNoLogin)
{
    EXPECT_EQ(failureOf<Exception>([&] { m_users->CreateUser(QStringLiteral("sneaky"), QStringLiteral("Secret#2024x")); }),
              "Only SYSDBA can change security settings.");
    EXPECT_EQ(count(QStringLiteral("select count(*) from USERPROFILE where LOGINNAME='SNEAKY'")), 0);
}

TEST_F(TDMLocalUserProfileTest, AUserKeepsOnlyHerOwnFileHandoffChoices)
{
    // Agnes, an ordinary user, next to Boris whose choices she must not touch.
    seedUser(4301, "AGNES", 1);
    seedUser(4302, "BORIS", 1);
    run(QStringLiteral("update USERPROFILE set HANDOFFSETTING='ADDRIDX=1' where USERPROFILENO=4301"));
    run(QStringLiteral("update USERPROFILE set HANDOFFSETTING='ADDRIDX=3' where USERPROFILENO=4302"));
    m_session->SetUserProfileNo(4301);
    m_session->SetUserAuthorization(1);
    const auto stored = [](qint64 no) {
        return value(QStringLiteral("select HANDOFFSETTING from USERPROFILE where USERPROFILENO=%1").arg(no)).toString();
    };

    EXPECT_EQ(m_users->GetHandoffSetting(QStringLiteral("agnes")), QStringLiteral("ADDRIDX=1"));
    m_users->SaveHandoffSetting(QStringLiteral("Agnes"), QStringLiteral("ADDRIDX=2\r\nSUBDELIM='^'"));
    EXPECT_EQ(stored(4301), QStringLiteral("ADDRIDX=2\r\nSUBDELIM='^'"));

    struct Case
    {
        const char *login;
        const char *refusal;
    };
    const Case refused[] = {
        {"BORIS", "No permission to update other users"},
        {"NOBODY", "Login Does Not Exist"},
        {"", "Login Does Not Exist"},
    };
    for (const Case &c : refused) {
        SCOPED_TRACE(c.login);
        const QString login = QString::fromLatin1(c.login);
        EXPECT_EQ(failureOf<Exception>([&] { m_users->SaveHandoffSetting(login, QStringLiteral("ADDRIDX=5")); }),
                  c.refusal);
        EXPECT_EQ(failureOf<Exception>([&] { m_users->GetHandoffSetting(login); }), c.refusal);
    }
    EXPECT_EQ(stored(4302), QStringLiteral("ADDRIDX=3"));
    EXPECT_EQ(stored(4301), QStringLiteral("ADDRIDX=2\r\nSUBDELIM='^'"));

    // An administrator's session changes other logins through the login editor, never through this path.
    m_session->SetUserProfileNo(4300);
    m_session->SetUserAuthorization(0);
    EXPECT_EQ(failureOf<Exception>([&] { m_users->SaveHandoffSetting(QStringLiteral("BORIS"), QString()); }),
              "No permission to update other users");
    EXPECT_EQ(stored(4302), QStringLiteral("ADDRIDX=3"));
}
