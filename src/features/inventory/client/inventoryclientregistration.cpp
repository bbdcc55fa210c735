#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/client/tdmselectinventoryclient.h"
#include "features/inventory/client/inventorycolumngroups.h"
#include "features/inventory/server/inventorycatalogue.h"
#include "features/settings/client/groupinventorylinks.h"

void RegisterInventoryClient()
{
    RegisterInventoryCatalogueTables();
    InventoryColumnGroups::Register();
    // The group entry's list of the inventory an inventory group holds.
    GroupInventoryLinks::SetLookup([](TDMAppServerClient *connection, const QString &group) {
        return CreateClientDM<TdmSelectInventoryClient>(connection)->GroupIDsOfGroup(group);
    });
}
