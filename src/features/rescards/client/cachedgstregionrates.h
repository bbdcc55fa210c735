#pragma once

#include "features/rescards/client/gstregionrates.h"

class TKSCache;

/**
 * The regional tax look-ups answered by the application cache: rates from its
 * region tax-rate module (a city's province from its city module), a profile's
 * region from its profile pick list. Each module is made and loaded on the
 * first question that needs it. The cache must outlive this object.
 */
class CachedGstRegionRates final : public GstRegionRates
{
public:
    explicit CachedGstRegionRates(TKSCache &cache)
        : m_cache(cache)
    {
    }

    double GetRegionTaxRate(const QString &Region, const QString &Country, const QString &TaxCode) const override;
    double GetCityRegionTaxRate(const QString &CityCode, const QString &CityName, const QString &Country,
                                const QString &TaxCode) const override;
    void GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State) const override;

private:
    TKSCache &m_cache;
};
