#pragma once

class TBaseDatabaseDataModule;

/**
 * The rights gate of the inventory record, decided from the session's own
 * login: under this program's logins the inventory rights of the login,
 * under any other an administrator.
 */
namespace InventoryRights {

/// Before inventory is read or asked about by its number: EViewPermissionException "No permission to view inventory.".
void requireRead(TBaseDatabaseDataModule &session);

/// Before inventory is written or re-allocated: EInsertUpdatePermissionException "No permission to insert/update inventory.".
void requireWrite(TBaseDatabaseDataModule &session);
/// Before inventory or one of its details is deleted: EDeletePermissionException "No permission to delete inventory.".
void requireDelete(TBaseDatabaseDataModule &session);

} // namespace InventoryRights
