#pragma once

#include "data/tabledeclaration.h"

#include <QString>

class FieldDefs;

/**
 * Which declared columns the profile modules carry in their records and
 * write. The search copies the triggers keep (NameUpper, CommValueUpper, …)
 * and the columns that say where a row was first made are never carried:
 * a save must not overwrite them. The synchronisation time is carried but
 * not written.
 */
namespace ProfileRecordColumns {

/// True when the records carry `column`.
bool isCarried(const ColumnDecl &column);
/// Appends the carried columns of `table` to `defs`, each name after `prefix`.
void addCarried(FieldDefs &defs, const TableDecl &table, const QString &prefix = {});
/// The carried columns of `table` as a dataset structure.
FieldDefs carried(const TableDecl &table);
/**
 * True when a write of `table` writes every column of the row: nothing is
 * left out of the records or out of the writes. Such a table's statements
 * are TableStatements'; the others are generated over the carried columns.
 */
bool writesWholeRow(const TableDecl &table);

} // namespace ProfileRecordColumns
