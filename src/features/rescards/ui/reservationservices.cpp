/*
 * Keeps the two program-wide pointers through which other code reaches the inventory pull services
 * and the supplier connection launcher. Both are null until SetInstance is called, so callers of
 * Instance must test for null. SetInstance returns the previous pointer, which lets a caller put
 * it back later, and deletes nothing.
 */
#include "features/rescards/ui/inventorypullservices.h"
#include "features/rescards/ui/supplierconnectionlauncher.h"

namespace {
InventoryPullServices *g_inventoryPull = nullptr;
SupplierConnectionLauncher *g_supplierLauncher = nullptr;
} // namespace

InventoryPullServices *InventoryPullServices::Instance()
{
    return g_inventoryPull;
}

InventoryPullServices *InventoryPullServices::SetInstance(InventoryPullServices *services)
{
    InventoryPullServices *previous = g_inventoryPull;
    g_inventoryPull = services;
    return previous;
}

SupplierConnectionLauncher *SupplierConnectionLauncher::Instance()
{
    return g_supplierLauncher;
}

SupplierConnectionLauncher *SupplierConnectionLauncher::SetInstance(SupplierConnectionLauncher *launcher)
{
    SupplierConnectionLauncher *previous = g_supplierLauncher;
    g_supplierLauncher = launcher;
    return previous;
}
