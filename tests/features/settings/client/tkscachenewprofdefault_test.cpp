/*
 * Checks that the new profile defaults are loaded on the first read, kept while the database row
 * changes, and loaded again after ClearCache. The mask goes from LLL to FFF in the table, so the
 * value read tells which load it came from.
 */
#include "client/tkscache.h"

#include "features/reference/client/tdmnewprofdefaultclient.h"
#include "features/reference/client/tnewprofiledefaults.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

class TKSCacheNewProfDefaultTest : public CacheSessionFixture
{
protected:
    void TearDown() override
    {
        CacheSessionFixture::TearDown();
        // Removes row 8001, so that it does not stay in the table for later tests.
        run("delete from NEWPROFDEFAULT");
    }
};

TEST_F(TKSCacheNewProfDefaultTest, TheNewProfileDefaultsAreLoadedOnceUntilTheCacheIsCleared)
{
    startSession(1, {"NEWPROFDEFAULT"});
    run("insert into NEWPROFDEFAULT (NEWPROFDEFNO, NFLMASK, AGENCY_LINKNO) values (8001, 'LLL', 1)");
    auto cache = makeCache();

    TdmNewProfDefaultClient &first = cache->dmNewProfDefault();
    EXPECT_EQ(first.NewProfDefaults().NFLMask(), "LLL");
    run("update NEWPROFDEFAULT set NFLMASK = 'FFF'");
    EXPECT_EQ(&cache->dmNewProfDefault(), &first);
    EXPECT_EQ(cache->dmNewProfDefault().NewProfDefaults().NFLMask(), "LLL") << "not loaded again";

    cache->ClearCache();
    EXPECT_FALSE(cache->IsCreated(TKSCache::Item::NewProfDefault));
    EXPECT_EQ(cache->dmNewProfDefault().NewProfDefaults().NFLMask(), "FFF") << "loaded afresh after a clear";
}
