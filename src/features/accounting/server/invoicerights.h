#pragma once

class TBaseDatabaseDataModule;

/// The rights gate of the invoice server modules, decided from the session's own login.
namespace InvoiceRights {

/**
 * Before an invoice is read: under app type 1 invoice level 3 (no access) is
 * refused, under any app type other than 1 and 2000 all but an administrator;
 * both with EViewPermissionException "No permission to view invoices.".
 */
void requireView(TBaseDatabaseDataModule &session);

/**
 * Before an invoice or its number is written: under app type 2000 a login
 * whose rights disable generating invoices is refused with
 * EInsertUpdatePermissionException "No permission to insert/update invoices.".
 */
void requireWrite(TBaseDatabaseDataModule &session);
/// A new refund invoice ("R"): refused to a login barred from refunding res card invoices.
void requireRefund(TBaseDatabaseDataModule &session);

/**
 * Before a whole invoice record is written by code (the field-defined module):
 * requireWrite, and besides under app type 1 an invoice level other than 1, 2
 * or 4 is refused with the same exception; under any app type other than 1
 * and 2000 all but an administrator, with EViewPermissionException of the
 * same text.
 */
void requireRecordWrite(TBaseDatabaseDataModule &session);

/**
 * Before an invoice or booking is voided, deleted or reopened: under app type
 * 1 deleting needs invoice level 2 and the rest level 1 or 2; under app type
 * 2000 a login whose rights disable voiding is refused; under any other app
 * type all but an administrator. Each raises EDeletePermissionException
 * "No permission to void invoices.".
 */
void requireVoid(TBaseDatabaseDataModule &session, bool deleting);

} // namespace InvoiceRights
