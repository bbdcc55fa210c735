#pragma once

#include <QtGlobal>

class TBaseDatabaseDataModule;

/**
 * Who may change security settings. The security groups: only a session of
 * the database administrator login (SYSDBA, or the login stored with
 * authorization 2 that a new database is made with). The logins of an agency
 * (their rights rows, agents, security group, authorization and enabled flag):
 * that login and the agency's administrators, never the database
 * administrator login's own rights. Each check raises
 * EInsertUpdatePermissionException "Only SYSDBA can change security settings.".
 */
namespace SecurityChanges {

extern const char Refusal[];

/// Refuses unless the session's login is the database administrator login.
void RequireSysdbaSession(const TBaseDatabaseDataModule &session);
/**
 * Whether the session keeps the logins of its agency: the database
 * administrator login, or a login of the agency whose stored row has an
 * administrator's authorization (read in the write transaction, so a login
 * demoted meanwhile no longer does).
 */
bool AdministersLogins(TBaseDatabaseDataModule &session);
/// Refuses unless AdministersLogins.
void RequireLoginAdministrator(TBaseDatabaseDataModule &session);
/// Whether the login `userProfileNo` of the session's agency is SYSDBA or the database administrator login.
bool IsDatabaseAdministratorRow(TBaseDatabaseDataModule &session, qint64 userProfileNo);
/// Refuses when IsDatabaseAdministratorRow (read in the write transaction).
void RefuseSysdbaRow(TBaseDatabaseDataModule &session, qint64 userProfileNo);

} // namespace SecurityChanges
