#include "features/rescards/server/rescardcatalogue.h"
#include "features/rescards/server/rescardjoinrules.h"
#include "features/rescards/server/rescardsserverregistration.h"


#include "features/rescards/server/rescardfiltertabsql.h"
#include "features/rescards/server/rescardmethods.h"
#include "features/rescards/server/tdmpnrmergeserver.h"
#include "features/rescards/server/tdmselectpaymentserver.h"
#include "features/rescards/server/tdmselectrescardserver.h"
#include "features/rescards/server/tdmserverrescard.h"
#include "features/rescards/server/tdmserverrescardquery.h"
#include "server/serverregistry.h"

void RegisterRescardsServer(ServerRegistry &registry)
{
    // The managers' column catalogue types the columns of these tables from their declarations.
    RegisterRescardCatalogueTables();
    // The manager queries on its tables re-root their joins by its rules.
    RegisterRescardJoinRules();
    registry.addModule<TdmServerRescard>("TdmServerRescard", RemoteModuleKind::EditProvider);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmPNRMergeServer>("TdmPNRMergeServer");
    registry.addProviderModule<TdmSelectPaymentServer>("TdmSelectPaymentServer");
    registry.addProviderModule<TdmSelectRescardServer>("TdmSelectRescardServer");

    registry.addMethods(RescardMethods::All);

    // The profile query nests the res card query as its res card criteria.
    registry.addNestedQuery<TdmServerResCardQuery>("TdmServerResCardQuery");

    // The profile statement borrows the res card tab's step: every process that builds one runs this registration.
    LendResCardFilterTabSql();
}
