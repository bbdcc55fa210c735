/*
 * Serves the city list through the cached dataset base and answers two single-value look-ups by
 * scanning that same list. Both look-ups share firstOfCode and differ in the column they return
 * and in whether rows outside Canada are skipped.
 */
#include "features/reference/server/tdmservercitycode.h"

#include "data/dataset/field.h"
#include "features/reference/model/referencecolumns.h"
#include "features/reference/model/referencetables.h"

namespace CityCols = ReferenceTables::CityCols;

TdmServerCityCode::TdmServerCityCode()
{
    SetCachedDatasetName(QStringLiteral("CityCodeCDS"));
}

void TdmServerCityCode::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    addDeclaredFields(fieldDefs, ReferenceTables::City);
}

QString TdmServerCityCode::PrepareQuery()
{
    // Called for its effect only; the statement itself comes from BuildRecordSQL.
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL() + QStringLiteral(" order by CityNo");
}

QString TdmServerCityCode::firstOfCode(const QString &code, const QString &column, bool canadianOnly)
{
    // The whole list, from the agency cache when it holds it.
    DataSet &rows = GetData();
    // Only the requested code is upper-cased, not the stored one: "yyz" finds a row stored as
    // "YYZ".
    const QString wanted = code.toUpper();
    const Field &cityField = rows.fieldByName(CityCols::City);
    const Field &countryField = rows.fieldByName(CityCols::CountryCode);
    const Field &resultField = rows.fieldByName(column);
    for (int row = 0; row < rows.recordCount(); ++row) {
        if (rows.valueAt(row, cityField).toString() != wanted)
            continue;
        // A foreign row is passed over rather than ending the search, so a later Canadian row with
        // the same code can still answer.
        if (canadianOnly && rows.valueAt(row, countryField).toString() != QLatin1String("CA"))
            continue;
        // The first match decides even when its column is empty, so an empty answer does not prove
        // that the code is absent.
        return rows.valueAt(row, resultField).toString();
    }
    return {};
}

QString TdmServerCityCode::GetCityName(const QString &CityCode, const QString &CodeType)
{
    // The code type takes no part: a code names one place whether it is an airport or a station.
    Q_UNUSED(CodeType);
    return firstOfCode(CityCode, CityCols::CityName, false);
}

QString TdmServerCityCode::GetCityProvince(const QString &CityCode)
{
    return firstOfCode(CityCode, CityCols::StateCountry, true);
}
