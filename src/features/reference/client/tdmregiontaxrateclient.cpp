/*
 * Answers tax rates from a hash that is built from the loaded rows when a look-up needs it.
 * LoadRegionTaxRates runs the query, marks the hash as out of date and sets up the columns for
 * display. The next GetRegionTaxRate sees the mark and has buildIndex read the rows again.
 * GetCityRegionTaxRate first turns a city into a region code and then takes the same path.
 */
#include "features/reference/client/tdmregiontaxrateclient.h"

#include "data/columnname.h"
#include "data/dataset/field.h"
#include "data/numberformat.h"
#include "features/reference/client/canadianprovinces.h"
#include "features/reference/client/lookupkey.h"
#include "features/reference/client/tdmcityclient.h"
#include "features/reference/model/referencecolumns.h"

#include <QCoreApplication>

namespace RegionTaxRateCols = ReferenceTables::RegionTaxRateCols;

namespace {

/// Region, country and tax code, each upper-cased, as one key.
QString regionRateKey(const QString &region, const QString &country, const QString &taxCode)
{
    // The separator keeps the parts from running together: "AB" with "C" and "A" with "BC" would
    // otherwise give the same key.
    return upperLookupKey(region) + u'\x1f' + upperLookupKey(country) + u'\x1f' + upperLookupKey(taxCode);
}

// A column the dataset does not have is passed over, where fieldByName is used for columns that
// must exist.
void hideField(DataSet &rows, QStringView name)
{
    if (Field *field = rows.findField(name))
        field->setVisible(false);
}

} // namespace

TdmRegionTaxRateClient::TdmRegionTaxRateClient(TDMAppServerClient *ParamDMAppServerClient)
    : TDMLocalRegionTaxRate(ParamDMAppServerClient)
    , m_indexWatch(MainCDS())
{
}

TdmRegionTaxRateClient::~TdmRegionTaxRateClient() = default;

void TdmRegionTaxRateClient::LoadRegionTaxRates()
{
    RunQueryForLookups();
    DataSet &rows = MainCDS();
    m_indexWatch.markChanged();
    for (ColumnName name : {RegionTaxRateCols::RegionTaxRateNo, RegionTaxRateCols::Agency_LinkNo,
                            RegionTaxRateCols::CountryCode, RegionTaxRateCols::TaxCode})
        hideField(rows, name);
    Field &region = rows.fieldByName(RegionTaxRateCols::RegionCode);
    region.setDisplayLabel(QCoreApplication::translate("TdmRegionTaxRateClient", "State"));
    region.setDisplayWidth(15);
    Field &rate = rows.fieldByName(RegionTaxRateCols::Rate);
    rate.setDisplayLabel(QCoreApplication::translate("TdmRegionTaxRateClient", "Rate"));
    // The stored whole number is scaled only for display: 1300 is shown as 13.00, and a null rate
    // as blank text instead of 0.00.
    rate.setOnGetText([](const Field &sender, QString &text, bool) {
        text = sender.isNull() ? QString() : FormatScaled(sender.asLargeInt(), 2);
    });
}

void TdmRegionTaxRateClient::buildIndex()
{
    m_rates.clear();
    // Marked current before the check for open rows, so a closed dataset leaves an empty hash that
    // answers 0 and is not rebuilt on each look-up.
    m_indexWatch.markCurrent();
    const DataSet &rows = MainCDS();
    if (!rows.isActive())
        return;
    const Field &region = rows.fieldByName(RegionTaxRateCols::RegionCode);
    const Field &country = rows.fieldByName(RegionTaxRateCols::CountryCode);
    const Field &taxCode = rows.fieldByName(RegionTaxRateCols::TaxCode);
    const Field &rate = rows.fieldByName(RegionTaxRateCols::Rate);
    for (int row = 0; row < rows.recordCount(); ++row) {
        const QString key = regionRateKey(rows.valueAt(row, region).toString(), rows.valueAt(row, country).toString(),
                                          rows.valueAt(row, taxCode).toString());
        // QHash::insert would replace an earlier value, so this test is what keeps the first row's
        // rate.
        if (!m_rates.contains(key))
            m_rates.insert(key, rows.valueAt(row, rate).toLongLong());
    }
}

qint64 TdmRegionTaxRateClient::GetRegionTaxRate(const QString &Region, const QString &Country, const QString &TaxCode)
{
    if (m_indexWatch.changed())
        buildIndex();
    return m_rates.value(regionRateKey(Region, Country, TaxCode), 0);
}

qint64 TdmRegionTaxRateClient::GetCityRegionTaxRate(const QString &CityCode, const QString &CityName,
                                                    const QString &Country, const QString &TaxCode)
{
    // The city module is asked for on each call instead of being kept, so this class holds no
    // pointer that could outlive it.
    TdmCityClient *cities = m_citySource ? m_citySource() : nullptr;
    if (!cities)
        return 0;
    const QString region = CanadianProvinceCode(cities->CanadianProvinceOfCity(CityCode, CityName));
    // Stops here because an empty region would still make a valid key and could match a row whose
    // region is blank.
    if (region.isEmpty())
        return 0;
    return GetRegionTaxRate(region, Country, TaxCode);
}

qint64 TdmRegionTaxRateClient::InsertRegionTaxRate()
{
    return AppendRowWithTempKey(MainCDS(), RegionTaxRateCols::RegionTaxRateNo);
}
