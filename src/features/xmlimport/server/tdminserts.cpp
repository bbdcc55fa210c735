/*
 * Hands out the import's insert statements, built on demand through the base class; reset() goes
 * through statement() too, so it may build what it clears.
 */
#include "features/xmlimport/server/tdminserts.h"

#include "features/xmlimport/server/importstatementlayouts.h"

TdmInserts::TdmInserts(TdmXml &xml) : ImportStatementSet(xml, ImportStatement::Kind::Insert, TableCount) {}

ImportStatement *TdmInserts::statement(Table table)
{
    // The enumerator's number is the statement's cache slot.
    return cached(int(table), ImportStatementLayouts::insert(table));
}

void TdmInserts::PrepareSqls()
{
    for (int table = 0; table < TableCount; ++table)
        statement(Table(table));
}

void TdmInserts::reset(Table table)
{
    ImportStatement *insert = statement(table);
    if (!insert)
        return;
    if (table == Table::Profile)
        resetProfile(*insert);
    else
        insert->reset();
}
