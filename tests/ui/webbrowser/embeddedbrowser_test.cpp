#include "ui/embeddedbrowser.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QWebEngineCertificateError>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

/// The form fields a body carries, decoded the way a web server decodes them.
QList<WebFormField> browserTestDecodeForm(const QByteArray &body)
{
    QList<WebFormField> fields;
    for (const QByteArray &pair : body.split('&')) {
        const qsizetype at = pair.indexOf('=');
        const auto decode = [](QByteArray text) { return QUrl::fromPercentEncoding(text.replace('+', ' ')); };
        fields.append({decode(pair.left(at)), decode(pair.mid(at + 1))});
    }
    return fields;
}

} // namespace

TEST(EmbeddedBrowserForm, every_value_arrives_as_typed)
{
    const QList<WebFormField> cases[] = {
        {{"username", "a&b=c"}, {"password", "p=q&r"}},
        {{"LoginID", "plus+sign and space"}, {"password", "100% ümlaut €"}},
        {{"username", ""}, {"password", "=&=&"}},
        {{"odd name&=", "x"}},
    };
    for (const QList<WebFormField> &fields : cases) {
        SCOPED_TRACE(fields.first().second.toStdString());
        const QByteArray body = EmbeddedBrowser::FormBody(fields);
        EXPECT_EQ(body.count('&'), fields.size() - 1) << body.toStdString();
        EXPECT_EQ(browserTestDecodeForm(body), fields) << body.toStdString();
    }
}

/// An https server on 127.0.0.1 with a certificate made for the test; records the first POST.
class LoopbackHttpsServer
{
public:
    bool start(const QString &folder)
    {
        const QString key = folder + QStringLiteral("/key.pem");
        const QString cert = folder + QStringLiteral("/cert.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", cert, "-days", "1",
                       "-subj", "/CN=127.0.0.1"});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QFile keyFile(key), certFile(cert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        config.setLocalCertificate(QSslCertificate(certFile.readAll()));
        config.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(config);
        QObject::connect(&m_server, &QTcpServer::pendingConnectionAvailable, &m_server, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection())
                serve(socket);
        });
        return m_server.listen(QHostAddress::LocalHost);
    }

    quint16 port() const { return m_server.serverPort(); }

    QByteArray method;
    QByteArray contentType;
    QByteArray body;
    bool received = false;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0)
                return;
            const QList<QByteArray> lines = buffer->left(end).split('\n');
            qsizetype length = 0;
            QByteArray type;
            for (const QByteArray &line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                const QByteArray name = line.left(colon).trimmed().toLower();
                if (name == "content-length")
                    length = line.mid(colon + 1).trimmed().toLongLong();
                else if (name == "content-type")
                    type = line.mid(colon + 1).trimmed();
            }
            if (buffer->size() < end + 4 + length)
                return;
            const QByteArray requestMethod = lines.first().split(' ').first();
            if (requestMethod == "POST" && !received) {
                method = requestMethod;
                contentType = type;
                body = buffer->mid(end + 4, length);
                received = true;
            }
            const QByteArray page = "<html><head><title>Signed in</title></head><body>ok</body></html>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(page.size()) + "\r\n\r\n" + page);
            socket->disconnectFromHost();
            buffer->clear();
        });
    }

    QSslServer m_server;
};

TEST(EmbeddedBrowserPost, a_form_posted_to_a_loopback_https_site_arrives_intact)
{
    QTemporaryDir folder;
    LoopbackHttpsServer server;
    ASSERT_TRUE(server.start(folder.path())) << "the test's certificate or listening socket could not be made";

    EmbeddedBrowser browser;
    browser.resize(640, 480);
    browser.show();
    EXPECT_FALSE(browser.HasView()) << "no page view before the first page";
    auto *view = qobject_cast<QWebEngineView *>(browser.View());
    ASSERT_NE(view, nullptr) << EmbeddedBrowser::EngineError().toStdString();
    // The certificate is the test's own: accept it here only.
    QObject::connect(view->page(), &QWebEnginePage::certificateError, view,
                     [](QWebEngineCertificateError error) { error.acceptCertificate(); });

    QSignalSpy loaded(&browser, &EmbeddedBrowser::DownloadComplete);
    view->setHtml(QStringLiteral("<html><head><title>probe</title></head></html>"));
    if (!loaded.wait(60000))
        GTEST_SKIP() << "the browser engine cannot start in this environment (no page ever loads)";
    loaded.clear();

    const QList<WebFormField> fields{{"username", "agent&co=1"}, {"password", "s3cr=t&more +%"}};
    const QUrl url(QStringLiteral("https://127.0.0.1:%1/login").arg(server.port()));
    browser.PostForm(url, fields);
    ASSERT_TRUE(QTest::qWaitFor([&server] { return server.received; }, 60000)) << "the POST never arrived";
    EXPECT_EQ(server.method, QByteArray("POST"));
    EXPECT_EQ(server.contentType, QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(browserTestDecodeForm(server.body), fields) << server.body.toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&browser] { return browser.LocationName() == QLatin1String("Signed in"); }, 30000))
        << browser.LocationName().toStdString();
    EXPECT_EQ(browser.LocationURL(), url);
    EXPECT_TRUE(browser.HasDocument());
}

TEST(EmbeddedBrowserContent, the_body_is_read_in_each_mode_and_from_the_first_frame_when_it_can_be_reached)
{
    QTemporaryDir folder;
    const auto write = [&folder](const char *name, const QByteArray &html) {
        QFile file(folder.filePath(QLatin1String(name)));
        return file.open(QIODevice::WriteOnly) && file.write(html) == html.size();
    };
    ASSERT_TRUE(write("framed.html", "<html><body><p>Outer <b>page</b></p>"
                                     "<iframe srcdoc=\"<p>Inner <i>frame</i></p>\"></iframe></body></html>"));
    ASSERT_TRUE(write("plain.html", "<html><body><p>Only <b>page</b></p></body></html>"));

    EmbeddedBrowser browser;
    browser.resize(640, 480);
    browser.show();
    EXPECT_EQ(browser.Content(0, false), QString()) << "no page, no content";
    if (!browser.View())
        GTEST_SKIP() << EmbeddedBrowser::EngineError().toStdString();
    QSignalSpy loaded(&browser, &EmbeddedBrowser::DownloadComplete);
    browser.Navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("plain.html"))));
    if (!loaded.wait(60000))
        GTEST_SKIP() << "the browser engine cannot start in this environment (no page ever loads)";

    const struct
    {
        int mode;
        const char *expected;
    } plainCases[] = {
        {0, "<p>Only <b>page</b></p>"},
        {1, "<body><p>Only <b>page</b></p></body>"},
        {2, "Only page"},
        {3, "Only page"},
        {5, ""},
        {-1, ""},
    };
    for (const auto &c : plainCases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(browser.Content(c.mode, false), QLatin1String(c.expected));
    }
    EXPECT_EQ(browser.Content(0, true), QStringLiteral("<p>Only <b>page</b></p>")) << "no frame: the page itself";
    EXPECT_TRUE(browser.DocumentSource(false).startsWith(QStringLiteral("<html><head></head><body><p>Only")))
        << browser.DocumentSource(false).toStdString();

    loaded.clear();
    browser.Navigate(QUrl::fromLocalFile(folder.filePath(QStringLiteral("framed.html"))));
    ASSERT_TRUE(loaded.wait(60000));
    // The frame's own document loads after the page: wait until it can be read.
    EXPECT_TRUE(QTest::qWaitFor([&browser] { return browser.Content(2, true) == QLatin1String("Inner frame"); }, 30000))
        << browser.Content(2, true).toStdString();
    EXPECT_EQ(browser.Content(0, true), QStringLiteral("<p>Inner <i>frame</i></p>"));
    EXPECT_TRUE(browser.Content(0, false).startsWith(QStringLiteral("<p>Outer <b>page</b></p><iframe")));
    EXPECT_TRUE(browser.DocumentSource(true).contains(QStringLiteral("<p>Inner <i>frame</i></p>")));
}
