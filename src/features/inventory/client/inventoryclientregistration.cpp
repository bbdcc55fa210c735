#include "features/inventory/client/inventoryclientregistration.h"

#include "features/inventory/model/inventorytables.h"
#include "features/query/model/cataloguedeclarations.h"

void RegisterInventoryClient()
{
    CatalogueDeclarations::Register(InventoryTables::All);
}
