#pragma once

/**
 * Registers the reports of the current view with the main window, for each login.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterReportsWindows();
