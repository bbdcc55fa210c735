#pragma once

/**
 * Adds the booking query module to the class registry and the saved views and column groups to the application cache.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterQueryClient();
