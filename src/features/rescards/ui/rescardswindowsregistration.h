#pragma once

/**
 * Registers the res card windows with the main window: the passenger search, the res card captions, and for each login the res card window opener.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterRescardsWindows();
