/*
 * Serves the rates as their table declares them, under a fixed cache name and in key order,
 * leaving loading and saving to the base.
 */
#include "features/reference/server/tdmserverregiontaxrate.h"

#include "features/reference/model/referencetables.h"

TdmServerRegionTaxRate::TdmServerRegionTaxRate()
{
    SetCachedDatasetName(QStringLiteral("RegionTaxRateCDS"));
}

void TdmServerRegionTaxRate::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, ReferenceTables::RegionTaxRate);
}

QString TdmServerRegionTaxRate::PrepareQuery()
{
    // The text this returns is not used.
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL() + QStringLiteral(" order by RegionTaxRateNo");
}
