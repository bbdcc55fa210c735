/*
 * Checks that the cache loads the marketing categories and codes on their first read, keeps them
 * until ClearCache, and reads them afresh after it. The two modules are linked: loading the
 * categories again also refills the codes, whose order follows the category order. References
 * taken before such a reload stay usable and show the new rows.
 */
#include "client/tkscache.h"

#include "features/reference/client/tdmmarketingcategoriesclient.h"
#include "features/reference/client/tdmmarketingcodesclient.h"
#include "features/security/client/tdmclientdmfactory.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <memory>

/// The marketing items of the cache on a real session.
class TKSCacheMarketingTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"PROFILEMARKETING", "MARKETINGCODE", "MARKETINGCATEGORY"});
        // Category 1 has sort number 2, which leaves room for a later category to sort ahead of
        // it.
        run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'When?', 2)");
        run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (10, 1, 'Spring', 1)");
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheMarketingTest, EachMarketingListIsLoadedOnItsFirstReadKeptAndReadAfreshAfterAClear)
{
    using Item = TKSCache::Item;
    EXPECT_TRUE(m_cache->IsAvailable(Item::MarketingCategories));
    EXPECT_TRUE(m_cache->IsAvailable(Item::MarketingCodes));

    TdmMarketingCodesClient &codes = m_cache->dmMarketingCodes();
    EXPECT_EQ(codes.MarketingList().Count(), 1);
    TdmMarketingCategoriesClient &categories = m_cache->dmMarketingCategories();
    EXPECT_EQ(categories.MarketingCategories().Count(), 1);

    run("insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (2, 'Where?', 1)");
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (20, 2, 'Alaska', 1)");
    EXPECT_EQ(&m_cache->dmMarketingCodes(), &codes);
    EXPECT_EQ(&m_cache->dmMarketingCategories(), &categories);
    EXPECT_EQ(m_cache->dmMarketingCodes().MarketingList().Count(), 1) << "not loaded again";
    EXPECT_EQ(m_cache->dmMarketingCategories().MarketingCategories().Count(), 1) << "not loaded again";

    // Reloading the categories reloads the cache's codes, in the new category order.
    categories.LoadMarketingCategories();
    // Category 2 has sort number 1 and category 1 has 2, so category 2 comes first.
    EXPECT_EQ(categories.MarketingCategories().CatNos(0), 2);
    ASSERT_EQ(codes.MarketingList().Count(), 2);
    // Codes 10 and 20 both have sort number 1, so only their categories can put code 20 in front.
    // It is read through the old reference, which shows that the module was refilled in place.
    EXPECT_EQ(codes.MarketingList().Items(0).CodeID, 20);

    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(Item::MarketingCategories));
    EXPECT_FALSE(m_cache->IsCreated(Item::MarketingCodes));
    run("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (30, 2, 'Hawaii', 2)");
    EXPECT_EQ(m_cache->dmMarketingCategories().MarketingCategories().Count(), 2);
    // Codes 10, 20 and 30; the last was inserted after the clear, so it can only come from a new
    // load.
    EXPECT_EQ(m_cache->dmMarketingCodes().MarketingList().Count(), 3);
}
