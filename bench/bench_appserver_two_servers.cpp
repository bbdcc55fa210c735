// Two application servers over one Firebird server against one.
// A private Firebird server (its own port, folder and security database) serves
// one fresh agency database; two application server programs open it as their
// default database. 50 clients, each on a thread and a channel of its own, log
// in and run a read/write mix for a few seconds: three loads of the client's own
// profile, then a change of its notes saved from the last load (the save finds
// the row as loaded and keeps its primary agent, whose link every save checks,
// as every save does). They run all on the first server,
// then 25 on each, in turns; each layout counts the calls answered per second
// (the median of its turns) and the p95 and p99 of every call's wait. Ends with
//   "ratio appserver_two_servers_scale: <calls/s on two servers / on one>"
// The times are wall-clock: a call waits for the server's threads and the
// database's round trips.

#include "appserver/appserverfixture.h"
#include "common/privatefirebirdserver.h"

#include "client/remoteproviderconnection.h"
#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/params.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "remote/remoteprovider.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <latch>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int Clients = 50;
constexpr int Turns = 3;
constexpr int TurnMs = 4000;
constexpr int ReadsPerWrite = 3;
constexpr qint64 FirstProfile = 5001;
constexpr qint64 AgentProfile = 5000;

const QString ProfileModule = QStringLiteral("TdmServerProfile");

/// The server program on a free port of 127.0.0.1 over `databasePath`, opened with `password`.
class AppServerProgram
{
public:
    AppServerProgram(const QString &databasePath, const QString &password, const QString &alias)
    {
        // KESTROVANE_APPSERVER names another build of the program, to compare two builds on one machine.
        const QString named = qEnvironmentVariable("KESTROVANE_APPSERVER");
        m_process.setProgram(named.isEmpty() ? QStringLiteral(KV_APPSERVER_PROGRAM) : named);
        m_process.setArguments({QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--database"),
                                databasePath, QStringLiteral("--alias"), alias,
                                QStringLiteral("--max-connections-per-address"), QString::number(Clients + 8)});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KESTROVANE_DB_PASSWORD"), password);
        m_process.setProcessEnvironment(environment);
        m_process.setReadChannel(QProcess::StandardOutput);
        m_process.start();
        if (!m_process.waitForStarted())
            throw Exception(QStringLiteral("cannot start ") + m_process.program());
        // The program names its port on its first line once it listens.
        static const QRegularExpression listening(QStringLiteral("listening on port (\\d+)"));
        QByteArray output;
        while (!output.contains('\n')) {
            if (!m_process.waitForReadyRead(60000))
                throw Exception(QStringLiteral("the server program ended: ")
                                + QString::fromLocal8Bit(m_process.readAllStandardError()));
            output += m_process.readAllStandardOutput();
        }
        const QRegularExpressionMatch match = listening.match(QString::fromUtf8(output));
        if (!match.hasMatch())
            throw Exception(QStringLiteral("the server program said: ") + QString::fromUtf8(output));
        m_address = QStringLiteral("127.0.0.1:") + match.captured(1);
    }

    ~AppServerProgram()
    {
        m_process.terminate();
        if (!m_process.waitForFinished(60000)) {
            m_process.kill();
            m_process.waitForFinished(-1);
        }
    }

    AppServerProgram(const AppServerProgram &) = delete;
    AppServerProgram &operator=(const AppServerProgram &) = delete;

    const QString &address() const { return m_address; }

private:
    QProcess m_process;
    QString m_address;
};

/// The agency database on the Firebird server: ADMIN01 with every profile right and one profile per client, each
/// with the agency's agent as its primary agent.
QString makeDatabase(const QTemporaryDir &folder, const PrivateFirebirdServer &firebird)
{
    const QString file = folder.filePath(QStringLiteral("twoservers.fdb"));
    FbAttachment attachment;
    const CipherKey key = createAgencyDatabase(attachment, file, QStringLiteral("TWOSERVERS"));
    {
        FbTransaction transaction(attachment);
        QStringList statements{userInsert(202, QStringLiteral("ADMIN01"), 0, 0, key)};
        for (const int item : {2, 3, 4, 9, 10, 11, 12})
            statements << QStringLiteral("insert into USERSECURITYITEM (USERPROFILE_LINKNO, FIELDNO1, FIELDNO2, "
                                         "FIELDINTVALUE, AGENCY_LINKNO) values (202, %1, 0, 7, 0)")
                              .arg(item);
        statements << QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                     "values (%1, 'A', 'AGENT/ONE', 0)")
                          .arg(AgentProfile);
        for (int client = 0; client < Clients; ++client)
            statements << QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, NOTES, "
                                         "PRIMARYAGENT_LINKNO, AGENCY_LINKNO) values (%1, 'C', 'Client %2', "
                                         "'First note', %3, 0)")
                              .arg(FirstProfile + client)
                              .arg(client)
                              .arg(AgentProfile);
        for (const QString &sql : statements) {
            FbStatement statement(attachment, transaction, sql);
            statement.execute(transaction);
        }
        transaction.commit();
    }
    attachment.detach();
    // From here on only the Firebird server opens the file.
    releasePooledConnections();
    return firebird.pathPrefix() + file;
}

/// One client: its channel to a server, logged in as ADMIN01, and its profile as last loaded.
class Client
{
public:
    Client(const QString &address, RemoteServerList &servers, qint64 profileNo)
        : m_manager(std::make_unique<TcpAppServerConnection>(), servers)
        , m_profileNo(profileNo)
    {
        m_manager.Connect(address);
        const QJsonArray answer = m_manager.SQLConnection()->Call(QStringLiteral("TVelorAppServerMethods.Login"),
                                                                  loginArguments(QStringLiteral("ADMIN01")));
        if (answer.at(0).toInt() != 0)
            throw Exception(QStringLiteral("login refused: ") + answer.at(2).toString());
        m_manager.SetSessionID(answer.at(1).toString());
        m_provider = std::make_unique<RemoteProviderConnection>(m_manager.SQLConnection(), ProfileModule);
        // As a client module does, the request's parameters are asked for once.
        m_params = m_provider->GetParams(QLatin1String(RemoteProvider::MainProvider));
        m_params.paramByName(QStringLiteral("RecNo")).setValue(m_profileNo);
    }

    ~Client()
    {
        try {
            m_manager.SQLConnection()->Call(QStringLiteral("TVelorAppServerMethods.Logout"), {m_manager.SessionID()});
        } catch (const std::exception &) {
            // The server ends the session of a closed channel anyway.
        }
    }

    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    /// Call `n` of the mix.
    void call(int n)
    {
        if (n % (ReadsPerWrite + 1) < ReadsPerWrite || !m_rows)
            load();
        else
            save(n);
    }

private:
    void load()
    {
        m_rows = std::make_unique<DataSet>();
        m_provider->GetRecords(QLatin1String(RemoteProvider::MainProvider), m_params, *m_rows);
        if (m_rows->isEmpty())
            throw Exception(QStringLiteral("a profile did not load"));
        m_rows->setLogChanges(true);
    }

    void save(int n)
    {
        m_rows->edit();
        m_rows->fieldByName(QStringLiteral("NOTES")).setAsString(QStringLiteral("Note %1").arg(n));
        m_rows->post();
        const RemoteProviderConnection::ApplyResult result =
            m_provider->ApplyUpdates(QLatin1String(RemoteProvider::MainProvider), *m_rows);
        if (result.errorCount != 0)
            throw Exception(QStringLiteral("a save was refused"));
        // The next save starts from a load of what is stored now.
        m_rows.reset();
    }

    TDMAppServerClient m_manager;
    qint64 m_profileNo;
    std::unique_ptr<RemoteProviderConnection> m_provider;
    Params m_params;
    std::unique_ptr<DataSet> m_rows;
};

/// What one layout answered over its turns.
struct Layout
{
    std::vector<double> callsPerSecond;
    std::vector<double> waits;

    double median() const
    {
        std::vector<double> sorted = callsPerSecond;
        std::sort(sorted.begin(), sorted.end());
        return sorted[sorted.size() / 2];
    }

    double percentile(double share) const
    {
        std::vector<double> sorted = waits;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
    }

    void print(const char *what) const
    {
        std::printf("%s: %.0f calls/s (median of %d turns of %d clients), p95 %.1f ms, p99 %.1f ms\n", what,
                    median(), Turns, Clients, percentile(0.95) * 1e3, percentile(0.99) * 1e3);
    }
};

/// One turn: every client logs in to its server of `addresses` (in turn), then all run the mix for TurnMs.
void runTurn(const QStringList &addresses, RemoteServerList &servers, Layout &layout)
{
    std::atomic<qint64> calls{0};
    std::atomic<int> failures{0};
    std::mutex waitsLock;
    std::latch loggedIn(Clients + 1);
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    QString failure;
    for (int i = 0; i < Clients; ++i) {
        threads.emplace_back([&, i] {
            std::vector<double> waits;
            bool counted = false;
            try {
                // The channel lives on the thread that uses it.
                Client client(addresses.at(i % addresses.size()), servers, FirstProfile + i);
                counted = true;
                loggedIn.arrive_and_wait();
                QElapsedTimer timer;
                for (int n = 0; !stop.load(); ++n) {
                    timer.start();
                    client.call(n);
                    waits.push_back(double(timer.nsecsElapsed()) / 1e9);
                }
            } catch (const std::exception &error) {
                ++failures;
                const std::lock_guard lock(waitsLock);
                failure = messageOf(error);
                // A client that could not log in does not hold the others back.
                if (!counted)
                    loggedIn.count_down();
            }
            calls += qint64(waits.size());
            const std::lock_guard lock(waitsLock);
            layout.waits.insert(layout.waits.end(), waits.begin(), waits.end());
        });
    }
    loggedIn.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    std::this_thread::sleep_for(std::chrono::milliseconds(TurnMs));
    stop = true;
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    for (std::thread &thread : threads)
        thread.join();
    if (failures.load() != 0)
        throw Exception(QStringLiteral("%1 clients failed: %2").arg(failures.load()).arg(failure));
    layout.callsPerSecond.push_back(double(calls.load()) / seconds);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    try {
        PrivateFirebirdServer firebird;
        if (!firebird.available())
            throw Exception(QStringLiteral("no private Firebird server: ") + firebird.failure());
        QTemporaryDir folder;
        const QString database = makeDatabase(folder, firebird);
        AppServerProgram first(database, firebird.password(), QStringLiteral("TWOSERVERS1"));
        AppServerProgram second(database, firebird.password(), QStringLiteral("TWOSERVERS2"));
        RemoteServerList servers;
        Layout one;
        Layout two;
        for (int turn = 0; turn < Turns; ++turn) {
            runTurn({first.address()}, servers, one);
            runTurn({first.address(), second.address()}, servers, two);
        }
        one.print("one app server");
        two.print("two app servers");
        std::printf("ratio appserver_two_servers_scale: %.2f\n", two.median() / one.median());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "bench_appserver_two_servers: %s\n", messageOf(error).toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
