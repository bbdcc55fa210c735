#pragma once

class TKSCache;

/// Whether the logged-in session's database is a synchronised copy, as the session methods keep it.
bool SyncCopyDatabase(TKSCache &cache);

/**
 * Lets every feature register its client side: its client modules in the
 * class registry and its entries in the application cache. Runs once per
 * process, at start-up; later calls do nothing.
 */
void RegisterFeatureClients();

/**
 * Lets every feature register its windows with the main window (what it
 * installs when the main window is built and after each login). Runs once per
 * process; later calls do nothing.
 */
void RegisterFeatureWindows();
