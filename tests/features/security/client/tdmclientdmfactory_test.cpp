/*
 * Checks when TdmClientDMFactory builds its manager and who owns the process-wide pointer: the
 * first dmDBConnection() call creates the manager and its app methods together and publishes the
 * manager through ProcessAppServerClient(), and the factory's end withdraws it again.
 */
#include "features/security/client/tdmclientdmfactory.h"

#include "client/tdmappserverclient.h"
#include "features/security/client/tdmlocalappmethods.h"

#include <gtest/gtest.h>

TEST(TdmClientDMFactoryTest, TheFirstConnectionReadMakesTheManagerWithItsAppMethodsAndPublishesIt)
{
    TdmClientDMFactory factory;
    EXPECT_EQ(factory.dmLocalAppMethods(), nullptr);
    EXPECT_EQ(ProcessAppServerClient(), nullptr);

    TDMAppServerClient *manager = factory.dmDBConnection();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(factory.dmLocalAppMethods(), nullptr);
    EXPECT_EQ(manager->LocalAppMethodsDM(), factory.dmLocalAppMethods());
    EXPECT_EQ(&factory.dmLocalAppMethods()->DMAppServerClient(), manager);
    EXPECT_TRUE(manager->RegisteredModules().contains(factory.dmLocalAppMethods()));
    EXPECT_EQ(ProcessAppServerClient(), manager);

    EXPECT_EQ(factory.dmDBConnection(), manager);
}

TEST(TdmClientDMFactoryTest, AFreedFactoryLeavesNoProcessWideManagerBehind)
{
    {
        TdmClientDMFactory factory;
        factory.dmDBConnection();
    }
    EXPECT_EQ(ProcessAppServerClient(), nullptr);

    // A factory that never made a manager leaves another factory's alone.
    TdmClientDMFactory active;
    TDMAppServerClient *manager = active.dmDBConnection();
    {
        // Dies while the manager of `active` is published. A destructor that cleared the
        // process-wide pointer without comparing it with its own manager would fail the check
        // below.
        TdmClientDMFactory unused;
    }
    EXPECT_EQ(ProcessAppServerClient(), manager);
}
