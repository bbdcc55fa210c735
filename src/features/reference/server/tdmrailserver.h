#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The rail carriers (RAIL), shared by every agency; new rows take RAILNO_GEN keys.
class TdmRailServer : public LookupProviderServer
{
public:
    TdmRailServer();

    QString ClassName() const override { return QStringLiteral("TdmRailServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRailServerRemoteClass{{
    .serverModule = "TdmRailServer",
    .clientModule = "TdmRailClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
