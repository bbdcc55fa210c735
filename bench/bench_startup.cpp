// The program's start against a bare Qt program, each launched as a process:
// ours starts, logs in on its embedded database from the command line and
// ends as soon as its main window is shown; the baseline opens one empty main
// window and ends. Both run under the offscreen platform, so no display is
// needed, and both write MainWindowShownLine on their output once the window
// is shown.
//
// Two figures each: up to that line (what the user waits for), and the whole
// process up to its end (ours then also logs out and closes the database).
// Ends with "ratio startup_to_main_window: <ours/bare>" (up to the window) and
// "ratio startup_whole_process: <ours/bare>".
//
// The fair baseline, bench_startup_bare_login, also does the work no start can
// skip, with the raw tools: the embedded attach to the same database, the
// login's stored password form read and deciphered, and the scrypt hash with
// its stored parameters, before it shows its window. Against it:
// "ratio startup_vs_bare_login: <ours/bare login>" (up to the window) and
// "ratio startup_whole_process_vs_bare_login: <ours/bare login>".
//
// The database is made fresh for the run, in a temporary folder that also
// holds the settings of both programs, and its administrator's first-login
// password change is done before anything is timed: every timed start finds
// the database made, as every start but the very first does. One untimed
// start of the program goes first for the same reason: every later start
// finds what the one before kept in the user's folders.

#include "benchreport.h"
#include "benchsession.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmlocalappmethods.h"
#include "data/databasecreator.h"
#include "data/rijndaelcipher.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "data/tdatabaseconnectionpool.h"
#include "server/agencycipherkey.h"
#include "shell/demodatabase.h"
#include "shell/startup.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

const QString InitialPassword = QStringLiteral("Initial#2468");
const QString Password = QStringLiteral("Bench#Start1357");

QProcessEnvironment g_environment;
QString g_databasePath;
// The agency's cipher key as 32 hexadecimal digits, for the bare login to decipher the stored form.
QString g_cipherKey;

enum class Until { MainWindowShown, ProcessEnd };

void runProgram(benchmark::State &state, const QString &program, const QStringList &arguments, Until until)
{
    const QByteArray shownLine = QByteArray(MainWindowShownLine) + '\n';
    for (auto _ : state) {
        QProcess process;
        process.setProcessEnvironment(g_environment);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(program, arguments);
        qint64 shownAt = -1;
        if (until == Until::MainWindowShown) {
            QByteArray output;
            while (shownAt < 0 && process.waitForReadyRead(120000)) {
                output += process.readAllStandardOutput();
                if (output.startsWith(shownLine) || output.contains('\n' + shownLine))
                    shownAt = timer.nsecsElapsed();
            }
        }
        if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit
            || process.exitCode() != 0 || (until == Until::MainWindowShown && shownAt < 0)) {
            process.kill();
            process.waitForFinished();
            const std::string why = process.exitStatus() != QProcess::NormalExit ? "it crashed or did not end"
                                    : "exit code " + std::to_string(process.exitCode());
            state.SkipWithError(("the program did not end well: " + program.toStdString() + " (" + why + ")").c_str());
            return;
        }
        const qint64 elapsed = until == Until::MainWindowShown ? shownAt : timer.nsecsElapsed();
        state.SetIterationTime(double(elapsed) / 1e9);
    }
}

QStringList programArguments()
{
    return {QStringLiteral("-USERNAME"), QStringLiteral("ADMIN"), QStringLiteral("-PASSWORD"), Password,
            QStringLiteral("-DATABASE"), g_databasePath, QStringLiteral("-AUTOLOGIN")};
}

void BM_StartupToMainWindow(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_PROGRAM), programArguments(), Until::MainWindowShown);
}

void BM_BareMainWindow(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_BARE_PROGRAM), {}, Until::MainWindowShown);
}

QStringList bareLoginArguments()
{
    return {g_databasePath, QStringLiteral("ADMIN"), Password};
}

void BM_BareLoginToMainWindow(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_BARE_LOGIN_PROGRAM), bareLoginArguments(), Until::MainWindowShown);
}

void BM_StartupWholeProcess(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_PROGRAM), programArguments(), Until::ProcessEnd);
}

void BM_BareWholeProcess(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_BARE_PROGRAM), {}, Until::ProcessEnd);
}

void BM_BareLoginWholeProcess(benchmark::State &state)
{
    runProgram(state, QStringLiteral(KV_BARE_LOGIN_PROGRAM), bareLoginArguments(), Until::ProcessEnd);
}

// Starts are timed twenty times each: one start in five finds a loaded machine, which five starts do not even out.
constexpr int TimedStarts = 20;

BENCHMARK(BM_StartupToMainWindow)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareMainWindow)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoginToMainWindow)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupWholeProcess)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWholeProcess)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareLoginWholeProcess)->Iterations(TimedStarts)->UseManualTime()->Unit(benchmark::kMillisecond);

// Makes the database where the program looks for it and replaces the initial password.
bool prepareDatabase()
{
    g_databasePath = DefaultDatabasePath();
    EnsureDefaultDatabase(g_databasePath);
    InitializeProgram();
    {
        TDMAppServerClient manager;
        manager.Connect();
        auto methods = CreateClientDM<TDMLocalAppMethods>(&manager);
        manager.SetLocalAppMethodsDM(methods.get());
        QString session;
        QString message;
        const int result = methods->Login({}, g_databasePath, QStringLiteral("SYSDBA"), {}, QStringLiteral("ADMIN"),
                                          InitialPassword, 2000, QStringLiteral("Kestrovane"), 1, 0,
                                          DatabaseCreator::DemoAgencyNo, {}, {}, session, message, {}, false, Password);
        if (result != 0) {
            std::fprintf(stderr, "The first login failed: %s\n", qPrintable(message));
            return false;
        }
        methods->Logout();
    }
    // A database kept as an agency keeps it: backed up today, so no backup warning waits for an answer.
    {
        FbAttachment attachment;
        attachment.attach(g_databasePath, DatabaseCreator::defaultLogin());
        FbTransaction transaction(attachment);
        FbStatement backup(attachment, transaction,
                           QStringLiteral("update or insert into VELOR_SETTINGS (FIELDNO, FIELDNAME, FIELDSTRVALUE, "
                                          "AGENCY_LINKNO) values (41, 'LASTBACKUPDATE', :Day, :AgencyNo) "
                                          "matching (FIELDNO, AGENCY_LINKNO)"));
        backup.bindValue(QStringLiteral("Day"), QString::number(QDate(1899, 12, 30).daysTo(QDate::currentDate())));
        backup.bindValue(QStringLiteral("AgencyNo"), DatabaseCreator::DemoAgencyNo);
        backup.execute(transaction);
        transaction.commit();
        attachment.detach();
    }
    // The key the program finds at login, handed to the bare login, which has no way of its own to it.
    {
        BenchSession session(QStringLiteral("startupkey"), g_databasePath, DatabaseCreator::DemoAgencyNo);
        CipherKey key{};
        AgencyCipherKey(session.module).Load(key, false);
        g_cipherKey = BlockToHex(key);
    }
    // The embedded engine keeps the file to the process that holds it open.
    TDatabaseConnectionPool &pool = IBDatabaseModPool();
    for (int members = pool.Count(); members > 0; --members)
        pool.ReleaseTag(QStringLiteral("*"));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    // The settings, the database and the program's per-user files stay in the temporary folder.
    for (const auto &[name, sub] : {std::pair{"XDG_DATA_HOME", "data"}, std::pair{"XDG_CONFIG_HOME", "config"},
                                    std::pair{"XDG_STATE_HOME", "state"}, std::pair{"XDG_CACHE_HOME", "cache"},
                                    std::pair{"KESTROVANE_MACHINE_CONFIG", "machine"}}) {
        const QString path = folder.filePath(QString::fromLatin1(sub));
        QDir().mkpath(path);
        qputenv(name, QFile::encodeName(path));
    }
    qputenv(DatabaseCreator::InitialPasswordVariable, InitialPassword.toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    try {
        if (!prepareDatabase())
            return 1;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "Preparing the database failed: %s\n", error.what());
        return 1;
    }
    g_environment = QProcessEnvironment::systemEnvironment();
    g_environment.insert(QString::fromLatin1(QuitWhenShownVariable), QStringLiteral("1"));
    g_environment.insert(QStringLiteral("KV_BARE_LOGIN_AGENCY"), QString::number(DatabaseCreator::DemoAgencyNo));
    g_environment.insert(QStringLiteral("KV_BARE_LOGIN_KEY"), g_cipherKey);

    {
        QProcess first;
        first.setProcessEnvironment(g_environment);
        first.start(QStringLiteral(KV_PROGRAM), programArguments());
        if (!first.waitForFinished(120000) || first.exitStatus() != QProcess::NormalExit || first.exitCode() != 0) {
            std::fprintf(stderr, "The program's first start did not end well\n");
            return 1;
        }
    }

    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("startup_to_main_window", "BM_StartupToMainWindow", "BM_BareMainWindow");
    reporter.printRatio("startup_whole_process", "BM_StartupWholeProcess", "BM_BareWholeProcess");
    reporter.printRatio("startup_vs_bare_login", "BM_StartupToMainWindow", "BM_BareLoginToMainWindow");
    reporter.printRatio("startup_whole_process_vs_bare_login", "BM_StartupWholeProcess", "BM_BareLoginWholeProcess");
    return 0;
}
