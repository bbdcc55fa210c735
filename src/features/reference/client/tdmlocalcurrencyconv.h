#pragma once

#include "client/tdmlocalbaseupdatedataset.h"

/// Client of the agency's currency conversion rates (TdmServerCurrencyConv).
class TDMLocalCurrencyConv : public TDMLocalBaseUpdateDataset
{
public:
    explicit TDMLocalCurrencyConv(TDMAppServerClient *ParamDMAppServerClient);

    QString ClassName() const override { return QStringLiteral("TDMLocalCurrencyConv"); }
    static QString ServerModuleName() { return QStringLiteral("TdmServerCurrencyConv"); }
    std::unique_ptr<TdmBaseDataSnap> CreateLocalAppServer() const override;
    // Cached descendants keep the server module and proxy of this class.
    QString GetServerModuleName() const override { return ServerModuleName(); }
    QString GetRemoteAppServerClientClass() const override { return QStringLiteral("TdmServerCurrencyConvClient"); }

    /// The server's rate in force today from `FromCurrency` into `ToCurrency`, in ten-thousandths; 0 when none.
    double GetConversionRate(const QString &FromCurrency, const QString &ToCurrency);
};
