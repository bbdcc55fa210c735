#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

/**
 * The e-mail signatures (TdmEmailSignatureServer), shared by every agency.
 * LoadEmailSignatures reads them and rebuilds SignatureList: the names,
 * sorted, each with its SIGNATURENO.
 */
class TdmEmailSignatureClient : public LookupProviderClient
{
public:
    explicit TdmEmailSignatureClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmEmailSignatureClient() override;

    QString ClassName() const override { return QStringLiteral("TdmEmailSignatureClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadEmailSignatures() { Load(); }
    const LookupList &SignatureList() const { return m_names; }

protected:
    void RebuildLists() override;

private:
    LookupList m_names;
};
