/*
 * Gives the running program's path, the host name and file versions; the path decides which file
 * gets the built-in version numbers.
 */
#include "platform/programinfo.h"

#include "kestrovaneversion.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSysInfo>

QString GetModuleFileNameNoPrefix()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString GetComputerNameText()
{
    return QSysInfo::machineHostName().left(15);
}

FileVersionParts GetFileVersionParts(const QString &fileName)
{
    const QString own = QFileInfo(GetModuleFileNameNoPrefix()).canonicalFilePath();
    // A missing file's canonical path is empty too, so an empty own path must not count as a
    // match.
    if (own.isEmpty() || QFileInfo(fileName).canonicalFilePath() != own)
        return {};
    return {KESTROVANE_VERSION_MAJOR, KESTROVANE_VERSION_MINOR, KESTROVANE_VERSION_RELEASE,
            KESTROVANE_VERSION_BUILD};
}
