/*
 * Tests the client side of the JSON requests against small HTTP servers run by the tests
 * themselves. A call becomes a GET or POST with the session in its header, and the answer is
 * unpacked, parsed and judged by its result code, with retries on server errors and polling for
 * requests still running. A fake clock shared with the manager records the waits, so the timing is
 * checked without real delay. Log lines are collected through a listener to show that secrets are
 * masked there but not in the request itself.
 */
#include "client/restmethodcall.h"

#include "client/tdmappserverclient.h"
#include "client/testhttpserver.h"
#include "client/twinhttprequest.h"
#include "common/settingssandbox.h"
#include "data/debuglog.h"
#include "data/json/jsonutils.h"
#include "platform/registry.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <type_traits>

namespace {

// Waits pass only when the code under test waits.
class FakeClock final : public AppServerClock
{
public:
    QDateTime now() const override { return m_now; }
    // Notes the wait and moves the time on by the same amount without sleeping. Time stands still
    // otherwise, which is why the log tests can expect a response time of exactly 0.00.
    void wait(int milliseconds) override
    {
        waits << milliseconds;
        m_now = m_now.addMSecs(milliseconds);
    }

    QList<int> waits;

private:
    QDateTime m_now{QDate(2026, 5, 4), QTime(10, 0)};
};

// Keeps what the manager hands it on connecting, so a test can see which connection and address a
// module was given; Disconnect clears the address.
class NullModule final : public AppServerClientModule
{
public:
    QString ModuleName() const override { return QStringLiteral("NullModule"); }
    void ConnectLocal(TBaseDatabaseDataModule *) override {}
    void ConnectRemote(AppServerConnection *connection, const QString &httpConnection) override
    {
        remoteConnection = connection;
        webAddress = httpConnection;
    }
    void Disconnect() override { webAddress.clear(); }
    void AfterConnect() override {}

    AppServerConnection *remoteConnection = nullptr;
    QString webAddress;
};

// The log listener is a plain function without an object of its own, so the lines are kept here.
// The lock is there because lines may be written from more than one thread.
std::mutex logLock;
QStringList logLines;

void collectLine(const QString &line)
{
    const std::lock_guard lock(logLock);
    logLines << line;
}

QStringList loggedLinesContaining(const QString &text)
{
    const std::lock_guard lock(logLock);
    QStringList found;
    for (const QString &line : logLines) {
        if (line.contains(text))
            found << line;
    }
    return found;
}

// Makes a JSON answer whose status is 200 unless a test asks for another, such as 500 for the
// retries.
HttpTestResponse reply(const QByteArray &body, int status = 200)
{
    HttpTestResponse response;
    response.status = status;
    response.body = body;
    response.headers = {{"Content-Type", "application/json"}};
    return response;
}

// Wraps members in the form the client expects: "value":5 becomes {"result":{"value":5}}.
QByteArray envelope(const QByteArray &members)
{
    return "{\"result\":{" + members + "}}";
}

// The body as the server read it: UTF-8 text ended by one NUL byte.
QByteArray bodyText(const HttpTestRequest &request)
{
    // Removes one NUL at most and returns a body without one unchanged, so a missing terminator
    // does not show here; the test of the request body compares the raw bytes instead.
    return request.body.endsWith('\0') ? request.body.chopped(1) : request.body;
}

QList<QByteArray> targets(const TestHttpServer &server)
{
    QList<QByteArray> result;
    for (const HttpTestRequest &request : server.requests())
        result << request.target;
    return result;
}

// Gives the message of the exception if it is of type E. Another type derived from Exception gets
// a prefix, and no exception gives a fixed text, so either one fails the caller's comparison with
// something readable. With E as Exception every such type is accepted.
template<typename E>
QString raisedMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        if constexpr (std::is_same_v<E, Exception>)
            return e.message();
        else if (dynamic_cast<const E *>(&e))
            return e.message();
        return QStringLiteral("<other exception> ") + e.message();
    }
    return QStringLiteral("<no exception>");
}

class RESTMethodCallTest : public ::testing::Test
{
protected:
    // The collected lines are emptied under the lock, so that each test sees only its own part of
    // the log.
    void SetUp() override
    {
        TWinHTTPRequest::UseProxyServer({});
        DebugLog().RegisterListener(&collectLine);
        const std::lock_guard lock(logLock);
        logLines.clear();
    }
    // The second argument takes the listener off again, matching the registration in SetUp.
    void TearDown() override { DebugLog().RegisterListener(&collectLine, true); }

    // The manager has no channel connection and works by the HTTP address alone. The clock is set
    // before connecting, so no request can run on real time.
    std::unique_ptr<TDMAppServerClient> connectTo(const QString &address)
    {
        auto manager = std::make_unique<TDMAppServerClient>(nullptr, servers);
        manager->SetClock(clock);
        manager->ConnectHTTP(address);
        return manager;
    }

    RemoteServerList servers;
    // Shared with the managers, which lets a test read the recorded waits after a call.
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
};

// --- requests -----------------------------------------------------------------

TEST_F(RESTMethodCallTest, CallNamesAndRequestPaths)
{
    TestHttpServer server([](const HttpTestRequest &) { return reply(envelope("\"resultcode\":0")); });
    struct Case
    {
        const char *name;
        QString addressPath;
        QString module;
        QString method;
        QByteArray target;
    };
    const QList<Case> cases{
        {"server module prefix dropped", {}, "TdmServerGlobalSettings", "getParams", "/GlobalSettings.getParams"},
        {"prefix in any letter case", {}, "TDMSERVERBranch", "runQuery", "/Branch.runQuery"},
        {"module without the prefix kept", {}, "TVelorAppServerMethods", "GetUserProfileNo",
         "/TVelorAppServerMethods.GetUserProfileNo"},
        {"bare endpoint name", {}, "logout", {}, "/logout"},
        {"address path in front", "kv/api", "TdmServerGlobalSettings", "getParams", "/kv/api/GlobalSettings.getParams"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto manager = connectTo(server.url(c.addressPath));
        // The server is shared by all cases, so requests are counted from here; each call must add
        // exactly one.
        const qsizetype before = server.requests().size();
        CallRESTMethod(*manager, c.module, c.method);
        ASSERT_EQ(server.requests().size(), before + 1);
        EXPECT_EQ(server.requests().last().target, c.target);
    }
}

// The first call has parameters and goes out as a POST; the second has none and becomes a GET with
// an empty body.
TEST_F(RESTMethodCallTest, CallCarriesSessionCompressionHeaderAndNulEndedBody)
{
    TestHttpServer server([](const HttpTestRequest &) { return reply(envelope("\"resultcode\":0")); });
    auto manager = connectTo(server.url());
    manager->SetSessionID(QStringLiteral("S-4711"));

    CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("GetName"), std::nullopt,
                   {NewJSONPairInt(QStringLiteral("recNo"), 17), NewJSONPairStr(QStringLiteral("name"), "Zoë")});
    CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("Ping"));

    const QList<HttpTestRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    const HttpTestRequest &post = requests.at(0);
    EXPECT_EQ(post.method, "POST");
    // The ë must arrive as the two UTF-8 bytes C3 AB. The NUL is added by hand because a
    // QByteArray made from a literal does not count the literal's own terminator.
    EXPECT_EQ(post.body, QByteArray("{\"recNo\":17,\"name\":\"Zo\xC3\xAB\"}") + '\0');
    // The session ID alone is encoded here, without the user name and colon that Basic
    // authentication usually carries.
    EXPECT_EQ(post.header("Authorization"), "Basic " + QByteArray("S-4711").toBase64());
    EXPECT_EQ(post.header("Content-Type"), "application/json");
    // The header may list several encodings and its name may differ in letter case, so all headers
    // are searched for one that mentions the server's own.
    bool asksForServerZip = false;
    for (const auto &[name, value] : post.headers)
        asksForServerZip = asksForServerZip || (name.compare("Accept-Encoding", Qt::CaseInsensitive) == 0
                                                && value.contains("velorappserver-zip"));
    EXPECT_TRUE(asksForServerZip);

    EXPECT_EQ(requests.at(1).method, "GET");
    EXPECT_TRUE(requests.at(1).body.isEmpty());
}

TEST_F(RESTMethodCallTest, WithoutSessionNoCredentialIsSent)
{
    TestHttpServer server([](const HttpTestRequest &) { return reply(envelope("\"resultcode\":0")); });
    auto manager = connectTo(server.url());
    CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("Ping"));
    ASSERT_EQ(server.requests().size(), 1);
    EXPECT_FALSE(server.requests().first().hasHeader("Authorization"));
}

// --- answers ------------------------------------------------------------------

TEST_F(RESTMethodCallTest, ResultCodesAndMalformedAnswers)
{
    struct Case
    {
        const char *name;
        HttpTestResponse response;
        QString raised; // empty: success
        bool sessionInvalid = false;
    };
    // Codes 0 and 200 are success, whether sent as a number or as text. Code 6 raises the session
    // exception with the bare text, and any other code gives "Error 3: No permission" or, without
    // a text, "Error 12: ". In the 404 case the parser's error quotes an empty text, so the body,
    // though valid JSON, is not used.
    const QList<Case> cases{
        {"code 0 with a text is still success", reply(envelope(R"("resultcode":0,"resulttext":"note","value":5)")), {}},
        {"code 200 is success", reply(envelope(R"("resultcode":200,"value":5)")), {}},
        {"code as text", reply(envelope(R"("resultcode":"0","value":5)")), {}},
        {"code 6: session invalid", reply(envelope(R"("resultcode":6,"resulttext":"Session expired")")),
         "Session expired", true},
        {"other code", reply(envelope(R"("resultcode":3,"resulttext":"No permission")")), "Error 3: No permission"},
        {"other code without text", reply(envelope(R"("resultcode":"12")")), "Error 12: "},
        {"code missing", reply(envelope(R"("value":5)")),
         "JSONUtils.GetJSONPairValueAsInteger: Pair Not Found, resultcode"},
        {"code not a number", reply(envelope(R"("resultcode":"seven")")), "'seven' is not a valid integer value"},
        {"envelope without result", reply(R"({"resultcode":0})"), "The application server's answer holds no result."},
        {"result not an object", reply(R"({"result":[1,2]})"), "ParseRESTResult Error: Json Object expected, [1,2]"},
        {"not JSON", reply("Service Unavailable"),
         R"(Error parsing JSON string: value expected at offset 0 near "Service Unavailable")"},
        {"JSON but no object", reply("[0]"), R"(Error parsing JSON string: "[0]")"},
        {"HTTP status other than 200 and 500", reply(envelope(R"("resultcode":0)"), 404),
         R"(Error parsing JSON string: value expected at offset 0 near "")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server([&](const HttpTestRequest &) { return c.response; });
        auto manager = connectTo(server.url());
        // Checks the value inside the call, so a success case proves both that nothing was raised
        // and that the members were read.
        const auto call = [&] {
            const JsonObject result = CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"),
                                                     QStringLiteral("GetValue"));
            EXPECT_EQ(GetJSONPairValueAsInteger(result, QStringLiteral("value"), false), 5);
        };
        if (c.raised.isEmpty()) {
            EXPECT_NO_THROW(call());
            continue;
        }
        try {
            call();
            ADD_FAILURE() << "nothing raised";
        } catch (const Exception &e) {
            // Compared in full, since the number and the text are both part of what the user gets
            // to see.
            EXPECT_EQ(e.message(), c.raised);
            const bool invalidSession = dynamic_cast<const ERemoteHTTPSessionInvalidException *>(&e) != nullptr;
            EXPECT_EQ(invalidSession, c.sessionInvalid);
            // Only a session the server dropped counts as a lost connection.
            EXPECT_EQ(TDMAppServerClient::IsProviderConnectionException(e), c.sessionInvalid);
        }
    }
}

TEST_F(RESTMethodCallTest, TypedCallsReadTheirValue)
{
    // The profile number is 2^53 + 1, which a double cannot hold; sent as text it must arrive
    // exactly.
    TestHttpServer server([](const HttpTestRequest &) {
        return reply(envelope(R"("resultcode":0,"name":"Harbor Travel","profileNo":"9007199254740993",)"
                              R"("result":"2026-03-01T08:30:00.000Z")"));
    });
    // A second server is needed because the date and the boolean are both read from the member
    // called result.
    TestHttpServer boolServer([](const HttpTestRequest &) { return reply(envelope(R"("resultcode":0,"result":true)")); });
    auto manager = connectTo(server.url());
    const QString module = QStringLiteral("TdmServerProfile");

    EXPECT_EQ(CallRESTMethodStr(*manager, module, QStringLiteral("GetName"), QStringLiteral("name")),
              QStringLiteral("Harbor Travel"));
    EXPECT_EQ(CallRESTMethodInt64(*manager, module, QStringLiteral("GetNo"), QStringLiteral("profileNo")),
              Q_INT64_C(9007199254740993));
    // No member name is given here, so the default applies; the trailing Z makes the time UTC.
    EXPECT_EQ(CallRESTMethodDate(*manager, module, QStringLiteral("GetDate")),
              QDateTime(QDate(2026, 3, 1), QTime(8, 30), QTimeZone::utc()));
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  CallRESTMethodStr(*manager, module, QStringLiteral("GetName"), QStringLiteral("missing"));
              }),
              QStringLiteral("JSONUtils.GetJSONPairValueAsString: Pair Not Found, missing"));

    auto boolManager = connectTo(boolServer.url());
    EXPECT_TRUE(CallRESTMethodBool(*boolManager, module, QStringLiteral("IsOpen")));
}

TEST_F(RESTMethodCallTest, ServerZipAnswerIsUnpacked)
{
    const QByteArray plain = envelope(R"("resultcode":0,"name":")" + QByteArray(5000, 'a') + "\"");
    TestHttpServer server([&](const HttpTestRequest &) {
        // qCompress puts four bytes with the length in front of the zlib data; cutting them leaves
        // the bare stream that the client must unpack.
        HttpTestResponse response = reply(qCompress(plain).mid(4)); // a bare zlib stream
        response.headers.append(std::pair<QByteArray, QByteArray>("Content-Encoding", "velorappserver-zip"));
        return response;
    });
    auto manager = connectTo(server.url());
    EXPECT_EQ(CallRESTMethodStr(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("GetName"),
                                QStringLiteral("name")),
              QString(5000, u'a'));
}

// --- retries on server errors ---------------------------------------------------

TEST_F(RESTMethodCallTest, ServerErrorIsRetriedEveryTwoSecondsUntilItPasses)
{
    // Atomic because the handler runs while the test thread is still waiting inside its call.
    std::atomic<int> served{0};
    TestHttpServer server([&](const HttpTestRequest &) {
        // The first three requests get status 500 and the fourth succeeds, which makes four
        // requests and three waits of two seconds.
        if (++served <= 3)
            return reply("busy", 500);
        return reply(envelope(R"("resultcode":0,"value":5)"));
    });
    auto manager = connectTo(server.url());

    const JsonObject result = CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("GetValue"),
                                             std::nullopt, {NewJSONPairInt(QStringLiteral("recNo"), 3)});
    EXPECT_EQ(GetJSONPairValueAsInteger(result, QStringLiteral("value"), false), 5);
    EXPECT_EQ(clock->waits, QList<int>({2000, 2000, 2000}));
    const QList<HttpTestRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 4);
    for (const HttpTestRequest &request : requests)
        EXPECT_EQ(bodyText(request), R"({"recNo":3})"); // every repeat carries the whole body
}

// The call gives up after the tenth answer with status 500. There are ten waits as well, so one
// also follows the last failure before the exception is raised.
TEST_F(RESTMethodCallTest, ServerErrorTenTimesFailsTheCall)
{
    TestHttpServer server([](const HttpTestRequest &) { return reply("busy", 500); });
    auto manager = connectTo(server.url());

    int status = 0;
    EXPECT_EQ(raisedMessage<EHTTPException>([&] {
                  manager->GetWebResponse(QStringLiteral("TdmServerProfile"), QStringLiteral("GetValue"), std::nullopt,
                                          status, QStringLiteral("application/json"));
              }),
              QStringLiteral("TDMAppServerClient.GetWebResponse URL Server Error 500"));
    // The status is set even though the call raised, so a caller can still read it.
    EXPECT_EQ(status, 500);
    EXPECT_EQ(server.requests().size(), 10);
    EXPECT_EQ(clock->waits, QList<int>(10, 2000));
    // The ten attempts leave a single line, as the log records the call and not every try.
    EXPECT_EQ(loggedLinesContaining(QStringLiteral("GetWebResponse: Profile.GetValue, StatusCode=500")).size(), 1);
}

TEST_F(RESTMethodCallTest, RefusedConnectionPropagatesAsLostConnection)
{
    quint16 port = 0;
    {
        // Listening on port 0 makes the system pick a free port. The probe is closed at the end of
        // the block, so nothing answers there when the client connects.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }
    auto manager = connectTo(QStringLiteral("http://127.0.0.1:%1").arg(port));
    try {
        CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("GetValue"));
        FAIL() << "nothing raised";
    } catch (const EHTTPCannotConnectException &e) {
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(e));
    }
    // A refused connection is not retried, unlike status 500: the exception comes at once and
    // counts as a lost connection.
    EXPECT_TRUE(clock->waits.isEmpty());
}

// --- requests still running on the server ---------------------------------------

TEST_F(RESTMethodCallTest, RunningRequestIsPolledOnceASecondUntilItEnds)
{
    // Code 7 with a request ID means that the request is still running. The first answer and two
    // checks say so and the third check brings the result, so there are three checks with a
    // second's wait before each. The first answer carries the code as text, which must be
    // understood too.
    std::atomic<int> checks{0};
    TestHttpServer server([&](const HttpTestRequest &request) {
        if (request.target != "/checkRequestStatus")
            return reply(envelope(R"("resultcode":"7","requestID":"R1")"));
        if (++checks < 3)
            return reply(envelope(R"("resultcode":7,"requestID":"R1")"));
        return reply(envelope(R"("resultcode":0,"value":5)"));
    });
    auto manager = connectTo(server.url());

    const JsonObject result = CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("runQuery"));
    EXPECT_EQ(GetJSONPairValueAsInteger(result, QStringLiteral("value"), false), 5);
    EXPECT_EQ(targets(server), QList<QByteArray>({"/Profile.runQuery", "/checkRequestStatus", "/checkRequestStatus",
                                                  "/checkRequestStatus"}));
    const QList<HttpTestRequest> requests = server.requests();
    // Starts at 1 to pass over the original request; each status check must name the same request
    // ID.
    for (qsizetype i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests.at(i).method, "POST");
        EXPECT_EQ(bodyText(requests.at(i)), R"({"requestID":"R1"})");
    }
    EXPECT_EQ(clock->waits, QList<int>({1000, 1000, 1000}));
}

// The final answer of a polled request is judged like a direct one, so code 6 raises the session
// exception here as well.
TEST_F(RESTMethodCallTest, PolledRequestThatFailsRaisesItsCode)
{
    TestHttpServer server([&](const HttpTestRequest &request) {
        if (request.target != "/checkRequestStatus")
            return reply(envelope(R"("resultcode":7,"requestID":"R2")"));
        return reply(envelope(R"("resultcode":6,"resulttext":"Session ended")"));
    });
    auto manager = connectTo(server.url());
    EXPECT_EQ(raisedMessage<ERemoteHTTPSessionInvalidException>(
                  [&] { CallRESTMethod(*manager, QStringLiteral("TdmServerProfile"), QStringLiteral("runQuery")); }),
              QStringLiteral("Session ended"));
}

TEST_F(RESTMethodCallTest, CancelWhilePollingSendsOneCancelRequest)
{
    // Declared before the server because the handler sets the cancel flag on it; it is connected
    // only once the server has an address.
    TDMAppServerClient manager(nullptr, servers);
    manager.SetClock(clock);
    std::atomic<int> checks{0};
    std::atomic<int> afterCancel{0};
    // The user presses cancel (from another thread) while the second status check is under way;
    // the server needs two more answers before the request is gone.
    TestHttpServer server([&](const HttpTestRequest &request) {
        // Counts every request from the cancel on: the cancel itself and the next check are
        // answered as running, and the third answer ends the request with code 0.
        if (request.target == "/cancelRequest" || afterCancel > 0) {
            if (++afterCancel < 3)
                return reply(envelope(R"("resultcode":7,"requestID":"R1")"));
            return reply(envelope(R"("resultcode":0)"));
        }
        // The flag is set while the second check is being answered, so the client sees it only
        // after that answer, and the next request has to be the cancel.
        if (request.target == "/checkRequestStatus" && ++checks == 2)
            manager.SetCancelQuery(true);
        return reply(envelope(R"("resultcode":7,"requestID":"R1")"));
    });
    manager.ConnectHTTP(server.url());

    // The user's cancel is reported as an exception even though the server's last answer was a
    // success code.
    EXPECT_EQ(raisedMessage<Exception>(
                  [&] { CallRESTMethod(manager, QStringLiteral("TdmServerProfile"), QStringLiteral("runQuery")); }),
              QStringLiteral("Query Cancelled"));
    EXPECT_EQ(targets(server), QList<QByteArray>({"/Profile.runQuery", "/checkRequestStatus", "/checkRequestStatus",
                                                  "/cancelRequest", "/checkRequestStatus", "/checkRequestStatus"}));
    EXPECT_EQ(bodyText(server.requests().at(3)), R"({"requestID":"R1"})");
    // The cancel goes at once; every status check waits its second.
    EXPECT_EQ(clock->waits, QList<int>({1000, 1000, 1000, 1000}));
}

// --- the log ----------------------------------------------------------------------

TEST_F(RESTMethodCallTest, LogLinesMaskPasswordsAccessKeysAndCardNumbers)
{
    TestHttpServer server([](const HttpTestRequest &) {
        return reply(envelope(R"("resultcode":0,"SessionID":"S-1")"));
    });
    auto manager = connectTo(server.url());

    int status = 0;
    // Both passwords and the access key must be masked, while the user name and the remaining
    // members stay readable.
    manager->GetWebResponse(QStringLiteral("login"), {},
                            LoginRequestBody(QStringLiteral("agent7"), QStringLiteral("s3cr3t\"pw"),
                                             QStringLiteral("HARBOR"), 2000, QStringLiteral("Kestrovane"),
                                             QStringLiteral("n3wpw"), QStringLiteral("0A1B2C-3D4E5F-6789ABC")),
                            status, QStringLiteral("application/json"));
    // Masking goes by the number and not by the member's name: the one inside the remark is found
    // too, and the seven digits of RESCARDNO stay.
    CallRESTMethodObj(*manager, QStringLiteral("TdmServerRescard"), QStringLiteral("SavePayment"),
                      {NewJSONPairStr(QStringLiteral("PAY1CHECKCCNO"), QStringLiteral("4111 1111 1111 1111")),
                       NewJSONPairStr(QStringLiteral("REMARK"), QStringLiteral("paid by 5500-0000-0000-0004 today")),
                       NewJSONPairInt(QStringLiteral("RESCARDNO"), 1234567)});

    // What goes over the wire is untouched.
    const QList<HttpTestRequest> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(bodyText(requests.at(0)).contains(R"("password":"s3cr3t\"pw")"));
    EXPECT_TRUE(bodyText(requests.at(1)).contains("4111 1111 1111 1111"));

    const QStringList loginLines = loggedLinesContaining(QStringLiteral("GetWebResponse: login, "));
    ASSERT_EQ(loginLines.size(), 1);
    // Only the end of the line is compared, which leaves room for whatever the log puts in front.
    EXPECT_TRUE(loginLines.first().endsWith(
        QStringLiteral(R"(TDMAppServerClient.GetWebResponse: login, {"username":"agent7","password":"<XXXX>",)"
                       R"("PCC":"HARBOR","appType":2000,"appName":"Kestrovane","newPassword":"<XXXX>",)"
                       R"("accessKey":"<XXXX>"}, StatusCode=200, ResponseTime=0.00)")));

    const QStringList paymentLines = loggedLinesContaining(QStringLiteral("GetWebResponse: Rescard.SavePayment, "));
    ASSERT_EQ(paymentLines.size(), 1);
    EXPECT_TRUE(paymentLines.first().endsWith(
        QStringLiteral(R"(Rescard.SavePayment, {"PAY1CHECKCCNO":"41-XXXX-1111",)"
                       R"("REMARK":"paid by 55-XXXX-0004 today","RESCARDNO":1234567}, StatusCode=200, ResponseTime=0.00)")));

    // The answer's size is logged and not its text, which here holds a session ID; the expected
    // figure is the length of the same envelope the server sent.
    const QStringList sizeLines =
        loggedLinesContaining(QStringLiteral("TDMAppServerClient.GetWebResponse.GetResponseText: login, "));
    ASSERT_EQ(sizeLines.size(), 1);
    EXPECT_TRUE(sizeLines.first().endsWith(
        QStringLiteral(", ResponseSize=%1, ResponseTime=0.00").arg(envelope(R"("resultcode":0,"SessionID":"S-1")").size())));
}

TEST(RESTLogMasking, MasksSecretsAndCardNumbersOnly)
{
    struct Case
    {
        const char *name;
        QString text;
        QString logged;
    };
    // A card number keeps its first two and last four digits, so 378282246310005 becomes
    // 37-XXXX-0005. A number is masked only if its check digit is right: 4111111111111111 is, and
    // the same number ending in 2 is not. In the row with "ref 12" the leading digits must not
    // hide the card number that follows.
    const QList<Case> cases{
        {"password names in any case", R"({"PassWord":"a","NEWPASSWORD":"b","accesskey":"c"})",
         R"({"PassWord":"<XXXX>","NEWPASSWORD":"<XXXX>","accesskey":"<XXXX>"})"},
        {"escaped quote inside the value", R"({"password":"a\"b","x":"y"})", R"({"password":"<XXXX>","x":"y"})"},
        {"blanks around the colon", R"({"password" : "a"})", R"({"password" : "<XXXX>"})"},
        {"other names containing password stay", R"({"passwordHint":"pet"})", R"({"passwordHint":"pet"})"},
        {"card number as digits", R"({"n":"4111111111111111"})", R"({"n":"41-XXXX-1111"})"},
        {"card number as a JSON number", R"({"n":378282246310005})", R"({"n":37-XXXX-0005})"},
        {"card number after other digits", R"("ref 12 4111 1111 1111 1111")", R"("ref 12 41-XXXX-1111")"},
        {"two card numbers", R"("4111111111111111/5500000000000004")", R"("41-XXXX-1111/55-XXXX-0004")"},
        {"number failing the card check stays", R"({"n":"4111111111111112"})", R"({"n":"4111111111111112"})"},
        {"short numbers and dates stay", R"({"phone":"+1 555-123-4567","d":"2026-12-14"})",
         R"({"phone":"+1 555-123-4567","d":"2026-12-14"})"},
        {"masked number stays", R"({"n":"41-XXXX-1111"})", R"({"n":"41-XXXX-1111"})"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MaskRESTLogText(c.text), c.logged);
    }
}

// --- the login body ---------------------------------------------------------------

TEST(RESTLoginBody, BuiltInAccessKeysComeFromMachineSettings)
{
    // Held for the whole test, which writes a machine setting further down.
    const SettingsSandbox sandbox;
    static const QRegularExpression keyForm(QStringLiteral("^[0-9A-F]{6}-[0-9A-F]{6}-[0-9A-F]{7}$"));
    // Read before the setting is written, so that these are the built-in values.
    const QString defaultKey1 = BuiltInAccessKey(1);
    const QString defaultKey2000 = BuiltInAccessKey(2000);
    EXPECT_TRUE(keyForm.match(defaultKey1).hasMatch()) << defaultKey1.toStdString();
    EXPECT_TRUE(keyForm.match(defaultKey2000).hasMatch()) << defaultKey2000.toStdString();
    EXPECT_NE(defaultKey1, defaultKey2000);

    // Overrides the key of application type 2000 only; type 1 must go on giving its built-in key.
    Registry::writeString(HKEY_LOCAL_MACHINE, QStringLiteral("Software\\VELOR\\KSPLUS"),
                          QStringLiteral("AccessKeyAppType2000"), QStringLiteral("111111-222222-3333333"));

    // Builds a whole login body and reads the key back. A body without that member gives a marker
    // text, so a missing key cannot be mistaken for an empty one.
    const auto accessKeyOf = [](int appType, const QString &given) {
        const JsonObject body = LoginRequestBody(QStringLiteral("u"), QStringLiteral("p"), QStringLiteral("A"), appType,
                                                 QStringLiteral("app"), {}, given);
        const JsonValue *key = GetJSONPairValue(body, QStringLiteral("accessKey"));
        return key ? key->toString() : QStringLiteral("<none>");
    };
    // The order of choice is the key given by the caller, then the machine setting, then the
    // built-in key. Type 7 has neither of the last two, so its body carries no key unless the
    // caller gives one.
    EXPECT_EQ(accessKeyOf(2000, {}), QStringLiteral("111111-222222-3333333"));
    EXPECT_EQ(accessKeyOf(1, {}), defaultKey1);
    EXPECT_EQ(accessKeyOf(7, {}), QStringLiteral("<none>"));
    EXPECT_EQ(accessKeyOf(7, QStringLiteral("ABCDEF-012345-6789ABC")), QStringLiteral("ABCDEF-012345-6789ABC"));
    EXPECT_EQ(accessKeyOf(2000, QStringLiteral("ABCDEF-012345-6789ABC")), QStringLiteral("ABCDEF-012345-6789ABC"));
}

// --- the HTTP path of the manager ---------------------------------------------------

TEST_F(RESTMethodCallTest, HttpPathConnectsModulesWithTheAddressAndDisconnectLeavesIt)
{
    TDMAppServerClient manager(nullptr, servers);
    int status = 0;
    // Before ConnectHTTP a request must fail with a clear message; the same check after Disconnect
    // shows that the manager is back in that state.
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  manager.GetWebResponse(QStringLiteral("logout"), {}, std::nullopt, status, QStringLiteral("application/json"));
              }),
              QStringLiteral("There is no HTTP connection to an application server"));

    NullModule early;
    // Registered before there is a connection, so the module gets its address when ConnectHTTP
    // runs; the late one gets it during its registration.
    manager.RegisterDM(&early, true);
    // The blank in front and the carriage return at the end must be trimmed, as the address
    // compared below shows.
    manager.ConnectHTTP(QStringLiteral(" https://apps.example.test:8443/kv\r"));
    EXPECT_TRUE(manager.Connected());
    EXPECT_TRUE(manager.IsHTTPConnection());
    EXPECT_FALSE(manager.LocalConnection());
    EXPECT_EQ(manager.ActiveRemoteAppServer(), QStringLiteral("https://apps.example.test:8443/kv"));
    EXPECT_EQ(early.webAddress, manager.ActiveRemoteAppServer());

    NullModule late;
    manager.RegisterDM(&late, true);
    EXPECT_EQ(late.webAddress, manager.ActiveRemoteAppServer());
    // On the HTTP path modules are given an address but no connection object.
    EXPECT_EQ(late.remoteConnection, nullptr);

    manager.Disconnect();
    EXPECT_FALSE(manager.IsHTTPConnection());
    EXPECT_TRUE(manager.ActiveRemoteAppServer().isEmpty());
    EXPECT_TRUE(early.webAddress.isEmpty());
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  manager.GetWebResponse(QStringLiteral("logout"), {}, std::nullopt, status, QStringLiteral("application/json"));
              }),
              QStringLiteral("There is no HTTP connection to an application server"));
    // Both modules are declared after the manager and so are destroyed before it; taking them off
    // its list keeps it from holding pointers to them.
    manager.RegisterDM(&late, false);
    manager.RegisterDM(&early, false);
}

} // namespace
