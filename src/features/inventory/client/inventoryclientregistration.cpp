#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/client/tdmselectinventoryclient.h"
#include "features/inventory/client/inventorycolumngroups.h"
#include "features/inventory/server/inventorycatalogue.h"
#include "features/inventory/server/inventoryjoinrules.h"
#include "features/settings/client/groupinventorylinks.h"

void RegisterInventoryClient()
{
    RegisterInventoryCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterInventoryJoinRules();
    InventoryColumnGroups::Register();
    // The group entry's list of the inventory an inventory group holds.
    GroupInventoryLinks::SetLookup([](TDMAppServerClient *connection, const QString &group) {
        return CreateClientDM<TdmSelectInventoryClient>(connection)->GroupIDsOfGroup(group);
    });
}
