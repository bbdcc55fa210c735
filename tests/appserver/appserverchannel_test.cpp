/*
 * Runs the application server inside the test process and talks to it in the ways a client can:
 * over the TCP channel, through the typed proxies, with raw frames and over the JSON path on HTTP.
 * The base fixture seeds the users and starts the server, and openLoggedIn or logIn gives a test
 * its session. Expected data come from calling the server module directly or from SQL, so the
 * tests compare what travels with what is stored. Errors are compared by their full text, which
 * makes the messages part of what is tested.
 */
#include "appserver/appserver.h"
#include "appserver/remotemethodtable.h"
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tdmbaselocaldatasnap.h"
#include "client/tdsremoteproxy.h"
#include "data/dataset/dataset.h"
#include "data/json/jsonutils.h"
#include "features/settings/server/tdmserverbank.h"
#include "features/security/server/tvelorappservermethods.h"
#include "remote/remoteerror.h"

#include "appserverfixture.h"
#include "appserversessiontest.h"
#include "rawclient.h"
#include "common/failureof.h"
#include "server/sessiontestfixture.h"

#include <QJsonDocument>
#include <QFile>
#include <QJsonObject>
#include <QTcpServer>

#include <cerrno>
#include <memory>

namespace {

const qint64 Agency = 0;

} // namespace

/*
 * The application server in this process on 127.0.0.1 against a real agency
 * database, reached through the client's TCP channel and the JSON path.
 */
class AppServerChannelTest : public AppServerSessionTest
{
protected:
    // Users are seeded before the server starts, so they can log in from the first call on. The
    // 2000 is the argument that ACallStillRunningIsPolledAndCancelledOnce sets to 0 to have calls
    // answer "still running" first.
    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(Agency);
        startServer(Agency, 2000);
    }

    /// A channel logged in as `user`; answers its session id.
    QString openLoggedIn(TcpAppServerConnection &channel, const QString &user = QStringLiteral("AGENT01"))
    {
        channel.Open(channelParams(m_server->port()));
        const QJsonArray answer = channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(user));
        // Login answers an array of result code, session id and message. EXPECT is used because
        // ASSERT returns without a value and cannot stand in a function that returns a QString; a
        // refused login therefore shows up here and the test runs on.
        EXPECT_EQ(answer.at(0).toInt(), 0) << answer.at(2).toString().toStdString();
        return answer.at(1).toString();
    }

};

// Walks one channel through the states of a session: calls allowed before login, a refused login,
// a call that needs a session, and the same call after a good login. All of it happens on one
// connection, so a refusal must leave the channel usable.
TEST_F(AppServerChannelTest, LoginThroughTheChannelAnswersVersionAndTheServersDatabase)
{
    TcpAppServerConnection channel;
    channel.Open(channelParams(m_server->port()));
    EXPECT_FALSE(channel.SessionName().isEmpty());

    // What the login asks before it logs in.
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetVersionStr"), {}),
              QJsonArray{TVelorAppServerMethods().GetVersionStr()});
    EXPECT_EQ(channel.Call(QStringLiteral("tvelorappservermethods.getaliaslistjson"), {}),
              QJsonArray{QStringLiteral("{\"aliases\":[]}")})
        << "method names ignore letter case";

    // A wrong password is a normal answer with code 1 and an empty session id, not an exception.
    // Calling a method without a session, just below, does raise one.
    const QJsonArray refused = channel.Call(QStringLiteral("TVelorAppServerMethods.Login"),
                                            loginArguments(QStringLiteral("AGENT01"), QStringLiteral("wrong")));
    EXPECT_EQ(refused, (QJsonArray{1, QString(), QStringLiteral("Invalid Username/Password")}));
    EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBPath"), {}); }),
              QStringLiteral("TVelorAppServerMethods.GetDBPath needs a logged-in session: log in first."));

    // The same call as the refused one with the right password. The message is empty on success
    // and the session id is filled.
    const QJsonArray answer =
        channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
    ASSERT_EQ(answer.size(), 3);
    EXPECT_EQ(answer.at(0).toInt(), 0);
    EXPECT_FALSE(answer.at(1).toString().isEmpty());
    EXPECT_EQ(answer.at(2).toString(), QString());

    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBPath"), {}), QJsonArray{databasePath()});
    // 201 is the key of AGENT01 in the seeded users; ADMIN01, used in later tests, has 202.
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), QJsonArray{201});
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBXSessionID"), {}),
              QJsonArray{channel.SessionName()});
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetSessionClientIP"), {}),
              QJsonArray{QStringLiteral("127.0.0.1")});
    // The server runs in this process, so its session list can be read directly instead of through
    // a remote call.
    EXPECT_EQ(AppServerSessions::Find(channel.SessionName())->UserName, QStringLiteral("AGENT01"))
        << "the user who logged in, not the name of the hello";
}

// Tries two kinds of database path: one that points to another server, for which a listener stands
// ready, and one that names a file that does not exist. Besides the refusal, the test looks for
// traces of an attempt, namely a connection to the listener or a newly created file.
TEST_F(AppServerChannelTest, ALoginNamingADatabaseIsRefusedBeforeTheServerConnectsAnywhere)
{
    QTcpServer elsewhere;
    // Port 0 lets the system choose a free port, which is then written into the first path.
    ASSERT_TRUE(elsewhere.listen(QHostAddress::LocalHost, 0));
    const QString chosenFile = temporaryFolder() + QStringLiteral("/client-choice.fdb");
    TcpAppServerConnection channel;
    channel.Open(channelParams(m_server->port()));
    for (const QString &path : {QStringLiteral("127.0.0.1/%1:/etc/passwd").arg(elsewhere.serverPort()), chosenFile}) {
        SCOPED_TRACE(path.toStdString());
        const QJsonArray answer = channel.Call(QStringLiteral("TVelorAppServerMethods.Login"),
                                               loginArguments(QStringLiteral("AGENT01"), ChannelPassword, path));
        EXPECT_EQ(answer, (QJsonArray{99, QString(),
                                      QStringLiteral("A client of the application server cannot name a database: the "
                                                     "server uses its own.")}));
    }
    // The login answered; a connection it had opened would be waiting to be accepted by now.
    EXPECT_FALSE(elsewhere.waitForNewConnection(0));
    EXPECT_FALSE(QFile::exists(chosenFile));

    // The same channel can still log in when no path is given, and it gets the server's own
    // database.
    const QJsonArray good =
        channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
    EXPECT_EQ(good.at(0).toInt(), 0);
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBPath"), {}), QJsonArray{databasePath()});
}

// The login is the administrator's, so the refusals cannot be put down to a missing right. Two
// messages are told apart: one for methods that are known but withheld, and one for names the
// server does not know, be it the method, the class or a name without a class.
TEST_F(AppServerChannelTest, SecretsFreeSqlAndUnknownMethodsAreNotCallable)
{
    TcpAppServerConnection channel;
    openLoggedIn(channel, QStringLiteral("ADMIN01"));
    struct Case
    {
        const char *method;
        QJsonArray args;
        const char *message;
    };
    const char *const notServed = "Method %1 is not served by the application server.";
    const char *const noMethod = "The application server has no method %1.";
    const Case cases[] = {
        {"TVelorAppServerMethods.AdHocQueryJSON", {QStringLiteral("select * from USERPROFILE"), QString()}, notServed},
        {"TDMServerTVelorAppServerMethods.AdHocQuery", {QStringLiteral("select * from USERPROFILE")}, notServed},
        {"TVelorAppServerMethods.CipherKeyString", {}, notServed},
        {"TVelorAppServerMethods.InterbaseDBHandle", {}, notServed},
        {"TdmServerBank.NoSuchMethod", {}, noMethod},
        {"TdmServerNothing.GetDataJSON", {QString()}, noMethod},
        {"GetVersionStr", {}, noMethod},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.method);
        // Both texts contain %1, which is replaced by the method name exactly as it was sent.
        EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QLatin1String(c.method), c.args); }),
                  QLatin1String(c.message).arg(QLatin1String(c.method)));
    }
    // A refused call is answered as an error and does not close the connection.
    EXPECT_TRUE(channel.IsOpen());
}

// Each case breaks one rule about arguments, in their type, number or range, and expects the
// message to name the method and the place. Places are counted from 1.
TEST_F(AppServerChannelTest, WrongArgumentsAreRefusedWithTheMethodAndPosition)
{
    TcpAppServerConnection channel;
    openLoggedIn(channel);
    struct Case
    {
        const char *name;
        const char *method;
        QJsonArray args;
        const char *message;
    };
    const Case cases[] = {
        {"text for a key", "TdmServerBank.DeleteRecord", {QStringLiteral("7")},
         "TdmServerBank.DeleteRecord: argument 1 must be an integer."},
        {"fraction for a key", "TdmServerBank.DeleteRecord", {7.5},
         "TdmServerBank.DeleteRecord: argument 1 must be an integer."},
        {"too many", "TdmServerBank.GetNewRecNo", {1}, "TdmServerBank.GetNewRecNo takes 0 arguments, not 1."},
        {"too few", "TdmServerBank.DecryptCCNo", {1}, "TdmServerBank.DecryptCCNo takes 2 arguments, not 1."},
        {"number for a text", "TVelorAppServerMethods.LogMsg", {1, QString(), 1, QString(), QString(), QString()},
         "TVelorAppServerMethods.LogMsg: argument 1 must be a text."},
        {"login count out of range", "TVelorAppServerMethods.Login",
         [] {
             QJsonArray args = loginArguments(QStringLiteral("AGENT01"));
             // Index 10 is the eleventh argument, hence "argument 11" in the message. 1 << 40 is
             // 1099511627776, a whole number that JSON carries without loss but that does not fit
             // into 32 bits.
             args[10] = QJsonValue(qint64(1) << 40);
             return args;
         }(),
         "TVelorAppServerMethods.Login: argument 11 must be a 32-bit integer."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QLatin1String(c.method), c.args); }),
                  QLatin1String(c.message));
    }
}

// Reads the same data twice, once from a module in the test and once through the server, and
// expects identical text. Bank 33 belongs to another agency and must be missing from it, while the
// name with an umlaut shows that such letters survive the channel.
TEST_F(AppServerChannelTest, DataCallsAnswerWhatTheServerModuleAnswersInProcess)
{
    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (31, 'Harbor Savings', %1)").arg(Agency));
    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (32, 'Übersee Bank', %1)").arg(Agency));
    run("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (33, 'Other agency', 77)");

    // The module borrows a session for this one read and is detached right after; the calls
    // further down run in the server's own session.
    Session session = makeSession(Agency);
    TdmServerBank inProcess;
    inProcess.SetDatabaseDM(session.get());
    const QString expected = inProcess.GetDataJSON(QStringLiteral("{}"));
    inProcess.SetDatabaseDM(nullptr);

    // Bank accounts are kept by administrators.
    TcpAppServerConnection channel;
    openLoggedIn(channel, QStringLiteral("ADMIN01"));
    const QJsonArray answer = channel.Call(QStringLiteral("TdmServerBank.GetDataJSON"), {QStringLiteral("{}")});
    ASSERT_EQ(answer.size(), 1);
    EXPECT_EQ(answer.at(0).toString(), expected);
    // Equal texts alone would also come from two empty results, so these checks make sure the
    // expected text holds the right bank and leaves out the other agency's.
    EXPECT_TRUE(expected.contains(QStringLiteral("Übersee Bank")));
    EXPECT_FALSE(expected.contains(QStringLiteral("Other agency")));

    // An empty text means the deletion succeeded. The SQL below confirms that bank 31 is gone and
    // its neighbour 32 is still there.
    EXPECT_EQ(channel.Call(QStringLiteral("TdmServerBank.DeleteRecord"), {31}), QJsonArray{QString()});
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 31").toLongLong(), 0);
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 32").toLongLong(), 1);
    // Bank 31 was deleted through the server; the other two rows are removed here.
    run("delete from BANK where BANKNO in (32, 33)");
}

// The same comparison as in the test before, this time through the typed proxy classes. They add
// the class name to the method and turn the JSON answer into the type given to Invoke.
TEST_F(AppServerChannelTest, TheProxiesGetWhatTheServerModulesAnswerInProcess)
{
    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (51, 'Proxy Bank', %1)").arg(Agency));
    Session session = makeSession(Agency);
    TdmServerBank inProcess;
    inProcess.SetDatabaseDM(session.get());
    const QString expected = inProcess.GetDataJSON(QStringLiteral("{}"));
    inProcess.SetDatabaseDM(nullptr);

    TcpAppServerConnection channel;
    channel.Open(channelParams(m_server->port()));
    TVelorAppServerMethodsClient methods(&channel);
    // Works before the login, like the plain call in the first test.
    EXPECT_EQ(methods.Invoke<QString>(QStringLiteral("GetVersionStr")), TVelorAppServerMethods().GetVersionStr());
    QString sessionId;
    QString message;
    // The code is the return value, while session id and message come back through reference
    // parameters. ASSERT stops here because nothing below can work without a session.
    ASSERT_EQ(methods.Login({}, {}, {}, {}, {}, {}, QStringLiteral("ADMIN01"), ChannelPassword, 2000,
                            QStringLiteral("Kestrovane"), 1, 0, 0, sessionId, message, {}, {}, {}),
              0)
        << message.toStdString();
    EXPECT_FALSE(sessionId.isEmpty());
    EXPECT_EQ(methods.Invoke<QString>(QStringLiteral("GetDBPath")), databasePath());
    EXPECT_EQ(methods.Invoke<qint64>(QStringLiteral("GetUserProfileNo")), 202);

    TdmServerBankClient bank(&channel);
    EXPECT_EQ(bank.Invoke<QString>(QStringLiteral("GetDataJSON"), QStringLiteral("{}")), expected);
    EXPECT_TRUE(expected.contains(QStringLiteral("Proxy Bank")));
    // Written with a small first letter on purpose, as method names ignore case. The key is passed
    // as qint64 and so arrives as an integer, which DeleteRecord insists on.
    EXPECT_EQ(bank.Invoke<QString>(QStringLiteral("deleteRecord"), qint64(51)), QString());
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 51").toLongLong(), 0);
    methods.Logout(sessionId);
}

// Two users are logged in at once on separate channels. The first may end only its own session,
// loses access once it has done so, and the list of sessions is open to administrators alone.
TEST_F(AppServerChannelTest, AWrongOrMissingSessionIsRefused)
{
    TcpAppServerConnection first;
    const QString firstSession = openLoggedIn(first);
    TcpAppServerConnection second;
    const QString secondSession = openLoggedIn(second, QStringLiteral("ADMIN01"));
    ASSERT_NE(firstSession, secondSession);

    // Refusals of the session arrive as their own class.
    EXPECT_EQ(failureOf<ERemoteSessionException>(
                  [&] { first.Call(QStringLiteral("TVelorAppServerMethods.Logout"), {secondSession}); }),
              QStringLiteral("The session id does not belong to this connection."));
    EXPECT_EQ(second.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), QJsonArray{202})
        << "the other session lives on";

    EXPECT_EQ(first.Call(QStringLiteral("TVelorAppServerMethods.Logout"), {firstSession}), QJsonArray());
    // The channel itself stays open after the logout; the call is refused for lack of a session
    // and not because of a lost connection.
    EXPECT_EQ(failureOf<ERemoteSessionException>([&] { first.Call(QStringLiteral("TdmServerBank.GetNewRecNo"), {}); }),
              QStringLiteral("TdmServerBank.GetNewRecNo needs a logged-in session: log in first."));

    // Only an administrator lists the sessions.
    EXPECT_EQ(failureOf<Exception>([&] {
                  TcpAppServerConnection clerk;
                  openLoggedIn(clerk);
                  clerk.Call(QStringLiteral("TVelorAppServerMethods.GetStatus"), {});
              }),
              QStringLiteral("Only an administrator may read the server status."));
    const QString status = second.Call(QStringLiteral("TVelorAppServerMethods.GetStatus"), {}).at(0).toString();
    // A line of the status holds the session's name, the user and the database path, separated by
    // blanks.
    EXPECT_TRUE(status.contains(second.SessionName() + QStringLiteral(" ADMIN01 ") + databasePath()))
        << status.toStdString();
}

TEST_F(AppServerChannelTest, ProgressReachesTheClientWhileAQueryRuns)
{
    TcpAppServerConnection channel;
    openLoggedIn(channel);
    QStringList reports;
    // Registered before the call, because the reports arrive while Call is still waiting for its
    // answer. The callback returns false, and the call runs to its end.
    channel.RegisterCallback(QStringLiteral("M-1"), QStringLiteral("QueryStatusCallback"),
                             [&](const QJsonValue &argument) {
                                 reports << argument.toString();
                                 return QJsonValue(false);
                             });
    // CancellableRequest is the request that makes the server report progress; the answer itself
    // does not matter here.
    channel.Call(QStringLiteral("TdmServerBank.GetDataJSON"), {CancellableRequest});
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.first().contains(u'\t')) << reports.first().toStdString();
}

// Cuts the connection from within a progress report, which places the loss in the middle of a
// running call. The first part loses it once and expects the repeated call to succeed. The second
// loses it again during the repeat and expects the error to reach the caller instead of a further
// try.
TEST_F(AppServerChannelTest, AConnectionLostMidCallIsRepeatedOnceAfterReconnecting)
{
    RemoteServerList servers;
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), servers);
    auto module = CreateClientDM<ChannelModule>(&manager);
    // The callback changes drops while dropsWanted limits it. With 1 wanted, the first report cuts
    // the connection and raises drops to 1, so the report of the repeated call finds 1 < 1 false
    // and lets it finish.
    int drops = 0;
    int dropsWanted = 1;
    int reconnects = 0;
    // Every connection logs in and asks for progress; a report drops every client connection while drops are wanted.
    const auto connectAndLogIn = [&] {
        manager.Connect(serverAddress());
        auto *tcp = static_cast<TcpAppServerConnection *>(manager.SQLConnection());
        const QJsonArray login =
            tcp->Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
        ASSERT_EQ(login.at(0).toInt(), 0);
        // The registration belongs to one connection, so it has to be made again after each
        // reconnect. Without it the repeated call would send no report here and could not be cut a
        // second time.
        tcp->RegisterCallback(QStringLiteral("M-1"), QStringLiteral("QueryStatusCallback"), [&](const QJsonValue &) {
            if (drops < dropsWanted) {
                ++drops;
                m_server->dropConnections();
            }
            return QJsonValue(false);
        });
    };
    // Set before the first connection is made. The manager calls it when a call has lost its
    // connection, and by the time it returns there must be a logged-in connection on which the
    // call can be repeated.
    manager.SetOnReconnect([&] {
        ++reconnects;
        manager.Disconnect();
        connectAndLogIn();
    });
    connectAndLogIn();

    const QJsonArray answer = module->call(QStringLiteral("TdmServerBank.GetDataJSON"), {CancellableRequest});
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(reconnects, 1);
    ASSERT_EQ(answer.size(), 1);
    EXPECT_TRUE(answer.at(0).toString().startsWith(u'{'));

    // Lost again after the one repeat: the failure reaches the caller.
    drops = 0;
    // Now the first report raises drops to 1, the reconnect follows, and the report of the
    // repeated call raises it to 2. There is no third try, so the call throws.
    dropsWanted = 2;
    try {
        module->call(QStringLiteral("TdmServerBank.GetDataJSON"), {CancellableRequest});
        FAIL() << "the second lost connection must reach the caller";
    } catch (const ESocketError &error) {
        EXPECT_EQ(error.errorCode(), ECONNRESET);
    }
    EXPECT_EQ(drops, 2);
    // The counter is not reset between the parts: one reconnect from the first and one from the
    // second.
    EXPECT_EQ(reconnects, 2);
}

// Answers a call thread sends and those of the connection's own thread keep the order of the frames.
TEST_F(AppServerChannelTest, FramesSentTogetherAreAnsweredInTheirOrder)
{
    // A raw client is used because the frames have to go out without waiting for each answer,
    // while Call on the normal channel returns only when its answer is there.
    RawClient client(m_server->port());
    ASSERT_FALSE(client.hello().isEmpty());
    const std::optional<QJsonObject> login =
        client.call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
    ASSERT_TRUE(login);
    ASSERT_EQ(login->value(QStringLiteral("values")).toArray().at(0).toInt(), 0);

    const QString call = QStringLiteral("TVelorAppServerMethods.GetUserProfileNo");
    // Calls alternate with frames for registering and removing a callback, so that answers from
    // both threads are mixed. The ids rise from 10 to 17, and a kind of nullptr marks the frame
    // that gets no answer.
    const struct
    {
        QJsonObject frame;
        const char *kind;
    } frames[] = {
        {RemoteFrame::call(10, call, {}), "result"},
        {RemoteFrame::registerCallback(11, QStringLiteral("QueryStatusCallback"), QStringLiteral("M-1")), "result"},
        {RemoteFrame::call(12, call, {}), "result"},
        {RemoteFrame::call(13, QStringLiteral("TVelorAppServerMethods.NoSuchMethod"), {}), "error"},
        {RemoteFrame::unregisterCallback(14, QStringLiteral("QueryStatusCallback")), "result"},
        {RemoteFrame::call(15, call, {}), "result"},
        {RemoteFrame::callbackResult(16, true), nullptr}, // answers no callback: no frame comes back
        {RemoteFrame::call(17, call, {}), "result"},
    };
    // All frames are joined and sent in one go, so the server has the later ones at hand while it
    // still works on the first.
    QByteArray together;
    for (const auto &entry : frames)
        together += RemoteFrame::encode(entry.frame);
    client.send(together);

    // Eight frames go out and seven answers are expected, read strictly in sending order. If 16
    // were answered after all, the loop would read that frame in the place of 17 and fail on the
    // id.
    for (const auto &entry : frames) {
        if (!entry.kind)
            continue;
        const qint64 id = entry.frame.value(QStringLiteral("id")).toInteger();
        const std::optional<QJsonObject> answer = client.readFrame();
        ASSERT_TRUE(answer) << "no answer to " << id;
        EXPECT_EQ(answer->value(QStringLiteral("id")).toInteger(), id);
        EXPECT_EQ(RemoteFrame::kindOf(*answer), QLatin1String(entry.kind)) << id;
        // Only the calls of GetUserProfileNo carry a value to check. Frame 13 names another
        // method, and the callback frames have no method equal to call.
        if (entry.frame.value(QStringLiteral("method")).toString() == call) {
            EXPECT_EQ(answer->value(QStringLiteral("values")).toArray().at(0).toInteger(), 201) << id;
        }
    }
}

// --- the JSON path -------------------------------------------------------------------------

class AppServerJsonPathTest : public AppServerChannelTest
{
protected:
    /// A manager on the server's JSON path, logged in as `user`.
    void logIn(TDMAppServerClient &manager, const QString &user = QStringLiteral("AGENT01"))
    {
        // This path has its own port, separate from that of the TCP channel.
        manager.ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        // The login is called without a class name and answers an object. Its SessionID is stored
        // in the manager, which is how the calls that follow find their session.
        const JsonObject answer = CallRESTMethod(manager, QStringLiteral("login"), {},
                                                 LoginRequestBody(user, ChannelPassword, {}, 2000,
                                                                  QStringLiteral("Kestrovane"), {}, {}));
        const JsonValue *id = answer.value(u"SessionID");
        ASSERT_NE(id, nullptr);
        manager.SetSessionID(id->toString());
    }
};

// Here values come back by name: "result" for plain functions and "deletedMsg" for the deletion,
// while parameters such as recNo are passed as named pairs and not by position.
TEST_F(AppServerJsonPathTest, LoginThenCallsAnswerTheEnvelopeOfTheClientModule)
{
    RemoteServerList servers;
    // No TCP connection is handed in, so the calls can only take the JSON path that logIn opens.
    TDMAppServerClient manager(nullptr, servers);
    logIn(manager, QStringLiteral("ADMIN01"));
    EXPECT_EQ(CallRESTMethodInt64(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo"),
                                  QStringLiteral("result")),
              202);
    EXPECT_EQ(CallRESTMethodStr(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("getDBPath"),
                                QStringLiteral("result")),
              databasePath());

    run(QStringLiteral("insert into BANK (BANKNO, NAME, AGENCY_LINKNO) values (41, 'Json Bank', %1)").arg(Agency));
    EXPECT_EQ(CallRESTMethodStr(manager, QStringLiteral("TdmServerBank"), QStringLiteral("deleteRecord"),
                                QStringLiteral("deletedMsg"), std::nullopt,
                                {NewJSONPairInt(QStringLiteral("recNo"), 41)}),
              QString());
    EXPECT_EQ(value("select count(*) from BANK where BANKNO = 41").toLongLong(), 0);

    // The client sends TdmServerBank, but the message speaks of Bank, so the class name is
    // shortened on its way to the server. Status 404 is put in front of the server's text.
    EXPECT_EQ(failureOf<ERemoteHTTPException>(
                  [&] { CallRESTMethod(manager, QStringLiteral("TdmServerBank"), QStringLiteral("noSuchThing")); }),
              QStringLiteral("Error 404: The application server has no method Bank.noSuchThing."));
}

// Tries an id that never existed and one that was valid until its logout. Both raise the same
// exception class with the same text, so a caller can handle them alike.
TEST_F(AppServerJsonPathTest, AnUnknownSessionAnswersSessionInvalid)
{
    RemoteServerList servers;
    TDMAppServerClient manager(nullptr, servers);
    manager.ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
    manager.SetSessionID(QStringLiteral("made-up"));
    EXPECT_EQ(failureOf<ERemoteHTTPSessionInvalidException>([&] {
                  CallRESTMethod(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo"));
              }),
              QStringLiteral("The session is not valid."));

    logIn(manager);
    CallRESTMethodProc(manager, QStringLiteral("logout"), {});
    EXPECT_EQ(failureOf<ERemoteHTTPSessionInvalidException>([&] {
                  CallRESTMethod(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo"));
              }),
              QStringLiteral("The session is not valid."))
        << "a session that logged out is gone";
}

// A server that first answers "still running" forces the client to ask again. The first call is
// polled until its value arrives; the second is made with the cancel flag set and ends as
// cancelled.
TEST_F(AppServerJsonPathTest, ACallStillRunningIsPolledAndCancelledOnce)
{
    // Takes the place of the server started in SetUp. logIn reads the port afterwards, so it
    // reaches this one.
    startServer(Agency, 0); // every call answers "still running" first
    RemoteServerList servers;
    TDMAppServerClient manager(nullptr, servers);
    // The polls wait on this clock, which waits for nothing.
    struct NoWait final : AppServerClock
    {
        QDateTime now() const override { return QDateTime::currentDateTime(); }
        void wait(int) override {}
    };
    // Set before logIn, because the login is a call too and is polled in the same way.
    manager.SetClock(std::make_shared<NoWait>());
    logIn(manager);

    EXPECT_EQ(CallRESTMethodInt64(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo"),
                                  QStringLiteral("result")),
              201)
        << "polled until it ended";

    // The flag is set before the call starts, so the test does not depend on timing: the call
    // finds the request to cancel already there.
    manager.SetCancelQuery(true);
    EXPECT_EQ(failureOf<Exception>([&] {
                  CallRESTMethod(manager, QStringLiteral("TVelorAppServerMethods"), QStringLiteral("GetUserProfileNo"));
              }),
              QStringLiteral("Query Cancelled"));
    manager.SetCancelQuery(false);
}
