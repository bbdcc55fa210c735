#pragma once

class TBaseDatabaseDataModule;

/**
 * The rights gate of the journal-entry modules, decided from the session's
 * own login. Journal entries are general-ledger records, kept as the bank
 * accounts are: by an administrator, or by a login whose back-office
 * general-ledger level writes (1 or 2). The journal entries a payment writes
 * go with the payment's own rights.
 */
namespace JournalRights {

/// Before an entry is written or posted: EInsertUpdatePermissionException "No permission to insert/update journal entries.".
void requireWrite(TBaseDatabaseDataModule &session);
/// Before an entry is voided or deleted: EDeletePermissionException "No permission to void journal entries.".
void requireVoid(TBaseDatabaseDataModule &session);

} // namespace JournalRights
