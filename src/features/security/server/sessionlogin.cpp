/*
 * Builds a new login service on each call, with a settings store and group source of its own.
 */
#include "features/security/server/sessionlogin.h"

#include "features/settings/server/tdmserverglobalsettings.h"
#include "features/settings/server/tdmservergroup.h"

LoginService SessionLogin(TBaseDatabaseDataModule &session)
{
    return LoginService(session, std::make_shared<GlobalSettingsServerStore>(),
                        std::make_shared<GroupMembersServerSource>());
}
