#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/// Client of the agency's region tax rates (TdmServerRegionTaxRate).
class TDMLocalRegionTaxRate : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalRegionTaxRate(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalRegionTaxRate"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerRegionTaxRate"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    // Cached descendants keep the server module and proxy of this class.
    QString GetServerModuleName() const override { return ServerModuleName(); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerRegionTaxRateClient"); }
};
