/*
 * Checks how a client module gets its way to an application server: a proxy on a channel, an
 * address for the JSON path, or an error when the method catalogue lacks its class. Two more tests
 * cover what static methods of TDMBaseLocalDatasnap keep between calls: parameter definitions by
 * server module and client classes by name. As these entries don't belong to a module object, the
 * tests use names of their own for them.
 */
#include "client/tcpappserverconnection.h"
#include "features/activities/client/tdmactivityclient.h"
#include "features/settings/client/tdmlocalbank.h"
#include "features/settings/client/tdmlocaltraveltype.h"
#include "client/tdsremoteproxy.h"
#include "data/dataset/dataset.h"
#include "data/dataset/params.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

namespace {

/// A client module of no class the method catalogue names.
class UncataloguedModule final : public TDMBaseLocalDatasnap
{
public:
    using TDMBaseLocalDatasnap::TDMBaseLocalDatasnap;

    QString ClassName() const override { return QStringLiteral("UncataloguedModule"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override { return nullptr; }
    DataSet &GetMainQueryDataset() override { return m_rows; }
    Params &GetParams() override { return m_params; }

private:
    DataSet m_rows;
    Params m_params;
};

TEST(TDMBaseLocalDatasnapPaths, AModuleFindsItsProxyAndServerModuleInTheCatalogue)
{
    TDMAppServerClient manager;
    auto bank = CreateClientDM<TDMLocalBank>(&manager);
    EXPECT_EQ(bank->GetRemoteAppServerClientClass(), "TdmServerBankClient");
    EXPECT_EQ(bank->GetServerModuleName(), "TdmServerBank");

    auto activity = CreateClientDM<TdmActivityClient>(&manager);
    EXPECT_EQ(activity->GetRemoteAppServerClientClass(), "TdmServerActivityClient");
    EXPECT_EQ(activity->GetServerModuleName(), "TdmServerActivity");

    // A module the catalogue does not name has no path to an application server.
    auto unknown = CreateClientDM<UncataloguedModule>(&manager);
    EXPECT_EQ(failureOf<Exception>([&] { unknown->ConnectRemote(nullptr, {}); }),
              "UncataloguedModule has not implemented GetRemoteAppServerClientClass");
    EXPECT_EQ(unknown->RemoteAppServer(), nullptr);
}

TEST(TDMBaseLocalDatasnapPaths, ARemoteConnectKeepsExactlyOnePath)
{
    TDMAppServerClient manager;
    // Declared before the module, so it outlives the proxy made on it. The test doesn't open the
    // channel; making a proxy doesn't need that.
    TcpAppServerConnection channel;
    auto bank = CreateClientDM<TDMLocalBank>(&manager);

    bank->ConnectRemote(&channel, {});
    ASSERT_NE(bank->RemoteAppServer(), nullptr);
    EXPECT_EQ(bank->RemoteAppServer()->remoteClass().proxyName, "TdmServerBankClient");
    EXPECT_EQ(bank->LocalAppServer(), nullptr);
    EXPECT_TRUE(bank->RemoteWebAppServer().isEmpty());

    // The proxy has to go first, so that the next step can show that an address alone makes none.
    bank->Disconnect();
    EXPECT_EQ(bank->RemoteAppServer(), nullptr);

    bank->ConnectRemote(nullptr, QStringLiteral("https://agency.example/ks"));
    EXPECT_EQ(bank->RemoteAppServer(), nullptr);
    EXPECT_EQ(bank->RemoteWebAppServer(), "https://agency.example/ks");
    // A module on the JSON path stays there: no proxy is made for a later channel.
    bank->ConnectRemote(&channel, {});
    EXPECT_EQ(bank->RemoteAppServer(), nullptr);
}

TEST(TDMBaseLocalDatasnapPaths, ParameterDefinitionsAreFetchedOncePerServerModule)
{
    int fetches = 0;
    const auto fetch = [&fetches] {
        ++fetches;
        JsonObject definitions;
        // Puts the number of the fetch into the result, so definitions fetched anew would differ
        // from the first ones: 2 instead of 1.
        definitions.append(QStringLiteral("fetch"), JsonValue(qint64(fetches)));
        return definitions;
    };
    const JsonObject first = TDMBaseLocalDatasnap::CachedParamDefinitions(QStringLiteral("TdmServerCacheTest"), fetch);
    // The same name in capitals must hit the stored entry; the other name below has an entry of
    // its own and raises the count to 2.
    const JsonObject again = TDMBaseLocalDatasnap::CachedParamDefinitions(QStringLiteral("TDMSERVERCACHETEST"), fetch);
    EXPECT_EQ(fetches, 1);
    EXPECT_EQ(again.toJson(), first.toJson());
    TDMBaseLocalDatasnap::CachedParamDefinitions(QStringLiteral("TdmServerOtherCacheTest"), fetch);
    EXPECT_EQ(fetches, 2);
}

TEST(TDMBaseLocalDatasnapClasses, TheClassRegistryFindsModulesByNameIgnoringCaseAndRefusesRepeats)
{
    const QString name = QStringLiteral("RegistryTestTravelType");
    // Registering a name twice throws, so a repeated run in the same process must skip this.
    if (!TDMBaseLocalDatasnap::FindDMClass(name))
        TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>(name);

    TDMAppServerClient manager;
    const auto *travelTypes = TDMBaseLocalDatasnap::FindDMClass(QStringLiteral("registrytesttraveltype"));
    ASSERT_NE(travelTypes, nullptr);
    // The entry is a factory: it takes the manager and hands over a new module, which reports its
    // real class and not the registered name.
    const std::unique_ptr<TDMBaseLocalDatasnap> made = (*travelTypes)(&manager);
    EXPECT_EQ(made->ClassName(), "TDMLocalTravelType");
    EXPECT_EQ(TDMBaseLocalDatasnap::FindDMClass("TdmServerNothing"), nullptr);

    EXPECT_EQ(failureOf<Exception>([&] { TDMBaseLocalDatasnap::RegisterDM<TDMLocalTravelType>(name); }),
              "Duplicates not allowed");
}

} // namespace
