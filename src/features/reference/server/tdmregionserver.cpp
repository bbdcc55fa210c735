/*
 * Sets up the lookup provider for Region with its read-only option on.
 */
#include "features/reference/server/tdmregionserver.h"

#include "features/reference/model/referencetables.h"

TdmRegionServer::TdmRegionServer()
    : LookupProviderServer({.table = &ReferenceTables::Region, .readOnly = true})
{
}
