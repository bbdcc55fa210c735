/*
 * Drives LoginService against a real agency database: logins, refusals, expiry, locking, rights,
 * logout, password recovery and the log rows they leave. Before each test the fixture removes the
 * agency's users and expiry setting and fetches the agency's cipher key, which seeded password
 * hashes depend on. Tests then seed users by SQL, build a request and log in through new sessions
 * that share one movable clock. The alias in a request is made from the test's name, and a tag
 * added to it stands for a second workstation.
 */
#include "server/loginservice.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/itempool.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmservergroup.h"
#include "platform/keyring.h"
#include "platform/registry.h"

#include "common/settingssandbox.h"
#include "loadagencysettings.h"
#include "common/loopbacksmtpserver.h"
#include "sessiontestfixture.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimeZone>

#include <memory>

namespace {

// The agency nearly all seeded rows belong to; SetUp deletes by this number, so rows a test writes
// for another agency need clearing by that test.
const qint64 Agency = 41;
const QString Password = QStringLiteral("Right#Pass1");

// A clock the test moves; sessions read it as their current UTC time.
struct TestClock
{
    QDateTime now = QDateTime(QDate(2026, 3, 2), QTime(9, 0), QTimeZone::utc());
    std::function<QDateTime()> function()
    {
        // Captures the clock itself and not its present time, so moving now also moves sessions
        // that already exist. The clock therefore has to outlive the sessions using it.
        return [this] { return now; };
    }
};

} // namespace

/*
 * The login service's login, the session's logout and the password recovery
 * against a real agency database, with the settings module's store and
 * groups as the program gives them.
 */
class LoginServiceTest : public SessionTestFixture
{
public:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        // The lock messages contain dates formatted by QLocale. Fixing the default locale keeps
        // that text independent of the machine's regional settings.
        QLocale::setDefault(QLocale::c());
    }

    static void TearDownTestSuite()
    {
        QLocale::setDefault(QLocale::c());
        SessionTestFixture::TearDownTestSuite();
    }

protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Users are inserted with fixed numbers and names, some of them used in more than one
        // test, so earlier ones have to go first.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        // Just the expiry setting is removed, the one setExpiryDays inserts. A test that does not
        // call setExpiryDays thus runs without that row.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO=%1 and FIELDNO=51").arg(Agency));
        // The agency's key, as a first login makes it.
        auto keySession = ServerModuleFixture::makeSession(Agency, QStringLiteral("/key"));
        // The connection has to be held before the settings are loaded, since loading works on a
        // session that has its connection.
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        // Kept in the fixture because the session gives up its connection next, while seedUser
        // needs the key during the test.
        m_key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
    }

    /// An application user with the password `Password`, changed today by the test clock.
    void seedUser(qint64 userProfileNo, const QString &login, const QString &extraColumns = {},
                  const QString &extraValues = {})
    {
        // The hash is encrypted with m_key, so it fits logins of this agency only after SetUp has
        // fetched the key. The change date is written in local time. Extra columns and values are
        // pasted in as text behind a comma: they must correspond in number and order, and a string
        // value brings its own quotes, as 'N' does for KSPENABLED.
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, USERPROFEMAIL, AGENCY_LINKNO%1) values (%2, '%3', 1, '%4', '%5', '%6', %7%8)")
                .arg(extraColumns.isEmpty() ? QString() : u',' + extraColumns)
                .arg(userProfileNo)
                .arg(login)
                .arg(HashAndEncryptPassword(Password, m_key))
                .arg(m_clock.now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                .arg(login.toLower() + QStringLiteral("@agency.example"))
                .arg(Agency)
                .arg(extraValues.isEmpty() ? QString() : u',' + extraValues));
    }

    static void setExpiryDays(int days)
    {
        // A plain insert, meant to be called once in a test; SetUp has removed the row of the test
        // before.
        run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                           "(51, 'PasswordExpireDays', '%1', %2)")
                .arg(days)
                .arg(Agency));
    }

    static QString testName()
    {
        // Used as the alias, so that what is kept per alias in one test is not met again by
        // another.
        return QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    /// A login request of the application user `login` at the alias of this test (with `aliasTag` another one).
    static TLoginRequest request(const QString &login, const QString &password, const QString &aliasTag = {})
    {
        TLoginRequest r;
        r.DBType = 0;
        // Requests with different tags go to the same database under different aliases. What they
        // share must therefore come from the stored rows, which is how the tests imitate two
        // workstations.
        r.AliasName = testName() + aliasTag;
        r.DatabasePath = databasePath();
        r.DBUsername = QStringLiteral("SYSDBA");
        r.AppUsername = login;
        r.AppPassword = password;
        r.AppType = 2000;
        r.AppName = QStringLiteral("Kestrovane");
        // DBPassword, NewPassword and PseudoAppUsername are not filled in here; tests that need an
        // administrator login, a password change or a login on behalf of someone set them on the
        // returned request.
        r.AgencyNo = Agency;
        return r;
    }

    static LoginService login(TBaseDatabaseDataModule &session)
    {
        // Builds a new service for each call, with the settings store and group source it needs.
        // What carries over between two calls on one session is therefore held by the session or
        // the database, not by the service.
        return LoginService(session, std::make_shared<GlobalSettingsServerStore>(),
                            std::make_shared<GroupMembersServerSource>());
    }

    std::unique_ptr<TBaseDatabaseDataModule> newSession()
    {
        auto session = std::make_unique<TBaseDatabaseDataModule>();
        // The clock is set before the session is handed out, so the login already reads test time
        // for expiry and locking.
        session->SetClock(m_clock.function());
        return session;
    }

    /// The failure of a login in a new session, "(no failure)" when it succeeds (the session logs out again).
    QString loginFailure(const TLoginRequest &r)
    {
        auto session = newSession();
        // The login is expected to either succeed or throw this base class or one derived from it;
        // the returned text is what the tests compare, so they need not repeat the cleanup below.
        const QString failure = failureOf<EVelorDatabaseException>([&] { login(*session).Login(r); });
        // Goes by the session's own state and not by the text. After a success the session is
        // logged out, so that the next login starts without it; after a failure the checks below
        // make sure that neither a session ID nor a connection remains.
        if (session->LoggedIn()) {
            session->Logout();
        } else {
            // A failed login leaves nothing behind.
            EXPECT_TRUE(session->SessionID().isEmpty());
            EXPECT_EQ(session->DatabaseConnectionCount(), 0);
        }
        return failure;
    }

    static int failedCount(qint64 userProfileNo)
    {
        // Reads the stored counter, which is where failures from different aliases meet.
        return value(QStringLiteral("select FAILEDLOGINCOUNT from USERPROFILE where USERPROFILENO=%1").arg(userProfileNo))
            .toInt();
    }

    // Filled by SetUp; the key seedUser encrypts password hashes with.
    CipherKey m_key{};
    // Belongs to the fixture, so it outlives the sessions a test body creates.
    TestClock m_clock;
};

TEST_F(LoginServiceTest, EachRefusalGivesItsOwnExceptionAndText)
{
    seedUser(4101, QStringLiteral("AGENT41"));
    seedUser(4102, QStringLiteral("OFF41"), QStringLiteral("KSPENABLED"), QStringLiteral("'N'"));
    seedUser(4103, QStringLiteral("NOHASH41"));
    // seedUser always writes a hash, so the case of a user without one is made afterwards.
    run("update USERPROFILE set CURRENTPASSWORDHASH=null where USERPROFILENO=4103");
    seedUser(4104, QStringLiteral("STALE41"));
    // With expiry set to 30 days below, 31 days ago is past the limit, while the 29 days of
    // RECENT41 are still within it.
    run(QStringLiteral("update USERPROFILE set PSWDLASTMOD='%1' where USERPROFILENO=4104")
            .arg(m_clock.now.toLocalTime().addDays(-31).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    seedUser(4105, QStringLiteral("NEVER41"));
    // A null date stands for a password that was never changed, which is refused as expired
    // however recently the user was created.
    run("update USERPROFILE set PSWDLASTMOD=null where USERPROFILENO=4105");
    seedUser(4106, QStringLiteral("RECENT41"));
    run(QStringLiteral("update USERPROFILE set PSWDLASTMOD='%1' where USERPROFILENO=4106")
            .arg(m_clock.now.toLocalTime().addDays(-29).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))));
    setExpiryDays(30);

    TLoginRequest onBehalf = request(QStringLiteral("sysdba"), QStringLiteral("Db#Pass"));
    // Differs from the AppPassword of this request in letter case alone. The comparison must be
    // exact, so the login is refused, while the copy below with equal passwords gets in.
    onBehalf.DBPassword = QStringLiteral("DB#PASS");
    onBehalf.PseudoAppUsername = QStringLiteral("AGENT41");
    TLoginRequest onBehalfRight = onBehalf;
    onBehalfRight.AppPassword = onBehalfRight.DBPassword;
    // Has no login name and no password, just a name to act for. Naming a user this way must not
    // be enough to get in.
    TLoginRequest pseudoService = request({}, {});
    pseudoService.AppType = 2050;
    pseudoService.PseudoAppUsername = QStringLiteral("AGENT41");
    TLoginRequest withNewPassword = request(QStringLiteral("never41"), Password);
    withNewPassword.NewPassword = QStringLiteral("Brand#New2");

    struct Case
    {
        const char *name;
        TLoginRequest request;
        QString expected;
    };
    const QString invalid = QStringLiteral("Invalid Username/Password");
    // The cases run in this order and share their users. The refusal of NEVER41 has to come before
    // the case that replaces its password, and the checks after the loop rely on that replacement
    // having happened.
    const Case cases[] = {
        {"right password", request(QStringLiteral("agent41"), Password), "(no failure)"},
        {"wrong password", request(QStringLiteral("AGENT41"), QStringLiteral("wrong")), invalid},
        {"empty password", request(QStringLiteral("AGENT41"), {}), invalid},
        {"unknown user", request(QStringLiteral("GHOST41"), Password), invalid},
        {"user without a stored hash", request(QStringLiteral("NOHASH41"), Password), invalid},
        {"user disabled for this program", request(QStringLiteral("OFF41"), Password), "KSW Disabled for this user"},
        {"password older than the expiry days", request(QStringLiteral("STALE41"), Password), "Password is expired"},
        {"password never changed", request(QStringLiteral("NEVER41"), Password), "Password is expired"},
        {"password changed within the expiry days", request(QStringLiteral("RECENT41"), Password), "(no failure)"},
        {"expired password replaced at login", withNewPassword, "(no failure)"},
        {"administrator on behalf with the password in another case", onBehalf, invalid},
        {"administrator on behalf", onBehalfRight, "(no failure)"},
        {"service pseudo login without the administrator form", pseudoService, invalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(loginFailure(c.request), c.expected);
    }

    // The exception classes tell the callers' result codes apart.
    run("update USERPROFILE set FAILEDLOGINCOUNT=0");
    // One session serves three failing logins in a row. That works because a failed login gives
    // its connection back; a session still connected would be refused as already connected.
    auto session = newSession();
    EXPECT_THROW(login(*session).Login(request(QStringLiteral("AGENT41"), QStringLiteral("wrong"))),
                 EVelorDatabaseLoginInvalidLoginException);
    EXPECT_THROW(login(*session).Login(request(QStringLiteral("OFF41"), Password)),
                 EVelorDatabaseLoginUserDisabledException);
    EXPECT_THROW(login(*session).Login(request(QStringLiteral("STALE41"), Password)),
                 EVelorDatabaseLoginPasswordExpiredException);
    // The session still knows the reason after the exception, although the login itself was
    // undone.
    EXPECT_TRUE(session->PasswordExpired());
    // The new password is stored and the old one is refused from now on.
    EXPECT_EQ(loginFailure(request(QStringLiteral("NEVER41"), QStringLiteral("Brand#New2"))), "(no failure)");
    // Together with the line before, this shows that the replacement was stored: the new password
    // works without being sent as a change, and the old one is now simply wrong.
    EXPECT_EQ(loginFailure(request(QStringLiteral("NEVER41"), Password)), invalid);
}

// Does not call setExpiryDays, so SetUp has left no expiry setting. KEPT41 has a change date and
// gets in; FRESH41 has none and is sent to change its password all the same.
TEST_F(LoginServiceTest, APasswordNeverChangedMustBeReplacedEvenWhenPasswordsDoNotAge)
{
    seedUser(4121, QStringLiteral("FRESH41"));
    run("update USERPROFILE set PSWDLASTMOD=null where USERPROFILENO=4121");
    seedUser(4122, QStringLiteral("KEPT41"));

    EXPECT_EQ(loginFailure(request(QStringLiteral("FRESH41"), Password)), QStringLiteral("Password is expired"));
    EXPECT_EQ(loginFailure(request(QStringLiteral("KEPT41"), Password)), "(no failure)");
    TLoginRequest replaced = request(QStringLiteral("FRESH41"), Password);
    replaced.NewPassword = QStringLiteral("Brand#New2");
    EXPECT_EQ(loginFailure(replaced), "(no failure)");
    // Logs in with the replaced password and no NewPassword, so the change must have been saved
    // along with a change date.
    EXPECT_EQ(loginFailure(request(QStringLiteral("FRESH41"), QStringLiteral("Brand#New2"))), "(no failure)");
}

TEST_F(LoginServiceTest, ALoggedInSessionKnowsItsUserAndRightsAndLogsOut)
{
    // The extra column gives the user an agent profile, 77, which the session must report after
    // login.
    seedUser(4111, QStringLiteral("AGENT41"), QStringLiteral("KSPDEFAGENTPROFILE_LINKNO"), QStringLiteral("77"));
    // Item 2 with the value 3 is expected to come out as read and write access to individual
    // profiles.
    run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                       "AGENCY_LINKNO) values (4111, 2, 0, 3, %1)")
            .arg(Agency));
    auto session = newSession();
    // The name is typed in lower case; the session reports it as stored, in capitals.
    login(*session).Login(request(QStringLiteral("agent41"), Password));
    EXPECT_TRUE(session->LoggedIn());
    EXPECT_FALSE(session->SessionID().isEmpty());
    EXPECT_EQ(session->Username(), QStringLiteral("AGENT41"));
    EXPECT_EQ(session->UserProfileNo(), 4111);
    EXPECT_EQ(session->UserAuthorization(), 1);
    EXPECT_EQ(session->KSAgentProfileNo(), 77);
    EXPECT_EQ(session->KSUserPermissions().IndProfileAccessRights(), TSecAccessType::atRead | TSecAccessType::atWrite);
    // No other test here seeds user 4111, so a count of one means that this login wrote exactly
    // one row. The count is taken before the second attempt below.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION='Login' and RECNO=4111 and "
                                   "DESCRIPTION like 'Application = Kestrovane, SessionID = %'"))
                  .toInt(),
              1);
    // A second login on a connected session is refused before anything changes: the logout
    // afterwards still finds the first login in place and logs it.
    EXPECT_EQ(failureOf<EVelorDatabaseLoginException>(
                  [&] { login(*session).Login(request(QStringLiteral("agent41"), Password)); }),
              QStringLiteral("TBaseDatabaseDataModule.Login: Database Already Connected"));
    session->Logout();
    EXPECT_FALSE(session->LoggedIn());
    EXPECT_TRUE(session->SessionID().isEmpty());
    EXPECT_EQ(session->DatabaseConnectionCount(), 0);
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION='Logout' and RECNO=4111").toInt(), 1);
}

TEST_F(LoginServiceTest, CardNumbersStayMaskedForALoginWhoseItemSaysSoAndForASessionNeverLoggedIn)
{
    // Before any login the session has no user to ask, and the answer is the cautious one: masked.
    EXPECT_TRUE(newSession()->KSUserPermissions().MaskCreditCardNos());
    const struct
    {
        qint64 user;
        const char *login;
        int item; ///< -1: no item
        // A login without the item sees full numbers, and so does one whose item is 0; just the
        // value 1 masks. This differs from a session that never logged in, which masks without any
        // item.
        bool masked;
    } cases[] = {{4151, "NOITEM51", -1, false}, {4152, "MASKED51", 1, true}, {4153, "SHOWN51", 0, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        seedUser(c.user, QLatin1String(c.login));
        // With -1 no row is written, so that a missing item and an item of 0 are tested as two
        // different things.
        if (c.item >= 0)
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (%1, 51, 0, %2, %3)")
                    .arg(c.user)
                    .arg(c.item)
                    .arg(Agency));
        auto session = newSession();
        login(*session).Login(request(QString::fromLatin1(c.login).toLower(), Password));
        EXPECT_EQ(session->KSUserPermissions().MaskCreditCardNos(), c.masked);
        session->Logout();
    }
}

TEST_F(LoginServiceTest, AMenuRightIsOffOnTheServerOnlyWhenTheLoginsItemSaysSo)
{
    // 1113: the document templates, whose saves the server refuses to a login without the right.
    const struct
    {
        qint64 user;
        const char *login;
        int item; ///< -1: no item
        // The item works the other way round from the card number one: 0 takes the right away,
        // while 1 or no item leaves it.
        bool disabled;
    } cases[] = {{4161, "NOMENU61", -1, false}, {4162, "MENUON62", 1, false}, {4163, "MENUOFF63", 0, true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.login);
        seedUser(c.user, QLatin1String(c.login));
        if (c.item >= 0)
            run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                               "AGENCY_LINKNO) values (%1, 1113, 0, %2, %3)")
                    .arg(c.user)
                    .arg(c.item)
                    .arg(Agency));
        auto session = newSession();
        login(*session).Login(request(QString::fromLatin1(c.login).toLower(), Password));
        EXPECT_EQ(session->KSUserPermissions().MenuItemDisabled(1113), c.disabled);
        // 1110 has no item in any of the cases, so it must stay available even for the user who
        // lost 1113; an item counts for its own number alone.
        EXPECT_FALSE(session->KSUserPermissions().MenuItemDisabled(1110));
        session->Logout();
    }
}

TEST_F(LoginServiceTest, TheRightsComeFromTheItemsOfTheCallingProgramTheUsersGroupAndTheAgencysGroups)
{
    // Rows that refer to others go first: items before their security group, bank groups before
    // GROUPS, and GROUPS before its types. In this order no row is left pointing to a deleted one.
    for (const char *table : {"GROUPSECURITYITEM", "GROUPSECURITY", "BANKGROUPS", "GROUPS", "GROUPTYPE"})
        run(QStringLiteral("delete from %1").arg(QLatin1String(table)));
    run(QStringLiteral("insert into GROUPSECURITY (GROUPSECURITYNO, NAME, AGENCY_LINKNO) values (9, 'Desk', %1)")
            .arg(Agency));
    // The group grants item 3 with the value 1, which is read access to company profiles and
    // nothing for individual ones.
    run("insert into GROUPSECURITYITEM (GROUPSECURITY_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE) values (9, 3, 0, 1)");
    run("insert into GROUPTYPE values (12, 'Bank')");
    run(QStringLiteral("insert into GROUPS (GROUPNO, GROUPTYPE_LINKNO, GROUPS, AGENCY_LINKNO) values (5, 12, 'Banks', %1)")
            .arg(Agency));
    // Banks 7 and 8 belong to group 5. The user's back-office item 5300 holds the value 5, which
    // leads through this group to the bank list "7,8".
    for (const int bank : {7, 8})
        run(QStringLiteral("insert into BANKGROUPS (GROUPS_LINKNO, BANK_LINKNO, AGENCY_LINKNO) values (5, %1, %2)")
                .arg(bank)
                .arg(Agency));
    // Ties the user to security group 9, which takes the place of the user's own items for this
    // program.
    seedUser(4141, QStringLiteral("GROUPIE41"), QStringLiteral("KSPGROUPSECURITY_LINKNO"), QStringLiteral("9"));
    // The user's own item of this program gives way to the group's; the back-office items name a bank group.
    for (const auto &[fieldNo1, value] : {std::pair{2, 3}, {5000, 1}, {5300, 5}})
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (4141, %1, 0, %2, %3)")
                .arg(fieldNo1)
                .arg(value)
                .arg(Agency));
    run(QStringLiteral("insert into USERSECURITYAGENTS (USERPROFILE_LINKNO, PROFILE_LINKNO, AGENCY_LINKNO) values "
                       "(4141, 501, %1)")
            .arg(Agency));

    auto program = newSession();
    login(*program).Login(request(QStringLiteral("GROUPIE41"), Password));
    EXPECT_EQ(program->KSUserPermissions().ComProfileAccessRights(), TSecAccessTypes(TSecAccessType::atRead));
    // The user's own item 2 holds 3, which gives read and write when the user has no group. Here
    // it must give nothing, because the group's items replace the user's instead of adding to
    // them.
    EXPECT_EQ(program->KSUserPermissions().IndProfileAccessRights(), TSecAccessTypes());
    EXPECT_EQ(program->KSUserPermissions().UserSecurityAgents(), (QList<qint64>{501}));
    program->Logout();

    TLoginRequest backOffice = request(QStringLiteral("GROUPIE41"), Password);
    // The same user under another application type: the login then reads the back-office items,
    // which stay the user's own.
    backOffice.AppType = 1;
    auto books = newSession();
    login(*books).Login(backOffice);
    EXPECT_TRUE(books->VQZUserPermissions().VQZEnabled());
    EXPECT_EQ(books->VQZUserPermissions().AllowBankList(), QStringLiteral("7,8"));
    EXPECT_TRUE(books->KSUserPermissions().UserSecurityAgents().isEmpty()) << "agents are this program's only";
    books->Logout();
}

TEST_F(LoginServiceTest, TheThirdWrongPasswordLocksTheUserForThirtyMinutesOnEveryWorkstation)
{
    seedUser(4121, QStringLiteral("AGENT41"));
    const QString wrong = QStringLiteral("wrong");
    const QString invalid = QStringLiteral("Invalid Username/Password");

    // Two failures, then the right password: the count starts again.
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), wrong)), invalid);
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), wrong)), invalid);
    // Two failures are counted and the user is not locked yet; the limit is the third.
    EXPECT_EQ(failedCount(4121), 2);
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), Password)), "(no failure)");
    EXPECT_EQ(failedCount(4121), 0);

    // Failures counted by two workstations add up.
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), wrong)), invalid);
    // The first failure after the reset came from the first workstation and this one is from the
    // second. The next wrong password is thus the third in total, though neither alias has seen
    // three.
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), wrong, QStringLiteral("-second"))), invalid);
    // Kept apart from loginFailure because the exception class matters here as well as the text:
    // the third wrong password is reported as a lock and not as an invalid login.
    auto third = newSession();
    // The user reads when the lock ends; the logged row says that the user was locked.
    EXPECT_EQ(failureOf<EVelorDatabaseLoginUserAccountLockedException>(
                  [&] { login(*third).Login(request(QStringLiteral("AGENT41"), wrong)); }),
              QStringLiteral("User %1/AGENT41 has been locked until %2")
                  .arg(testName().toUpper(),
                       ItemPoolSupport::DateTimeText(m_clock.now.addSecs(30 * 60).toLocalTime())));
    // Remembered because the clock is moved from here on, while the end of the lock stays 30
    // minutes after this moment.
    const QDateTime lockedAt = m_clock.now;
    // The pattern ends with "has been locked", so the stored description must not carry the end
    // time that the user reads in the message.
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION='LoginException' and RECNO=4121 and "
                    "DESCRIPTION like '% has been locked'")
                  .toInt(),
              1);

    // Ten minutes later the right password does not help, on the other workstation either.
    m_clock.now = lockedAt.addSecs(10 * 60);
    // The clock starts at 9:00 UTC, so the lock ends at 9:30 UTC, shown in local time. At ten
    // minutes past the message gives that same end and 00:20:00 left: another attempt does not
    // prolong the lock.
    const QString until = QLocale().toString(lockedAt.addSecs(30 * 60).toLocalTime(), QLocale::ShortFormat);
    struct Case
    {
        const char *name;
        QString aliasTag;
    };
    for (const Case &c : {Case{"first workstation", {}}, Case{"second workstation", QStringLiteral("-second")}}) {
        SCOPED_TRACE(c.name);
        auto session = newSession();
        // The message names the alias the attempt came from, so the two workstations get different
        // texts about one and the same lock.
        EXPECT_EQ(failureOf<EVelorDatabaseLoginUserAccountLockedException>(
                      [&] { login(*session).Login(request(QStringLiteral("AGENT41"), Password, c.aliasTag)); }),
                  QStringLiteral("User %1/AGENT41 is locked until %2 (00:20:00)").arg((testName() + c.aliasTag).toUpper(), until));
    }
    // One second before the end the lock still holds, with 00:00:01 left. At exactly 30 minutes,
    // tested next, it no longer does.
    m_clock.now = lockedAt.addSecs(29 * 60 + 59);
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), Password)),
              QStringLiteral("User %1/AGENT41 is locked until %2 (00:00:01)").arg(testName().toUpper(), until));

    // Thirty minutes after the lock the right password logs in and lifts the lock.
    m_clock.now = lockedAt.addSecs(30 * 60);
    // The lock was set through the first alias and is lifted through the second, so its state is
    // read from the user's row and not from something kept per workstation.
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT41"), Password, QStringLiteral("-second"))), "(no failure)");
    // The successful login clears the date and the count together, so a later wrong password
    // starts counting from one again.
    EXPECT_TRUE(value("select LOCKEDDATE from USERPROFILE where USERPROFILENO=4121").isNull());
    EXPECT_EQ(failedCount(4121), 0);
}

// A right password with no failures behind it writes nothing to the user's
// row: another workstation's transaction holding that row does not hold up
// the same user's login.
TEST_F(LoginServiceTest, ALoginWithNoFailuresToClearLeavesTheUsersRowAlone)
{
    seedUser(4131, QStringLiteral("AGENT43"));
    // A connection separate from those of the sessions, so that its transaction competes with
    // theirs for the row.
    FbAttachment other;
    other.attach(databasePath(), DatabaseCreator::defaultLogin());
    FbTransaction holding(other);
    // Sets the column to its own value: no data changes, but the row is held by this open
    // transaction. A login that updated the row would run into it.
    FbStatement edit(other, holding,
                     QStringLiteral("update USERPROFILE set USERPROFEMAIL=USERPROFEMAIL where USERPROFILENO=4131"));
    edit.execute(holding);

    // Both logins have to run while the other transaction is still open; after the rollback
    // nothing would be in their way and the test would prove nothing.
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT43"), Password)), "(no failure)");
    EXPECT_EQ(loginFailure(request(QStringLiteral("AGENT43"), Password, QStringLiteral("-second"))), "(no failure)");
    holding.rollback();
    EXPECT_EQ(failedCount(4131), 0);
}

TEST_F(LoginServiceTest, RecoveryMailsATemporaryPasswordThatMustBeChangedAtTheNextLogin)
{
    seedUser(4131, QStringLiteral("RECOVER41"));
    setExpiryDays(30);
    // The relay account, used in three places: the server accepts it, the registry settings name
    // it, and the received message must show it as the login.
    const QString mailUser = QStringLiteral("relay.user");
    const QString mailPassword = QStringLiteral("Relay#Secret9");
    LoopbackSmtpServer server(mailUser, mailPassword);
    // The server has to be listening before its port is written to the settings below.
    ASSERT_TRUE(server.waitUntilListening());

    SettingsSandbox settings;
    const QString smtpKey = QStringLiteral("\\Software\\velor\\appserver\\SMTP");
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    Registry::writeDWord(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Port"), server.port());
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("UserName"), mailUser);
    Registry::writeDWord(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("AuthType"), 1);
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Sender"), QStringLiteral("desk@agency.example"));
    // The account password in its older form, under the key built from the default key text.
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("PasswordEncrypt"),
                          EncryptStringToHex(mailPassword, HexToKey(TextToHexKey(QStringLiteral("KestrovaneSMTP")))));
    // A keyring in memory stands in for the system's while the mail settings are used, and is
    // taken out again after the recovery.
    Keyring::setBackend(std::make_unique<MemoryKeyring>());

    TRecoverPasswordRequest recovery;
    recovery.AliasName = testName();
    recovery.DatabasePath = databasePath();
    recovery.DBUsername = QStringLiteral("SYSDBA");
    recovery.AppUsername = QStringLiteral("Recover41");
    recovery.EmailAddress = QStringLiteral("RECOVER41@Agency.Example");
    recovery.AgencyNo = Agency;

    struct Refusal
    {
        const char *name;
        QString appUser;
        QString email;
        QString expected;
    };
    // Each case gets one thing wrong: the address of an existing user, or the name. Both give the
    // same text, so the answer does not reveal whether the user exists.
    const Refusal refusals[] = {
        {"another address", QStringLiteral("Recover41"), QStringLiteral("someone@agency.example"),
         "Invalid Username/Password"},
        {"unknown user", QStringLiteral("Ghost41"), QStringLiteral("recover41@agency.example"),
         "Invalid Username/Password"},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        TRecoverPasswordRequest refused = recovery;
        refused.AppUsername = r.appUser;
        refused.EmailAddress = r.email;
        auto session = newSession();
        EXPECT_EQ(failureOf<EVelorDatabaseLoginInvalidLoginException>(
                      [&] { login(*session).RecoverPassword(refused); }),
                  r.expected);
        // A refused recovery gives its connection back, just as a refused login does.
        EXPECT_EQ(session->DatabaseConnectionCount(), 0);
    }
    TRecoverPasswordRequest administrator = recovery;
    administrator.AppUsername = QStringLiteral("sysdba");
    // The administrator is turned down by the result code 2 and not by an exception, unlike the
    // refusals above.
    EXPECT_EQ(login(*newSession()).RecoverPassword(administrator), 2);
    // Two refusals and the administrator's request have gone by, and no mail may have been sent;
    // the first message the server gets is then the one from the recovery below.
    EXPECT_TRUE(server.firstMessage().isEmpty());

    auto session = newSession();
    // The rest of the test reads the mail and the password in it, so it stops here unless the
    // result is 0.
    ASSERT_EQ(login(*session).RecoverPassword(recovery), 0);
    Keyring::setBackend(nullptr);

    const QJsonObject message = server.firstMessage();
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(message.value("subject").toString(), QStringLiteral("Password Reset"));
    EXPECT_EQ(message.value("login").toString(), mailUser);
    EXPECT_EQ(message.value("mail_from").toString(), QStringLiteral("desk@agency.example"));
    // Mail uses CRLF line ends, while the expected text below is written with plain line feeds.
    const QString body = message.value("body").toString().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QString marker = QStringLiteral("New Password: ");
    const qsizetype at = body.indexOf(marker);
    // Without the marker the position would be -1, and the text cut out below would not be the
    // password.
    ASSERT_GE(at, 0);
    // Takes the 15 characters behind the marker as the password. The whole body is then compared
    // with these put back in, so a longer or shorter password would fail there too.
    const QString newPassword = body.mid(at + marker.size(), 15);
    EXPECT_EQ(body.trimmed(),
              QStringLiteral("This is the Kestrovane login information you requested: \n\nLogin Name: Recover41\n"
                             "New Password: %1\n\nPlease note: the above password is temporary due to the current "
                             "password management security configuration. You will be prompted to create a new "
                             "password upon logging into Kestrovane.\n\nIf you have any further questions or issues "
                             "with your login please contact your Kestrovane administrator.")
                  .arg(newPassword));

    // The mailed password is the user's now, already expired: the next login must set a new one.
    EXPECT_TRUE(value("select PSWDLASTMOD from USERPROFILE where USERPROFILENO=4131").isNull());
    EXPECT_EQ(loginFailure(request(QStringLiteral("RECOVER41"), Password)), "Invalid Username/Password");
    // The mailed password is right, since the refusal is about expiry and not about an invalid
    // login; it merely cannot be used without a change.
    EXPECT_EQ(loginFailure(request(QStringLiteral("RECOVER41"), newPassword)), "Password is expired");
    TLoginRequest change = request(QStringLiteral("RECOVER41"), newPassword);
    // Sending the mailed password together with a new one completes the recovery: the change is
    // accepted in the login itself.
    change.NewPassword = QStringLiteral("Chosen#Pw42");
    EXPECT_EQ(loginFailure(change), "(no failure)");
}

TEST_F(LoginServiceTest, ADisabledLoginIsRefusedWhateverProgramItNames)
{
    // The counterpart to OFF41: the same back-office item but no disabling flag. It must get in
    // under each type, so a refusal of OFF41 comes from the flag and not from the type.
    seedUser(4151, QStringLiteral("ON41"));
    seedUser(4152, QStringLiteral("OFF41"), QStringLiteral("KSPENABLED"), QStringLiteral("'N'"));
    // Back-office access (item 5000) for both: only the back office's own check may let a login in there.
    for (const qint64 user : {4151, 4152})
        run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                           "AGENCY_LINKNO) values (%1, 5000, 0, 1, %2)")
                .arg(user)
                .arg(Agency));
    const QString disabled = QStringLiteral("KSW Disabled for this user");
    const QString admitted = QStringLiteral("(no failure)");
    struct Case
    {
        int appType;
        QString disabledLogin;
    };
    // Type 1 is the back office, which goes by item 5000 and so admits OFF41. The other types
    // listed, 0 and 7 among them, are refused: a request cannot get round the flag by naming a
    // different program number.
    const Case cases[] = {{0, disabled}, {1, admitted}, {7, disabled}, {2000, disabled}, {2005, disabled}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.appType);
        TLoginRequest off = request(QStringLiteral("OFF41"), Password);
        off.AppType = c.appType;
        EXPECT_EQ(loginFailure(off), c.disabledLogin);
        TLoginRequest on = request(QStringLiteral("ON41"), Password);
        on.AppType = c.appType;
        EXPECT_EQ(loginFailure(on), admitted);
    }
}

TEST_F(LoginServiceTest, RightsAreReadByLoginAndAgencyAndCachedApart)
{
    const qint64 otherAgency = 42;
    // SetUp clears agency 41 alone, so the rows this test writes for agency 42 are removed here.
    run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(otherAgency));
    run(QStringLiteral("delete from USERSECURITYITEM where AGENCY_LINKNO=%1").arg(otherAgency));
    // Agency 42 has a key of its own. It is fetched the way SetUp does it, under another alias,
    // and the password hash below must be encrypted with it.
    auto keySession = ServerModuleFixture::makeSession(otherAgency, QStringLiteral("/key42"));
    keySession->GrabDatabaseConnection(QStringLiteral("Key"));
    loadAgencySettings(*keySession);
    const CipherKey otherKey = keySession->CipherKey128();
    keySession->ReleaseDatabaseConnection(true);

    // The same login name in both agencies; agency 42's login may write leisure profiles.
    seedUser(4161, QStringLiteral("TWIN41"));
    // Written by hand because seedUser always uses agency 41 and its key. The user number differs,
    // 4261 against 4161, but name and password are the same.
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                       "PSWDLASTMOD, AGENCY_LINKNO) values (4261, 'TWIN41', 1, '%1', '%2', %3)")
            .arg(HashAndEncryptPassword(Password, otherKey))
            .arg(m_clock.now.toLocalTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
            .arg(otherAgency));
    run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                       "AGENCY_LINKNO) values (4261, 2, 0, 3, %1)")
            .arg(otherAgency));
    // An item of agency 42 naming agency 41's login is none of that login's rights.
    run(QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, "
                       "AGENCY_LINKNO) values (4161, 3, 0, 3, %1)")
            .arg(otherAgency));

    const TSecAccessTypes readWrite = TSecAccessType::atRead | TSecAccessType::atWrite;
    TLoginRequest twin42 = request(QStringLiteral("TWIN41"), Password);
    twin42.AgencyNo = otherAgency;
    // The login with rights goes first on purpose: its rows are then already cached when agency
    // 41's user of the same name logs in.
    auto first = newSession();
    login(*first).Login(twin42);
    EXPECT_EQ(first->UserProfileNo(), 4261);
    EXPECT_EQ(first->KSUserPermissions().IndProfileAccessRights(), readWrite);
    first->Logout();

    // Read after agency 42's rows are cached under the same alias, login and program.
    auto second = newSession();
    login(*second).Login(request(QStringLiteral("TWIN41"), Password));
    // The agency in the request decides which of the two users is meant, since name, password and
    // alias are equal.
    EXPECT_EQ(second->UserProfileNo(), 4161);
    // Read and write here would mean that agency 42's cached rights were handed to this login.
    EXPECT_EQ(second->KSUserPermissions().IndProfileAccessRights(), TSecAccessTypes());
    // Rights here would mean that the item stored by agency 42 under user number 4161 was read
    // without regard to its agency.
    EXPECT_EQ(second->KSUserPermissions().ComProfileAccessRights(), TSecAccessTypes());
    second->Logout();
}

TEST_F(LoginServiceTest, TheLoginHistoryNeverKeepsANameNoLoginHas)
{
    seedUser(4171, QStringLiteral("KNOWN41"));
    // Empties the agency's log, since the test counts rows and other tests log failures for the
    // same agency.
    run(QStringLiteral("delete from CHANGELOG where AGENCY_LINKNO=%1").arg(Agency));
    // Stands for something typed into the name field that belongs to no login, as happens when a
    // password lands there. Such text must not end up in the log.
    const QString typed = QStringLiteral("Typed#Pw41");
    const QString invalid = QStringLiteral("Invalid Username/Password");
    // Repeated on purpose. An unknown name has no USERPROFILE row to count in, yet its failures
    // are counted and the third one locks, as for a real user.
    EXPECT_EQ(loginFailure(request(typed, QStringLiteral("anything"))), invalid);
    EXPECT_EQ(loginFailure(request(typed, QStringLiteral("anything"))), invalid);
    // The third failure locks; the caller still reads the name it typed.
    EXPECT_TRUE(loginFailure(request(typed, QStringLiteral("anything")))
                    .contains(u'/' + typed.toUpper() + QStringLiteral(" has been locked")));
    EXPECT_EQ(loginFailure(request(QStringLiteral("KNOWN41"), QStringLiteral("wrong"))), invalid);

    // Counts the agency's failed-login rows that meet one more condition. The condition is added
    // after the agency number has been filled in, so its own text is not searched for
    // placeholders.
    const auto rows = [](const QString &condition) {
        return value(QStringLiteral("select count(*) from CHANGELOG where AGENCY_LINKNO=%1 and LOGACTION="
                                    "'LoginException' and ")
                         .arg(Agency)
                     + condition)
            .toInt();
    };
    // Looks in the user column and in the description, since the message shown to the caller
    // contains the typed name and could carry it into the log.
    EXPECT_EQ(rows(QStringLiteral("(upper(USERID) containing 'TYPED#PW41' or upper(DESCRIPTION) containing "
                                  "'TYPED#PW41')")),
              0);
    // Three rows, one for each failure including the one that locked: the attempts are recorded,
    // under a fixed text in place of the name.
    EXPECT_EQ(rows(QStringLiteral("USERID='(UNKNOWN LOGIN)'")), 3);
    // A known login's failure keeps its name.
    EXPECT_EQ(rows(QStringLiteral("USERID='KNOWN41'")), 1);
}
