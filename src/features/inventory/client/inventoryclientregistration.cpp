#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/client/tdmselectinventoryclient.h"
#include "features/inventory/model/inventorytables.h"
#include "features/inventory/client/inventorycolumngroups.h"
#include "features/query/model/cataloguedeclarations.h"
#include "features/settings/client/groupinventorylinks.h"

void RegisterInventoryClient()
{
    CatalogueDeclarations::Register(InventoryTables::All);
    InventoryColumnGroups::Register();
    // The group entry's list of the inventory an inventory group holds.
    GroupInventoryLinks::SetLookup([](TDMAppServerClient *connection, const QString &group) {
        return CreateClientDM<TdmSelectInventoryClient>(connection)->GroupIDsOfGroup(group);
    });
}
