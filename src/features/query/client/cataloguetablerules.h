#pragma once

#include <QString>

/**
 * What the column lists, their stored layouts and the columns dialog must
 * know of some catalogue tables: each feature registers the rules of its own
 * tables from its client registration, and a table no feature named has none.
 * Names compare as written unless a rule says otherwise.
 */
namespace CatalogueTableRules {

/// A table role whose name is too long for a stored layout is stored as `stored` and read back from it.
void RegisterStoredName(const char *table, const char *stored);
/// The name a stored layout keeps for `table`: its registered stored name, else the table itself.
QString StoredNameOf(const QString &table);
/// The table a stored layout's `stored` name stands for.
QString RestoredNameOf(const QString &stored);

/// Older layouts named column `field` of `table` under `oldTable`.
void RegisterMovedColumn(const char *oldTable, const char *field, const char *table);
/// Renames `table` to the column's present table when an older layout named it so.
void MapMovedColumn(QString &table, const QString &field);

/// A column that may be shown but never sorts the query (table and field compared without case).
void RegisterUnsortable(const char *table, const char *field);
bool IsSortable(const QString &table, const QString &field);

/// A table whose columns, once all dropped from a result showing them, make the manager query again
/// (the rows stood for them). Compared without case.
void RegisterRequeryWhenDropped(const char *table);
bool RequeryWhenDropped(const QString &table);

} // namespace CatalogueTableRules
