#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

/**
 * The agency database scripts of the checkout, in their order: the "schema"
 * folder found upwards from the test binary (build folders lie inside the
 * checkout). KV_SCHEMA_DIR names another folder.
 */
inline QString schemaFolder()
{
    const QString configured = qEnvironmentVariable("KV_SCHEMA_DIR");
    if (!configured.isEmpty())
        return configured;
    QDir dir(QCoreApplication::applicationDirPath());
    do {
        if (QFile::exists(dir.filePath(QStringLiteral("schema/001_core.sql"))))
            return dir.filePath(QStringLiteral("schema"));
    } while (dir.cdUp());
    return {};
}

inline QStringList schemaScripts()
{
    QStringList scripts;
    const QDir folder(schemaFolder());
    for (const QString &name : folder.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            scripts << QString::fromUtf8(file.readAll());
    }
    return scripts;
}
