#pragma once

/**
 * Registers the accounting windows with the main window: the profile's payment history tab, the res card's
 * Invoices tab, and for each login the invoice and receipt windows.
 * Called once per process by the program's start-up, before the main window is built.
 */
void RegisterAccountingWindows();

/// The res card window's Invoices tab, registered into the res card window's tab host (and taken off again).
void RegisterRescardInvoicesTab();
void UnregisterRescardInvoicesTab();
