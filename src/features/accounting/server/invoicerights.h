#pragma once

class TBaseDatabaseDataModule;

/// The rights gate of the invoice server modules, decided from the session's own login.
namespace InvoiceRights {

/**
 * Before an invoice or its number is written: under app type 2000 a login
 * whose rights disable generating invoices is refused with
 * EInsertUpdatePermissionException "No permission to insert/update invoices.".
 */
void requireWrite(TBaseDatabaseDataModule &session);

} // namespace InvoiceRights
