/*
 * Runs one e-mail client test twice, over a TCP connection and over HTTP, against a real
 * application server and a loopback SMTP server. SetUp stores the mail account in the user row,
 * starts the application server, connects a manager and logs in as AGENT01. The test then drives a
 * mail object built on that manager and compares the result with what the SMTP server recorded. No
 * password is set on the mail object, so a successful login there shows that the stored one was
 * used.
 */
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/databasequery.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "server/loadagencysettings.h"

#include "appserversessiontest.h"
#include "common/loopbacksmtpserver.h"

#include <gtest/gtest.h>

/// Where the e-mail object reaches the application server's e-mail module.
enum class EmailPath { Channel, Json };

/**
 * The e-mail object of AGENT01 through a real application server on
 * 127.0.0.1, whose user row keeps the account "desk" of the test mail
 * server enciphered: the workstation never holds the password.
 */
class EmailClientPathsTest : public AppServerSessionTest, public ::testing::WithParamInterface<EmailPath>
{
protected:
    static constexpr qint64 Agency = 0;

    void SetUp() override
    {
        AppServerSessionTest::SetUp();
        seedUsers(Agency);
        // Only updates an existing row, so it has to follow seedUsers. The pair must equal the one
        // the test gives to LoopbackSmtpServer.
        storeAccount(QStringLiteral("desk"), QStringLiteral("Sm7p#pass"));
        startServer(Agency, 60000);
        const bool json = GetParam() == EmailPath::Json;
        // The JSON path gets no channel connection at all, so nothing in that run can go over TCP
        // by accident.
        m_manager = std::make_unique<TDMAppServerClient>(json ? nullptr : std::make_unique<TcpAppServerConnection>(),
                                                         m_servers);
        if (json)
            m_manager->ConnectHTTP(QStringLiteral("http://127.0.0.1:%1").arg(m_server->httpPort()));
        else
            m_manager->Connect(serverAddress());
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        m_manager->SetLocalAppMethodsDM(m_methods.get());
        QString sessionId;
        QString message;
        ASSERT_EQ(m_methods->Login({}, databasePath(), QStringLiteral("SYSDBA"), {}, QStringLiteral("AGENT01"),
                                   ChannelPassword, 2000, QStringLiteral("Kestrovane"), 1, 0, Agency, {}, {},
                                   sessionId, message),
                  0)
            << message.toStdString();
    }

    void TearDown() override
    {
        // GoogleTest calls TearDown even after a SetUp that failed part way, when this module may
        // not exist yet.
        if (m_methods)
            m_methods->Logout();
        // The module was built on a raw pointer to the manager, so it goes first.
        m_methods.reset();
        m_manager.reset();
        AppServerSessionTest::TearDown();
    }

    // The account as the user settings store it: enciphered with the agency's key in AGENT01's row.
    static void storeAccount(const QString &account, const QString &password)
    {
        auto writer = ServerModuleFixture::makeSession(Agency, QStringLiteral("/mail"));
        // The order matters: the query below is built from this session's connection and
        // read-write transaction, so both must exist by then.
        writer->GrabDatabaseConnection(QStringLiteral("Mail"));
        loadAgencySettings(*writer);
        writer->StartDBTransaction(false);
        {
            // The inner block destroys the query before its transaction is committed.
            DatabaseQuery update(*writer->DBConnection(), *writer->ReadWriteTransaction(),
                                 "update USERPROFILE set SMTPHOSTADDR = '127.0.0.1', SMTP_USERNAME_ENCRYPT = :U, "
                                 "SMTP_PASSWORD_ENCRYPT = :P where USERPROFILENO = 201");
            writer->EncryptParam(account, update.statement(), "U");
            writer->EncryptParam(password, update.statement(), "P");
            update.execute(*writer->ReadWriteTransaction());
        }
        writer->CommitDBTransaction();
        writer->ReleaseDatabaseConnection(true);
    }

    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
};

TEST_P(EmailClientPathsTest, the_server_sends_a_batch_over_one_connection_with_the_logins_stored_password)
{
    LoopbackSmtpServer mailServer(QStringLiteral("desk"), QStringLiteral("Sm7p#pass"));
    // The listener must be up before its port is handed to the mail object.
    ASSERT_TRUE(mailServer.waitUntilListening());
    TKSSMTPEmail mail(m_manager.get());
    mail.SetHost(QStringLiteral("127.0.0.1"));
    mail.SetSecureConnectionType(0);
    mail.SetPort(mailServer.port());
    mail.SetAuthType(0);
    // The name is the only credential given here, and it has to match the stored account.
    mail.SetUserName(QStringLiteral("desk"));
    QStringList lines;
    EXPECT_TRUE(mail.IsConnectionValid(lines)) << lines.join(u'|').toStdString();
    // Connecting once around the loop is what the session count below checks: a connection for
    // each Send would make 4 sessions with the self-test, not 2.
    mail.Connect();
    for (int n = 1; n <= 3; ++n) {
        // Recipients and body lines are added to lists, so each round starts afresh instead of
        // building on the previous message.
        mail.Reset();
        mail.SetFromAddress(QStringLiteral("agent01@agency.example"));
        mail.ToAddresses().Add(QStringLiteral("traveler%1@example.com").arg(n));
        mail.SetSubject(QStringLiteral("Message %1").arg(n));
        mail.Body().Add(QStringLiteral("Hello"));
        mail.Send();
    }
    mail.Disconnect();
    for (int n = 1; n <= 3; ++n)
        EXPECT_EQ(mailServer.message(n).value("login").toString(), QStringLiteral("desk")) << n;
    // The self-test's connection and the batch's one.
    EXPECT_EQ(mailServer.stats().value("sessions").toInt(), 2);

    // Another account is never given the stored password.
    mail.SetUserName(QStringLiteral("someone"));
    EXPECT_FALSE(mail.IsConnectionValid(lines));
    // value(2) gives an empty string for a report of fewer than three lines, so a short report
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(lines.value(2).trimmed(),
              QStringLiteral("(FAILED)  TEST 2: Connect to Outgoing Mail Server 127.0.0.1 "
                             "(Unable to authenticate with mail server)"));
}

INSTANTIATE_TEST_SUITE_P(Paths, EmailClientPathsTest, ::testing::Values(EmailPath::Channel, EmailPath::Json),
                         [](const ::testing::TestParamInfo<EmailPath> &info) {
                             // Becomes the last part of the test's name, so it must be unique and
                             // hold only letters, digits or underscores.
                             return info.param == EmailPath::Channel ? "Tcp" : "Http";
                         });
