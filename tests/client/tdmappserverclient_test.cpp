/*
 * Drives TDMAppServerClient along its in-process and remote paths without a network or real
 * waiting. The fixture gives the manager a fake channel and a fake clock and shares their state,
 * so a test can read back hosts, ports, waits and the registered callback. Client modules are
 * recorders that append to one event list, which shows the order of calls across modules.
 * Debug-log lines go to a global list behind a mutex, cleared in SetUp. A manager that is still
 * connected when destroyed disconnects its modules, so the order in which a test declares manager
 * and modules matters.
 */
#include "client/tdmappserverclient.h"

#include "client/restmethodcall.h"
#include "client/twinhttprequest.h"
#include "data/debuglog.h"
#include "data/tbasedatabasedatamodule.h"

#include <QJsonValue>

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

// --- test doubles -----------------------------------------------------------

// Minutes and waits pass only when the code under test waits.
class FakeClock final : public AppServerClock
{
public:
    QDateTime now() const override { return m_now; }
    void wait(int milliseconds) override
    {
        waits << milliseconds;
        m_now = m_now.addMSecs(milliseconds);
    }
    // Lets time pass without an entry in waits, so a test can age a failure or slow down an Open
    // and still check the manager's own waits exactly.
    void advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }

    QList<int> waits;

private:
    QDateTime m_now{QDate(2026, 3, 2), QTime(9, 0)};
};

// What the fake channel has seen. The test and the channel share it, so it stays readable after
// the manager has destroyed the channel.
struct ConnectionRecord
{
    QList<QStringList> opens; // the parameters of every Open
    QStringList hosts;        // the HOSTNAME of every Open, in order
    int closes = 0;
    QString callbackManagerId;
    QString callbackName;
    AppServerCallback callback;
};

// A channel that fails on demand, the way the socket layer reports a refused connection.
class FakeConnection final : public AppServerConnection
{
public:
    using FailRule = std::function<bool(const QString &host, int attempt)>;

    // With an empty rule no Open is refused. Otherwise the rule gets the host and an attempt
    // number that starts at 1 and counts all Opens on the shared record, whatever their host.
    FakeConnection(std::shared_ptr<ConnectionRecord> record, FailRule fail)
        : m_record(std::move(record))
        , m_fail(std::move(fail))
    {
    }

    std::function<void()> onOpen;

    void Open(const QStringList &params) override
    {
        QString host;
        for (const QString &line : params) {
            if (line.startsWith(QLatin1String("HOSTNAME=")))
                host = line.mid(9);
        }
        // Written before a possible throw, so refused attempts count too and hosts.size() is
        // already 1 when the rule is asked about the first Open.
        m_record->opens << params;
        m_record->hosts << host;
        if (onOpen)
            onOpen();
        if (m_fail && m_fail(host, int(m_record->hosts.size())))
            throw ESocketError(ECONNREFUSED, QStringLiteral("Connection refused"));
    }
    void Close() override { ++m_record->closes; }
    void RegisterCallback(const QString &managerId, const QString &callbackName, AppServerCallback callback) override
    {
        m_record->callbackManagerId = managerId;
        m_record->callbackName = callbackName;
        m_record->callback = std::move(callback);
    }
    void UnregisterCallback(const QString &callbackName) override
    {
        // A manager that unregisters under another name leaves the callback set, and the test that
        // expects it empty then fails.
        if (callbackName == m_record->callbackName)
            m_record->callback = nullptr;
    }

private:
    std::shared_ptr<ConnectionRecord> m_record;
    FailRule m_fail;
};

// A client module that writes what the manager does to it into a shared list.
class RecordingModule final : public AppServerClientModule
{
public:
    RecordingModule(QString name, QStringList &events)
        : m_name(std::move(name))
        , m_events(events)
    {
    }

    bool failDisconnect = false;
    TBaseDatabaseDataModule *database = nullptr;
    AppServerConnection *connection = nullptr;

    QString ModuleName() const override { return m_name; }
    void ConnectLocal(TBaseDatabaseDataModule *databaseDM) override
    {
        database = databaseDM;
        m_events << m_name + QStringLiteral(":local");
    }
    void ConnectRemote(AppServerConnection *sqlConnection, const QString &httpConnection) override
    {
        connection = sqlConnection;
        // The HTTP address is joined to the event, so a plain A:remote also proves that the
        // address was empty.
        m_events << m_name + QStringLiteral(":remote") + httpConnection;
    }
    void Disconnect() override
    {
        m_events << m_name + QStringLiteral(":disconnect");
        // Thrown after the event is written, so the list still shows that the manager reached this
        // module.
        if (failDisconnect)
            throw Exception(QStringLiteral("still busy"));
    }
    void AfterConnect() override { m_events << m_name + QStringLiteral(":after"); }

private:
    QString m_name;
    // Refers to the fixture's list, which the recorders of a test share; that makes the order
    // between modules visible.
    QStringList &m_events;
};

// Debug-log lines written during a test.
std::mutex logLock;
QStringList logLines;

void collectLine(const QString &line)
{
    const std::lock_guard lock(logLock);
    // Drops the first tab-separated field and keeps the rest with its tabs, so expected lines
    // start at DEBUG: and can hold a tab themselves.
    logLines << line.section(u'\t', 1, -1);
}

class AppServerClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        DebugLog().RegisterListener(&collectLine);
        const std::lock_guard lock(logLock);
        logLines.clear();
    }
    void TearDown() override { DebugLog().RegisterListener(&collectLine, true); }

    // Builds a manager on the fixture's server list, record and clock. The manager owns the
    // channel; fakeConnection is a plain pointer to the latest one and is valid as long as that
    // manager lives. Tests inspect the same server list afterwards for servers set aside.
    std::unique_ptr<TDMAppServerClient> makeManager(FakeConnection::FailRule fail = {})
    {
        auto connection = std::make_unique<FakeConnection>(record, std::move(fail));
        fakeConnection = connection.get();
        auto manager = std::make_unique<TDMAppServerClient>(std::move(connection), servers);
        manager->SetClock(clock);
        return manager;
    }

    static QStringList loggedLines()
    {
        const std::lock_guard lock(logLock);
        return logLines;
    }
    static bool logged(const QString &text)
    {
        for (const QString &line : loggedLines()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }

    RemoteServerList servers;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    std::shared_ptr<ConnectionRecord> record = std::make_shared<ConnectionRecord>();
    FakeConnection *fakeConnection = nullptr;
    QStringList events;
};

// Returns the message of a thrown Exception. The marker text keeps "nothing thrown" apart from an
// exception with an empty message; exceptions of other types pass through and fail the test.
QString messageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

// --- the in-process path ----------------------------------------------------

TEST_F(AppServerClientTest, InProcessConnectConnectsEveryModuleInRegistrationOrder)
{
    auto manager = makeManager();
    RecordingModule a(QStringLiteral("A"), events);
    RecordingModule b(QStringLiteral("B"), events);
    manager->RegisterDM(&a, true);
    manager->RegisterDM(&b, true);
    EXPECT_TRUE(events.isEmpty());

    manager->Connect();
    EXPECT_TRUE(manager->Connected());
    EXPECT_TRUE(manager->LocalConnection());
    ASSERT_NE(manager->DatabaseDM(), nullptr);
    EXPECT_EQ(a.database, manager->DatabaseDM());
    // Each module gets both calls before the next one starts, so B's ConnectLocal runs after A's
    // AfterConnect. The empty host list shows that no channel was opened.
    EXPECT_EQ(events, QStringList({"A:local", "A:after", "B:local", "B:after"}));
    EXPECT_TRUE(record->hosts.isEmpty());

    // A second Connect changes nothing; a late module is connected at once.
    manager->Connect();
    RecordingModule c(QStringLiteral("C"), events);
    manager->RegisterDM(&c, true);
    // The first Connect made four events; finding C's two alone after them also shows that the
    // second Connect added none.
    EXPECT_EQ(events.mid(4), QStringList({"C:local", "C:after"}));
    EXPECT_EQ(c.database, manager->DatabaseDM());

    // The path can't be switched while connected; after Disconnect the same setter is accepted
    // again.
    EXPECT_EQ(messageOf([&] { manager->SetLocalConnection(false); }), "Already Connected");

    events.clear();
    manager->Disconnect();
    EXPECT_FALSE(manager->Connected());
    EXPECT_EQ(manager->DatabaseDM(), nullptr);
    EXPECT_EQ(events, QStringList({"A:disconnect", "B:disconnect", "C:disconnect"}));

    events.clear();
    manager->Disconnect();
    EXPECT_TRUE(events.isEmpty());
    EXPECT_NO_THROW(manager->SetLocalConnection(true));
}

TEST_F(AppServerClientTest, LoginDatabaseModuleReconnectsModulesAndIsNotFreedByDisconnect)
{
    auto manager = makeManager();
    RecordingModule a(QStringLiteral("A"), events);
    manager->RegisterDM(&a, true);
    manager->Connect();

    // Plays the database module of a login and is owned by this test. Switching to it calls
    // ConnectLocal and AfterConnect on the module again, with no Disconnect between.
    TBaseDatabaseDataModule session;
    events.clear();
    manager->SetLocalDatabaseConnection(&session);
    EXPECT_EQ(manager->DatabaseDM(), &session);
    EXPECT_EQ(a.database, &session);
    EXPECT_EQ(events, QStringList({"A:local", "A:after"}));

    manager->Disconnect();
    EXPECT_EQ(manager->DatabaseDM(), nullptr);
    EXPECT_FALSE(session.SessionID().isEmpty()); // still alive: it belongs to the login
}

TEST_F(AppServerClientTest, FailingModuleDisconnectStopsDisconnectAndNamesTheModule)
{
    auto manager = makeManager();
    RecordingModule a(QStringLiteral("A"), events);
    RecordingModule b(QStringLiteral("dmBusy"), events);
    RecordingModule c(QStringLiteral("C"), events);
    for (RecordingModule *module : {&a, &b, &c})
        manager->RegisterDM(module, true);
    manager->Connect();
    events.clear();

    // The failing module is second in line: A has been disconnected, C isn't reached, and the
    // manager stays connected. The thrown text gains the module name, which the module's own
    // message lacks.
    b.failDisconnect = true;
    EXPECT_EQ(messageOf([&] { manager->Disconnect(); }), "dmBusy still busy");
    EXPECT_EQ(events, QStringList({"A:disconnect", "dmBusy:disconnect"}));
    EXPECT_TRUE(manager->Connected());
    EXPECT_TRUE(logged("dmBusy still busy"));

    // Unregistering removes the module even when its disconnect fails.
    EXPECT_EQ(messageOf([&] { manager->RegisterDM(&b, false); }), "still busy");
    EXPECT_EQ(manager->RegisteredModules(), QList<AppServerClientModule *>({&a, &c}));
    // A gets a second disconnect here, as the failed attempt left the manager connected. The call
    // is also needed because the modules were declared after the manager and are destroyed before
    // it.
    manager->Disconnect();
    EXPECT_FALSE(manager->Connected());
}

TEST_F(AppServerClientTest, DestroyingAConnectedManagerDisconnectsAndLogsAFailure)
{
    // Declared outside the block so that it outlives the manager, whose destructor calls its
    // Disconnect. The failure must not leave the destructor as an exception, so the test looks for
    // it in the log.
    RecordingModule a(QStringLiteral("dmStuck"), events);
    {
        auto manager = makeManager();
        manager->RegisterDM(&a, true);
        manager->Connect();
        a.failDisconnect = true;
    }
    EXPECT_TRUE(logged("TDMAppServerClient.Destroy: dmStuck still busy"));
}

// --- server addresses -------------------------------------------------------

TEST_F(AppServerClientTest, ServerEntryPortRules)
{
    struct Case
    {
        const char *name;
        QString server;
        int configuredPort;
        QString host;
        QString port;
    };
    // The port in the entry comes first, then the configured one, then 211; a configured 0 counts
    // as not set. With 3000 configured, apps1:2500 gives 2500 and apps1 gives 3000.
    const QList<Case> cases{
        {"explicit port", "apps1:2500", 0, "apps1", "2500"},
        {"default port", "apps1", 0, "apps1", "211"},
        {"configured port", "apps1", 3000, "apps1", "3000"},
        {"explicit beats configured", "apps1:2500", 3000, "apps1", "2500"},
        {"blanks trimmed", " apps1\r", 0, "apps1", "211"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        servers.SetRemoteAppServerPort(c.configuredPort);
        // The managers of this loop share one record, so the previous case's parameters must go or
        // the size check would see two.
        record->opens.clear();
        auto manager = makeManager();
        manager->Connect(c.server);
        ASSERT_EQ(record->opens.size(), 1);
        const QStringList params = record->opens.first();
        EXPECT_EQ(params.filter(QStringLiteral("HOSTNAME=")), QStringList{"HOSTNAME=" + c.host});
        EXPECT_EQ(params.filter(QStringLiteral("PORT=")), QStringList{"PORT=" + c.port});
        EXPECT_TRUE(params.contains(QStringLiteral("CONNECTTIMEOUT=5000")));
        EXPECT_EQ(params.filter(QStringLiteral("DSAUTHENTICATIONUSER=")).size(), 1);
        EXPECT_EQ(manager->ActiveRemoteAppServer(), c.host);
        EXPECT_FALSE(manager->LocalConnection());
    }
}

TEST_F(AppServerClientTest, RemoteConnectHandsTheChannelToModulesWithoutAfterConnect)
{
    auto manager = makeManager();
    RecordingModule a(QStringLiteral("A"), events);
    manager->RegisterDM(&a, true);
    manager->Connect(QStringLiteral("apps1"));
    // Connecting to a named server skips AfterConnect, unlike the in-process path.
    EXPECT_EQ(events, QStringList({"A:remote"}));
    EXPECT_EQ(a.connection, fakeConnection);
    EXPECT_EQ(manager->DatabaseDM(), nullptr);
    EXPECT_TRUE(logged("Explicit Connect(ServerName) call with ServerName == apps1"));

    // A module registered later is connected remotely and does get AfterConnect.
    RecordingModule b(QStringLiteral("B"), events);
    manager->RegisterDM(&b, true);
    EXPECT_EQ(events.mid(1), QStringList({"B:remote", "B:after"}));

    manager->Disconnect();
    EXPECT_EQ(record->closes, 1);
    EXPECT_TRUE(manager->ActiveRemoteAppServer().isEmpty());
    EXPECT_TRUE(manager->LocalConnection());
}

TEST_F(AppServerClientTest, HttpAddressesAreRefusedBeforeAnyConnect)
{
    // The scheme is found whatever its case and despite a leading blank or a trailing carriage
    // return. The empty record after the loop shows that the refusal comes before the channel is
    // touched.
    for (const QString server : {"HTTP://apps1", " https://apps1:8080", "Http://apps1\r"}) {
        SCOPED_TRACE(server.toStdString());
        auto manager = makeManager();
        EXPECT_EQ(messageOf([&] { manager->Connect(server); }), "Remote Connections Using HTTP/HTTPS Are Not Supported");
        EXPECT_FALSE(manager->Connected());
    }
    EXPECT_TRUE(record->opens.isEmpty());
    EXPECT_TRUE(logged("Remote Connections Using HTTP/HTTPS Are Not Supported"));
}

TEST_F(AppServerClientTest, FailedConnectKeepsTheSocketErrorAndNamesHostAndPort)
{
    auto manager = makeManager([](const QString &, int) { return true; });
    RecordingModule a(QStringLiteral("A"), events);
    manager->RegisterDM(&a, true);
    try {
        manager->Connect(QStringLiteral("apps1:2500"));
        FAIL() << "connect did not fail";
    } catch (const ESocketError &e) {
        // Host and port are put in front of the text while exception type and error code stay as
        // they were, so the failure can still be classified by its code.
        EXPECT_EQ(e.message(), "Error Connecting to Remote TCP Server apps1 on port 2500: Connection refused");
        EXPECT_EQ(e.errorCode(), ECONNREFUSED);
        EXPECT_TRUE(TDMAppServerClient::IsProviderConnectionException(e));
    }
    // Modules are told of a connection after the channel has opened, so a refused Open leaves the
    // event list empty. A server named by the caller gets a single attempt.
    EXPECT_FALSE(manager->Connected());
    EXPECT_TRUE(events.isEmpty());
    EXPECT_EQ(record->hosts, QStringList{"apps1"});
}

// --- failover ---------------------------------------------------------------

TEST_F(AppServerClientTest, OneSilentServerIsTriedSixTimesWithGrowingWaits)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1"));
    auto manager = makeManager([](const QString &, int) { return true; });
    // With one server listed there is nothing to fail over to, so it is retried. The wait grows by
    // 500 ms each time: five waits between six attempts, 7.5 seconds in all, and none after the
    // last. The caller gets a general message, not the socket error.
    EXPECT_EQ(messageOf([&] { manager->Connect(); }), "Unable To Connect To Velor App Server");
    EXPECT_EQ(record->hosts, QStringList(6, QStringLiteral("apps1")));
    EXPECT_EQ(clock->waits, QList<int>({500, 1000, 1500, 2000, 2500}));
    EXPECT_FALSE(manager->Connected());
    // A single server is never set aside.
    EXPECT_TRUE(servers.NotRespondingRemoteServers().isEmpty());
    EXPECT_TRUE(logged("cycleCount == 6"));
    EXPECT_TRUE(logged("FAILED connection to apps1"));
}

TEST_F(AppServerClientTest, OneServerThatAnswersLateConnectsAfterTheWaitsSoFar)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1:2500"));
    // The module outlives the manager, which disconnects it when it goes.
    RecordingModule a(QStringLiteral("A"), events);
    // Attempts 1 and 2 fail and cost 500 and 1000 ms; attempt 3 succeeds, so no third wait
    // follows.
    auto manager = makeManager([](const QString &, int attempt) { return attempt < 3; });
    manager->RegisterDM(&a, true);
    manager->Connect();
    EXPECT_TRUE(manager->Connected());
    EXPECT_EQ(clock->waits, QList<int>({500, 1000}));
    EXPECT_EQ(manager->ActiveRemoteAppServer(), "apps1");
    EXPECT_EQ(events, QStringList({"A:remote"}));
    EXPECT_TRUE(logged("CONNECTED to apps1:2500"));
}

TEST_F(AppServerClientTest, FailingServerIsSetAsideAndTheOtherTriedAtOnce)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1;apps2"));
    // The rule goes by attempt and not by host, so the test needn't know which server is picked
    // first; it reads the names back from the record.
    auto manager = makeManager([](const QString &, int attempt) { return attempt == 1; });
    manager->Connect();

    ASSERT_EQ(record->hosts.size(), 2);
    const QString failed = record->hosts.at(0);
    const QString reached = record->hosts.at(1);
    EXPECT_NE(failed, reached);
    EXPECT_TRUE(clock->waits.isEmpty());
    EXPECT_EQ(manager->ActiveRemoteAppServer(), reached);
    EXPECT_EQ(servers.NotRespondingRemoteServers(), QStringList{failed});
    EXPECT_EQ(servers.ReadyRemoteServers(), QStringList{reached});
    EXPECT_TRUE(logged("Removed " + failed + " from Ready Server list"));
}

TEST_F(AppServerClientTest, WhenEveryServerFailedTheLastFailurePropagates)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1; apps2"));
    auto manager = makeManager([](const QString &, int) { return true; });
    const QString message = messageOf([&] { manager->Connect(); });

    ASSERT_EQ(record->hosts.size(), 2);
    EXPECT_NE(record->hosts.at(0), record->hosts.at(1));
    // Unlike the single-server case, the last socket failure reaches the caller. Neither entry has
    // a port, so the text names 211.
    EXPECT_EQ(message, "Error Connecting to Remote TCP Server " + record->hosts.at(1) + " on port 211: Connection refused");
    EXPECT_TRUE(clock->waits.isEmpty());
    EXPECT_TRUE(logged("No Servers are Ready. " + message));
    EXPECT_TRUE(servers.ReadyRemoteServers().isEmpty());
    EXPECT_EQ(servers.NotRespondingRemoteServers(), record->hosts);
    EXPECT_FALSE(manager->Connected());
}

TEST_F(AppServerClientTest, SetAsideServerReturnsAfterTenMinutesOnePerPick)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1;apps2;apps3"));
    auto manager = makeManager();
    manager->GetAvailableRemoteServer(); // fills the ready list
    // The result is the number of servers still ready: three without apps1 is two. Removing apps2
    // a second time leaves it at 1 and adds a log line, not a second entry.
    EXPECT_EQ(manager->RemoveFromAvailableServerList(QStringLiteral("apps1")), 2);
    // apps1 fails at minute 0 and apps2 at minute 1, so their ten minutes end at minutes 10 and
    // 11.
    clock->advance(60 * 1000);
    EXPECT_EQ(manager->RemoveFromAvailableServerList(QStringLiteral("apps2")), 1);
    EXPECT_EQ(manager->RemoveFromAvailableServerList(QStringLiteral("apps2")), 1);
    EXPECT_TRUE(logged("apps2 already removed from NOT Responding Server list"));

    // Nine minutes after the first failure, only apps3 is offered.
    clock->advance(8 * 60 * 1000);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(manager->GetAvailableRemoteServer(), "apps3");
    EXPECT_EQ(servers.NotRespondingRemoteServers(), QStringList({"apps1", "apps2"}));

    // At ten minutes the oldest comes back; apps2 has a minute to go.
    clock->advance(60 * 1000);
    manager->GetAvailableRemoteServer();
    EXPECT_EQ(servers.ReadyRemoteServers(), QStringList({"apps3", "apps1"}));
    EXPECT_EQ(servers.NotRespondingRemoteServers(), QStringList{"apps2"});
    EXPECT_TRUE(logged("Adding apps1 to Ready Server list"));
    manager->GetAvailableRemoteServer();
    EXPECT_EQ(servers.NotRespondingRemoteServers(), QStringList{"apps2"});
}

TEST_F(AppServerClientTest, SetAsideServerReturnsAtOnceWhenNoneIsReady)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1;apps2"));
    auto manager = makeManager();
    manager->GetAvailableRemoteServer();
    // The clock stands still, so both failures carry the same time and the order of removal makes
    // apps2 the oldest.
    manager->RemoveFromAvailableServerList(QStringLiteral("apps2"));
    EXPECT_EQ(manager->RemoveFromAvailableServerList(QStringLiteral("apps1")), 0);

    // The oldest failure comes back alone, however recent it is.
    EXPECT_EQ(manager->GetAvailableRemoteServer(), "apps2");
    EXPECT_EQ(servers.NotRespondingRemoteServers(), QStringList{"apps1"});
    EXPECT_EQ(servers.ReadyRemoteServers(), QStringList{"apps2"});
}

TEST_F(AppServerClientTest, SlowConnectIsLogged)
{
    auto manager = makeManager();
    // The manager owns the channel, so the hook is set through the plain pointer. It adds 6250 ms
    // during Open, which the log shows as 6.25.
    fakeConnection->onOpen = [this] { clock->advance(6250); };
    manager->Connect(QStringLiteral("apps1"));
    EXPECT_TRUE(logged("TDMAppServerClient.Connect [Slow] 6.25"));
}

// --- progress, cancel and the callback ---------------------------------------

TEST_F(AppServerClientTest, InProcessProgressSinkStoresProgressAndAnswersCancel)
{
    auto manager = makeManager();
    // Starts as true, so the check for false proves that the method writes the flag and doesn't
    // just leave it.
    bool cancel = true;
    manager->LocalQueryStatusCallBackMethod(QStringLiteral("Reading rows"), 40, cancel);
    EXPECT_EQ(manager->QueryProgress(), 40);
    EXPECT_EQ(manager->QueryMsg(), "Reading rows");
    EXPECT_FALSE(cancel);
    // Progress 40 is logged after its message, -1 logs the message alone, and 0 logs nothing.
    manager->LocalQueryStatusCallBackMethod(QStringLiteral("Sorting"), -1, cancel);
    manager->LocalQueryStatusCallBackMethod(QStringLiteral("Quiet"), 0, cancel);
    EXPECT_EQ(loggedLines(), QStringList({"DEBUG: \tReading rows 40", "DEBUG: \tSorting"}));

    // The query runs in a thread of its own; the user interface sets the flag.
    manager->SetCancelQuery(true);
    std::thread query([&] { manager->LocalQueryStatusCallBackMethod(QStringLiteral("Reading rows"), 80, cancel); });
    // Joining comes before the check, as it orders the thread's write to cancel before this read.
    query.join();
    EXPECT_TRUE(cancel);
    EXPECT_EQ(manager->QueryProgress(), 80);
}

TEST_F(AppServerClientTest, LogLinesCarryTheSessionTag)
{
    auto manager = makeManager();
    manager->SetSessionID(QStringLiteral("{1A2B3C4D-0000-1111-2222-333344445555}"));
    manager->LogDebug(QStringLiteral("hello"), 1);
    // The tag keeps the brace and the first five characters of the id; a fixed ending replaces the
    // rest.
    EXPECT_EQ(loggedLines(), QStringList{"DEBUG: {1A2B3-XXXX}\thello"});
}

TEST_F(AppServerClientTest, RemoteQueryStatusCallbackReadsMessageAndProgress)
{
    servers.SetRemoteAppServers(QStringLiteral("apps1"));
    auto manager = makeManager();
    manager->RegisterCallback(QStringLiteral("session-1"));
    EXPECT_FALSE(manager->CallbackRegistered()); // not connected

    manager->Connect();
    manager->RegisterCallback(QStringLiteral("session-1"));
    ASSERT_TRUE(manager->CallbackRegistered());
    EXPECT_EQ(record->callbackManagerId, "session-1");
    EXPECT_EQ(record->callbackName, "QueryStatusCallback");
    EXPECT_EQ(messageOf([&] { manager->RegisterCallback(QStringLiteral("session-1")); }), "Callback already registered");

    // The argument is text, a tab and a number; the answer is the cancel flag. Progress -1 is
    // stored as it stands, and a number part that can't be read raises ConversionError.
    EXPECT_EQ(record->callback(QJsonValue(QStringLiteral("Fetching\t40"))), QJsonValue(false));
    EXPECT_EQ(manager->QueryProgress(), 40);
    EXPECT_TRUE(logged("Fetching\t40"));
    manager->SetCancelQuery(true);
    EXPECT_EQ(record->callback(QJsonValue(QStringLiteral("Fetching\t-1"))), QJsonValue(true));
    EXPECT_EQ(manager->QueryProgress(), -1);
    EXPECT_THROW(record->callback(QJsonValue(QStringLiteral("Fetching\tmost"))), ConversionError);

    manager->Disconnect();
    EXPECT_FALSE(manager->CallbackRegistered());
    EXPECT_FALSE(record->callback);
}

TEST_F(AppServerClientTest, InProcessPathRegistersNoCallback)
{
    auto manager = makeManager();
    manager->Connect();
    // The request is ignored without an error, and the empty name shows that the channel wasn't
    // asked.
    manager->RegisterCallback(QStringLiteral("session-1"));
    EXPECT_FALSE(manager->CallbackRegistered());
    EXPECT_TRUE(record->callbackName.isEmpty());
}

// --- lost connections -------------------------------------------------------

TEST(AppServerClientConnectionLost, RecognisesLostConnections)
{
    struct Case
    {
        const char *name;
        std::function<void()> raise;
        bool lost;
    };
    // A failure counts as a lost connection by its text or by its error code. The message Broken
    // carries no hint, so the code decides there; the std::runtime_error shows that plain
    // exceptions are judged by text too. An unreachable host and an HTTP time-out don't count as
    // lost.
    const QList<Case> cases{
        {"closed gracefully, any case", [] { throw Exception("Connection Closed Gracefully."); }, true},
        {"reset by peer text", [] { throw Exception("socket error # 10054\nConnection reset by peer."); }, true},
        {"aborted text", [] { throw Exception("Socket Error # 10053"); }, true},
        {"refused text", [] { throw std::runtime_error("Socket Error # 10061 Connection refused."); }, true},
        {"reset socket error", [] { throw ESocketError(ECONNRESET, "Broken"); }, true},
        {"aborted socket error", [] { throw ESocketError(ECONNABORTED, "Broken"); }, true},
        {"unreachable socket error", [] { throw ESocketError(EHOSTUNREACH, "No route to host"); }, false},
        {"http cannot connect", [] { TWinHTTPRequest::RaiseLastWinHTTPError(12029); }, true},
        {"http time-out", [] { TWinHTTPRequest::RaiseLastWinHTTPError(12002); }, false},
        {"json session invalid", [] { throw ERemoteHTTPSessionInvalidException("Session expired"); }, true},
        {"json call failed", [] { throw ERemoteHTTPException("Error 3: No permission"); }, false},
        {"other failure", [] { throw Exception("Error Saving profile"); }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Throwing for real and catching as std::exception gives the function the static type
            // a general handler has, so it must find the actual type itself.
            c.raise();
            FAIL() << "nothing raised";
        } catch (const std::exception &e) {
            EXPECT_EQ(TDMAppServerClient::IsProviderConnectionException(e), c.lost);
        }
    }
}

} // namespace
