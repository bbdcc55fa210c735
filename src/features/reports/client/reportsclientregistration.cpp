#include "features/reports/client/reportsclientregistration.h"

#include "features/reports/client/activityreportrows.h"
#include "features/reports/client/headerfooterfuncs.h"
#include "features/reports/client/tdmactivityreportclient.h"
#include "features/reports/client/tdminventoryreportclient.h"
#include "features/reports/client/tdmprofilereportclient.h"
#include "features/reports/client/tdmrescardreportclient.h"
#include "features/settings/client/headerfootermergefields.h"

namespace {

// Every process that makes report windows runs the registration; a second run finds the classes there.
template <typename T>
void registerOnce()
{
    if (!TDMBaseLocalDatasnap::FindDMClass(T::ServerModuleName()))
        TDMBaseLocalDatasnap::RegisterDM<T>();
}

/// The documents' captions, as the branch header/footer designs offer them.
class DocumentMergeFields final : public HeaderFooterMergeFields
{
public:
    QStringList DocumentCaptions(int setupInd, TCountryCodeType edition) const override
    {
        QStringList captions;
        HeaderFooterFuncs::GetBranchDocumentFieldCaptions(captions, setupInd, edition);
        return captions;
    }
};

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
    static DocumentMergeFields mergeFields;
    HeaderFooterMergeFields::SetInstance(&mergeFields);
}
