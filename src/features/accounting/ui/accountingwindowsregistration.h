#pragma once

/**
 * Registers the accounting windows with the main window: the profile's payment history tab, and for each login the invoice and receipt windows.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterAccountingWindows();
