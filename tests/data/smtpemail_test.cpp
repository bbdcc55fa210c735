/*
 * Sends mail through TSMTPEmail to a real SMTP server process on this machine and checks what the
 * server received, what error the sender got and what the debug log holds. A test starts its own
 * TestSmtpServer, fills a mail with configure and sends it; the server leaves each message as a
 * JSON file, which messages() reads back. The certificate is made once for the suite and shared by
 * the servers. The debug log is shared by the whole process, so tests look at its newest lines or
 * compare counts. The last test needs no server and checks only the handling of attachment files.
 */
#include "data/smtpemail.h"

#include "data/debuglog.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const QString userName = QStringLiteral("agent.mail");
// One test searches the whole debug log for this text, so it must not be something that could turn
// up there by chance.
const QString password = QStringLiteral("S3cr3t-Pw!x");
const QString host = QStringLiteral("127.0.0.1");

// Listening on port 0 lets the system choose a port. The probe closes on return, which leaves the
// port to the SMTP server, or leaves it without a listener for the refused connection case.
quint16 freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// The interpreter python3-aiosmtpd is installed for.
QString python()
{
    // The fixed path goes first, because the python3 found through PATH may be another interpreter
    // that lacks the module.
    return QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                             : QStandardPaths::findExecutable(QStringLiteral("python3"));
}

// A real SMTP server on 127.0.0.1 (tests/data/smtp_test_server.py), killed
// when this object goes.
class TestSmtpServer
{
public:
    // Returns as soon as the process is started, before it accepts connections, so
    // waitUntilListening has to come before any mail. Without tlsArgs the server offers no
    // STARTTLS.
    explicit TestSmtpServer(const QStringList &tlsArgs)
        : m_port(freePort())
    {
        QStringList args{QStringLiteral(KV_SMTP_TEST_SERVER), "--port", QString::number(m_port), "--out",
                         m_outDir.path(), "--user", userName, "--password", password};
        m_process.start(python(), args + tlsArgs);
    }

    ~TestSmtpServer()
    {
        // Waiting after the kill makes sure the process has ended before the members go, among
        // them the folder it writes to.
        m_process.kill();
        m_process.waitForFinished();
    }

    // Polls connecting until the server accepts; between attempts it waits for
    // the server's own "listening" line or its exit rather than for time.
    ::testing::AssertionResult waitUntilListening()
    {
        QDeadlineTimer deadline(30000);
        while (!deadline.hasExpired()) {
            // A new socket for each attempt, so that nothing of a failed connection is carried
            // over.
            QTcpSocket socket;
            socket.connectToHost(host, m_port);
            if (socket.waitForConnected(1000))
                return ::testing::AssertionSuccess();
            // A server that has exited will not start listening any more; leaving the loop reports
            // its error output at once and not after 30 seconds.
            if (m_process.state() == QProcess::NotRunning)
                break;
            m_process.waitForReadyRead(100);
        }
        return ::testing::AssertionFailure()
            << "SMTP test server did not start: " << m_process.readAllStandardError().toStdString();
    }

    quint16 port() const { return m_port; }

    // The messages received so far, oldest first.
    QList<QJsonObject> messages() const
    {
        QList<QJsonObject> list;
        // The files are numbered from 1, so the first number without a file ends the list. The
        // folder is read afresh on each call, and a list fetched earlier does not grow.
        for (int n = 1;; ++n) {
            QFile file(m_outDir.filePath(QStringLiteral("message-%1.json").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return list;
            list << QJsonDocument::fromJson(file.readAll()).object();
        }
    }

private:
    // Declared before the process, so it exists when the constructor passes its path and is
    // removed only after the process object is gone.
    QTemporaryDir m_outDir;
    quint16 m_port;
    QProcess m_process;
};

class SmtpEmailTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_dir = std::make_unique<QTemporaryDir>();
        s_certFile = s_dir->filePath("cert.pem");
        const QString keyFile = s_dir->filePath("key.pem");
        // A throw-away certificate for 127.0.0.1, trusted only through CAFile.
        QProcess openssl;
        openssl.start(QStandardPaths::findExecutable("openssl"),
                      {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                       "-keyout", keyFile, "-out", s_certFile, "-days", "2", "-subj", "/CN=127.0.0.1", "-addext",
                       "subjectAltName=IP:127.0.0.1"});
        openssl.waitForFinished();
        s_tlsArgs = {"--cert", s_certFile, "--key", keyFile};
    }

    // Removes the certificate folder when the suite ends; a static member would otherwise keep it
    // until the program exits.
    static void TearDownTestSuite() { s_dir.reset(); }

    // A server of its own for each test, so that its messages are its own.
    static std::unique_ptr<TestSmtpServer> startServer(const QStringList &tlsArgs)
    {
        auto server = std::make_unique<TestSmtpServer>(tlsArgs);
        // EXPECT, since a function with a return value cannot use ASSERT. If the server did not
        // start, the test goes on and fails again at its mail.
        EXPECT_TRUE(server->waitUntilListening());
        return server;
    }

    // Sets up a mail that the test server accepts; tests then change single settings. It can be
    // called again on the same object to replace the password.
    static void configure(TSMTPEmail &mail, quint16 port, const QString &pw = password)
    {
        mail.SetHost(host);
        mail.SetPort(port);
        mail.SetUsername(userName);
        mail.SetPassword(pw);
        // Must follow the user name and password: type 2 takes the credentials as they are at this
        // moment, as the authentication test below shows.
        mail.SetAuthType(2);
        mail.SetUseTLS(3);
        mail.SetCAFile(s_certFile);
        mail.SetSender("agency@example.com");
    }

    // Turns the outcome of Send into text. The text for success begins with none of the expected
    // prefixes, so a mail that goes out by mistake fails the prefix checks. Exceptions other than
    // SmtpError are not caught.
    static QString sendError(TSMTPEmail &mail)
    {
        try {
            mail.Send();
        } catch (const SmtpError &e) {
            return e.message();
        }
        return QStringLiteral("(no error)");
    }

    // Returns the log entries that start with the prefix, oldest first as they stand in the log.
    // The part before the first tab is cut off, so entries can be compared without it.
    static QStringList lines(const QString &prefix)
    {
        QStringList found;
        for (const QString &line : DebugLog().LogList().split(QStringLiteral("\r\n"))) {
            if (line.section(u'\t', 1).startsWith(prefix))
                found << line.section(u'\t', 1);
        }
        return found;
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline QString s_certFile;
    static inline QStringList s_tlsArgs;
};

// Line breaks as the reader sees them.
QString normalisedBody(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

} // namespace

TEST_F(SmtpEmailTest, delivers_subject_body_recipients_and_attachments_over_starttls)
{
    const auto server = startServer(s_tlsArgs);
    QTemporaryDir files;
    const QString attachment = files.filePath(QString::fromUtf8("Rechnung März.bin"));
    QByteArray binary;
    // Each byte value once, including zero and line breaks, so any change to the data on its way
    // through the mail shows.
    for (int i = 0; i < 256; ++i)
        binary.append(char(i));
    QFile file(attachment);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(binary);
    file.close();
    const QString plainName = files.filePath("notes.txt");
    QFile notes(plainName);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("plain\n");
    notes.close();

    struct Case
    {
        const char *name;
        QString subject;
        QString body;
        QStringList attachments;
        QString calendar = {};
        QString method = {};
    };
    const QString invitation = QStringLiteral("BEGIN:VCALENDAR\r\nMETHOD:REQUEST\r\nBEGIN:VEVENT\r\nUID:u-1\r\n"
                                              "SUMMARY:Final payment\r\nEND:VEVENT\r\nEND:VCALENDAR");
    // A line with a single dot ends an SMTP message, so the first body arrives whole only if
    // leading dots are escaped. The second subject is too long for one encoded header word, and
    // its body has a line of 1200 characters, above the SMTP limit of 998. The last row gives a
    // calendar method with a line break in it, which must not start a header of its own.
    const Case cases[] = {
        {"plain text with a leading dot line", "Password Reset",
         "Login Name: AGENT\r\n.\r\n.hidden line\r\nNew Password: x7Q\r\n", {}},
        {"non-ASCII text and two attachments", QString::fromUtf8("Passwort zurückgesetzt – Zürich ✓ 😀 ") + QString(60, u'x'),
         QString::fromUtf8("Grüße aus Zürich\n€ 100\n") + QString(1200, u'y'), {attachment, plainName}},
        {"a calendar beside the text", "Reminder", "Open the attachment.\r\n", {}, invitation, "REQUEST"},
        {"a non-ASCII calendar beside the text and an attachment", "Reminder", "Open the attachment.\r\n",
         {plainName}, QString(invitation).replace(QStringLiteral("Final"), QString::fromUtf8("Zürich – final")),
         "cancel\r\nX-Injected: 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMTPEmail mail;
        configure(mail, server->port());
        // The mail would otherwise delete its attachments when it is destroyed at the end of the
        // round, but they are compared below and used again by a later row.
        mail.SetDeleteAttachments(false);
        mail.ToRecipients() << "first@example.com" << QString::fromUtf8("Jürgen Müller <j.mueller@example.de>")
                            << "Smith,\nJohn <john.smith@example.com>";
        mail.SetSubject(c.subject);
        mail.SetBody(c.body);
        mail.SetCalendarBody(c.calendar, c.method);
        mail.Attachments() = c.attachments;
        ASSERT_NO_THROW(mail.Send());

        // The server is shared by all rows, so the message just sent is the last one.
        const QJsonObject got = server->messages().constLast();
        EXPECT_EQ(got["mail_from"].toString(), "agency@example.com");
        EXPECT_EQ(got["from"].toString(), "agency@example.com");
        // The envelope holds bare addresses, without the display names that the To header below
        // keeps.
        EXPECT_EQ(got["rcpt_tos"].toArray(),
                  QJsonArray({"first@example.com", "j.mueller@example.de", "john.smith@example.com"}));
        // A display name with a line break is flattened and stays one quoted name.
        EXPECT_EQ(got["to"].toArray(),
                  QJsonArray({"first@example.com", QString::fromUtf8("Jürgen Müller <j.mueller@example.de>"),
                              "\"Smith, John\" <john.smith@example.com>"}));
        EXPECT_EQ(got["subject"].toString(), c.subject);
        EXPECT_EQ(normalisedBody(got["body"].toString()), normalisedBody(c.body));
        EXPECT_TRUE(got["tls"].toBool());
        EXPECT_EQ(got["login"].toString(), userName);
        const QJsonArray parts = got["attachments"].toArray();
        // Stops here if the counts differ, because the loop uses the same index for both lists.
        ASSERT_EQ(parts.size(), c.attachments.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            QFile original(c.attachments[i]);
            ASSERT_TRUE(original.open(QIODevice::ReadOnly));
            EXPECT_EQ(parts[i]["filename"].toString(), QFileInfo(c.attachments[i]).fileName());
            EXPECT_EQ(QByteArray::fromBase64(parts[i]["data"].toString().toLatin1()), original.readAll());
        }
        // A calendar is the body's last alternative, its method (letters only) in its content type.
        const QJsonValue calendar = got["calendar"];
        if (c.calendar.isEmpty()) {
            EXPECT_TRUE(calendar.isNull());
            continue;
        }
        EXPECT_EQ(calendar["alternatives"].toArray(), QJsonArray({"text/plain", "text/calendar"}));
        // Other characters are dropped and the rest is put in capitals: "cancel", line break,
        // "X-Injected: 1" becomes CANCELXINJECTED.
        EXPECT_EQ(calendar["method"].toString(), c.method == u"REQUEST" ? "REQUEST" : "CANCELXINJECTED");
        // Trimmed because the calendar text given here has no line break at its end, and the
        // received part may have one.
        EXPECT_EQ(normalisedBody(calendar["text"].toString()).trimmed(), normalisedBody(c.calendar));
    }
}

TEST_F(SmtpEmailTest, clear_keeps_the_body_for_the_next_message)
{
    const auto server = startServer(s_tlsArgs);
    TSMTPEmail mail;
    configure(mail, server->port());
    mail.ToRecipients() << "first@example.com";
    mail.SetSubject("One");
    mail.SetBody("The same body\n");
    mail.Send();
    // Recipients and subject go, while the body stays. Host, port, login and TLS settings stay
    // too, as the second Send works without another configure.
    mail.Clear();
    EXPECT_TRUE(mail.ToRecipients().isEmpty());
    EXPECT_EQ(mail.Subject(), "");
    mail.ToRecipients() << "second@example.com";
    mail.Send();

    const QList<QJsonObject> got = server->messages();
    ASSERT_EQ(got.size(), 2);
    // The first recipient must not get the second message.
    EXPECT_EQ(got[1]["rcpt_tos"].toArray(), QJsonArray({"second@example.com"}));
    EXPECT_EQ(normalisedBody(got[1]["body"].toString()), "The same body\n");
}

TEST_F(SmtpEmailTest, failures_name_the_step_and_log_host_port_and_user_but_never_the_password)
{
    const auto server = startServer(s_tlsArgs);
    // Nothing listens on this port, so connecting is refused. It is asked for after the server is
    // running and so cannot be the server's own.
    const quint16 closedPort = freePort();

    struct Case
    {
        const char *name;
        quint16 port;
        QString password;
        // The start of the error text names the step that failed: connecting or logging in.
        QString prefix;
    };
    const Case cases[] = {
        {"refused connection", closedPort, password, "fIdSMTP.Connect: "},
        {"wrong password", server->port(), password + "-wrong", "fIdSMTP.Authenticate: "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMTPEmail mail;
        configure(mail, c.port, c.password);
        mail.ToRecipients() << "first@example.com";
        mail.SetSubject("Password Reset");
        // The digits stand for confidential body text; further down the log is searched for them.
        mail.SetBody("New Password: 4111111111111111");

        // The log keeps entries of earlier rows and tests, so only the growth by exactly one line
        // can be checked.
        const qsizetype before = lines("TSMTPEmail.Send Error").size();
        const QString error = sendError(mail);
        EXPECT_TRUE(error.startsWith(c.prefix)) << error.toStdString();

        const QStringList logged = lines("TSMTPEmail.Send Error");
        ASSERT_EQ(logged.size(), before + 1);
        // The last arg call fills in the user name and the error together, so a percent sign with
        // a digit inside the error text is left alone.
        EXPECT_EQ(logged.constLast(), QStringLiteral("TSMTPEmail.Send Error, Host=127.0.0.1, Port=%1, Username=%2, %3")
                                          .arg(c.port)
                                          .arg(userName, error));
        const QString log = DebugLog().LogList();
        // The password as tried in this row, so a mistyped one must stay out of the log as well.
        EXPECT_FALSE(log.contains(c.password));
        EXPECT_FALSE(error.contains(c.password));
        EXPECT_FALSE(log.contains("4111111111111111"));
    }
    EXPECT_TRUE(server->messages().isEmpty());
}

TEST_F(SmtpEmailTest, tls_setting_refuses_what_cannot_be_secured)
{
    // Three servers that differ only in their TLS options. Each of the first two fails on its own,
    // while the third is in order and is refused only because of the mail's CA file.
    const auto plainServer = startServer({});
    const auto outdatedServer = startServer(s_tlsArgs + QStringList{"--max-tls-1-1"});
    const auto server = startServer(s_tlsArgs);

    struct Case
    {
        const char *name;
        quint16 port;
        QString caFile;
    };
    const Case cases[] = {
        {"server offers no STARTTLS", plainServer->port(), s_certFile},
        {"server offers only TLS 1.1", outdatedServer->port(), s_certFile},
        {"certificate not trusted", server->port(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMTPEmail mail;
        configure(mail, c.port);
        // Replaces the file set by configure. With an empty name the test certificate has no
        // issuer that the mail trusts.
        mail.SetCAFile(c.caFile);
        mail.ToRecipients() << "first@example.com";
        // The Connect prefix shows that the refusal comes in the connecting step and not in
        // Authenticate.
        EXPECT_TRUE(sendError(mail).startsWith("fIdSMTP.Connect: "));
    }
    EXPECT_TRUE(server->messages().isEmpty());

    // Without TLS asked for, the plain server takes the message.
    TSMTPEmail plain;
    // The same server that was refused above, so the TLS setting alone makes the difference.
    configure(plain, plainServer->port());
    plain.SetUseTLS(0);
    plain.ToRecipients() << "first@example.com";
    ASSERT_NO_THROW(plain.Send());
    ASSERT_EQ(plainServer->messages().size(), 1);
    EXPECT_FALSE(plainServer->messages()[0]["tls"].toBool());
}

TEST_F(SmtpEmailTest, tls_1_0_setting_still_gets_a_current_tls)
{
    const auto server = startServer(s_tlsArgs);
    TSMTPEmail mail;
    configure(mail, server->port());
    // Replaces the 3 from configure; the lower setting must still lead to an encrypted delivery.
    mail.SetUseTLS(1);
    mail.ToRecipients() << "first@example.com";
    ASSERT_NO_THROW(mail.Send());
    ASSERT_EQ(server->messages().size(), 1);
    EXPECT_TRUE(server->messages()[0]["tls"].toBool());
}

TEST_F(SmtpEmailTest, auth_type_decides_when_credentials_are_taken)
{
    const auto server = startServer(s_tlsArgs);
    struct Case
    {
        const char *name;
        // Runs after configure, so a row starts from valid credentials with type 2 and changes
        // only what it names.
        std::function<void(TSMTPEmail &)> setUp;
        QString expected; // error prefix, or empty for delivery
    };
    const Case cases[] = {
        {"SASL with credentials set first", [](TSMTPEmail &) {}, ""},
        {"default with credentials", [](TSMTPEmail &m) { m.SetAuthType(1); }, ""},
        {"SASL set before the credentials uses empty ones",
         [](TSMTPEmail &m) {
             // Type 2 is set while both values are empty, and it keeps those. The credentials set
             // afterwards come too late, and the login fails.
             m.SetUsername("");
             m.SetPassword("");
             m.SetAuthType(2);
             m.SetUsername(userName);
             m.SetPassword(password);
         },
         "fIdSMTP.Authenticate: "},
        {"no authentication is refused by the server at sending", [](TSMTPEmail &m) { m.SetAuthType(0); },
         "fIdSMTP.Send "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMTPEmail mail;
        configure(mail, server->port());
        c.setUp(mail);
        mail.ToRecipients() << "first@example.com";
        const QString error = sendError(mail);
        if (c.expected.isEmpty())
            EXPECT_EQ(error, "(no error)");
        else
            EXPECT_TRUE(error.startsWith(c.expected)) << error.toStdString();
    }
    // Two rows expect delivery and two an error; a message from a failed row would make the count
    // larger.
    EXPECT_EQ(server->messages().size(), 2);
}

TEST_F(SmtpEmailTest, test_connects_and_authenticates_only)
{
    const auto server = startServer(s_tlsArgs);
    TSMTPEmail mail;
    configure(mail, server->port());
    EXPECT_NO_THROW(mail.Test());

    // Configuring the same mail again must take the new password, which works because configure
    // sets the type after it.
    configure(mail, server->port(), "wrong");
    try {
        mail.Test();
        ADD_FAILURE() << "wrong password accepted";
    } catch (const SmtpError &e) {
        EXPECT_TRUE(e.message().startsWith("fIdSMTP.Authenticate: ")) << e.message().toStdString();
    }
    // Neither the successful nor the failed Test may leave a message behind.
    EXPECT_TRUE(server->messages().isEmpty());
}

TEST_F(SmtpEmailTest, unusable_input_fails_at_sending_without_reaching_the_server)
{
    const auto server = startServer(s_tlsArgs);
    QTemporaryDir files;
    struct Case
    {
        const char *name;
        QString recipient;
        QString attachment;
        QString expected;
    };
    const Case cases[] = {
        {"header injection in a recipient", "first@example.com\r\nBcc: spy@example.com", "",
         "fIdSMTP.Send Invalid e-mail address: "},
        {"missing attachment", "first@example.com", files.filePath("gone.pdf"),
         "fIdSMTP.Send Cannot open the attachment"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TSMTPEmail mail;
        configure(mail, server->port());
        mail.ToRecipients() << c.recipient;
        // Without this check, rows with no attachment would add an empty path to the list.
        if (!c.attachment.isEmpty())
            mail.Attachments() << c.attachment;
        const QString error = sendError(mail);
        EXPECT_TRUE(error.startsWith(c.expected)) << error.toStdString();
        // The log line is split at ", ": heading, host, port and user name are parts 0 to 3, and
        // from part 4 on follows the error, which may itself contain commas.
        EXPECT_EQ(lines("TSMTPEmail.Send Error").constLast().section(", ", 4), error);
    }
    EXPECT_TRUE(server->messages().isEmpty());
}

TEST(BaseEmail, attachment_files_are_deleted_only_when_asked)
{
    QTemporaryDir dir;
    // Called anew for each row, because the rows that delete would leave nothing for the next
    // ones. The file is closed when the lambda returns.
    const auto makeFile = [&dir](const QString &name) {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write("x");
        return file.fileName();
    };
    struct Case
    {
        const char *name;
        bool deleteAttachments;
        // Whether Clear triggers the deletion, or only the end of the mail object.
        bool byClear;
    };
    const Case cases[] = {
        {"destroyed, default", true, false},
        {"destroyed, kept", false, false},
        {"cleared, default", true, true},
        {"cleared, kept", false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QStringList paths{makeFile("a.txt"), makeFile("b.txt")};
        {
            // The inner block destroys the mail before the files are looked at, so deletion by the
            // destructor is already done.
            TSMTPEmail mail;
            EXPECT_TRUE(mail.DeleteAttachments());
            mail.SetDeleteAttachments(c.deleteAttachments);
            // A path without a file must not disturb the deletion of the others.
            mail.Attachments() = paths + QStringList{dir.filePath("never-existed.txt")};
            mail.SetBody("kept");
            if (c.byClear) {
                mail.Clear();
                // Clear empties the list also when the files are kept, so the destructor
                // afterwards has no paths left to delete.
                EXPECT_TRUE(mail.Attachments().isEmpty());
                EXPECT_EQ(mail.Body(), "kept");
            }
        }
        for (const QString &path : paths)
            EXPECT_EQ(QFile::exists(path), !c.deleteAttachments);
    }
}
