#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The marketing codes (MARKETINGCODE), shared by every agency, each with its
 * category's sort number (CATSORTNO); the code's own SORTNO travels as
 * CODESORTNO. A code whose category does not exist is not read. New rows take
 * CODENO_GEN keys, a positive key given in advance is kept; an empty merge
 * code is stored as null.
 */
class TdmMarketingCodesServer : public LookupProviderServer
{
public:
    TdmMarketingCodesServer();

    QString ClassName() const override { return QStringLiteral("TdmMarketingCodesServer"); }

    /// The session agency's profiles that have the code checked.
    qint64 NumberOfProfilesUsingCode(qint64 codeno);

protected:
    void DSServerModuleCreate() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    void writeCode(ServerQuery &query, UpdateKind kind);

    ServerQuery &m_profileCount;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmMarketingCodesServerRemoteClass{{
    .serverModule = "TdmMarketingCodesServer",
    .clientModule = "TdmMarketingCodesClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
