// Small calls of the session methods through the TCP channel to an
// application server in this process on 127.0.0.1, against a raw loopback
// echo of the same bytes: a plain socket client sends the call's frame and a
// plain socket server thread answers with the answer's frame, both with
// TCP_NODELAY. Ends with
//   "ratio appserver_channel: <channel/raw echo>"
// Then 50 clients, each on its own connection and thread, call at once; the
// calls per second are printed, and the run fails when any call failed.
// The times are wall-clock: a channel call spends most of its time waiting
// for the server's thread, which processor time of the caller would not show.
// The two cases run in short rounds interleaved at random, and each counts
// with its median round.
//
// A fresh agency database is made from the schema scripts in a temporary
// folder for each run.

#include "benchreport.h"
#include "appserver/appserverfixture.h"

#include "appserver/appserver.h"
#include "client/tcpappserverconnection.h"
#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/passwordhash.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"
#include "remote/remoteframe.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <latch>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int CallsPerIteration = 2'000;
/// Seconds of one round of a case; the two cases' rounds are interleaved at random.
constexpr double RoundSeconds = 0.4;
constexpr int ClientCount = 50;
constexpr int CallsPerClient = 400;
const QString SmallCall = QStringLiteral("TVelorAppServerMethods.GetUserProfileNo");
const QString User = QStringLiteral("BENCH01");
const QString Password = QStringLiteral("Bench#Pass1");

// A plain blocking TCP socket with Nagle's delay off.
class RawSocket
{
public:
    explicit RawSocket(int descriptor = -1)
        : m_descriptor(descriptor)
    {
        if (m_descriptor >= 0) {
            const int on = 1;
            setsockopt(m_descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        }
    }
    ~RawSocket()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    RawSocket(const RawSocket &) = delete;
    RawSocket &operator=(const RawSocket &) = delete;

    int descriptor() const { return m_descriptor; }

    bool writeAll(const QByteArray &bytes) const
    {
        for (qsizetype done = 0; done < bytes.size();) {
            const ssize_t sent = ::send(m_descriptor, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL);
            if (sent <= 0)
                return false;
            done += sent;
        }
        return true;
    }

    bool readExactly(char *into, size_t count) const
    {
        for (size_t done = 0; done < count;) {
            const ssize_t got = ::recv(m_descriptor, into + done, count - done, 0);
            if (got <= 0)
                return false;
            done += size_t(got);
        }
        return true;
    }

    /// Reads one frame: a 4-byte big-endian length and that many bytes.
    bool readFrame(QByteArray &frame) const
    {
        unsigned char length[4];
        if (!readExactly(reinterpret_cast<char *>(length), 4))
            return false;
        const size_t body = (size_t(length[0]) << 24) | (size_t(length[1]) << 16) | (size_t(length[2]) << 8) | length[3];
        frame.resize(qsizetype(4 + body));
        std::memcpy(frame.data(), length, 4);
        return readExactly(frame.data() + 4, body);
    }

private:
    int m_descriptor;
};

// The baseline's server: answers each frame it reads with `answer`, on its own thread.
class RawEchoServer
{
public:
    explicit RawEchoServer(QByteArray answer)
        : m_answer(std::move(answer))
        , m_listener(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (::bind(m_listener.descriptor(), reinterpret_cast<sockaddr *>(&address), sizeof address) != 0
            || ::listen(m_listener.descriptor(), 1) != 0
            || ::getsockname(m_listener.descriptor(), reinterpret_cast<sockaddr *>(&address), &length) != 0)
            throw Exception(QStringLiteral("the raw echo server cannot listen"));
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this] {
            RawSocket peer(::accept(m_listener.descriptor(), nullptr, nullptr));
            QByteArray frame;
            while (peer.readFrame(frame) && peer.writeAll(m_answer)) {
            }
        });
    }
    ~RawEchoServer()
    {
        ::shutdown(m_listener.descriptor(), SHUT_RDWR);
        m_thread.join();
    }

    quint16 port() const { return m_port; }

private:
    QByteArray m_answer;
    RawSocket m_listener;
    quint16 m_port = 0;
    std::thread m_thread;
};

// A connected client socket of the baseline.
int connectRaw(quint16 port)
{
    const int descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(port);
    if (::connect(descriptor, reinterpret_cast<sockaddr *>(&address), sizeof address) != 0) {
        ::close(descriptor);
        throw Exception(QStringLiteral("the raw echo client cannot connect"));
    }
    return descriptor;
}

struct Fixture
{
    QString databasePath;
    std::unique_ptr<AppServer> server;
    TcpAppServerConnection channel;
    // The bytes of one small call and of its answer, as the channel sends them.
    QByteArray callFrame;
    QByteArray answerFrame;
};

Fixture *fixture = nullptr;

QJsonArray loginArguments()
{
    return QJsonArray{QString(), QString(), QString(), QString(), QString(), QString(), User, Password, 2000,
                      QStringLiteral("Kestrovane"), 1, 0, 0, QString(), QString(), QString(), QString(), QString()};
}

void createDatabase(const QString &path)
{
    FbAttachment attachment;
    const CipherKey key = createAgencyDatabase(attachment, path, QStringLiteral("BenchAppServerChannel"));
    FbTransaction transaction(attachment);
    FbStatement insert(attachment, transaction,
                       QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, "
                                      "CURRENTPASSWORDHASH, PSWDLASTMOD, AGENCY_LINKNO) values "
                                      "(901, '%1', 1, '%2', current_timestamp, 0)")
                           .arg(User, HashAndEncryptPassword(Password, key)));
    insert.execute(transaction);
    transaction.commit();
}

void BM_ChannelSmallCalls(benchmark::State &state)
{
    qint64 sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i)
            sum += fixture->channel.Call(SmallCall, {}).at(0).toInteger();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ChannelSmallCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(RoundSeconds);

void BM_RawEchoSmallCalls(benchmark::State &state)
{
    RawEchoServer server(fixture->answerFrame);
    const RawSocket client(connectRaw(server.port()));
    QByteArray answer;
    qint64 bytes = 0;
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i) {
            if (!client.writeAll(fixture->callFrame) || !client.readFrame(answer)) {
                state.SkipWithError("the raw echo failed");
                return;
            }
            bytes += answer.size();
        }
    }
    benchmark::DoNotOptimize(bytes);
}
BENCHMARK(BM_RawEchoSmallCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(RoundSeconds);

// ClientCount clients, each on its own connection and thread, call at once; answers whether none failed.
bool runManyClients(quint16 port)
{
    std::atomic<int> failed{0};
    std::atomic<int> loginsFailed{0};
    std::latch loggedIn(ClientCount + 1);
    std::latch go(1);
    std::vector<std::thread> clients;
    for (int c = 0; c < ClientCount; ++c) {
        clients.emplace_back([&] {
            TcpAppServerConnection channel;
            bool ready = false;
            try {
                channel.Open({QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(port)});
                const QJsonArray login = channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments());
                ready = login.at(0).toInt() == 0;
                if (!ready)
                    std::fprintf(stderr, "A client's login failed: %s\n", qPrintable(login.at(2).toString()));
            } catch (const std::exception &error) {
                std::fprintf(stderr, "A client's login failed: %s\n", error.what());
            }
            if (!ready)
                loginsFailed.fetch_add(1);
            loggedIn.count_down();
            go.wait();
            for (int i = 0; i < CallsPerClient; ++i) {
                try {
                    if (!ready || channel.Call(SmallCall, {}).at(0).toInteger() <= 0)
                        failed.fetch_add(1);
                } catch (const std::exception &) {
                    failed.fetch_add(1);
                }
            }
        });
    }
    loggedIn.arrive_and_wait();
    QElapsedTimer timer;
    timer.start();
    go.count_down();
    for (std::thread &client : clients)
        client.join();
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    const int calls = ClientCount * CallsPerClient;
    std::printf("%d clients calling at once: %.0f calls per second, %d of %d calls failed (%d logins failed)\n",
                ClientCount, calls / seconds, failed.load(), calls, loginsFailed.load());
    if (failed.load() != 0) {
        std::fprintf(stderr, "bench_appserver_channel: %d of %d calls of the %d clients failed\n", failed.load(),
                     calls, ClientCount);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;

    QTemporaryDir folder;
    Fixture data;
    data.databasePath = folder.filePath(QStringLiteral("channel.fdb"));
    try {
        createDatabase(data.databasePath);
        TVelorAppServerMethods::SetDefaultDatabase({data.databasePath, QStringLiteral("SYSDBA"), {}, {}, {}, 0, {}});

        AppServerSettings settings;
        settings.port = 0;
        settings.maxConnectionsPerAddress = ClientCount + 1;
        // The fifty clients log in at once from one address: the failed-login pacing would space them
        // by up to half a minute each, and what is measured is their calls.
        settings.loginDelayMs = 0;
        settings.maxLoginDelayMs = 0;
        data.server = std::make_unique<AppServer>(settings);
        data.server->start();
        data.channel.Open({QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(data.server->port())});
        const QJsonArray login = data.channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments());
        if (login.at(0).toInt() != 0)
            throw Exception(QStringLiteral("channel login: ") + login.at(2).toString());

        // The bytes of one small call and its answer, for the raw echo.
        data.callFrame = RemoteFrame::encode(RemoteFrame::call(1, SmallCall, {}));
        data.answerFrame = RemoteFrame::encode(RemoteFrame::result(1, data.channel.Call(SmallCall, {})));
    } catch (const Exception &error) {
        std::fprintf(stderr, "bench_appserver_channel: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    fixture = &data;

    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double channel = reporter.seconds("BM_ChannelSmallCalls");
    const double raw = reporter.seconds("BM_RawEchoSmallCalls");
    if (channel > 0 && raw > 0) {
        std::printf("per call: %.2f us through the channel, %.2f us raw echo\n", channel / CallsPerIteration * 1e6,
                    raw / CallsPerIteration * 1e6);
        reporter.printRatio("appserver_channel", "BM_ChannelSmallCalls", "BM_RawEchoSmallCalls");
    }
    benchmark::Shutdown();

    const bool manyClientsWell = runManyClients(data.server->port());
    data.channel.Close();
    data.server.reset();
    fixture = nullptr;
    return manyClientsWell ? 0 : 1;
}
