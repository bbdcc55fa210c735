/*
 * Serves the CityStateZip table through the base provider, with no option beyond the table.
 */
#include "features/reference/server/tdmcitystatezipserver.h"

#include "features/reference/model/referencetables.h"

TdmCityStateZipServer::TdmCityStateZipServer()
    : LookupProviderServer({.table = &ReferenceTables::CityStateZip})
{
}
