#pragma once

// The benchmark databases' common set-up: where the file lives, the login it
// is made with, the schema it starts from, and how a failed set-up is told.

#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "data/firebird/fbstatement.h"
#include "data/firebird/fbtransaction.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <type_traits>

namespace BenchDatabase {

/// A database file in a temporary folder that goes with the process.
struct File
{
    QTemporaryDir folder;
    QString path;
};

/// The one database file of this benchmark process, set by its preparation.
inline QString &databasePath()
{
    static QString path;
    return path;
}

/// The login every benchmark database is made and read with.
inline FbConnectOptions sysdbaLogin()
{
    FbConnectOptions options;
    options.user = QStringLiteral("SYSDBA");
    return options;
}

/// Creates the database at `path` from the program's schema scripts, attached through `attachment`.
inline void createFromSchema(FbAttachment &attachment, const QString &path, const FbConnectOptions &options)
{
    const QStringList scripts = DatabaseCreator::schemaScripts(DatabaseCreator::defaultSchemaFolder());
    if (scripts.isEmpty())
        throw std::runtime_error("no schema scripts found");
    attachment.create(path, options);
    for (const QString &script : scripts)
        FbScript::run(attachment, script);
}

/// Creates the database at `path` from the schema with forced writes off, attached through `attachment`.
inline void createWithoutForcedWrites(FbAttachment &attachment, const QString &path)
{
    FbConnectOptions options = sysdbaLogin();
    options.forcedWrites = false;
    createFromSchema(attachment, path, options);
}

/// The whole number in the environment variable `name`, or `fallback` when it is unset or not positive.
inline int sizeFromEnvironment(const char *name, int fallback)
{
    bool ok = false;
    const int value = qgetenv(name).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

/// The folder seeded databases are kept in between runs: KV_BENCH_DATA, or "kestrovane-bench" in the temporary folder.
inline QString keptDataFolder()
{
    QString folder = qEnvironmentVariable("KV_BENCH_DATA");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("kestrovane-bench"));
    if (!QDir().mkpath(folder))
        throw std::runtime_error("cannot make the folder " + folder.toStdString());
    return folder;
}

/// Works out the selectivity of every index of the schema again, as a database in use has it.
inline void recomputeIndexStatistics(FbAttachment &attachment)
{
    QStringList indexes;
    {
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction,
                              QStringLiteral("select trim(RDB$INDEX_NAME) from RDB$INDICES "
                                             "where coalesce(RDB$SYSTEM_FLAG, 0) = 0 order by RDB$INDEX_NAME"));
        statement.execute(transaction);
        while (statement.next())
            indexes << statement.value(0).toString();
        statement.close();
        transaction.commit();
    }
    for (const QString &index : indexes) {
        FbTransaction transaction(attachment);
        // The names come from the catalogue, never from outside: quoted as the identifiers they are.
        FbStatement statement(attachment, transaction, QStringLiteral("set statistics index \"%1\"").arg(index));
        statement.execute(transaction);
        transaction.commit();
    }
}

/// Runs the statement `block(first, last)` answers for rows 1..count in chunks of `chunk`, one transaction each.
inline void seedInChunks(FbAttachment &attachment, int count, int chunk, const std::function<QString(int, int)> &block)
{
    for (int first = 1; first <= count; first += chunk) {
        FbTransaction transaction(attachment);
        FbStatement statement(attachment, transaction, block(first, std::min(count, first + chunk - 1)));
        statement.execute(transaction);
        transaction.commit();
    }
}

/**
 * The kept database "<fileStem>-v<schema version>.fdb" of the kept data folder (a file of another
 * schema would lack the indexes the statements are written for). A missing one is created from the
 * schema with forced writes off, filled by `seed`, given its index statistics, and only then moved
 * into place, so an interrupted seeding is never taken for a complete one.
 */
inline QString keptSeededDatabase(const QString &fileStem, const std::function<void(FbAttachment &)> &seed)
{
    const QString path = QDir(keptDataFolder())
                             .filePath(QStringLiteral("%1-v%2.fdb").arg(fileStem).arg(DatabaseCreator::CurrentSchemaVersion));
    if (QFileInfo::exists(path)) {
        std::printf("Using the seeded database %s\n", qPrintable(path));
        return path;
    }
    const QString building = path + QStringLiteral(".building");
    QFile::remove(building);
    std::printf("Seeding %s ...\n", qPrintable(path));
    std::fflush(stdout);
    QElapsedTimer timer;
    timer.start();
    {
        FbAttachment attachment;
        createWithoutForcedWrites(attachment, building);
        seed(attachment);
        recomputeIndexStatistics(attachment);
    }
    if (!QFile::rename(building, path))
        throw std::runtime_error("cannot rename the seeded database");
    std::printf("Seeded in %.1f s\n", double(timer.elapsed()) / 1000.0);
    return path;
}

/// Runs the set-up `work`; when it fails, says "<failure>: <why>" on the error output and answers false.
inline bool prepare(const char *failure, const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s: %s\n", failure, qPrintable(messageOf(error)));
        return false;
    }
}

/// Runs the set-up `work` after checking that `folder` was made; as prepare otherwise.
inline bool prepareInFolder(const QTemporaryDir &folder, const std::function<void()> &work)
{
    return prepare("Cannot prepare the benchmark", [&] {
        if (!folder.isValid())
            throw std::runtime_error("cannot make a temporary folder");
        work();
    });
}

/**
 * The program of a benchmark over a database: reads the command line,
 * runs `prepare` with a temporary folder for the database, then the
 * benchmarks, and hands their times (processor or wall time by `timeBase`)
 * to `report` for its ratio lines. `App` is the application object the
 * benchmarks need: a QApplication for windows, which then draw offscreen
 * unless QT_QPA_PLATFORM says otherwise.
 * Answers the exit code: 1 when the command line or the set-up failed.
 */
template<typename App = QCoreApplication>
int runMain(int argc, char **argv, const std::function<void(const QString &folder)> &prepare,
            const std::function<void(const BenchReport::RecordingReporter &)> &report,
            BenchReport::RecordingReporter::TimeBase timeBase = BenchReport::RecordingReporter::TimeBase::Processor,
            BenchReport::Turns turns = BenchReport::Turns::OneAfterAnother)
{
    if constexpr (!std::is_same_v<App, QCoreApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    App app(argc, argv);
    // Dates in the log lines a baseline is read from are in the C locale's short form.
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv, turns))
        return 1;
    QTemporaryDir folder;
    if (!prepareInFolder(folder, [&] { prepare(folder.path()); }))
        return 1;
    BenchReport::RecordingReporter reporter(timeBase);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(reporter);
    return 0;
}

} // namespace BenchDatabase
