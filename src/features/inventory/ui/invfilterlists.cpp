#include "features/inventory/ui/invfilterlists.h"

#include "features/reference/client/tdmcityclient.h"

InvFilterLists InventoryFilterListsOf(const InventoryFormContext &context)
{
    InvFilterLists lists;
    lists.vendors = context.vendors;
    lists.airCodes = context.airCodes;
    lists.regions = context.regions;
    lists.syncGuidNo = context.syncGuidNo;
    for (const TdmInventoryClient::SyncDatabase &database : context.syncDatabases)
        lists.syncDatabases << qMakePair(database.title, database.number);
    lists.destinations = context.lookups.destinations.texts;
    lists.destinationsByRegion = context.lookups.destinationsByRegion;
    lists.aircraftTypes = context.lookups.aircraftTypes.texts;
    lists.mealServices = context.lookups.mealServices.texts;
    lists.listController = context.listController;
    if (context.cities) {
        LookupList codes, names;
        context.cities->PopulateCity(codes, names);
        lists.cityCodes = codes.texts();
        lists.cityNames = names.texts();
    }
    return lists;
}
