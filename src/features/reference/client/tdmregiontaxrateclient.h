#pragma once

#include "features/reference/client/rowschangewatch.h"
#include "features/reference/client/tdmlocalregiontaxrate.h"

#include <QHash>

#include <functional>

class TdmCityClient;

/**
 * The cached region tax rate module the reservation editor reads to default
 * a reservation's harmonized sales tax. Rates are whole hundredths of a
 * percent (1300 is 13.00 %); 0 when nothing matches.
 *
 * Look-ups compare ignoring letter case through an index made from the
 * loaded rows on the first look-up after a load or a change of the rows; the
 * first row in the loaded order wins. They never move the main dataset's
 * cursor.
 */
class TdmRegionTaxRateClient : public TDMLocalRegionTaxRate
{
public:
    /// The city module a city's province is read from (the application cache's); null when there is none.
    using CitySource = std::function<TdmCityClient *()>;

    explicit TdmRegionTaxRateClient(TDMAppServerClient *ParamDMAppServerClient);
    ~TdmRegionTaxRateClient() override;

    QString ClassName() const override { return QStringLiteral("TdmRegionTaxRateClient"); }

    void SetCitySource(CitySource source) { m_citySource = std::move(source); }

    /**
     * Runs the query and prepares the rows for the tax rate grid: the key,
     * agency, country and tax code hidden; the region as "State", 15
     * characters wide; the rate as "Rate" shown as a percent with two
     * decimals. A failed load leaves no rows.
     */
    void LoadRegionTaxRates();
    /// The rate of `TaxCode` in province or state `Region` of `Country`.
    qint64 GetRegionTaxRate(const QString &Region, const QString &Country, const QString &TaxCode);
    /**
     * The rate of `TaxCode` in the province of a Canadian city, found by code
     * (else by name) in the city module: its province, written as a code, a
     * name or a dotted short form, gives the two-letter region code. 0 when
     * the city, its province or the rate is unknown.
     */
    qint64 GetCityRegionTaxRate(const QString &CityCode, const QString &CityName, const QString &Country,
                                const QString &TaxCode);
    /// Appends a row with the next temporary key and answers the key; the row stays in insert state.
    qint64 InsertRegionTaxRate();

private:
    void buildIndex();

    RowsChangeWatch m_indexWatch;
    QHash<QString, qint64> m_rates;
    CitySource m_citySource;
};
