/*
 * Drives the session methods through logins, audit rows, ad-hoc queries, mail and status on a real
 * database, and checks the codes, exact texts and stored rows they leave. SetUp clears agency 0's
 * users and fetches that agency's key, with which the seeding helpers encipher password hashes, so
 * a test seeds its users first and logs in afterwards. A LoginArgs goes through MethodsOnSession,
 * which fills in the database path and gives back a LoginOutcome; loginOnce does this on a session
 * that lives for one attempt. The default database, the list of application server sessions and
 * the keyring are shared by the whole process, so a test that sets one of them also resets it.
 */
#include "features/security/server/tvelorappservermethods.h"

#include "data/dataset/dataset.h"
#include "data/debuglog.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"
#include "data/passwordhash.h"
#include "data/rijndaelcipher.h"
#include "data/taliasregistry.h"
#include "server/loginservice.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/keyring.h"
#include "platform/registry.h"

#include "common/settingssandbox.h"
#include "common/loopbacksmtpserver.h"
#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include <gmock/gmock.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>

namespace {

// Logins through the server's aliases always work on agency 0.
const qint64 Agency = 0;
// seedUser stores the hash of this value and LoginArgs sends it by default, so a login with
// default arguments has the right password for a seeded user. The status test also searches its
// JSON for it.
const QString Password = QStringLiteral("Right#Pass1");
// Lies under HKEY_LOCAL_MACHINE. Aliases are subkeys of its "aliases" key, and the mail settings
// are in its "SMTP" key.
const QString AppServerKey = QStringLiteral("\\Software\\velor\\appserver");

/// What a login brings; the defaults are an application user's login by database path.
struct LoginArgs
{
    QString alias;
    // A marker, not a path: MethodsOnSession::login() replaces it with the test database's path.
    // An empty path is passed on as empty, which is how a test leaves the choice to the alias or
    // to the server's default.
    QString path = QStringLiteral("(database)");
    QString appUser;
    QString appPassword = Password;
    int appType = 2000;
    int dbType = 0;
    qint64 agency = Agency;
    // Empty for a plain login. When it is filled, an expired password is replaced in the same
    // call, or refused with code 8 if it was used before.
    QString newPassword;
    QString pseudoUser;
};

struct LoginOutcome
{
    // Neither this -1 nor the -2 below matches a row of the login table: refusals have codes above
    // 0, and a login without an expired password reports a strength of -1. An outcome that was
    // never filled in therefore cannot pass there.
    int result = -1;
    QString message;
    /// What ExpiredPasswordStrength() answers after the login.
    int expiredStrength = -2;
};

/// The log lines written while it lives, at every priority.
class HeardLog
{
public:
    // The priority is read in the initialiser, before the body lowers it to 0, so the destructor
    // can put back the value that was found.
    HeardLog()
        : m_priority(DebugLog().LogPriority())
    {
        DebugLog().SetLogPriority(0);
        // The lines are static and outlive the object, so those of an earlier HeardLog are dropped
        // before the listener starts to add new ones.
        clear();
        DebugLog().RegisterListener(hear);
    }
    ~HeardLog()
    {
        // Undoes the constructor's steps in reverse, the listener first and the priority last.
        DebugLog().RegisterListener(hear, true);
        DebugLog().SetLogPriority(m_priority);
    }
    // A copy would share the same static lines, and its destructor would take off the listener and
    // reset the priority while the first object still listens.
    HeardLog(const HeardLog &) = delete;
    HeardLog &operator=(const HeardLog &) = delete;

    // Lets one HeardLog serve several cases: cleared before a case, it afterwards holds that
    // case's lines alone.
    void clear()
    {
        const std::lock_guard lock(mutex());
        lines().clear();
    }
    bool contains(const QString &text) const
    {
        // Held for the whole search, so a line that hear() appends from another thread cannot move
        // the list under the iterators. The text must lie within a single line to be found.
        const std::lock_guard lock(mutex());
        return std::any_of(lines().begin(), lines().end(), [&text](const QString &line) { return line.contains(text); });
    }

private:
    // A static inside a function is made on first use, and C++ makes that initialisation
    // thread-safe, so the mutex exists before the first line arrives.
    static std::mutex &mutex()
    {
        static std::mutex heardMutex;
        return heardMutex;
    }
    static QStringList &lines()
    {
        static QStringList heard;
        return heard;
    }
    // Registered as a plain function, so it has no HeardLog object to write to. That is why the
    // lines and their mutex are static.
    static void hear(const QString &line)
    {
        const std::lock_guard lock(mutex());
        lines() << line;
    }

    int m_priority;
};

/// A session with the session methods attached, as the application server makes one per client.
struct MethodsOnSession
{
    MethodsOnSession() { methods.SetDatabaseDM(&session); }
    ~MethodsOnSession()
    {
        // A refused login, or a test that logged out itself, leaves nothing to do here. Otherwise
        // this writes a Logout audit row when the object goes out of scope, so tests that count
        // such rows do it earlier.
        if (session.LoggedIn())
            methods.Logout(sessionId);
    }

    // Both sessionId and outcome.message are written by Login. The sessionId also goes in with
    // whatever the caller left there, which one test uses to offer an old id.
    LoginOutcome login(const LoginArgs &args, const QString &databasePath)
    {
        LoginOutcome outcome;
        // With the default arguments this gives databasePath; a path such as "/x/other.fdb" or an
        // empty one stays as it is.
        const QString path = args.path == QLatin1String("(database)") ? databasePath : args.path;
        outcome.result = methods.Login(args.alias, path, QStringLiteral("SYSDBA"), {}, {}, {}, args.appUser,
                                       args.appPassword, args.appType, QStringLiteral("Kestrovane"), 1, args.dbType,
                                       args.agency, sessionId, outcome.message, {}, args.newPassword,
                                       args.pseudoUser);
        // Asked on the same methods object straight after the login, refused or not, because the
        // answer belongs to that login.
        outcome.expiredStrength = methods.ExpiredPasswordStrength();
        return outcome;
    }

    // Declared before methods, so it is destroyed after it: the pointer given to SetDatabaseDM
    // stays valid for as long as methods exists.
    TBaseDatabaseDataModule session;
    TVelorAppServerMethods methods;
    QString sessionId;
};

} // namespace

/*
 * The session methods against a real agency database: logins by path and by
 * the server's aliases, recovery mail, audit rows, ad-hoc reads and the
 * server's status.
 */
class TVelorAppServerMethodsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        // Comes first because run() and makeSession() below work on the database of the base
        // fixture.
        SessionTestFixture::SetUp();
        // In place before a test writes aliases or mail settings to the registry, and kept until
        // TearDown.
        m_settings = std::make_unique<SettingsSandbox>();
        // Tests reuse fixed numbers such as 111, 131 and 171 for different users, so rows left by
        // an earlier test would clash. Other agencies are not cleared here; seedUserOf() deletes
        // its own number first.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        // Field 51 is PasswordExpireDays, which two tests insert and leave in the table. A
        // remaining row would make passwords expire in tests that did not ask for it.
        run(QStringLiteral("delete from VELOR_SETTINGS where AGENCY_LINKNO=%1 and FIELDNO=51").arg(Agency));
        // The agency's key, as a first login makes it.
        auto keySession = ServerModuleFixture::makeSession(Agency, QStringLiteral("/key"));
        // The connection is held while the settings are loaded, and the key is copied into m_key
        // before the release, so m_key does not depend on keySession afterwards.
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        m_key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
    }

    void TearDown() override
    {
        // Ended before the base fixture, the reverse of the order in SetUp.
        m_settings.reset();
        SessionTestFixture::TearDown();
    }

    /// An application user with the password `Password`, changed now, at `authorization`.
    void seedUser(qint64 userProfileNo, const QString &login, int authorization = 1,
                  const QString &extraColumns = {}, const QString &extraValues = {})
    {
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, USERPROFEMAIL, AGENCY_LINKNO%1) values (%2, '%3', %4, '%5', '%6', '%7', %8%9)")
                .arg(extraColumns.isEmpty() ? QString() : u',' + extraColumns)
                .arg(userProfileNo)
                .arg(login)
                .arg(authorization)
                .arg(HashAndEncryptPassword(Password, m_key))
                .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")))
                .arg(login.toLower() + QStringLiteral("@agency.example"))
                .arg(Agency)
                .arg(extraValues.isEmpty() ? QString() : u',' + extraValues));
    }

    /// An application user of another agency, its password hash enciphered with that agency's own key.
    void seedUserOf(qint64 agency, qint64 userProfileNo, const QString &login, int authorization)
    {
        // SetUp clears agency 0 only, so a row with this number from an earlier run would still be
        // there and block the insert.
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO=%1").arg(userProfileNo));
        // m_key belongs to agency 0 and a hash enciphered with it would not match here. A session
        // on the given agency yields the right key, by the same steps as in SetUp.
        auto keySession = ServerModuleFixture::makeSession(agency, QStringLiteral("/key"));
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        const CipherKey key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, AGENCY_LINKNO) values (%1, '%2', %3, '%4', CURRENT_TIMESTAMP, %5)")
                .arg(userProfileNo)
                .arg(login)
                .arg(authorization)
                .arg(HashAndEncryptPassword(Password, key))
                .arg(agency));
    }

    /// A server alias key with the database login as the installation writes it (user name enciphered).
    static void writeServerAlias(const QString &alias, const QString &path, const QString &dbType = {})
    {
        // "AGENCYDB" becomes the subkey "aliases\AGENCYDB". An empty path leaves out DBPath and an
        // empty dbType leaves out DBType, so a test can register an alias that has a user name but
        // no database.
        const QString key = AppServerKey + QStringLiteral("\\aliases\\") + alias;
        Registry::createKey(HKEY_LOCAL_MACHINE, key);
        if (!path.isEmpty())
            Registry::writeString(HKEY_LOCAL_MACHINE, key, QStringLiteral("DBPath"), path);
        // The phrase is turned into a key, and the user name is enciphered with it and stored as
        // hex text. Alias logins succeed only if the server reads the name back with the same
        // phrase.
        Registry::writeString(HKEY_LOCAL_MACHINE, key, QStringLiteral("UsernameEncrypt"),
                              EncryptStringToHex(QStringLiteral("SYSDBA"),
                                                 HexToKey(TextToHexKey(QStringLiteral("KestrovaneAlias")))));
        if (!dbType.isEmpty())
            Registry::writeString(HKEY_LOCAL_MACHINE, key, QStringLiteral("DBType"), dbType);
    }

    LoginOutcome loginOnce(const LoginArgs &args)
    {
        // A fresh session for each call, logged out by its destructor when the login succeeded.
        // Between two calls just the database and process-wide state carry over, such as the count
        // of wrong passwords that leads to a lock.
        MethodsOnSession attempt;
        const LoginOutcome outcome = attempt.login(args, databasePath());
        if (outcome.result != 0) {
            // A refused login leaves the session as it was.
            EXPECT_FALSE(attempt.session.LoggedIn());
            // A refused login must also give back the connection it used for checking the user.
            EXPECT_EQ(attempt.session.DatabaseConnectionCount(), 0);
        }
        return outcome;
    }

    // Leaves the path at its marker, so the result logs in by path. Tests that want an alias or
    // the default database clear the path afterwards.
    static LoginArgs user(const QString &login, const QString &password = Password)
    {
        LoginArgs args;
        args.appUser = login;
        args.appPassword = password;
        return args;
    }

    // A pointer, so that SetUp decides when the sandbox begins and TearDown can end it before the
    // base fixture goes.
    std::unique_ptr<SettingsSandbox> m_settings;
    // Agency 0's key, set anew in SetUp; seedUser() enciphers with it.
    CipherKey m_key{};
};

// Makes one login per table row, each on its own session, and compares code, text and strength
// level. The codes seen here are 0 for a login, 1 for wrong credentials, 2 for a disabled user, 3
// for an expired password, 8 for a reused one, 9 for an unknown alias and 99 for requests that
// fail for another reason given in the text.
TEST_F(TVelorAppServerMethodsTest, LoginAnswersEachOutcomeWithItsCodeAndText)
{
    seedUser(101, QStringLiteral("AGENT01"));
    // The 'N' in KSPENABLED turns a right password into code 2.
    seedUser(102, QStringLiteral("OFF01"), 1, QStringLiteral("KSPENABLED"), QStringLiteral("'N'"));
    seedUser(103, QStringLiteral("STALE01"));
    // seedUser() dates the password to now, so the 30 days set below do not touch AGENT01. STALE01
    // loses its date and counts as expired at once.
    run("update USERPROFILE set PSWDLASTMOD=null where USERPROFILENO=103");
    run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                       "(51, 'PasswordExpireDays', '30', %1)")
            .arg(Agency));
    // Looked up below as "agencydb" too, which shows that the case of an alias does not matter.
    writeServerAlias(QStringLiteral("AGENCYDB"), databasePath());
    writeServerAlias(QStringLiteral("ORADB"), databasePath(), QStringLiteral("Oracle"));
    // Neither NOPATH nor WORKSTATION has a DBPath on the server. WORKSTATION is also added to the
    // workstation's alias list with a path and logs in through it; NOPATH is found nowhere and
    // ends in 99.
    writeServerAlias(QStringLiteral("NOPATH"), {});
    writeServerAlias(QStringLiteral("WORKSTATION"), {});
    TAliasRegistry(adtIB).AddAlias(QStringLiteral("WORKSTATION"), databasePath());

    // The path has to be cleared, or the marker would turn into the test database's path and the
    // alias would not decide alone.
    auto viaAlias = [](const QString &alias, const QString &login, const QString &password = Password) {
        LoginArgs args = user(login, password);
        args.alias = alias;
        args.path.clear();
        return args;
    };
    // STALE01's password is right but expired, and the new one equals the old, so the answer is 8
    // and not 3.
    LoginArgs reusedPassword = user(QStringLiteral("STALE01"));
    reusedPassword.newPassword = Password;
    // Both credentials are empty and just the pseudo user is named. AGENT01 exists, yet the answer
    // is the one for a wrong password.
    LoginArgs pseudoService = user({}, {});
    pseudoService.appType = 2050;
    pseudoService.pseudoUser = QStringLiteral("AGENT01");
    // AGENT01's own password is right; naming OFF01 as the pseudo user is what gets the login
    // refused.
    LoginArgs pseudoForUser = user(QStringLiteral("AGENT01"));
    pseudoForUser.appType = 2050;
    pseudoForUser.pseudoUser = QStringLiteral("OFF01");
    // Kept out of the table because it needs a default database, which is set after the loop.
    LoginArgs noDatabase = user(QStringLiteral("AGENT01"));
    noDatabase.path.clear();

    struct Case
    {
        const char *name;
        LoginArgs args;
        int result;
        QString message;
    };
    const QString invalid = QStringLiteral("Invalid Username/Password");
    const Case cases[] = {
        {"right password", user(QStringLiteral("agent01")), 0, {}},
        {"wrong password", user(QStringLiteral("AGENT01"), QStringLiteral("wrong")), 1, invalid},
        {"unknown user", user(QStringLiteral("GHOST01")), 1, invalid},
        {"user disabled for this program", user(QStringLiteral("OFF01")), 2, "KSW Disabled for this user"},
        {"password never changed", user(QStringLiteral("STALE01")), 3, "Password is expired"},
        {"new password used before", reusedPassword, 8, "Password Has Been Used Before"},
        {"service pseudo login without the administrator form", pseudoService, 1, invalid},
        {"pseudo login on behalf of another user with a user's password", pseudoForUser, 1, invalid},
        {"server alias", viaAlias(QStringLiteral("agencydb"), QStringLiteral("AGENT01")), 0, {}},
        {"server alias naming the workstation's alias", viaAlias(QStringLiteral("WORKSTATION"), QStringLiteral("AGENT01")),
         0, {}},
        {"unknown alias", viaAlias(QStringLiteral("GHOSTDB"), QStringLiteral("AGENT01")), 9, "Alias GHOSTDB Not Found"},
        {"alias without the application password", viaAlias(QStringLiteral("AGENCYDB"), QStringLiteral("AGENT01"), {}),
         99, "UserName and Password Must Be Specified"},
        {"Oracle alias", viaAlias(QStringLiteral("ORADB"), QStringLiteral("AGENT01")), 99,
         "Oracle database aliases not supported"},
        {"alias without a path anywhere", viaAlias(QStringLiteral("NOPATH"), QStringLiteral("AGENT01")), 99,
         "Alias Not Found: NOPATH"},
        {"neither alias nor path without credentials", [] {
             // A lambda called on the spot, since the path must be cleared inside an initialiser.
             // The expected text shows that missing credentials are reported before the missing
             // database.
             LoginArgs args = user({}, {});
             args.path.clear();
             return args;
         }(),
         99, "UserName and Password Must Be Specified"},
    };
    // The rows run in order on one database, so wrong passwords add up: the third in a row for a
    // name answers 4, a lock. Keep failing rows for AGENT01 few enough that the later ones with
    // code 0 still get in.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const LoginOutcome outcome = loginOnce(c.args);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.message, c.message);
        // Only a password that must be changed, and was right, learns the agency's strength level.
        if (c.result == TVelorAppServerMethods::LoginPasswordExpired) {
            EXPECT_GE(outcome.expiredStrength, 0);
        } else {
            EXPECT_EQ(outcome.expiredStrength, -1);
        }
    }

    // Without alias and path the login takes the process's default database.
    TVelorAppServerMethods::SetDefaultDatabase({databasePath(), QStringLiteral("SYSDBA"), {}, {}, {}, Agency, {}});
    // The same login would have no database without the default set above.
    EXPECT_EQ(loginOnce(noDatabase).result, 0);
    // The default belongs to the class, not to an object, so an empty one is put back for the
    // tests that follow.
    TVelorAppServerMethods::SetDefaultDatabase({});
}

// A login counts as remote while its thread is bound to an entry of AppServerSessions. Such a
// login may leave the path empty or name exactly the server's own database; other paths are
// refused.
TEST_F(TVelorAppServerMethodsTest, ARemoteClientNamesNoDatabaseTheServerUsesItsOwn)
{
    seedUser(111, QStringLiteral("REMOTE01"));
    // The entry exists before the binding below names it. The binding lasts to the end of the
    // test, so all logins here are remote ones.
    AppServerSessions::Add(QStringLiteral("R-1"), QStringLiteral("10.0.0.9"));
    const AppServerSessions::ThreadBinding remoteClient(QStringLiteral("R-1"));
    const QString elsewhere = temporaryFolder() + QStringLiteral("/chosen-by-client.fdb");
    TVelorAppServerMethods::SetDefaultDatabase({databasePath(), QStringLiteral("SYSDBA"), {}, {}, {}, Agency, {}});

    LoginArgs ownFile = user(QStringLiteral("REMOTE01"));
    ownFile.path = elsewhere;
    LoginArgs serverFile = user(QStringLiteral("REMOTE01"));
    // Leads to the same file as the default but is written differently, and it is refused: the
    // path must equal the server's own text.
    serverFile.path = QStringLiteral("127.0.0.1:") + databasePath();
    for (const LoginArgs &named : {ownFile, serverFile}) {
        SCOPED_TRACE(named.path.toStdString());
        const LoginOutcome refused = loginOnce(named);
        EXPECT_EQ(refused.result, 99);
        EXPECT_EQ(refused.message,
                  QStringLiteral("A client of the application server cannot name a database: the server uses its own."));
    }
    // Nothing was created at the client's path, so the refusal came before the path was put to
    // use.
    EXPECT_FALSE(QFile::exists(elsewhere));
    EXPECT_EQ(AppServerSessions::Find(QStringLiteral("R-1"))->UserName, QString()) << "no one logged in yet";

    // The empty path is not the marker, so login() passes it on as empty and the server's default
    // is taken. The second path equals the default.
    for (const QString &path : {QString(), databasePath()}) {
        LoginArgs server = user(QStringLiteral("remote01"));
        server.path = path;
        MethodsOnSession client;
        ASSERT_EQ(client.login(server, databasePath()).result, 0);
        EXPECT_EQ(client.session.DatabasePath(), databasePath());
        // The login was typed as "remote01"; the session entry shows the name as the profile has
        // it, in capitals.
        EXPECT_EQ(AppServerSessions::Find(QStringLiteral("R-1"))->UserName, QStringLiteral("REMOTE01"));
        EXPECT_EQ(AppServerSessions::Find(QStringLiteral("R-1"))->DBPath, databasePath());
    }
    // With the default gone, an empty path has nothing to fall back on, and the login is refused
    // instead of guessing.
    TVelorAppServerMethods::SetDefaultDatabase({});
    LoginArgs noPath = user(QStringLiteral("REMOTE01"));
    noPath.path.clear();
    const LoginOutcome noDefault = loginOnce(noPath);
    EXPECT_EQ(noDefault.result, 99);
    EXPECT_EQ(noDefault.message, QStringLiteral("The application server has no default database."));
    // The list is shared by the process, and the status test expects exactly its own two sessions,
    // so an entry left here would break it.
    AppServerSessions::Remove(QStringLiteral("R-1"));
}

TEST_F(TVelorAppServerMethodsTest, EveryLoginGetsANewRandomSessionIdAndItsAuditRow)
{
    seedUser(115, QStringLiteral("ROUND01"));
    MethodsOnSession client;
    // An id the caller made up, offered in the argument in which Login returns the real one.
    client.sessionId = QStringLiteral("{00000000-0000-0000-0000-0000000000AA}");
    ASSERT_EQ(client.login(user(QStringLiteral("ROUND01")), databasePath()).result, 0);
    const QString first = client.sessionId;
    EXPECT_NE(first, QStringLiteral("{00000000-0000-0000-0000-0000000000AA}")) << "the caller's id is not taken";
    // Braces around groups of 8, 4, 4, 4 and 12 hex digits, in capitals.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    client.methods.Logout(first);

    // A caller that offers its last id back gets a new one and a new audit row all the same.
    client.sessionId = first;
    ASSERT_EQ(client.login(user(QStringLiteral("ROUND01")), databasePath()).result, 0);
    EXPECT_NE(client.sessionId, first);
    // One row per login, with the user's profile number in RECNO. No other test in these fixtures
    // uses 115, so the count is exact.
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION='Login' and RECNO=115").toInt(), 2);
}

// Runs the same four attempts for a user who exists and a name that does not, and expects matching
// answers, so a caller cannot tell the two apart. The attempts answer 1, 1, 4 and 4: the third
// wrong password sets the lock, and from then on a right password is refused too.
TEST_F(TVelorAppServerMethodsTest, AnUnknownUserIsAnsweredAsAUserWithAWrongPasswordUpToTheLock)
{
    seedUser(111, QStringLiteral("LOCK01"));
    // For a file "/data/agency.fdb" this is "agency". The lock message shows this short name,
    // without folder or ending.
    const QString database = QFileInfo(databasePath()).completeBaseName();
    for (const QString &name : {QStringLiteral("LOCK01"), QStringLiteral("NOBODY01")}) {
        SCOPED_TRACE(name.toStdString());
        // The counter runs on for the whole process, so the difference is compared. NOBODY01 adds
        // 3, one for each attempt before the lock takes over, while the locked fourth adds none.
        // LOCK01 adds 0 because its own hash is checked.
        const quint64 standInBefore = LoginService::StandInPasswordChecks();
        const LoginArgs wrong = user(name, QStringLiteral("wrong"));
        EXPECT_EQ(loginOnce(wrong).message, QStringLiteral("Invalid Username/Password"));
        EXPECT_EQ(loginOnce(wrong).result, 1);
        const LoginOutcome third = loginOnce(wrong);
        EXPECT_EQ(third.result, 4);
        EXPECT_TRUE(third.message.startsWith(QStringLiteral("User %1/%2 has been locked until ").arg(database, name)))
            << third.message.toStdString();
        const LoginOutcome rightButLocked = loginOnce(user(name));
        EXPECT_EQ(rightButLocked.result, 4);
        EXPECT_THAT(rightButLocked.message.toStdString(),
                    ::testing::StartsWith(QStringLiteral("User %1/%2 is locked until").arg(database, name).toStdString()));
        // Looks for the file name with its ending behind a slash, which would show up if the
        // message carried the full path.
        EXPECT_FALSE(rightButLocked.message.contains(u'/' + QFileInfo(databasePath()).fileName()));
        // A name no user has costs the same hash check as a wrong password.
        EXPECT_EQ(LoginService::StandInPasswordChecks() - standInBefore, name == u"NOBODY01" ? 3u : 0u);
    }
}

TEST_F(TVelorAppServerMethodsTest, ALoggedInSessionAnswersWhoTheUserIsUntilLogout)
{
    // The 77 in this column is what GetKSAgentProfileNo() answers further down.
    seedUser(121, QStringLiteral("DESK01"), 1, QStringLiteral("KSPDEFAGENTPROFILE_LINKNO"), QStringLiteral("77"));
    MethodsOnSession client;
    TVelorAppServerMethods &methods = client.methods;
    // Without a login the answer is an empty text, not an exception. While DESK01 is logged in the
    // same call throws, and after the logout it is empty again.
    EXPECT_EQ(methods.CipherKeyString(), QString()) << "no key before the login";
    ASSERT_EQ(client.login(user(QStringLiteral("desk01")), databasePath()).result, 0);
    EXPECT_FALSE(client.sessionId.isEmpty());
    EXPECT_EQ(client.sessionId, client.session.SessionID());
    EXPECT_EQ(methods.GetUserProfileNo(), 121);
    EXPECT_EQ(methods.GetUserAuthorization(), 1);
    EXPECT_EQ(methods.GetKSAgentProfileNo(), 77);
    // This and the database type below are the defaults of LoginArgs, handed through by the login.
    EXPECT_EQ(methods.GetAppType(), 2000);
    EXPECT_EQ(methods.GetDBType(), 0);
    EXPECT_EQ(methods.GetDBPath(), client.session.DatabasePath());
    EXPECT_GE(methods.TableVersion(), AgencySettingsLoader::MinTableVersion);
    // The agency key stays with the server unless an administrator asks for it.
    EXPECT_EQ(failureOf<Exception>([&] { methods.CipherKeyString(); }),
              QStringLiteral("Only an administrator may see the card encryption key."));
    EXPECT_FALSE(methods.GetDBServerVersionStr().isEmpty());

    // The row names a traveler of the agency (of no profile yet), which every login of this program reads.
    run(QStringLiteral("update or insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (4711, 'Pat', %1) "
                       "matching (PASSENGERNO)")
            .arg(Agency));
    // The caller gives table, action, record and field, but no user: the row's USERID is taken
    // from the session. The table name is stored in capitals.
    methods.LogMsg(QStringLiteral("Passenger"), QStringLiteral("View Encrypted Field"), 4711, {},
                   QStringLiteral("CC No"), QStringLiteral("4111-XXXX-1111"));
    EXPECT_EQ(value("select count(*) from CHANGELOG where TABLENAME='PASSENGER' and LOGACTION='View Encrypted Field' "
                    "and RECNO=4711 and FIELDNAME='CC No' and OLDVALUE='4111-XXXX-1111' and USERID='DESK01'")
                  .toInt(),
              1);

    const QString sessionId = client.sessionId;
    methods.Logout(sessionId);
    EXPECT_FALSE(client.session.LoggedIn());
    EXPECT_EQ(client.session.DatabaseConnectionCount(), 0);
    EXPECT_EQ(methods.CipherKeyString(), QString());
    // Counted before the second login, because the destructor of client logs that one out and adds
    // another row.
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION='Logout' and RECNO=121").toInt(), 1);

    // The same instance logs in again after a logout.
    client.sessionId.clear();
    EXPECT_EQ(client.login(user(QStringLiteral("DESK01")), databasePath()).result, 0);
}

// Works on agency 9, so the failed update does not touch the logins of agency 0. BOSS09, at
// authorization 0, still gets in, while DESK09, at 1, is refused.
TEST_F(TVelorAppServerMethodsTest, AFailedLastUpdateLocksOutEveryLoginButTheAdministrators)
{
    const qint64 agency = Agency + 9;
    seedUserOf(agency, 141, QStringLiteral("BOSS09"), 0);
    seedUserOf(agency, 142, QStringLiteral("DESK09"), 1);
    // The text is split at the semicolons, and its third part, "disk full", comes back as the
    // reason in the message.
    run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                       "(49, 'LASTUPDATE', 'Kestrovane;9.1;disk full', %1)")
            .arg(agency));
    auto in = [&](const QString &login) {
        LoginArgs args = user(login);
        args.agency = agency;
        return args;
    };
    // Twice each: the second login finds the agency's settings cached.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const LoginOutcome agent = loginOnce(in(QStringLiteral("DESK09")));
        EXPECT_NE(agent.result, 0);
        EXPECT_THAT(agent.message.toStdString(),
                    ::testing::HasSubstr("The last update to the database failed. (Reason: disk full)"));
        EXPECT_EQ(loginOnce(in(QStringLiteral("BOSS09"))).result, 0);
    }
    // SetUp removes just field 51 of agency 0, so this row has to be deleted here.
    run(QStringLiteral("delete from VELOR_SETTINGS where FIELDNO=49 and AGENCY_LINKNO=%1").arg(agency));
}

// For each of four logins, five entries of a kind reserved to the server must fail and leave the
// log untouched. Three kinds a client may ask for follow, each with its own condition: a view row,
// a res card post and the insurance prompt's edit.
TEST_F(TVelorAppServerMethodsTest, ClientsWriteOnlyTheirOwnViewRowsOfTheChangeLogInTheirOwnName)
{
    const qint64 otherAgency = Agency + 7;
    seedUser(131, QStringLiteral("BOSS01"), 0);
    seedUser(132, QStringLiteral("DESK02"), 1);
    // DESK02 gets an entry of rights and BARE01 gets none, so the refusals are tried on agents
    // with and without one.
    run("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, FIELDINTVALUE, AGENCY_LINKNO) "
        "values (132, 2, 0, 7, 0)");
    seedUser(133, QStringLiteral("BARE01"), 1);
    seedUserOf(otherAgency, 137, QStringLiteral("BOSS07"), 0);
    struct Login
    {
        const char *name;
        QString user;
        qint64 agency;
    };
    const Login logins[] = {
        {"administrator", QStringLiteral("BOSS01"), Agency},
        {"agent", QStringLiteral("DESK02"), Agency},
        {"login without rights", QStringLiteral("BARE01"), Agency},
        {"administrator of another agency", QStringLiteral("BOSS07"), otherAgency},
    };
    struct Forgery
    {
        const char *name;
        QString table;
        QString action;
        QString description;
    };
    const Forgery forgeries[] = {
        {"an administrator's login", QStringLiteral("System"), QStringLiteral("Login"),
         QStringLiteral("BOSS01 logged in")},
        {"a profile deletion", QStringLiteral("PROFILE"), QStringLiteral("Delete"), QStringLiteral("Deleted")},
        {"a view of another table", QStringLiteral("USERPROFILE"), QStringLiteral("View Encrypted Field"), {}},
        {"a settings change", QStringLiteral("Velor_Settings"), QStringLiteral("Update"), QStringLiteral("49")},
        {"a post of another record", QStringLiteral("PROFILE"), QStringLiteral("Post"), QStringLiteral("Sent")},
    };
    // Flattens the log into one text, so an added, removed or altered row shows as a difference.
    // The coalesce calls matter because joining a null makes the whole row's text null, and LIST
    // skips nulls: such a row would go unnoticed. The inner query sorts, so that two readings of
    // the same log are equal.
    auto changeLog = [] {
        return value("select list(TABLENAME || '|' || LOGACTION || '|' || coalesce(RECNO, '') || '|' || "
                     "coalesce(USERID, '') || '|' || AGENCY_LINKNO, ';') from (select * from CHANGELOG order by "
                     "TIME_STAMP, TABLENAME, RECNO)")
            .toString();
    };
    // Raised before use, so the logins get 9001 to 9004 and a query by RECNO finds that login's
    // rows alone.
    qint64 recNo = 9000;
    for (const Login &login : logins) {
        SCOPED_TRACE(login.name);
        MethodsOnSession client;
        LoginArgs args = user(login.user);
        args.agency = login.agency;
        ASSERT_EQ(client.login(args, databasePath()).result, 0);
        for (const Forgery &forgery : forgeries) {
            SCOPED_TRACE(forgery.name);
            const QString before = changeLog();
            // failureOf() gives the text of the exception, or "(no failure)" if none came, so a
            // call that wrongly succeeds also fails the comparison.
            EXPECT_EQ(failureOf<Exception>([&] {
                          // Record 131 is BOSS01's own profile number. For the first login the
                          // entry would be about itself, and it is refused all the same.
                          client.methods.LogMsg(forgery.table, forgery.action, 131, forgery.description, {}, {});
                      }),
                      QStringLiteral("This kind of change-log entry is written by the server only."));
            EXPECT_EQ(changeLog(), before);
        }
        // What the client may write lands in the session's own name and agency, on a record of that agency.
        ++recNo;
        run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (%1, 'Pat', %2)")
                .arg(recNo)
                .arg(login.agency));
        client.methods.LogMsg(QStringLiteral("passenger"), QStringLiteral("view encrypted field"), recNo, {},
                              QStringLiteral("CC No"), QStringLiteral("4111-XXXX-1111"));
        // Table and action were sent in small letters and are stored in the server's spelling,
        // with user and agency from the session.
        EXPECT_EQ(value(QStringLiteral("select TABLENAME || '|' || LOGACTION || '|' || USERID || '|' || AGENCY_LINKNO "
                                       "from CHANGELOG where RECNO=%1")
                            .arg(recNo))
                      .toString(),
                  QStringLiteral("PASSENGER|View Encrypted Field|%1|%2").arg(login.user).arg(login.agency));
        // A res card's post to a supplier is logged only by a login that may read res cards (none here).
        run(QStringLiteral("insert into RESCARD (RESCARDNO, TRIPTITLE, STATUS, AGENCY_LINKNO) values (%1, 'Reef', 0, %2)")
                .arg(recNo)
                .arg(login.agency));
        const QString refusal = failureOf<Exception>([&] {
            client.methods.LogMsg(QStringLiteral("RESCARD"), QStringLiteral("Post"), recNo,
                                  QStringLiteral("Res Card details sent to Reef Lines"), {}, {});
        });
        EXPECT_EQ(refusal, QStringLiteral("No permission to view res cards."));
        // The view row above has the same RECNO, so the table name is needed to count the res
        // card's rows alone.
        EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where RECNO=%1 and TABLENAME='RESCARD'")
                            .arg(recNo))
                      .toLongLong(),
                  0);
        // The insurance prompt's edit log is written by those who may change the settings, on no record.
        const bool administrator = login.user.startsWith(u"BOSS");
        // The login name at the end makes the text unique, so the query by DESCRIPTION below finds
        // this login's row and no other.
        const QString description = QStringLiteral("Turned on Insurance Waiver Prompt for Invoices ") + login.user;
        EXPECT_EQ(failureOf<Exception>([&] {
                      client.methods.LogMsg(QStringLiteral("INSPROMPT"), QStringLiteral("Update"), recNo, description,
                                            {}, {});
                  }),
                  administrator ? QStringLiteral("(no failure)") : QStringLiteral("No permission to change settings."));
        // A record number was passed, but the row must have none: its null appears as -1. For the
        // agents no row matches, so the list is null and reads as an empty text.
        EXPECT_EQ(value(QStringLiteral("select list(TABLENAME || '|' || LOGACTION || '|' || coalesce(RECNO, -1) || '|' "
                                       "|| USERID || '|' || AGENCY_LINKNO) from CHANGELOG where DESCRIPTION = '%1'")
                            .arg(description))
                      .toString(),
                  administrator ? QStringLiteral("INSPROMPT|Update|-1|%1|%2").arg(login.user).arg(login.agency)
                                : QString());
    }
}

TEST_F(TVelorAppServerMethodsTest, TheEndOfPeriodDateIsTheSessionAgencysOwn)
{
    // The dates of all agencies go, so that agency 6 really has none.
    run("delete from VELOR_GLOBAL");
    run(QStringLiteral("insert into VELOR_GLOBAL (AGENCY_LINKNO, EOPDATE) values (%1, '2025-12-31')").arg(Agency));
    // No case asks for agency 5. Its later date is there to be picked up by mistake if the lookup
    // ignored the agency.
    run(QStringLiteral("insert into VELOR_GLOBAL (AGENCY_LINKNO, EOPDATE) values (%1, '2026-06-30')").arg(Agency + 5));
    struct Case
    {
        const char *name;
        qint64 agency;
        QDate expected;
    };
    const Case cases[] = {
        {"the session's agency", Agency, QDate(2025, 12, 31)},
        {"an agency without a period", Agency + 6, QDate()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The session has an agency but no login, and that is enough for EOPDate(). An agency
        // without a row gets an invalid date, not that of another agency.
        auto session = makeSession(c.agency);
        TVelorAppServerMethods methods;
        methods.SetDatabaseDM(session.get());
        EXPECT_EQ(methods.EOPDate(), c.expected);
    }
    run("delete from VELOR_GLOBAL");
}

TEST_F(TVelorAppServerMethodsTest, EachReportOnTheDatabaseHoldsTheConnectionUnderItsOwnName)
{
    struct Case
    {
        const char *hold;
        std::function<void(TVelorAppServerMethods &methods)> call;
    };
    // The hold is not always the method's name: GetWhoIsLoggedIn() holds as GetDBUsersLoggedIn,
    // and InterbaseDBHandle() as GetInterbaseDBHandle.
    const Case cases[] = {
        {"GetDBUsersLoggedIn", [](TVelorAppServerMethods &m) { m.GetWhoIsLoggedIn(); }},
        {"GetDBServerVersion", [](TVelorAppServerMethods &m) { m.GetDBServerVersion(); }},
        {"GetDBServerVersionStr", [](TVelorAppServerMethods &m) { m.GetDBServerVersionStr(); }},
        {"GetDBClientVersionStr", [](TVelorAppServerMethods &m) { m.GetDBClientVersionStr(); }},
        {"GetDBODSVersion", [](TVelorAppServerMethods &m) { m.GetDBODSVersion(); }},
        {"GetDBSweepInterval", [](TVelorAppServerMethods &m) { m.GetDBSweepInterval(); }},
        {"GetDBWriteMode", [](TVelorAppServerMethods &m) { m.GetDBWriteMode(); }},
        {"GetInterbaseDBHandle", [](TVelorAppServerMethods &m) { m.InterbaseDBHandle(); }},
    };
    // A session that names no database: the grab fails and logs the name of the hold it was asked for.
    TBaseDatabaseDataModule session;
    TVelorAppServerMethods methods;
    // Turned off before the session is attached, as that session has no database to connect to.
    methods.SetAutoConnectDatabase(false);
    methods.SetDatabaseDM(&session);
    HeardLog log;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hold);
        log.clear();
        EXPECT_THROW(c.call(methods), Exception);
        // The " ," behind the name is part of the check: GetDBServerVersion is also the beginning
        // of GetDBServerVersionStr, and without the ending the longer hold would pass for the
        // shorter one.
        EXPECT_TRUE(log.contains(QStringLiteral("GrabDatabaseConnection Error: Action=") + QLatin1String(c.hold)
                                 + QStringLiteral(" ,")));
        // The failed grab must not leave the session counted as connected.
        EXPECT_EQ(session.DatabaseConnectionCount(), 0);
    }
}

// Recovery is refused for four wrong requests without sending mail, then succeeds once. The
// password is read out of the delivered message and used to log in.
TEST_F(TVelorAppServerMethodsTest, RecoveryThroughAServerAliasMailsTheUserANewPassword)
{
    seedUser(131, QStringLiteral("RECOVER01"));
    writeServerAlias(QStringLiteral("AGENCYDB"), databasePath());
    const QString mailUser = QStringLiteral("relay.user");
    const QString mailPassword = QStringLiteral("Relay#Secret9");
    LoopbackSmtpServer server(mailUser, mailPassword);
    // The port written to the registry below is taken from the server once it is listening.
    ASSERT_TRUE(server.waitUntilListening());
    const QString smtpKey = AppServerKey + QStringLiteral("\\SMTP");
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Host"), QStringLiteral("127.0.0.1"));
    Registry::writeDWord(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Port"), server.port());
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("UserName"), mailUser);
    Registry::writeDWord(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("AuthType"), 1);
    Registry::writeString(HKEY_LOCAL_MACHINE, smtpKey, QStringLiteral("Sender"), QStringLiteral("desk@agency.example"));
    // The mail password goes through the keyring and the other mail settings through the registry.
    // A keyring in memory replaces the process's own until it is reset below.
    Keyring::setBackend(std::make_unique<MemoryKeyring>());
    Keyring::backend().writeSecret(QStringLiteral("appserver/SMTP/Password"), mailPassword);

    // The four requests all answer 1, so the code does not tell whether the alias, the user or the
    // address was wrong.
    struct Refusal
    {
        const char *name;
        QString alias;
        QString user;
        QString email;
    };
    const Refusal refusals[] = {
        {"no alias", {}, QStringLiteral("RECOVER01"), QStringLiteral("recover01@agency.example")},
        {"unknown alias", QStringLiteral("GHOSTDB"), QStringLiteral("RECOVER01"), QStringLiteral("recover01@agency.example")},
        {"another address", QStringLiteral("AGENCYDB"), QStringLiteral("RECOVER01"), QStringLiteral("x@agency.example")},
        {"unknown user", QStringLiteral("AGENCYDB"), QStringLiteral("GHOST01"), QStringLiteral("recover01@agency.example")},
    };
    for (const Refusal &r : refusals) {
        SCOPED_TRACE(r.name);
        MethodsOnSession client;
        EXPECT_EQ(client.methods.RecoverPassword(r.alias, r.user, QStringLiteral("Kestrovane"), r.email), 1);
        EXPECT_EQ(client.session.DatabaseConnectionCount(), 0);
    }
    // No refused request may have sent mail. This also ensures that the message read below is from
    // the successful one.
    EXPECT_TRUE(server.firstMessage().isEmpty());

    MethodsOnSession client;
    // Alias, user and address are written in another case than stored, and all three still match.
    EXPECT_EQ(client.methods.RecoverPassword(QStringLiteral("AgencyDB"), QStringLiteral("Recover01"),
                                             QStringLiteral("Kestrovane"), QStringLiteral("RECOVER01@agency.example")),
              0);
    // Reset before the ASSERT lines below, because a failing ASSERT leaves the test at once and
    // would skip it.
    Keyring::setBackend(nullptr);
    const QJsonObject message = server.firstMessage();
    ASSERT_FALSE(message.isEmpty());
    EXPECT_EQ(message.value("subject").toString(), QStringLiteral("Password Reset"));
    EXPECT_EQ(message.value("login").toString(), mailUser);
    const QString body = message.value("body").toString();
    const QString marker = QStringLiteral("New Password: ");
    const qsizetype at = body.indexOf(marker);
    // indexOf() answers -1 if the marker is missing, and the text taken after it would then be
    // meaningless.
    ASSERT_GE(at, 0);
    // Takes the 15 characters right behind the marker as the new password.
    const QString newPassword = body.mid(at + marker.size(), 15);

    // The mailed password is the user's now; the next login must replace it.
    LoginArgs mailed = user(QStringLiteral("RECOVER01"), newPassword);
    mailed.alias = QStringLiteral("AGENCYDB");
    run(QStringLiteral("insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, AGENCY_LINKNO) values "
                       "(51, 'PasswordExpireDays', '30', %1)")
            .arg(Agency));
    // The mailed password is right, or the answer would be 1. Code 3 shows that recovery leaves it
    // to be changed at the next login.
    EXPECT_EQ(loginOnce(mailed).result, 3);
    // Sent together with the mailed password, which stays the one that proves who the user is.
    mailed.newPassword = QStringLiteral("Chosen#Pw42");
    EXPECT_EQ(loginOnce(mailed).result, 0);
}

// Adds a login at a chosen authorization. In these tests 0 and 2 are administrators and 1 is not.
class TVelorAppServerMethodsAdminTest : public TVelorAppServerMethodsTest
{
protected:
    /// Logs `client` in as `login`, a user at `authorization`.
    void logIn(MethodsOnSession &client, qint64 userProfileNo, const QString &login, int authorization)
    {
        seedUser(userProfileNo, login, authorization);
        // A failed ASSERT ends this helper but not the test that called it, which then goes on
        // with a session that is not logged in.
        ASSERT_EQ(client.login(user(login), databasePath()).result, 0);
    }
};

TEST_F(TVelorAppServerMethodsAdminTest, AdHocQueryAnswersTheRowsOfOneSelectAsDatasetJSON)
{
    MethodsOnSession admin;
    logIn(admin, 141, QStringLiteral("ADMIN01"), 0);
    seedUser(142, QStringLiteral("CLERK01"));

    // The statement has an apostrophe inside a comment, a semicolon inside a text and one at its
    // end. None of them may be taken for an open text or a second statement. AGENCY_LINKNO is not
    // among the parameters sent; the server fills it in.
    const QString text = admin.methods.AdHocQueryJSON(
        QStringLiteral("select LOGINNAME, AUTHORIZATION from USERPROFILE -- the agency's logins\n"
                       "where AGENCY_LINKNO = :AGENCY_LINKNO and LOGINNAME <> :SKIP and LOGINNAME <> 'x;y' "
                       "order by LOGINNAME;"),
        QStringLiteral("{\"SKIP\":\"ADMIN01\"}"));
    DataSet rows;
    TDatasetJSONConverter::JSONObjectToDataset(ParseJSONObject(text), rows);
    // ADMIN01 is skipped by the parameter and SetUp removed agency 0's other users, so CLERK01
    // alone remains.
    ASSERT_EQ(rows.recordCount(), 1);
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("LOGINNAME")).asString(), QStringLiteral("CLERK01"));
    EXPECT_EQ(rows.fieldByName(QStringLiteral("AUTHORIZATION")).asInteger(), 1);

    // A statement that starts with WITH also counts as a SELECT, and LOGINS, defined in it, is not
    // refused as an unknown table.
    const QString common = QStringLiteral("with LOGINS as (select LOGINNAME from USERPROFILE) select count(*) from LOGINS");
    EXPECT_NO_THROW(admin.methods.AdHocQueryJSON(common, {}));
}

TEST_F(TVelorAppServerMethodsAdminTest, AdHocQueryReadsTheSessionsAgencyOnly)
{
    MethodsOnSession admin;
    logIn(admin, 145, QStringLiteral("ADMIN05"), 0);
    // The row no query may return. It belongs to agency 77, while the session works on agency 0.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, AGENCY_LINKNO) "
        "values (146, 'OTHER77', 0, 'other-agency-hash', 77)");
    struct Case
    {
        const char *name;
        QString sql;
        QString params;
    };
    // Each case tries another way to agency 77's row: no condition, a condition or parameter that
    // asks for 77, the name of the filter's own parameter, and forms in which the table is harder
    // to recognise, such as quotes, joins, subqueries and derived tables.
    const Case cases[] = {
        {"no filter", "select LOGINNAME, CURRENTPASSWORDHASH from USERPROFILE", {}},
        {"another agency's number", "select LOGINNAME from USERPROFILE where AGENCY_LINKNO = 77", {}},
        {"another agency's number as a parameter", "select LOGINNAME from USERPROFILE where AGENCY_LINKNO = :AGENCY_LINKNO",
         "{\"AGENCY_LINKNO\": 77}"},
        {"the filter's own parameter", "select LOGINNAME from userprofile U where U.USERPROFILENO > 0",
         "{\"KV_ADHOC_AGENCY\": 77}"},
        {"a quoted name and an alias", "select U.LOGINNAME from \"USERPROFILE\" as U", {}},
        {"a join in parentheses", "select A.LOGINNAME from (USERPROFILE A join USERPROFILE B on B.USERPROFILENO = "
                                  "A.USERPROFILENO)", {}},
        {"a comma join and a subquery", "select LOGINNAME from RDB$DATABASE, USERPROFILE where exists (select 1 from "
                                        "USERPROFILE X where X.LOGINNAME = USERPROFILE.LOGINNAME)", {}},
        {"a derived table", "select * from (select LOGINNAME from USERPROFILE) D", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString text = admin.methods.AdHocQueryJSON(c.sql, c.params);
        EXPECT_FALSE(text.contains(QStringLiteral("OTHER77"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("other-agency-hash")));
    }
    // Shows that the filter lets the session's own agency through; without this, a query that
    // returned nothing at all would pass the cases above.
    EXPECT_TRUE(admin.methods.AdHocQueryJSON(cases[0].sql, {}).contains(QStringLiteral("ADMIN05")));
    // SetUp deletes agency 0's users only, so this one is removed here.
    run("delete from USERPROFILE where USERPROFILENO = 146");
}

TEST_F(TVelorAppServerMethodsAdminTest, AdHocQueryRefusesAnythingButOneReadingSelectOfTheAgencysTables)
{
    MethodsOnSession admin;
    // Authorization 2 passes the administrator check, so the refusals below come from the
    // statement itself.
    logIn(admin, 151, QStringLiteral("ADMIN02"), 2);
    // A procedure that can be read like a table but updates users when it runs, so a SELECT from
    // it would write. It is made for real so that its name exists in the database.
    run("create or alter procedure ADHOC_TOUCH returns (N integer) as begin "
        "update USERPROFILE set AUTHORIZATION = AUTHORIZATION; N = 1; suspend; end");
    struct Case
    {
        const char *name;
        QString sql;
        QString message;
    };
    // The expected texts also show the order of the checks. A block is reported as more than one
    // statement because of the semicolon in its body, before anyone asks whether it is a SELECT. "
    // ; " has one statement at most, but nothing in it that is a SELECT.
    const Case cases[] = {
        {"a second statement", "select 1 from RDB$DATABASE; delete from USERPROFILE",
         "An ad-hoc query must be a single statement."},
        {"a write", "update USERPROFILE set AUTHORIZATION=0", "An ad-hoc query must be a SELECT statement."},
        {"a write behind a comment", "/* select */ delete from USERPROFILE", "An ad-hoc query must be a SELECT statement."},
        {"a block", "execute block as begin delete from USERPROFILE; end", "An ad-hoc query must be a single statement."},
        {"a procedure run", "execute procedure SOME_PROCEDURE", "An ad-hoc query must be a SELECT statement."},
        {"row locks", "select * from USERPROFILE for update", "An ad-hoc query may only read; FOR UPDATE is not allowed."},
        {"row locks with a lock", "select * from USERPROFILE with lock",
         "An ad-hoc query may only read; WITH LOCK is not allowed."},
        {"a generator step", "select gen_id(USERPROFILENO_GEN, 1) from RDB$DATABASE",
         "An ad-hoc query may only read; GEN_ID is not allowed."},
        {"an unterminated text", "select 'x from RDB$DATABASE",
         "The ad-hoc query has an unterminated text, name or comment."},
        {"nothing", " ; ", "An ad-hoc query must be a SELECT statement."},
        {"a system table", "select RDB$RELATION_NAME from RDB$RELATIONS",
         "An ad-hoc query may read only the agency's own tables; RDB$RELATIONS is not one."},
        {"the server's attachments", "select * from RDB$DATABASE join MON$ATTACHMENTS on 1 = 1",
         "An ad-hoc query may read only the agency's own tables; MON$ATTACHMENTS is not one."},
        {"a table without an agency", "select * from GROUPTYPE",
         "An ad-hoc query may read only the agency's own tables; GROUPTYPE is not one."},
        {"a selectable procedure that writes", "select N from ADHOC_TOUCH", "An ad-hoc query may not call ADHOC_TOUCH."},
        {"a stored function", "select CONNECTIONAGENCYNO() from RDB$DATABASE",
         "An ad-hoc query may not call CONNECTIONAGENCYNO."},
        {"a part named as a table", "with USERPROFILE as (select * from USERPROFILE) select * from USERPROFILE",
         "An ad-hoc query may not give a part of its statement the name of the table USERPROFILE."},
        {"an unclosed parenthesis", "select (1 from RDB$DATABASE",
         "The ad-hoc query has a parenthesis that does not close."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<EViewPermissionException>([&] { admin.methods.AdHocQueryJSON(c.sql, {}); }), c.message);
    }
    // After all the refusals no connection may still be held.
    EXPECT_EQ(admin.methods.DatabaseConnectionCount(), 0);
    // FROM and FOR appear here inside extract, substring and "is not distinct from", where they
    // name no table and lock no row, so the query has to pass.
    EXPECT_NO_THROW(admin.methods.AdHocQueryJSON(
        QStringLiteral("select extract(year from current_date), substring('abc' from 2 for 1) from RDB$DATABASE "
                       "where 1 is not distinct from 1"),
        {}));
}

TEST_F(TVelorAppServerMethodsAdminTest, OnlyAnAdministratorRunsAdHocQueriesAndReadsTheServerStatus)
{
    MethodsOnSession clerk;
    logIn(clerk, 161, QStringLiteral("CLERK02"), 1);
    EXPECT_EQ(failureOf<EViewPermissionException>(
                  [&] { clerk.methods.AdHocQueryJSON(QStringLiteral("select 1 from RDB$DATABASE"), {}); }),
              QStringLiteral("Only an administrator may run an ad-hoc query."));
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { clerk.methods.GetServerStatusJSON(); }),
              QStringLiteral("Only an administrator may read the server status."));
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { clerk.methods.GetStatus(); }),
              QStringLiteral("Only an administrator may read the server status."));
    // Without a login there is no administrator either, and the refusal is the same as for a
    // clerk.
    MethodsOnSession nobody;
    EXPECT_EQ(failureOf<EViewPermissionException>([&] { nobody.methods.GetServerStatusJSON(); }),
              QStringLiteral("Only an administrator may read the server status."));
}

TEST_F(TVelorAppServerMethodsAdminTest, StatusListsTheLiveSessionsWithoutSecrets)
{
    AppServerSessions::Add(QStringLiteral("S-1"), QStringLiteral("10.0.0.7"));
    AppServerSessions::Add(QStringLiteral("S-2"), QStringLiteral("10.0.0.8"));
    MethodsOnSession admin;
    {
        // Bound for the inner block alone: the login inside is entered under S-1, and the calls
        // after the block run without a session entry.
        const AppServerSessions::ThreadBinding binding(QStringLiteral("S-1"));
        EXPECT_EQ(admin.methods.GetDBXSessionID(), QStringLiteral("S-1"));
        EXPECT_EQ(admin.methods.GetSessionClientIP(), QStringLiteral("10.0.0.7"));
        // A remote session logs in to the server's own database.
        TVelorAppServerMethods::SetDefaultDatabase({databasePath(), QStringLiteral("SYSDBA"), {}, {}, {}, Agency, {}});
        logIn(admin, 171, QStringLiteral("ADMIN03"), 0);
        TVelorAppServerMethods::SetDefaultDatabase({});
    }
    EXPECT_EQ(admin.methods.GetDBXSessionID(), QString()) << "in process";
    // A line has the id, the user and the database path, parted by spaces. S-2 never logged in, so
    // two spaces follow its id with nothing between or behind them.
    EXPECT_EQ(admin.methods.GetStatus(), QStringLiteral("S-1 ADMIN03 %1\r\nS-2  \r\n").arg(admin.session.DatabasePath()))
        << "the user who logged in";

    const QString status = admin.methods.GetServerStatusJSON();
    const QJsonObject object = QJsonDocument::fromJson(status.toUtf8()).object();
    QStringList keys;
    // The order is checked on the raw text, because a QJsonObject sorts its keys and would lose
    // it.
    for (const char *key : {"Version", "Server", "StartTime", "MemoryUsage", "StandardLog", "CriticalLog", "Pools",
                               "Sessions"})
        keys << QStringLiteral("\"%1\"").arg(QLatin1String(key));
    // Starts below every valid position. A missing key is found at -1, which is never greater than
    // last, so it fails as well.
    qsizetype last = -1;
    for (const QString &key : keys) {
        SCOPED_TRACE(key.toStdString());
        const qsizetype at = status.indexOf(key);
        EXPECT_GT(at, last) << "keys in their order";
        last = at;
    }
    EXPECT_GT(object.value("MemoryUsage").toDouble(), 0);
    const QJsonArray sessions = object.value("Sessions").toArray();
    ASSERT_EQ(sessions.size(), 2);
    // Comparing the whole object as text proves that it has these three fields and no more.
    EXPECT_EQ(QJsonDocument(sessions.at(0).toObject()).toJson(QJsonDocument::Compact),
              QJsonDocument(QJsonObject{{"Name", "S-1"}, {"Username", "ADMIN03"}, {"DBPath", admin.session.DatabasePath()}})
                  .toJson(QJsonDocument::Compact));
    EXPECT_FALSE(status.contains(Password));
    // Compared without regard to case, so the key is found however its letters are written.
    EXPECT_FALSE(status.contains(admin.session.CipherKeyString(), Qt::CaseInsensitive));
    AppServerSessions::Remove(QStringLiteral("S-1"));
    AppServerSessions::Remove(QStringLiteral("S-2"));
    // admin is still logged in, but the list reports entries of AppServerSessions, and both are
    // gone.
    EXPECT_EQ(admin.methods.GetStatus(), QString());
}

TEST_F(TVelorAppServerMethodsTest, AliasListNamesTheServerAliasesUnlessHidden)
{
    // No session is attached, and the list is still answered: it comes from the registry and needs
    // no login.
    TVelorAppServerMethods methods;
    EXPECT_EQ(methods.GetAliasList(), QString()) << "no aliases key";
    writeServerAlias(QStringLiteral("AGENCYDB"), databasePath());
    writeServerAlias(QStringLiteral("BRANCHDB"), databasePath());
    EXPECT_EQ(methods.GetAliasList(), QStringLiteral("AGENCYDB\r\nBRANCHDB\r\n"));
    const QString aliases = AppServerKey + QStringLiteral("\\aliases");
    // A value of 0 means the same as no value: the list stays visible.
    Registry::writeDWord(HKEY_LOCAL_MACHINE, aliases, QStringLiteral("HideAliasList"), 0);
    EXPECT_EQ(methods.GetAliasList(), QStringLiteral("AGENCYDB\r\nBRANCHDB\r\n"));
    Registry::writeDWord(HKEY_LOCAL_MACHINE, aliases, QStringLiteral("HideAliasList"), 1);
    EXPECT_EQ(methods.GetAliasList(), QString());
    // The JSON form of a hidden list is still an object with an empty array, while the text form
    // is empty.
    EXPECT_EQ(methods.GetAliasListJSON(), QStringLiteral("{\"aliases\":[]}"));
}

TEST_F(TVelorAppServerMethodsAdminTest, OnlySysdbaSetsTheCardKeyPasswordNotAnotherAdministrator)
{
    MethodsOnSession admin;
    // Authorization 2 is enough for ad-hoc queries, but not for this call.
    logIn(admin, 171, QStringLiteral("ADMIN17"), 2);
    EXPECT_EQ(failureOf<EInsertUpdatePermissionException>(
                  [&] { admin.methods.SetCardKeyPassword(QStringLiteral("Key#Display7")); }),
              QStringLiteral("Only SYSDBA may set the encryption password."));
    // The refused call must not have stored a password.
    EXPECT_FALSE(admin.methods.HasCardKeyPassword());
}
