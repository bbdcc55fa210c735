#pragma once

/// Installs the look-up item lists and group names the query windows read, read from the application cache.
void InstallSettingsPickLists();
