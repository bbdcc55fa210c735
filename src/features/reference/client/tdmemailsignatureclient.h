#pragma once

#include "features/reference/client/lookupproviderclient.h"
#include "util/lookuplist.h"

/**
 * The e-mail signatures of the session's agency (TdmEmailSignatureServer).
 * LoadEmailSignatures reads them, shows only their names, captioned
 * "Description", to grids bound to the rows, and rebuilds SignatureList:
 * the names, sorted, each with its SIGNATURENO.
 */
class TdmEmailSignatureClient : public LookupProviderClient
{
public:
    explicit TdmEmailSignatureClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmEmailSignatureClient() override;

    QString ClassName() const override { return QStringLiteral("TdmEmailSignatureClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    void LoadEmailSignatures();
    const LookupList &SignatureList() const { return m_names; }

    /**
     * Clears `L`, adds an empty first item with 0 (no signature), then each
     * loaded row's NAME with its SIGNATURENO, in the rows' order.
     */
    void GetSignatures(LookupList &L);
    /**
     * Appends a row to the loaded signatures with the next temporary key of
     * the process and answers it; the caller fills NAME and SIGNATURE and
     * applies the changes.
     */
    qint64 InsertEmailSignature() { return InsertRow(); }

protected:
    void RebuildLists() override;

private:
    LookupList m_names;
};
