/*
 * Flattens an InventoryFormContext into the plain lists the filter tabs offer. Most are copied
 * from the context; the address lists come from the shared ReferencePickLists instance and the
 * city lists from the context's city client.
 */
#include "features/inventory/ui/invfilterlists.h"

#include "client/referencepicklists.h"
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
    // Only the texts are taken; the length limit and free-text setting of a look-up stay behind.
    lists.destinations = context.lookups.destinations.texts;
    lists.destinationsByRegion = context.lookups.destinationsByRegion;
    lists.aircraftTypes = context.lookups.aircraftTypes.texts;
    lists.mealServices = context.lookups.mealServices.texts;
    lists.listController = context.listController;
    if (ReferencePickLists *reference = ReferencePickLists::Instance()) {
        using Place = ReferencePickLists::Place;
        lists.addressCities = reference->Places(Place::City).texts();
        lists.addressStates = reference->Places(Place::State).texts();
        lists.addressZips = reference->Places(Place::Zip).texts();
    }
    // Without a city client the city lists stay empty, as the address lists do without reference
    // lists.
    if (context.cities) {
        LookupList codes, names;
        context.cities->PopulateCity(codes, names);
        lists.cityCodes = codes.texts();
        lists.cityNames = names.texts();
    }
    return lists;
}
