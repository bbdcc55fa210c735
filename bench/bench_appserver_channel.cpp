// Small calls of the session methods: 10,000 per iteration through the TCP
// channel to an application server in this process on 127.0.0.1, against
// the same 10,000 calls on the server module in process. Ends with
//   "ratio channel_to_inprocess: <channel/in process>"
// The times are wall-clock: a channel call spends most of its time waiting
// for the server's thread, which processor time of the caller would not show.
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
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/tibdatabasedatamodule.h"
#include "features/security/server/tvelorappservermethods.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonArray>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int CallsPerIteration = 10'000;
const QString User = QStringLiteral("BENCH01");
const QString Password = QStringLiteral("Bench#Pass1");

struct Fixture
{
    QString databasePath;
    std::unique_ptr<AppServer> server;
    TcpAppServerConnection channel;
    TBaseDatabaseDataModule session;
    TVelorAppServerMethods methods;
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
            sum += fixture->channel.Call(QStringLiteral("TVelorAppServerMethods.GetUserProfileNo"), {})
                       .at(0)
                       .toInteger();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_ChannelSmallCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void BM_InProcessSmallCalls(benchmark::State &state)
{
    qint64 sum = 0;
    for (auto _ : state) {
        for (int i = 0; i < CallsPerIteration; ++i)
            sum += fixture->methods.GetUserProfileNo();
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_InProcessSmallCalls)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;

    QTemporaryDir folder;
    Fixture data;
    data.databasePath = folder.filePath(QStringLiteral("channel.fdb"));
    try {
        createDatabase(data.databasePath);
        TVelorAppServerMethods::SetDefaultDatabase({data.databasePath, QStringLiteral("SYSDBA"), {}, {}, {}, 0, {}});

        AppServerSettings settings;
        settings.port = 0;
        data.server = std::make_unique<AppServer>(settings);
        data.server->start();
        data.channel.Open({QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(data.server->port())});
        const QJsonArray login = data.channel.Call(QStringLiteral("TVelorAppServerMethods.Login"), loginArguments());
        if (login.at(0).toInt() != 0)
            throw Exception(QStringLiteral("channel login: ") + login.at(2).toString());

        data.methods.SetDatabaseDM(&data.session);
        QString sessionId;
        QString message;
        if (data.methods.Login({}, {}, {}, {}, {}, {}, User, Password, 2000, QStringLiteral("Kestrovane"), 1, 0, 0,
                               sessionId, message)
            != 0)
            throw Exception(QStringLiteral("in-process login: ") + message);
    } catch (const Exception &error) {
        std::fprintf(stderr, "bench_appserver_channel: %s\n", error.message().toLocal8Bit().constData());
        return 1;
    }
    fixture = &data;

    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double channel = reporter.seconds("BM_ChannelSmallCalls");
    const double inProcess = reporter.seconds("BM_InProcessSmallCalls");
    if (channel > 0 && inProcess > 0) {
        std::printf("per call: %.2f us through the channel, %.3f us in process\n", channel / CallsPerIteration * 1e6,
                    inProcess / CallsPerIteration * 1e6);
        std::printf("ratio channel_to_inprocess: %.2f\n", channel / inProcess);
    }
    benchmark::Shutdown();

    data.channel.Close();
    data.server.reset();
    data.methods.Logout(data.session.SessionID());
    fixture = nullptr;
    return 0;
}
