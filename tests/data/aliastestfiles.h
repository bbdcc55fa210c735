/*
 * Reads and writes whole files as raw bytes, without line-end conversion.
 */
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <gtest/gtest.h>

// Small file helpers shared by the alias tests.
inline QByteArray aliasFileContent(const QString &fileName)
{
    // A file that cannot be opened gives the same empty result as an empty one.
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void writeAliasFile(const QString &fileName, const QByteArray &bytes)
{
    // A failed ASSERT leaves only this function; the calling test runs on.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(fileName).absolutePath()));
    QFile file(fileName);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << fileName.toStdString();
    file.write(bytes);
}
