#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's defaults for new profiles (NEWPROFDEFAULT). The rows belong
 * to the session's agency: the main query reads only its rows, lowest key
 * first (the loader uses the first); an insert writes the session's agency
 * whatever the client sent, and updates and deletes reach only its rows.
 * Inserted rows without a positive key take the next NEWPROFDEFNO_GEN value.
 */
class TdmNewProfDefaultServer : public LookupProviderServer
{
public:
    TdmNewProfDefaultServer();

    QString ClassName() const override { return QStringLiteral("TdmNewProfDefaultServer"); }
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmNewProfDefaultServerRemoteClass{{
    .serverModule = "TdmNewProfDefaultServer",
    .clientModule = "TdmNewProfDefaultClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
