/*
 * Makes the program's shared client modules and settings objects when they are first needed and
 * keeps each in a slot until the cache is cleared or destroyed. Making one goes through create,
 * which picks a creator, checks the class, stores the object and then prepares it. Preparation
 * links and loads objects through the same cache, so one request can make several others. Creators
 * come from the constructor, from what features registered, or from a table indexed by item
 * number. One cache exists at a time and Cache() gives it; the invoice settings slot belongs to
 * the class, not to the object.
 */
#include "features/settings/client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/client/tdmfarecodeclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmrailclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/reference/server/referencecolumns.h"
#include "features/settings/client/pnrbuildervars.h"
#include "features/settings/client/tdmclientdmfactory.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmlocalappmethods.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tkssettings.h"
#include "platform/exception.h"
#include "util/ksenvironment.h"
#include "features/settings/client/ksglobalsettings.h"
#include "util/lookuplist.h"
#include "data/dataset/field.h"

#include <QCoreApplication>

#include <iterator>
#include <map>
#include <utility>

namespace MoreFieldCatCols = ReferenceTables::MoreFieldCatCols;
namespace RescardMoreFieldCatCols = ReferenceTables::RescardMoreFieldCatCols;

namespace {

using Item = TKSCache::Item;
using Made = TKSCache::Made;

// The one living cache, not owned here: the constructor sets it and the destructor clears it.
TKSCache *g_cache = nullptr;

// As a template it yields one plain function per module class, whose address fits the create
// column of the constant table.
template <typename T>
Made newModule()
{
    return TKSCache::madeClientModule<T>();
}

// For the settings objects, which need nothing but a default constructor; their links to other
// objects are set afterwards by the line's prepare function.
template <typename T>
Made newObject()
{
    return TKSCache::made<T>(std::make_unique<T>());
}

// Called once the new object is stored: a load that fails leaves it in the cache, without rows.
using Prepare = void (*)(TKSCache &cache, void *object);

// Serves the table lines whose module needs nothing but its query prepared and one load method
// run. The load method is a template argument, so each pair of class and method gives a function
// that fits Prepare.
template <typename T, void (T::*Load)()>
void prepareAndLoad(TKSCache &, void *object)
{
    // The cast is unchecked. It holds because create compares the class of the made object with
    // the item's before it prepares it, so T must be the class named in the same table line.
    T &module = *static_cast<T *>(object);
    module.PrepareQuery();
    (module.*Load)();
}

// For a module whose rows need no lists of their own.
template <typename T>
void prepareAndRun(TKSCache &, void *object)
{
    T &module = *static_cast<T *>(object);
    module.PrepareQuery();
    module.RunQuery();
}

// Lets the settings object hold a travel type source without the module being made yet. Each call
// goes to the cache, so the module is fetched at the first request for the list, and a module made
// anew after ClearCache is found too.
class TravelTypesThroughCache final : public TravelTypeSource
{
public:
    explicit TravelTypesThroughCache(TKSCache &cache) : m_cache(cache) {}
    void GetTravelCats(NumberedTextList &list) const override { m_cache.dmTravelType().GetTravelCats(list); }

private:
    TKSCache &m_cache;
};

// Does for the profile colours what the class above does for travel types: the lookup item module
// is asked for at each call instead of being held by pointer.
class ProfileColorsThroughCache final : public ProfileColorSource
{
public:
    explicit ProfileColorsThroughCache(TKSCache &cache) : m_cache(cache) {}
    NumberedTextList profileColors() const override { return m_cache.dmKSPLookupItems().profileColors(); }

private:
    TKSCache &m_cache;
};

// The agency settings module is made and loaded here, because its address is taken. The two other
// sources are small stand-by objects that reach their modules later, so making the settings object
// does not load those lists.
void linkGlobalSettings(TKSCache &cache, void *object)
{
    auto &settings = *static_cast<TKSGlobalSettings *>(object);
    // The agency key stays with the server, which deciphers for a user with the right.
    settings.dmVelorSettings = &cache.dmVelorSettings();
    settings.dmTravelType = &cache.TravelTypesOnDemand();
    settings.dmKSPLookupItems = &cache.ProfileColorsOnDemand();
}

// Making the facade also makes the workstation and agency settings objects, and the logged-in
// user's object where there is a creator for it. The facade keeps pointers into the cache, so it
// must not be used once those items are released.
void linkSettingsFacade(TKSCache &cache, void *object)
{
    auto &facade = *static_cast<TKSSettings *>(object);
    facade.LocalMachineSettings = &cache.KSPEnviron();
    // A program without the logged-in user's object (a tool, a test) answers the agency's values.
    if (cache.IsAvailable(Item::MyLogin))
        facade.CurrentUserSettings = &cache.MyLoginSettings();
    facade.AgencySettings = &cache.GlobalSettings();
}

// The logged-in user reads the category lists of the cache's more-field modules, made and loaded here.
void linkLoggedInUser(TKSCache &cache, void *)
{
    // This runs while the user's own item is being prepared and works because create has already
    // filled the slot: MyLoginUser reads the loginUser pointer from there.
    CachedLoginUser &user = cache.MyLoginUser();
    user.SetMoreFieldsCats(&cache.dmMoreFieldCats().MoreFieldCats());
    user.SetRescardMoreFieldsCats(&cache.dmResCardMoreFieldCats().RescardMoreFieldCats());
}

// A city's province is read from the cache's city module, made and loaded when first needed.
void loadRegionTaxRates(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmRegionTaxRateClient *>(object);
    module.SetCitySource([&cache] { return &cache.dmCity(); });
    prepareAndLoad<TdmRegionTaxRateClient, &TdmRegionTaxRateClient::LoadRegionTaxRates>(cache, object);
}

// The user's own branch list follows the logged-in user's allowed branches; the default rates fall
// back to the agency settings' rates. Both are read when asked, from the cache's own objects.
void loadSelectBranch(TKSCache &cache, void *object)
{
    // The source functions below capture the cache by reference and must not be called after it is
    // gone. The cache destroys the module in its own destructor at the latest.
    auto &module = *static_cast<TdmSelectBranchClient *>(object);
    module.SetAllowedBranchesSource([&cache] {
        return cache.IsAvailable(Item::MyLogin) ? cache.MyLoginUser().BranchesAllowed() : QStringList();
    });
    // The rates are copied out at each call, so a changed agency setting counts from the next
    // request without reloading the branches.
    module.SetAgencyRatesSource([&cache] {
        const VelorSettingsValues &values = cache.dmVelorSettings().velorSettingsValues();
        return TdmSelectBranchClient::AgencyRates{values.globalGstRate, values.globalCommRate};
    });
    module.LoadBranches();
}

// Misc. 1 and 2 are rules only in some editions: the edition is the agency settings', read at each load.
void loadProfileMandatory(TKSCache &cache, void *object)
{
    // The source is set before the load, which needs the edition. GlobalSettings is asked for
    // inside the function, so nothing is made until the edition is wanted.
    auto &module = *static_cast<TdmProfileMandatoryClient *>(object);
    module.SetEditionSource([&cache] { return cache.GlobalSettings().DBCountryCode(); });
    prepareAndLoad<TdmProfileMandatoryClient, &TdmProfileMandatoryClient::LoadProfileMandatory>(cache, object);
}

// The segments of the database's edition: its stored number, read through the application methods.
void loadPrivLabelSegCodes(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmPrivLabelSegCodesClient *>(object);
    module.PrepareQuery();
    // The number has to be in place before the load on the next line. Without a connection
    // DMLocalAppMethods raises here, and the module then stays in the cache without rows.
    module.SetPrivLabelNo(cache.DMLocalAppMethods().KSWPrivateLabelNo());
    module.LoadPrivLabelSegCodes();
}

// The codes carry their category's sort number: each load of the categories reloads the cache's codes. Codes
// not made yet are left alone; their first read loads them with the current sort numbers.
void loadMarketingCategories(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmMarketingCategoriesClient *>(object);
    module.SetCodesSource([&cache]() -> TdmMarketingCodesClient * {
        // The IsCreated test must come before dmMarketingCodes, since that accessor would make and
        // load the codes merely to have them reloaded.
        return cache.IsCreated(Item::MarketingCodes) ? &cache.dmMarketingCodes() : nullptr;
    });
    prepareAndLoad<TdmMarketingCategoriesClient, &TdmMarketingCategoriesClient::LoadMarketingCategories>(cache, object);
}

// Every row of the product, its agency-wide section files named in the agency settings object.
void loadReportHeaderFooters(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmReportHeaderFooterClient *>(object);
    module.SetGlobalFileNames(&cache.GlobalSettings());
    module.PrepareQuery();
    // The parameter is set between preparing the query and loading, so that the first load already
    // reads the rows of the whole product.
    module.ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
    module.LoadReportHeaderFooters();
}

// The built-in way to make and prepare one item. A line without a create function is still needed:
// its name serves the error texts, and a creator given to the constructor or registered by a
// feature can supply the object.
struct ItemLine
{
    // Repeats the line's own position, which lets the compiler check the order of the table.
    Item item;
    /// Names the item in "The ... is not available in this version."
    const char *name;
    /// Null while the item's module is not part of the program.
    Made (*create)() = nullptr;
    // Independent of create. The logged-in user's line has no create function but does have this
    // one, so an object made by a registered creator is still linked. Null means the object is
    // used as made.
    Prepare prepare = nullptr;
};

// One line per item, in the order of Item. A module joins the cache by filling in its line.
constexpr ItemLine kItems[] = {
    {Item::KSPLookupItems, QT_TRANSLATE_NOOP("TKSCache", "Lookup item list"), newModule<TdmKSPLookupItemsClient>,
     prepareAndLoad<TdmKSPLookupItemsClient, &TdmKSPLookupItemsClient::LoadKSPLookupItems>},
    {Item::GroupTypeSettings, QT_TRANSLATE_NOOP("TKSCache", "Group type settings list"),
     newModule<TdmGroupTypeSettingsClient>,
     prepareAndLoad<TdmGroupTypeSettingsClient, &TdmGroupTypeSettingsClient::LoadGroupTypeSettings>},
    {Item::City, QT_TRANSLATE_NOOP("TKSCache", "City list"), newModule<TdmCityClient>,
     prepareAndLoad<TdmCityClient, &TdmCityClient::LoadCities>},
    {Item::Card, QT_TRANSLATE_NOOP("TKSCache", "Card list"), newModule<TdmCardClient>,
     prepareAndLoad<TdmCardClient, &TdmCardClient::LoadCards>},
    {Item::SpecialDateType, QT_TRANSLATE_NOOP("TKSCache", "Special date type list"),
     newModule<TdmSpecialDateTypeClient>,
     prepareAndLoad<TdmSpecialDateTypeClient, &TdmSpecialDateTypeClient::LoadSpecialDateTypes>},
    {Item::CityStateZip, QT_TRANSLATE_NOOP("TKSCache", "City, state and zip list"), newModule<TdmCityStateZipClient>,
     prepareAndLoad<TdmCityStateZipClient, &TdmCityStateZipClient::LoadCityStateZips>},
    {Item::DestByRegion, QT_TRANSLATE_NOOP("TKSCache", "Destination by region list"), newModule<TdmDestByRegionClient>,
     prepareAndLoad<TdmDestByRegionClient, &TdmDestByRegionClient::LoadDestByRegions>},
    {Item::MoreFieldCats, QT_TRANSLATE_NOOP("TKSCache", "Profile more-field category list"),
     newModule<TdmMoreFieldCatsClient>,
     prepareAndLoad<TdmMoreFieldCatsClient, &TdmMoreFieldCatsClient::LoadMoreFieldCats>},
    {Item::ResCardMoreFieldCats, QT_TRANSLATE_NOOP("TKSCache", "Res card more-field category list"),
     newModule<TdmRescardMoreFieldCatsClient>,
     prepareAndLoad<TdmRescardMoreFieldCatsClient, &TdmRescardMoreFieldCatsClient::LoadRescardMoreFieldCats>},
    {Item::VelorSettings, QT_TRANSLATE_NOOP("TKSCache", "Agency settings module"), newModule<TdmVelorSettingsClient>,
     prepareAndLoad<TdmVelorSettingsClient, &TdmVelorSettingsClient::LoadVelorSettings>},
    {Item::URLs, QT_TRANSLATE_NOOP("TKSCache", "Web link list"), newModule<TdmURLsClient>},
    {Item::Sync, QT_TRANSLATE_NOOP("TKSCache", "Database synchronisation module"), newModule<TdmSyncClient>},
    {Item::MarketingCategories, QT_TRANSLATE_NOOP("TKSCache", "Marketing category list"),
     newModule<TdmMarketingCategoriesClient>, loadMarketingCategories},
    {Item::PrivateLabel, QT_TRANSLATE_NOOP("TKSCache", "Private-label settings module"),
     newModule<TdmPrivateLabelClient>},
    {Item::ProfMandatory, QT_TRANSLATE_NOOP("TKSCache", "Profile mandatory-field rule list"),
     newModule<TdmProfileMandatoryClient>, loadProfileMandatory},
    {Item::ActMandatory, QT_TRANSLATE_NOOP("TKSCache", "Activity mandatory-field rule list"),
     newModule<TdmActivityMandatoryClient>,
     prepareAndLoad<TdmActivityMandatoryClient, &TdmActivityMandatoryClient::LoadActivityMandatory>},
    {Item::ResMandatory, QT_TRANSLATE_NOOP("TKSCache", "Res card mandatory-field rule list"),
     newModule<TdmRescardMandatoryClient>,
     prepareAndLoad<TdmRescardMandatoryClient, &TdmRescardMandatoryClient::LoadRescardMandatory>},
    {Item::TravelType, QT_TRANSLATE_NOOP("TKSCache", "Travel type list"), newModule<TdmTravelTypeClient>,
     prepareAndLoad<TdmTravelTypeClient, &TdmTravelTypeClient::LoadTravelTypes>},
    {Item::TWProvider, QT_TRANSLATE_NOOP("TKSCache", "Supplier connection provider list")},
    {Item::AirMeals, QT_TRANSLATE_NOOP("TKSCache", "Air meal list"), newModule<TdmAirMealsClient>,
     prepareAndLoad<TdmAirMealsClient, &TdmAirMealsClient::LoadAirMeals>},
    {Item::Groups, QT_TRANSLATE_NOOP("TKSCache", "Group list"), newModule<TdmGroupsClient>,
     prepareAndLoad<TdmGroupsClient, &TdmGroupsClient::LoadGroups>},
    {Item::RegionTaxRate, QT_TRANSLATE_NOOP("TKSCache", "Region tax rate list"), newModule<TdmRegionTaxRateClient>,
     loadRegionTaxRates},
    {Item::NewProfDefault, QT_TRANSLATE_NOOP("TKSCache", "New profile default list"),
     newModule<TdmNewProfDefaultClient>,
     prepareAndLoad<TdmNewProfDefaultClient, &TdmNewProfDefaultClient::LoadNewProfDefaults>},
    {Item::NewRescardDefault, QT_TRANSLATE_NOOP("TKSCache", "New res card default list"),
     newModule<TdmNewRescardDefaultClient>,
     prepareAndLoad<TdmNewRescardDefaultClient, &TdmNewRescardDefaultClient::LoadNewRescardDefault>},
    {Item::HomeHost, QT_TRANSLATE_NOOP("TKSCache", "Home host list"), newModule<TdmHomeHostClient>,
     prepareAndLoad<TdmHomeHostClient, &TdmHomeHostClient::LoadHomeHosts>},
    {Item::SelectProfile, QT_TRANSLATE_NOOP("TKSCache", "Profile lookup list")},
    {Item::ConvRate, QT_TRANSLATE_NOOP("TKSCache", "Conversion rate list"), newModule<TdmConvRateClient>,
     prepareAndLoad<TdmConvRateClient, &TdmConvRateClient::LoadConvRates>},
    {Item::ReportHeaderFooter, QT_TRANSLATE_NOOP("TKSCache", "Report header/footer list"),
     newModule<TdmReportHeaderFooterClient>, loadReportHeaderFooters},
    {Item::SelectUserProfile, QT_TRANSLATE_NOOP("TKSCache", "User lookup list")},
    {Item::Views, QT_TRANSLATE_NOOP("TKSCache", "Saved view list")},
    {Item::Columns, QT_TRANSLATE_NOOP("TKSCache", "Column group list")},
    {Item::PrivLabelSegCodes, QT_TRANSLATE_NOOP("TKSCache", "Partner segmentation code list"),
     newModule<TdmPrivLabelSegCodesClient>, loadPrivLabelSegCodes},
    {Item::SelectProfileAirline, QT_TRANSLATE_NOOP("TKSCache", "Airline lookup list")},
    {Item::CCNOLookup, QT_TRANSLATE_NOOP("TKSCache", "Card number lookup list"), newModule<TdmCCNOLookupClient>,
     prepareAndLoad<TdmCCNOLookupClient, &TdmCCNOLookupClient::LoadCCNos>},
    {Item::SelectRescard, QT_TRANSLATE_NOOP("TKSCache", "Res card lookup list")},
    {Item::SelectActivity, QT_TRANSLATE_NOOP("TKSCache", "Activity lookup list")},
    {Item::SelectBranch, QT_TRANSLATE_NOOP("TKSCache", "Branch lookup list"), newModule<TdmSelectBranchClient>,
     loadSelectBranch},
    {Item::Rail, QT_TRANSLATE_NOOP("TKSCache", "Rail list"), newModule<TdmRailClient>,
     prepareAndLoad<TdmRailClient, &TdmRailClient::LoadRail>},
    {Item::MarketingCodes, QT_TRANSLATE_NOOP("TKSCache", "Marketing code list"), newModule<TdmMarketingCodesClient>,
     prepareAndLoad<TdmMarketingCodesClient, &TdmMarketingCodesClient::LoadMarketingCodes>},
    {Item::UserTidewire, QT_TRANSLATE_NOOP("TKSCache", "User supplier login list")},
    {Item::PNRSettings, QT_TRANSLATE_NOOP("TKSCache", "PNR settings list"), newModule<TdmPNRSettingsClient>,
     prepareAndRun<TdmPNRSettingsClient>},
    {Item::SelectProfileInterfaceID, QT_TRANSLATE_NOOP("TKSCache", "Profile interface ID lookup list")},
    {Item::MyLogin, QT_TRANSLATE_NOOP("TKSCache", "Logged-in user's security object"), nullptr, linkLoggedInUser},
    {Item::GlobalSettings, QT_TRANSLATE_NOOP("TKSCache", "Agency settings object"), newObject<TKSGlobalSettings>,
     linkGlobalSettings},
    {Item::KSPEnviron, QT_TRANSLATE_NOOP("TKSCache", "Workstation settings object"), newObject<TKSEnvironment>},
    {Item::KSSettings, QT_TRANSLATE_NOOP("TKSCache", "Settings facade"), newObject<TKSSettings>, linkSettingsFacade},
    {Item::SelectProfileCards, QT_TRANSLATE_NOOP("TKSCache", "Profile card lookup list")},
    {Item::EmailSignature, QT_TRANSLATE_NOOP("TKSCache", "E-mail signature list"), newModule<TdmEmailSignatureClient>,
     prepareAndLoad<TdmEmailSignatureClient, &TdmEmailSignatureClient::LoadEmailSignatures>},
    {Item::FareCode, QT_TRANSLATE_NOOP("TKSCache", "Fare code list"), newModule<TdmFareCodeClient>},
    {Item::InvoiceGlobalSettings, QT_TRANSLATE_NOOP("TKSCache", "Invoice settings module"),
     newModule<TDMLocalGlobalSettings>},
};

// Evaluated while compiling. itemLine takes the item's number as the index, so two swapped lines
// would make one module under the other's name; here such a swap stops the build.
constexpr bool linesInItemOrder()
{
    for (std::size_t i = 0; i < std::size(kItems); ++i) {
        if (kItems[i].item != Item(i))
            return false;
    }
    // The loop cannot see a line missing at the end, since all lines before it match their index.
    // Comparing the size with Count catches that, for instance a new last item without a line.
    return std::size(kItems) == std::size_t(Item::Count);
}
static_assert(linesInItemOrder(), "one line per item, in the order of Item");

// The index is not checked, so `which` must be a real item; Item::Count is the number of lines and
// not one of them.
const ItemLine &itemLine(Item which)
{
    return kItems[std::size_t(which)];
}

// What one feature supplies for an item. Either function may be empty: create and prepare each
// test their own part and fall back to the table line for it.
struct RegisteredEntry
{
    TKSCache::Creator create;
    TKSCache::Preparer prepare;
};

// What the features registered, filled at start-up on the user-interface thread.
std::map<Item, RegisteredEntry> &registeredEntries()
{
    // Built at the first call, so a registration made during static initialisation finds a ready
    // map whatever order the source files are initialised in. No lock guards it.
    static std::map<Item, RegisteredEntry> entries;
    return entries;
}

} // namespace

// Kept outside m_slots so that the static InvoiceGlobalSettingDM can answer without a cache
// object. ClearCache empties it along with the others.
TKSCache::Slot TKSCache::s_invoiceSettings;

// Reads the process-wide connection and turns a missing one into an error for the user, so callers
// get a reference they need not test. DMAppServerClient differs in that it asks the cache's own
// factory.
TDMAppServerClient &TKSCache::ProcessConnectionManager()
{
    TDMAppServerClient *manager = ProcessAppServerClient();
    if (!manager)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *manager;
}

// A second registration for the same item replaces both functions of the first. An object already
// in the cache is neither remade nor prepared again.
void TKSCache::RegisterEntry(Item item, Creator create, Preparer prepare)
{
    registeredEntries()[item] = RegisteredEntry{std::move(create), std::move(prepare)};
}

// Affects later creations only; an object the entry has already made stays in its slot until it is
// released. An item that was never registered is ignored.
void TKSCache::UnregisterEntry(Item item)
{
    registeredEntries().erase(item);
}

// Null before a cache is constructed and again after it is destroyed, so callers outside its
// lifetime must test the result.
TKSCache *Cache()
{
    return g_cache;
}

// Never makes the module: the answer is null until AssignInvoiceGlobalSettingDM or another request
// has filled the slot, and null again after ClearCache. The cast relies on the class check in
// create.
TDMLocalGlobalSettings *TKSCache::InvoiceGlobalSettingDM()
{
    return static_cast<TDMLocalGlobalSettings *>(s_invoiceSettings.object);
}

// The given creators win over registered ones and over the table, which lets a caller replace
// single items. A second cache is refused before g_cache changes, and as its destructor does not
// run then, the first one stays in place.
TKSCache::TKSCache(std::map<Item, Creator> creators)
    : m_creators(std::move(creators))
{
    if (g_cache) {
        throw Exception(
            QCoreApplication::translate("TKSCache", "Only one instance of %1 is allowed.").arg(QStringLiteral("TKSCache")));
    }
    g_cache = this;
}

// Made once and kept by the cache, not by a slot, so the pointer given to the settings object
// outlasts ClearCache and is valid as long as the cache itself.
const TravelTypeSource &TKSCache::TravelTypesOnDemand()
{
    if (!m_travelTypesOnDemand)
        m_travelTypesOnDemand = std::make_unique<TravelTypesThroughCache>(*this);
    return *m_travelTypesOnDemand;
}

// Has the same lifetime as the travel type source: built at the first call and then the same
// object until the cache is destroyed.
const ProfileColorSource &TKSCache::ProfileColorsOnDemand()
{
    if (!m_profileColorsOnDemand)
        m_profileColorsOnDemand = std::make_unique<ProfileColorsThroughCache>(*this);
    return *m_profileColorsOnDemand;
}

TKSCache::~TKSCache()
{
    // The items go first, while Cache() still gives this object, so code run by their destructors
    // does not find a null cache.
    ClearCache();
    if (g_cache == this)
        g_cache = nullptr;
}

// Shares the choice of slot with the const overload, so the exception for the invoice settings is
// written once. Casting const away is allowed because this object is not const here.
TKSCache::Slot &TKSCache::slot(Item which)
{
    return const_cast<Slot &>(std::as_const(*this).slot(which));
}

const TKSCache::Slot &TKSCache::slot(Item which) const
{
    // All other items live in the object's own array; this one goes to the class-wide slot, so its
    // place in m_slots is not used.
    if (which == Item::InvoiceGlobalSettings)
        return s_invoiceSettings;
    return m_slots[std::size_t(which)];
}

// Only looks at the slot and never makes anything, so it can be used to avoid loading a list
// nobody has asked for.
bool TKSCache::IsCreated(Item which) const
{
    return slot(which).object != nullptr;
}

// Looks for a source of the object, not for the object itself: nothing is made, and an item can be
// available long before it is created. The link functions use it to treat the logged-in user as
// optional.
bool TKSCache::IsAvailable(Item which) const
{
    return m_creators.count(which) > 0 || registeredEntries().count(which) > 0 || itemLine(which).create != nullptr;
}

// Makes the item anew and fills its slot. `itemClass` identifies the class the caller will cast
// to, and the object is refused when its creator reports another one. Nothing is stored when the
// creator raises or the check fails.
void *TKSCache::create(Item which, const void *itemClass)
{
    const ItemLine &line = itemLine(which);
    const auto &registered = registeredEntries();
    const auto entry = registered.find(which);
    Made made;
    // The first source found wins: a creator given to the constructor, then a registered one, then
    // the table's. With both a given and a registered creator, the registered one is not called,
    // though its preparation still is.
    if (auto given = m_creators.find(which); given != m_creators.end())
        made = given->second();
    else if (entry != registered.end() && entry->second.create)
        made = entry->second.create();
    else if (line.create)
        made = line.create();
    else
        throw Exception(QCoreApplication::translate("TKSCache", "The %1 is not available in this version.")
                            .arg(QCoreApplication::translate("TKSCache", line.name)));

    // Our bug, not the user's: a creator made another class than the item's.
    if (made.itemClass != itemClass || !made.object)
        throw Exception(QStringLiteral("The %1 was made as the wrong class.").arg(QString::fromLatin1(line.name)));

    // The slot is filled before the preparation runs, because preparing may ask the cache for this
    // same item, as linkLoggedInUser does. Filled later, loginUser would still be null at that
    // point.
    Slot &target = slot(which);
    target.owner = std::move(made.owner);
    target.object = made.object;
    target.loginSettings = made.loginSettings;
    target.loginUser = made.loginUser;
    // May make and prepare further items before it returns. When it raises, the caller gets the
    // exception while the object stays stored.
    prepare(which, target.object);
    return target.object;
}

void TKSCache::prepare(Item which, void *object)
{
    // The owning feature's preparation where it registered one, else the table's own (which links the
    // logged-in user, whoever makes it).
    const auto &registered = registeredEntries();
    // A registered preparation replaces the one in the table and is not added to it. A feature
    // that registers one for the logged-in user must therefore set the more-field category lists
    // itself.
    if (const auto entry = registered.find(which); entry != registered.end() && entry->second.prepare) {
        entry->second.prepare(*this, object);
        return;
    }
    if (const ItemLine &line = itemLine(which); line.prepare)
        line.prepare(*this, object);
}

// Empties one slot and destroys its object; a slot that is already empty is left as it is.
void TKSCache::release(Item which)
{
    Slot &target = slot(which);
    // Ownership moves to a local first, so the slot reads as not created while the destructor
    // runs. Code called from that destructor then finds no pointer to a half-destroyed object.
    auto owner = std::move(target.owner);
    target.owner = {nullptr, nullptr};
    target.object = nullptr;
    target.loginSettings = nullptr;
    target.loginUser = nullptr;
    owner.reset();
}

// The call to MyLogin comes first because it makes the object when needed, and creating it is what
// fills the loginSettings pointer read next. The reference is valid until the item is released.
const LoginSettingsSource &TKSCache::MyLoginSettings()
{
    MyLogin();
    const LoginSettingsSource *settings = slot(Item::MyLogin).loginSettings;
    // Our bug, not the user's: the logged-in user's class always carries the user's settings.
    if (!settings)
        throw Exception(QStringLiteral("The logged-in user's object carries no user settings."));
    return *settings;
}

// Works like MyLoginSettings but gives the user through the interface the cache links lists to. It
// too raises when no creator exists for the logged-in user.
CachedLoginUser &TKSCache::MyLoginUser()
{
    MyLogin();
    CachedLoginUser *user = slot(Item::MyLogin).loginUser;
    // Our bug, not the user's: the logged-in user's class is always one the cache links.
    if (!user)
        throw Exception(QStringLiteral("The logged-in user's object is not one the cache links."));
    return *user;
}

// The date comes from the agency settings object, which is made here if it does not exist yet; no
// separate call asks the server for it.
QDate TKSCache::AppServer_EOPDate()
{
    return GlobalSettings().GlobalJEDate;
}

// Releases in the order of Item, not by dependency: the agency settings module goes before the
// settings object that points to it. Destructors of cached objects must therefore not use what
// they were linked to, and references taken from the cache earlier are invalid afterwards.
void TKSCache::ClearCache()
{
    for (std::size_t i = 0; i < std::size_t(Item::Count); ++i)
        release(Item(i));
}

void TKSCache::AssignInvoiceGlobalSettingDM()
{
    // The result is dropped on purpose: the call is made for its effect of filling the class-wide
    // slot, from which InvoiceGlobalSettingDM then answers.
    item<TDMLocalGlobalSettings>(Item::InvoiceGlobalSettings);
}

// Settles how reminders reach this workstation. A workstation choice of 1, 2 or 3 beats the
// agency's; then choices that need database events, or are unknown, are turned into polling. For
// example, with workstation -1, the old switch off, agency amIBEvents and events enabled, the
// candidate is atGlobalIBEvents and the result atOverrideWithPolling; with events not enabled it
// is atLocalPolling.
TAlarmType TKSCache::GetAlarmType()
{
    const TKSEnvironment &workstation = KSPEnviron();
    const TKSGlobalSettings &agency = GlobalSettings();

    TAlarmType candidate = TAlarmType::atUnknown;
    switch (workstation.ReminderAlarmMechanism) {
    case 1:
        candidate = TAlarmType::atLocalIBEvents;
        break;
    case 2:
        candidate = TAlarmType::atLocalPolling;
        break;
    case 3:
        candidate = TAlarmType::atLocalDisabled;
        break;
    default:
        // Reached for all workstation values other than 1, 2 and 3, so -1 and 0 both leave the
        // choice to the agency.
        switch (agency.AlarmSettings().Mechanism) {
        case TAlarmMechanism::amDisabled:
            candidate = TAlarmType::atGlobalDisabled;
            break;
        case TAlarmMechanism::amIBEvents:
            candidate = TAlarmType::atGlobalIBEvents;
            break;
        case TAlarmMechanism::amPolling:
            candidate = TAlarmType::atGlobalPolling;
            break;
        case TAlarmMechanism::amUnknown:
            candidate = TAlarmType::atUnknown;
            break;
        }
        break;
    }

    // Worked out once, before the candidate can change. Polling and disabled choices are not in
    // it, so they pass through the rest of the method unchanged.
    const bool eventsOrUnknown = candidate == TAlarmType::atUnknown || candidate == TAlarmType::atGlobalIBEvents ||
                                 candidate == TAlarmType::atLocalIBEvents;
    // The older workstation switch counts only while the mechanism is -1. It leads to local
    // polling even where the agency has events enabled, and does not override an agency that polls
    // or has alarms disabled.
    if (workstation.ReminderAlarmMechanism == -1 && workstation.DisableIBEvents_OLD && eventsOrUnknown)
        return TAlarmType::atLocalPolling;
    // Without events, both event choices and the unknown one become local polling. With events,
    // only the unknown one does, and the event choices go on to the override below.
    if (!agency.DBEventsEnabled) {
        if (eventsOrUnknown)
            candidate = TAlarmType::atLocalPolling;
    } else if (candidate == TAlarmType::atUnknown) {
        candidate = TAlarmType::atLocalPolling;
    }
    // Database events are never used for alarms: what would use them polls instead.
    if (candidate == TAlarmType::atGlobalIBEvents || candidate == TAlarmType::atLocalIBEvents)
        return TAlarmType::atOverrideWithPolling;
    return candidate;
}

// Fills the list with 1000 entries: a blank one that stands for no choice with the number 0, then
// "UDID 1" to "UDID 999", each carrying its own number.
void TKSCache::SetupUdidList(LookupList &L)
{
    L.clear();
    L.add(QStringLiteral(" "), 0);
    for (int udid = 1; udid <= 999; ++udid)
        L.add(QStringLiteral("UDID ") + QString::number(udid), udid);
}

void TKSCache::SetupMoreFieldCatList(LookupList &L)
{
    L.clear();
    L.add(QStringLiteral(" "), 0);
    // Read by row, so the module's cursor and its controls stay as they are.
    DataSet &rows = dmMoreFieldCats().GetMainQueryDataset();
    // A dataset that is not open leaves the list with its blank entry alone, so the user can still
    // pick no category.
    if (!rows.isActive())
        return;
    // The fields are looked up by name once, ahead of the loop, and then used for each row.
    const Field &name = rows.fieldByName(QStringLiteral("CATEGORY"));
    const Field &number = rows.fieldByName(MoreFieldCatCols::MOREFIELDCATNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}

// Builds a lookup from category number to UDID number: a row with category 12 and UDID 7 adds the
// text "12" with the value 7. There is no blank entry, unlike in the lists offered for choice, and
// the list stays empty when the dataset is not open.
void TKSCache::RefreshResMFCatUdidNoList(LookupList &L)
{
    L.clear();
    DataSet &rows = dmResCardMoreFieldCats().GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(RescardMoreFieldCatCols::RESCARDMOREFIELDCATNO);
    const Field &udid = rows.fieldByName(RescardMoreFieldCatCols::UDIDNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, number).toString(), rows.valueAt(row, udid).toLongLong());
}

// Takes a snapshot for the PNR builder. Later changes to the user or the agency settings reach
// these variables only when this is called again.
void TKSCache::CachePNRVars()
{
    // The user and the agency settings are fetched before the first assignment, so when either
    // cannot be made the variables keep their former values.
    CachedLoginUser &user = MyLoginUser();
    const TKSGlobalSettings &agency = GlobalSettings();
    PNRBuilderVars &vars = PNRBuilderVars::Current();
    vars.LoginName = user.LoginName();
    vars.MaskCreditCardNos = user.MaskCreditCardNos();
    vars.DefAreaCode = agency.DefAreaCode();
    vars.DefCountryCode = agency.DefCountryCode();
    // Empty: the cache never gives the agency's key to the settings object on a workstation.
    vars.CipherKeyBlock = agency.CipherKey();
    vars.DBCountryCode = agency.DBCountryCode();
    // Needs the category module, which is made and loaded here if no one has asked for it yet.
    vars.ProfileMoreFieldCatCount = dmMoreFieldCats().MoreFieldCats().Count();
}

// Gives the connection of the factory this cache was set up with, and raises the user's error text
// when it has no factory.
TDMAppServerClient &TKSCache::DMAppServerClient()
{
    if (!m_dmFactory)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *m_dmFactory->dmDBConnection();
}

// A missing factory and a factory without application methods end in the same message, since
// either way the database cannot be asked. The version methods below rely on this and make no test
// of their own.
TDMLocalAppMethods &TKSCache::DMLocalAppMethods()
{
    TDMLocalAppMethods *appMethods = m_dmFactory ? m_dmFactory->dmLocalAppMethods() : nullptr;
    if (!appMethods)
        throw Exception(QCoreApplication::translate("TKSCache", "There is no connection to the database."));
    return *appMethods;
}

// Goes through DMLocalAppMethods at each call and keeps no copy; without a connection it raises
// instead of returning a number such as 0.
int TKSCache::DBServerVersion()
{
    return DMLocalAppMethods().DBServerVersion();
}

QString TKSCache::DBServerVersionStr()
{
    return DMLocalAppMethods().DBServerVersionStr();
}

QString TKSCache::DBClientVersionStr()
{
    return DMLocalAppMethods().DBClientVersionStr();
}

// Like the other version methods, it raises when there is no connection, so callers need a
// database connection before they ask.
int TKSCache::DBODSVersion()
{
    return DMLocalAppMethods().DBODSVersion();
}
