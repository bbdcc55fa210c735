#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/// The card programs (CARD), one list for every agency, written row by row.
class TdmCardServer : public LookupProviderServer
{
public:
    TdmCardServer();

    QString ClassName() const override { return QStringLiteral("TdmCardServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmCardServerRemoteClass{{
    .serverModule = "TdmCardServer",
    .clientModule = "TdmCardClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
