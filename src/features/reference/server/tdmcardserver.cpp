#include "features/reference/server/tdmcardserver.h"

#include "features/reference/server/referencetables.h"

TdmCardServer::TdmCardServer()
    : LookupProviderServer({.table = &ReferenceTables::Card})
{
}
