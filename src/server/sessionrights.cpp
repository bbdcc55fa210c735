/*
 * Decides rights from the session's authorization and login name alone, with RequireAdministrator
 * turning a negative answer of IsAdministrator into an exception.
 */
#include "server/sessionrights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace SessionRights {

bool IsAdministratorLevel(int authorization)
{
    return authorization == 0 || authorization == 2;
}

bool IsAdministrator(const TBaseDatabaseDataModule &session)
{
    // Either test suffices: a login that IsSysdbaLogin accepts passes even with authorization 1.
    return IsAdministratorLevel(session.UserAuthorization()) || IsSysdbaLogin(session.Username());
}

bool IsDatabaseAdministrator(const TBaseDatabaseDataModule &session)
{
    return IsDatabaseAdministratorLogin(session.Username(), session.UserAuthorization());
}

void RequireAdministrator(const TBaseDatabaseDataModule &session, const QString &refusal)
{
    if (!IsAdministrator(session))
        throw EInsertUpdatePermissionException(refusal);
}

} // namespace SessionRights
