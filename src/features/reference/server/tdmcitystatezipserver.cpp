#include "features/reference/server/tdmcitystatezipserver.h"

#include "features/reference/server/referencetables.h"

TdmCityStateZipServer::TdmCityStateZipServer()
    : LookupProviderServer({.table = &ReferenceTables::CityStateZip})
{
}
