/*
 * Registers the declared inventory tables with the column catalogue, then the short aliases used
 * for them in queries.
 */
#include "features/inventory/server/inventorycatalogue.h"

#include "features/inventory/model/inventorytables.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/query/sql/tableprefix.h"

namespace {

// The Detail tab's count subqueries spell the alias ID literally, so changing it here means
// changing them as well.
constexpr TablePrefix Prefixes[] = {
    {"INVENTORY", "IG"},
    {"INVENTORYDESTINATION", "IYDST"},
    {"INVENTORYITINA", "II1A"},
    {"INVENTORYITINB", "II1B"},
    {"INVENTORYITIN2", "II2"},
    {"INVENTORYITIN3", "II3"},
    {"INVENTORYDETAIL", "ID"},
    {"INVENTORYVENDOR", "IV"},
    {"INVENTORYINSTANCE", "IIN"},
    {"INVENTORYMARKETING", "IGRP"},
    {"TRAVELCATEGORY", "TCAT"},
};

} // namespace

void RegisterInventoryCatalogueTables()
{
    CatalogueDeclarations::Register(InventoryTables::All);
    RegisterTablePrefixes(Prefixes);
}
