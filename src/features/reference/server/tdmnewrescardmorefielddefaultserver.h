#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The default values of res card more fields (NEWRESMOREFIELDDEFAULT), one
 * row per res card more-field category: all rows are read (by category), and rows are
 * written by their category, which the caller gives (no generator).
 */
class TdmNewResCardMoreFieldDefaultServer : public LookupProviderServer
{
public:
    TdmNewResCardMoreFieldDefaultServer();

    QString ClassName() const override { return QStringLiteral("TdmNewResCardMoreFieldDefaultServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmNewResCardMoreFieldDefaultServerRemoteClass{{
    .serverModule = "TdmNewResCardMoreFieldDefaultServer",
    .clientModule = "TdmNewResCardMoreFieldDefaultClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
