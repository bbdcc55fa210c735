#pragma once

/**
 * Registers the profile windows with the main window: the profile tabs, the traveler editor and search, the group entry and card-view confirmation dialogs other features ask through, the filters' profile names, and for each login the profile window opener.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterProfilesWindows();
