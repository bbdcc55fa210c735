#pragma once

/**
 * Installs the inventory window at each login: File -> New -> Inventory and
 * the manager's New Inventory button open a new inventory record.
 */
void RegisterInventoryWindows();
