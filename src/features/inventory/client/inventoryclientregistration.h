#pragma once

/**
 * Adds the inventory tables, their aliases and their column groups to the column catalogue of the managers.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterInventoryClient();
