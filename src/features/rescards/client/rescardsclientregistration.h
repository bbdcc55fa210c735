#pragma once

/**
 * Adds the res card look-up list to the application cache.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterRescardsClient();
