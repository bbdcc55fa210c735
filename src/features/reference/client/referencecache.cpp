/*
 * Tells the application cache how to make and load each reference module, and fills three kinds of
 * pick list from cached rows or plain numbers. An entry pairs a maker with an optional load step;
 * both are handed over as functions, so registering makes no module and runs no query. The load
 * steps take the cache and an untyped object, which they cast back to the class the same entry's
 * maker built. Two steps also link one module to another through a callback into the cache, set
 * before the load runs. The list functions read the modules through the cache, so their first use
 * may trigger a load.
 */
#include "features/reference/client/referencecache.h"

#include "client/tkscache.h"
#include "data/dataset/field.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/reference/client/referencelookups.h"
#include "features/reference/client/tdmactivitymandatoryclient.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/client/tdmfarecodeclient.h"
#include "features/reference/client/tdmgrouptypesettingsclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/reference/client/tdmmorefieldcatsclient.h"
#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/reference/client/tdmpnrsettingsclient.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tdmrailclient.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "features/reference/client/tdmrescardmandatoryclient.h"
#include "features/reference/client/tdmrescardmorefieldcatsclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/reference/client/tdmurlsclient.h"
#include "features/reference/model/referencecolumns.h"
#include "util/lookuplist.h"

namespace MoreFieldCatCols = ReferenceTables::MoreFieldCatCols;
namespace RescardMoreFieldCatCols = ReferenceTables::RescardMoreFieldCatCols;

namespace {

using Item = TKSCache::Item;

// A module whose rows need no lists of their own.
template <typename T>
void prepareAndRun(TKSCache &, void *object)
{
    // The cast is unchecked: T must be the class that the maker of the same cache entry builds. A
    // registration that mixes two classes still compiles and then works on the wrong type.
    T &module = *static_cast<T *>(object);
    module.PrepareQuery();
    module.RunQuery();
}

// A module made on the process's connection manager and loaded with `Load` when first read.
template <typename T, void (T::*Load)()>
void registerLoaded(Item item)
{
    // Giving the load method as a template argument makes PrepareAndLoad a plain function of cache
    // and object, the shape RegisterEntry takes, with no state to carry along.
    TKSCache::RegisterEntry(item, TKSCache::madeClientModule<T>, TKSCache::PrepareAndLoad<T, Load>);
}

// A city's province is read from the cache's city module, made and loaded when first needed.
void loadRegionTaxRates(TKSCache &cache, void *object)
{
    // The object comes from the maker registered with this step under Item::RegionTaxRate, which
    // is what makes the cast valid.
    auto &module = *static_cast<TdmRegionTaxRateClient *>(object);
    // Set before the load, so the load itself can already ask for cities. The callback holds the
    // cache by reference and calls dmCity() only when asked; it must not be used after the cache
    // is gone.
    module.SetCitySource([&cache] { return &cache.dmCity(); });
    TKSCache::PrepareAndLoad<TdmRegionTaxRateClient, &TdmRegionTaxRateClient::LoadRegionTaxRates>(cache, object);
}

// The codes carry their category's sort number: each load of the categories reloads the cache's codes. Codes
// not made yet are left alone; their first read loads them with the current sort numbers.
void loadMarketingCategories(TKSCache &cache, void *object)
{
    // Matches the maker registered for Item::MarketingCategories; the two have to be changed
    // together.
    auto &module = *static_cast<TdmMarketingCategoriesClient *>(object);
    module.SetCodesSource([&cache]() -> TdmMarketingCodesClient * {
        // IsCreated is asked first because dmMarketingCodes() would itself make and load the
        // codes. A null answer means there is nothing to reload. The check runs at each call, so
        // codes made after this registration are found by the next load of the categories.
        return cache.IsCreated(Item::MarketingCodes) ? &cache.dmMarketingCodes() : nullptr;
    });
    // Comes after SetCodesSource, since the first load already uses that source.
    TKSCache::PrepareAndLoad<TdmMarketingCategoriesClient, &TdmMarketingCategoriesClient::LoadMarketingCategories>(
        cache, object);
}

} // namespace

// An item belongs in registerLoaded when a single load method is enough. Items that need a
// callback set first, or that have no load method of their own, are registered directly with
// RegisterEntry.
void RegisterReferenceCacheEntries()
{
    registerLoaded<TdmGroupTypeSettingsClient, &TdmGroupTypeSettingsClient::LoadGroupTypeSettings>(
        Item::GroupTypeSettings);
    registerLoaded<TdmCityClient, &TdmCityClient::LoadCities>(Item::City);
    registerLoaded<TdmCardClient, &TdmCardClient::LoadCards>(Item::Card);
    registerLoaded<TdmSpecialDateTypeClient, &TdmSpecialDateTypeClient::LoadSpecialDateTypes>(Item::SpecialDateType);
    registerLoaded<TdmCityStateZipClient, &TdmCityStateZipClient::LoadCityStateZips>(Item::CityStateZip);
    registerLoaded<TdmDestByRegionClient, &TdmDestByRegionClient::LoadDestByRegions>(Item::DestByRegion);
    registerLoaded<TdmMoreFieldCatsClient, &TdmMoreFieldCatsClient::LoadMoreFieldCats>(Item::MoreFieldCats);
    registerLoaded<TdmRescardMoreFieldCatsClient, &TdmRescardMoreFieldCatsClient::LoadRescardMoreFieldCats>(
        Item::ResCardMoreFieldCats);
    // Registered with a maker alone: no load step is given here, so code that reads this item
    // cannot count on its rows having been queried by this registration. The same holds for Sync,
    // PrivateLabel and FareCode.
    TKSCache::RegisterEntry(Item::URLs, TKSCache::madeClientModule<TdmURLsClient>);
    TKSCache::RegisterEntry(Item::Sync, TKSCache::madeClientModule<TdmSyncClient>);
    // Uses its own load step instead of registerLoaded, because the codes source has to be in
    // place before the categories load.
    TKSCache::RegisterEntry(
        Item::MarketingCategories, TKSCache::madeClientModule<TdmMarketingCategoriesClient>, loadMarketingCategories);
    TKSCache::RegisterEntry(Item::PrivateLabel, TKSCache::madeClientModule<TdmPrivateLabelClient>);
    registerLoaded<TdmActivityMandatoryClient, &TdmActivityMandatoryClient::LoadActivityMandatory>(Item::ActMandatory);
    registerLoaded<TdmRescardMandatoryClient, &TdmRescardMandatoryClient::LoadRescardMandatory>(Item::ResMandatory);
    registerLoaded<TdmAirMealsClient, &TdmAirMealsClient::LoadAirMeals>(Item::AirMeals);
    // Needs the city source before its load, hence the separate step. City may be registered
    // earlier or later than this entry, as the source is looked up only when asked.
    TKSCache::RegisterEntry(
        Item::RegionTaxRate, TKSCache::madeClientModule<TdmRegionTaxRateClient>, loadRegionTaxRates);
    registerLoaded<TdmNewProfDefaultClient, &TdmNewProfDefaultClient::LoadNewProfDefaults>(Item::NewProfDefault);
    registerLoaded<TdmNewRescardDefaultClient, &TdmNewRescardDefaultClient::LoadNewRescardDefault>(
        Item::NewRescardDefault);
    registerLoaded<TdmHomeHostClient, &TdmHomeHostClient::LoadHomeHosts>(Item::HomeHost);
    registerLoaded<TdmConvRateClient, &TdmConvRateClient::LoadConvRates>(Item::ConvRate);
    registerLoaded<TdmCCNOLookupClient, &TdmCCNOLookupClient::LoadCCNos>(Item::CCNOLookup);
    registerLoaded<TdmRailClient, &TdmRailClient::LoadRail>(Item::Rail);
    // Loads on its own when first read. Later loads of the categories reach this same module
    // through their codes source.
    registerLoaded<TdmMarketingCodesClient, &TdmMarketingCodesClient::LoadMarketingCodes>(Item::MarketingCodes);
    // The settings module has no list-building load, so its step just prepares and runs the query.
    TKSCache::RegisterEntry(
        Item::PNRSettings, TKSCache::madeClientModule<TdmPNRSettingsClient>, prepareAndRun<TdmPNRSettingsClient>);
    registerLoaded<TdmEmailSignatureClient, &TdmEmailSignatureClient::LoadEmailSignatures>(Item::EmailSignature);
    TKSCache::RegisterEntry(Item::FareCode, TKSCache::madeClientModule<TdmFareCodeClient>);
    // Installing the look-ups here means that whoever registers the cache entries also gets the
    // pick lists that read them. They ask the cache at each call, so nothing is loaded at this
    // point.
    InstallReferenceLookups();
}

// The list ends up with 1000 entries: the blank one and 999 numbers. Number 7, for example,
// becomes the text "UDID 7" with the value 7, without leading zeros.
void SetupUdidList(LookupList &L)
{
    L.clear();
    L.add(QStringLiteral(" "), 0);
    for (int udid = 1; udid <= 999; ++udid)
        L.add(QStringLiteral("UDID ") + QString::number(udid), udid);
}

// The blank entry is added before the rows are looked at, so the list offers "no category" even
// when the dataset is closed.
void SetupMoreFieldCatList(TKSCache &cache, LookupList &L)
{
    L.clear();
    L.add(QStringLiteral(" "), 0);
    // Read by row, so the module's cursor and its controls stay as they are.
    DataSet &rows = cache.dmMoreFieldCats().GetMainQueryDataset();
    // A closed dataset has no rows to read; the caller then gets the blank entry alone.
    if (!rows.isActive())
        return;
    // Both fields are looked up by name once, ahead of the loop, and then used for every row.
    const Field &name = rows.fieldByName(MoreFieldCatCols::CATEGORY);
    const Field &number = rows.fieldByName(MoreFieldCatCols::MOREFIELDCATNO);
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, name).toString(), rows.valueAt(row, number).toLongLong());
}

// The roles differ from the other lists: the text is the category's number and the value is its
// UDID number. Category 12 with UDID 45 gives the entry "12" with 45, so a caller finds the UDID
// by searching for the number as text. There is no blank entry, and a closed dataset leaves the
// list empty.
void RefreshResMFCatUdidNoList(TKSCache &cache, LookupList &L)
{
    L.clear();
    DataSet &rows = cache.dmResCardMoreFieldCats().GetMainQueryDataset();
    if (!rows.isActive())
        return;
    const Field &number = rows.fieldByName(RescardMoreFieldCatCols::RESCARDMOREFIELDCATNO);
    const Field &udid = rows.fieldByName(RescardMoreFieldCatCols::UDIDNO);
    // A row without a UDID number is kept, since a null value converts to 0; callers have to treat
    // 0 as "none" and not as a UDID.
    for (int row = 0; row < rows.recordCount(); ++row)
        L.add(rows.valueAt(row, number).toString(), rows.valueAt(row, udid).toLongLong());
}
