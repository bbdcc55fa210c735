#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the dashboard screens with the main window: the manager window's Dashboard, Internet and Home tabs,
 * and the "Dashboard Settings" item, read-only while `syncCopy` says the session works on a synchronised copy.
 */
void RegisterDashboardWindows(std::function<bool(TKSCache &cache)> syncCopy = {});
