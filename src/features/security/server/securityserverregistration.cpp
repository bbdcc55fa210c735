/*
 * Enters the security feature in the server registry, first its modules, each under its class name
 * as text, then the tables of served methods.
 */
#include "features/security/server/securityserverregistration.h"

#include "features/security/server/appservermethods.h"
#include "features/security/server/tdmgroupaccountserver.h"
#include "features/security/server/tdmselectuserprofileserver.h"
#include "features/security/server/tdmserveruserprofile.h"
#include "features/security/server/userprofilemethods.h"
#include "server/serverregistry.h"

void RegisterSecurityServer(ServerRegistry &registry)
{
    // The text repeats the module's ClassName() and the serverModule of its remote class
    // declaration, so a rename has to change all three together.
    registry.addModule<TdmGroupAccountServer>("TdmGroupAccountServer", RemoteModuleKind::Provider);
    registry.addModule<TdmServerUserProfile>("TdmServerUserProfile", RemoteModuleKind::UpdateDataset);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmSelectUserProfileServer>("TdmSelectUserProfileServer");

    registry.addMethods(AppServerMethods::All);
    registry.addMethods(UserProfileMethods::All);
    registry.addMethods(GroupAccountMethods::All);
}
