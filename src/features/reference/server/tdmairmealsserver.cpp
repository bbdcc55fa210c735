/*
 * Serves the AirMeals table entirely through LookupProviderServer, configured by its declaration
 * alone.
 */
#include "features/reference/server/tdmairmealsserver.h"

#include "features/reference/model/referencetables.h"

TdmAirMealsServer::TdmAirMealsServer()
    : LookupProviderServer({.table = &ReferenceTables::AirMeals})
{
}
