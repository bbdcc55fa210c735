#include "features/security/client/tdmclientdmfactory.h"

#include "client/tcpappserverconnection.h"
#include "client/tdmappserverclient.h"
#include "client/tkscache.h"
#include "features/security/client/tdmlocalappmethods.h"

TdmClientDMFactory::TdmClientDMFactory() = default;

TdmClientDMFactory::~TdmClientDMFactory()
{
    if (m_dbConnection && ProcessAppServerClient() == m_dbConnection.get()) {
        // The cache's modules were made on this manager and unregister from it when freed.
        if (TKSCache *cache = Cache()) {
            cache->ClearCache();
            if (cache->dmFactory() == this)
                cache->SetdmFactory(nullptr);
        }
        SetProcessAppServerClient(nullptr);
    }
    m_localAppMethods.reset();
    m_dbConnection.reset();
}

TDMAppServerClient *TdmClientDMFactory::dmDBConnection()
{
    if (!m_dbConnection) {
        // The channel lets Connect(serverName) reach an application server; in process it stays unused.
        auto connection = std::make_unique<TDMAppServerClient>(std::make_unique<TcpAppServerConnection>());
        auto appMethods = CreateClientDM<TDMLocalAppMethods>(connection.get());
        connection->SetLocalAppMethodsDM(appMethods.get());
        m_dbConnection = std::move(connection);
        m_localAppMethods = std::move(appMethods);
        SetProcessAppServerClient(m_dbConnection.get());
    }
    return m_dbConnection.get();
}
