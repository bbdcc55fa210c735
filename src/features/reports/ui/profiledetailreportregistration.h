#pragma once

/// Installs the profile detail report's starts (menu item, profile window command) over the program's cache.
void RegisterProfileDetailReport();
void UnregisterProfileDetailReport();
