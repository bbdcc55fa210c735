#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The travel categories 1 to 10, each with the session's agency's default
 * travel types of that category (none: one row with empty travel type
 * columns). Read only.
 */
class TdmTravelCatDefaultsServer : public LookupProviderServer
{
public:
    TdmTravelCatDefaultsServer();

    QString ClassName() const override { return QStringLiteral("TdmTravelCatDefaultsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmTravelCatDefaultsServerRemoteClass{{
    .serverModule = "TdmTravelCatDefaultsServer",
    .clientModule = "TdmTravelCatDefaultsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
