// Logins and memory of an application server in this process on 127.0.0.1.
// A login (connect, hello, login, logout) is timed on an idle server and
// while every call thread runs a call that does not end until the bench lets
// it (a write waiting for a row another transaction holds); each counts with
// the median of its rounds. Ends with
//   "ratio login_under_heavy_load: <busy login/idle login>"
// Then the server's resident memory is printed fresh, with 50 clients logged
// in at once (each having read a list), and after 200 sessions logged out,
// with the number of database connections the pool keeps then.
// Last, 200 clients connected from one address send their logins at once
// (each from a thread of its own) and log out once answered, against 200
// bare password hashes of the stored form started at once on as many threads
// as there are cores, the least work those logins cannot skip; the p95 and
// p99 of each login's (and each hash's) wait are printed, and
//   "ratio login_storm_200: <all logins answered/all hashes done>"
// The times are wall-clock: a login waits for the server's threads.
//
// A fresh agency database is made from the schema scripts in a temporary
// folder for each run.

#include "appserver/appserverfixture.h"
#include "appserver/heldbankrows.h"
#include "appserver/rawclient.h"

#include "data/passwordhash.h"
#include "data/tdatabaseconnectionpool.h"
#include "platform/cryptomemory.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr int Rounds = 9;
constexpr int ManyClients = 50;
constexpr int LoggedOutSessions = 200;
constexpr int StormLogins = 200;

const QString LoginCall = QStringLiteral("TVelorAppServerMethods.Login");
const QString LogoutCall = QStringLiteral("TVelorAppServerMethods.Logout");

/// The resident memory of this process in megabytes.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

bool answered(const std::optional<QJsonObject> &answer)
{
    return answer && RemoteFrame::kindOf(*answer) == QLatin1String("result");
}

/// Logs `client` in and answers the id of its session.
QString logIn(RawClient &client)
{
    client.hello();
    const std::optional<QJsonObject> answer = client.call(LoginCall, loginArguments(QStringLiteral("ADMIN01")));
    const QJsonArray values = answered(answer) ? answer->value(QStringLiteral("values")).toArray() : QJsonArray();
    if (values.isEmpty() || values.at(0).toInt() != 0)
        throw Exception(QStringLiteral("a login was refused or not answered"));
    return values.at(1).toString();
}

void logOut(RawClient &client, const QString &session)
{
    if (!answered(client.call(LogoutCall, {session})))
        throw Exception(QStringLiteral("a logout was refused or not answered"));
}

/// Returns once the server has ended the sessions of every closed connection.
void waitForSessionsEnded()
{
    QDeadlineTimer deadline(30000);
    while (!AppServerSessions::List().isEmpty()) {
        if (deadline.hasExpired())
            throw Exception(QStringLiteral("the server did not end the sessions of closed connections"));
        QThread::msleep(10);
    }
}

/// A connected client and the session its login opened.
struct Client
{
    explicit Client(quint16 port) : raw(std::make_unique<RawClient>(port)), session(logIn(*raw)) {}
    std::unique_ptr<RawClient> raw;
    QString session;
};

/// Seconds of one whole login of a new client: connect, hello, login, logout.
double oneLogin(quint16 port)
{
    QElapsedTimer timer;
    timer.start();
    Client client(port);
    logOut(*client.raw, client.session);
    return double(timer.nsecsElapsed()) / 1e9;
}

double medianLogin(quint16 port)
{
    std::vector<double> times;
    for (int i = 0; i < Rounds; ++i)
        times.push_back(oneLogin(port));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

/// A list read from the database, as a client's screen asks for it.
void readList(RawClient &client)
{
    client.call(QStringLiteral("TVelorAppServerMethods.GetWhoIsLoggedIn"), {});
}

/// Seconds from the start of a storm until each of its parts ended, and until the last did.
struct Storm
{
    std::vector<double> ends;
    double wall = 0;

    double percentile(double share) const
    {
        std::vector<double> sorted = ends;
        std::sort(sorted.begin(), sorted.end());
        return sorted.empty() ? 0 : sorted[std::min(sorted.size() - 1, size_t(share * double(sorted.size())))];
    }

    void print(const char *what) const
    {
        std::printf("%s: all in %.1f ms, p95 %.1f ms, p99 %.1f ms\n", what, wall * 1e3, percentile(0.95) * 1e3,
                    percentile(0.99) * 1e3);
    }
};

/// Runs `part` `count` times on `threads` threads, all started at once; a thread takes the next part when done.
Storm runStorm(int count, int threads, const std::function<void(int)> &part)
{
    Storm storm;
    storm.ends.assign(size_t(count), 0);
    std::atomic<int> next{0};
    std::latch ready(threads + 1);
    QElapsedTimer timer;
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&] {
            ready.arrive_and_wait();
            for (int i = next++; i < count; i = next++) {
                part(i);
                storm.ends[size_t(i)] = double(timer.nsecsElapsed()) / 1e9;
            }
        });
    }
    timer.start();
    ready.arrive_and_wait();
    for (std::thread &worker : workers)
        worker.join();
    storm.wall = double(timer.nsecsElapsed()) / 1e9;
    return storm;
}

/**
 * `count` clients connected and greeted, each on a thread of its own, log in at once and log out again, as
 * sessions come and go; answers when each login was answered.
 */
Storm loginStorm(quint16 port, int count)
{
    std::atomic<int> refused{0};
    std::latch greeted(count + 1);
    std::latch go(1);
    QElapsedTimer timer;
    std::vector<double> ends(static_cast<size_t>(count), 0);
    std::vector<std::thread> threads;
    for (int i = 0; i < count; ++i) {
        threads.emplace_back([&, i] {
            // The socket lives on the thread that uses it.
            RawClient client(port);
            client.hello();
            greeted.count_down();
            go.wait();
            client.sendFrame(RemoteFrame::call(1, LoginCall, loginArguments(QStringLiteral("ADMIN01"))));
            const std::optional<QJsonObject> answer = client.readFrame();
            ends[size_t(i)] = double(timer.nsecsElapsed()) / 1e9;
            const QJsonArray values =
                answered(answer) ? answer->value(QStringLiteral("values")).toArray() : QJsonArray();
            if (values.isEmpty() || values.at(0).toInt() != 0 || !answered(client.call(LogoutCall, {values.at(1)})))
                ++refused;
        });
    }
    greeted.arrive_and_wait();
    timer.start();
    go.count_down();
    for (std::thread &thread : threads)
        thread.join();
    if (refused.load() != 0)
        throw Exception(QStringLiteral("%1 logins of the storm were refused or not answered").arg(refused.load()));
    Storm storm;
    storm.ends = ends;
    storm.wall = *std::max_element(ends.begin(), ends.end());
    return storm;
}

} // namespace

int main(int argc, char **argv)
{
    // As the application server's main does, before anything uses OpenSSL.
    UseHugePagesForLargeCryptoBlocks();
    QCoreApplication app(argc, argv);
    try {
        AppServerSettings settings;
        settings.loginDelayMs = 0;
        settings.maxConnectionsPerAddress = LoggedOutSessions + settings.callThreads + 8;
        LoopbackAppServer server(QStringLiteral("sessions"), {}, {}, 0, settings);
        const quint16 port = server.server().port();
        const double fresh = residentMegabytes();

        const double idle = medianLogin(port);

        // Every call thread busy: one write per thread, each waiting for a row the bench holds.
        HeldBankRows held(server.databasePath(), settings.callThreads);
        std::vector<Client> busy;
        for (int bank = 1; bank <= settings.callThreads; ++bank) {
            busy.emplace_back(port);
            busy.back().raw->sendFrame(
                RemoteFrame::call(100, QStringLiteral("TdmServerBank.UpdateCheckNo"), QJsonArray{bank, 10 + bank}));
        }
        const double loaded = medianLogin(port);
        held.release();
        for (const Client &client : busy) {
            client.raw->readFrame();
            logOut(*client.raw, client.session);
        }
        busy.clear();

        std::printf("login: %.1f ms idle, %.1f ms with all %d call threads busy\n", idle * 1e3, loaded * 1e3,
                    settings.callThreads);
        std::printf("ratio login_under_heavy_load: %.2f\n", loaded / idle);

        std::vector<Client> clients;
        for (int i = 0; i < ManyClients; ++i) {
            clients.emplace_back(port);
            readList(*clients.back().raw);
        }
        const double many = residentMegabytes();
        for (const Client &client : clients)
            logOut(*client.raw, client.session);
        clients.clear();

        for (int i = 0; i < LoggedOutSessions; ++i) {
            clients.emplace_back(port);
            readList(*clients.back().raw);
        }
        const double manySessions = residentMegabytes();
        for (const Client &client : clients)
            logOut(*client.raw, client.session);
        clients.clear();
        waitForSessionsEnded();
        const double after = residentMegabytes();

        std::printf("resident memory: %.1f MB fresh, %.1f MB with %d clients, %.1f MB with %d sessions, "
                    "%.1f MB after they logged out (%.2fx fresh)\n",
                    fresh, many, ManyClients, manySessions, LoggedOutSessions, after, after / fresh);
        std::printf("database connections kept after they logged out: %d\n", IBDatabaseModPool().Count());

        const int cores = std::max(1, QThread::idealThreadCount());
        const QByteArray salt(16, '\x5A');
        std::atomic<int> hashFailures{0};
        const Storm hashes = runStorm(StormLogins, cores, [&](int) {
            if (scryptPasswordText(ChannelPassword, salt).isEmpty())
                ++hashFailures;
        });
        if (hashFailures.load() != 0)
            throw Exception(QStringLiteral("a bare password hash failed"));
        const Storm logins = loginStorm(port, StormLogins);
        waitForSessionsEnded();
        hashes.print(qPrintable(QStringLiteral("%1 bare password hashes on %2 threads").arg(StormLogins).arg(cores)));
        logins.print(qPrintable(QStringLiteral("%1 logins sent at once from one address").arg(StormLogins)));
        std::printf("ratio login_storm_200: %.2f\n", logins.wall / hashes.wall);
    } catch (const Exception &error) {
        std::fprintf(stderr, "bench_appserver_sessions: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
