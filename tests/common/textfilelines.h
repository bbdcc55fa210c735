#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace testing_files {

/// The lines of a text file without their line ends (none after the last); empty when it cannot be read.
inline QStringList textFileLines(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace testing_files
