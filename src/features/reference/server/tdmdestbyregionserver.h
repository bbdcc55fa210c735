#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The destinations of each region (DESTBYREGION), shared by every agency; new rows take DESTBYREGIONNO_GEN keys.
class TdmDestByRegionServer : public LookupProviderServer
{
public:
    TdmDestByRegionServer();

    QString ClassName() const override { return QStringLiteral("TdmDestByRegionServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmDestByRegionServerRemoteClass{{
    .serverModule = "TdmDestByRegionServer",
    .clientModule = "TdmDestByRegionClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
