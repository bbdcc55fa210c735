#include "features/reference/server/tdmrailserver.h"

#include "features/reference/server/referencetables.h"

TdmRailServer::TdmRailServer()
    : LookupProviderServer({.table = &ReferenceTables::Rail})
{
}
