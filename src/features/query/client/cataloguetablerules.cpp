/*
 * Holds four process-wide lists of table rules behind one read/write lock: the Register functions
 * add to them under the write lock, and the lookups scan them under the read lock. A lookup that
 * matches no rule gives the neutral answer, which is the name unchanged, sortable, or no new
 * query. Names of stored layouts are matched exactly, while the sorting and requery rules ignore
 * case.
 */
#include "features/query/client/cataloguetablerules.h"

#include <QReadWriteLock>

#include <algorithm>
#include <vector>

namespace CatalogueTableRules {

namespace {

struct StoredName
{
    QString table;
    QString stored;
};

struct MovedColumn
{
    QString oldTable;
    QString field;
    QString table;
};

struct TableField
{
    QString table;
    QString field;
};

struct Registry
{
    QReadWriteLock lock;
    std::vector<StoredName> storedNames;
    std::vector<MovedColumn> movedColumns;
    std::vector<TableField> unsortable;
    std::vector<QString> requeryTables;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// The first registration wins: an entry that `same` matches to a known one is dropped without an
// error, even if its other values differ. The check and the append are two steps, so the caller
// must hold the write lock across the call.
template <typename T, typename Same> void addOnce(std::vector<T> &entries, T entry, Same same)
{
    if (std::none_of(entries.begin(), entries.end(), [&](const T &known) { return same(known, entry); }))
        entries.push_back(std::move(entry));
}

bool sameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

void RegisterStoredName(const char *table, const char *stored)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    // Only `table` is compared, so a second stored name for one table is ignored. Two tables given
    // the same stored name are both kept, and RestoredNameOf then answers with the one registered
    // first.
    addOnce(r.storedNames, StoredName{QLatin1String(table), QLatin1String(stored)},
            [](const StoredName &a, const StoredName &b) { return a.table == b.table; });
}

QString StoredNameOf(const QString &table)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    for (const StoredName &name : r.storedNames) {
        if (name.table == table)
            return name.stored;
    }
    return table;
}

QString RestoredNameOf(const QString &stored)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    for (const StoredName &name : r.storedNames) {
        if (name.stored == stored)
            return name.table;
    }
    return stored;
}

void RegisterMovedColumn(const char *oldTable, const char *field, const char *table)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    addOnce(r.movedColumns, MovedColumn{QLatin1String(oldTable), QLatin1String(field), QLatin1String(table)},
            [](const MovedColumn &a, const MovedColumn &b) { return a.oldTable == b.oldTable && a.field == b.field; });
}

// `table` is both the search key and the result, and it stays untouched when nothing matches. The
// search stops at the first match, so moves are not chained: with a field moved from A to B and
// also from B to C, a layout naming A ends at B.
void MapMovedColumn(QString &table, const QString &field)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    for (const MovedColumn &moved : r.movedColumns) {
        if (moved.oldTable == table && moved.field == field) {
            table = moved.table;
            return;
        }
    }
}

void RegisterUnsortable(const char *table, const char *field)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    addOnce(r.unsortable, TableField{QLatin1String(table), QLatin1String(field)},
            [](const TableField &a, const TableField &b) {
                // Both parts must match, so barring one field leaves the table's other fields
                // sortable.
                return sameText(a.table, b.table) && sameText(a.field, b.field);
            });
}

bool IsSortable(const QString &table, const QString &field)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    return std::none_of(r.unsortable.begin(), r.unsortable.end(), [&](const TableField &column) {
        return sameText(column.table, table) && sameText(column.field, field);
    });
}

void RegisterRequeryWhenDropped(const char *table)
{
    Registry &r = registry();
    QWriteLocker hold(&r.lock);
    addOnce(r.requeryTables, QString(QLatin1String(table)), sameText);
}

bool RequeryWhenDropped(const QString &table)
{
    Registry &r = registry();
    QReadLocker hold(&r.lock);
    return std::any_of(r.requeryTables.begin(), r.requeryTables.end(),
                       [&](const QString &known) { return sameText(known, table); });
}

} // namespace CatalogueTableRules
