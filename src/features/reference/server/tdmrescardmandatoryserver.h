#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

#include <memory>

class TdmRescardMandatoryMFServer;

/**
 * The res card field rules of this program: the RESMANDATORY row of
 * application type 2000. Rows of other application types are never read or
 * written; the type is part of every statement, never taken from a client.
 */
class TdmRescardMandatoryServer : public LookupProviderServer
{
public:
    /// The application type whose rules this program reads and writes.
    static constexpr int ThisAppType = 2000;

    TdmRescardMandatoryServer();
    ~TdmRescardMandatoryServer() override;

    QString ClassName() const override { return QStringLiteral("TdmRescardMandatoryServer"); }
    /// Also the session of the more-field rule module it applies with.
    void SetDatabaseDM(TBaseDatabaseDataModule *value) override;

    /**
     * Saves the field rules' changes and the more-field rules' changes (with
     * their travel categories) in one transaction of the session: when either
     * fails, nothing of both is stored and the failure passes on.
     */
    void ApplyRescardMandatory(DataSet &rulesDelta, DataSet &moreFieldDelta);

protected:
    void DSServerModuleCreate() override;

private:
    TdmRescardMandatoryMFServer &moreFields();

    std::unique_ptr<TdmRescardMandatoryMFServer> m_moreFields;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRescardMandatoryServerRemoteClass{{
    .serverModule = "TdmRescardMandatoryServer",
    .clientModule = "TdmRescardMandatoryClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
