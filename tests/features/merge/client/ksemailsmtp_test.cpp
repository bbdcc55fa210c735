#include "features/merge/client/ksemailsmtp.h"

#include "client/tdmappserverclient.h"
#include "data/databasequery.h"
#include "data/tbasedatabasedatamodule.h"
#include "platform/exception.h"
#include "platform/smtpclient.h"
#include "util/filefuncs.h"

#include "common/loopbacksmtpserver.h"
#include "server/sessiontestfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const QString MailAccount = QStringLiteral("desk.mail");
const QString MailPassword = QStringLiteral("St0red#Pw-91");
const QString Loopback = QStringLiteral("127.0.0.1");
const qint64 MailLogin = 9301;

// A reader's view of a MIME tree: "type[child,child]".
QString shape(const QJsonObject &node)
{
    QString text = node.value("type").toString();
    const QJsonArray parts = node.value("parts").toArray();
    if (parts.isEmpty())
        return text;
    QStringList children;
    for (const QJsonValue &part : parts)
        children << shape(part.toObject());
    return text + u'[' + children.join(u',') + u']';
}

void collect(const QJsonObject &node, QList<QJsonObject> &parts)
{
    parts << node;
    for (const QJsonValue &part : node.value("parts").toArray())
        collect(part.toObject(), parts);
}

} // namespace

/**
 * The SMTP transport through the e-mail module of the application server,
 * in process over a real agency database: the login MAIL (9301) keeps its
 * account on 127.0.0.1 enciphered in its user row, and each test starts the
 * test mail server it needs (a throw-away certificate for 127.0.0.1).
 */
class KSSMTPEmailTest : public SessionTestFixture
{
protected:
    static void SetUpTestSuite()
    {
        SessionTestFixture::SetUpTestSuite();
        s_dir = std::make_unique<QTemporaryDir>();
        s_cert = s_dir->filePath("cert.pem");
        s_key = s_dir->filePath("key.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", s_key, "-out", s_cert, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        openssl.waitForFinished();
        s_image = s_dir->filePath("logo.png");
        QFile image(s_image);
        image.open(QIODevice::WriteOnly);
        // A PNG's signature and header chunk: enough for any reader to know it by its bytes.
        image.write(QByteArray::fromHex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"));
        for (const char *name : {"itinerary.pdf", "terms.txt"}) {
            QFile file(s_dir->filePath(name));
            file.open(QIODevice::WriteOnly);
            file.write(QByteArray("contents of ") + name);
        }
    }

    static void TearDownTestSuite()
    {
        s_dir.reset();
        SessionTestFixture::TearDownTestSuite();
    }

    void SetUp() override
    {
        SessionTestFixture::SetUp();
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = %1").arg(MailLogin));
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, "
                           "SMTPHOSTADDR, AGENCY_LINKNO) values (%1, 'MAIL', 1, 'X', '127.0.0.1', 1)")
                .arg(MailLogin));
        m_session = makeSession(1);
        m_session->SetUserProfileNo(MailLogin);
        storeAccount(MailAccount, MailPassword);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    void TearDown() override
    {
        m_manager.reset();
        m_session.reset();
        run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = %1").arg(MailLogin));
    }

    // The login's account enciphered with the agency's key, as the user settings store it.
    void storeAccount(const QString &account, const QString &password)
    {
        m_session->StartDBTransaction(false);
        {
            DatabaseQuery update(*m_session->DBConnection(), *m_session->ReadWriteTransaction(),
                                 "update USERPROFILE set SMTP_USERNAME_ENCRYPT = :U, SMTP_PASSWORD_ENCRYPT = :P "
                                 "where USERPROFILENO = :N");
            update.statement().bindValue("N", MailLogin);
            m_session->EncryptParam(account, update.statement(), "U");
            m_session->EncryptParam(password, update.statement(), "P");
            update.execute(*m_session->ReadWriteTransaction());
        }
        m_session->CommitDBTransaction();
    }

    static QStringList tlsOptions() { return {"--cert", s_cert, "--key", s_key}; }

    static std::unique_ptr<LoopbackSmtpServer> startServer(const QStringList &options)
    {
        auto server = std::make_unique<LoopbackSmtpServer>(MailAccount, MailPassword, options);
        EXPECT_TRUE(server->waitUntilListening());
        return server;
    }

    /// An e-mail object on the login's account of `port` (STARTTLS, no password of its own), reset, with one recipient.
    std::unique_ptr<TKSSMTPEmail> mailer(quint16 port, int security = 2)
    {
        auto mail = std::make_unique<TKSSMTPEmail>(m_manager.get());
        mail->SetHost(Loopback);
        mail->SetPort(port);
        mail->SetSecureConnectionType(security);
        mail->SetPort(port);
        mail->SetAuthType(0);
        mail->SetUserName(MailAccount);
        mail->SetCAFile(s_cert);
        mail->SetResponseTimeoutSeconds(10);
        mail->Reset();
        mail->SetFromAddress("desk@agency.example");
        mail->ToAddresses().Add("anna@traveler.example");
        mail->SetSubject("Your trip");
        return mail;
    }

    /// The text of the failure of `step`; empty when it succeeded.
    static QString failure(const std::function<void()> &step)
    {
        try {
            step();
        } catch (const std::exception &error) {
            return messageOf(error);
        }
        return {};
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_cert;
    static inline QString s_key;
    static inline QString s_image;
    Session m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
};

TEST_F(KSSMTPEmailTest, retries_a_transient_refusal_up_to_the_retry_count_and_raises_a_final_one)
{
    const struct
    {
        const char *what;
        QStringList options;
        int retries;
        int expectedData;
        int raisedCode; // 0: nothing raised
    } cases[] = {
        {"retry count 0 transmits nothing", {}, 0, 0, 0},
        {"always 451: every attempt, the last one raised", {"--data-reply", "451"}, 5, 5, 451},
        {"550: one attempt, raised", {"--data-reply", "550"}, 5, 1, 550},
        {"accepted at once", {}, 5, 1, 0},
    };
    for (const auto &c : cases) {
        auto server = startServer(tlsOptions() + c.options);
        auto mail = mailer(server->port());
        mail->Body().Add("Hello");
        mail->SetRetryCount(c.retries);
        int raisedCode = 0;
        try {
            mail->Send();
        } catch (const SmtpReplyError &error) {
            raisedCode = error.code();
            EXPECT_TRUE(mail->ExceptionCanBeIgnored(error)) << c.what;
        }
        EXPECT_EQ(raisedCode, c.raisedCode) << c.what;
        EXPECT_EQ(server->stats().value("data").toInt(), c.expectedData) << c.what;
    }
}

TEST_F(KSSMTPEmailTest, a_refusal_carries_the_servers_own_words_beside_a_readable_message)
{
    const struct
    {
        const char *what;
        QStringList options;
        const char *replyText;
    } cases[] = {
        {"550 to DATA with the code alone", {"--data-reply", "550", "--data-reply-text", ""}, ""},
        {"550 to DATA with its text", {"--data-reply", "550"}, "Requested action not taken: relay denied"},
        {"550 to RCPT with the code alone", {"--rcpt-reply", "550", "--rcpt-reply-text", ""}, ""},
        {"550 to RCPT with its text", {"--rcpt-reply", "550", "--rcpt-reply-text", "5.7.1 Relaying denied"},
         "5.7.1 Relaying denied"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto server = startServer(tlsOptions() + c.options);
        auto mail = mailer(server->port());
        mail->Body().Add("Hello");
        mail->SetRetryCount(5);
        try {
            mail->Send();
            ADD_FAILURE() << "the refusal is raised";
        } catch (const SmtpReplyError &error) {
            EXPECT_EQ(error.code(), 550);
            EXPECT_EQ(error.replyText(), QString::fromUtf8(c.replyText));
            EXPECT_FALSE(error.message().trimmed().isEmpty()) << "the message stays readable for the windows";
        }
    }
}

TEST_F(KSSMTPEmailTest, each_body_kind_arrives_as_its_mime_tree_over_starttls_with_the_stored_password)
{
    const auto related = QStringLiteral("multipart/related[multipart/alternative[text/plain,text/html],image/png]");
    const struct
    {
        const char *what;
        TKSContentType kind;
        QString html;
        int attachments;
        bool image;
        bool calendar;
        QString expected;
    } cases[] = {
        {"plain", TKSContentType::PlainText, {}, 0, false, false, "text/plain"},
        {"HTML only", TKSContentType::HTML, "<p>Hello</p>", 0, false, false,
         "multipart/alternative[text/plain,text/html]"},
        {"HTML with two attachments and an image", TKSContentType::HTML, "<p>Hi <img src=\"cid:logo1\"></p>", 2, true,
         false, "multipart/mixed[" + related + ",application/octet-stream,application/octet-stream]"},
        {"HTML with an image", TKSContentType::HTML, "<img src=\"cid:logo1\">", 0, true, false, related},
        {"rich text with an attachment", TKSContentType::RichText, "<b>Hi</b>", 1, false, false,
         "multipart/mixed[multipart/alternative[text/plain,text/html],application/octet-stream]"},
        {"calendar with an attachment", TKSContentType::Calendar, {}, 1, false, true, "text/calendar"},
        {"HTML kind with empty HTML goes as plain text", TKSContentType::HTML, {}, 0, false, false, "text/plain"},
        {"plain with an attachment", TKSContentType::PlainText, {}, 1, false, false,
         "multipart/mixed[text/plain,application/octet-stream]"},
    };
    auto server = startServer(tlsOptions());
    int n = 0;
    for (const auto &c : cases) {
        auto mail = mailer(server->port());
        mail->SetKSContentType(c.kind);
        mail->Body().Add("Hello Anna");
        if (!c.html.isEmpty())
            mail->HTMLBody().Add(c.html);
        if (c.calendar) {
            for (const char *line : {"BEGIN:VCALENDAR", "VERSION:2.0", "METHOD:REQUEST", "BEGIN:VEVENT",
                                     "UID:kv-1", "SUMMARY:Call Anna", "DTSTART:20260310T090500Z", "END:VEVENT",
                                     "END:VCALENDAR"})
                mail->CalendarBody().Add(line);
        }
        for (const char *name : {"itinerary.pdf", "terms.txt"}) {
            if (mail->Attachments().Count() < c.attachments)
                mail->Attachments().Add(s_dir->filePath(name));
        }
        if (c.image) {
            auto image = std::make_unique<THMTLImage>();
            image->SetSource("CID:logo1");
            image->SetIsContentID(true);
            image->SetIsEmbeddedHTMLImage(true);
            image->SetStoredPathName(s_image);
            mail->HMTLImageList().Add(std::move(image));
        }
        const QString error = failure([&] { mail->Send(); });
        ASSERT_EQ(error, QString()) << c.what;
        const QJsonObject message = server->message(++n);
        ASSERT_FALSE(message.isEmpty()) << c.what;
        EXPECT_TRUE(message.value("tls").toBool()) << c.what;
        EXPECT_EQ(message.value("login").toString(), MailAccount) << c.what;
        const QJsonObject tree = message.value("tree").toObject();
        EXPECT_EQ(shape(tree), c.expected) << c.what;
        QList<QJsonObject> parts;
        collect(tree, parts);
        QStringList ids;
        for (const QJsonObject &part : parts) {
            if (!part.value("cid").isNull())
                ids << part.value("cid").toString();
            if (part.value("type").toString() == "multipart/related") {
                EXPECT_EQ(part.value("params").toObject().value("type").toString(), "multipart/alternative");
            }
            if (part.value("type").toString() == "image/png") {
                EXPECT_NE(part.value("disposition").toString(), "attachment") << c.what;
            }
        }
        for (const QJsonObject &part : parts) {
            const QString html = part.value("type").toString() == "text/html" ? part.value("text").toString() : "";
            for (qsizetype at = html.indexOf("cid:"); at >= 0; at = html.indexOf("cid:", at + 1)) {
                const QString id = html.mid(at + 4, html.indexOf(u'"', at) - at - 4);
                EXPECT_TRUE(ids.contains(u'<' + id + u'>')) << c.what << ": " << id.toStdString();
            }
        }
        if (c.calendar) {
            EXPECT_TRUE(message.value("attachments").toArray().isEmpty()) << c.what;
            EXPECT_TRUE(tree.value("text").toString().contains("SUMMARY:Call Anna"));
            EXPECT_EQ(tree.value("params").toObject().value("method").toString(), "REQUEST");
        }
        const auto listed = std::count_if(parts.cbegin(), parts.cend(), [](const QJsonObject &part) {
            return part.value("disposition").toString() == "attachment";
        });
        EXPECT_EQ(listed, c.calendar ? 0 : c.attachments) << c.what;
    }
}

TEST_F(KSSMTPEmailTest, headers_carry_copies_priority_and_read_receipt_but_never_a_line_break_or_the_blind_copy)
{
    auto server = startServer(tlsOptions());
    auto mail = mailer(server->port());
    mail->SetSubject("Trip\r\nBcc: victim@evil.example");
    mail->CCAddress().Add("office@agency.example;");
    mail->BCCAddress().Add("archive@agency.example");
    mail->SetPriority(0);
    mail->SetEnabledReturnReciept(true);
    mail->Body().Add("Hello");
    ASSERT_EQ(failure([&] { mail->Send(); }), QString());
    const QJsonObject message = server->firstMessage();
    const QJsonObject headers = message.value("headers").toObject();
    EXPECT_EQ(headers.value("Subject").toString(), "Trip  Bcc: victim@evil.example");
    EXPECT_FALSE(headers.contains("Bcc"));
    EXPECT_EQ(headers.value("Cc").toString(), "office@agency.example");
    EXPECT_EQ(headers.value("X-Priority").toString(), "1 (Highest)");
    EXPECT_EQ(headers.value("Disposition-Notification-To").toString(), "desk@agency.example");
    EXPECT_EQ(message.value("rcpt_tos").toArray().size(), 3);
    EXPECT_FALSE(server->rawMessage(1).contains("archive@agency.example"));
}

TEST_F(KSSMTPEmailTest, the_connection_is_secured_as_chosen_and_no_server_holds_it_up)
{
    const struct
    {
        const char *what;
        QStringList options;
        int security;
        QString host;
        QString account;
        const char *expected; // a text in the failure; empty: delivered
        int expectedAuth;
    } cases[] = {
        {"TLS if available against a server without STARTTLS: no AUTH in clear", {}, 1, Loopback, MailAccount,
         "offers no TLS", 0},
        {"TLS against a server without STARTTLS fails before AUTH", {}, 2, Loopback, MailAccount, "STARTTLS", 0},
        {"SSL reaches a listener with TLS from the first byte", {"--implicit-tls"}, 3, Loopback, MailAccount, "", 1},
        {"TLS if available upgrades when offered", {}, 1, Loopback, MailAccount, "", 1},
        {"a certificate for another host fails", {}, 2, "localhost", MailAccount, "certificate", 0},
        {"a silent server times out", {"--silent"}, 2, Loopback, MailAccount, "imeout", 0},
        {"another account gets no stored password", {}, 0, Loopback, "someone", "", 1},
    };
    for (const auto &c : cases) {
        const bool plain = QString(c.what).contains("without STARTTLS") || c.security == 0;
        auto server = startServer((plain ? QStringList() : tlsOptions()) + c.options);
        auto mail = mailer(server->port(), c.security);
        mail->SetHost(c.host);
        mail->SetUserName(c.account);
        mail->SetResponseTimeoutSeconds(2);
        mail->Body().Add("Hello");
        const QString error = failure([&] { mail->Send(); });
        if (c.account == MailAccount) {
            EXPECT_TRUE(QString(c.expected).isEmpty() ? error.isEmpty() : error.contains(c.expected))
                << c.what << ": " << error.toStdString();
            EXPECT_EQ(server->message(1).isEmpty(), !QString(c.expected).isEmpty()) << c.what;
        } else {
            EXPECT_FALSE(error.isEmpty()) << c.what;
            EXPECT_TRUE(server->message(1).isEmpty()) << c.what << error.toStdString();
        }
        EXPECT_EQ(server->stats().value("auth").toInt(), c.expectedAuth) << c.what << ": " << error.toStdString();
    }
}

TEST_F(KSSMTPEmailTest, the_protocol_log_writes_the_login_as_auth_stars_in_the_users_own_folder)
{
    auto server = startServer(tlsOptions());
    auto mail = mailer(server->port());
    const QString name = QStringLiteral("kspsmtplog-%1.txt").arg(QCoreApplication::applicationPid());
    mail->SetLogFile(name);
    mail->SetEnableLogging(true);
    mail->Body().Add("Hello");
    ASSERT_EQ(failure([&] { mail->Send(); }), QString());
    mail->Disconnect();
    const QString path = GetTempPath() + name;
    EXPECT_EQ(mail->LogPath(), path);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray log = file.readAll();
    file.close();
    EXPECT_EQ(QFileInfo(path).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), 0);
    EXPECT_TRUE(log.contains("AUTH ****"));
    EXPECT_TRUE(log.contains("STARTTLS"));
    EXPECT_TRUE(log.contains("MAIL FROM"));
    const QByteArray secrets[] = {MailPassword.toUtf8(), MailPassword.toUtf8().toBase64(),
                                  MailAccount.toUtf8().toBase64()};
    for (const QByteArray &secret : secrets)
        EXPECT_FALSE(log.contains(secret)) << secret.toStdString();
    EXPECT_FALSE(log.contains("Hello")) << "no message text";
    QFile::remove(path);
}

TEST_F(KSSMTPEmailTest, the_self_test_reports_each_step_and_never_raises)
{
    auto server = startServer(tlsOptions());
    const struct
    {
        const char *what;
        QString host;
        bool verifyMX;
        QString sender;
        bool expected;
        QStringList starts;
    } cases[] = {
        {"unknown host", "no-such-host.invalid", false, "desk@agency.example", false,
         {"SMTP TEST Results:", "  (FAILED)  TEST 1: Lookup Outgoing Mail Server (no-such-host.invalid=)",
          "  (FAILED)  TEST 2: Connect to Outgoing Mail Server no-such-host.invalid (ERROR: "}},
        {"good server", Loopback, false, "desk@agency.example", true,
         {"SMTP TEST Results:", "  (PASSED)  TEST 1: Lookup Outgoing Mail Server (127.0.0.1=127.0.0.1)",
          "  (PASSED)  TEST 2: Connect to Outgoing Mail Server 127.0.0.1 "}},
        {"MX test with an empty sender", Loopback, true, "", true,
         {"SMTP TEST Results:", "  (PASSED)  TEST 1:", "  (PASSED)  TEST 2:",
          "  (WARNING)  TEST 3: Verify MX record for  (ERROR: Your \"From E-mail\" address is EMPTY)"}},
    };
    for (const auto &c : cases) {
        auto mail = mailer(server->port());
        mail->SetHost(c.host);
        mail->SetEnableVerifyMXRecord(c.verifyMX);
        mail->SetFromAddress(c.sender);
        QStringList output{"old line"};
        bool valid = false;
        EXPECT_EQ(failure([&] { valid = mail->IsConnectionValid(output); }), QString()) << c.what;
        EXPECT_EQ(valid, c.expected) << c.what;
        ASSERT_EQ(output.size(), c.starts.size()) << c.what << ": " << output.join('|').toStdString();
        for (int i = 0; i < output.size(); ++i)
            EXPECT_TRUE(output[i].startsWith(c.starts[i])) << c.what << ": " << output[i].toStdString();
        EXPECT_FALSE(mail->Connected()) << c.what;
    }
}

TEST_F(KSSMTPEmailTest, one_connect_carries_fifty_messages_over_one_connection)
{
    auto server = startServer(tlsOptions());
    auto mail = mailer(server->port());
    mail->Connect();
    ASSERT_TRUE(mail->Connected());
    for (int n = 1; n <= 50; ++n) {
        mail->Reset();
        mail->SetFromAddress("desk@agency.example");
        mail->ToAddresses().Add(QStringLiteral("traveler%1@example.com").arg(n));
        mail->SetSubject(QStringLiteral("Message %1").arg(n));
        mail->Body().Add("Hello");
        ASSERT_EQ(failure([&] { mail->Send(); }), QString()) << n;
    }
    mail->Disconnect();
    EXPECT_FALSE(mail->Connected());
    EXPECT_EQ(server->stats().value("sessions").toInt(), 1);
    EXPECT_EQ(server->stats().value("data").toInt(), 50);
    EXPECT_EQ(server->stats().value("auth").toInt(), 1);
    EXPECT_EQ(server->message(50).value("subject").toString(), "Message 50");
}
