#include "features/suppliers/client/suppliersclientregistration.h"
#include "features/suppliers/client/tdmtwproviderclient.h"
#include "features/suppliers/client/tdmusertidewireclient.h"

#include "features/settings/client/cachesessionfixture.h"

/// The feature's registration is what makes the cache's supplier items and the windows' provider list.
class SuppliersCacheTest : public CacheSessionFixture
{
protected:
    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        startSession(1, {QStringLiteral("VENDORTIDEWIRE"), QStringLiteral("TIDEWIREPROVIDER")});
        run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE, ISGENERIC) values (811, 'Lagoon', 'Y', 'Y')");
        run("insert into TIDEWIREPROVIDER (TIDEWIRENO, PROVIDERNAME, ISACTIVE, ISGENERIC) values (812, 'Bay', 'N', 'Y')");
        RegisterSuppliersClient();
        m_cache = makeCache();
    }
};

TEST_F(SuppliersCacheTest, TheCachedProviderModuleIsTheProgramsProviderList)
{
    SupplierConnectionProviderList *program = ProgramSupplierProviders::Instance();
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(m_cache->IsCreated(TKSCache::Item::TWProvider));
    const QList<SupplierConnectionProvider> active = program->GetTidewireProviders(true);
    ASSERT_EQ(active.size(), 1);
    EXPECT_EQ(active.front().name, QStringLiteral("Lagoon"));
    EXPECT_EQ(active.front().number, 811);
    EXPECT_EQ(program->GetTidewireProviders(false).size(), 2);
    // The rows were loaded once, into the cache's own module.
    EXPECT_TRUE(m_cache->IsCreated(TKSCache::Item::TWProvider));
    TWProviderRec LP;
    LP.ProviderNo = 812;
    m_cache->dmTWProvider().GetTidewireProviderSetting(LP);
    EXPECT_EQ(LP.Name, QStringLiteral("Bay"));
    EXPECT_FALSE(LP.IsActive);

    EXPECT_TRUE(m_cache->IsAvailable(TKSCache::Item::UserTidewire));
    TidewireUserRec login;
    m_cache->dmUserTidewire().GetTidewireLoginDefaults(login, 1, 811);
    EXPECT_TRUE(login.LoginName.isEmpty());
}
