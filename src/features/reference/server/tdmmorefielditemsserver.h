#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The pick-list values of the profile user-defined field categories (MOREFIELDITEM); new rows get generator keys.
class TdmMoreFieldItemsServer : public LookupProviderServer
{
public:
    TdmMoreFieldItemsServer();

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldItemsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMoreFieldItemsServerRemoteClass{{
    .serverModule = "TdmMoreFieldItemsServer",
    .clientModule = "TdmMoreFieldItemsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
