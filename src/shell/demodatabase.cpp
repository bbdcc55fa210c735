#include "shell/demodatabase.h"

#include "data/databasecreator.h"
#include "shell/logindatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString DefaultDatabasePath()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                           + QStringLiteral("/kestrovane");
    return folder + QStringLiteral("/kestrovane.fdb");
}

QString EnsureDefaultDatabase(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return DatabaseCreator().createOrCheck(path).toString();
}

QString OpenDefaultDatabaseForLogin(const QString &path, const std::function<void(FbAttachment &)> &whileOpen)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const DatabaseCreator owner;
    if (!QFileInfo::exists(path))
        owner.create(path);
    return OpenDatabaseForLogin(path, DatabaseCreator::defaultLogin(), whileOpen);
}
