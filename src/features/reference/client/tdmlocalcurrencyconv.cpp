/*
 * Forwards a rate request to the server module named by its method descriptor, using the inherited
 * call, and builds that same module when the server side runs in process.
 */
#include "features/reference/client/tdmlocalcurrencyconv.h"

#include "features/reference/server/currencyconvmethods.h"

TDMLocalCurrencyConv::TDMLocalCurrencyConv(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalBaseUpdateDataset(ParamDMAppServerClient)
{
}

std::unique_ptr<TdmBaseDataSnap> TDMLocalCurrencyConv::CreateLocalAppServer() const
{
    return std::make_unique<TdmServerCurrencyConv>();
}

double TDMLocalCurrencyConv::GetConversionRate(const QString &FromCurrency, const QString &ToCurrency)
{
    return call(CurrencyConvMethods::GetConversionRate, FromCurrency, ToCurrency);
}
