#include "features/profiles/server/tdmservernewprofile.h"

#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "data/velorfielddefs.h"

namespace {

const QString ProfileKey = QStringLiteral("profileNo");
const QString PassengerKey = QStringLiteral("passengerNo");

/// The level a shared child table is built for: the profile's own rows or a traveler's.
enum class Level { Profile, Traveler };

TVelorFieldDefs &addChildTable(TVelorFieldDefs &parent, const QString &name, const QString &table,
                               const QString &alias)
{
    TVelorFieldDefs &child = parent.AddChild(name);
    child.SetTableName(table);
    child.SetTableAlias(alias);
    return child;
}

/// The owner links of the card and communication tables: one links to its level's parent, the other is only read.
void addOwnerLinks(TVelorFieldDefs &defs, Level level, TVelorFieldDef &parentKey)
{
    if (level == Level::Profile) {
        defs.AddRelation(QStringLiteral("profile_LinkNo"), parentKey);
        defs.Add(QStringLiteral("passenger_LinkNo"), ftLargeint, tffSelectOnly);
    } else {
        defs.Add(QStringLiteral("profile_LinkNo"), ftLargeint, tffSelectOnly);
        defs.AddRelation(QStringLiteral("passenger_LinkNo"), parentKey);
    }
}

void addCardTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    TVelorFieldDefs &defs = addChildTable(parent, level == Level::Profile ? QStringLiteral("card")
                                                                          : QStringLiteral("passengerCard"),
                                          QStringLiteral("CC"), QStringLiteral("CC"));
    defs.AddGeneratorField(QStringLiteral("CCNo"), QStringLiteral("CCNo_Generator"));
    addOwnerLinks(defs, level, parentKey);
    defs.AddString(QStringLiteral("CCNumber"), 35);
    defs.AddString(QStringLiteral("nameOnAcct"), 40);
    defs.Add(QStringLiteral("expDate"), ftDateTime);
    defs.Add(QStringLiteral("cardType_LinkNo"), ftLargeint);
    defs.AddString(QStringLiteral("cardTypeDesc"), 20, QString(),
                   QStringLiteral("(select DESCRIPTION from CARDTYPE where CARDTYPENO=cc.CARDTYPE_LINKNO)"));
    defs.AddString(QStringLiteral("issuedBy"), 25);
    defs.AddString(QStringLiteral("cardCode"), 8);
    defs.AddString(QStringLiteral("cardDescription"), 25);
    defs.Add(QStringLiteral("FFMiles"), ftInteger);
    defs.Add(QStringLiteral("FFMilesDate"), ftDateTime);
    defs.Add(QStringLiteral("cardLimit"), ftCurrency).setMoneyUnit(MoneyUnit::TenThousandths);
    defs.AddString(QStringLiteral("cardDetails"), 512);
    defs.AddString(QStringLiteral("securityCode"), 10);
    defs.Add(QStringLiteral("mergeToPNR"), ftInteger);
    defs.Add(QStringLiteral("sortNo"), ftInteger);
    defs.AddEncryptedField(QStringLiteral("numberEncrypt"));
    defs.AddYNField(QStringLiteral("CCDataMasked")).SetFlags(tffInsertOnly);
    defs.AddString(QStringLiteral("SPUniqueID"), 30).SetFlags(tffReadOnly);
    defs.AddString(QStringLiteral("travelerName"), 150).SetFlags(tffCalculated);
    defs.Add(QStringLiteral("syncModDateTime"), ftDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
}

void addCommTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    TVelorFieldDefs &defs = addChildTable(parent, level == Level::Profile ? QStringLiteral("comm")
                                                                          : QStringLiteral("passengerComm"),
                                          QStringLiteral("communication"), QStringLiteral("C"));
    defs.AddGeneratorField(QStringLiteral("commNo"), QStringLiteral("CommNo_Generator"));
    addOwnerLinks(defs, level, parentKey);
    defs.AddYNField(QStringLiteral("isPrimary"));
    defs.Add(QStringLiteral("commType_LinkNo"), ftLargeint, tffRequired);
    defs.AddString(QStringLiteral("commValue"), 200);
    defs.AddString(QStringLiteral("description"), 50);
    defs.AddYNField(QStringLiteral("permitMarket"));
    defs.Add(QStringLiteral("sortNo"), ftInteger);
    defs.AddYNField(QStringLiteral("isValid")).SetDefaultValue(QStringLiteral("Y"));
    defs.Add(QStringLiteral("SOCMedSubType_LinkNo"), ftLargeint);
    defs.AddString(QStringLiteral("SPUniqueID"), 30);
    defs.AddString(QStringLiteral("travelerName"), 150).SetFlags(tffCalculated);
    defs.Add(QStringLiteral("extraSortNo"), ftInteger, tffCalculated);
    defs.AddString(QStringLiteral("isPrimPass"), 1).SetFlags(tffCalculated);
    defs.Add(QStringLiteral("syncModDateTime"), ftDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
}

/// The address table; at the profile level it carries the address uses (main, bill-to, ship-to).
void addAddressTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &profileKey, TVelorFieldDef *passengerKey)
{
    const bool ofProfile = level == Level::Profile;
    TVelorFieldDefs &defs =
        addChildTable(parent, ofProfile ? QStringLiteral("address") : QStringLiteral("passengerAddr"),
                      QStringLiteral("address"), ofProfile ? QStringLiteral("A") : QStringLiteral("PA"));
    TVelorFieldDef &addressKey = defs.AddGeneratorField(QStringLiteral("addressNo"), QStringLiteral("AddressNo_generator"));
    TVelorFieldDef &profileLink = defs.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    if (!ofProfile) {
        profileLink.SetFlags(profileLink.Flags() | tffSelectOnly);
        // The address table has no traveler column: the traveler keeps its address's key.
        TVelorFieldDef &passengerLink = defs.AddRelation(QStringLiteral("passenger_LinkNo"), *passengerKey);
        passengerLink.SetFlags(passengerLink.Flags() | tffCalculated);
    }
    defs.AddString(QStringLiteral("address1"), 80);
    defs.AddString(QStringLiteral("address2"), 80);
    defs.AddString(QStringLiteral("city"), 80);
    defs.AddString(QStringLiteral("state"), 30);
    defs.AddString(QStringLiteral("zip"), 12);
    defs.AddString(QStringLiteral("country"), 80);
    defs.AddString(QStringLiteral("aptSuite"), 20);
    defs.AddString(QStringLiteral("description"), 40);
    defs.AddString(QStringLiteral("permitMarket"), 1).SetDefaultValue(QStringLiteral("N"));
    defs.AddYNField(QStringLiteral("isValid")).SetDefaultValue(QStringLiteral("Y"));
    defs.AddString(QStringLiteral("SPUniqueID"), 30).SetFlags(tffReadOnly);
    defs.Add(QStringLiteral("syncModDateTime"), ftDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();
    if (!ofProfile)
        return;

    TVelorFieldDefs &uses = addChildTable(defs, QStringLiteral("addressInstance"), QStringLiteral("addrInstance"),
                                          QStringLiteral("AI"));
    TVelorFieldDef &useProfile = uses.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    useProfile.SetFlags(useProfile.Flags() | tffPKField);
    uses.Add(QStringLiteral("addrType_LinkNo"), ftLargeint).SetFlags(tffInsertOnly | tffPKField);
    uses.AddRelation(QStringLiteral("address_LinkNo"), addressKey);
    for (const char *month : {"JAN1", "FEB2", "MAR3", "APR4", "MAY5", "JUN6", "JUL7", "AUG8", "SEP9", "OCT10",
                              "NOV11", "DEC12"})
        uses.AddString(QLatin1String(month), 1);
    uses.AddString(QStringLiteral("SPUniqueID"), 30);
    uses.Add(QStringLiteral("syncModDateTime"), ftDateTime, tffReadOnly);
    uses.AddAgencyLinkNo();
}

void addPNREntryTable(TVelorFieldDefs &parent, Level level, TVelorFieldDef &parentKey)
{
    const bool ofProfile = level == Level::Profile;
    TVelorFieldDefs &defs =
        addChildTable(parent, ofProfile ? QStringLiteral("profilePNREntry") : QStringLiteral("passengerPNREntry"),
                      QStringLiteral("PNREntry"), QStringLiteral("PE"));
    defs.AddGeneratorField(QStringLiteral("entryNo"), QStringLiteral("EntryID_Gen"));
    defs.AddRelation(ofProfile ? QStringLiteral("profile_LinkNo") : QStringLiteral("passenger_LinkNo"), parentKey);
    defs.Add(QStringLiteral("branch_LinkNo"), ftLargeint);
    defs.AddString(QStringLiteral("CRS"), 20);
    defs.AddString(QStringLiteral("fieldGroup"), 20);
    defs.AddString(QStringLiteral("description"), 40);
    defs.AddString(QStringLiteral("entry"), 80);
    defs.AddString(QStringLiteral("alwaysMove"), 1);
    defs.AddString(QStringLiteral("displayOnScreen"), 1);
    defs.AddString(QStringLiteral("assignPosition"), 1);
    defs.Add(QStringLiteral("sortNo"), ftInteger);
    defs.AddAgencyLinkNo();
}

void addProfileColumns(TVelorFieldDefs &defs, bool oracle)
{
    defs.AddGeneratorField(ProfileKey, QStringLiteral("ProfileNo_generator"));
    defs.AddString(QStringLiteral("profileType_LinkCode"), 1, tffRequired)
        .SetCheckValueList(QStringLiteral("I,C,V,S,A,O"));
    defs.AddString(QStringLiteral("name"), 150);
    defs.AddString(QStringLiteral("interfaceID"), 10);
    defs.AddString(QStringLiteral("title"), 15);
    defs.AddString(QStringLiteral("businessType"), 50);
    defs.AddString(QStringLiteral("firstName"), 50);
    defs.AddString(QStringLiteral("lastName"), 50);
    defs.AddString(QStringLiteral("middleInit"), 50);
    defs.AddString(QStringLiteral("courtesyTitle"), 15);
    defs.AddString(QStringLiteral("modifyBy"), 20);
    defs.Add(QStringLiteral("modifyDateTime"), ftDateTime);
    defs.Add(QStringLiteral("creationDate"), ftDateTime);
    defs.Add(QStringLiteral("airlineNo"), ftLargeint);
    defs.Add(QStringLiteral("GL_LinkNo"), ftLargeint);
    defs.AddYNField(QStringLiteral("preferredVendor"));
    defs.AddString(QStringLiteral("notes"), 128);
    defs.AddString(QStringLiteral("additionalNotes"), 128);
    defs.AddString(QStringLiteral("other"), 128);
    defs.AddString(QStringLiteral("stmtRemarks"), 128);
    defs.AddString(QStringLiteral("isActive"), 1).SetDefaultValue(QStringLiteral("Y"));
    defs.AddString(QStringLiteral("payeeName"), 128);
    defs.Add(QStringLiteral("rate1"), ftInteger).SetDefaultValue(QStringLiteral("0"));
    defs.Add(QStringLiteral("outsideRate"), ftInteger).SetDefaultValue(QStringLiteral("0"));
    defs.Add(QStringLiteral("unappliedBalance"), ftLargeint, tffReadOnly);
    defs.AddString(QStringLiteral("travelPref"), 128);
    defs.AddString(QStringLiteral("salutation"), 80);
    defs.Add(QStringLiteral("primaryAgent_LinkNo"), ftLargeint);
    defs.Add(QStringLiteral("KS_Notes"), ftMemo);
    defs.AddString(QStringLiteral("vendorId"), 10);
    defs.AddString(QStringLiteral("referredBy"), 30);
    defs.AddString(QStringLiteral("serviceProviderOnly"), 1);
    defs.Add(QStringLiteral("branch_LinkNo"), ftLargeint);
    defs.Add(QStringLiteral("agencyRemarks"), ftMemo);
    defs.AddString(QStringLiteral("createBy"), 20);
    defs.AddString(QStringLiteral("webId"), 128);
    // Never read back, and written by an update only when the client sets a new one.
    defs.AddString(QStringLiteral("webPassword"), 128, tffNoSelect | tffHidden | tffUpdateCustom);
    defs.AddString(QStringLiteral("misc1"), 20);
    defs.AddString(QStringLiteral("misc2"), 20);
    defs.Add(QStringLiteral("GL2_LinkNo"), ftLargeint);
    defs.Add(QStringLiteral("GL2Rate"), ftInteger);
    defs.Add(QStringLiteral("creditLimit"), ftLargeint);
    defs.Add(QStringLiteral("GLBranch_LinkNo"), ftLargeint);
    defs.AddString(QStringLiteral("checkRemarks"), 128);
    defs.AddString(QStringLiteral("altInterfaceID"), 20);
    defs.AddString(QStringLiteral("bankAccountNo"), 25);
    defs.AddString(QStringLiteral("bankRoutingNo"), 9);
    defs.Add(QStringLiteral("KSNotesBlobType_LinkNo"), ftLargeint).SetDefaultValue(QStringLiteral("2"));
    defs.Add(QStringLiteral("bankAccountNoEncrypt"), ftBlob, tffHidden);
    defs.Add(QStringLiteral("KSPLookupItem_LinkNo"), ftLargeint);
    defs.AddString(QStringLiteral("additionalName"), 80);
    defs.AddString(QStringLiteral("profileID"), 80);
    defs.AddString(QStringLiteral("miscEcoValue"), 12);
    defs.Add(QStringLiteral("privLabel_LinkNo1"), ftLargeint);
    defs.Add(QStringLiteral("seg_LinkNo1"), ftLargeint);
    defs.Add(QStringLiteral("privLabel_LinkNo2"), ftLargeint);
    defs.Add(QStringLiteral("seg_LinkNo2"), ftLargeint);
    defs.AddAgencyLinkNo();
    defs.AddString(QStringLiteral("PCC"), 5);
    defs.AddString(QStringLiteral("SPUniqueID"), 30);
    defs.Add(QStringLiteral("syncModDateTime"), ftDateTime);
    if (oracle)
        defs.Add(QStringLiteral("SPModDateTime"), ftDateTime);
}

void addTravelerTables(TVelorFieldDefs &profile, TVelorFieldDef &profileKey, bool oracle)
{
    TVelorFieldDefs &defs = addChildTable(profile, QStringLiteral("passenger"), QStringLiteral("passenger"),
                                          QStringLiteral("P"));
    TVelorFieldDef &passengerKey = defs.AddGeneratorField(PassengerKey, QStringLiteral("PassengerNo_generator"));

    // The link row (ProfilePassenger) belongs to the profile; the module writes it with its own statements.
    const QString linkAlias = QStringLiteral("PP");
    TVelorFieldDef &profileLink = defs.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    profileLink.SetFlags(profileLink.Flags() | tffCustom);
    profileLink.SetTableAlias(linkAlias);
    profileLink.SetDisplayName(QStringLiteral("ProfilePassenger_Profile_LinkNo"));
    TVelorFieldDef &passengerLink = defs.Add(QStringLiteral("passenger_LinkNo"), ftLargeint, tffHidden | tffCustom,
                                             linkAlias);
    passengerLink.SetDisplayName(QStringLiteral("ProfilePassenger_Passenger_LinkNo"));
    defs.AddString(QStringLiteral("relationship"), 50, tffCustom, linkAlias)
        .SetDisplayName(QStringLiteral("ProfilePassenger_Relationship"));
    defs.AddString(QStringLiteral("dept"), 40, tffCustom, linkAlias)
        .SetDisplayName(QStringLiteral("ProfilePassenger_Dept"));
    TVelorFieldDef &sortNo = defs.Add(QStringLiteral("sortNo"), ftInteger, linkAlias);
    sortNo.SetFlags(tffCustom);
    sortNo.SetDisplayName(QStringLiteral("ProfilePassenger_SortNo"));
    TVelorFieldDef &isPrimary = defs.AddYNField(QStringLiteral("isPrimary"), linkAlias);
    isPrimary.SetFlags(tffCustom);
    isPrimary.SetDisplayName(QStringLiteral("ProfilePassenger_IsPrimary"));

    struct Column
    {
        const char *name;
        FieldType type;
        int size;
    };
    static constexpr Column Columns[] = {
        {"name", ftString, 150},           {"lastName", ftString, 50},
        {"firstName", ftString, 50},       {"middleInit", ftString, 50},
        {"smoking", ftString, 1},          {"cruiseSize", ftString, 30},
        {"cruiseDining", ftString, 30},    {"htlBedding", ftString, 30},
        {"htlSpecial", ftString, 30},      {"htlRoomLocation", ftString, 30},
        {"airSpecial", ftString, 30},      {"carSpecial", ftString, 30},
        {"notes", ftString, 512},          {"description", ftString, 50},
        {"passportNo", ftString, 25},      {"passportExpire", ftDate, 0},
        {"courtesyTitle", ftString, 15},   {"escortPrefId", ftInteger, 0},
        {"originCountry", ftString, 20},   {"airMeals", ftInteger, 0},
        {"airSeats", ftInteger, 0},        {"airClass", ftInteger, 0},
        {"carType", ftInteger, 0},         {"specialServices", ftMemo, 0},
        {"passportNo2", ftString, 25},     {"passportExpire2", ftDate, 0},
        {"originCountry2", ftString, 20},  {"issueDate", ftDate, 0},
        {"issueCity", ftString, 40},       {"issueDate2", ftDate, 0},
        {"issueCity2", ftString, 40},      {"gender", ftString, 1},
        {"citizenship", ftString, 80},     {"salutation", ftString, 80},
        {"birthMDYMonth", ftInteger, 0},   {"birthMDYDay", ftInteger, 0},
        {"birthMDYYear", ftInteger, 0},    {"redressNo", ftString, 13},
        {"knownTravNo", ftString, 25},     {"emergncName", ftString, 50},
        {"emergncRelationship", ftString, 50}, {"emergncPhone", ftString, 40},
        {"emergncEmail", ftString, 200},   {"emergncMisc", ftString, 128},
        {"travelerID", ftString, 80},      {"airMealPref", ftString, 60},
        {"airMealPrefCode", ftString, 8},  {"aircraft", ftString, 30},
        {"cruiseSpecial", ftString, 30},   {"tourSpecial", ftString, 30},
        {"cruiseShipName", ftString, 30},  {"departPort", ftString, 80},
    };
    for (const Column &column : Columns) {
        if (column.type == ftString)
            defs.AddString(QLatin1String(column.name), column.size);
        else
            defs.Add(QLatin1String(column.name), column.type);
    }
    defs.Add(QStringLiteral("address_LinkNo"), ftLargeint, tffSelectOnly);
    defs.AddString(QStringLiteral("SPUniqueID"), 30);
    defs.AddString(QStringLiteral("PCC"), 5);
    if (oracle)
        defs.Add(QStringLiteral("SPModDateTime"), ftDateTime);
    defs.Add(QStringLiteral("linkedProfileCount"), ftInteger, QString(),
             QStringLiteral("(select count(*)+1 from profilepassenger where passenger_linkno=pp.passenger_linkno and "
                            "profile_linkno<>pp.profile_linkno)"));
    for (const char *comm : {"commValue_Fax", "commValue_Phone", "commValue_Email", "commValue_Web"})
        defs.AddString(QLatin1String(comm), 200).SetFlags(tffCalculated);
    defs.Add(QStringLiteral("syncModDateTime"), ftDateTime, tffReadOnly);
    defs.AddAgencyLinkNo();

    addAddressTable(defs, Level::Traveler, profileKey, &passengerKey);
    addCommTable(defs, Level::Traveler, passengerKey);
    addCardTable(defs, Level::Traveler, passengerKey);

    TVelorFieldDefs &vendors = addChildTable(defs, QStringLiteral("pasPrefVendor"), QStringLiteral("pasPrefVendor"),
                                             QStringLiteral("PV"));
    vendors.AddRelation(QStringLiteral("passenger_LinkNo"), passengerKey).SetFlags(tffPKField);
    vendors.Add(QStringLiteral("vendor_LinkNo"), ftLargeint).SetFlags(tffPKField);
    vendors.Add(QStringLiteral("travelCategory_LinkNo"), ftLargeint).SetFlags(tffPKField);
    vendors.Add(QStringLiteral("desirability"), ftInteger);
    vendors.AddString(QStringLiteral("special"), 30);
    vendors.AddString(QStringLiteral("airMealPref"), 60);
    vendors.AddString(QStringLiteral("airMealPrefCode"), 8);
    vendors.AddString(QStringLiteral("aircraft"), 30);
    vendors.Add(QStringLiteral("airClass"), ftInteger);
    vendors.Add(QStringLiteral("airSeats"), ftInteger);
    vendors.Add(QStringLiteral("carType"), ftInteger);
    vendors.AddString(QStringLiteral("cruiseDining"), 30);
    vendors.AddString(QStringLiteral("cruiseSize"), 30);
    vendors.AddString(QStringLiteral("htlRoomLocation"), 30);
    vendors.AddString(QStringLiteral("htlBedding"), 30);
    vendors.Add(QStringLiteral("escortPrefId"), ftInteger);
    vendors.AddString(QStringLiteral("cruiseShipName"), 30);
    vendors.AddString(QStringLiteral("departPort"), 80);
    vendors.AddAgencyLinkNo();
    vendors.AddString(QStringLiteral("SPUniqueID"), 30);
    vendors.AddString(QStringLiteral("name"), 150, QString(),
                      QStringLiteral("(select name from profile where profileno=pv.vendor_linkno)"));

    addPNREntryTable(defs, Level::Traveler, passengerKey);
}

} // namespace

TdmServerNewProfile::TdmServerNewProfile()
    : m_readQuery(CreateQuery(QStringLiteral("ReadQuery"), ServerQuery::TransactionKind::ReadOnly))
{
    SetName(QStringLiteral("dmServerNewProfile"));
}

TdmServerNewProfile::~TdmServerNewProfile() = default;

void TdmServerNewProfile::CreateVelorFieldDefs(TVelorFieldDefs &fieldDefs)
{
    TdmServerBaseUpdateDataset::CreateVelorFieldDefs(fieldDefs);
    const bool oracle = DatabaseDM() && DatabaseDM()->DBType() == TDatabaseInfo::DBTypeOracle;
    fieldDefs.SetTableName(QStringLiteral("profile"));
    fieldDefs.SetTableAlias(QStringLiteral("PR"));
    addProfileColumns(fieldDefs, oracle);
    TVelorFieldDef &profileKey = *fieldDefs.FindField(ProfileKey);

    addCardTable(fieldDefs, Level::Profile, profileKey);
    addCommTable(fieldDefs, Level::Profile, profileKey);
    addAddressTable(fieldDefs, Level::Profile, profileKey, nullptr);

    TVelorFieldDefs &specialDates = addChildTable(fieldDefs, QStringLiteral("specialDate"),
                                                  QStringLiteral("specialDate"), QStringLiteral("SD"));
    specialDates.AddGeneratorField(QStringLiteral("specialDateNo"), QStringLiteral("SPECIALDATENO_GEN"));
    specialDates.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    specialDates.Add(QStringLiteral("specialDateType_LinkNo"), ftLargeint);
    specialDates.AddString(QStringLiteral("specialDateTypeDesc"), 40, QString(),
                           QStringLiteral("(select description from specialdatetype where "
                                          "specialdatetypeno=SD.SpecialDateType_LinkNo)"));
    specialDates.AddString(QStringLiteral("monthDay"), 4);
    specialDates.AddString(QStringLiteral("yearMonthDay"), 8);
    specialDates.AddString(QStringLiteral("description"), 40);
    specialDates.Add(QStringLiteral("sortNo"), ftInteger);
    specialDates.AddAgencyLinkNo();

    TVelorFieldDefs &groups =
        addChildTable(fieldDefs, QStringLiteral("marketing"), QStringLiteral("marketing"), QStringLiteral("M"));
    groups.AddGeneratorField(QStringLiteral("marketingNo"), QStringLiteral("MarketingNo_Generator"));
    groups.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    groups.Add(QStringLiteral("marketingType_LinkNo"), ftLargeint);
    groups.AddString(QStringLiteral("marketingValue"), 128);
    groups.AddAgencyLinkNo();

    TVelorFieldDefs &categories = addChildTable(fieldDefs, QStringLiteral("travelCategory"),
                                                QStringLiteral("profileTrvlCat"), QStringLiteral("TC"));
    categories.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    categories.Add(QStringLiteral("travelCategory_LinkNo"), ftLargeint, tffPKField);
    categories.AddAgencyLinkNo();

    // The attachment rows are written to ATTACHMENT; their link to the profile lives in ATTACHMENTPROFILE.
    TVelorFieldDefs &attachments =
        addChildTable(fieldDefs, QStringLiteral("attachment"), QStringLiteral("attachment"), QStringLiteral("A"));
    attachments.AddGeneratorField(QStringLiteral("attachNo"), QStringLiteral("AttachNo_gen"));
    attachments.Add(QStringLiteral("attachType"), ftInteger);
    attachments.AddString(QStringLiteral("filename"), 128);
    attachments.AddString(QStringLiteral("directoryName"), 255);
    attachments.AddString(QStringLiteral("computerName"), 20);
    attachments.Add(QStringLiteral("originalSize"), ftInteger);
    attachments.Add(QStringLiteral("compressedSize"), ftInteger);
    attachments.Add(QStringLiteral("fileDateTime"), ftDateTime);
    attachments.Add(QStringLiteral("modifiedDateTime"), ftDateTime);
    attachments.AddString(QStringLiteral("modifiedBy"), 20);
    attachments.Add(QStringLiteral("data"), ftBlob);
    attachments.AddYNField(QStringLiteral("isCompressed"));
    attachments.AddString(QStringLiteral("description"), 255);
    attachments.Add(QStringLiteral("appType_Owner"), ftInteger);
    attachments.AddAgencyLinkNo();
    TVelorFieldDef &attachmentLink = attachments.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    attachmentLink.SetFlags(attachmentLink.Flags() | tffCustom);
    attachmentLink.SetTableAlias(QStringLiteral("AP"));

    TVelorFieldDefs &agentRates = addChildTable(fieldDefs, QStringLiteral("agentRate"),
                                                QStringLiteral("profAgentRateByTT"), QStringLiteral("AR"));
    TVelorFieldDef &rateProfile = agentRates.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    rateProfile.SetFlags(rateProfile.Flags() | tffPKField);
    agentRates.Add(QStringLiteral("travelType_LinkNo"), ftLargeint, tffPKField);
    for (const char *rate : {"insideRate", "outsideRate", "insideAmt", "outsideAmt"})
        agentRates.Add(QLatin1String(rate), ftInteger);
    agentRates.AddAgencyLinkNo();

    addTravelerTables(fieldDefs, profileKey, oracle);

    TVelorFieldDefs &codes = addChildTable(fieldDefs, QStringLiteral("profileMarketing"),
                                           QStringLiteral("profileMarketing"), QStringLiteral("PM"));
    codes.AddRelation(QStringLiteral("profile_LinkNo"), profileKey).SetFlags(tffPKField);
    codes.Add(QStringLiteral("code_LinkNo"), ftLargeint).SetFlags(tffRequired | tffPKField);
    codes.AddString(QStringLiteral("checked"), 1);
    codes.AddAgencyLinkNo();
    codes.Add(QStringLiteral("category_LinkNo"), ftInteger, QString(),
              QStringLiteral("(select category_linkno from marketingcode where codeno=PM.code_linkno)"));

    TVelorFieldDefs &moreFields = addChildTable(fieldDefs, QStringLiteral("profMoreField"),
                                                QStringLiteral("profMoreField"), QStringLiteral("PM"));
    moreFields.AddGeneratorField(QStringLiteral("profMoreFieldNo"), QStringLiteral("PROFMOREFIELDNO_GEN"));
    moreFields.Add(QStringLiteral("moreFieldCat_LinkNo"), ftLargeint, tffRequired);
    moreFields.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    moreFields.AddString(QStringLiteral("fieldValue"), 80);
    TVelorFieldDef &moreAgency = moreFields.AddAgencyLinkNo();
    moreAgency.SetFlags(moreAgency.Flags() | tffPKField);

    TVelorFieldDefs &remarks = addChildTable(fieldDefs, QStringLiteral("itinInvRemarks"),
                                             QStringLiteral("itinInvRemarks"), QStringLiteral("IR"));
    TVelorFieldDef &remarkKey =
        remarks.AddGeneratorField(QStringLiteral("itinInvRemarksNo"), QStringLiteral("ItinInvRemarksNo_Generator"));
    remarks.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    remarks.Add(QStringLiteral("branch_LinkNo"), ftLargeint);
    remarks.AddString(QStringLiteral("description"), 15);
    remarks.AddString(QStringLiteral("alwaysInclude"), 1);
    remarks.Add(QStringLiteral("remarks"), ftMemo);
    remarks.Add(QStringLiteral("sortNo"), ftInteger);
    remarks.Add(QStringLiteral("setupInd"), ftInteger);
    remarks.AddAgencyLinkNo();
    // One mark per document the remark prints on.
    const std::pair<const char *, int> documents[] = {
        {"incInv", 0}, {"incItin", 1}, {"incStmt", 2}, {"incRcpt", 5}, {"incProp", 6}};
    for (const auto &[name, type] : documents)
        remarks.AddString(QLatin1String(name), 1, QString(),
                          QStringLiteral("(select 'X' from ITININVREMINSTANCE where ITININVREMARKS_LINKNO = "
                                         "ir.ITININVREMARKSNO AND RESREMARKSTYPE_LINKNO = %1)")
                              .arg(type));
    TVelorFieldDefs &remarkUses = addChildTable(remarks, QStringLiteral("itinInvRemInstance"),
                                                QStringLiteral("itinInvRemInstance"), QStringLiteral("II"));
    remarkUses.AddRelation(QStringLiteral("itinInvRemarks_LinkNo"), remarkKey).SetFlags(tffPKField);
    remarkUses.Add(QStringLiteral("resRemarksType_LinkNo"), ftLargeint).SetFlags(tffPKField);
    remarkUses.AddAgencyLinkNo();

    TVelorFieldDefs &supplierCodes = addChildTable(fieldDefs, QStringLiteral("vendorTidewire"),
                                                   QStringLiteral("vendorTidewire"), QStringLiteral("VTW"));
    supplierCodes.AddRelation(QStringLiteral("profile_LinkNo"), profileKey).SetFlags(tffPKField);
    supplierCodes.Add(QStringLiteral("tidewire_LinkNo"), ftLargeint).SetFlags(tffPKField);
    supplierCodes.AddString(QStringLiteral("tidewireProviderName"), 60, QString(),
                            QStringLiteral("(select PROVIDERNAME from TIDEWIREPROVIDER where "
                                           "TIDEWIRENO=VTW.TIDEWIRE_LINKNO)"));
    supplierCodes.AddString(QStringLiteral("vendorCode"), 128);
    supplierCodes.AddAgencyLinkNo();

    TVelorFieldDefs &providers = addChildTable(fieldDefs, QStringLiteral("profProvLink"),
                                               QStringLiteral("profProvLink"), QStringLiteral("PP"));
    providers.AddRelation(QStringLiteral("profile_LinkNo"), profileKey);
    providers.Add(QStringLiteral("provider_LinkNo"), ftLargeint, tffPKField);
    const std::pair<const char *, int> providerColumns[] = {
        {"name", 150}, {"interfaceID", 10}, {"firstName", 50}, {"lastName", 50}, {"vendorId", 10}};
    for (const auto &[name, size] : providerColumns) {
        TVelorFieldDef &column = providers.AddString(QLatin1String(name), size);
        column.SetFlags(column.Flags() | tffCalculated);
        column.SetTableAlias(QStringLiteral("P"));
    }
    providers.AddAgencyLinkNo();

    addPNREntryTable(fieldDefs, Level::Profile, profileKey);

    TVelorFieldDefs &agents =
        addChildTable(fieldDefs, QStringLiteral("agent"), QStringLiteral("clientAgent"), QStringLiteral("CA"));
    agents.AddGeneratorField(QStringLiteral("recNo"), QStringLiteral("ClientAgentNo_Generator"));
    agents.AddRelation(QStringLiteral("client_LinkNo"), profileKey);
    agents.Add(QStringLiteral("agent_LinkNo"), ftLargeint);
    agents.Add(QStringLiteral("startDate"), ftDateTime);
    agents.Add(QStringLiteral("endDate"), ftDateTime);
    agents.AddString(QStringLiteral("agentStatus_LinkCode"), 1);
    agents.AddString(QStringLiteral("remarks"), 50);
    agents.Add(QStringLiteral("amount"), ftLargeint);
    agents.Add(QStringLiteral("rate"), ftInteger);
    agents.AddString(QStringLiteral("name"), 150, QString(),
                     QStringLiteral("(select name from profile where profileno=CA.agent_linkno)"));
    agents.AddAgencyLinkNo();

    attachApplyHooks(fieldDefs);
}
