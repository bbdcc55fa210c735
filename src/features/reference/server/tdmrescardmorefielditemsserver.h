#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The pick-list values of the res card user-defined field categories (RESCARDMOREFIELDITEM); new rows get
/// generator keys.
class TdmRescardMoreFieldItemsServer : public LookupProviderServer
{
public:
    TdmRescardMoreFieldItemsServer();

    QString ClassName() const override { return QStringLiteral("TdmRescardMoreFieldItemsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRescardMoreFieldItemsServerRemoteClass{{
    .serverModule = "TdmRescardMoreFieldItemsServer",
    .clientModule = "TdmRescardMoreFieldItemsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
