#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

/**
 * The session agency's fare codes (FARECODE). A code is its own key within
 * the agency, so a row whose code is changed is written as the deletion of
 * the old code and the insertion of the new one, in the same apply; each of
 * the two must touch exactly one row, else "Error Updating FareCode". Whole
 * lists are kept in the agency cache ("FareCodeCDS") until a save.
 */
class TdmServerFareCode : public SettingsDatasetServer
{
public:
    TdmServerFareCode();

    QString ClassName() const override { return QStringLiteral("TdmServerFareCode"); }
    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /// Every code of the session's agency.
    QString PrepareQuery() override;

private:
    void renameCode(DataSet &delta);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerFareCodeRemoteClass{{
    .serverModule = "TdmServerFareCode",
    .clientModule = "TDMLocalFareCode",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
