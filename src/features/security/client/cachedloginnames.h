#pragma once

/// Installs the login names the query filters offer, read from the application cache's user pick list.
void InstallCachedLoginNames();
