#include "features/reports/server/reportsserverregistration.h"

#include "features/reports/server/tdmclientsurveymarketingserver.h"
#include "features/reports/server/tdmprofilecrossrefserver.h"
#include "features/reports/server/tdmselectprofilemarketingserver.h"
#include "server/serverregistry.h"

void RegisterReportsServer(ServerRegistry &registry)
{
    // The report query modules run in-process only, made by their client modules.
    registry.addProviderModule<TdmProfileCrossRefServer>("TdmProfileCrossRefServer");
    // The file export reads a profile's marketing codes through it.
    registry.addProviderModule<TdmSelectProfileMarketingServer>("TdmSelectProfileMarketingServer");
    // The client survey's marketing categories of the agency.
    registry.addProviderModule<TdmClientSurveyMarketingServer>("TdmClientSurveyMarketingServer");
}
