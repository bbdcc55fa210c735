#pragma once

/**
 * Registers the settings windows with the main window: the user-defined pick
 * lists editor "User Defined Fields" ("UserDefinedFields1"), opened with no
 * list chosen. Called once per process by the program's start-up, before the
 * main window is built.
 */
void RegisterSettingsWindows();
