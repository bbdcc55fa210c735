#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's currency conversion rates (ConvRate), in ten-thousandths
 * (13456 is 1.3456), each in force from its RateDate on.
 */
class TdmServerCurrencyConv : public SettingsDatasetServer
{
public:
    TdmServerCurrencyConv();

    /**
     * The rate from `FromCurrency` into `ToCurrency` (codes as stored) in
     * force today: the newest RateDate not after today (a row without a date
     * counts as older than any dated one). 0 when none is or its value is
     * empty. A whole number of ten-thousandths; the served answer is a
     * floating-point number by its declaration, exact for every stored rate.
     */
    double GetConversionRate(const QString &FromCurrency, const QString &ToCurrency);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /// Every rate of the session's agency (or the one of "recNo"), by key.
    QString PrepareQuery() override;

private:
    ServerQuery &m_rateQuery;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerCurrencyConvRemoteClass{{
    .serverModule = "TdmServerCurrencyConv",
    .clientModule = "TDMLocalCurrencyConv",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
