#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The agency's sales tax rates by province or state and tax code
 * (RegionTaxRate), in hundredths of a percent. Whole-list reads come from
 * the agency cache ("RegionTaxRateCDS") until a save of rates drops it.
 */
class TdmServerRegionTaxRate : public SettingsDatasetServer
{
public:
    TdmServerRegionTaxRate();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /// Every rate of the session's agency (or the one of "recNo"), by key.
    QString PrepareQuery() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerRegionTaxRateRemoteClass{{
    .serverModule = "TdmServerRegionTaxRate",
    .clientModule = "TDMLocalRegionTaxRate",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
