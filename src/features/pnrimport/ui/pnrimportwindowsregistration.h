#pragma once

/**
 * Registers the PNR import windows with the main window: for each login the
 * vendor and traveler questions of a PNR import (the vendor query with its
 * new-vendor editor, the "Vendor" dialog, "Traveler Match").
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterPnrImportWindows();
