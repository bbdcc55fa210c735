#pragma once

// The benchmark databases' common set-up: where the file lives, the login it
// is made with, the schema it starts from, and how a failed set-up is told.

#include "benchreport.h"

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "platform/exception.h"

#include <QCoreApplication>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>
#include <stdexcept>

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
 * benchmarks, and hands their times to `report` for its ratio lines.
 * Answers the exit code: 1 when the command line or the set-up failed.
 */
inline int runMain(int argc, char **argv, const std::function<void(const QString &folder)> &prepare,
                   const std::function<void(const BenchReport::RecordingReporter &)> &report)
{
    QCoreApplication app(argc, argv);
    // Dates in the log lines a baseline is read from are in the C locale's short form.
    QLocale::setDefault(QLocale::c());
    if (!BenchReport::start(argc, argv))
        return 1;
    QTemporaryDir folder;
    if (!prepareInFolder(folder, [&] { prepare(folder.path()); }))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    report(reporter);
    return 0;
}

} // namespace BenchDatabase
