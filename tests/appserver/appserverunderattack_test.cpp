/*
 * Starts an application server in the test process and drives it with clients over both the
 * remote-procedure channel and the JSON path, checking what it refuses, what it delays and what it
 * still serves. The helpers in the unnamed namespace build login arguments and bodies, and reduce
 * both kinds of answer to a code, a text or a list of values that a test can compare directly. A
 * fixture test has its users seeded by SetUp, then calls startServer with its own limits, and
 * opens clients after that, because the free ports are known only once the server runs. The two
 * LoginThrottle tests use no server and read the waits as returned numbers. Rows in CHANGELOG are
 * compared as a difference from a count taken earlier in the same test.
 */
#include "appserver/appserver.h"
#include "appserver/loginthrottle.h"
#include "client/tcpappserverconnection.h"
#include "data/json/jsonutils.h"
#include "remote/restform.h"
#include "server/loginservice.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "common/failureof.h"
#include "rawclient.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <QtEndian>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

const QString LoginMethod = QStringLiteral("TVelorAppServerMethods.Login");
// Goes to both seedUsers and startServer, and the two must agree: the users are seeded under this
// agency number, and the server offers its default database to the agency with this number.
const qint64 AttackedAgency = 0;
// Only the test of the database login hands this to startServer; the other tests leave that
// parameter at its default.
const QString DatabasePassword = QStringLiteral("Db#Secret7");
/// Another machine on the network, as the server sees it.
const QHostAddress Outsider(QStringLiteral("127.0.0.2"));

/// Waits (bounded) until `condition` holds, letting this thread's events run meanwhile.
bool eventually(const std::function<bool()> &condition)
{
    // The deadline starts when it is constructed. The loop tests the condition before the
    // deadline, so a condition that already holds returns at once, and one that comes true during
    // the last sleep still counts as success.
    const QDeadlineTimer deadline(RawClient::WaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        // Objects that live in this thread receive queued events and timers only while an event
        // loop runs, and a test body runs none by itself. With the sleep alone, a condition that
        // depends on such events could stay false until the deadline.
        QCoreApplication::processEvents();
        QThread::msleep(5);
    }
    return true;
}

/// The login arguments of the administrator form of the database login, on behalf of AGENT01.
QJsonArray pseudoLogin(const QString &password)
{
    QJsonArray args = loginArguments(QStringLiteral("SYSDBA"), password);
    // Arguments are counted from 0, as in the proxy's Login call where the user is 6 and the
    // password 7, so 17 is the eighteenth and last. loginArguments must already return that many
    // entries, because assigning through the index operator of QJsonArray needs an existing
    // position.
    args[17] = QStringLiteral("AGENT01");
    return args;
}

/// The "result" object of a JSON-path answer.
JsonObject resultOf(const RawClient::HttpAnswer &answer)
{
    // Both variables only satisfy the out parameters and are dropped. codeOf and textOf read the
    // pairs from the returned object instead, so each of them parses the body again.
    int code = 0;
    QString text;
    return ParseRESTResult(QString::fromUtf8(answer.body), code, text);
}

// For a call this number is one of the RESTResultCode values; for a login it is the login's own
// result. That is why the login tests can compare it with 0 and 1, just like the first value of a
// channel answer.
int codeOf(const RawClient::HttpAnswer &answer)
{
    return int(GetJSONPairValueAsInteger(resultOf(answer), QStringLiteral("resultcode"), false));
}

QString textOf(const RawClient::HttpAnswer &answer)
{
    return GetJSONPairValueAsString(resultOf(answer), QStringLiteral("resulttext"), true);
}

/// The frame of `body` as it stands, for bytes no encoder of ours would write.
QByteArray rawFrame(const QByteArray &body)
{
    // The storage may start uninitialized because the four-byte big-endian length overwrites all
    // of it. The length counts the body alone: a body of 10 bytes is preceded by 00 00 00 0A.
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame + body;
}

// The first toJson gives an object and the second its text, which is then encoded as UTF-8 for the
// request body. The application type and name are the values that logIn of the base fixture passes
// through the proxy, so both paths log in as the same application.
QByteArray loginBody(const QString &user, const QString &password = ChannelPassword)
{
    RESTLoginRequest form;
    form.userName = user;
    form.password = password;
    form.appType = 2000;
    form.appName = QStringLiteral("Kestrovane");
    return form.toJson().toJson().toUtf8();
}

/// The values of a result frame, or the message of an error frame as the only value.
QJsonArray answerValues(const std::optional<QJsonObject> &answer)
{
    // A missing answer becomes a visible text instead of an empty array, so a failed comparison
    // prints what happened.
    if (!answer)
        return {QStringLiteral("(no answer)")};
    // An error's message takes the place of the values, so a refusal can be compared in the same
    // form as a result. An array holding just the message also shows that no data came with it.
    if (RemoteFrame::kindOf(*answer) == QLatin1String("error"))
        return {answer->value(QStringLiteral("message"))};
    return answer->value(QStringLiteral("values")).toArray();
}

} // namespace

/*
 * The application server in this process on 127.0.0.1, attacked through its
 * own protocol and its JSON path the way an outsider on the network, or a
 * login of one agency, would; every refusal comes with a good client served
 * during or after it.
 */
class AppServerUnderAttackTest : public AppServerSessionTest
{
protected:
    // The base set-up comes first because seeding runs SQL on the suite's database. seedUsers
    // deletes and inserts the rows of AGENT01 and ADMIN01 again, so a password that one test
    // resets does not reach the next.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(AttackedAgency);
    }

    /// A good client on 127.0.0.1 logs in as AGENT01, is answered, and logs out.
    void expectGoodClientServed()
    {
        TcpAppServerConnection channel;
        channel.Open(channelParams(m_server->port()));
        const QJsonArray login =
            channel.Call(LoginMethod, loginArguments(QStringLiteral("AGENT01")));
        // In a helper that returns void, ASSERT_EQ leaves the helper but not the test that called
        // it. A caller that must stop as well wraps the call in ASSERT_NO_FATAL_FAILURE. In the
        // login's answer, position 0 is the result, 1 the session id and 2 the message.
        ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
        EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), QJsonArray{201});
        // This adds a Logout row for user 201, which logoutRows counts. A test that expects an
        // exact number of logouts has to make that check before it calls this helper.
        channel.Call(QStringLiteral("TVelorAppServerMethods.Logout"), {login.at(1)});
    }

    /// Logs in on the JSON path; answers the session id (empty when refused).
    static QString httpLogin(RawClient &web, const QString &user)
    {
        const JsonObject result = resultOf(web.http(QStringLiteral("login"), loginBody(user)));
        return GetJSONPairValueAsString(result, QStringLiteral("SessionID"), true);
    }

    // Counts over the whole table, including rows that earlier tests left, so callers take a count
    // first and compare the difference. RECNO holds the user profile number here, 201 for AGENT01.
    static int logoutRows(qint64 userProfileNo)
    {
        return value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION='Logout' and RECNO=%1")
                         .arg(userProfileNo))
            .toInt();
    }
};

TEST_F(AppServerUnderAttackTest, TheAdHocQueryAnswersUnderNoNameOnEitherPath)
{
    startServer(AttackedAgency, AppServerSettings());
    // The row belongs to agency 77 and carries a hash text that is easy to search for. If the
    // query ran under some name, its answer would contain that text, which the loop below looks
    // for in each body.
    run("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, AGENCY_LINKNO) "
        "values (7701, 'OTHER77', 0, 'other-agency-hash', 77)");
    RawClient web(m_server->httpPort(), Outsider);
    // ADMIN01 is the seeded manager, so a refusal below cannot be explained by missing rights of
    // the user; it concerns the method itself.
    const QString session = httpLogin(web, QStringLiteral("ADMIN01"));
    ASSERT_FALSE(session.isEmpty());
    const QByteArray sql = R"({"SQLText": "select * from USERPROFILE", "JSONParams": ""})";
    // Six module names and three method names give 18 calls. They differ in prefix and letter
    // case, so that a refusal does not depend on one spelling, and the expected text repeats the
    // name exactly as it was sent. TVelorAppServerMethods and Bank do serve other methods in these
    // tests, so it is not the module that is unknown.
    for (const char *module : {"TVelorAppServerMethods", "TDMServerTVelorAppServerMethods",
                               "tdmservertvelorappservermethods", "VelorAppServerMethods", "TDMLocalAppMethods",
                               "Bank"}) {
        for (const char *method : {"AdHocQuery", "adhocqueryjson", "CipherKeyString"}) {
            const QString call = QLatin1String(module) + u'.' + QLatin1String(method);
            SCOPED_TRACE(call.toStdString());
            const RawClient::HttpAnswer answer = web.http(call, sql, session);
            EXPECT_EQ(codeOf(answer), RESTResultCode::NoSuchMethod);
            EXPECT_EQ(textOf(answer), QStringLiteral("Method %1 is not served by the application server.").arg(call));
            EXPECT_FALSE(answer.body.contains("other-agency-hash"));
        }
    }

    // The same check on the other path needs its own login, because a session of the JSON path
    // belongs to that path's requests while a channel is logged in as a connection.
    RawClient channel(m_server->port(), Outsider);
    ASSERT_FALSE(channel.hello().isEmpty());
    ASSERT_EQ(answerValues(channel.call(LoginMethod,
                                    loginArguments(QStringLiteral("ADMIN01"))))
                  .at(0),
              0);
    // The refusal comes as an error frame, which answerValues turns into an array of one text.
    // Comparing the whole array therefore also proves that no rows came along.
    EXPECT_EQ(answerValues(channel.call(QStringLiteral("TDMServerTVelorAppServerMethods.AdHocQueryJSON"),
                                    {QStringLiteral("select * from USERPROFILE"), QString()})),
              QJsonArray{QStringLiteral("Method TDMServerTVelorAppServerMethods.AdHocQueryJSON is not served by the "
                                        "application server.")});
    expectGoodClientServed();
    // seedUsers clears only the agency it is given, so this row of agency 77 would otherwise stay
    // in the suite's database for the tests that follow.
    run("delete from USERPROFILE where USERPROFILENO = 7701");
}

TEST_F(AppServerUnderAttackTest, TheServerMakesEverySessionIdAndWritesEveryLogin)
{
    startServer(AttackedAgency, AppServerSettings());
    // Other tests of the suite log AGENT01 in as well, so the check below counts from here: two
    // rounds must give this number plus 2.
    const int loginsBefore =
        value("select count(*) from CHANGELOG where LOGACTION='Login' and RECNO=201").toInt();
    RawClient channel(m_server->port(), Outsider);
    const QString name = channel.hello();
    ASSERT_FALSE(name.isEmpty());

    QString offered = QStringLiteral("{00000000-0000-0000-0000-0000000000AA}");
    // Braces around upper-case hexadecimal groups of 8, 4, 4, 4 and 12 digits, 38 characters in
    // all. The id offered in the first round has this form too, so it is not passed over for being
    // malformed.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    for (int round = 0; round < 2; ++round) {
        QJsonArray args = loginArguments(QStringLiteral("AGENT01"));
        // Position 13 is the session id, which the proxy's Login call passes as an in-out
        // argument. Filling it is how a client would try to choose its own id.
        args[13] = offered;
        const QJsonArray login = answerValues(channel.call(LoginMethod, args));
        ASSERT_EQ(login.at(0).toInt(), 0);
        const QString id = login.at(1).toString();
        EXPECT_NE(id, offered) << "the client's id is not taken";
        EXPECT_TRUE(guid.match(id).hasMatch()) << id.toStdString();
        // The same channel logs in again in the next round, so the session has to end first. The
        // second round then offers an id that the server itself had issued and that is no longer
        // in use.
        answerValues(channel.call(QStringLiteral("TVelorAppServerMethods.Logout"), {id}));
        offered = id; // offering the last id back does not keep it either
    }
    // This check has to stand before the next login of AGENT01, which would add a third row. The
    // administrator's login would not disturb it, since its rows carry 202.
    EXPECT_EQ(value("select count(*) from CHANGELOG where LOGACTION='Login' and RECNO=201").toInt(), loginsBefore + 2);

    // This session stays open while the administrator reads the status below; without it, the
    // status would have no AGENT01 to list for this connection.
    ASSERT_EQ(answerValues(channel.call(LoginMethod,
                                    loginArguments(QStringLiteral("AGENT01"))))
                  .at(0),
              0);
    TcpAppServerConnection admin;
    admin.Open(channelParams(m_server->port()));
    ASSERT_EQ(admin.Call(LoginMethod, loginArguments(QStringLiteral("ADMIN01")))
                  .at(0)
                  .toInt(),
              0);
    const QString status = admin.Call(QStringLiteral("TVelorAppServerMethods.GetStatus"), {}).at(0).toString();
    // The name is the one returned by the hello, and the login name must follow it directly. The
    // blanks around AGENT01 keep a longer login name from matching.
    EXPECT_TRUE(status.contains(name + QStringLiteral(" AGENT01 "))) << status.toStdString();
    EXPECT_FALSE(status.contains(QStringLiteral("outsider"))) << "the name of the hello is no login";
}

TEST_F(AppServerUnderAttackTest, TheDatabasePasswordIsCountedLockedAndSlowedLikeAnyLogin)
{
    // With both the first and the longest delay at 1 ms, the failures hardly slow the answers, so
    // this part sees the counting and the lock alone.
    AppServerSettings quick;
    quick.loginDelayMs = 1;
    quick.maxLoginDelayMs = 1;
    startServer(AttackedAgency, quick, DatabasePassword);
    {
        // The correct password is shown to work first. When the same password is refused with 4
        // further down, the lock is then the reason and not a wrong password.
        RawClient desk(m_server->port());
        desk.hello();
        const QJsonArray login = answerValues(desk.call(LoginMethod, pseudoLogin(DatabasePassword)));
        ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
    }

    RawClient outsider(m_server->port(), Outsider);
    ASSERT_FALSE(outsider.hello().isEmpty());
    const QString invalid = QStringLiteral("Invalid Username/Password");
    struct Attempt
    {
        QString password;
        int result;
        QString message;
    };
    // The order matters because each attempt builds on the failures before it: two wrong passwords
    // give 1, the third gives 4 and sets the lock, and the correct password then gives 4 as well.
    // Messages are compared by their beginning, since the lock messages go on with a moment that
    // differs from run to run.
    const Attempt attempts[] = {
        {QStringLiteral("guess-1"), 1, invalid},
        {QStringLiteral("guess-2"), 1, invalid},
        {QStringLiteral("guess-3"), 4, QStringLiteral("User %1/SYSDBA has been locked").arg(serverAlias())},
        {DatabasePassword, 4, QStringLiteral("User %1/SYSDBA is locked until").arg(serverAlias())},
    };
    for (const Attempt &attempt : attempts) {
        SCOPED_TRACE(attempt.password.toStdString());
        const QJsonArray login = answerValues(outsider.call(LoginMethod, pseudoLogin(attempt.password)));
        EXPECT_EQ(login.at(0).toInt(), attempt.result);
        EXPECT_TRUE(login.at(2).toString().startsWith(attempt.message)) << login.at(2).toString().toStdString();
    }
    expectGoodClientServed();

    // With a long wait after a failure, the next attempt waits on a timer, not on the one call thread.
    AppServerSettings slow;
    slow.callThreads = 1;
    slow.loginDelayMs = 60 * 60 * 1000;
    slow.maxLoginDelayMs = slow.loginDelayMs;
    startServer(AttackedAgency, slow, DatabasePassword);
    RawClient patient(m_server->port(), Outsider);
    ASSERT_FALSE(patient.hello().isEmpty());
    // The lock outlives the restart of the server, so even the first attempt on the new one gives
    // 4. It can be read at once in spite of the delay of an hour, because the first refusal after
    // a fresh start has no turn before it to wait for.
    EXPECT_EQ(answerValues(patient.call(LoginMethod, pseudoLogin(QStringLiteral("guess-4")))).at(0).toInt(), 4);
    // The answer to this frame is due only about an hour later, so the test must not read it. If
    // the one call thread slept through that time, the good clients below would find no thread to
    // run their logins.
    patient.sendFrame(RemoteFrame::call(99, LoginMethod, pseudoLogin(QStringLiteral("guess-5"))));
    ASSERT_NO_FATAL_FAILURE(expectGoodClientServed());
    expectGoodClientServed();
}

TEST(LoginThrottle, RefusalsWaitLongerAfterEachFailureOfTheirAddressOrNameAndNothingElseWaits)
{
    // The first number is the delay after one failure and the second the longest delay that
    // doubling can reach, both in milliseconds.
    LoginThrottle throttle(1000, 8000);
    const QHostAddress attacker(QStringLiteral("127.0.0.2"));
    const QHostAddress office(QStringLiteral("127.0.0.3"));
    const QString alias = QStringLiteral("AGENCY");
    // Refused one after the other: the first is answered at once, each further one a doubling delay after the
    // turn before it.
    std::vector<std::shared_ptr<LoginThrottle::Attempt>> refused;
    std::vector<int> holds;
    for (const char *name : {"GUESS1", "GUESS2", "GUESS3", "GUESS4"}) {
        const LoginThrottle::Turn turn = throttle.admit(attacker, alias, QString::fromLatin1(name));
        ASSERT_EQ(turn.waitMs, 0) << name << ": an attempt is never held back for failures that are answered";
        ASSERT_TRUE(turn.attempt);
        refused.push_back(turn.attempt);
        // failed() records the outcome and returns how long the refusal has to wait from now.
        // Nothing sleeps here, so the test can read waits of several seconds in an instant.
        holds.push_back(turn.attempt->failed());
    }
    // Each wait is the turn before it plus a delay that doubles: 0, then 1000, then 1000 + 2000 =
    // 3000, then 3000 + 4000 = 7000. A fifth failure adds 8000, which is also the upper bound, and
    // gives 15000. The slack of 50 ms allows for the time that passes between the calls.
    EXPECT_EQ(holds.at(0), 0);
    EXPECT_NEAR(holds.at(1), 1000, 50);
    EXPECT_NEAR(holds.at(2), 1000 + 2000, 50);
    EXPECT_NEAR(holds.at(3), 1000 + 2000 + 4000, 50);
    EXPECT_EQ(throttle.failures(attacker), 4);

    // While those refusals wait, correct logins of the same address run at once and are answered at once.
    const quint64 heldBefore = throttle.attemptsHeldBack();
    // These twenty names have no failures of their own, so the address's four failures would be
    // the only reason to hold them back.
    for (int i = 0; i < 20; ++i) {
        const LoginThrottle::Turn turn = throttle.admit(attacker, alias, QStringLiteral("AGENT%1").arg(i));
        ASSERT_TRUE(turn.attempt);
        turn.attempt->succeeded();
    }
    EXPECT_EQ(throttle.attemptsHeldBack(), heldBefore);
    // The address's failures stay: its next refusal waits the longest delay after the last turn.
    EXPECT_NEAR(throttle.admit(attacker, alias, QStringLiteral("AGENT0")).attempt->failed(), 7000 + 8000, 50);

    // A name with a refusal waiting holds back its next attempt from anywhere until that refusal is answered;
    // the same name on another database, and other names, run at once.
    const QHostAddress elsewhere(QStringLiteral("127.0.0.9"));
    // The first failure of both this address and this name, so it is answered at once and leaves
    // no refusal waiting. The next attempt for the name can therefore still be admitted.
    EXPECT_EQ(throttle.admit(office, alias, QStringLiteral("sprayed")).attempt->failed(), 0);
    // Spellings that differ only in letter case count as one name. The address has no failures, so
    // the 1000 comes from the name alone.
    EXPECT_NEAR(throttle.admit(elsewhere, alias, QStringLiteral("SPRAYED")).attempt->failed(), 1000, 50)
        << "the name's second failure, from an address without any";
    // A turn carries either an attempt or the time until it is worth asking again. Here the second
    // refusal of the name is still waiting, so there is a wait of about 1000 and no attempt.
    EXPECT_NEAR(throttle.admit(office, alias, QStringLiteral("Sprayed")).waitMs, 1000, 50);
    EXPECT_TRUE(throttle.admit(office, QStringLiteral("OTHER"), QStringLiteral("SPRAYED")).attempt);
    EXPECT_TRUE(throttle.admit(office, alias, QStringLiteral("AGENT1")).attempt);
    // Of the attempts since heldBefore was read, only the one spelled "Sprayed" was held back. It
    // had no outcome, so it is not among the failures of its address either, and the two admitted
    // after it end without an outcome and do not count as failures.
    EXPECT_EQ(throttle.attemptsHeldBack(), heldBefore + 1);
    EXPECT_EQ(throttle.failures(office), 1);
    EXPECT_EQ(throttle.failures(QHostAddress(QHostAddress::LocalHost)), 0);
}

TEST(LoginThrottle, AnAddressWithManyRefusalsWaitingIsHeldBackUntilTheFirstIsAnswered)
{
    // With both delays equal, doubling has no effect, and each further refusal comes exactly one
    // second after the last.
    LoginThrottle throttle(1000, 1000);
    const QHostAddress attacker(QStringLiteral("127.0.0.2"));
    const QString alias = QStringLiteral("AGENCY");
    // A burst sent on many connections at once runs together; each refusal waits its turn, a second apart.
    std::vector<std::shared_ptr<LoginThrottle::Attempt>> burst;
    // The loop admits one attempt more than HeldPerAddress on purpose. The first refusal is
    // answered at once and does not wait, so exactly HeldPerAddress refusals are left waiting
    // after the failures below. All are admitted because none of them has an outcome yet.
    for (int i = 0; i <= LoginThrottle::HeldPerAddress; ++i) {
        LoginThrottle::Turn turn = throttle.admit(attacker, alias, QStringLiteral("NAME%1").arg(i));
        ASSERT_TRUE(turn.attempt) << i;
        burst.push_back(turn.attempt);
    }
    // Starting at -1000 lets the first refusal follow the same rule as the others: -1000 + 1000 =
    // 0, then 1000, then 2000 and so on.
    int lastHold = -1000;
    for (const std::shared_ptr<LoginThrottle::Attempt> &attempt : burst) {
        const int hold = attempt->failed();
        EXPECT_NEAR(hold, lastHold + 1000, 50);
        lastHold = hold;
        // A second report also must not take a turn of its own. If it did, the next attempt's hold
        // would be more than 1000 above this one and the check at the start of the next round
        // would fail.
        EXPECT_EQ(attempt->failed(), 0) << "only an attempt's first outcome counts";
    }
    // Once that many refusals wait, the next guess waits until the earliest of them is answered.
    const LoginThrottle::Turn next = throttle.admit(attacker, alias, QStringLiteral("NAME99"));
    EXPECT_FALSE(next.attempt);
    // The earliest refusal still waiting is the second of the burst, due 1000 ms after the first,
    // whatever the number of refusals behind it.
    EXPECT_NEAR(next.waitMs, 1000, 50);
    EXPECT_EQ(throttle.attemptsHeldBack(), 1u);
    // The same name is admitted from another address, which shows that the wait above belonged to
    // the address and not to the name.
    EXPECT_TRUE(throttle.admit(QHostAddress(QStringLiteral("127.0.0.3")), alias, QStringLiteral("NAME99")).attempt);

    // A correct login forgets the failures of its name (each step from another address, which has none).
    struct Case
    {
        const char *name;
        bool correctBetween;
        int secondHold;
    };
    // Declared outside the loop so that the two cases share no address. The lambda increments
    // before use: the first case takes 11 and 12, the second 13, 14 and 15, and each of these
    // addresses has no failures when it is used.
    int address = 10;
    for (const Case &c : {Case{"AGENT01", false, 1000}, Case{"AGENT02", true, 0}}) {
        SCOPED_TRACE(c.name);
        const auto from = [&] { return QHostAddress(QStringLiteral("127.0.0.%1").arg(++address)); };
        EXPECT_EQ(throttle.admit(from(), alias, QString::fromLatin1(c.name)).attempt->failed(), 0);
        if (c.correctBetween)
            throttle.admit(from(), alias, QString::fromLatin1(c.name)).attempt->succeeded();
        // AGENT01 fails twice in a row, so its second refusal waits 1000. AGENT02 logs in
        // correctly in between, which sets its count back, so this failure is again a first one
        // and waits 0.
        EXPECT_NEAR(throttle.admit(from(), alias, QString::fromLatin1(c.name)).attempt->failed(), c.secondHold, 50);
    }
}

TEST_F(AppServerUnderAttackTest, TwentyCorrectLoginsFromOneAddressRunAtOnceWhileItsRefusalsAreSpaced)
{
    AppServerSettings settings;
    settings.loginDelayMs = 500;
    settings.maxLoginDelayMs = 8000;
    startServer(AttackedAgency, settings);
    struct Case
    {
        const char *name;
        bool http;
        QHostAddress office;
    };
    // Both cases run against the same server, so each has its own address and its own guessed
    // names. Failures left by the first case would otherwise lengthen the spacing in the second.
    const Case cases[] = {
        {"remote-procedure channel", false, QHostAddress(QHostAddress::LocalHost)},
        {"JSON path", true, QHostAddress(QStringLiteral("127.0.0.6"))},
    };
    constexpr int Office = 20;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Wrong guesses and an office's correct logins, all from one address and all sent at once.
        const QString prefix = c.http ? QStringLiteral("WEB") : QStringLiteral("DESK");
        const QStringList guesses = {prefix + u'1', prefix + u'2', prefix + u'3'};
        std::vector<std::unique_ptr<RawClient>> guessers;
        std::vector<std::unique_ptr<RawClient>> desks;
        // The first three clients become guessers and the other twenty desks. All of them connect,
        // and on the channel exchange their hello, before the clock starts, so the times below
        // contain the logins but not the connecting.
        for (int i = 0; i < int(guesses.size()) + Office; ++i) {
            auto &clients = i < guesses.size() ? guessers : desks;
            clients.push_back(std::make_unique<RawClient>(c.http ? m_server->httpPort() : m_server->port(), c.office));
            if (!c.http) {
                ASSERT_FALSE(clients.back()->hello().isEmpty());
            }
        }
        // Sends without reading an answer, so that all logins are under way together. The frame
        // number 7 can repeat because each client has its own connection.
        const auto sendLogin = [&](RawClient &client, const QString &user, const QString &password) {
            if (c.http)
                client.send(RawClient::httpRequest(QStringLiteral("login"), loginBody(user, password)));
            else
                client.sendFrame(RemoteFrame::call(7, LoginMethod, loginArguments(user, password)));
        };
        const auto resultOfLogin = [&](RawClient &client) {
            return c.http ? codeOf(client.readHttpAnswer()) : answerValues(client.readFrame()).at(0).toInt();
        };
        const quint64 heldBefore = m_server->loginsHeldBack();
        QElapsedTimer sinceSent;
        sinceSent.start();
        // The wrong guesses leave first, so that their failures have the best chance to get in the
        // way of the correct logins that follow.
        for (int i = 0; i < guesses.size(); ++i)
            sendLogin(*guessers[size_t(i)], guesses.at(i), QStringLiteral("wrong"));
        for (int i = 0; i < Office; ++i)
            sendLogin(*desks[size_t(i)], i % 2 ? QStringLiteral("AGENT01") : QStringLiteral("ADMIN01"),
                      ChannelPassword);

        for (int i = 0; i < Office; ++i)
            EXPECT_EQ(resultOfLogin(*desks[size_t(i)]), 0) << i;
        EXPECT_EQ(m_server->loginsHeldBack(), heldBefore) << "no correct login waited for the refusals";
        // Spaced like refusals, even by the first delay only, the last would have come 20 delays after the first.
        EXPECT_LT(sinceSent.elapsed(), Office * settings.loginDelayMs);

        // The refusals came one by one: the first at once, the next half a second after it, the third a second
        // after that (a timer may fire a little early).
        std::vector<qint64> refusedAfterMs;
        // A recorded time is when the answer was read, which makes it the latest arrival among the
        // refusals read so far. The checks below are lower bounds, so they also hold when the
        // server refuses in another order than the guesses are numbered. With the tenth of slack
        // they ask for at least 450 and 1350 ms.
        for (const std::unique_ptr<RawClient> &guesser : guessers) {
            EXPECT_EQ(resultOfLogin(*guesser), 1);
            refusedAfterMs.push_back(sinceSent.elapsed());
        }
        std::sort(refusedAfterMs.begin(), refusedAfterMs.end());
        EXPECT_GE(refusedAfterMs.at(1), 500 * 9 / 10);
        EXPECT_GE(refusedAfterMs.at(2), (500 + 1000) * 9 / 10);
        EXPECT_EQ(m_server->loginsHeldBack(), heldBefore);
    }
}

TEST_F(AppServerUnderAttackTest, AnUnknownUserIsAnsweredAsAWrongPasswordAndAnAdministratorUnlocks)
{
    AppServerSettings quick;
    quick.loginDelayMs = 1;
    quick.maxLoginDelayMs = 1;
    startServer(AttackedAgency, quick);
    RawClient outsider(m_server->port(), Outsider);
    ASSERT_FALSE(outsider.hello().isEmpty());
    QList<QStringList> answers;
    for (const QString &name : {QStringLiteral("AGENT01"), QStringLiteral("NOBODY01")}) {
        SCOPED_TRACE(name.toStdString());
        // The counter is static and runs on for the whole process, hence the difference. The
        // unknown name is expected to add three and not four, because its fourth attempt meets the
        // lock and checks no password.
        const quint64 standInBefore = LoginService::StandInPasswordChecks();
        QStringList texts;
        for (const QString &password : {QStringLiteral("wrong"), QStringLiteral("wrong"), QStringLiteral("wrong"),
                                        ChannelPassword}) {
            const QJsonArray login = answerValues(outsider.call(LoginMethod, loginArguments(name, password)));
            QString text = login.at(2).toString();
            // The message must not show the client a database file name.
            EXPECT_FALSE(text.contains(QStringLiteral(".fdb"))) << text.toStdString();
            // The end of the lock is a moment, which differs between the two.
            if (const qsizetype until = text.indexOf(QStringLiteral(" until ")); until >= 0)
                text.truncate(until + 6);
            // The name is replaced by a placeholder so that the two users' answers can be compared
            // as equal lists. The cut before it keeps the six characters of a blank and the word
            // "until", and drops the moment after them.
            texts << QString::number(login.at(0).toInt()) + u' ' + text.replace(name, QStringLiteral("<user>"));
        }
        answers << texts;
        // A name no user has costs the hash check of a wrong password.
        EXPECT_EQ(LoginService::StandInPasswordChecks() - standInBefore, name == u"NOBODY01" ? 3u : 0u);
    }
    EXPECT_EQ(answers.at(0), (QStringList{QStringLiteral("1 Invalid Username/Password"),
                                          QStringLiteral("1 Invalid Username/Password"),
                                          QStringLiteral("4 User %1/<user> has been locked until").arg(serverAlias()),
                                          QStringLiteral("4 User %1/<user> is locked until").arg(serverAlias())}));
    // The unknown name must give the same four results and texts as the existing user, lock
    // included, so the answers do not tell a client which names exist.
    EXPECT_EQ(answers.at(1), answers.at(0));

    // An administrator unlocks the user by giving it a new password.
    TcpAppServerConnection admin;
    admin.Open(channelParams(m_server->port()));
    ASSERT_EQ(admin.Call(LoginMethod, loginArguments(QStringLiteral("ADMIN01"))).at(0).toInt(), 0);
    admin.Call(QStringLiteral("TdmServerUserProfile.ResetPassword"),
               {QStringLiteral("Fresh#Pass2"), QStringLiteral("AGENT01"), false, false});
    TcpAppServerConnection desk;
    desk.Open(channelParams(m_server->port()));
    // The third wrong password above locked AGENT01, and even the correct one was refused. This
    // login succeeding with the new password therefore shows that the reset also lifted the lock.
    const QJsonArray login = desk.Call(LoginMethod, loginArguments(QStringLiteral("AGENT01"), QStringLiteral("Fresh#Pass2")));
    EXPECT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
}

TEST_F(AppServerUnderAttackTest, AMessageLargerThanTheClientMaySendIsRefusedFromItsLength)
{
    AppServerSettings settings;
    settings.maxMessageBytes = 1024 * 1024;
    startServer(AttackedAgency, settings);
    // Builds just the four-byte length that starts a frame, with no body after it.
    const auto lengthOnly = [](quint32 length) {
        QByteArray bytes(4, Qt::Uninitialized);
        qToBigEndian(length, bytes.data());
        return bytes;
    };
    struct Case
    {
        const char *name;
        bool loggedIn;
        quint32 announced;
    };
    // Two bounds apply. Before the login it is 64 KB, so 65537 bytes are one too many; after it,
    // it is maxMessageBytes, so 1048577 are one too many. The test of 200 MB shows that the
    // refusal does not depend on how far the bound is exceeded.
    const Case cases[] = {
        {"a hello of 200 MB", false, 200u * 1024 * 1024},
        {"a hello just over 64 KB", false, 64 * 1024 + 1},
        {"a call just over the setting after the login", true, 1024 * 1024 + 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawClient outsider(m_server->port(), Outsider);
        if (c.loggedIn) {
            ASSERT_FALSE(outsider.hello().isEmpty());
            ASSERT_EQ(answerValues(outsider.call(LoginMethod, loginArguments(QStringLiteral("AGENT01")))).at(0).toInt(), 0);
        }
        // The length alone: the body never comes, and need not.
        outsider.send(lengthOnly(c.announced));
        EXPECT_EQ(answerValues(outsider.readFrame()),
                  QJsonArray{QStringLiteral("A message of %1 bytes is more than the application server accepts.")
                                 .arg(c.announced)});
        EXPECT_TRUE(outsider.waitClosed());
    }

    // After its login a client may send more than before it.
    RawClient desk(m_server->port());
    ASSERT_FALSE(desk.hello().isEmpty());
    ASSERT_EQ(answerValues(desk.call(LoginMethod, loginArguments(QStringLiteral("AGENT01")))).at(0).toInt(), 0);
    // 200 KB lie above the bound before the login and below the setting of 1 MB. The method takes
    // no arguments, and a complaint about their number can come only after the whole frame was
    // read and understood, which is what this checks.
    EXPECT_EQ(answerValues(desk.call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"),
                                 {QString(200 * 1024, u'x')})),
              QJsonArray{QStringLiteral("TVelorAppServerMethods.GetUserProfileNo takes 0 arguments, not 1.")});
    expectGoodClientServed();
}

TEST_F(AppServerUnderAttackTest, IdleSurplusAndForeignConnectionsAreClosedWhileCallsRunOnTheBoundedThreads)
{
    AppServerSettings settings;
    settings.maxConnectionsPerAddress = 3;
    settings.loginTimeoutMs = 500;
    settings.callThreads = 1;
    startServer(AttackedAgency, settings);
    std::vector<std::unique_ptr<RawClient>> idle;
    for (int i = 0; i < 3; ++i)
        idle.push_back(std::make_unique<RawClient>(m_server->port(), Outsider));
    // Only the first of the three says hello, so the timeout is tried both on a connection that
    // started the protocol and on ones that stayed silent.
    ASSERT_FALSE(idle.front()->hello().isEmpty());
    // The fourth connection from one address with a share of three. The good client comes from
    // another address and so is not affected by the full share.
    RawClient surplus(m_server->port(), Outsider);
    EXPECT_TRUE(surplus.waitClosed()) << "beyond the address's share: closed at once";
    // Three idle connections, one of them with a session, and a single call thread: the good client is served.
    expectGoodClientServed();
    for (const auto &client : idle)
        EXPECT_TRUE(client->waitClosed()) << "closed when the login did not come in time";

    // The idle connections have been closed by now, so the address has room again, and this
    // connection is closed for what it sends and not for exceeding the share.
    RawClient foreign(m_server->port(), Outsider);
    // A channel frame starts with a big-endian length, so the four bytes "GET " read as
    // 1195725856, far above the 64 KB allowed before a login.
    foreign.send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    EXPECT_TRUE(foreign.waitClosed()) << "not the channel's protocol";
    expectGoodClientServed();
    // The server may notice a closed connection a little later than the client does, so the count
    // is polled.
    EXPECT_TRUE(eventually([&] { return m_server->connectionCount() == 0; }));
}

TEST_F(AppServerUnderAttackTest, JsonSessionsEndWhenUnusedAndBeyondTheUsersShare)
{
    AppServerSettings settings;
    settings.httpSessionIdleMs = 2000;
    settings.maxHttpSessionsPerUser = 2;
    startServer(AttackedAgency, settings);
    const int logoutsBefore = logoutRows(201);
    RawClient web(m_server->httpPort());
    QStringList sessions;
    // With a share of two sessions per user, the third login pushes out the first session. The
    // logins all use one connection, because on this path it is the id sent with a request that
    // selects the session.
    for (int i = 0; i < 3; ++i)
        sessions << httpLogin(web, QStringLiteral("AGENT01"));
    const QString profileNo = QStringLiteral("TVelorAppServerMethods.GetUserProfileNo");
    EXPECT_EQ(codeOf(web.http(profileNo, "{}", sessions.at(0))), RESTResultCode::SessionInvalid)
        << "the session unused longest made room";
    for (const QString &session : {sessions.at(1), sessions.at(2)}) {
        const RawClient::HttpAnswer answer = web.http(profileNo, "{}", session);
        EXPECT_EQ(codeOf(answer), RESTResultCode::Success);
        EXPECT_EQ(GetJSONPairValueAsInteger(resultOf(answer), QStringLiteral("result"), false), 201);
    }
    EXPECT_EQ(m_server->httpSessionCount(), 2);

    // The condition reads a counter and sends no request, because a request would use a session
    // and so postpone its end. The bound of the wait has to be longer than the idle time of two
    // seconds.
    EXPECT_TRUE(eventually([&] { return m_server->httpSessionCount() == 0; })) << "unused sessions end";
    EXPECT_EQ(codeOf(web.http(profileNo, "{}", sessions.at(2))), RESTResultCode::SessionInvalid);
    // Three logouts are expected: one for the session that made room and two for those that ended
    // unused.
    EXPECT_TRUE(eventually([&] { return logoutRows(201) == logoutsBefore + 3; }))
        << "each ended session logged out and gave back its connection";

    // The ended sessions no longer count towards the user's share, so a new login gets a working
    // session.
    const QString again = httpLogin(web, QStringLiteral("AGENT01"));
    EXPECT_EQ(codeOf(web.http(profileNo, "{}", again)), RESTResultCode::Success);
}

TEST_F(AppServerUnderAttackTest, NoRequestCanMakeTheServerWait)
{
    startServer(AttackedAgency, AppServerSettings());
    RawClient web(m_server->httpPort(), Outsider);
    const QString session = httpLogin(web, QStringLiteral("AGENT01"));
    ASSERT_FALSE(session.isEmpty());
    // The list of parameters a client can ask for is searched in lower case, so no spelling of the
    // word slips through.
    const RawClient::HttpAnswer params = web.http(QStringLiteral("Bank.getParams"), "{}", session);
    EXPECT_EQ(codeOf(params), RESTResultCode::Success);
    EXPECT_FALSE(params.body.toLower().contains("delay")) << params.body.toStdString();
    // Were a "delay" obeyed, the answer would be "still running" after two seconds.
    const RawClient::HttpAnswer rows =
        web.http(QStringLiteral("Bank.runQuery"), R"({"params": {"delay": 3600}, "timeout": 1})", session);
    // Success instead of StillRunning means that the query finished within the time after which
    // the server would have given an interim answer.
    EXPECT_EQ(codeOf(rows), RESTResultCode::Success) << rows.body.toStdString();
}

TEST_F(AppServerUnderAttackTest, ARequestThatCannotBeReadIsRefusedAfterTheAnswersOfTheRequestsBeforeIt)
{
    startServer(AttackedAgency, AppServerSettings());
    struct Case
    {
        const char *name;
        int calls;          // whole requests sent before the one that cannot be read
        QByteArray unread;  // that one
        int status;
        const char *refusal;
    };
    // The star makes the length no number. The chunked body is complete, yet it is refused because
    // it comes without a length. The 70 KB of "x" contain no empty line, so the head never ends,
    // and it gets 431 instead of 400.
    const Case cases[] = {
        {"a length that is no number", 1, "POST /version HTTP/1.1\r\nContent-Length:*10\r\n\r\nabc", 400,
         "The request announces no valid length."},
        {"a chunked body", 2, "POST /version HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n", 400,
         "The request announces no valid length."},
        {"a head without end beyond the bound", 1, QByteArray(70 * 1024, 'x'), 431,
         "The request's head is larger than the application server accepts."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawClient web(m_server->httpPort(), Outsider);
        const QString session = httpLogin(web, QStringLiteral("AGENT01"));
        ASSERT_FALSE(session.isEmpty());
        // Sent at once: the calls are still running when the server reads the request after them.
        QByteArray bytes;
        for (int i = 0; i < c.calls; ++i)
            bytes += RawClient::httpRequest(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), "{}", session);
        web.send(bytes + c.unread);
        // Answers on one connection carry nothing that names their request, so their order is the
        // only link between the two. If the refusal overtook a running call, the first read here
        // would give 400 or 431 instead of 200.
        for (int i = 0; i < c.calls; ++i) {
            const RawClient::HttpAnswer answer = web.readHttpAnswer();
            EXPECT_EQ(answer.status, 200) << i;
            EXPECT_EQ(codeOf(answer), RESTResultCode::Success) << i << ": " << answer.body.toStdString();
        }
        const RawClient::HttpAnswer refusal = web.readHttpAnswer();
        EXPECT_EQ(refusal.status, c.status);
        EXPECT_EQ(textOf(refusal), QLatin1String(c.refusal));
        // Without a valid length or an end of the head there is no telling where a next request
        // would begin, so the connection cannot go on.
        EXPECT_TRUE(web.waitClosed());
    }
    expectGoodClientServed();
}

TEST_F(AppServerUnderAttackTest, FramesSentRightAfterEachAnswerAreServedInTurnAndEveryDroppedSessionLogsOut)
{
    AppServerSettings settings;
    settings.maxMessageBytes = 1024 * 1024;
    startServer(AttackedAgency, settings);
    const int logoutsBefore = logoutRows(201);
    const QString profileNo = QStringLiteral("TVelorAppServerMethods.GetUserProfileNo");
    // Answers the session id, or an empty text when either the hello or the login fails, so one
    // check by the caller covers both steps.
    const auto loggedIn = [&](RawClient &client) {
        if (client.hello().isEmpty())
            return QString();
        const QJsonArray login = answerValues(client.call(LoginMethod, loginArguments(QStringLiteral("AGENT01"))));
        return login.at(0).toInt() == 0 ? login.at(1).toString() : QString();
    };

    {
        // Each frame leaves the moment the answer before it is in, as a busy client's calls do.
        RawClient desk(m_server->port());
        const QString session = loggedIn(desk);
        ASSERT_FALSE(session.isEmpty());
        // The rows run in this order on one connection and depend on it: the registration has to
        // be open before it is ended, and the last row needs the logout just before it. The logout
        // row takes the session id, so the table can be built only after the login.
        const struct
        {
            const char *name;
            QJsonObject frame;
            QJsonArray values;
        } cases[] = {
            {"a call", RemoteFrame::call(1, profileNo, {}), {201}},
            {"a call right after it", RemoteFrame::call(2, profileNo, {}), {201}},
            {"a registration", RemoteFrame::registerCallback(3, QStringLiteral("QueryStatusCallback"), QStringLiteral("M-1")), {}},
            {"a call with progress wanted", RemoteFrame::call(4, profileNo, {}), {201}},
            {"the registration ended", RemoteFrame::unregisterCallback(5, QStringLiteral("QueryStatusCallback")), {}},
            {"an unknown method",
             RemoteFrame::call(6, QStringLiteral("TVelorAppServerMethods.NoSuchMethod"), {}),
             {QStringLiteral("The application server has no method TVelorAppServerMethods.NoSuchMethod.")}},
            {"a logout", RemoteFrame::call(7, QStringLiteral("TVelorAppServerMethods.Logout"), {session}), {}},
            {"a call after the logout",
             RemoteFrame::call(8, profileNo, {}),
             {QStringLiteral("TVelorAppServerMethods.GetUserProfileNo needs a logged-in session: log in first.")}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.name);
            desk.sendFrame(c.frame);
            const std::optional<QJsonObject> answer = desk.readFrame();
            ASSERT_TRUE(answer);
            // Each frame has its own number, so an answer that belongs to an earlier or later
            // frame fails here even if its values happen to be the same, as they are for the calls
            // that answer 201.
            EXPECT_EQ(answer->value(QStringLiteral("id")).toInteger(), c.frame.value(QStringLiteral("id")).toInteger());
            EXPECT_EQ(answerValues(answer), c.values);
        }
    }

    {
        // A length beyond the bounds, right after an answer, is refused from the length alone.
        RawClient desk(m_server->port());
        // This session ends because the server closes the connection after the refused length. No
        // logout is sent, so this is the second of the three logouts counted below.
        ASSERT_FALSE(loggedIn(desk).isEmpty());
        ASSERT_EQ(answerValues(desk.call(profileNo, {})), QJsonArray{201});
        QByteArray length(4, Qt::Uninitialized);
        qToBigEndian(quint32(1024 * 1024 + 1), length.data());
        desk.send(length);
        EXPECT_EQ(answerValues(desk.readFrame()),
                  QJsonArray{QStringLiteral("A message of 1048577 bytes is more than the application server accepts.")});
        EXPECT_TRUE(desk.waitClosed());
    }

    {
        // A client that goes right after an answer.
        RawClient desk(m_server->port());
        // The end of this block destroys the client while its session is still logged in. The
        // server must write the Logout row by itself, which makes the third.
        ASSERT_FALSE(loggedIn(desk).isEmpty());
        ASSERT_EQ(answerValues(desk.call(profileNo, {})), QJsonArray{201});
    }

    EXPECT_TRUE(eventually([&] { return logoutRows(201) == logoutsBefore + 3; }))
        << "the logout asked for, and one for each session whose connection went";
    // Checked before the good client, which would open another connection and also add a Logout
    // row of its own.
    EXPECT_TRUE(eventually([&] { return m_server->connectionCount() == 0; }));
    expectGoodClientServed();
}

TEST_F(AppServerUnderAttackTest, CallsKeptForPollingAreBoundedPerSessionAndPerUserAndFreedAtLogout)
{
    AppServerSettings settings;
    // Every call is answered "still running" first: its answer waits until the client fetches it.
    settings.httpRunningAfterMs = 0;
    // The numbers are chosen so that each bound is met alone: the first session reaches its own
    // bound at 3, and the second reaches the user's bound of 5 after two calls, while its own
    // would still allow a third.
    settings.maxHttpCallsPerSession = 3;
    settings.maxHttpCallsPerUser = 5;
    startServer(AttackedAgency, settings);
    RawClient web(m_server->httpPort());
    const QString first = httpLogin(web, QStringLiteral("AGENT01"));
    const QString second = httpLogin(web, QStringLiteral("AGENT01"));
    const QString admin = httpLogin(web, QStringLiteral("ADMIN01"));
    ASSERT_FALSE(first.isEmpty() || second.isEmpty() || admin.isEmpty());
    const auto start = [&](const QString &session) {
        return web.http(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), "{}", session);
    };
    // The interim answer names the call by this id, and checkRequestStatus needs it to fetch the
    // real answer.
    const auto requestId = [](const RawClient::HttpAnswer &answer) {
        return GetJSONPairValueAsString(resultOf(answer), QLatin1String(RESTSessionCall::RequestIDPair), true);
    };
    const QString sessionFull = QStringLiteral("The session already has 3 calls running or with answers not fetched "
                                               "yet; fetch their answers before starting another call.");
    const QString userFull = QStringLiteral("The user already has 5 calls running or with answers not fetched yet "
                                            "in their sessions; fetch their answers before starting another call.");

    QStringList requests;
    for (int i = 0; i < 3; ++i) {
        const RawClient::HttpAnswer answer = start(first);
        ASSERT_EQ(codeOf(answer), RESTResultCode::StillRunning) << answer.body.toStdString();
        requests << requestId(answer);
    }
    RawClient::HttpAnswer refused = start(first);
    EXPECT_EQ(codeOf(refused), RESTResultCode::CallFailed);
    EXPECT_EQ(textOf(refused), sessionFull);
    EXPECT_EQ(m_server->httpCallsKept(), 3) << "the refused call is not kept";

    // Fetching an answer makes room for the next call.
    RawClient::HttpAnswer fetched;
    // The answer is stored outside the lambda because a fetched answer is no longer kept by the
    // server. The poll stops at the first answer that is not StillRunning, and asking once more
    // would not give it again.
    ASSERT_TRUE(eventually([&] {
        fetched = web.http(QStringLiteral("checkRequestStatus"),
                           QStringLiteral(R"({"requestID":"%1"})").arg(requests.at(0)).toUtf8(), first);
        return codeOf(fetched) != RESTResultCode::StillRunning;
    }));
    EXPECT_EQ(GetJSONPairValueAsInteger(resultOf(fetched), QStringLiteral("result"), false), 201);
    EXPECT_TRUE(eventually([&] { return m_server->httpCallsKept() == 2; }));
    // Brings the first session back to three kept calls, which the sums below rely on.
    EXPECT_EQ(codeOf(start(first)), RESTResultCode::StillRunning);

    // The user's other session shares the user's bound; another user has his own.
    EXPECT_EQ(codeOf(start(second)), RESTResultCode::StillRunning);
    EXPECT_EQ(codeOf(start(second)), RESTResultCode::StillRunning);
    refused = start(second);
    EXPECT_EQ(codeOf(refused), RESTResultCode::CallFailed);
    EXPECT_EQ(textOf(refused), userFull);
    EXPECT_EQ(codeOf(start(admin)), RESTResultCode::StillRunning);
    // Three calls of the first session, two of the second and one of the administrator. The two
    // refused calls have added nothing.
    EXPECT_EQ(m_server->httpCallsKept(), 6);

    // A logout gives back what its session kept, and the user may call again.
    EXPECT_EQ(codeOf(web.http(QStringLiteral("logout"), "{}", first)), RESTResultCode::Success);
    // From 6 the count falls to 3, because the logout frees all three calls of the first session,
    // although none of their answers was fetched.
    EXPECT_TRUE(eventually([&] { return m_server->httpCallsKept() == 3; }));
    // The user now holds two calls instead of five, so the call that was refused before is
    // accepted.
    EXPECT_EQ(codeOf(start(second)), RESTResultCode::StillRunning);
    for (const QString &session : {second, admin})
        EXPECT_EQ(codeOf(web.http(QStringLiteral("logout"), "{}", session)), RESTResultCode::Success);
    EXPECT_TRUE(eventually([&] { return m_server->httpCallsKept() == 0; }));
}

TEST_F(AppServerUnderAttackTest, ABurstOfLoginsFromOneAddressIsSlowedBeforeAnyIsAnswered)
{
    AppServerSettings settings;
    settings.loginDelayMs = 400;
    settings.maxLoginDelayMs = 60 * 1000;
    startServer(AttackedAgency, settings);
    // Three attempts sent together run together, and their refusals are answered each at its turn: the last
    // 400 + 800 ms after the first (a timer may fire a little early).
    constexpr qint64 SpacedMs = (400 + 800) * 9 / 10;
    struct Case
    {
        const char *name;
        bool http;
        QHostAddress from;
    };
    // Each case has its own address, and the loop below gives it its own name, because failures
    // from the first case would lengthen the waits of the second.
    const Case cases[] = {
        {"remote-procedure channel", false, Outsider},
        {"JSON path", true, QHostAddress(QStringLiteral("127.0.0.4"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The connections and the hellos are finished before the clock starts, so that the three
        // logins leave together and the measured time is the spacing of their answers.
        std::vector<std::unique_ptr<RawClient>> burst;
        for (int i = 0; i < 3; ++i) {
            burst.push_back(std::make_unique<RawClient>(c.http ? m_server->httpPort() : m_server->port(), c.from));
            if (!c.http) {
                ASSERT_FALSE(burst.back()->hello().isEmpty());
            }
        }
        QElapsedTimer sent;
        sent.start();
        for (const auto &client : burst) {
            if (c.http)
                client->send(RawClient::httpRequest(QStringLiteral("login"),
                                                    loginBody(QStringLiteral("NOBODY01"), QStringLiteral("guess"))));
            else
                client->sendFrame(RemoteFrame::call(1, LoginMethod,
                                                    loginArguments(QStringLiteral("NOBODY02"), QStringLiteral("guess"))));
        }
        for (const auto &client : burst) {
            const int result = c.http ? codeOf(client->readHttpAnswer())
                                      : answerValues(client->readFrame()).at(0).toInt();
            // Which result an attempt gets depends on its place among the three wrong passwords
            // for one name, since a lock has its own result. The test therefore asks only that
            // none succeeds.
            EXPECT_NE(result, 0);
        }
        // The clock is read after all three answers are in, so it measures the last refusal: 400 +
        // 800 = 1200 ms, less a tenth, makes at least 1080.
        EXPECT_GE(sent.elapsed(), SpacedMs);
    }
    expectGoodClientServed();
}

TEST_F(AppServerUnderAttackTest, AClientTricklingItsMessagesBeforeItsLoginIsDroppedAfterTheLoginTimeout)
{
    AppServerSettings settings;
    settings.loginTimeoutMs = 600;
    startServer(AttackedAgency, settings);
    struct Case
    {
        const char *name;
        bool http;
        bool helloFirst;
        QByteArray bytes;
    };
    // The three rows cover a first message that never completes, a login that never completes
    // after a whole hello, and the same on the JSON path. Each message is valid, so only its
    // slowness can be the reason for closing.
    const Case cases[] = {
        {"the hello", false, false, RemoteFrame::encode(RemoteFrame::hello(QStringLiteral("outsider")))},
        {"the login after the hello", false, true,
         RemoteFrame::encode(RemoteFrame::call(1, LoginMethod, loginArguments(QStringLiteral("AGENT01"))))},
        {"a JSON-path login", true, false, "POST /login HTTP/1.1\r\nContent-Length: 2\r\n\r\n{}"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RawClient client(c.http ? m_server->httpPort() : m_server->port(), Outsider);
        if (c.helloFirst) {
            ASSERT_FALSE(client.hello().isEmpty());
        }
        // A byte every 150 ms: each well within the timeout, the whole message never.
        qsizetype sent = 0;
        // waitClosed is both the pause between bytes and the check for the end. At 150 ms a byte,
        // about four bytes leave within the timeout of 600 ms; even the JSON-path message of 45
        // bytes would take more than six seconds.
        while (sent < c.bytes.size() && !client.waitClosed(150))
            client.send(c.bytes.mid(sent++, 1));
        EXPECT_LT(sent, c.bytes.size()) << "closed before the message was whole";
        EXPECT_TRUE(client.waitClosed());
    }
    expectGoodClientServed();
}

TEST_F(AppServerUnderAttackTest, OnlyAnAdministratorReadsThePoolsOnEitherPath)
{
    startServer(AttackedAgency, AppServerSettings());
    const QString refused = QStringLiteral("Only an administrator may read the server status.");
    const QString method = QStringLiteral("TVelorAppServerMethods.GetPoolStatusJSON");
    TcpAppServerConnection agent;
    agent.Open(channelParams(m_server->port()));
    ASSERT_EQ(agent.Call(LoginMethod, loginArguments(QStringLiteral("AGENT01"))).at(0).toInt(), 0);
    // The error frame reaches this client as an exception, and failureOf gives its message.
    // Comparing it with the same constant as the JSON answer below holds both paths to one
    // wording.
    EXPECT_EQ(failureOf<Exception>([&] { agent.Call(method, {}); }), refused);
    TcpAppServerConnection admin;
    admin.Open(channelParams(m_server->port()));
    ASSERT_EQ(admin.Call(LoginMethod, loginArguments(QStringLiteral("ADMIN01"))).at(0).toInt(), 0);
    EXPECT_TRUE(admin.Call(method, {}).at(0).toString().contains(QStringLiteral("\"Interbase\"")));

    RawClient web(m_server->httpPort());
    // The login is an argument of the outer call, so it is finished before the outer request is
    // sent. That lets both requests share one connection.
    const RawClient::HttpAnswer agentAnswer = web.http(method, "{}", httpLogin(web, QStringLiteral("AGENT01")));
    EXPECT_EQ(codeOf(agentAnswer), RESTResultCode::CallFailed);
    EXPECT_EQ(textOf(agentAnswer), refused);
    // The refusal must not show a database file name either.
    EXPECT_FALSE(agentAnswer.body.contains(".fdb")) << agentAnswer.body.toStdString();
    const RawClient::HttpAnswer adminAnswer = web.http(method, "{}", httpLogin(web, QStringLiteral("ADMIN01")));
    EXPECT_EQ(codeOf(adminAnswer), RESTResultCode::Success);
    EXPECT_TRUE(adminAnswer.body.contains("Interbase")) << adminAnswer.body.toStdString();
}

TEST_F(AppServerUnderAttackTest, IncludeColumnsThatNameNoColumnAreRefusedInPlainWordsOnEitherPath)
{
    startServer(AttackedAgency, AppServerSettings());
    const QString refused =
        QStringLiteral("The specified Include Columns name no column of TravelType that can be read: NOSUCH");
    TcpAppServerConnection desk;
    desk.Open(channelParams(m_server->port()));
    ASSERT_EQ(desk.Call(LoginMethod, loginArguments(QStringLiteral("ADMIN01"))).at(0).toInt(), 0);
    EXPECT_EQ(failureOf<Exception>([&] {
                  desk.Call(QStringLiteral("TdmServerTravelType.GetDataJSON"), {QStringLiteral(R"({"includeCols":"NOSUCH"})")});
              }),
              refused);

    RawClient web(m_server->httpPort());
    // Here the columns arrive as an object under "params", while the channel call above passes
    // them as JSON text in its one argument. Both forms have to lead to the same message. The
    // login as administrator keeps missing rights from being the reason.
    const RawClient::HttpAnswer answer = web.http(QStringLiteral("TravelType.runQuery"),
                                                  R"({"params":{"includeCols":"NOSUCH"}})",
                                                  httpLogin(web, QStringLiteral("ADMIN01")));
    EXPECT_EQ(codeOf(answer), RESTResultCode::CallFailed);
    EXPECT_EQ(textOf(answer), refused);
}

TEST_F(AppServerUnderAttackTest, TextNoReaderMayTakeIsRefusedWithWhyAndWhereOnEitherPath)
{
    startServer(AttackedAgency, AppServerSettings());
    RawClient web(m_server->httpPort());
    const QString session = httpLogin(web, QStringLiteral("AGENT01"));
    ASSERT_FALSE(session.isEmpty());
    const QString longText(1000000, u'x');
    struct HttpCase
    {
        const char *name;
        QByteArray body;
        QString message;
    };
    // Positions count from 0. In the first two bodies the value starts at 9, so the byte after
    // "caf" is 12 and the backslash is 9. In the last, 9 + 1000000 puts the closing quote at
    // 1000009, and the unexpected quote follows a blank at 1000011. Its excerpt starts 20
    // characters earlier with a sign of omission, so the message stays short for a body of a
    // megabyte.
    const HttpCase httpCases[] = {
        {"bytes that are not UTF-8", QByteArray("{\"note\":\"caf\xe9\"}"),
         QStringLiteral("Error parsing JSON string: text that is not valid UTF-8 at byte 12")},
        {"an escaped half of a surrogate pair", QByteArray(R"({"note":"\ud800"})"),
         QStringLiteral(R"(Error parsing JSON string: \u escape of half a surrogate pair at offset 9 near )"
                        R"("{"note":"\ud800"}")")},
        {"a megabyte with a fault at its end", (QStringLiteral("{\"note\":\"") + longText + QStringLiteral("\" \"more\":1}")).toUtf8(),
         QStringLiteral(R"(Error parsing JSON string: ',' or '}' expected at offset 1000011 near )")
             + QStringLiteral("\"…") + QString(18, u'x') + QStringLiteral(R"(" "more":1}")")},
    };
    for (const HttpCase &c : httpCases) {
        // All cases use one connection and one session: a body that cannot be read fails its call
        // but does not end the connection, since the length in the head still tells where the next
        // request begins.
        SCOPED_TRACE(c.name);
        const RawClient::HttpAnswer answer =
            web.http(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), c.body, session);
        EXPECT_EQ(codeOf(answer), RESTResultCode::CallFailed);
        EXPECT_EQ(textOf(answer), c.message);
    }

    struct FrameCase
    {
        const char *name;
        QByteArray body;
        QString message;
    };
    // The array's bracket moves the text to 10, which is where the backslash stands; the byte
    // after "caf" is 13. In the literal, the hexadecimal escape has to be followed by something
    // that is no hexadecimal digit, or the compiler would read it as part of the escape.
    const FrameCase frameCases[] = {
        {"an escaped half of a surrogate pair",
         R"({"args":["\udc00"],"id":5,"kind":"call","method":"TVelorAppServerMethods.GetUserProfileNo"})",
         QStringLiteral(R"(The remote channel received a frame whose text holds half of a surrogate pair )"
                        R"((a \u escape at byte 10).)")},
        {"bytes that are not UTF-8",
         "{\"args\":[\"caf\xe9\"],\"id\":5,\"kind\":\"call\",\"method\":\"TVelorAppServerMethods.GetUserProfileNo\"}",
         QStringLiteral("The remote channel received a frame whose text is not valid UTF-8 (near byte 13).")},
    };
    for (const FrameCase &c : frameCases) {
        SCOPED_TRACE(c.name);
        // Unlike on the JSON path, each case needs a new client and a new login, because the
        // channel is closed after a frame that cannot be read.
        RawClient desk(m_server->port());
        ASSERT_FALSE(desk.hello().isEmpty());
        ASSERT_EQ(answerValues(desk.call(LoginMethod, loginArguments(QStringLiteral("AGENT01")))).at(0).toInt(), 0);
        desk.send(rawFrame(c.body));
        EXPECT_EQ(answerValues(desk.readFrame()).at(0).toString(), c.message);
        EXPECT_TRUE(desk.waitClosed());
    }
    expectGoodClientServed();
}
