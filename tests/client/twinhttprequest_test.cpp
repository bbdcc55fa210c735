/*
 * Exercises the HTTP request class over real sockets, against a small test server that runs a
 * lambda for each request it receives. A typical test builds the server, constructs a request
 * object from its URL, calls OpenRequest, and then reads the answer through StatusCode,
 * GetResponseText or DownloadFile. What the client sent is checked afterwards from the list of
 * requests the server recorded. Failures are compared by exception type and message together,
 * through one helper template. Proxy and timeout are static settings shared by all request
 * objects, so the fixture resets them around each of its tests. The URL and error-code tests need
 * neither server nor fixture.
 */
#include "client/twinhttprequest.h"

#include "client/testhttpserver.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QSslCertificate>
#include <QSslKey>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <zlib.h>

#include <array>
#include <optional>
#include <type_traits>

namespace {

// `data` deflated with the given zlib window bits: 15 a zlib stream, 31 gzip, -15 raw.
QByteArray compressed(const QByteArray &data, int windowBits)
{
    // Zeroing the struct leaves the allocator pointers null, which makes zlib use its own default
    // allocation functions.
    z_stream zs{};
    deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
    // The cast is needed because next_in points to non-const bytes in zlib's default build;
    // deflate only reads them.
    zs.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    zs.avail_in = uInt(data.size());
    QByteArray out;
    std::array<char, 65536> buffer;
    int rc = Z_OK;
    // All input is handed over at once, so Z_FINISH applies from the first call. deflate returns
    // Z_OK while the 65536-byte buffer was too small for the rest, and Z_STREAM_END once the
    // trailer is written.
    while (rc != Z_STREAM_END) {
        zs.next_out = reinterpret_cast<Bytef *>(buffer.data());
        zs.avail_out = uInt(buffer.size());
        rc = deflate(&zs, Z_FINISH);
        // Only the filled part of the buffer counts: with avail_out at 65000 after the last call,
        // 536 bytes are appended.
        out.append(buffer.data(), qsizetype(buffer.size() - zs.avail_out));
    }
    deflateEnd(&zs);
    return out;
}

// The fixed seed gives the same bytes on every run, so a failing comparison can be repeated.
// Values cover 0 to 255, including NUL and bytes that are not valid UTF-8, as a binary download
// may contain.
QByteArray randomBytes(qsizetype size)
{
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(7);
    for (char &c : data)
        c = char(generator.bounded(256));
    return data;
}

quint16 closedPort()
{
    QTcpServer probe;
    // Port 0 lets the system choose a free port, and the number has to be read while the probe is
    // still listening.
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort(); // nothing listens once the probe goes
}

HttpTestResponse answer(const QByteArray &body, QList<std::pair<QByteArray, QByteArray>> headers = {}, int status = 200)
{
    HttpTestResponse response;
    response.status = status;
    response.body = body;
    response.headers = std::move(headers);
    return response;
}

// Runs the action and returns the message of what it raised, so that one EXPECT_EQ checks both
// type and text. A class derived from E also matches. Anything not derived from Exception passes
// through to the test framework.
template<typename E>
QString raisedMessage(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        // For E = Exception every caught object matches, so the cast is left out at compile time.
        if constexpr (std::is_same_v<E, Exception>)
            return e.message();
        else if (dynamic_cast<const E *>(&e))
            return e.message();
        // The prefix makes the comparison fail on a wrong type even when the text is right, while
        // still showing the text that was raised.
        return QStringLiteral("<other exception> ") + e.message();
    }
    return QStringLiteral("<no exception>");
}

// Proxy settings are process-wide: each test starts without one.
class WinHTTPRequestTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // SetProxyServer keeps a proxy that is already in use, so one left over from another test
        // would both reroute the requests and hide the environment's value.
        TWinHTTPRequest::UseProxyServer({});
        TWinHTTPRequest::SetRequestTimeout(0);
    }
    void TearDown() override
    {
        // The reset is repeated here because tests outside this fixture have no SetUp to undo a
        // proxy or timeout left behind.
        TWinHTTPRequest::UseProxyServer({});
        TWinHTTPRequest::SetRequestTimeout(0);
    }
};

TEST(WinHTTPRequestParseURL, SplitsHostPortAndPath)
{
    struct Case
    {
        const char *name;
        QString url;
        QString host;
        int port;
        QString path;
    };
    const QList<Case> cases{
        {"https with path", "https://apps.example.com/api", "apps.example.com", 443, "api"},
        {"http with port and path", "http://apps.example.com:8080/x/y", "apps.example.com", 8080, "x/y"},
        {"bare host and port", "apps.example.com:2500", "apps.example.com", 2500, ""},
        {"scheme in any case", "HtTpS://Apps", "Apps", 443, ""},
        {"https with explicit port", "https://apps:9443/v1/", "apps", 9443, "v1/"},
        {"no scheme, path", "apps/data/list.txt", "apps", 80, "data/list.txt"},
        {"blanks and returns trimmed", " https://apps/api\r", "apps", 443, "api"},
        {"host only", "http://apps", "apps", 80, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString host;
        QString path;
        int port = 0;
        // ParseURL takes the path before the port, unlike the order of the Case fields. Host and
        // path are both QString, so swapping them would still compile.
        TWinHTTPRequest::ParseURL(c.url, host, path, port);
        EXPECT_EQ(host, c.host);
        EXPECT_EQ(port, c.port);
        EXPECT_EQ(path, c.path);
    }

    QString host;
    QString path;
    int port = 0;
    // A port that is only partly numeric is refused as a whole; "80a" must not be read as 80.
    EXPECT_THROW(TWinHTTPRequest::ParseURL(QStringLiteral("http://apps:80a/x"), host, path, port), ConversionError);
}

TEST(WinHTTPRequestErrors, TextsOfErrorCodes)
{
    EXPECT_EQ(TWinHTTPRequest::GetWinHTTPErrorMessage(12029), "Can not connect.");
    EXPECT_EQ(TWinHTTPRequest::GetWinHTTPErrorMessage(12157), "Secure Channel Error.");
    EXPECT_EQ(TWinHTTPRequest::GetWinHTTPErrorMessage(12184), "Response Drain Overflow.");
    // A code of the 12000 range without a text of its own gets the general message, while 5 below
    // is looked up as a system error.
    EXPECT_EQ(TWinHTTPRequest::GetWinHTTPErrorMessage(12003), "Unspecified error.");
    EXPECT_EQ(TWinHTTPRequest::GetWinHTTPErrorMessage(5), qt_error_string(5));
    // Guards the comparison above, which would also hold if both sides were empty.
    EXPECT_FALSE(TWinHTTPRequest::GetWinHTTPErrorMessage(5).isEmpty());

    EXPECT_THROW(TWinHTTPRequest::RaiseLastWinHTTPError(12007), EHTTPNameNotResolvedException);
    EXPECT_THROW(TWinHTTPRequest::RaiseLastWinHTTPError(12002), EHTTPTimeoutException);
    EXPECT_THROW(TWinHTTPRequest::RaiseLastWinHTTPError(12029), EHTTPCannotConnectException);
    // Here the text matters as well as the class, so the helper is used in place of EXPECT_THROW.
    EXPECT_EQ(raisedMessage<EHTTPException>([] { TWinHTTPRequest::RaiseLastWinHTTPError(12152); }),
              "Invalid Server Response.");
}

TEST_F(WinHTTPRequestTest, GetReturnsTheBodyAndSendsTheStandardHeaders)
{
    TestHttpServer server([](const HttpTestRequest &) { return answer("Version=4.05.00.031\r\n"); });
    TWinHTTPRequest request(server.url(QStringLiteral("updates")));
    EXPECT_FALSE(request.Secure());
    EXPECT_EQ(request.URLPath(), "updates");

    // The path given here is the whole target; the URL's own "updates" is not put in front of it.
    // Empty parameters make the request a GET. The last three arguments are the content type, the
    // credentials and extra header lines.
    request.OpenRequest(QStringLiteral("updates/list.txt"), {}, QStringLiteral("text/plain"), {}, {});
    EXPECT_EQ(request.StatusCode(), 200);
    // "Version=" is 8 bytes, the number 11 and the line end 2, together 21.
    EXPECT_EQ(request.ContentLength(), 21);
    EXPECT_EQ(request.GetResponseText(), "Version=4.05.00.031\r\n");
    request.CloseRequest();

    // The connection stays open for the next request.
    request.OpenRequest(QStringLiteral("/updates/other.txt"), {}, {}, {}, {});
    // This path was given with a leading slash and the first without; both must reach the server
    // with exactly one.
    EXPECT_EQ(request.GetResponseText(), "Version=4.05.00.031\r\n");
    request.CloseRequest();

    const QList<HttpTestRequest> received = server.requests();
    // An assertion that stops the test, because first() and at(1) below need both entries to
    // exist.
    ASSERT_EQ(received.size(), 2);
    const HttpTestRequest &first = received.first();
    EXPECT_EQ(first.method, "GET");
    EXPECT_EQ(first.target, "/updates/list.txt");
    EXPECT_EQ(first.header("Content-Type"), "text/plain");
    EXPECT_EQ(first.header("Accept"), "*/*");
    EXPECT_EQ(first.header("User-Agent"), "Mozilla/4.0 (compatible; MSIE 8.0; Windows NT 5.1; Trident/4.0");
    EXPECT_TRUE(first.header("Accept-Encoding").contains("gzip"));
    EXPECT_FALSE(first.hasHeader("Authorization"));
    EXPECT_TRUE(first.body.isEmpty());
    EXPECT_EQ(received.at(1).target, "/updates/other.txt");
}

TEST_F(WinHTTPRequestTest, PostSendsTheWholeUtf8BodyWithItsNulAndTheGivenHeaders)
{
    TestHttpServer server([](const HttpTestRequest &) { return answer("{\"result\":true}"); });
    TWinHTTPRequest request(server.url(QStringLiteral("datasnap/rest")));
    // The text is 31 UTF-16 units but 36 bytes in UTF-8: ë, ü and Å take two bytes each and the
    // dash three. A length counted in characters would cut the body short.
    const QString params = QStringLiteral("{\"name\":\"Zoë Müller – Ålesund\"}");
    request.OpenRequest(QStringLiteral("datasnap/rest/TdmServerProfile/LoadProfile"), params,
                        QStringLiteral("application/json"), QStringLiteral("agent:pässword"),
                        QStringLiteral("Pragma: dssession=1234\r\nX-Trace: on"));
    EXPECT_EQ(request.GetResponseText(), "{\"result\":true}");

    // value(0) gives a default-made request if none arrived, so the checks below fail without
    // reading past the list.
    const HttpTestRequest received = server.requests().value(0);
    EXPECT_EQ(received.method, "POST");
    // The terminating NUL is part of the body and of Content-Length, which makes 36 + 1 = 37 here.
    const QByteArray expectedBody = params.toUtf8() + '\0';
    EXPECT_EQ(received.body, expectedBody);
    EXPECT_EQ(received.header("Content-Length"), QByteArray::number(expectedBody.size()));
    EXPECT_EQ(received.header("Content-Type"), "application/json");
    // The credentials are turned into UTF-8 before the Base64 step, so the ä is encoded as two
    // bytes.
    EXPECT_EQ(received.header("Authorization"), "Basic " + QByteArray("agent:pässword").toBase64());
    // The CRLF in the last argument separates two headers, and each must arrive under its own
    // name.
    EXPECT_EQ(received.header("Pragma"), "dssession=1234");
    EXPECT_EQ(received.header("X-Trace"), "on");
}

TEST_F(WinHTTPRequestTest, CompressedAnswersAreUnpacked)
{
    // The rows add up to 408890 bytes, several times the 65536-byte buffer used for packing, and
    // contain two-byte characters throughout.
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "row " + QByteArray::number(i) + ";Ångström;";
    struct Case
    {
        const char *name;
        QByteArray encoding;
        int windowBits;
    };
    // "deflate" appears twice because servers send it both with and without the zlib wrapper; the
    // header is the same, so the client has to cope with either form of data.
    const QList<Case> cases{
        {"gzip", "gzip", 31},
        {"deflate in a zlib stream", "deflate", 15},
        {"raw deflate", "deflate", -15},
        {"the server's own zlib encoding", "velorappserver-zip", 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The handler captures the text and the case by reference; both outlive the server, which
        // is rebuilt on every pass.
        TestHttpServer server([&](const HttpTestRequest &) {
            return answer(compressed(text, c.windowBits), {{"Content-Encoding", c.encoding}});
        });
        TWinHTTPRequest request(server.url());
        request.OpenRequest(QStringLiteral("data"), {}, {}, {}, {});
        EXPECT_EQ(request.StatusCode(), 200);
        EXPECT_EQ(request.GetResponseText(), QString::fromUtf8(text));
    }
}

TEST_F(WinHTTPRequestTest, DamagedCompressedAnswerIsAnInvalidResponse)
{
    TestHttpServer server([](const HttpTestRequest &) {
        // Twelve bytes keep the 10-byte gzip header and two bytes of data, so the format is
        // recognised but the stream never reaches its end.
        return answer(compressed("some text", 31).left(12), {{"Content-Encoding", "gzip"}});
    });
    TWinHTTPRequest request(server.url());
    // Both calls are inside the action, so the test does not depend on which of the two raises the
    // error.
    EXPECT_EQ(raisedMessage<EHTTPException>([&] {
                  request.OpenRequest(QStringLiteral("x"), {}, {}, {}, {});
                  request.GetResponseText();
              }),
              "Invalid Server Response.");
}

TEST_F(WinHTTPRequestTest, ResponseTextEndsAtANulByteInEveryEncoding)
{
    // The explicit length of 14 is needed: 6 for "answer", 1 for the NUL and 7 for "padding".
    // Built from the literal alone, the array would stop at the NUL and the padding would never be
    // sent.
    const QByteArray body("answer\0padding", 14);
    struct Case
    {
        const char *name;
        QByteArray encoding;
        int windowBits; // 0: sent as it is
    };
    const Case cases[] = {
        {"plain", {}, 0},
        {"gzip", "gzip", 31},
        {"the server's own zlib encoding", "velorappserver-zip", 15},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestHttpServer server([&](const HttpTestRequest &) {
            // The plain case sends no Content-Encoding header at all, so the cut at the NUL is
            // also checked without any unpacking.
            if (c.windowBits == 0)
                return answer(body);
            return answer(compressed(body, c.windowBits), {{"Content-Encoding", c.encoding}});
        });
        TWinHTTPRequest request(server.url());
        request.OpenRequest(QStringLiteral("x"), {}, {}, {}, {});
        EXPECT_EQ(request.GetResponseText(), "answer");
    }
}

TEST_F(WinHTTPRequestTest, ATextEndingInsideACharacterEndsInAReplacementCharacter)
{
    // 0xC3 opens a two-byte UTF-8 sequence whose second byte never comes. The unfinished character
    // must show up as U+FFFD and not vanish.
    TestHttpServer server([](const HttpTestRequest &) { return answer("caf\xc3"); });
    TWinHTTPRequest request(server.url());
    request.OpenRequest(QStringLiteral("x"), {}, {}, {}, {});
    EXPECT_EQ(request.GetResponseText(), QStringLiteral("caf\uFFFD"));
}

TEST_F(WinHTTPRequestTest, StatusOtherThan200GivesNoTextAndNoDownload)
{
    TestHttpServer server([](const HttpTestRequest &) { return answer("missing", {}, 404); });
    QTemporaryDir dir;
    TWinHTTPRequest request(server.url());
    request.OpenRequest(QStringLiteral("missing.zip"), {}, {}, {}, {});
    EXPECT_EQ(request.StatusCode(), 404);
    // The server did send the body "missing", yet the caller sees no text: an error page must not
    // be taken for an answer.
    EXPECT_TRUE(request.GetResponseText().isEmpty());
    // A failed status is reported by the return value, not by an exception, and no empty file may
    // be left at the target.
    EXPECT_FALSE(request.DownloadFile(dir.filePath("missing.zip"), {}));
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.zip")));
}

TEST_F(WinHTTPRequestTest, RedirectIsFollowed)
{
    TestHttpServer server([](const HttpTestRequest &request) {
        // The Location is relative, so the client has to resolve it against the server it asked.
        if (request.target == "/old")
            return answer("moved", {{"Location", "/new"}}, 302);
        return answer("here");
    });
    TWinHTTPRequest request(server.url());
    request.OpenRequest(QStringLiteral("old"), {}, {}, {}, {});
    // The status is that of the final answer; the 302 in between is not reported.
    EXPECT_EQ(request.StatusCode(), 200);
    EXPECT_EQ(request.GetResponseText(), "here");
}

TEST_F(WinHTTPRequestTest, DownloadWritesTheFileAndReportsProgress)
{
    const QByteArray content = randomBytes(1000000);
    TestHttpServer server([&](const HttpTestRequest &) { return answer(content); });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("KSPlus.zip"));
    // The file already there is twice as long as the download. If it were not truncated, 1000000
    // old bytes would remain behind the new ones and the content check below would fail.
    QFile stale(target);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write(QByteArray(2000000, 'x'));
    stale.close();

    QList<std::pair<qint64, qint64>> progress;
    QStringList names;
    TWinHTTPRequest request(server.url());
    request.OpenRequest(QStringLiteral("KSPlus.zip"), {}, {}, {}, {});
    EXPECT_TRUE(request.DownloadFile(target, [&](const QString &name, qint64 total, qint64 soFar, bool &) {
        names << name;
        progress.append({total, soFar});
    }));

    QFile file(target);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), content);
    // At least three reports are expected: the opening one, one or more on the way and the final
    // one. It stops the test because first() and last() need a filled list.
    ASSERT_GE(progress.size(), 3);
    // The opening report comes with a total of 0, so a callback that computes a percentage must
    // allow for a zero total.
    EXPECT_EQ(progress.first(), std::make_pair(qint64(0), qint64(0)));
    EXPECT_EQ(progress.last(), std::make_pair(qint64(content.size()), qint64(content.size())));
    // From the second report on, the total is the full size and the count strictly grows, so no
    // amount is reported twice.
    for (qsizetype i = 1; i < progress.size(); ++i) {
        EXPECT_EQ(progress.at(i).first, content.size());
        EXPECT_GT(progress.at(i).second, progress.at(i - 1).second);
    }
    EXPECT_EQ(names.first(), target);
}

TEST_F(WinHTTPRequestTest, CancelledDownloadRaisesAndLeavesThePartialFile)
{
    const QByteArray content = randomBytes(4000000);
    TestHttpServer server([&](const HttpTestRequest &) { return answer(content); });
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("KSPlus.zip"));

    TWinHTTPRequest request(server.url());
    request.OpenRequest(QStringLiteral("KSPlus.zip"), {}, {}, {}, {});
    // Exception is the base type and matches any of the errors, so here the message alone
    // identifies the cancellation.
    EXPECT_EQ(raisedMessage<Exception>([&] {
                  request.DownloadFile(target, [](const QString &, qint64, qint64 soFar, bool &cancel) {
                      // The flag is an output parameter, set anew on each report. Counts of 0,
                      // 65536 and 131072 leave it false; 196608 is the first to make it true.
                      cancel = soFar >= 3 * 65536;
                  });
              }),
              "Download Cancelled");
    // Most of the 4000000 bytes are still unread, so the request is closed before the same object
    // opens another.
    request.CloseRequest();

    // The file holds exactly the 196608 bytes counted by the cancelling report: a block is written
    // before it is reported, and nothing is written afterwards.
    EXPECT_EQ(QFileInfo(target).size(), 3 * 65536);

    // The object serves the next request after the cancelled one.
    request.OpenRequest(QStringLiteral("KSPlus.zip"), {}, {}, {}, {});
    EXPECT_EQ(request.StatusCode(), 200);
}

TEST_F(WinHTTPRequestTest, RefusedConnectionCannotConnect)
{
    TWinHTTPRequest request(QStringLiteral("http://127.0.0.1:%1/api").arg(closedPort()));
    // Asking for the derived class keeps a refused connection apart from a timeout or a TLS
    // failure, which callers may treat differently.
    EXPECT_EQ(raisedMessage<EHTTPCannotConnectException>(
                  [&] { request.OpenRequest(QStringLiteral("api/x"), {}, {}, {}, {}); }),
              "Can not connect.");
}

TEST_F(WinHTTPRequestTest, StalledServerTimesOut)
{
    TestHttpServer server([](const HttpTestRequest &) {
        HttpTestResponse response;
        // The server takes the request but sends nothing back, so the connection succeeds and only
        // the timeout can end the wait.
        response.neverAnswer = true;
        return response;
    });
    // The setting is static and is made before the request object exists; TearDown puts it back to
    // 0 for the tests that follow.
    TWinHTTPRequest::SetRequestTimeout(1000);
    TWinHTTPRequest request(server.url());
    EXPECT_EQ(raisedMessage<EHTTPTimeoutException>([&] { request.OpenRequest(QStringLiteral("x"), {}, {}, {}, {}); }),
              "Time out.");
}

TEST_F(WinHTTPRequestTest, HttpsSchemeUsesTlsOnAnyPort)
{
    // A plain server on an arbitrary port: the https request must open with a
    // TLS handshake, which that server cannot answer.
    TestHttpServer server([](const HttpTestRequest &) { return answer("plain"); });
    TWinHTTPRequest secure(QStringLiteral("https://127.0.0.1:%1/api").arg(server.port()));
    EXPECT_TRUE(secure.Secure());
    EXPECT_EQ(raisedMessage<EHTTPException>([&] { secure.OpenRequest(QStringLiteral("api"), {}, {}, {}, {}); }),
              "Secure Channel Error.");
    // Exactly one handshake means that the client neither tried again nor fell back to plain http;
    // the empty request list confirms the latter.
    EXPECT_EQ(server.tlsHandshakes(), 1);
    EXPECT_TRUE(server.requests().isEmpty());

    // Plain http stays plain, whatever the port.
    TWinHTTPRequest plain(QStringLiteral("http://127.0.0.1:%1/api").arg(server.port()));
    EXPECT_FALSE(plain.Secure());
    plain.OpenRequest(QStringLiteral("api"), {}, {}, {}, {});
    EXPECT_EQ(plain.GetResponseText(), "plain");
    // The count is still the one from the https attempt, so the plain request to the same port
    // added none.
    EXPECT_EQ(server.tlsHandshakes(), 1);
}

TEST_F(WinHTTPRequestTest, UntrustedServerCertificateFailsTheRequest)
{
    // A throw-away self-signed certificate for 127.0.0.1: no trust store knows it.
    const QString openssl = QStandardPaths::findExecutable(QStringLiteral("openssl"));
    if (openssl.isEmpty())
        GTEST_SKIP() << "openssl is not installed";
    QTemporaryDir dir;
    const QString certFile = dir.filePath(QStringLiteral("cert.pem"));
    const QString keyFile = dir.filePath(QStringLiteral("key.pem"));
    QProcess generate;
    // The key is left unencrypted so that it loads without a passphrase. The subjectAltName
    // matches the address being called, which leaves the unknown issuer as the fault to be
    // reported, not a wrong host name.
    generate.start(openssl, {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                             "-keyout", keyFile, "-out", certFile, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                             "subjectAltName=IP:127.0.0.1"});
    ASSERT_TRUE(generate.waitForFinished());
    QFile cert(certFile);
    QFile key(keyFile);
    // waitForFinished also succeeds when openssl exits with an error, so this is where a failed
    // generation shows up.
    ASSERT_TRUE(cert.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(QSslCertificate(cert.readAll()));
    // The algorithm has to match the "ec" key requested above, since QSslKey does not work it out
    // from the PEM data.
    tls.setPrivateKey(QSslKey(key.readAll(), QSsl::Ec));

    TestHttpServer server([](const HttpTestRequest &) { return answer("secret"); }, tls);
    TWinHTTPRequest request(QStringLiteral("https://127.0.0.1:%1/api").arg(server.port()));
    EXPECT_EQ(raisedMessage<EHTTPException>([&] { request.OpenRequest(QStringLiteral("api"), {}, {}, {}, {}); }),
              "Secure Invalid CA.");
    // The certificate is rejected during the handshake, before the path or any header has been
    // sent.
    EXPECT_TRUE(server.requests().isEmpty());
}

TEST_F(WinHTTPRequestTest, RequestsGoThroughTheProxyFromTheEnvironment)
{
    TestHttpServer proxy([](const HttpTestRequest &) { return answer("via proxy"); });
    const QString proxyAddress = QStringLiteral("http://127.0.0.1:%1").arg(proxy.port());

    const QList<QByteArray> names{"https_proxy", "HTTPS_PROXY", "http_proxy", "HTTP_PROXY", "all_proxy", "ALL_PROXY"};
    // The optional keeps an unset variable apart from one that is set but empty, so each can be
    // put back as it was.
    QList<std::pair<QByteArray, std::optional<QByteArray>>> saved;
    for (const QByteArray &name : names) {
        saved.append({name, qEnvironmentVariableIsSet(name.constData()) ? std::optional(qgetenv(name.constData()))
                                                                        : std::nullopt});
        // All six names are cleared so that a proxy configured on the machine running the test
        // cannot win over the one set below.
        qunsetenv(name.constData());
    }
    qputenv("http_proxy", proxyAddress.toUtf8());
    // The environment is read during this call and the result kept, so the variables can be
    // restored before anything is checked.
    TWinHTTPRequest::SetProxyServer();
    for (const auto &[name, value] : saved) {
        if (value)
            qputenv(name.constData(), *value);
        else
            qunsetenv(name.constData());
    }
    EXPECT_EQ(TWinHTTPRequest::ProxyServer(), proxyAddress);

    // The host is never looked up here: the proxy gets the whole address.
    TWinHTTPRequest request(QStringLiteral("http://updates.kestrovane.invalid/channel"));
    request.OpenRequest(QStringLiteral("channel/list.txt"), {}, {}, {}, {});
    EXPECT_EQ(request.GetResponseText(), "via proxy");
    // A proxy receives the absolute URL as the target, where a direct request would carry only
    // "/channel/list.txt".
    EXPECT_EQ(proxy.requests().value(0).target, "http://updates.kestrovane.invalid/channel/list.txt");

    // A proxy already in use is kept.
    TWinHTTPRequest::UseProxyServer(QStringLiteral("http://127.0.0.1:1"));
    TWinHTTPRequest::SetProxyServer();
    EXPECT_EQ(TWinHTTPRequest::ProxyServer(), "http://127.0.0.1:1");
}

} // namespace
