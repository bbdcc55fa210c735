/*
 * Registers the inventory catalogue tables and the join rules, then hands the registry the edit
 * provider with its served methods and the read-only select module.
 */
#include "features/inventory/server/inventorycatalogue.h"
#include "features/inventory/server/inventoryjoinrules.h"
#include "features/inventory/server/inventoryserverregistration.h"

#include "features/inventory/server/inventorymethods.h"
#include "features/inventory/server/tdmselectinventoryserver.h"
#include "features/inventory/server/tdmserverinventory.h"
#include "server/serverregistry.h"

void RegisterInventoryServer(ServerRegistry &registry)
{
    RegisterInventoryCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterInventoryJoinRules();
    registry.addModule<TdmServerInventory>("TdmServerInventory", RemoteModuleKind::EditProvider);
    // The methods carry the class name "TdmServerInventory", the same name under which the module
    // is added just before.
    registry.addMethods(InventoryMethods::All);
    registry.addModule<TdmSelectInventoryServer>("TdmSelectInventoryServer", RemoteModuleKind::ReadOnlyProvider);
}
