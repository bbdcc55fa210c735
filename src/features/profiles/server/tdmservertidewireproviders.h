#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The supplier-connection providers (TIDEWIREPROVIDER), read only and by
 * name: what a vendor profile's links to those providers are chosen from.
 */
class TdmServerTidewireProviders : public LookupProviderServer
{
public:
    TdmServerTidewireProviders();

    QString ClassName() const override { return QStringLiteral("TdmServerTidewireProviders"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerTidewireProvidersRemoteClass{{
    .serverModule = "TdmServerTidewireProviders",
    .clientModule = "TdmTidewireProvidersClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
