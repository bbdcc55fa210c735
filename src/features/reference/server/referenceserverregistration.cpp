/*
 * Makes the reference modules and methods known to the application server by passing them to its
 * registry one by one. The table declarations go to the column catalogue first, then come the
 * modules registered with an explicit kind, the provider modules, and finally two sets of served
 * methods. Each module line ties a class, given as the template argument, to the name string it is
 * registered under. A new module needs both its include and its line here.
 */
#include "features/reference/server/referenceserverregistration.h"

#include "features/query/model/cataloguedeclarations.h"
#include "features/reference/model/referencetables.h"

#include "features/reference/server/citycodemethods.h"
#include "features/reference/server/currencyconvmethods.h"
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
#include "features/reference/server/tdmrescardmandatorymfserver.h"
#include "features/reference/server/tdmrescardmandatoryserver.h"
#include "features/reference/server/tdmrescardmorefieldcatsserver.h"
#include "features/reference/server/tdmrescardmorefielditemsserver.h"
#include "features/reference/server/tdmselectbranchserver.h"
#include "features/reference/server/tdmservercitycode.h"
#include "features/reference/server/tdmservercurrencyconv.h"
#include "features/reference/server/tdmserverfarecode.h"
#include "features/reference/server/tdmserverlookupitem.h"
#include "features/reference/server/tdmserverregiontaxrate.h"
#include "features/reference/server/tdmsyncserver.h"
#include "features/reference/server/tdmurlsserver.h"
#include "server/serverregistry.h"

// The compiler does not compare a class with its string, so a misspelt name still builds; when a
// class is renamed, change both, along with the serverModule entry of its RemoteClassDeclaration.
// The catalogue covers just the tables listed in ReferenceTables::All, so a newly declared table
// must be added to that list as well.
void RegisterReferenceServer(ServerRegistry &registry)
{
    // The managers' column catalogue types the columns of these tables from their declarations.
    CatalogueDeclarations::Register(ReferenceTables::All);
    // These five modules state their kind, UpdateDataset, whereas addProviderModule below takes
    // nothing but the name.
    registry.addModule<TdmServerCityCode>("TdmServerCityCode", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerCurrencyConv>("TdmServerCurrencyConv", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerFareCode>("TdmServerFareCode", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerLookupItem>("TdmServerLookupItem", RemoteModuleKind::UpdateDataset);
    registry.addModule<TdmServerRegionTaxRate>("TdmServerRegionTaxRate", RemoteModuleKind::UpdateDataset);

    // Provider modules with no methods of their own.
    registry.addProviderModule<TdmActivityMandatoryServer>("TdmActivityMandatoryServer");
    // No constructor arguments are passed here, so a provider class has to set itself up in its
    // default constructor. TdmAirMealsServer does so by naming its table declaration.
    registry.addProviderModule<TdmAirMealsServer>("TdmAirMealsServer");
    registry.addProviderModule<TdmCardServer>("TdmCardServer");
    registry.addProviderModule<TdmChangeLogServer>("TdmChangeLogServer");
    // The string follows the capitals of the class name, not the lower-case spelling of its header
    // file.
    registry.addProviderModule<TdmCCNOLookupServer>("TdmCCNOLookupServer");
    registry.addProviderModule<TdmCityStateZipServer>("TdmCityStateZipServer");
    registry.addProviderModule<TdmDestByRegionServer>("TdmDestByRegionServer");
    registry.addProviderModule<TdmEmailSignatureServer>("TdmEmailSignatureServer");
    registry.addProviderModule<TdmGroupTypeSettingsServer>("TdmGroupTypeSettingsServer");
    registry.addProviderModule<TdmHomeHostServer>("TdmHomeHostServer");
    registry.addProviderModule<TdmLabelServer>("TdmLabelServer");
    registry.addProviderModule<TdmMarketingCategoriesServer>("TdmMarketingCategoriesServer");
    registry.addProviderModule<TdmMarketingCodesServer>("TdmMarketingCodesServer");
    registry.addProviderModule<TdmMoreFieldCatsServer>("TdmMoreFieldCatsServer");
    registry.addProviderModule<TdmMoreFieldItemsServer>("TdmMoreFieldItemsServer");
    registry.addProviderModule<TdmNewProfDefaultServer>("TdmNewProfDefaultServer");
    // This class is spelled with "Rescard" and the next one with "ResCard". Each string repeats
    // its own class's spelling, so take care when copying or aligning these lines.
    registry.addProviderModule<TdmNewRescardDefaultServer>("TdmNewRescardDefaultServer");
    registry.addProviderModule<TdmNewResCardMoreFieldDefaultServer>("TdmNewResCardMoreFieldDefaultServer");
    registry.addProviderModule<TdmPNRSettingsServer>("TdmPNRSettingsServer");
    registry.addProviderModule<TdmPrivateLabelServer>("TdmPrivateLabelServer");
    registry.addProviderModule<TdmPrivLabelSegCodesServer>("TdmPrivLabelSegCodesServer");
    registry.addProviderModule<TdmProfileMandatoryServer>("TdmProfileMandatoryServer");
    registry.addProviderModule<TdmRailServer>("TdmRailServer");
    registry.addProviderModule<TdmRegionServer>("TdmRegionServer");
    registry.addProviderModule<TdmRescardMandatoryMFServer>("TdmRescardMandatoryMFServer");
    // TdmActivityMandatoryServer, registered above, takes ThisAppType from this class. It reads it
    // through the class name and needs no instance, so the order of the two registrations does not
    // matter for it.
    registry.addProviderModule<TdmRescardMandatoryServer>("TdmRescardMandatoryServer");
    registry.addProviderModule<TdmRescardMoreFieldCatsServer>("TdmRescardMoreFieldCatsServer");
    registry.addProviderModule<TdmRescardMoreFieldItemsServer>("TdmRescardMoreFieldItemsServer");
    registry.addProviderModule<TdmSelectBranchServer>("TdmSelectBranchServer");
    // The header of this class is occasiontypeserver.h, which does not follow the naming of the
    // other module headers.
    registry.addProviderModule<TdmSpecialDateTypeServer>("TdmSpecialDateTypeServer");
    registry.addProviderModule<TdmSyncServer>("TdmSyncServer");
    registry.addProviderModule<TdmURLsServer>("TdmURLsServer");

    // Served methods are registered as whole sets, separately from the modules, so a method added
    // to CityCodeMethods::All is offered without a change here.
    registry.addMethods(CityCodeMethods::All);
    registry.addMethods(CurrencyConvMethods::All);
}
