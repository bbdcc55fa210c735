#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The airline meals (AIRMEALS), shared by every agency; new rows take AIRMEALNO_GEN keys.
class TdmAirMealsServer : public LookupProviderServer
{
public:
    TdmAirMealsServer();

    QString ClassName() const override { return QStringLiteral("TdmAirMealsServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmAirMealsServerRemoteClass{{
    .serverModule = "TdmAirMealsServer",
    .clientModule = "TdmAirMealsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
