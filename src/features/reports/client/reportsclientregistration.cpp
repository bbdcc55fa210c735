#include "features/reports/client/reportsclientregistration.h"

#include "features/reports/client/activityreportrows.h"
#include "features/reports/client/tdmactivityreportclient.h"
#include "features/reports/client/tdminventoryreportclient.h"
#include "features/reports/client/tdmprofilereportclient.h"
#include "features/reports/client/tdmrescardreportclient.h"

namespace {

// Every process that makes report windows runs the registration; a second run finds the classes there.
template <typename T>
void registerOnce()
{
    if (!TDMBaseLocalDatasnap::FindDMClass(T::ServerModuleName()))
        TDMBaseLocalDatasnap::RegisterDM<T>();
}

} // namespace

void RegisterReportsClient()
{
    registerOnce<TdmProfileReportClient>();
    registerOnce<TdmActivityReportClient>();
    registerOnce<TdmRescardReportClient>();
    registerOnce<TdmInventoryReportClient>();
    // The activity detail report reads its rows through the activity report module.
    ActivityReportSource::SetMaker([](TDMAppServerClient *connection) -> std::unique_ptr<ActivityReportSource> {
        return std::make_unique<ActivityReportRows>(connection);
    });
}
