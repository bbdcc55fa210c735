/*
 * Describes the travel type table to the base module, which does the reading and writing, and ties
 * each type to its travel category.
 */
#include "features/settings/server/tdmservertraveltype.h"

#include "features/settings/model/settingscolumns.h"
#include "features/settings/model/settingstables.h"

namespace TravelTypeCols = SettingsTables::TravelTypeCols;

TdmServerTravelType::TdmServerTravelType()
{
    SetCachedDatasetName(QStringLiteral("TravelTypeCDS"));
}

void TdmServerTravelType::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetFlags(tdfUpdate);
    addDeclaredFields(fieldDefs, SettingsTables::TravelType);
    // The declared fields must be added before this lookup. The new flag joins the existing ones,
    // and the two names say which table and key the link points to.
    TVelorFieldDef &category = *fieldDefs.FindField(TravelTypeCols::TravelCategory_LinkNo);
    category.SetFlags(category.Flags() | tffFKField);
    category.SetParentTableName(QStringLiteral("TravelCategory"));
    category.SetParentFieldName(QStringLiteral("TravelCategoryNo"));
}

QString TdmServerTravelType::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL();
}
