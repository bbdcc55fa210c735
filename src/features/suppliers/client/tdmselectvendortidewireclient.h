#pragma once

#include "client/tdmbaselocaldsprovider.h"
#include "features/profiles/client/supplierconnectionproviders.h"

/// A vendor's links to supplier-connection providers; each call prepares, runs and closes its query.
class TdmSelectVendorTidewireClient : public TDMBaseLocalDSProvider
{
public:
    explicit TdmSelectVendorTidewireClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmSelectVendorTidewireClient() override;

    QString ClassName() const override { return QStringLiteral("TdmSelectVendorTidewireClient"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;

    /// The active providers vendor `VendorNo` is linked to, by name.
    QList<SupplierConnectionProvider> GetTidewireProviderForVendor(qint64 VendorNo);
    /// The vendor's code at active provider `TWProvNo`; empty without one and for a `VendorNo` of 0 or below.
    QString GetTidewireVendorCode(qint64 VendorNo, qint64 TWProvNo);

private:
    void runLinks(qint64 VendorNo, qint64 TWProvNo);
};
