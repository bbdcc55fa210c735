#pragma once

/// Registers the activity screens with the main window: the manager window's Activities tab.
void RegisterActivitiesWindows();

/// The res card window's Activities tab (its list, the Remind menu's commands, the batch reminder wizard).
void RegisterRescardActivitiesTab();
void UnregisterRescardActivitiesTab();
