/*
 * Serves the DestByRegion table through the base provider, with no option beyond the table.
 */
#include "features/reference/server/tdmdestbyregionserver.h"

#include "features/reference/model/referencetables.h"

TdmDestByRegionServer::TdmDestByRegionServer()
    : LookupProviderServer({.table = &ReferenceTables::DestByRegion})
{
}
