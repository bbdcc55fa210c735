#pragma once

#include "server/settingsdatasetserver.h"
#include "remote/remotemethodcatalogue.h"

#include <QString>

/**
 * The agency's airport, city and rail station codes (City). Whole-list reads
 * come from the agency cache ("CityCodeCDS") until a save of cities drops it,
 * so every session of the agency reads the new rows afterwards.
 *
 * The two look-ups serve callers on other workstations: each reads the whole
 * list the same way and answers from the loaded rows in their order.
 */
class TdmServerCityCode : public SettingsDatasetServer
{
public:
    TdmServerCityCode();

    /// The name of the first city whose code is `CityCode` upper-cased, whatever its type; empty when none.
    QString GetCityName(const QString &CityCode, const QString &CodeType);
    /// The province of the first Canadian city whose code is `CityCode` upper-cased; empty when none.
    QString GetCityProvince(const QString &CityCode);

    void CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs) override;
    /// Every city of the session's agency (or the one of "recNo"), by key.
    QString PrepareQuery() override;

private:
    /// `column` of the first loaded row whose City is `code` upper-cased (and, if asked, in Canada); empty when none.
    QString firstOfCode(const QString &code, const QString &column, bool canadianOnly);
};

// How other workstations reach the module.
inline const RemoteClassDeclaration TdmServerCityCodeRemoteClass{{
    .serverModule = "TdmServerCityCode",
    .clientModule = "TDMLocalCityCode",
    .clientBase = "TDMLocalBaseUpdateDataset",
    .sharedSet = "TdmServerBaseUpdateDataset"}};
