#pragma once

#include <QString>

#include <span>

/// The SQL alias a query gives one catalogue table or table role.
struct TablePrefix
{
    const char *table;
    const char *prefix;
};

/**
 * Adds the aliases of a feature's catalogue tables and roles (PROFILE is P,
 * PRIMARYADDRTABLE A_PRIM ...), from the feature's registration. An alias
 * registered again is kept once; another alias for a table already known
 * raises an Exception, as two features would then join one table apart.
 */
void RegisterTablePrefixes(std::span<const TablePrefix> prefixes);

/// The name every more-fields table of a column catalogue starts with; its number follows (MOREFIELDSTABLE3).
inline const QString &MoreFieldsTablePrefix()
{
    static const QString prefix = QStringLiteral("MOREFIELDSTABLE");
    return prefix;
}

/**
 * The SQL alias of a column catalogue's table or table role, as its feature
 * registered it. A name that starts with "MOREFIELDSTABLE" and is no other
 * entry is "MF" + the rest of the name (MOREFIELDSTABLE3 gives MF3); any
 * other name has no alias (empty).
 */
QString TablePrefixOf(const QString &tableName);
