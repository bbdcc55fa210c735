/*
 * Logs the application-methods client in to a loopback server by two routes, the TCP channel
 * opened by Connect and the JSON calls opened by ConnectHTTP, and compares the answers with the
 * server's own data. After a login the module and the manager must hold the same session id; after
 * a refusal or a logout the client must no longer count as logged in. The server is started once
 * for the suite, while the manager and the module are new for each test. Rows seeded by one test
 * therefore remain for the tests after it.
 */
#include "client/restmethodcall.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"
#include "platform/programinfo.h"

#include "appserver/appserverfixture.h"
#include "common/failureof.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Hands out the holder itself by reference, so that SetUpTestSuite can fill it and
// TearDownTestSuite can empty it. Tests may dereference it between those two calls.
std::unique_ptr<LoopbackAppServer> &loopback()
{
    static std::unique_ptr<LoopbackAppServer> server;
    return server;
}

} // namespace

/*
 * The application-methods client module logged in through a real
 * application server on 127.0.0.1: over the remote channel (the proxy of the
 * session methods) and over the JSON path.
 */
class AppMethodsRemoteTest : public ::testing::Test
{
public:
    static void SetUpTestSuite() { loopback() = std::make_unique<LoopbackAppServer>(QStringLiteral("AppMethods")); }

    static void TearDownTestSuite()
    {
        // Stops the server while the test program is still running. Without the reset, the
        // function's static would be destroyed only after main has ended.
        loopback().reset();
    }

protected:
    void SetUp() override
    {
        // The channel is not connected yet: each test chooses its route by calling Connect or
        // ConnectHTTP.
        m_manager = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>(), m_servers);
        m_methods = CreateClientDM<TDMLocalAppMethods>(m_manager.get());
        // CreateClientDM gives the module its manager; the link back from the manager is set
        // separately here.
        m_manager->SetLocalAppMethodsDM(m_methods.get());
    }

    void TearDown() override
    {
        // A test that stopped at a failed assertion may still be logged in. The logout keeps its
        // session from staying on the server that later tests use, and it needs the module and the
        // manager alive, so it precedes the resets.
        if (m_methods->LoggedIn())
            m_methods->Logout();
        m_methods.reset();
        m_manager.reset();
    }

    // Leaves the database path and the database login empty, because the server opens its own
    // database; the first test checks this through DBPath(). The returned session id is dropped,
    // and tests read it from the module instead.
    int logIn(const QString &user, const QString &password, QString &message, const QString &alias = {},
              bool callbacks = false)
    {
        QString sessionId;
        return m_methods->Login(alias, {}, {}, {}, user, password, 2000, QStringLiteral("Kestrovane"), 1, 0, 0, {},
                                {}, sessionId, message, {}, callbacks);
    }

    // STALE01 has AGENT01's password and has never changed it; the agency asks for high-strength passwords.
    static void seedStaleLogin()
    {
        FbAttachment attachment;
        attachment.attach(loopback()->databasePath(), DatabaseCreator::defaultLogin());
        FbTransaction transaction(attachment);
        // Two tests seed this login in the same database, so both statements must bear repetition:
        // this one overwrites its row, and the next inserts nothing once login 203 exists.
        FbStatement level(attachment, transaction,
                          QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                         "AGENCY_LINKNO) values (52, 'PSWDSTRLEVEL', '2', 0) matching "
                                         "(AGENCY_LINKNO, FIELDNO)"));
        level.execute(transaction);
        // Copying the hash of login 201 makes ChannelPassword the right password for STALE01 too,
        // so its login gets past the password check and reaches the rule about changing it.
        FbStatement copy(attachment, transaction,
                         QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, "
                                        "CURRENTPASSWORDHASH, AGENCY_LINKNO) select 203, 'STALE01', 1, "
                                        "CURRENTPASSWORDHASH, AGENCY_LINKNO from USERPROFILE where USERPROFILENO = 201 "
                                        "and not exists (select 1 from USERPROFILE where USERPROFILENO = 203)"));
        copy.execute(transaction);
        // The server reads through a connection of its own and would not see the rows before this
        // commit.
        transaction.commit();
        attachment.detach();
    }

    RemoteServerList m_servers;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TDMLocalAppMethods> m_methods;
};

TEST_F(AppMethodsRemoteTest, ARemoteLoginReadsTheServersDatabaseAndLogoutEndsTheSession)
{
    m_manager->Connect(loopback()->address());
    // Connecting alone provides the proxy, so the version and the alias list can be asked for
    // without a session.
    ASSERT_NE(m_methods->RemoteAppServer(), nullptr);

    // What the login asks before it logs in.
    EXPECT_EQ(m_methods->Version(), TVelorAppServerMethods().GetVersionStr());
    EXPECT_EQ(m_methods->GetAliasList(), QString()) << "the server lists no alias";

    QString message;
    ASSERT_EQ(logIn(QStringLiteral("AGENT01"), ChannelPassword, message), 0) << message.toStdString();
    EXPECT_EQ(message, QString());
    EXPECT_TRUE(m_methods->LoggedIn());
    EXPECT_FALSE(m_methods->SessionID().isEmpty());
    EXPECT_EQ(m_manager->SessionID(), m_methods->SessionID());
    EXPECT_EQ(m_methods->AppUsername(), QStringLiteral("AGENT01"));

    EXPECT_EQ(m_methods->DBPath(), loopback()->databasePath());
    EXPECT_EQ(m_methods->UserProfileNo(), 201);
    EXPECT_EQ(m_methods->UserAuthorization(), 1);
    // The cast is valid because SetUp built the manager over a TcpAppServerConnection.
    auto *channel = static_cast<TcpAppServerConnection *>(m_manager->SQLConnection());
    EXPECT_EQ(m_methods->DBXSessionID(), channel->SessionName());
    // Asked of the server like every session method; the agency's key never leaves it.
    EXPECT_EQ(m_methods->KSWPrivateLabelNo(), 0);
    EXPECT_TRUE(m_methods->SyncAllowCC());
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->CipherKeyString(); }),
              QStringLiteral("Method TVelorAppServerMethods.CipherKeyString is not served by the application server."));

    // Ends the session but not the connection: the DBPath() call below still gets an answer, which
    // is now a refusal.
    m_methods->Logout();
    EXPECT_FALSE(m_methods->LoggedIn());
    EXPECT_EQ(m_methods->SessionID(), QString());
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->DBPath(); }),
              QStringLiteral("TVelorAppServerMethods.GetDBPath needs a logged-in session: log in first."))
        << "the server forgot the session";
}

TEST_F(AppMethodsRemoteTest, RefusedRemoteLoginsAnswerTheServersCodeAndText)
{
    m_manager->Connect(loopback()->address());
    struct Case
    {
        const char *name;
        QString user;
        QString password;
        QString alias;
        int result;
        QString message;
    };
    // A wrong password and an unknown user get the same code 1 and the same text, so the answer
    // does not reveal whether a login exists. A missing alias has its own code 9 and is named in
    // the text.
    const Case cases[] = {
        {"wrong password", QStringLiteral("AGENT01"), QStringLiteral("wrong"), {}, 1,
         QStringLiteral("Invalid Username/Password")},
        {"unknown user", QStringLiteral("NOBODY"), ChannelPassword, {}, 1, QStringLiteral("Invalid Username/Password")},
        {"unknown alias", QStringLiteral("AGENT01"), ChannelPassword, QStringLiteral("NOSUCHALIAS"), 9,
         QStringLiteral("Alias NOSUCHALIAS Not Found")},
    };
    // The cases share one connection, so a refused login must leave it usable for the next
    // attempt.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        EXPECT_EQ(logIn(c.user, c.password, message, c.alias), c.result);
        EXPECT_EQ(message, c.message);
        EXPECT_FALSE(m_methods->LoggedIn());
        EXPECT_EQ(m_manager->SessionID(), QString());
    }
}

TEST_F(AppMethodsRemoteTest, ALoginWhosePasswordMustChangeLearnsTheAgencysStrengthOnTheChannel)
{
    seedStaleLogin();
    m_manager->Connect(loopback()->address());
    struct Case
    {
        const char *name;
        QString user;
        int result;
        std::optional<int> strength;
    } cases[] = {
        {"a right password that must change", QStringLiteral("STALE01"), 3, 2},
        {"an unknown login", QStringLiteral("NOBODY"), 1, std::nullopt},
    };
    // The order matters, since both cases use one module: NOBODY follows STALE01, so the missing
    // strength also shows that the 2 of the login before was not kept. That 2 is the PSWDSTRLEVEL
    // written by seedStaleLogin.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString message;
        EXPECT_EQ(logIn(c.user, ChannelPassword, message), c.result) << message.toStdString();
        EXPECT_EQ(m_methods->ExpiredPasswordStrength(), c.strength);
    }
}

TEST_F(AppMethodsRemoteTest, CallbacksAskedAtLoginAreRegisteredUntilLogout)
{
    m_manager->Connect(loopback()->address());
    QString message;
    // The last argument asks for callbacks. logIn leaves them off by default, and no other test
    // here turns them on.
    ASSERT_EQ(logIn(QStringLiteral("ADMIN01"), ChannelPassword, message, {}, true), 0) << message.toStdString();
    EXPECT_TRUE(m_manager->CallbackRegistered());
    EXPECT_TRUE(m_methods->Status().contains(loopback()->databasePath())) << "an administrator reads the status";

    m_methods->Logout();
    EXPECT_FALSE(m_manager->CallbackRegistered());
}

TEST_F(AppMethodsRemoteTest, TheJsonPathLogsInReadsTheNamedValuesAndLogsOut)
{
    m_manager->ConnectHTTP(loopback()->webAddress());
    EXPECT_EQ(m_methods->Version(), TVelorAppServerMethods().GetVersionStr());

    QString message;
    EXPECT_EQ(logIn(QStringLiteral("AGENT01"), QStringLiteral("wrong"), message), 1);
    EXPECT_EQ(message, QStringLiteral("Invalid Username/Password"));
    EXPECT_FALSE(m_methods->LoggedIn());
    // The path ends the session of a refused login: a password that must change learns no rules here.
    seedStaleLogin();
    EXPECT_EQ(logIn(QStringLiteral("STALE01"), ChannelPassword, message), 3);
    // Over the channel the same login gets the same code 3 but also learns the strength 2.
    EXPECT_EQ(m_methods->ExpiredPasswordStrength(), std::nullopt);

    ASSERT_EQ(logIn(QStringLiteral("AGENT01"), ChannelPassword, message), 0) << message.toStdString();
    EXPECT_EQ(m_manager->SessionID(), m_methods->SessionID());
    EXPECT_EQ(m_methods->UserProfileNo(), 201);
    EXPECT_EQ(m_methods->UserAuthorization(), 1);
    EXPECT_FALSE(m_methods->EUAEnabled());
    EXPECT_EQ(m_methods->MachineName(), GetComputerNameText()) << "the server's computer, as on the channel";
    EXPECT_EQ(m_methods->DBPath(), loopback()->databasePath()) << "as the channel answers it";
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->RecoverPassword({}, {}, {}, {}); }),
              QStringLiteral("RecoverPassword not implemented yet"));
    // The in-process path answers AdHocQuery, whereas here the server turns the method away by
    // name.
    EXPECT_EQ(failureOf<Exception>([&] { m_methods->AdHocQuery(QStringLiteral("select 1 from RDB$DATABASE"), {}); }),
              QStringLiteral("Method TVelorAppServerMethods.AdHocQuery is not served by the application server."));

    // Kept before the logout, which empties the module's own copy.
    const QString sessionId = m_methods->SessionID();
    m_methods->Logout();
    EXPECT_FALSE(m_methods->LoggedIn());
    // Puts the ended id back by hand, so that the next call carries it to the server. The refusal
    // then comes from the server and arrives as its own exception type, which callers can tell
    // from other failures.
    m_manager->SetSessionID(sessionId);
    EXPECT_EQ(failureOf<ERemoteHTTPSessionInvalidException>([&] { m_methods->UserProfileNo(); }),
              QStringLiteral("The session is not valid."))
        << "the server ended the session";
}
