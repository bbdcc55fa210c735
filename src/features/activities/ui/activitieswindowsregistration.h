#pragma once

/// Registers the activity screens with the main window: the manager window's Activities tab.
void RegisterActivitiesWindows();
