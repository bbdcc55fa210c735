#include "shell/demodatabase.h"

#include "data/databasecreator.h"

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
    FbAttachment attachment;
    return EnsureDefaultDatabase(path, attachment);
}

QString EnsureDefaultDatabase(const QString &path, FbAttachment &attachment)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return DatabaseCreator().createOrCheck(path, attachment).toString();
}
