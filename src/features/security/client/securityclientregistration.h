#pragma once

/**
 * Adds the user-login module to the class registry and the logged-in user and the user look-up list to the application cache.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterSecurityClient();
/// The application cache's entries alone (the logged-in user, linked to the more-field categories, and the
/// user look-up list); may be called again.
void RegisterSecurityCacheEntries();
