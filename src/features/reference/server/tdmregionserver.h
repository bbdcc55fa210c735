#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The world regions (REGION), read as they are stored: the program never writes them.
class TdmRegionServer : public LookupProviderServer
{
public:
    TdmRegionServer();

    QString ClassName() const override { return QStringLiteral("TdmRegionServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRegionServerRemoteClass{{
    .serverModule = "TdmRegionServer",
    .clientModule = "TdmRegionClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
