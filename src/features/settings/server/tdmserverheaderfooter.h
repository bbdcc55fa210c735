#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The page and report headers and footers of printed documents
 * (ReportHeaderFooter), agency-wide (no branch) or per branch, per
 * application type and setup kind. Request parameters beside the standard
 * ones: "AppType", "BranchNo", "IsGlobal" (only rows without branch, even
 * when a branch is given) and "SetupInd"; "RecNo" asks for one row by its key
 * and then the others are not used. The four sections are copied as bytes.
 */
class TdmServerHeaderFooter : public SettingsDatasetServer
{
public:
    TdmServerHeaderFooter();

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    void AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs) override;
    QString PrepareQuery() override;
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerHeaderFooterRemoteClass{{
    .serverModule = "TdmServerHeaderFooter",
    .clientModule = "TDMLocalHeaderFooter",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
