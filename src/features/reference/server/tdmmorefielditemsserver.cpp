/*
 * Sets up the lookup provider for the MoreFieldItem table with no sort order given.
 */
#include "features/reference/server/tdmmorefielditemsserver.h"

#include "features/reference/model/referencetables.h"

TdmMoreFieldItemsServer::TdmMoreFieldItemsServer()
    : LookupProviderServer({.table = &ReferenceTables::MoreFieldItem})
{
}
