#include "features/reference/server/tdmdestbyregionserver.h"

#include "features/reference/server/referencetables.h"

TdmDestByRegionServer::TdmDestByRegionServer()
    : LookupProviderServer({.table = &ReferenceTables::DestByRegion})
{
}
