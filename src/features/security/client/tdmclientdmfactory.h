#pragma once

#include "client/tdmappserverclient.h"
#include "client/tkscache.h"

#include <memory>

class TDMLocalAppMethods;

/**
 * Holds the program's connection manager and its application-methods module.
 * The main window creates one factory; its first read of dmDBConnection makes
 * both, links them and publishes the manager as the process-wide one
 * (ProcessAppServerClient). The manager gets the TCP channel, so a login
 * through an application server can connect to it by name.
 *
 * Client modules hold their manager, so the factory must outlive them: when a
 * factory is freed while the application cache still holds modules, it
 * clears the cache first (and the cache forgets the factory).
 */
class TdmClientDMFactory final : public CachedModuleFactory
{
public:
    TdmClientDMFactory();
    ~TdmClientDMFactory();
    TdmClientDMFactory(const TdmClientDMFactory &) = delete;
    TdmClientDMFactory &operator=(const TdmClientDMFactory &) = delete;

    /// The connection manager, made with its application-methods module on the first read.
    TDMAppServerClient *dmDBConnection() override;
    /// The application-methods module; null until dmDBConnection has been read once.
    TDMLocalAppMethods *dmLocalAppMethods() const override { return m_localAppMethods.get(); }

private:
    std::unique_ptr<TDMAppServerClient> m_dbConnection;
    std::unique_ptr<TDMLocalAppMethods> m_localAppMethods;
};
