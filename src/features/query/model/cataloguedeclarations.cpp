/*
 * Keeps a process-wide registry of table declarations and join roles, and answers which declared
 * table, column and value type stand behind a catalogue name. Features fill it through Register
 * and RegisterRoles; a lookup first turns a role into its table name, then finds the table and
 * finally the column. Names are compared without regard to case. A read-write lock guards both
 * lists, so lookups can run side by side while a registration waits its turn.
 */
#include "features/query/model/cataloguedeclarations.h"

#include "data/currency.h"

#include <QReadWriteLock>

#include <algorithm>
#include <vector>

namespace CatalogueDeclarations {

namespace {

// Holds pointers, not copies: the registered declarations and the role texts must stay alive as
// long as lookups can happen.
struct Registry
{
    QReadWriteLock lock;
    std::vector<const TableDecl *> tables;
    std::vector<Role> roles;
};

// Created on first use, so registering does not depend on the order in which static objects are
// initialised.
Registry &registry()
{
    static Registry instance;
    return instance;
}

} // namespace

void Register(std::span<const TableDecl *const> tables)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    for (const TableDecl *table : tables) {
        // Null entries are skipped, and duplicates are recognised by address, not by name. For two
        // declarations with the same name, TableOf finds the one registered first.
        if (table && std::find(r.tables.begin(), r.tables.end(), table) == r.tables.end())
            r.tables.push_back(table);
    }
}

void RegisterRoles(std::span<const Role> roles)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    for (const Role &role : roles) {
        const auto known = std::find_if(r.roles.begin(), r.roles.end(), [&role](const Role &other) {
            // The prefix flag is part of the identity, so one text may be registered both as an
            // exact role and as a prefix role.
            return qstricmp(other.role, role.role) == 0 && other.prefix == role.prefix;
        });
        if (known == r.roles.end())
            r.roles.push_back(role);
    }
}

QString DeclaredTableName(const QString &catalogueTable)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    // Exact roles are tried before any prefix role, so a specific role overrides a prefix that
    // also matches. Among prefixes the first registered wins, not the longest.
    for (const Role &role : r.roles) {
        if (!role.prefix && catalogueTable.compare(QLatin1String(role.role), Qt::CaseInsensitive) == 0)
            return QLatin1String(role.table);
    }
    for (const Role &role : r.roles) {
        if (role.prefix && catalogueTable.startsWith(QLatin1String(role.role), Qt::CaseInsensitive))
            return QLatin1String(role.table);
    }
    return catalogueTable;
}

const TableDecl *TableOf(const QString &catalogueTable)
{
    // Resolved before the lock is taken here, because DeclaredTableName locks too and
    // QReadWriteLock is not recursive by default: a nested read lock could deadlock with a waiting
    // writer.
    const QString name = DeclaredTableName(catalogueTable);
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    for (const TableDecl *table : r.tables) {
        if (name.compare(QLatin1String(table->name), Qt::CaseInsensitive) == 0)
            return table;
    }
    return nullptr;
}

const ColumnDecl *ColumnOf(const QString &catalogueTable, const QString &field)
{
    const TableDecl *table = TableOf(catalogueTable);
    return table ? table->find(field) : nullptr;
}

QMetaType::Type MetaTypeOf(const ColumnDecl &column)
{
    return MetaTypeOf(column.fieldType());
}

QMetaType::Type MetaTypeOf(FieldType type)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
        return QMetaType::Int;
    case ftLargeint:
        return QMetaType::LongLong;
    case ftBoolean:
        return QMetaType::Bool;
    case ftFloat:
        return QMetaType::Double;
    case ftCurrency:
    case ftFMTBcd:
        // Currency is a custom type whose id exists only at run time, hence the cast to the
        // enumeration.
        return static_cast<QMetaType::Type>(QMetaType::fromType<Currency>().id());
    case ftDate:
        return QMetaType::QDate;
    case ftTime:
        return QMetaType::QTime;
    case ftDateTime:
    case ftTimeStamp:
        return QMetaType::QDateTime;
    case ftBlob:
        return QMetaType::QByteArray;
    default:
        // Strings, memos and character large objects are text.
        return QMetaType::QString;
    }
}

} // namespace CatalogueDeclarations
