#include "features/settings/server/tdmservertraveltype.h"

TdmServerTravelType::TdmServerTravelType()
{
    SetCachedDatasetName(QStringLiteral("TravelTypeCDS"));
}

void TdmServerTravelType::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("TravelType"));
    fieldDefs.SetFlags(tdfUpdate);
    fieldDefs.Add(QStringLiteral("TravelTypeNo"), ftLargeint, tffPKField);
    fieldDefs.AddRelation(QStringLiteral("TravelCategory_LinkNo"), QStringLiteral("TravelCategory"),
                          QStringLiteral("TravelCategoryNo"));
    fieldDefs.AddString(QStringLiteral("TravelType"), 40);
    fieldDefs.AddString(QStringLiteral("PrintInd"), 1);
    fieldDefs.Add(QStringLiteral("InsideAgentRate"), ftFloat);
    fieldDefs.Add(QStringLiteral("OutsideAgentRate"), ftFloat);
    fieldDefs.Add(QStringLiteral("InsideAgentAmt"), ftLargeint);
    fieldDefs.Add(QStringLiteral("OutsideAgentAmt"), ftLargeint);
    fieldDefs.AddString(QStringLiteral("DefaultSubmitTo"), 1);
    fieldDefs.AddString(QStringLiteral("IsDefault"), 1);
    fieldDefs.Add(QStringLiteral("SortNo"), ftLargeint);
    TVelorFieldDef &agency = fieldDefs.AddAgencyLinkNo();
    agency.SetFlags(agency.Flags() | tffPKField);
}

QString TdmServerTravelType::PrepareQuery()
{
    TdmServerBaseUpdateDataset::PrepareQuery();
    return BuildRecordSQL();
}
