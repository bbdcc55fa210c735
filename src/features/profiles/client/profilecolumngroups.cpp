#include "features/profiles/client/profilecolumngroups.h"

#include "features/query/client/cataloguecolumns.h"
#include "features/query/client/cataloguetablerules.h"
#include "features/query/client/columngroups.h"
#include "features/query/client/tkspcollist.h"
#include "features/query/sql/sharedcaptions.h"
#include "util/lookupstring.h"

#include <QList>

#include <initializer_list>

namespace {

using namespace CatalogueColumns;

void addAddress(TKSPColList &list, TColItemState S, const QString &tableName, const QString &captionPrefix,
                const QString &aliasSuffix)
{
    const QString prefix = Dotted(captionPrefix);
    const auto add = [&](const CatColumn &c, const QString &caption) {
        Add(list, S, tableName, prefix, aliasSuffix, c, caption);
    };
    const auto addOwn = [&](const CatColumn &c) { Add(list, S, tableName, prefix, aliasSuffix, c); };
    addOwn({"ADDRESS1", "Address Line 1"});
    addOwn({"ADDRESS2", "Address Line 2"});
    add({"CITY", nullptr}, SharedCaptions::TextCity());
    add({"STATE", nullptr, NotCase}, SharedCaptions::TextState());
    add({"ZIP", nullptr, NotCase}, SharedCaptions::TextZipCode());
    addOwn({"COUNTRY", "Country"});
    addOwn({"APTSUITE", "Apt/Suite"});
    addOwn({"DESCRIPTION", "Description"});
    addOwn({"PERMITMARKET", "Marketing Permission"});
    addOwn({"ISVALID", "Valid"});
}

void addComm(TKSPColList &list, TColItemState S, const QString &tableName, const QString &aliasSuffix)
{
    const QString prefix = Dotted(tableName);
    Add(list, cisNotUsed, tableName, prefix, aliasSuffix, {"COMMNO", "Comm No", Left});
    AddAll(list, S, tableName, prefix,
           {{"ISPRIMARY", "Primary", Left},
            {"COMMVALUE", "Comm. Entry", Left},
            {"DESCRIPTION", "Comm. Description", Left},
            {"PERMITMARKET", "Marketing Permission", Left},
            {"ISVALID", "Valid", Left}},
           aliasSuffix);
}

void addProfileColumns(TKSPColList &list, TColItemState S, bool WithVendorCols)
{
    const QString table = QStringLiteral("PROFILE");
    const QString prefix = QStringLiteral("PROFILE.");
    const TColItemState other = Unselected(S);
    const auto add = [&](TColItemState state, std::initializer_list<CatColumn> columns) {
        AddAll(list, state, table, prefix, columns);
    };
    add(other, {{"PROFILENO", "Profile No"}});
    add(S, {{"PROFILETYPE_LINKCODE", "Profile Type", Center | NotCase}, {"NAME", "Name"}});
    add(other, {{"NAMEUPPER", "Name UpperCase", NotCase}});
    add(S, {{"INTERFACEID", "Interface ID", NotCase}});
    add(other, {{"FIRSTNAME", "First Name"},
                {"ADDITIONALNAME", "Additional Name"},
                {"LASTNAME", "Last Name"},
                {"MIDDLEINIT", "Middle Name", NotCase},
                {"COURTESYTITLE", "Courtesy Title"},
                {"MODIFYBY", "Modified By"},
                {"MODIFYDATETIME", "Modified Date"},
                {"CREATIONDATE", "Creation Date"}});
    if (WithVendorCols)
        add(other, {{"PREFERREDVENDOR", "Preferred", NotCase}});
    add(other, {{"ISACTIVE", "Active", NotCase},
                {"SALUTATION", "Salutation"},
                {"PRIMARYAGENT_LINKNO", "Primary Agent", Left}});
    add(cisNotUsed, {{"KS_NOTES", "Remarks"}});
    if (WithVendorCols)
        add(other, {{"VENDORID", "Vendor ID"}});
    add(other, {{"REFERREDBY", "Referred By"}});
    add(cisNotUsed, {{"SERVICEPROVIDERONLY", "ServiceProviderOnly"}});
    add(other, {{"BRANCH_LINKNO", "Branch", Left}});
    add(cisNotUsed, {{"AGENCYREMARKS", "Agency Remarks"}});
    // The web password is a secret: never a column.
    add(other, {{"CREATEBY", "Create By"}, {"WEBID", "Web ID"}});
    const TCountryCodeType edition = list.CatalogueSettings().edition;
    if (edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA)
        Add(list, other, table, prefix, {}, {"MISC1", nullptr},
            LookupString(QStringLiteral("MISC1TEXT"), QStringLiteral("Misc. 1")));
    if (edition == TCountryCodeType::Ver_Australia)
        Add(list, other, table, prefix, {}, {"MISC2", nullptr},
            LookupString(QStringLiteral("MISC2TEXT"), QStringLiteral("Misc. 2")));
    add(HiddenWhenUsed(S), {{"KSPLOOKUPITEM_LINKNO", "Profile Color"}, {"SPUNIQUEID", "Unique ID", Left}});
    if (list.CatalogueSettings().displayMembershipId)
        add(other, {{"PROFILEID", "Membership ID"}});
    if (list.LumrSegVisible())
        add(other, {{"SEG_LINKNO1", "Segment Number", Left}, {"SEG_LINKNO2", "Market As", Left}});
}

void addMainAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS"), {});
}

void addPrimaryAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("PRIMARYADDRTABLE"), QStringLiteral("PRIMARYADDRTABLE"),
               QStringLiteral("_PRIM"));
}

void addBillToAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("_BILL"));
}

void addShipAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("SHIPADDRTABLE"), QStringLiteral("SHIPADDRTABLE"), QStringLiteral("_SHIP"));
}

void addSecondaryAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("SECONDARYADDRTABLE"), QStringLiteral("SECONDARYADDRTABLE"),
               QStringLiteral("_SEC"));
}

void addAlternateAddress(TKSPColList &list, TColItemState S)
{
    addAddress(list, S, QStringLiteral("ALTERNATEADDRTABLE"), QStringLiteral("ALTERNATEADDRTABLE"),
               QStringLiteral("_BUS"));
}

void addPrimaryPhone(TKSPColList &list, TColItemState S)
{
    addComm(list, S, QStringLiteral("PRIMARYPHONETABLE"), QStringLiteral("_PHONE"));
}

void addPrimaryFax(TKSPColList &list, TColItemState S)
{
    addComm(list, S, QStringLiteral("PRIMARYFAXTABLE"), QStringLiteral("_FAX"));
}

void addPrimaryEmail(TKSPColList &list, TColItemState S)
{
    addComm(list, S, QStringLiteral("PRIMARYEMAILTABLE"), QStringLiteral("_EMAIL"));
}

void addPrimaryWeb(TKSPColList &list, TColItemState S)
{
    addComm(list, S, QStringLiteral("PRIMARYWEBSITETABLE"), QStringLiteral("_WEB"));
}

void addMoreFields(TKSPColList &list, TColItemState S)
{
    // The tables count from 0, the captions' group names from 1.
    for (int i = 0; i < list.MoreFieldsCats().size(); ++i) {
        const QString table = QStringLiteral("MOREFIELDSTABLE%1").arg(i);
        Add(list, S, table, QStringLiteral("MOREFIELDSTABLE[%1].").arg(i + 1), {}, {"FIELDVALUE", nullptr},
            list.MoreFieldsCats().at(i))
            ->FieldAlias = table + QStringLiteral("_FIELDVALUE");
    }
}

void addProfileMarketing(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILEMARKETING."),
           {{"PROFILE_LINKNO", "Profile No"}, {"CODE_LINKNO", "Code No"}});
}

void addMarketingCode(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("MARKETINGCODE"), QStringLiteral("MARKETINGCODE."),
           {{"CODENO", "Code No"},
            {"CATEGORY_LINKNO", "Category No"},
            {"CODEVALUE", "Code"},
            {"MERGECODE", "Merge Code"}});
}

void addMarketingCategory(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("MARKETINGCATEGORY"), QStringLiteral("MARKETINGCATEGORY."),
           {{"CATEGORYNO", "Category No"}, {"DESCRIPTION", "Category Name"}});
}

void addCardType(TKSPColList &list, TColItemState S)
{
    AddAll(list, S, QStringLiteral("CARDTYPE"), QStringLiteral("CARDTYPE."),
           {{"CARDTYPENO", "Card Type No"}, {"DESCRIPTION", "Card Type Description"}});
}

void addCard(TKSPColList &list, TColItemState S)
{
    // CCNUMBER is the masked number; the security code and the enciphered twin are never columns.
    AddAll(list, S, QStringLiteral("CC"), QStringLiteral("CC."),
           {{"CCNUMBER", "Card Number"},
            {"NAMEONACCT", "Name on Card"},
            {"EXPDATE", "Expiration"},
            {"PASSENGER_LINKNO", "Traveler No"},
            {"CARDTYPE_LINKNO", "Card Type"},
            {"ISSUEDBY", "Issued By"},
            {"CARDCODE", "Card Code"},
            {"CARDDESCRIPTION", "Card Description"},
            {"FFMILES", "Approx. Miles"},
            {"CARDLIMIT", "Card Limit"},
            {"CARDDETAILS", "Remarks"},
            {"MERGETOPNR", "Merge To PNR"}});
}

void addSpecialDate(TKSPColList &list, TColItemState S)
{
    const QString table = QStringLiteral("SPECIALDATE");
    const QString prefix = QStringLiteral("SPECIALDATE.");
    Add(list, S, table, prefix, {}, {"SPECIALDATETYPE_LINKNO", nullptr, Left},
        Tr("Special Date Type") + QStringLiteral(" 1"))
        ->ColState = S;
    Add(list, S, table, prefix, {}, {"MONTHDAY", nullptr, NotCase}, Tr("Special Date") + QStringLiteral(" 1"))
        ->ColState = S;
}

void addTraveler(TKSPColList &list, TColItemState S)
{
    const QString suffix = QStringLiteral("_PASS");
    QList<CatColumn> passenger = {
        {"PASSENGERNO", "Traveler No", Right | NotCase},
        {"NAME", "Name"},
        {"LASTNAME", "Last Name"},
        {"FIRSTNAME", "First Name"},
        {"SMOKING", "Smoking"},
        {"CRUISESIZE", "Cruise Size"},
        {"CRUISEDINING", "Cruise Dining"},
        {"HTLBEDDING", "Hotel Bedding"},
        {"HTLSPECIAL", "Hotel Special"},
        {"HTLROOMLOCATION", "Hotel Room Location"},
        {"AIRSPECIAL", "Air Special"},
        {"CARSPECIAL", "Car Special"},
        {"NOTES", "Notes"},
        {"COURTESYTITLE", "Courtesy Title"},
        {"ESCORTPREFID", "Escorted", Left},
        {"AIRSEATS", "Seat Preference", Left},
        {"AIRCLASS", "Class of Service", Left},
        {"CARTYPE", "Car Type", Left},
        {"SPECIALSERVICES", "Special Services"},
        {"PASSPORTNO", "Passport Number"},
        {"PASSPORTEXPIRE", "Passport Expire"},
        {"ISSUEDATE", "Passport Issue Date"},
        {"ISSUECITY", "Passport Issuing City"},
        {"ORIGINCOUNTRY", "Passport Issuing Country"},
        {"PASSPORTNO2", "Passport Number 2"},
        {"PASSPORTEXPIRE2", "Passport Expire 2"},
        {"ISSUEDATE2", "Passport Issue Date 2"},
        {"ISSUECITY2", "Passport Issuing City 2"},
        {"ORIGINCOUNTRY2", "Passport Issuing Country 2"},
        {"MIDDLEINIT", "Middle Name"},
        {"GENDER", "Gender"},
        {"CITIZENSHIP", "Citizenship"},
        {"SALUTATION", "Salutation"},
        {"BIRTHMDYMONTH", "Birthday", Left},
        {"BIRTHMDYYEAR", "Age", Left},
        {"REDRESSNO", "Redress No"},
        {"KNOWNTRAVNO", "Known Traveler No"},
        {"EMERGNCNAME", "Emergency Contact Name"},
        {"EMERGNCRELATIONSHIP", "Emergency Contact Relationship"},
        {"EMERGNCEMAIL", "Emergency Contact Email"},
        {"EMERGNCPHONE", "Emergency Contact Phone"},
        {"EMERGNCMISC", "Emergency Contact Misc"},
    };
    if (list.CatalogueSettings().displayAssociateId)
        passenger.append(CatColumn{"TRAVELERID", "Associate ID"});
    passenger += QList<CatColumn>{
        {"AIRMEALPREF", "Meal Preference"},  {"AIRMEALPREFCODE", "Meal Preference Code"},
        {"AIRCRAFT", "Aircraft Preference"}, {"CRUISESPECIAL", "Cruise Special"},
        {"TOURSPECIAL", "Tour Special"},     {"CRUISESHIPNAME", "Ship Name"},
        {"DEPARTPORT", "Departure Port"},
    };
    for (const CatColumn &c : passenger)
        Add(list, S, QStringLiteral("PASSENGER"), QStringLiteral("TRAVELER/CONTACT."), suffix, c);

    const QString link = QStringLiteral("PROFILEPASSENGER");
    const QString linkPrefix = QStringLiteral("PROFILE TRAVELER/CONTACT.");
    AddAll(list, S, link, linkPrefix,
           {{"RELATIONSHIP", "Relationship"}, {"DEPT", "Department"}, {"ISPRIMARY", "Primary Traveler"}}, suffix);
    // The traveler's key is always fetched, so that each row stands for one traveler.
    Add(list, cisIncludedInSQL_NotVisibleToUser, link, linkPrefix, suffix, {"PASSENGER_LINKNO", "Traveler No", Right});

    addComm(list, S, QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"), QStringLiteral("_PASSPRIMEMAIL"));
    addComm(list, S, QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"), QStringLiteral("_PASSPRIMFAX"));
    addComm(list, S, QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"), QStringLiteral("_PASSPRIMPHONE"));
    addComm(list, S, QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE"), QStringLiteral("_PASSPRIMWEB"));
    addAddress(list, S, QStringLiteral("PASSENGERADDRTABLE"), QStringLiteral("TRAVELER/CONTACTADDRTABLE"), suffix);
}

void addPrimaryTraveler(TKSPColList &list, TColItemState S)
{
    Add(list, S, QStringLiteral("PRIMPASSPASSENGERTABLE"), QStringLiteral("PROFILE."), QStringLiteral("_PRIMPASS"),
        {"NAME", "Primary Traveler", Left});
}

void addProfile(TKSPColList &list, TColItemState S)
{
    addProfileColumns(list, S, true);
}

void addProfileWithoutVendor(TKSPColList &list, TColItemState S)
{
    addProfileColumns(list, S, false);
}

/// The words grid titles name the columns of these tables by.
constexpr struct
{
    const char *table;
    const char *caption;
} Captions[] = {
    {"PROFILE", QT_TRANSLATE_NOOP("TKSPColList", "Profile")},
    {"PRIMPASSPASSENGERTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Profile")},
    {"ADDRESS", QT_TRANSLATE_NOOP("TKSPColList", "Address")},
    {"PRIMARYADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Primary Address")},
    {"BILLTOADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Bill To Address")},
    {"SHIPADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Ship To Address")},
    {"SECONDARYADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Secondary Address")},
    {"ALTERNATEADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Alternate Address")},
    {"PRIMARYPHONETABLE", QT_TRANSLATE_NOOP("TKSPColList", "Primary Phone")},
    {"PRIMARYFAXTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Primary Fax")},
    {"PRIMARYEMAILTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Primary E-mail")},
    {"PRIMARYWEBSITETABLE", QT_TRANSLATE_NOOP("TKSPColList", "Primary Web Site")},
    {"PASSENGER", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact")},
    {"PROFILEPASSENGER", QT_TRANSLATE_NOOP("TKSPColList", "Profile Traveler/Contact")},
    {"PASSENGERADDRTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact Address")},
    {"TRAVELER/CONTACTPRIMARYEMAILTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact Primary E-mail")},
    {"TRAVELER/CONTACTPRIMARYFAXTABLE", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact Primary Fax")},
    {"TRAVELER/CONTACTPRIMARYPHONETABLE", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact Primary Phone")},
    {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", QT_TRANSLATE_NOOP("TKSPColList", "Traveler/Contact Primary Web Site")},
    {"SPECIALDATE", QT_TRANSLATE_NOOP("TKSPColList", "Special Date")},
    {"PROFILEMARKETING", QT_TRANSLATE_NOOP("TKSPColList", "Profile Marketing")},
    {"MARKETINGCODE", QT_TRANSLATE_NOOP("TKSPColList", "Marketing Code")},
    {"MARKETINGCATEGORY", QT_TRANSLATE_NOOP("TKSPColList", "Marketing Category")},
    {"CARDTYPE", QT_TRANSLATE_NOOP("TKSPColList", "Card Type")},
    {"CC", QT_TRANSLATE_NOOP("TKSPColList", "Card")},
};

/// The traveler primary communication roles are too long for a stored layout: they are stored without "TABLE".
constexpr struct
{
    const char *table;
    const char *stored;
} StoredNames[] = {
    {"TRAVELER/CONTACTPRIMARYEMAILTABLE", "TRAVELER/CONTACTPRIMARYEMAIL"},
    {"TRAVELER/CONTACTPRIMARYFAXTABLE", "TRAVELER/CONTACTPRIMARYFAX"},
    {"TRAVELER/CONTACTPRIMARYPHONETABLE", "TRAVELER/CONTACTPRIMARYPHONE"},
    {"TRAVELER/CONTACTPRIMARYWEBSITETABLE", "TRAVELER/CONTACTPRIMARYWEBSITE"},
};

} // namespace

namespace ProfileColumnGroups {

void Register()
{
    ColumnGroups::Register(Profile, addProfile);
    ColumnGroups::Register(ProfileWithoutVendor, addProfileWithoutVendor);
    ColumnGroups::Register(MainAddress, addMainAddress);
    ColumnGroups::Register(PrimaryAddress, addPrimaryAddress);
    ColumnGroups::Register(BillToAddress, addBillToAddress);
    ColumnGroups::Register(ShipAddress, addShipAddress);
    ColumnGroups::Register(SecondaryAddress, addSecondaryAddress);
    ColumnGroups::Register(AlternateAddress, addAlternateAddress);
    ColumnGroups::Register(PrimaryPhone, addPrimaryPhone);
    ColumnGroups::Register(PrimaryFax, addPrimaryFax);
    ColumnGroups::Register(PrimaryEmail, addPrimaryEmail);
    ColumnGroups::Register(PrimaryWeb, addPrimaryWeb);
    ColumnGroups::Register(MoreFields, addMoreFields);
    ColumnGroups::Register(ProfileMarketing, addProfileMarketing);
    ColumnGroups::Register(MarketingCode, addMarketingCode);
    ColumnGroups::Register(MarketingCategory, addMarketingCategory);
    ColumnGroups::Register(CardType, addCardType);
    ColumnGroups::Register(Card, addCard);
    ColumnGroups::Register(SpecialDate, addSpecialDate);
    ColumnGroups::Register(Traveler, addTraveler);
    ColumnGroups::Register(PrimaryTraveler, addPrimaryTraveler);
    for (const auto &c : Captions)
        ColumnGroups::RegisterCaption(c.table, c.caption);
    for (const auto &name : StoredNames)
        CatalogueTableRules::RegisterStoredName(name.table, name.stored);
    // Older layouts kept a traveler's relationship and department as the traveler's own.
    for (const char *field : {"RELATIONSHIP", "DEPT"})
        CatalogueTableRules::RegisterMovedColumn("PASSENGER", field, "PROFILEPASSENGER");
    // A result of one row per traveler must be read again once no traveler column is left.
    CatalogueTableRules::RegisterRequeryWhenDropped("PASSENGER");
}

} // namespace ProfileColumnGroups
