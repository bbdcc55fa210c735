/*
 * Serves the Card table with LookupProviderServer's standard behaviour, adding only the
 * declaration.
 */
#include "features/reference/server/tdmcardserver.h"

#include "features/reference/model/referencetables.h"

TdmCardServer::TdmCardServer()
    : LookupProviderServer({.table = &ReferenceTables::Card})
{
}
