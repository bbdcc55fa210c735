#pragma once

/// Registers the profile statistics and travel-history reports with the main window; the uninstall takes them away.
void InstallProfileStatsReports();
void UninstallProfileStatsReports();
