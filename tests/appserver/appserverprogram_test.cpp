#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseconnectionpool.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"

#include "appserverfixture.h"
#include "rawclient.h"
#include "serverprocess.h"
#include "common/failureof.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <vector>


/*
 * The built server program, started as a process of its own on a database
 * this process made and let go (the embedded engine keeps a database to one
 * process at a time).
 */
class AppServerProgramTest : public ::testing::Test
{
public:
    static void SetUpTestSuite()
    {
        folder() = std::make_unique<QTemporaryDir>();
        const QString path = databasePath();
        FbAttachment attachment;
        const CipherKey key = createAgencyDatabase(attachment, path, QStringLiteral("AppServerProgramTest"));
        {
            FbTransaction transaction(attachment);
            FbStatement insert(attachment, transaction, userInsert(301, QStringLiteral("AGENT01"), 1, 0, key));
            insert.execute(transaction);
            transaction.commit();
        }
        attachment.detach();
        TDatabaseConnectionPool &pool = IBDatabaseModPool();
        for (int members = pool.Count(); members > 0; --members)
            pool.ReleaseTag(QStringLiteral("*"));
    }
    static void TearDownTestSuite() { folder().reset(); }

protected:
    static QString databasePath() { return folder()->filePath(QStringLiteral("program.fdb")); }

    /// The audit rows `action` of user 301 (read while no program holds the database).
    static int auditRows(const QString &action)
    {
        FbAttachment attachment;
        FbConnectOptions options;
        options.user = QStringLiteral("SYSDBA");
        attachment.attach(databasePath(), options);
        int rows = 0;
        {
            FbTransaction transaction(attachment);
            FbStatement count(attachment, transaction,
                              QStringLiteral("select count(*) from CHANGELOG where LOGACTION='%1' and RECNO=301").arg(action));
            count.execute(transaction);
            rows = count.next() ? count.value(0).toInt() : -1;
            transaction.commit();
        }
        attachment.detach();
        return rows;
    }

private:
    static std::unique_ptr<QTemporaryDir> &folder()
    {
        static std::unique_ptr<QTemporaryDir> dir;
        return dir;
    }
};

TEST_F(AppServerProgramTest, TheProgramLogsInAndAnswersVersionAndItsDatabase)
{
    ServerProcess server(databasePath());
    TcpAppServerConnection channel;
    channel.Open(channelParams(server.port()));

    const QString version = channel.Call(QStringLiteral("TVelorAppServerMethods.GetVersionStr"), {}).at(0).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+\\.\\d+\\.\\d+$")).match(version).hasMatch())
        << version.toStdString();

    const QJsonArray login =
        channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
    ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBPath"), {}), QJsonArray{databasePath()});
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), QJsonArray{301});
    EXPECT_EQ(channel.Call(QStringLiteral("TVelorAppServerMethods.Logout"), {login.at(1)}), QJsonArray());
    EXPECT_EQ(failureOf<Exception>([&] { channel.Call(QStringLiteral("TVelorAppServerMethods.GetDBPath"), {}); }),
              QStringLiteral("TVelorAppServerMethods.GetDBPath needs a logged-in session: log in first."));
}

TEST_F(AppServerProgramTest, OneAddressHoldsTheConnectionsOfAnOfficeOrAsManyAsItsOptionSays)
{
    struct Case
    {
        const char *name;
        QStringList options;
        int held;
        bool surplusClosed;
    };
    const Case cases[] = {
        {"by default, 200 workstations with two sessions each", {}, 400, false},
        {"with the option", {QStringLiteral("--max-connections-per-address"), QStringLiteral("5")}, 5, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ServerProcess server(databasePath(), 0, {}, c.options);
        std::vector<std::unique_ptr<RawClient>> office;
        for (int i = 0; i < c.held; ++i) {
            office.push_back(std::make_unique<RawClient>(server.port()));
            ASSERT_FALSE(office.back()->hello().isEmpty()) << "connection " << i + 1;
        }
        if (c.surplusClosed) {
            RawClient surplus(server.port());
            EXPECT_TRUE(surplus.waitClosed());
        }
    }
}

TEST_F(AppServerProgramTest, AProgramKilledMidCallIsALostConnectionRepeatedOnceOnTheNextServer)
{
    auto first = std::make_unique<ServerProcess>(databasePath());
    std::unique_ptr<ServerProcess> second;
    RemoteServerList servers;
    TDMAppServerClient manager(std::make_unique<TcpAppServerConnection>(), servers);
    auto module = CreateClientDM<ChannelModule>(&manager);

    const auto connectAndLogIn = [&](const QString &address) {
        manager.Connect(address);
        AppServerConnection &channel = *manager.SQLConnection();
        const QJsonArray login =
            channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments(QStringLiteral("AGENT01")));
        ASSERT_EQ(login.at(0).toInt(), 0);
    };
    int reconnects = 0;
    manager.SetOnReconnect([&] {
        ++reconnects;
        manager.Disconnect();
        second = std::make_unique<ServerProcess>(databasePath());
        connectAndLogIn(second->address());
    });
    connectAndLogIn(first->address());
    // The first server dies while it runs the query: at its first progress report.
    manager.SQLConnection()->RegisterCallback(QStringLiteral("M-1"), QStringLiteral("QueryStatusCallback"),
                                              [&](const QJsonValue &) {
                                                  first->kill();
                                                  return QJsonValue(false);
                                              });

    const QJsonArray answer = module->call(QStringLiteral("TdmServerBank.GetDataJSON"), {CancellableRequest});
    EXPECT_EQ(reconnects, 1);
    ASSERT_EQ(answer.size(), 1);
    EXPECT_TRUE(answer.at(0).toString().startsWith(u'{'));
    EXPECT_EQ(manager.ActiveRemoteAppServer(), QStringLiteral("127.0.0.1"));

    // With the server gone for good, the lost connection reaches the caller after one repeat.
    manager.SetOnReconnect([&] { ++reconnects; });
    second->kill();
    try {
        module->call(QStringLiteral("TdmServerBank.GetDataJSON"), {CancellableRequest});
        FAIL() << "no server is left";
    } catch (const ESocketError &error) {
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(error));
    }
    EXPECT_EQ(reconnects, 2);
}

TEST_F(AppServerProgramTest, AStopSignalLogsEverySessionOutAndEndsTheProgramWithZero)
{
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        const int logoutsBefore = auditRows(QStringLiteral("Logout"));
        {
            ServerProcess server(databasePath());
            TcpAppServerConnection idle;
            idle.Open(channelParams(server.port()));
            TcpAppServerConnection working;
            working.Open(channelParams(server.port()));
            for (TcpAppServerConnection *channel : {&idle, &working}) {
                const QJsonArray login = channel->Call(QStringLiteral("TVelorAppServerMethods.Login"),
                                                       loginArguments(QStringLiteral("AGENT01")));
                ASSERT_EQ(login.at(0).toInt(), 0) << login.at(2).toString().toStdString();
            }
            EXPECT_EQ(working.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), QJsonArray{301});

            ASSERT_TRUE(server.signalAndWait(signal));
            EXPECT_EQ(server.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(server.exitCode(), 0) << server.errorOutput().toStdString();
            EXPECT_THROW(working.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {}), Exception)
                << "the connection is closed";
        }
        EXPECT_EQ(auditRows(QStringLiteral("Logout")), logoutsBefore + 2) << "both sessions logged out";
    }
}
