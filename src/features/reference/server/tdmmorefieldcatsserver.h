#pragma once

#include "features/reference/server/morefieldcatserver.h"
#include "remote/remotemethodcatalogue.h"

/// The profile user-defined field categories (MOREFIELDCAT), one set for every agency.
class TdmMoreFieldCatsServer : public MoreFieldCatServer
{
public:
    TdmMoreFieldCatsServer();

    QString ClassName() const override { return QStringLiteral("TdmMoreFieldCatsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMoreFieldCatsServerRemoteClass{{
    .serverModule = "TdmMoreFieldCatsServer",
    .clientModule = "TdmMoreFieldCatsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
