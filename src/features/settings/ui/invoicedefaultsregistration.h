#pragma once

#include <functional>

class TKSCache;

/**
 * Registers the agency's invoice and tax default windows for the main menu:
 * "Default Field Values for Invoices" (InvoicingDefaults1) and "Tax
 * Defaults" (RescardTaxandCommissionDefaults1). `syncCopy` answers whether
 * the session's database is a synchronised copy (the defaults are then only
 * shown). The program's start-up calls it once per process.
 */
void RegisterInvoiceDefaultsWindows(std::function<bool(TKSCache &cache)> syncCopy);
