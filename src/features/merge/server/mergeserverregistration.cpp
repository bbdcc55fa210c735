#include "features/merge/server/mergeserverregistration.h"

#include "features/merge/server/emailmethods.h"
#include "features/merge/server/tdmserveremail.h"
#include "server/serverregistry.h"

void RegisterMergeServer(ServerRegistry &registry)
{
    registry.addModule<TdmServerEmail>("TdmServerEmail", RemoteModuleKind::SessionMethods);
    registry.addMethods(EmailMethods::All);
}
