#include "features/settings/client/settingscache.h"

#include "client/tkscache.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmprofilemandatoryclient.h"
#include "features/settings/client/tdmreportheaderfooterclient.h"
#include "features/reference/client/tdmselectbranchclient.h"
#include "features/settings/client/ksglobalsettings.h"
#include "features/settings/client/pnrbuildervars.h"
#include "features/settings/client/settingspicklists.h"
#include "features/settings/client/tdmgroupsclient.h"
#include "features/settings/client/tdmksplookupitemsclient.h"
#include "features/settings/client/tdmlocalglobalsettings.h"
#include "features/settings/client/tdmtraveltypeclient.h"
#include "features/settings/client/tdmvelorsettingsclient.h"
#include "features/settings/client/tkssettings.h"
#include "util/ksenvironment.h"

namespace {

using Item = TKSCache::Item;

template <typename T>
TKSCache::Made newObject()
{
    return TKSCache::made<T>(std::make_unique<T>());
}

// The agency settings read the travel types and profile colours through the cache (one at a time), so their
// modules load when first read.
class TravelTypesThroughCache final : public TravelTypeSource
{
public:
    void GetTravelCats(NumberedTextList &list) const override { Cache()->dmTravelType().GetTravelCats(list); }
};

class ProfileColorsThroughCache final : public ProfileColorSource
{
public:
    NumberedTextList profileColors() const override { return Cache()->dmKSPLookupItems().profileColors(); }
};

void linkGlobalSettings(TKSCache &cache, void *object)
{
    static const TravelTypesThroughCache travelTypes;
    static const ProfileColorsThroughCache profileColors;
    auto &settings = *static_cast<TKSGlobalSettings *>(object);
    // The agency key stays with the server, which deciphers for a user with the right.
    settings.dmVelorSettings = &cache.dmVelorSettings();
    settings.dmTravelType = &travelTypes;
    settings.dmKSPLookupItems = &profileColors;
}

void linkSettingsFacade(TKSCache &cache, void *object)
{
    auto &facade = *static_cast<TKSSettings *>(object);
    facade.LocalMachineSettings = &cache.KSPEnviron();
    // A program without the logged-in user's object (a tool, a test) answers the agency's values.
    if (cache.IsAvailable(Item::MyLogin))
        facade.CurrentUserSettings = &cache.MyLoginSettings();
    facade.AgencySettings = &cache.GlobalSettings();
}

// The user's own branch list follows the logged-in user's allowed branches; the default rates fall
// back to the agency settings' rates. Both are read when asked, from the cache's own objects.
void loadSelectBranch(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmSelectBranchClient *>(object);
    module.SetAllowedBranchesSource(
        [&cache] { return cache.IsAvailable(Item::MyLogin) ? cache.MyLoginUser().BranchesAllowed() : QStringList(); });
    module.SetAgencyRatesSource([&cache] {
        const VelorSettingsValues &values = cache.dmVelorSettings().velorSettingsValues();
        return TdmSelectBranchClient::AgencyRates { values.globalGstRate, values.globalCommRate };
    });
    module.LoadBranches();
}

// Misc. 1 and 2 are rules only in some editions: the edition is the agency settings', read at each load.
void loadProfileMandatory(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmProfileMandatoryClient *>(object);
    module.SetEditionSource([&cache] { return cache.GlobalSettings().DBCountryCode(); });
    TKSCache::PrepareAndLoad<TdmProfileMandatoryClient, &TdmProfileMandatoryClient::LoadProfileMandatory>(
        cache, object);
}

// Every row of the product, its agency-wide section files named in the agency settings object.
void loadReportHeaderFooters(TKSCache &cache, void *object)
{
    auto &module = *static_cast<TdmReportHeaderFooterClient *>(object);
    module.SetGlobalFileNames(&cache.GlobalSettings());
    module.PrepareQuery();
    module.ParamByName(QStringLiteral("GETALLAPP")).setValue(1);
    module.LoadReportHeaderFooters();
}

} // namespace

void RegisterSettingsCacheEntries()
{
    TKSCache::RegisterEntry(Item::KSPLookupItems, TKSCache::madeClientModule<TdmKSPLookupItemsClient>,
        TKSCache::PrepareAndLoad<TdmKSPLookupItemsClient, &TdmKSPLookupItemsClient::LoadKSPLookupItems>);
    TKSCache::RegisterEntry(Item::VelorSettings, TKSCache::madeClientModule<TdmVelorSettingsClient>,
        TKSCache::PrepareAndLoad<TdmVelorSettingsClient, &TdmVelorSettingsClient::LoadVelorSettings>);
    TKSCache::RegisterEntry(Item::TravelType, TKSCache::madeClientModule<TdmTravelTypeClient>,
        TKSCache::PrepareAndLoad<TdmTravelTypeClient, &TdmTravelTypeClient::LoadTravelTypes>);
    TKSCache::RegisterEntry(Item::Groups, TKSCache::madeClientModule<TdmGroupsClient>,
        TKSCache::PrepareAndLoad<TdmGroupsClient, &TdmGroupsClient::LoadGroups>);
    TKSCache::RegisterEntry(Item::GlobalSettings, newObject<TKSGlobalSettings>, linkGlobalSettings);
    TKSCache::RegisterEntry(Item::KSPEnviron, newObject<TKSEnvironment>);
    TKSCache::RegisterEntry(Item::KSSettings, newObject<TKSSettings>, linkSettingsFacade);
    TKSCache::RegisterEntry(Item::InvoiceGlobalSettings, TKSCache::madeClientModule<TDMLocalGlobalSettings>);

    // Reference modules whose loads read the agency settings.
    TKSCache::RegisterEntry(Item::SelectBranch, TKSCache::madeClientModule<TdmSelectBranchClient>, loadSelectBranch);
    TKSCache::RegisterEntry(
        Item::ProfMandatory, TKSCache::madeClientModule<TdmProfileMandatoryClient>, loadProfileMandatory);
    TKSCache::RegisterEntry(
        Item::ReportHeaderFooter, TKSCache::madeClientModule<TdmReportHeaderFooterClient>, loadReportHeaderFooters);
    InstallSettingsPickLists();
}

TAlarmType GetAlarmType(TKSCache &cache)
{
    const TKSEnvironment &workstation = cache.KSPEnviron();
    const TKSGlobalSettings &agency = cache.GlobalSettings();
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

    const bool eventsOrUnknown = candidate == TAlarmType::atUnknown || candidate == TAlarmType::atGlobalIBEvents
        || candidate == TAlarmType::atLocalIBEvents;
    if (workstation.ReminderAlarmMechanism == -1 && workstation.DisableIBEvents_OLD && eventsOrUnknown)
        return TAlarmType::atLocalPolling;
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

void CachePNRVars(TKSCache &cache)
{
    CachedLoginUser &user = cache.MyLoginUser();
    const TKSGlobalSettings &agency = cache.GlobalSettings();
    PNRBuilderVars &vars = PNRBuilderVars::Current();
    vars.LoginName = user.LoginName();
    vars.MaskCreditCardNos = user.MaskCreditCardNos();
    vars.DefAreaCode = agency.DefAreaCode();
    vars.DefCountryCode = agency.DefCountryCode();
    // Empty: the cache never gives the agency's key to the settings object on a workstation.
    vars.CipherKeyBlock = agency.CipherKey();
    vars.DBCountryCode = agency.DBCountryCode();
    vars.ProfileMoreFieldCatCount = cache.dmMoreFieldCats().MoreFieldCats().Count();
}

QDate AppServer_EOPDate(TKSCache &cache)
{
    return cache.GlobalSettings().GlobalJEDate;
}
