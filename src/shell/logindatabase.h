#pragma once

#include "data/firebird/fbattachment.h"

#include <QString>

#include <functional>

/**
 * The database account a login of this workstation opens `path` with: the
 * database owner SYSDBA on the embedded engine; on a Firebird server the
 * account the client library's environment names (ISC_USER, its password
 * ISC_PASSWORD), SYSDBA when none is named.
 */
FbConnectOptions LoginDatabaseAccount(const QString &path);

/**
 * Opens the database at `path` as `account` in the sessions' role and checks
 * it as the program's own database is checked (DatabaseCreator::check): a
 * foreign or newer database is refused untouched, an older one upgraded (a
 * local file after its copy beside it; on a server only by an administrator
 * account). The attachment is kept for the login's session
 * (FbSpareAttachment); when one for the same database and account is kept
 * already, that one was checked and nothing is opened. `whileOpen` runs as
 * DatabaseCreator::check runs it. Returns the table version ("117.4"; empty
 * when the kept attachment serves);
 * raises what the check raises.
 */
QString OpenDatabaseForLogin(const QString &path, const FbConnectOptions &account,
                             const std::function<void(FbAttachment &)> &whileOpen = {});
