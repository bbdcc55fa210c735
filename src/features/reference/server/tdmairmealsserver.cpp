#include "features/reference/server/tdmairmealsserver.h"

#include "features/reference/server/referencetables.h"

TdmAirMealsServer::TdmAirMealsServer()
    : LookupProviderServer({.table = &ReferenceTables::AirMeals})
{
}
