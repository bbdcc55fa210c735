#pragma once

/**
 * Registers the PNR maintenance windows with the main window: the PNR rules
 * ("PNRRules1"), the entry settings ("PNRSettings1"), the Teskar pseudo-city
 * list ("miTeskarProfiles") and the profile address defaults ("AddressDefaults1").
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterPnrMaintenanceWindows();
