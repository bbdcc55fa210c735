#pragma once

/// Registers the windows and menu commands of administration windows with the main window.
void RegisterAdminWindows();
