#include "features/profiles/server/tdmserverairlineprofile.h"

void TdmServerAirlineProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseDataset::CreateVelorFieldDefs(fieldDefs);
    fieldDefs.SetTableName(QStringLiteral("Profile_Airline"));
    fieldDefs.SetFlags(tdfReadOnly);
    fieldDefs.AddString(QStringLiteral("Name"), 150);
    // The column is a 64-bit number like every other "…No" column.
    fieldDefs.Add(QStringLiteral("AirlineNo"), ftLargeint);
    fieldDefs.AddString(QStringLiteral("Address1"), 80);
    fieldDefs.AddString(QStringLiteral("Address2"), 80);
    fieldDefs.AddString(QStringLiteral("City"), 80);
    fieldDefs.AddString(QStringLiteral("State"), 30);
    fieldDefs.AddString(QStringLiteral("Zip"), 12);
    fieldDefs.AddString(QStringLiteral("Country"), 80);
    fieldDefs.AddString(QStringLiteral("PreferredVendor"), 1);
    fieldDefs.Add(QStringLiteral("Rate1"), ftInteger);
    fieldDefs.AddString(QStringLiteral("Phone1"), 200);
    fieldDefs.AddString(QStringLiteral("Phone2"), 200);
    fieldDefs.AddString(QStringLiteral("Fax"), 200);
    fieldDefs.AddString(QStringLiteral("InterfaceID"), 10);
}

void TdmServerAirlineProfile::AddParamDefs(TVelorParamDefs &paramDefs, bool noChildDefs)
{
    TdmServerBaseDataset::AddParamDefs(paramDefs, noChildDefs);
    paramDefs.AddString(QStringLiteral("InterfaceID"));
}

QString TdmServerAirlineProfile::PrepareQuery()
{
    TdmServerBaseDataset::PrepareQuery();
    return QStringLiteral("Select %1 from Profile_Airline where InterfaceID=:InterfaceID and "
                          "Agency_LinkNo=:Agency_LinkNo")
        .arg(GenerateColumnList());
}
