#pragma once

#include "features/reference/server/lookupproviderserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The session's agency's e-mail signatures (EMAILSIGNATURES): only they are
 * read and written, and new rows, which take SIGNATURENO_GENERATOR keys, are
 * the session's agency's. A changed row whose document was not
 * touched is written by UpdateQueryNoBlob, which sets NAME only (of the agency's row), so the
 * stored document is never rewritten by a rename; a document set to null
 * is a change and is written.
 */
class TdmEmailSignatureServer : public LookupProviderServer
{
public:
    TdmEmailSignatureServer();

    QString ClassName() const override { return QStringLiteral("TdmEmailSignatureServer"); }

    ServerQuery &UpdateQueryNoBlob() { return *m_updateNoBlob; }

protected:
    void DSServerModuleCreate() override;
    void BeforeUpdateRecordHook(DataSet &sourceDS, DataSet &deltaDS, bool &applied, UpdateKind updateKind) override;

private:
    ServerQuery *m_updateNoBlob = nullptr;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmEmailSignatureServerRemoteClass{{
    .serverModule = "TdmEmailSignatureServer",
    .clientModule = "TdmEmailSignatureClient",
    .clientBase = "TDMBaseLocalDSProvider",
    .sharedSet = "TdmBaseDSUpdateProvider"}};
