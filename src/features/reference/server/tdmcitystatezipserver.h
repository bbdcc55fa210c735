#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// Postal codes with their city, state and country (CityStateZip), one list for every agency; all rows, unordered.
class TdmCityStateZipServer : public LookupProviderServer
{
public:
    TdmCityStateZipServer();
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmCityStateZipServerRemoteClass{{
    .serverModule = "TdmCityStateZipServer",
    .clientModule = "TdmCityStateZipClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
