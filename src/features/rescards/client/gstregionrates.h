#pragma once

#include <QString>
#include <QtGlobal>

/**
 * The regional tax look-ups the res card client module needs for the
 * commission tax of Canadian bookings: the region tax-rate module and the
 * profile selection module answer them. Rates are hundredths of a percent;
 * 0 when nothing matches.
 */
class GstRegionRates
{
public:
    virtual ~GstRegionRates() = default;

    /// The rate of `TaxCode` in province or state `Region` of `Country` (a percentage, never an amount).
    virtual double GetRegionTaxRate(const QString &Region, const QString &Country, const QString &TaxCode) const = 0;
    /// The rate of `TaxCode` in the province or state of a city (by code, else by name); 0 when it has none.
    virtual double GetCityRegionTaxRate(const QString &CityCode, const QString &CityName, const QString &Country,
                                        const QString &TaxCode) const = 0;
    /// The profile's country and state, both upper-cased; empty when unknown.
    virtual void GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State) const = 0;
};
