#include "features/query/sql/tableprefix.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QHash>
#include <QReadWriteLock>

namespace {

// The user-defined field categories are the column list's own tables: MOREFIELDSTABLE0, 1 ...
const QString MoreFieldsTableName = QStringLiteral("MOREFIELDSTABLE");

struct Registry
{
    QReadWriteLock lock;
    QHash<QString, QString> prefixes;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void RegisterTablePrefixes(std::span<const TablePrefix> prefixes)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    for (const TablePrefix &entry : prefixes) {
        const QString table = QLatin1String(entry.table);
        const QString prefix = QLatin1String(entry.prefix);
        const auto known = r.prefixes.constFind(table);
        if (known == r.prefixes.constEnd())
            r.prefixes.insert(table, prefix);
        else if (*known != prefix)
            throw Exception(QCoreApplication::translate("TablePrefix", "The table %1 is given two aliases.").arg(table));
    }
}

QString TablePrefixOf(const QString &tableName)
{
    {
        Registry &r = registry();
        QReadLocker hold(&r.lock);
        const auto found = r.prefixes.constFind(tableName);
        if (found != r.prefixes.constEnd())
            return *found;
    }
    if (tableName.startsWith(MoreFieldsTableName))
        return QStringLiteral("MF") + tableName.mid(MoreFieldsTableName.size());
    return {};
}
