#pragma once

/**
 * Adds the profile client modules to the class registry and the profile look-up lists to the application cache.
 * Its tables, their aliases and their column groups join the column catalogue of the managers.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterProfilesClient();
