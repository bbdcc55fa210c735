#include "data/dbparams.h"

#include "data/firebird/fbdatabasepath.h"

QString TIBParams::GenServerNameDBPath() const
{
    const QString path = DBPath();
    const bool namesServer = path.startsWith(QStringLiteral("\\\\")) || FbDatabasePath::parse(path).isRemote();
    if (namesServer)
        return path;
    // ":path" with an empty server is no text the database login accepts.
    if (DBServerName().isEmpty())
        return path;
    return DBServerName() + u':' + path;
}
