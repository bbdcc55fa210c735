#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The activity field rules, one ACTMANDATORY row per activity kind (0
 * reminder, 1 note, 2 mailer). Rows are written with this program's
 * application type, 2000, never one from a client.
 */
class TdmActivityMandatoryServer : public LookupProviderServer
{
public:
    TdmActivityMandatoryServer();

    QString ClassName() const override { return QStringLiteral("TdmActivityMandatoryServer"); }

protected:
    void DSServerModuleCreate() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmActivityMandatoryServerRemoteClass{{
    .serverModule = "TdmActivityMandatoryServer",
    .clientModule = "TdmActivityMandatoryClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
