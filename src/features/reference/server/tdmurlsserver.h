#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The web links of the internet manager (URLS) of the session's agency: the
 * logged-in user's own links (LOGINNAME compared ignoring case) and the
 * shared ones (no login), ordered by SORTNO, URLNO; with the request
 * parameter URLNO, that one link. The login is the session's, never a
 * request value. Inserts write the session's agency, so a new link is
 * listed. New rows take URLNO_GEN keys. Every login saves links, as it
 * saves its views.
 */
class TdmURLsServer : public LookupProviderServer
{
public:
    TdmURLsServer();

    QString ClassName() const override { return QStringLiteral("TdmURLsServer"); }

protected:
    void CreateQueryParams(Params &params) override;
    void BeforeGetRecordsHook() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmURLsServerRemoteClass{{
    .serverModule = "TdmURLsServer",
    .clientModule = "TdmURLsClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
