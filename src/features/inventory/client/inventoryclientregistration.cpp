#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/server/inventorytables.h"
#include "features/query/model/cataloguedeclarations.h"

void RegisterInventoryClient()
{
    CatalogueDeclarations::Register(InventoryTables::All);
}
