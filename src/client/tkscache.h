#pragma once

#include "client/autoquerysettings.h"
#include "client/loginrights.h"
#include "client/tdmbaselocaldatasnap.h"
#include "util/countrycodetype.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>

class LoginSettingsSource;
class TMoreFieldsCats;
class TRescardMoreFieldsCats;
class TDMAppServerClient;
class TDMLocalAppMethods;
class TDMLocalGlobalSettings;
class TKSEnvironment;
class TKSGlobalSettings;
class TKSSettings;
class TdmKSPLookupItemsClient;
class TdmVelorSettingsClient;
class THyperControler;

// Handed out by the cache once their modules are part of the program; until
// then reading their property raises (see TKSCache::Item).
class TLoginSecurity;
class TdmActivityMandatoryClient;
class TdmAirMealsClient;
class TdmCCNOLookupClient;
class TdmCardClient;
class TdmCityClient;
class TdmCityStateZipClient;
class TdmColumnsClient;
class TdmConvRateClient;
class TdmDestByRegionClient;
class TdmEmailSignatureClient;
class TdmFareCodeClient;
class TdmGroupTypeSettingsClient;
class TdmGroupsClient;
class TdmHomeHostClient;
class TdmMarketingCategoriesClient;
class TdmMarketingCodesClient;
class TdmMoreFieldCatsClient;
class TdmNewProfDefaultClient;
class TdmNewRescardDefaultClient;
class TdmPNRSettingsClient;
class TdmPrivLabelSegCodesClient;
class TdmPrivateLabelClient;
class TdmProfileMandatoryClient;
class TdmRailClient;
class TdmRegionTaxRateClient;
class TdmReportHeaderFooterClient;
class TdmRescardMandatoryClient;
class TdmRescardMoreFieldCatsClient;
class TdmSelectActivityClient;
class TdmSelectBranchClient;
class TdmSelectProfileAirlineClient;
class TdmSelectProfileCardsClient;
class TdmSelectProfileClient;
class TdmSelectRescardClient;
class TdmSelectUserProfileClient;
class TdmSpecialDateTypeClient;
class TdmSyncClient;
class TdmTWProviderClient;
class TdmTravelTypeClient;
class TdmURLsClient;
class TdmUserTidewireClient;
class TdmViewsClient;

/**
 * What the cache hands to and reads from the logged-in user's object, whose
 * class belongs to a feature above the cache: the two more-field category
 * lists (not owned; the cache's modules keep them) and what the PNR builder
 * takes from the user.
 */
class CachedLoginUser : public LoginRights
{
public:
    virtual void SetMoreFieldsCats(TMoreFieldsCats *cats) = 0;
    virtual void SetRescardMoreFieldsCats(TRescardMoreFieldsCats *cats) = 0;
    virtual bool MaskCreditCardNos() const = 0;
    /// The user's own defaults, as the settings facade reads them.
    virtual const LoginSettingsSource &LoginSettings() const = 0;
};

/**
 * What the frameworks below the features read of the agency settings object,
 * whose class belongs to the settings feature: the database's edition, the
 * identity numbers the agency shows and what the profile filters offer.
 */
class CachedAgencySettings
{
public:
    virtual ~CachedAgencySettings() = default;
    virtual TCountryCodeType DBCountryCode() const = 0;
    virtual bool DisplayAssociateId() const = 0;
    virtual bool DisplayMembershipId() const = 0;
    /// The travel categories' names, each once, as the profile filters offer them.
    virtual QStringList TravelCategoryNames() const = 0;
    /// Whether the profile filters offer the phone, fax, e-mail and social media marketing permissions.
    virtual bool IncPhoneMarkPerm() const = 0;
    virtual bool IncFAXMarkPerm() const = 0;
    virtual bool IncEmailMarkPerm() const = 0;
    virtual bool IncSocialMediaMarkPerm() const = 0;
    /// Whether a merge of a profile past its credit limit asks first.
    virtual bool CreditLimitPrompting() const = 0;
};

/**
 * What the cache reads of the program's module factory: the connection
 * manager the cache's modules are made on and the application-methods module.
 */
class CachedModuleFactory
{
public:
    virtual ~CachedModuleFactory() = default;
    virtual TDMAppServerClient *dmDBConnection() = 0;
    /// Null until dmDBConnection has been read once.
    virtual TDMLocalAppMethods *dmLocalAppMethods() const = 0;
};

/**
 * The application cache: the one object through which screens reach the
 * agency's reference data, settings objects and the logged-in user. Each
 * object is made and loaded on its first read and then kept, so a lookup
 * table is read once per login however many screens use it; ClearCache drops
 * everything and the next read reads the database again.
 *
 * One instance at a time (Cache() answers it). Modules are made on the
 * process-wide connection manager (ProcessAppServerClient). The cache owns
 * what it makes; dmFactory and hcUserDefine are only referenced. Used on the
 * user-interface thread only.
 *
 * What the cache hands out is listed once, in Item, and made by the entry
 * the feature owning the item's class registers (RegisterEntry) from its
 * client registration: an item no feature of this version registered raises
 * "The ... is not available in this version." on every read.
 */
class TKSCache
{
public:
    /// Everything the cache makes, in the order ClearCache releases it.
    enum class Item {
        KSPLookupItems,
        GroupTypeSettings,
        City,
        Card,
        SpecialDateType,
        CityStateZip,
        DestByRegion,
        MoreFieldCats,
        ResCardMoreFieldCats,
        VelorSettings,
        URLs,
        Sync,
        MarketingCategories,
        PrivateLabel,
        ProfMandatory,
        ActMandatory,
        ResMandatory,
        TravelType,
        TWProvider,
        AirMeals,
        Groups,
        RegionTaxRate,
        NewProfDefault,
        NewRescardDefault,
        HomeHost,
        SelectProfile,
        ConvRate,
        ReportHeaderFooter,
        SelectUserProfile,
        Views,
        Columns,
        PrivLabelSegCodes,
        SelectProfileAirline,
        CCNOLookup,
        SelectRescard,
        SelectActivity,
        SelectBranch,
        Rail,
        MarketingCodes,
        UserTidewire,
        PNRSettings,
        SelectProfileInterfaceID,
        MyLogin,
        GlobalSettings,
        KSPEnviron,
        KSSettings,
        SelectProfileCards,
        EmailSignature,
        FareCode,
        /// Process-wide rather than the cache's own, but released by ClearCache, last.
        InvoiceGlobalSettings,
        Count
    };

    /// A made object: its owner (freeing it as its own class) and its address as the item's class.
    struct Made
    {
        std::unique_ptr<void, void (*)(void *)> owner{nullptr, nullptr};
        void *object = nullptr;
        const void *itemClass = nullptr;
        /// The object as the logged-in user the cache links, when its class is one.
        CachedLoginUser *loginUser = nullptr;
        /// The object as the agency settings, when its class is one.
        const CachedAgencySettings *agencySettings = nullptr;
        /// The object as the managers' auto-query switches, when its class answers them.
        const AutoQuerySettings *autoQuery = nullptr;
    };
    /// Makes the object of one item; the cache then links or loads it.
    using Creator = std::function<Made()>;
    /// Links a newly made object to the cache's other objects and loads it; a load that fails leaves it made.
    using Preparer = std::function<void(TKSCache &cache, void *object)>;

    /**
     * How the feature that owns an item's class makes and prepares it. Each
     * feature registers its items at start-up; an item registered again is
     * made the new way from then on. Creators handed to a cache's constructor
     * take precedence over registered ones.
     */
    static void RegisterEntry(Item item, Creator create, Preparer prepare = {});
    /// Forgets the registered way of making `item`; it is not available again until registered.
    static void UnregisterEntry(Item item);

    /// Wraps `object` as the object of an item of class `T` (`U` is `T` or derives from it).
    template <typename T, typename U>
    static Made made(std::unique_ptr<U> object)
    {
        T *asItem = object.get();
        CachedLoginUser *loginUser = nullptr;
        const CachedAgencySettings *agencySettings = nullptr;
        const AutoQuerySettings *autoQuery = nullptr;
        if constexpr (std::is_base_of_v<CachedLoginUser, T>)
            loginUser = asItem;
        if constexpr (std::is_base_of_v<CachedAgencySettings, T>)
            agencySettings = asItem;
        if constexpr (std::is_base_of_v<AutoQuerySettings, T>)
            autoQuery = asItem;
        return Made{{object.release(), [](void *p) { delete static_cast<U *>(p); }}, asItem, &itemClassTag<T>, loginUser,
                    agencySettings, autoQuery};
    }

    /// A new client module of class `T` on the process-wide connection manager, as the object of an item of `T`;
    /// raises "There is no connection to the database." without a manager.
    template <typename T>
    static Made madeClientModule()
    {
        return made<T>(CreateClientDM<T>(&ProcessConnectionManager()));
    }
    /// The process-wide connection manager; raises "There is no connection to the database." without one.
    static TDMAppServerClient &ProcessConnectionManager();

    /// A preparation that prepares the query of a module of class `T` and loads its rows with `Load`; a load
    /// that fails leaves the module made, without rows.
    template <typename T, void (T::*Load)()>
    static void PrepareAndLoad(TKSCache &, void *object)
    {
        T &module = *static_cast<T *>(object);
        module.PrepareQuery();
        (module.*Load)();
    }

    /**
     * Raises "Only one instance of TKSCache is allowed." while another cache
     * exists. `creators` replace how the named items are made (each must make
     * the item's class); the others are made as their features registered.
     */
    explicit TKSCache(std::map<Item, Creator> creators = {});
    /// ClearCache, then no cache exists.
    ~TKSCache();
    TKSCache(const TKSCache &) = delete;
    TKSCache &operator=(const TKSCache &) = delete;

    /**
     * Releases every object the cache made, in the order of Item, and the
     * process-wide invoice settings module last; each reference is cleared
     * before its object is freed. dmFactory and hcUserDefine stay.
     */
    void ClearCache();
    /// True when `item` has been made and not released since.
    bool IsCreated(Item item) const;
    /// True when this version can make `item`.
    bool IsAvailable(Item item) const;

    /// Makes the process-wide invoice settings module unless it exists.
    void AssignInvoiceGlobalSettingDM();
    /// The process-wide invoice settings module; null until AssignInvoiceGlobalSettingDM and after ClearCache.
    static TDMLocalGlobalSettings *InvoiceGlobalSettingDM();

    // --- the cached objects ----------------------------------------------------------------
    TdmKSPLookupItemsClient &dmKSPLookupItems() { return item<TdmKSPLookupItemsClient>(Item::KSPLookupItems); }
    TdmKSPLookupItemsClient &dmUserDefCats() { return dmKSPLookupItems(); }
    TdmGroupsClient &dmGroups() { return item<TdmGroupsClient>(Item::Groups); }
    TdmGroupTypeSettingsClient &dmGroupTypeSettings() { return item<TdmGroupTypeSettingsClient>(Item::GroupTypeSettings); }
    TdmCityClient &dmCity() { return item<TdmCityClient>(Item::City); }
    TdmCardClient &dmCard() { return item<TdmCardClient>(Item::Card); }
    TdmSpecialDateTypeClient &dmSpecialDateType() { return item<TdmSpecialDateTypeClient>(Item::SpecialDateType); }
    TdmCityStateZipClient &dmCityStateZip() { return item<TdmCityStateZipClient>(Item::CityStateZip); }
    TdmDestByRegionClient &dmDestByRegion() { return item<TdmDestByRegionClient>(Item::DestByRegion); }
    TdmTWProviderClient &dmTWProvider() { return item<TdmTWProviderClient>(Item::TWProvider); }
    TdmAirMealsClient &dmAirMeals() { return item<TdmAirMealsClient>(Item::AirMeals); }
    TdmVelorSettingsClient &dmVelorSettings() { return item<TdmVelorSettingsClient>(Item::VelorSettings); }
    TdmURLsClient &dmURLs() { return item<TdmURLsClient>(Item::URLs); }
    TdmViewsClient &dmViews() { return item<TdmViewsClient>(Item::Views); }
    TdmColumnsClient &dmColumns() { return item<TdmColumnsClient>(Item::Columns); }
    TdmSyncClient &dmSync() { return item<TdmSyncClient>(Item::Sync); }
    TdmMarketingCategoriesClient &dmMarketingCategories()
    {
        return item<TdmMarketingCategoriesClient>(Item::MarketingCategories);
    }
    TdmMarketingCodesClient &dmMarketingCodes() { return item<TdmMarketingCodesClient>(Item::MarketingCodes); }
    TdmPrivateLabelClient &dmPrivateLabel() { return item<TdmPrivateLabelClient>(Item::PrivateLabel); }
    TdmProfileMandatoryClient &dmProfMandatory() { return item<TdmProfileMandatoryClient>(Item::ProfMandatory); }
    TdmActivityMandatoryClient &dmActMandatory() { return item<TdmActivityMandatoryClient>(Item::ActMandatory); }
    TdmRescardMandatoryClient &dmResMandatory() { return item<TdmRescardMandatoryClient>(Item::ResMandatory); }
    TdmMoreFieldCatsClient &dmMoreFieldCats() { return item<TdmMoreFieldCatsClient>(Item::MoreFieldCats); }
    TdmTravelTypeClient &dmTravelType() { return item<TdmTravelTypeClient>(Item::TravelType); }
    TdmRescardMoreFieldCatsClient &dmResCardMoreFieldCats()
    {
        return item<TdmRescardMoreFieldCatsClient>(Item::ResCardMoreFieldCats);
    }
    TdmUserTidewireClient &dmUserTidewire() { return item<TdmUserTidewireClient>(Item::UserTidewire); }
    TKSGlobalSettings &GlobalSettings() { return item<TKSGlobalSettings>(Item::GlobalSettings); }
    TdmPNRSettingsClient &dmPNRSettings() { return item<TdmPNRSettingsClient>(Item::PNRSettings); }
    TdmSelectBranchClient &dmBranch() { return dmSelectBranch(); }
    TdmRegionTaxRateClient &dmRegionTaxRate() { return item<TdmRegionTaxRateClient>(Item::RegionTaxRate); }
    TdmNewRescardDefaultClient &dmNewRescardDefault()
    {
        return item<TdmNewRescardDefaultClient>(Item::NewRescardDefault);
    }
    TdmNewProfDefaultClient &dmNewProfDefault() { return item<TdmNewProfDefaultClient>(Item::NewProfDefault); }
    TdmHomeHostClient &dmHomeHost() { return item<TdmHomeHostClient>(Item::HomeHost); }
    TdmSelectProfileClient &dmSelectProfile() { return item<TdmSelectProfileClient>(Item::SelectProfile); }
    TdmConvRateClient &dmConvRate() { return item<TdmConvRateClient>(Item::ConvRate); }
    TdmReportHeaderFooterClient &dmReportHeaderFooter()
    {
        return item<TdmReportHeaderFooterClient>(Item::ReportHeaderFooter);
    }
    TdmSelectUserProfileClient &dmSelectUserProfile()
    {
        return item<TdmSelectUserProfileClient>(Item::SelectUserProfile);
    }
    TdmPrivLabelSegCodesClient &dmPrivLabelSegCodes()
    {
        return item<TdmPrivLabelSegCodesClient>(Item::PrivLabelSegCodes);
    }
    TdmSelectProfileAirlineClient &dmSelectProfileAirline()
    {
        return item<TdmSelectProfileAirlineClient>(Item::SelectProfileAirline);
    }
    TdmSelectRescardClient &dmSelectRescard() { return item<TdmSelectRescardClient>(Item::SelectRescard); }
    TdmSelectActivityClient &dmSelectActivity() { return item<TdmSelectActivityClient>(Item::SelectActivity); }
    TdmSelectBranchClient &dmSelectBranch() { return item<TdmSelectBranchClient>(Item::SelectBranch); }
    TdmSelectProfileCardsClient &dmSelectProfileCards()
    {
        return item<TdmSelectProfileCardsClient>(Item::SelectProfileCards);
    }
    TdmRailClient &dmRail() { return item<TdmRailClient>(Item::Rail); }
    TdmEmailSignatureClient &dmEmailSignature() { return item<TdmEmailSignatureClient>(Item::EmailSignature); }
    /// The reservation fare codes, read when first listed.
    TdmFareCodeClient &dmFareCode() { return item<TdmFareCodeClient>(Item::FareCode); }
    TdmSelectProfileClient &dmSelectProfileInterfaceID()
    {
        return item<TdmSelectProfileClient>(Item::SelectProfileInterfaceID);
    }
    TdmCCNOLookupClient &dmCCNOLookup() { return item<TdmCCNOLookupClient>(Item::CCNOLookup); }
    TLoginSecurity &MyLogin() { return item<TLoginSecurity>(Item::MyLogin); }
    TKSEnvironment &KSPEnviron() { return item<TKSEnvironment>(Item::KSPEnviron); }
    TKSSettings &KSSettings() { return item<TKSSettings>(Item::KSSettings); }
    /// MyLogin as the cache links it and the PNR builder reads it.
    CachedLoginUser &MyLoginUser();
    /// GlobalSettings as the frameworks below the features read it.
    const CachedAgencySettings &AgencySettings();
    /// KSSettings as the query managers read it: whether each manager runs its query when opened.
    const AutoQuerySettings &AutoQuery();
    /// MyLogin as the settings facade reads it: the logged-in user's own defaults.
    const LoginSettingsSource &MyLoginSettings();

    // --- plain references, set from outside -------------------------------------------------
    CachedModuleFactory *dmFactory() const { return m_dmFactory; }
    void SetdmFactory(CachedModuleFactory *factory) { m_dmFactory = factory; }
    THyperControler *hcUserDefine() const { return m_hcUserDefine; }
    void SethcUserDefine(THyperControler *controller) { m_hcUserDefine = controller; }

    // --- read through the factory ---------------------------------------------------------
    /// The factory's connection manager; raises when no factory is set.
    TDMAppServerClient &DMAppServerClient();
    /// The factory's application-methods module; raises when no factory is set or it has none yet.
    TDMLocalAppMethods &DMLocalAppMethods();

private:
    template <typename T>
    static constexpr char itemClassTag = 0;

    struct Slot
    {
        std::unique_ptr<void, void (*)(void *)> owner{nullptr, nullptr};
        void *object = nullptr;
        CachedLoginUser *loginUser = nullptr;
        const CachedAgencySettings *agencySettings = nullptr;
        const AutoQuerySettings *autoQuery = nullptr;
    };

    template <typename T>
    T &item(Item which)
    {
        if (void *object = slot(which).object)
            return *static_cast<T *>(object);
        return *static_cast<T *>(create(which, &itemClassTag<T>));
    }

    Slot &slot(Item which);
    const Slot &slot(Item which) const;
    void *create(Item which, const void *itemClass);
    void prepare(Item which, void *object);
    void release(Item which);

    // The invoice settings module belongs to the process, not to one cache.
    static Slot s_invoiceSettings;

    std::array<Slot, std::size_t(Item::Count)> m_slots;
    std::map<Item, Creator> m_creators;
    CachedModuleFactory *m_dmFactory = nullptr;
    THyperControler *m_hcUserDefine = nullptr;
};

/// The application cache; null while none exists.
TKSCache *Cache();
