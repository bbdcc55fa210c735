#pragma once

#include "features/reference/server/morefieldcatserver.h"
#include "remote/remotemethodcatalogue.h"

/// The res card user-defined field categories (RESCARDMOREFIELDCAT), one set for every agency.
class TdmRescardMoreFieldCatsServer : public MoreFieldCatServer
{
public:
    TdmRescardMoreFieldCatsServer();

    QString ClassName() const override { return QStringLiteral("TdmRescardMoreFieldCatsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmRescardMoreFieldCatsServerRemoteClass{{
    .serverModule = "TdmRescardMoreFieldCatsServer",
    .clientModule = "TdmRescardMoreFieldCatsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
