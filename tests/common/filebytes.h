#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_files {

/// The whole content of a file, or nothing when it cannot be read.
inline QByteArray fileBytes(const QString &fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace testing_files
