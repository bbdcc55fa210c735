/*
 * Checks the cache's city, zip, tax rate and conversion rate modules on one agency's session. One
 * table-driven test takes each module through first read, reuse, a new row and ClearCache. The
 * others check that the tax rate module gets a city's province from the cached cities, and that
 * cities cached on the server for another agency stay out of this session. SetUp leaves the cache
 * empty, so each test decides what is in the database before the first read.
 */
#include "client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/client/tdmcitystatezipclient.h"
#include "features/reference/client/tdmconvrateclient.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "features/security/client/tdmclientdmfactory.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <QDate>

#include <functional>
#include <memory>

namespace {

// The session and the city helper use this constant, but the other insert statements write the
// agency as a literal 1, so a new value has to be changed there as well.
const qint64 PlacesAgency = 1;

} // namespace

/*
 * The cache's place and rate modules: made and loaded on their first read,
 * kept, and read afresh after ClearCache, each of the session's agency.
 */
class TKSCachePlacesTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(PlacesAgency, {"CITY", "CITYSTATEZIP", "REGIONTAXRATE", "CONVRATE"});
        m_cache = makeCache();
    }

    // Inserts a city row directly, past the module and the server's agency copy, so it has to run
    // before the cities are first read. The texts go into the statement unescaped and must not
    // contain a quote.
    static void city(int key, const char *code, const char *name, const char *province, qint64 agency = PlacesAgency)
    {
        run(QStringLiteral("insert into CITY (CITYNO, CITY, CITYNAME, STATECOUNTRY, COUNTRYCODE, CODETYPE, "
                           "AGENCY_LINKNO) values (%1, '%2', '%3', '%4', 'CA', 'A', %5)")
                .arg(key)
                .arg(QLatin1String(code), QLatin1String(name), QLatin1String(province))
                .arg(agency));
    }
};

TEST_F(TKSCachePlacesTest, EachModuleIsLoadedOnceAndReadsItsNewRowsAfterAClear)
{
    TKSCache &cache = *m_cache;
    run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY) values (1, 'H2X', 'Montreal')");
    run("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
        "values (1, '2020-01-01', 13000, 'USD', 'CAD', 1)");

    // Cities and tax rates are kept for the agency on the server too: what is saved through the module
    // drops that copy, so the new rows show after a clear.
    const auto addCity = [&] {
        TdmCityClient &cities = cache.dmCity();
        cities.InsertCity();
        cities.MainCDS().fieldByName(QStringLiteral("City")).setAsString(QStringLiteral("YVR"));
        cities.MainCDS().fieldByName(QStringLiteral("CityName")).setAsString(QStringLiteral("Vancouver"));
        cities.ApplyUpdates();
    };
    const auto addTaxRate = [&] {
        TdmRegionTaxRateClient &rates = cache.dmRegionTaxRate();
        rates.InsertRegionTaxRate();
        DataSet &rows = rates.MainCDS();
        rows.fieldByName(QStringLiteral("RegionCode")).setAsString(QStringLiteral("BC"));
        rows.fieldByName(QStringLiteral("CountryCode")).setAsString(QStringLiteral("CA"));
        rows.fieldByName(QStringLiteral("TaxCode")).setAsString(QStringLiteral("HST"));
        rows.fieldByName(QStringLiteral("Rate")).setAsLargeInt(1200);
        rates.ApplyUpdates();
    };
    // One module's run through the test; the functions let a single loop handle modules of
    // unrelated types.
    struct Case
    {
        const char *name;
        TKSCache::Item item;
        // Gives the module's address as an untyped pointer, which is enough to tell whether two
        // reads gave the same object.
        std::function<void *()> read;
        // Asks the module for something that depends on its rows. It goes through the cache each
        // time, so after a clear it also creates and loads the module.
        std::function<QString()> answer;
        // Adds the row that changes the answer, through the module or directly in the table.
        std::function<void()> add;
    };
    // The city is looked up as 'vancouver' although it is saved as 'Vancouver', so the lookup must
    // ignore case.
    const Case cases[] = {
        {"dmCity", TKSCache::Item::City, [&] { return static_cast<void *>(&cache.dmCity()); },
         [&] { return cache.dmCity().LookUpCityCodeByCityName(QStringLiteral("vancouver"), {}); }, addCity},
        {"dmCityStateZip", TKSCache::Item::CityStateZip, [&] { return static_cast<void *>(&cache.dmCityStateZip()); },
         [&] { return cache.dmCityStateZip().ZipItemList().texts().join(u','); },
         [] { run("insert into CITYSTATEZIP (CITYSTATEZIPNO, ZIP, CITY) values (2, 'V6B', 'Vancouver')"); }},
        {"dmRegionTaxRate", TKSCache::Item::RegionTaxRate, [&] { return static_cast<void *>(&cache.dmRegionTaxRate()); },
         [&] {
             return QString::number(cache.dmRegionTaxRate().GetRegionTaxRate(QStringLiteral("BC"),
                                                                               QStringLiteral("CA"),
                                                                               QStringLiteral("HST")));
         },
         addTaxRate},
        {"dmConvRate", TKSCache::Item::ConvRate, [&] { return static_cast<void *>(&cache.dmConvRate()); },
         [&] {
             // The rows are stored from USD to CAD. The second is dated a year after the first, so
             // 13500 as the later answer shows that the newer rate wins.
             return QString::number(cache.dmConvRate().GetConversionRate(QStringLiteral("CAD"), QStringLiteral("USD")));
         },
         [] {
             run("insert into CONVRATE (CONVRATENO, RATEDATE, RATEVALUE, FROMCURR, TOCURR, AGENCY_LINKNO) "
                 "values (2, '2021-01-01', 13500, 'USD', 'CAD', 1)");
         }},
    };
    // Both arrays follow the order of cases and are read with the same index, so a new case needs
    // an entry at the same place in each. With no matching row the city answer is empty and the
    // tax rate is 0.
    const char *const before[] = {"", "H2X", "0", "13000"};
    const char *const after[] = {"YVR", "H2X,V6B", "1200", "13500"};
    int i = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(cache.IsAvailable(c.item));
        // Checked before the first read, since reading creates the module.
        EXPECT_FALSE(cache.IsCreated(c.item));
        void *first = c.read();
        EXPECT_EQ(c.read(), first) << "one object per cache";
        EXPECT_EQ(c.answer(), QLatin1String(before[i]));
        // The row is added before the clear: adding through the module afterwards would create it,
        // and the IsCreated check below would fail.
        c.add();
        cache.ClearCache();
        EXPECT_FALSE(cache.IsCreated(c.item));
        EXPECT_EQ(c.answer(), QLatin1String(after[i]));
        ++i;
    }
}

TEST_F(TKSCachePlacesTest, TheTaxRateModuleFindsACitysProvinceThroughTheCachedCities)
{
    // The city holds the province as 'N.S.' and the tax row holds the region as 'NS', so the
    // lookup has to match the two spellings: YHZ gives N.S., which finds the NS row and its rate
    // of 1400.
    city(1, "YHZ", "Halifax", "N.S.");
    run("insert into REGIONTAXRATE (REGIONTAXRATENO, REGIONCODE, COUNTRYCODE, TAXCODE, RATE, AGENCY_LINKNO) "
        "values (1, 'NS', 'CA', 'HST', 1400, 1)");
    TKSCache &cache = *m_cache;
    // Creating the tax rate module must not load the cities; only the question about a city below
    // does.
    TdmRegionTaxRateClient &rates = cache.dmRegionTaxRate();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::City)) << "the cities are read when a city's rate is first asked for";
    EXPECT_EQ(rates.GetCityRegionTaxRate(QStringLiteral("YHZ"), {}, QStringLiteral("CA"), QStringLiteral("HST")), 1400);
    EXPECT_TRUE(cache.IsCreated(TKSCache::Item::City));
}

TEST_F(TKSCachePlacesTest, AnotherAgencysCitiesNeverReachTheSessionEvenAfterItsListWasCached)
{
    city(1, "YUL", "Montreal", "Quebec");
    city(2, "LHR", "London Heathrow", "", 2);
    // Agency 2 reads its list first on the same database alias, leaving it in the server's agency cache.
    auto otherSession = makeSession(2, testAlias());
    auto otherManager = std::make_unique<TDMAppServerClient>();
    otherManager->Connect();
    otherManager->SetLocalDatabaseConnection(otherSession.get());
    {
        auto other = CreateClientDM<TdmCityClient>(otherManager.get());
        other->PrepareQuery();
        other->LoadCities();
        // Proves that agency 2 really loaded its list; without that, the checks on the session
        // below would show nothing.
        EXPECT_EQ(other->LookUpCityNameByCityCode(QStringLiteral("LHR"), {}), QStringLiteral("London Heathrow"));
    }
    otherManager.reset();

    TdmCityClient &cities = m_cache->dmCity();
    // LHR is a row of agency 2, so this session gets an empty name.
    EXPECT_EQ(cities.LookUpCityNameByCityCode(QStringLiteral("LHR"), {}), QString());
    EXPECT_EQ(cities.LookUpCityNameByCityCode(QStringLiteral("YUL"), {}), QStringLiteral("Montreal"));
    // The whole list is compared, so a foreign city would show even if the lookups by code missed
    // it.
    EXPECT_EQ(cities.CityCodesList().texts(), QStringList{QStringLiteral("YUL")});
}
