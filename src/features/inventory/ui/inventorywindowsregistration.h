#pragma once

/**
 * Installs the inventory window at each login: File -> New -> Inventory and
 * the manager's New Inventory button open a new inventory record, and the
 * res card's and the reservation editor's Inventory commands pull from
 * inventory.
 */
void RegisterInventoryWindows();
