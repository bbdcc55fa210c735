// Logins and memory of an application server in this process on 127.0.0.1.
// A login (connect, hello, login, logout) is timed on an idle server and
// while every call thread runs a call that does not end until the bench lets
// it (a write waiting for a row another transaction holds); each counts with
// the median of its rounds. Ends with
//   "ratio login_under_heavy_load: <busy login/idle login>"
// Then the server's resident memory is printed fresh, with 50 clients logged
// in at once (each having read a list), and after 200 sessions logged out.
// The times are wall-clock: a login waits for the server's threads.
//
// A fresh agency database is made from the schema scripts in a temporary
// folder for each run.

#include "appserver/appserverfixture.h"
#include "appserver/rawclient.h"

#include "data/databasequery.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbtransaction.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int Rounds = 9;
constexpr int ManyClients = 50;
constexpr int LoggedOutSessions = 200;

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

bool logIn(RawClient &client, const QString &user = QStringLiteral("ADMIN01"))
{
    client.hello();
    const std::optional<QJsonObject> answer = client.call(LoginCall, loginArguments(user));
    return answer && RemoteFrame::kindOf(*answer) == QLatin1String("result")
        && answer->value(QStringLiteral("values")).toArray().at(0).toInt() == 0;
}

void logOut(RawClient &client)
{
    client.call(LogoutCall, {});
}

/// Seconds of one whole login of a new client: connect, hello, login, logout.
double oneLogin(quint16 port)
{
    QElapsedTimer timer;
    timer.start();
    RawClient client(port);
    if (!logIn(client))
        throw Exception(QStringLiteral("a login was refused or not answered"));
    logOut(client);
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

void execute(FbAttachment &attachment, FbTransaction &transaction, const QString &sql)
{
    DatabaseQuery statement(attachment, transaction, sql);
    statement.execute(transaction);
}

/// A list read from the database, as a client's screen asks for it.
void readList(RawClient &client)
{
    client.call(QStringLiteral("TVelorAppServerMethods.GetWhoIsLoggedIn"), {});
}

} // namespace

int main(int argc, char **argv)
{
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
        FbAttachment holder;
        FbConnectOptions owner;
        owner.user = QStringLiteral("SYSDBA");
        holder.attach(server.databasePath(), owner);
        {
            FbTransaction seed(holder);
            for (int bank = 1; bank <= settings.callThreads; ++bank) {
                execute(holder, seed, QStringLiteral("insert into BANK (BANKNO, AGENCY_LINKNO) values (%1, 0)").arg(bank));
                execute(holder, seed,
                        QStringLiteral("insert into BANK_CHECKNO (BANKNO, AGENCY_LINKNO, CHECKNO) values (%1, 0, 1)")
                            .arg(bank));
            }
            seed.commit();
        }
        auto hold = std::make_unique<FbTransaction>(holder);
        execute(holder, *hold, QStringLiteral("update BANK_CHECKNO set CHECKNO = 2"));
        std::vector<std::unique_ptr<RawClient>> busy;
        for (int bank = 1; bank <= settings.callThreads; ++bank) {
            busy.push_back(std::make_unique<RawClient>(port));
            if (!logIn(*busy.back()))
                throw Exception(QStringLiteral("a busy client's login failed"));
            busy.back()->sendFrame(
                RemoteFrame::call(100, QStringLiteral("TdmServerBank.UpdateCheckNo"), QJsonArray{bank, 10 + bank}));
        }
        const double loaded = medianLogin(port);
        hold->rollback();
        for (const std::unique_ptr<RawClient> &client : busy) {
            client->readFrame();
            logOut(*client);
        }
        busy.clear();
        hold.reset();
        holder.detach();

        std::printf("login: %.1f ms idle, %.1f ms with all %d call threads busy\n", idle * 1e3, loaded * 1e3,
                    settings.callThreads);
        std::printf("ratio login_under_heavy_load: %.2f\n", loaded / idle);

        std::vector<std::unique_ptr<RawClient>> clients;
        for (int i = 0; i < ManyClients; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            if (!logIn(*clients.back()))
                throw Exception(QStringLiteral("one of the many clients could not log in"));
            readList(*clients.back());
        }
        const double many = residentMegabytes();
        for (const std::unique_ptr<RawClient> &client : clients)
            logOut(*client);
        clients.clear();

        for (int i = 0; i < LoggedOutSessions; ++i) {
            clients.push_back(std::make_unique<RawClient>(port));
            if (!logIn(*clients.back()))
                throw Exception(QStringLiteral("one of the sessions could not log in"));
            readList(*clients.back());
        }
        const double manySessions = residentMegabytes();
        for (const std::unique_ptr<RawClient> &client : clients) {
            logOut(*client);
            client->waitClosed(0);
        }
        clients.clear();
        // One more session ending after the others: the server has seen every logout by then.
        oneLogin(port);
        const double after = residentMegabytes();

        std::printf("resident memory: %.1f MB fresh, %.1f MB with %d clients, %.1f MB with %d sessions, "
                    "%.1f MB after they logged out (%.2fx fresh)\n",
                    fresh, many, ManyClients, manySessions, LoggedOutSessions, after, after / fresh);
    } catch (const Exception &error) {
        std::fprintf(stderr, "bench_appserver_sessions: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
