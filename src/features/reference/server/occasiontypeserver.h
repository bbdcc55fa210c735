#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The kinds of occasion a profile keeps dates of, for the session's agency:
 * read and written for that agency only; new rows take generator keys.
 */
class TdmSpecialDateTypeServer : public LookupProviderServer
{
public:
    TdmSpecialDateTypeServer();

    QString ClassName() const override { return QStringLiteral("TdmSpecialDateTypeServer"); }

    /// How many occasion dates of the session's agency are of the type `recno`.
    qint64 NumberOfRecordsLinkedToSpecialDateType(qint64 recno);

private:
    ServerQuery &m_linkCount;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmSpecialDateTypeServerRemoteClass{{
    .serverModule = "TdmSpecialDateTypeServer",
    .clientModule = "TdmSpecialDateTypeClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
