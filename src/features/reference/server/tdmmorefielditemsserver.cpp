#include "features/reference/server/tdmmorefielditemsserver.h"

#include "features/reference/server/referencetables.h"

TdmMoreFieldItemsServer::TdmMoreFieldItemsServer()
    : LookupProviderServer({.table = &ReferenceTables::MoreFieldItem})
{
}
