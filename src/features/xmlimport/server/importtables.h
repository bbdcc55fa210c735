#pragma once

#include "data/columnname.h"
#include "data/tabledeclaration.h"

#include <QString>

#include <span>

/// The tables the XML import reads and writes, and how their names appear in its statements.
namespace ImportTables {

/// Every declared table the import's statements name.
std::span<const TableDecl *const> all();
/// The table's name as the import's statements write it (upper case).
QString sqlName(const TableDecl &table);
/// The column's name as the import's statements write it (upper case).
QString sqlName(ColumnName column);
/// The agency column's name as statements write it; empty for a table every agency shares.
QString agencyColumn(const TableDecl &table);

} // namespace ImportTables
