#include "features/settings/client/tkscache.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmcardclient.h"
#include "features/reference/client/tdmccnolookupclient.h"
#include "features/settings/client/tdmclientdmfactory.h"

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

/// The card items of the cache on a real session.
class TKSCacheCardsTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        run("delete from CARD");
        m_session = makeSession(1, u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()
                                                                         ->current_test_info()
                                                                         ->name()));
        m_factory = std::make_unique<TdmClientDMFactory>();
        TDMAppServerClient *manager = m_factory->dmDBConnection();
        manager->Connect();
        manager->SetLocalDatabaseConnection(m_session.get());
        m_cache = std::make_unique<TKSCache>();
        m_cache->SetdmFactory(m_factory.get());
    }

    void TearDown() override
    {
        m_cache.reset();
        m_factory.reset();
        m_session.reset();
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TdmClientDMFactory> m_factory;
    std::unique_ptr<TKSCache> m_cache;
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
    EXPECT_EQ(m_cache->dmCard().CCCardCodeItemList().texts(), QStringList{"VI"}) << "not loaded again";

    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::Card));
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
