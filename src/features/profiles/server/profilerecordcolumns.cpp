/*
 * Filters a table's declared columns into those the profile records hold, and tells whether a
 * write covers the full row. Names are compared in upper case, so the spelling in a declaration
 * does not matter.
 */
#include "features/profiles/server/profilerecordcolumns.h"

#include "data/dataset/fielddefs.h"
#include "data/textroutines.h"
#include "server/tdmbasedsprovider.h"

#include <QStringList>

namespace {

const QStringList &notCarried()
{
    static const QStringList names = SplitNameList(QStringLiteral(
        "NAMEUPPER,FIRSTNAMEUPPER,LASTNAMEUPPER,ADDRESS1UPPER,COMMVALUEUPPER,CREATE_DBGUIDNO,CREATE_RECNO,"
        "SECURITYCODE"));
    return names;
}

bool isNotWritten(const ColumnDecl &column)
{
    // Filled on the first call and kept for the life of the process.
    static const QStringList names = SplitNameList(TdmBaseDSProvider::GetSyncColumns().toUpper());
    return names.contains(column.columnName().toUpper());
}

} // namespace

namespace ProfileRecordColumns {

bool isCarried(const ColumnDecl &column)
{
    return !notCarried().contains(column.columnName().toUpper());
}

void addCarried(FieldDefs &defs, const TableDecl &table, const QString &prefix)
{
    for (const ColumnDecl &column : table.columns) {
        // The money unit is set on the definition that add returns, so it travels with the field.
        if (isCarried(column))
            defs.add(prefix + column.columnName(), column.fieldType(), column.size).moneyUnit = column.unit;
    }
}

FieldDefs carried(const TableDecl &table)
{
    FieldDefs defs;
    addCarried(defs, table);
    return defs;
}

// A single column left out of the records or the writes makes the answer false.
bool writesWholeRow(const TableDecl &table)
{
    for (const ColumnDecl &column : table.columns) {
        if (!isCarried(column) || isNotWritten(column))
            return false;
    }
    return true;
}

} // namespace ProfileRecordColumns
