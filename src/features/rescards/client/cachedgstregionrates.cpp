/*
 * Passes each tax-rate or region question straight to a module of the shared cache and stores no
 * result of its own, so an answer reflects what the module holds at the time of the call.
 */
#include "features/rescards/client/cachedgstregionrates.h"

#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/reference/client/tdmregiontaxrateclient.h"
#include "client/tkscache.h"

double CachedGstRegionRates::GetRegionTaxRate(const QString &Region, const QString &Country,
                                              const QString &TaxCode) const
{
    return double(m_cache.dmRegionTaxRate().GetRegionTaxRate(Region, Country, TaxCode));
}

double CachedGstRegionRates::GetCityRegionTaxRate(const QString &CityCode, const QString &CityName,
                                                  const QString &Country, const QString &TaxCode) const
{
    return double(m_cache.dmRegionTaxRate().GetCityRegionTaxRate(CityCode, CityName, Country, TaxCode));
}

// Country comes before State here, while GetRegionTaxRate takes the region first; all are
// QStrings, so swapped arguments would still compile.
void CachedGstRegionRates::GetProfileRegion(qint64 ProfileNo, QString &Country, QString &State) const
{
    m_cache.dmSelectProfile().GetProfileRegion(ProfileNo, Country, State);
}
