/*
 * Checks that the cache loads its region, destination and small code table lists on first read,
 * keeps them, and loads them afresh after a clear. One test runs a table of cases over a single
 * cache, and a case supplies a way to add a row and a way to read the list through the cache's
 * accessor. Rows are added by SQL behind the cache's back, so a changed row count can come only
 * from a new load.
 */
#include "client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmdestbyregionclient.h"
#include "features/reference/client/tdmemailsignatureclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmrailclient.h"
#include "features/reference/client/occasiontypeclient.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "util/lookuplist.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Item = TKSCache::Item;

/// The cached lists of regions, destinations and small code tables.
class TKSCacheCodeTablesTest : public CacheSessionFixture
{
protected:
    // The cache is made last, when the session is running, and no list has been read yet. The test
    // depends on that, as it expects IsCreated to be false before its first read.
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"DESTBYREGION", "REGION", "AIRMEALS", "RAIL", "HOMEHOST", "SPECIALDATETYPE", "EMAILSIGNATURES"});
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheCodeTablesTest, EachListIsLoadedOnItsFirstReadKeptAndReadAfreshAfterAClear)
{
    struct Case
    {
        const char *property;
        Item item;
        /// Adds the row numbered `n` to the database.
        std::function<void(int n)> addRow;
        /// The object the property answers and the number of rows its list shows.
        std::function<std::pair<const void *, qsizetype>()> read;
    };
    // The read functions below hold this by reference, so one cache serves the whole table of
    // cases.
    TKSCache &cache = *m_cache;
    const Case cases[] = {
        {"dmDestByRegion", Item::DestByRegion,
         [](int n) {
             run(QStringLiteral("insert into DESTBYREGION (DESTBYREGIONNO, DESTBYREGIONSTR, REGION_LINKNO) "
                                "values (%1, 'Place %1', 1)")
                     .arg(n));
         },
         [&] {
             // The list drops duplicates. The place names carry the row number, so two rows still
             // count as two.
             TdmDestByRegionClient &m = cache.dmDestByRegion();
             return std::pair<const void *, qsizetype>{&m, m.DestinationNoDupsList().count()};
         }},
        {"dmAirMeals", Item::AirMeals,
         [](int n) {
             run(QStringLiteral("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (%1, 'Meal %1', 'M%1')")
                     .arg(n));
         },
         [&] {
             TdmAirMealsClient &m = cache.dmAirMeals();
             LookupList meals;
             LookupList codes;
             // Fills two lists in one call; the rows are counted by the meal names.
             m.PopulateAirMeals(meals, codes);
             return std::pair<const void *, qsizetype>{&m, meals.count()};
         }},
        {"dmRail", Item::Rail,
         [](int n) {
             run(QStringLiteral("insert into RAIL (RAILNO, RAILNAME, RAILCODE) values (%1, 'Rail %1', 'R%1')").arg(n));
         },
         [&] {
             TdmRailClient &m = cache.dmRail();
             return std::pair<const void *, qsizetype>{&m, m.RailNames().count()};
         }},
        {"dmHomeHost", Item::HomeHost,
         [](int n) {
             run(QStringLiteral("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE) values (%1, 1, 'H%1')").arg(n));
         },
         [&] {
             TdmHomeHostClient &m = cache.dmHomeHost();
             // The list has one entry more than the table has rows: with one row it counts 2, and
             // the answer is 1.
             return std::pair<const void *, qsizetype>{&m, m.HostCodeList().count() - 1};
         }},
        {"dmSpecialDateType", Item::SpecialDateType,
         [](int n) {
             run(QStringLiteral("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) "
                                "values (%1, 'Type %1', 1)")
                     .arg(n));
         },
         [&] {
             TdmSpecialDateTypeClient &m = cache.dmSpecialDateType();
             // Here too one entry is not a row and is taken off the count.
             return std::pair<const void *, qsizetype>{&m, m.SpecialDateTypesItemList().count() - 1};
         }},
        {"dmEmailSignature", Item::EmailSignature,
         [](int n) {
             // Named so that the newer row sorts first: the list is by name.
             run(QStringLiteral("insert into EMAILSIGNATURES (SIGNATURENO, NAME, AGENCY_LINKNO) values (%1, 'Sig %2', 1)")
                     .arg(n)
                     .arg(QChar(char16_t(u'Z' - n))));
         },
         [&] {
             TdmEmailSignatureClient &m = cache.dmEmailSignature();
             // Rows are named "Sig Y" for number 1 and "Sig X" for number 2. With two rows the
             // first entry must therefore be "Sig X" with the number 2, which shows that text and
             // number stay together after sorting.
             const LookupList &names = m.SignatureList();
             if (names.count() > 0) {
                 EXPECT_EQ(names.text(0), QStringLiteral("Sig %1").arg(QChar(char16_t(u'Z' - names.count()))));
                 EXPECT_EQ(names.object(0), names.count());
             }
             return std::pair<const void *, qsizetype>{&m, names.count()};
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        // Added before the first read, because that read is what loads the list.
        c.addRow(1);
        EXPECT_TRUE(cache.IsAvailable(c.item));
        EXPECT_FALSE(cache.IsCreated(c.item));
        const auto [first, firstRows] = c.read();
        EXPECT_TRUE(cache.IsCreated(c.item));
        EXPECT_EQ(firstRows, 1);

        // The second row is in the table, but the cache is not told. The same object must answer,
        // still with one row.
        c.addRow(2);
        const auto [again, againRows] = c.read();
        EXPECT_EQ(again, first);
        EXPECT_EQ(againRows, 1) << "a second read does not load again";

        // Frees the object that "first" points to, so from here on only the row count is compared
        // and not the address. It also leaves the cache empty for the next case.
        cache.ClearCache();
        EXPECT_FALSE(cache.IsCreated(c.item));
        EXPECT_EQ(c.read().second, 2) << "the read after a clear loads afresh";
    }
}
