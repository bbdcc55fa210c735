#include "server/sessionrights.h"

#include "data/sessionidentity.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"

namespace SessionRights {

bool IsAdministrator(const TBaseDatabaseDataModule &session)
{
    const int level = session.UserAuthorization();
    return level == 0 || level == 2 || IsSysdbaLogin(session.Username());
}

void RequireAdministrator(const TBaseDatabaseDataModule &session, const QString &refusal)
{
    if (!IsAdministrator(session))
        throw EInsertUpdatePermissionException(refusal);
}

} // namespace SessionRights
