#pragma once

#include "client/tdmbaselocaldsprovider.h"

/**
 * The agency's imprints on the partner publications (server module
 * TdmLumrPubServer): PrepareQuery and RunQuery read the session's agency's
 * rows into the main dataset, whose changes ApplyUpdates sends in one
 * transaction. Rows are keyed by branch, agent and publication; a new row
 * needs no key of the server's.
 */
class TdmLumrPubClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmLumrPubClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmLumrPubClient() override;

    static QString ServerModuleName() { return QStringLiteral("TdmLumrPubServer"); }
    QString ClassName() const override { return QStringLiteral("TdmLumrPubClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
};
