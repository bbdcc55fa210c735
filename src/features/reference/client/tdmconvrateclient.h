#pragma once

#include "features/reference/client/tdmlocalcurrencyconv.h"
#include "util/lookuplist.h"

#include <QDate>

/**
 * The cached conversion rate module the multi-currency screens read. Rates
 * are whole ten-thousandths (13456 is 1.3456); currency codes compare
 * exactly as stored.
 */
class TdmConvRateClient : public TDMLocalCurrencyConv
{
public:
    explicit TdmConvRateClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmConvRateClient() override;

    QString ClassName() const override { return QStringLiteral("TdmConvRateClient"); }

    /**
     * Runs the query, prepares the rows for the rate grid (key, agency and
     * period hidden; "Effective Date" 15 characters wide, "Rate" shown with
     * four decimals, "From Currency", "To Currency") and rebuilds
     * CurrencyCodeList. A failed load leaves no rows and an empty list.
     */
    void LoadConvRates();
    /// The currencies converted from (FromCurr of every row), sorted, each once.
    const LookupList &CurrencyCodeList() const { return m_currencyCodes; }
    /**
     * The loaded rate from `OtherCurrency` into `AgencyCurr` in force on
     * `today`: of the rows of that pair, the one with the newest RateDate not
     * after that day (a row without a date is older than any dated one). 0
     * when no row is in force.
     */
    qint64 GetConversionRate(const QString &AgencyCurr, const QString &OtherCurrency,
                             const QDate &today = QDate::currentDate());
    /// Appends a row with the next temporary key and answers the key; the row stays in insert state.
    qint64 InsertConvRate();

private:
    LookupList m_currencyCodes;
};
