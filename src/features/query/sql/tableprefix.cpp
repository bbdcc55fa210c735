/*
 * Maps table and role names to SQL aliases through one registry shared by the whole program;
 * features fill it, and TablePrefixOf reads it before deriving a more-fields alias.
 */
#include "features/query/sql/tableprefix.h"

#include "platform/exception.h"
#include "util/namedregistry.h"

#include <QCoreApplication>

namespace {

NamedRegistry<QString> &prefixes()
{
    // Built on first use, so a registration that runs during static initialisation finds it ready.
    static NamedRegistry<QString> instance;
    return instance;
}

} // namespace

void RegisterTablePrefixes(std::span<const TablePrefix> entries)
{
    for (const TablePrefix &entry : entries) {
        const QString table = QLatin1String(entry.table);
        // Entries ahead of the conflicting one stay registered.
        if (!prefixes().RegisterOnce(table, QLatin1String(entry.prefix)))
            throw Exception(QCoreApplication::translate("TablePrefix", "The table %1 is given two aliases.").arg(table));
    }
}

QString TablePrefixOf(const QString &tableName)
{
    if (const std::optional<QString> prefix = prefixes().Find(tableName))
        return *prefix;
    if (tableName.startsWith(MoreFieldsTablePrefix()))
        return QStringLiteral("MF") + tableName.mid(MoreFieldsTablePrefix().size());
    return {};
}
