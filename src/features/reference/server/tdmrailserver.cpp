/*
 * Sets up the lookup provider for Rail with no sort order given.
 */
#include "features/reference/server/tdmrailserver.h"

#include "features/reference/model/referencetables.h"

TdmRailServer::TdmRailServer()
    : LookupProviderServer({.table = &ReferenceTables::Rail})
{
}
