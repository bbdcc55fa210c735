#pragma once

/**
 * Adds the user-login and session-methods modules to the class registry and the logged-in user, the user
 * look-up list and the edition's segment codes to the application cache.
 * Called once per process by the program's start-up, before the first window.
 */
void RegisterSecurityClient();
/// The application cache's entries alone (the logged-in user, linked to the more-field categories, the
/// user look-up list and the segment codes of the session's edition); may be called again.
void RegisterSecurityCacheEntries();
/// The application cache's segment codes of the session's edition, read through the session methods (one of
/// RegisterSecurityCacheEntries' entries); may be called again.
void RegisterEditionSegmentCodes();
