/*
 * Builds the fixed table that pairs the class names of provider modules with functions that create
 * them. makeProviderModule is instantiated for the type in each row, and hostedProviderModules()
 * stores the address of that instance beside the name as a plain function pointer. Building the
 * table therefore constructs no module: one comes into being when somebody calls a row's create.
 * The table is built at the first call and shared read-only by later ones. To host another module,
 * include its server header and add one row.
 */
#include "appserver/hostedprovidermodules.h"

#include "features/accounting/server/tdmselectitininvremarksserver.h"
#include "features/activities/server/tdmselectactivityserver.h"
#include "features/profiles/server/tdmpurgeserver.h"
#include "features/profiles/server/tdmselectprofileairlineserver.h"
#include "features/profiles/server/tdmselectprofilecardsserver.h"
#include "features/profiles/server/tdmselectprofileremarksserver.h"
#include "features/profiles/server/tdmselectprofileserver.h"
#include "features/profiles/server/tdmselecttravelerserver.h"
#include "features/profiles/server/tdmservertidewireproviders.h"
#include "features/profiles/server/tselectpnrentryserver.h"
#include "features/query/server/tdmcolumnsserver.h"
#include "features/dashboard/server/tdmdashsettingsserver.h"
#include "features/reference/server/occasiontypeserver.h"
#include "features/reference/server/tdmactivitymandatoryserver.h"
#include "features/reference/server/tdmairmealsserver.h"
#include "features/reference/server/tdmcardserver.h"
#include "features/reference/server/tdmccnolookupserver.h"
#include "features/reference/server/tdmchangelogserver.h"
#include "features/reference/server/tdmcitystatezipserver.h"
#include "features/reference/server/tdmdestbyregionserver.h"
#include "features/reference/server/tdmemailsignatureserver.h"
#include "features/reference/server/tdmgrouptypesettingsserver.h"
#include "features/reference/server/tdmhomehostserver.h"
#include "features/reference/server/tdmlabelserver.h"
#include "features/reference/server/tdmmarketingcategoriesserver.h"
#include "features/reference/server/tdmmarketingcodesserver.h"
#include "features/reference/server/tdmmorefieldcatsserver.h"
#include "features/reference/server/tdmmorefielditemsserver.h"
#include "features/reference/server/tdmnewprofdefaultserver.h"
#include "features/reference/server/tdmnewrescarddefaultserver.h"
#include "features/reference/server/tdmnewrescardmorefielddefaultserver.h"
#include "features/reference/server/tdmpnrsettingsserver.h"
#include "features/reference/server/tdmprivatelabelserver.h"
#include "features/reference/server/tdmprivlabelsegcodesserver.h"
#include "features/reference/server/tdmprofilemandatoryserver.h"
#include "features/reference/server/tdmrailserver.h"
#include "features/reference/server/tdmregionserver.h"
#include "features/reference/server/tdmreportheaderfooterserver.h"
#include "features/reference/server/tdmrescardmandatorymfserver.h"
#include "features/reference/server/tdmrescardmandatoryserver.h"
#include "features/reference/server/tdmrescardmorefieldcatsserver.h"
#include "features/reference/server/tdmrescardmorefielditemsserver.h"
#include "features/reference/server/tdmselectbranchserver.h"
#include "features/reference/server/tdmsyncserver.h"
#include "features/reference/server/tdmurlsserver.h"
#include "features/rescards/server/tdmpnrmergeserver.h"
#include "features/rescards/server/tdmselectpaymentserver.h"
#include "features/rescards/server/tdmselectrescardserver.h"
#include "features/security/server/tdmselectuserprofileserver.h"
#include "features/settings/server/tdmbranchserver.h"
#include "features/settings/server/tdmgroupsserver.h"
#include "features/settings/server/tdmtravelcatdefaultsserver.h"

namespace {

// Gives modules of different classes one common maker signature. Each instantiation is an ordinary
// function without arguments or captured state, so its address fits HostedProviderModule::create,
// and a row needs no hand-written maker. T must have a default constructor and convert to
// TdmBaseDataSnap through its pointer; a class that does not meet this fails to compile at its row
// in the table. The template sits in the unnamed namespace, so other sources reach it through the
// table's pointers.
template <typename T>
std::unique_ptr<TdmBaseDataSnap> makeProviderModule()
{
    // make_unique returns a unique_ptr<T>, which converts to the base pointer on return. The
    // caller becomes the sole owner of a new instance: two calls through the same row give two
    // independent modules, and nothing here keeps or reuses them. An exception from T's
    // constructor passes straight to the caller, with no object left behind.
    return std::make_unique<T>();
}

} // namespace

// Returns a reference to the one shared table, not a copy, so callers may keep it, or pointers to
// its rows, while the program runs. The const type keeps callers from adding or reordering rows,
// which would move the elements under others who hold them.
const std::vector<HostedProviderModule> &hostedProviderModules()
{
    // A function-local static is initialised once, at the first call, and the language makes other
    // threads that arrive meanwhile wait for it. The string and the template argument of a row are
    // written separately, and the compiler does not compare them: a row naming one class but
    // making another would still build, so change both together. Duplicate names are not detected
    // here either. The names are string literals, so the pointers stay valid and nobody frees
    // them. The rows are only roughly alphabetical; this function does not depend on their order.
    static const std::vector<HostedProviderModule> modules = {
        {"TdmActivityMandatoryServer", makeProviderModule<TdmActivityMandatoryServer>},
        {"TdmAirMealsServer", makeProviderModule<TdmAirMealsServer>},
        {"TdmBranchServer", makeProviderModule<TdmBranchServer>},
        {"TdmCardServer", makeProviderModule<TdmCardServer>},
        {"TdmChangeLogServer", makeProviderModule<TdmChangeLogServer>},
        {"TdmCCNOLookupServer", makeProviderModule<TdmCCNOLookupServer>},
        {"TdmCityStateZipServer", makeProviderModule<TdmCityStateZipServer>},
        {"TdmColumnsServer", makeProviderModule<TdmColumnsServer>},
        {"TdmDashSettingsServer", makeProviderModule<TdmDashSettingsServer>},
        {"TdmDestByRegionServer", makeProviderModule<TdmDestByRegionServer>},
        {"TdmEmailSignatureServer", makeProviderModule<TdmEmailSignatureServer>},
        {"TdmGroupsServer", makeProviderModule<TdmGroupsServer>},
        {"TdmGroupTypeSettingsServer", makeProviderModule<TdmGroupTypeSettingsServer>},
        {"TdmHomeHostServer", makeProviderModule<TdmHomeHostServer>},
        {"TdmLabelServer", makeProviderModule<TdmLabelServer>},
        {"TdmMarketingCategoriesServer", makeProviderModule<TdmMarketingCategoriesServer>},
        {"TdmMarketingCodesServer", makeProviderModule<TdmMarketingCodesServer>},
        {"TdmMoreFieldCatsServer", makeProviderModule<TdmMoreFieldCatsServer>},
        {"TdmMoreFieldItemsServer", makeProviderModule<TdmMoreFieldItemsServer>},
        {"TdmNewProfDefaultServer", makeProviderModule<TdmNewProfDefaultServer>},
        {"TdmNewRescardDefaultServer", makeProviderModule<TdmNewRescardDefaultServer>},
        {"TdmNewResCardMoreFieldDefaultServer", makeProviderModule<TdmNewResCardMoreFieldDefaultServer>},
        {"TdmPNRMergeServer", makeProviderModule<TdmPNRMergeServer>},
        {"TdmPNRSettingsServer", makeProviderModule<TdmPNRSettingsServer>},
        {"TdmPrivateLabelServer", makeProviderModule<TdmPrivateLabelServer>},
        {"TdmPrivLabelSegCodesServer", makeProviderModule<TdmPrivLabelSegCodesServer>},
        {"TdmProfileMandatoryServer", makeProviderModule<TdmProfileMandatoryServer>},
        {"TdmPurgeServer", makeProviderModule<TdmPurgeServer>},
        {"TdmRailServer", makeProviderModule<TdmRailServer>},
        {"TdmRegionServer", makeProviderModule<TdmRegionServer>},
        {"TdmReportHeaderFooterServer", makeProviderModule<TdmReportHeaderFooterServer>},
        {"TdmRescardMandatoryMFServer", makeProviderModule<TdmRescardMandatoryMFServer>},
        {"TdmRescardMandatoryServer", makeProviderModule<TdmRescardMandatoryServer>},
        {"TdmRescardMoreFieldCatsServer", makeProviderModule<TdmRescardMoreFieldCatsServer>},
        {"TdmRescardMoreFieldItemsServer", makeProviderModule<TdmRescardMoreFieldItemsServer>},
        {"TdmSelectActivityServer", makeProviderModule<TdmSelectActivityServer>},
        {"TdmSelectBranchServer", makeProviderModule<TdmSelectBranchServer>},
        {"TdmSelectItinInvRemarksServer", makeProviderModule<TdmSelectItinInvRemarksServer>},
        {"TdmSelectPaymentServer", makeProviderModule<TdmSelectPaymentServer>},
        {"TdmSelectProfileAirlineServer", makeProviderModule<TdmSelectProfileAirlineServer>},
        {"TdmSelectProfileCardsServer", makeProviderModule<TdmSelectProfileCardsServer>},
        {"TdmSelectProfileRemarksServer", makeProviderModule<TdmSelectProfileRemarksServer>},
        {"TdmSelectProfileServer", makeProviderModule<TdmSelectProfileServer>},
        {"TdmSelectRescardServer", makeProviderModule<TdmSelectRescardServer>},
        {"TdmSelectTravelerServer", makeProviderModule<TdmSelectTravelerServer>},
        {"TdmSelectUserProfileServer", makeProviderModule<TdmSelectUserProfileServer>},
        {"TdmServerTidewireProviders", makeProviderModule<TdmServerTidewireProviders>},
        {"TdmSpecialDateTypeServer", makeProviderModule<TdmSpecialDateTypeServer>},
        {"TdmSyncServer", makeProviderModule<TdmSyncServer>},
        {"TdmTravelCatDefaultsServer", makeProviderModule<TdmTravelCatDefaultsServer>},
        {"TdmURLsServer", makeProviderModule<TdmURLsServer>},
        {"TSelectPNREntryServer", makeProviderModule<TSelectPNREntryServer>},
    };
    // Later calls come straight here, with no lock for the caller to take, because the rows do not
    // change once they are built.
    return modules;
}
