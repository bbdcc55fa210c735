#include "features/reference/server/tdmpnrrulesserver.h"

#include "features/reference/server/referencetables.h"

TdmPNRRulesServer::TdmPNRRulesServer()
    : LookupProviderServer({.table = &ReferenceTables::PNRRule})
{
}
