/*
 * Lets a ColumnName stand in for its ColumnDecl when datasets are built.
 */
#include "data/columnname.h"

FieldDef &addDeclaredField(FieldDefs &defs, ColumnName column)
{
    return addDeclaredField(defs, column.declaration());
}
