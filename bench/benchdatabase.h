#pragma once

// The benchmark databases' common set-up: where the file lives, the login it
// is made with, the schema it starts from, and how a failed set-up is told.

#include "data/databasecreator.h"
#include "data/firebird/fbattachment.h"
#include "data/firebird/fbscript.h"
#include "platform/exception.h"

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

} // namespace BenchDatabase
