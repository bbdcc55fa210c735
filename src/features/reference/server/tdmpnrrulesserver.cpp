/*
 * Sets up the lookup provider for PNRRule with no sort order given.
 */
#include "features/reference/server/tdmpnrrulesserver.h"

#include "features/reference/model/referencetables.h"

TdmPNRRulesServer::TdmPNRRulesServer()
    : LookupProviderServer({.table = &ReferenceTables::PNRRule})
{
}
