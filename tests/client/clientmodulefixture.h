#pragma once

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"

#include "server/servermodulefixture.h"

#include <memory>

/// A fresh agency database and a connection manager that reaches its server modules in process.
class ClientModuleFixture : public ServerModuleFixture
{
protected:
    /**
     * Opens a session of `agency`, logged in as an administrator (who also
     * keeps the settings and look-up tables) with every record right, and
     * connects the manager to it.
     */
    void connectClient(qint64 agency, const QString &aliasTag = {})
    {
        m_session = makeSession(agency, aliasTag);
        m_session->SetUserAuthorization(0);
        grantEveryRecordRight(*m_session);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        m_manager->SetLocalDatabaseConnection(m_session.get());
    }

    /// The manager goes before the session its modules use.
    void disconnectClient()
    {
        m_manager.reset();
        m_session.reset();
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
};
