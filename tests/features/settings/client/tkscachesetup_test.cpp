/*
 * Checks three modules that the cache creates on first read but leaves unloaded, so that their
 * users load them. One table of cases drives both halves: the first loop creates and loads each
 * module, a single ClearCache follows, and the second loop expects new, unloaded ones. The cases
 * reach the modules only through the cache, so they still work after the clear.
 */
#include "client/tkscache.h"

#include "data/dataset/dataset.h"
#include "features/reference/client/tdmprivatelabelclient.h"
#include "features/reference/client/tdmsyncclient.h"
#include "features/reference/client/tdmurlsclient.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using Item = TKSCache::Item;

/// The web links, the synchronisation and the private-label settings modules: made on first read and loaded by their users.
class TKSCacheSetupTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // The table is emptied first, so that the expected count of 1 is the row inserted below.
        run("delete from URLS");
        run("insert into URLS (URLNO, SORTNO, TITLE, ADDRESS, AGENCY_LINKNO) values (1, 1, 'Shared', 'http://a', 1)");
        startSession(1);
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheSetupTest, EachModuleIsMadeOnceUnloadedUsableAndMadeAfreshAfterAClear)
{
    struct Case
    {
        const char *property;
        Item item;
        // Returns the common base class, so that one loop can handle all three modules.
        std::function<TDMBaseLocalDSProvider &()> read;
        /// Loads the module as its users do; answers the rows it then holds.
        std::function<int(TDMBaseLocalDSProvider &)> load;
    };
    TKSCache &cache = *m_cache;
    const Case cases[] = {
        {"dmURLs", Item::URLs, [&]() -> TDMBaseLocalDSProvider & { return cache.dmURLs(); },
         [](TDMBaseLocalDSProvider &m) {
             // The downcast holds because the loop passes load the module that the same case's
             // read returned; the two must name the same module.
             auto &links = static_cast<TdmURLsClient &>(m);
             links.LoadURLs();
             return links.GetMainQueryDataset().recordCount();
         }},
        {"dmSync", Item::Sync, [&]() -> TDMBaseLocalDSProvider & { return cache.dmSync(); },
         [](TDMBaseLocalDSProvider &m) {
             auto &sync = static_cast<TdmSyncClient &>(m);
             sync.LoadSync();
             return int(sync.SyncDatabaseGUIDList().count());
         }},
        {"dmPrivateLabel", Item::PrivateLabel, [&]() -> TDMBaseLocalDSProvider & { return cache.dmPrivateLabel(); },
         [](TDMBaseLocalDSProvider &m) {
             auto &settings = static_cast<TdmPrivateLabelClient &>(m);
             // The query is prepared and the label number set before the load.
             settings.PrepareQuery();
             settings.SetPrivateLabelNo(6);
             settings.LoadPrivateLabel();
             return settings.GetMainQueryDataset().recordCount();
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        EXPECT_TRUE(cache.IsAvailable(c.item));
        EXPECT_FALSE(cache.IsCreated(c.item));
        TDMBaseLocalDSProvider &first = c.read();
        // Looking at the dataset is safe on an unloaded module: it exists but is not open.
        EXPECT_FALSE(first.GetMainQueryDataset().isActive()) << "created only";
        EXPECT_EQ(&c.read(), &first) << "one object per cache";
        EXPECT_EQ(c.load(first), 1);
    }
    // Cleared once, after all three modules were loaded, so the loop below also shows that one
    // clear drops them together.
    cache.ClearCache();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.property);
        // Asked before read, which would create the module again.
        EXPECT_FALSE(cache.IsCreated(c.item));
        EXPECT_FALSE(c.read().GetMainQueryDataset().isActive()) << "made afresh, not loaded";
        EXPECT_TRUE(cache.IsCreated(c.item));
    }
}
