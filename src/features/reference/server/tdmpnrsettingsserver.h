#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The PNR builder's terminal settings, one row per reservation system; every agency shares them.
class TdmPNRSettingsServer : public LookupProviderServer
{
public:
    TdmPNRSettingsServer();

    QString ClassName() const override { return QStringLiteral("TdmPNRSettingsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmPNRSettingsServerRemoteClass{{
    .serverModule = "TdmPNRSettingsServer",
    .clientModule = "TdmPNRSettingsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
