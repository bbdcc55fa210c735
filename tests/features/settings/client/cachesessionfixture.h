#pragma once

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "client/tkscache.h"
#include "features/reference/client/referencecache.h"
#include "features/settings/client/settingscache.h"
#include "features/security/client/securityclientregistration.h"
#include "features/security/client/tdmclientdmfactory.h"

#include "server/servermodulefixture.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <memory>

/**
 * The application cache over a real in-process session of one agency (an
 * administrator's, with every record right): the factory's connection
 * manager runs on `m_session`, and makeCache() makes caches on it (a test's
 * own cache, when it keeps one, in `m_cache`), whose settings and reference
 * items are registered as the program registers them. Whole-list
 * loads are cached per database alias for the process, so each test reads
 * through an alias of its own.
 */
class CacheSessionFixture : public ServerModuleFixture
{
protected:
    /// Registers the settings and reference features' entries and the edition's segment codes (which the
    /// security feature registers), empties `tables` (in the order given), then
    /// opens the session of `agency` and the factory.
    void startSession(qint64 agency, const QStringList &tables = {})
    {
        RegisterSettingsCacheEntries();
        RegisterReferenceCacheEntries();
        RegisterEditionSegmentCodes();
        for (const QString &table : tables)
            run(QStringLiteral("delete from ") + table);
        m_session = makeSession(agency, testAlias());
        // The session stands for an administrator with every record right, who keeps the setup tables.
        m_session->SetUserAuthorization(0);
        grantEveryRecordRight(*m_session);
        m_factory = std::make_unique<TdmClientDMFactory>();
        TDMAppServerClient *manager = m_factory->dmDBConnection();
        manager->Connect();
        manager->SetLocalDatabaseConnection(m_session.get());
    }

    std::unique_ptr<TKSCache> makeCache(std::map<TKSCache::Item, TKSCache::Creator> creators = {})
    {
        auto cache = std::make_unique<TKSCache>(std::move(creators));
        cache->SetdmFactory(m_factory.get());
        return cache;
    }

    void TearDown() override
    {
        m_cache.reset();
        m_factory.reset();
        m_session.reset();
    }

    static QString testAlias()
    {
        return u'/' + QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TdmClientDMFactory> m_factory;
    std::unique_ptr<TKSCache> m_cache;
};
