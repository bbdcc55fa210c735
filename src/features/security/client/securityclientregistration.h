#pragma once

/**
 * Adds the user-login module to the class registry and the logged-in user and the user look-up list to the application cache.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterSecurityClient();
