/*
 * Makes the merge modules known to the server registry: the mail transport with its callable
 * methods, and the query modules as providers without any.
 */
#include "features/merge/server/mergeserverregistration.h"

#include "features/merge/server/emailmethods.h"
#include "features/merge/server/tdmmergedoctempserver.h"
#include "features/merge/server/tdmmergeemailserver.h"
#include "features/merge/server/tdmmergelabelserver.h"
#include "features/merge/server/tdmmergeserver.h"
#include "features/merge/server/tdmserveremail.h"
#include "server/serverregistry.h"

void RegisterMergeServer(ServerRegistry &registry)
{
    // The name must equal EmailMethods::Class, which each served method carries as its class name.
    // The provider names below likewise match ServerModuleName() of their clients.
    registry.addModule<TdmServerEmail>("TdmServerEmail", RemoteModuleKind::SessionMethods);
    registry.addMethods(EmailMethods::All);
    // The merge query modules run in-process only, made by their client modules.
    registry.addProviderModule<TdmMergeServer>("TdmMergeServer");
    registry.addProviderModule<TdmMergeDocTempServer>("TdmMergeDocTempServer");
    registry.addProviderModule<TdmMergeEmailServer>("TdmMergeEmailServer");
    registry.addProviderModule<TdmMergeLabelServer>("TdmMergeLabelServer");
}
