#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The card-number prefixes with the code of their card type, read-only.
 * Masking does not read it: it uses the process-wide list the session builds
 * once after connecting (CardTypeList).
 */
class TdmCCNOLookupServer : public LookupProviderServer
{
public:
    TdmCCNOLookupServer();

    QString ClassName() const override { return QStringLiteral("TdmCCNOLookupServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmCCNOLookupServerRemoteClass{{
    .serverModule = "TdmCCNOLookupServer",
    .clientModule = "TdmCCNOLookupClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
