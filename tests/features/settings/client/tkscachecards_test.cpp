/*
 * Checks that the cache makes its card list and card number lookup on the first read, hands out
 * the same object until ClearCache, and makes them again afterwards. SetUp starts the session
 * before it makes the cache. Rows are written straight to the database with run, so a new row that
 * the cache does not show proves that it kept its earlier answer.
 */
#include "client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/security/client/tdmclientdmfactory.h"

#include "features/settings/client/cachesessionfixture.h"

#include <gtest/gtest.h>

#include <memory>

/// The card items of the cache on a real session.
class TKSCacheCardsTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {"CARD"});
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheCardsTest, TheCardListIsLoadedOnItsFirstReadKeptAndReadAfreshAfterAClear)
{
    run("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (1, 'Credit Card', 'VI', 'Visa')");
    EXPECT_TRUE(m_cache->IsAvailable(TKSCache::Item::Card));
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Card));

    TdmCardClient &cards = m_cache->dmCard();
    EXPECT_EQ(cards.CCCardCodeItemList().texts(), QStringList{"VI"});

    run("insert into CARD (CARDNO, CARDTYPE, CARDCODE, CARDDESC) values (2, 'Credit Card', 'AX', 'Amex')");
    EXPECT_EQ(&m_cache->dmCard(), &cards);
    // Card 2 is already in the table here, so a list holding VI alone can only come from the first
    // load.
    EXPECT_EQ(m_cache->dmCard().CCCardCodeItemList().texts(), QStringList{"VI"}) << "not loaded again";

    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Card));
    // The module is fetched through the accessor again, because the reference cards belongs to the
    // module that the clear has dropped.
    EXPECT_EQ(m_cache->dmCard().CCCardCodeItemList().texts(), (QStringList{"VI", "AX"}));
}

TEST_F(TKSCacheCardsTest, TheCardNumberLookupIsMadeOnceAndMadeAgainAfterAClear)
{
    EXPECT_TRUE(m_cache->IsAvailable(TKSCache::Item::CCNOLookup));
    TdmCCNOLookupClient &first = m_cache->dmCCNOLookup();
    EXPECT_EQ(&m_cache->dmCCNOLookup(), &first);
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::CCNOLookup));
    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::CCNOLookup));
    m_cache->dmCCNOLookup();
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::CCNOLookup));
}
