#pragma once

#include <QString>

class TBaseDatabaseDataModule;

/**
 * The write rights of the logged-in user, asked by every path that changes
 * a record of a kind: the kind's saves and deletes and the served methods
 * that change such records without a save. Each raises the kind's refusal
 * ("No permission to insert/update res cards." and the like).
 *
 * This program's logins (app type 2000) are judged by their rights per kind
 * of record; the back-office product's (app type 1) by its levels where it
 * has one; any other caller must be an administrator.
 */
namespace WriteRights {

/**
 * Before a res card (or a part of one) is written: under app type 2000 the
 * write right on res cards, under any other an administrator;
 * EInsertUpdatePermissionException "No permission to insert/update res cards.".
 */
void requireResCards(TBaseDatabaseDataModule &session);
/// Before a res card is deleted, the same with the delete right; "No permission to delete res cards.".
void requireResCardDelete(TBaseDatabaseDataModule &session);

/**
 * Before a profile whose rights code is `rightsType` ("I", "C", "V", "S",
 * "A" or "O", TKSUserPermissions::ProfileRightsType) is written: under app
 * type 1 a profile level of 1, 2 or 4, under 2000 the write right on that
 * type, under any other app type the database administrator (authorization
 * 2); EInsertUpdatePermissionException "No permission to insert/update profiles.".
 */
void requireProfile(TBaseDatabaseDataModule &session, const QString &rightsType);
/// Before something is written for a profile of a type not known yet: as requireProfile for one type at least.
void requireSomeProfile(TBaseDatabaseDataModule &session);

/// The refusal of settings and look-up tables: "No permission to change settings.".
QString settingsRefusal();
/**
 * Before an agency setting or a row of a settings or look-up table is
 * written or deleted: an administrator; EInsertUpdatePermissionException
 * with settingsRefusal().
 */
void requireSettings(TBaseDatabaseDataModule &session);

/// The refusal of a list every agency shares: "Only SYSDBA can change the lists every agency shares.".
QString sharedDataRefusal();
/**
 * Before a row of a list every agency of the database shares is written or
 * deleted: as requireSettings, and then the database owner (SYSDBA) alone,
 * since an agency's administrator would change the rows the other agencies
 * use; EInsertUpdatePermissionException with sharedDataRefusal().
 */
void requireSharedData(TBaseDatabaseDataModule &session);

} // namespace WriteRights
