#include "features/reference/server/tdmrescardmorefielditemsserver.h"

#include "features/reference/server/referencetables.h"

TdmRescardMoreFieldItemsServer::TdmRescardMoreFieldItemsServer()
    : LookupProviderServer({.table = &ReferenceTables::RescardMoreFieldItem})
{
}
