#pragma once

#include <QString>

class TBaseDatabaseDataModule;

/**
 * Rights decided from the server's own record of the session's login (the
 * authorization its login read from the user row of its login name and
 * agency), never from anything a client sends.
 */
namespace SessionRights {

/// Whether a user row's authorization is an administrator's (0 or 2).
bool IsAdministratorLevel(int authorization);
/// An administrator login (authorization 0 or 2) or the database owner.
bool IsAdministrator(const TBaseDatabaseDataModule &session);
/**
 * The database administrator login: SYSDBA, or the administrator login a new
 * database is made with (IsDatabaseAdministratorLogin).
 * It alone keeps the logins, their rights, the security groups and the card key.
 */
bool IsDatabaseAdministrator(const TBaseDatabaseDataModule &session);
/// Raises EInsertUpdatePermissionException with `refusal` unless the session is an administrator's.
void RequireAdministrator(const TBaseDatabaseDataModule &session, const QString &refusal);

} // namespace SessionRights
