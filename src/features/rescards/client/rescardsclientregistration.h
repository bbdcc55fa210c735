#pragma once

/**
 * Adds the res card look-up list to the application cache.
 * Its tables, their aliases and their column groups join the column catalogue of the managers.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterRescardsClient();
