#pragma once

#include <QtGlobal>

class TBaseDatabaseDataModule;

/**
 * Who may change security settings (rights rows, agents, a login's security
 * group, authorization and enabled flag, security groups): only a session of
 * the database administrator login (SYSDBA, or the login stored with
 * authorization 2 that a new database is made with), and never that login's
 * own rights. Each check raises
 * EInsertUpdatePermissionException "Only SYSDBA can change security settings.".
 */
namespace SecurityChanges {

extern const char Refusal[];

/// Refuses unless the session's login is the database administrator login.
void RequireSysdbaSession(const TBaseDatabaseDataModule &session);
/// Refuses when the login `userProfileNo` of the session's agency is SYSDBA or another administrator login
/// (read in the write transaction).
void RefuseSysdbaRow(TBaseDatabaseDataModule &session, qint64 userProfileNo);

} // namespace SecurityChanges
