#include "client/tkscache.h"

#include "data/tbasedatabasedatamodule.h"
#include "features/reference/client/tdmprivlabelsegcodesclient.h"
#include "features/security/client/tdmlocalappmethods.h"

#include "features/settings/client/cachesessionfixture.h"
#include "server/loadagencysettings.h"

#include <gtest/gtest.h>

#include <memory>

/// The partner segmentation codes of the cache, for the edition a database stores.
class TKSCacheSegCodesTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        run("delete from PRIVLABELSEGCODES");
        run("delete from VELOR_SETTINGS where AGENCY_LINKNO = 3 and FIELDNO = 2060");
        run("insert into VELOR_SETTINGS (AGENCY_LINKNO, FIELDNO, FIELDNAME, FIELDSTRVALUE) values (3, 2060, '2060', '18')");
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (18, 4, 'Luxury')");
        run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (6, 1, 'Cruise')");
        startSession(3);
        // What a login does: the session reads the agency's settings, its edition among them.
        m_session->GrabDatabaseConnection(QStringLiteral("Login"));
        loadAgencySettings(*m_session);
        m_session->ReleaseDatabaseConnection(true);
        m_cache = makeCache();
    }
};

TEST_F(TKSCacheSegCodesTest, TheStoredEditionsSegmentsAreLoadedOnceAndReadAfreshAfterAClear)
{
    EXPECT_EQ(m_cache->DMLocalAppMethods().KSWPrivateLabelNo(), 18);
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::PrivLabelSegCodes));

    TdmPrivLabelSegCodesClient &segments = m_cache->dmPrivLabelSegCodes();
    EXPECT_EQ(segments.LumrSegItemList().texts(), (QStringList{"", "Luxury"}));

    run("insert into PRIVLABELSEGCODES (PRIVLABELNO, SEGNUMBER, SEGNAME) values (18, 2, 'Family')");
    EXPECT_EQ(&m_cache->dmPrivLabelSegCodes(), &segments);
    EXPECT_EQ(m_cache->dmPrivLabelSegCodes().LumrSegNoItemList().texts(), (QStringList{"", "4"})) << "not loaded again";

    m_cache->ClearCache();
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::PrivLabelSegCodes));
    EXPECT_EQ(m_cache->dmPrivLabelSegCodes().LumrSegNoItemList().texts(), (QStringList{"", "2", "4"}));
}
