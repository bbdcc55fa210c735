#pragma once

/// Registers the dashboard screens with the main window: the manager window's Dashboard, Internet and Home tabs.
void RegisterDashboardWindows();
