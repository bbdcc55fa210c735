/*
 * Gives the base its table and leaves all other settings at their defaults.
 */
#include "features/reference/server/tdmrescardmorefielditemsserver.h"

#include "features/reference/model/referencetables.h"

TdmRescardMoreFieldItemsServer::TdmRescardMoreFieldItemsServer()
    : LookupProviderServer({.table = &ReferenceTables::RescardMoreFieldItem})
{
}
