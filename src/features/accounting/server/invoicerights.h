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

/**
 * Before an invoice or booking is voided, deleted or reopened: under app type
 * 1 deleting needs invoice level 2 and the rest level 1 or 2; under app type
 * 2000 a login whose rights disable voiding is refused. Both raise
 * EDeletePermissionException "No permission to void invoices.".
 */
void requireVoid(TBaseDatabaseDataModule &session, bool deleting);

} // namespace InvoiceRights
