// The column catalogue of TKSPColList: one group operation per table or table role.
#include "features/query/client/tkspcollist.h"

#include "features/query/model/cataloguedeclarations.h"
#include "features/query/sql/sharedcaptions.h"
#include "util/lookupstring.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

/// A column no table declares: what the statement computes for it. A declared column has its declaration's type.
enum class CatType : quint8 {
    Declared,
    Text,
    Integer,
    Cents, ///< an amount summed from columns that keep whole hundredths
};

enum CatFlag : quint8 {
    NoFlag = 0,
    NotCase = 1, ///< a text compared as written
    CaseSens = 2, ///< a large object compared without case
    Left = 4,
    Center = 8,
    Right = 16,
};

struct CatColumn
{
    const char *field;
    const char *caption;
    int flags = NoFlag;
    CatType computed = CatType::Declared;
};

/// What a catalogue column holds: its declaration's type, size and money unit, or what the statement computes.
struct CatValues
{
    FieldType type = ftString;
    int size = 0;
    MoneyUnit unit = MoneyUnit::None;
};

CatValues catalogueValues(const QString &table, const CatColumn &c)
{
    switch (c.computed) {
    case CatType::Declared:
        break;
    case CatType::Text:
        return {};
    case CatType::Integer:
        return {ftInteger};
    case CatType::Cents:
        return {ftCurrency, 0, MoneyUnit::Cents};
    }
    // A column its table does not declare is offered as text (the column catalogue test names it).
    const ColumnDecl *declared = CatalogueDeclarations::ColumnOf(table, QLatin1String(c.field));
    return declared ? CatValues{declared->fieldType(), declared->size, declared->unit} : CatValues{};
}

QString catalogueTr(const char *caption)
{
    return QCoreApplication::translate("TKSPColList", caption);
}

/// The words a grid title names a catalogue table's columns by, never the table's own name.
struct GroupCaption
{
    const char *table;
    const char *caption;
};

constexpr GroupCaption GroupCaptions[] = {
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
    {"RESCARD", QT_TRANSLATE_NOOP("TKSPColList", "Res Card")},
    {"RESCARDRESERVATION", QT_TRANSLATE_NOOP("TKSPColList", "Reservation")},
    {"RESCARDPROVIDER", QT_TRANSLATE_NOOP("TKSPColList", "Service Provider")},
    {"RESCARDDESTINATION", QT_TRANSLATE_NOOP("TKSPColList", "Res Card Destination")},
    {"ACTIVITY", QT_TRANSLATE_NOOP("TKSPColList", "Activity")},
    {"ACTDATETIME", QT_TRANSLATE_NOOP("TKSPColList", "Activity Date")},
    {"INVENTORY", QT_TRANSLATE_NOOP("TKSPColList", "Inventory")},
    {"INVENTORYDESTINATION", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Destination")},
    {"INVENTORYDETAIL", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Detail")},
    {"INVENTORYINSTANCE", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Detail")},
    {"INVENTORYMARKETING", QT_TRANSLATE_NOOP("TKSPColList", "Inventory Marketing")},
};

QString groupCaptionOf(const QString &table)
{
    if (table.startsWith(QLatin1String("MOREFIELDSTABLE")))
        return catalogueTr("More Fields");
    for (const GroupCaption &group : GroupCaptions)
        if (table == QLatin1String(group.table))
            return catalogueTr(group.caption);
    return {};
}

/// Appends one catalogue column in state `s`: its display text is `prefix` + the caption (`prefix` ends in ".").
/// Texts sort without case; large objects only where the column says so.
TColItem *addCatalogueColumn(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
                             const QString &aliasSuffix, const CatColumn &c, const QString &caption)
{
    const CatValues values = catalogueValues(table, c);
    const QMetaType::Type type = CatalogueDeclarations::MetaTypeOf(values.type);
    bool caseSensitive = values.type == ftString;
    if (c.flags & NotCase)
        caseSensitive = false;
    if (c.flags & CaseSens)
        caseSensitive = true;
    TColAlignment alignment = TKSPColList::AlignmentForFieldType(type);
    if (c.flags & Left)
        alignment = TColAlignment::Left;
    else if (c.flags & Center)
        alignment = TColAlignment::Center;
    else if (c.flags & Right)
        alignment = TColAlignment::Right;
    const QString field = QLatin1String(c.field);
    const bool included = s != cisNotUsed;
    const bool visible = s == cisVisibleToUserAndNotSelected || s == cisVisibleToUserAndSelected;
    TColItem *item = list.Add(table, field, field + aliasSuffix, prefix + caption, -1, caseSensitive, type,
                              citStandard, included, visible, s == cisVisibleToUserAndSelected, alignment,
                              values.size);
    item->DataType = values.type;
    item->Unit = values.unit;
    item->GroupCaption = groupCaptionOf(table);
    return item;
}

TColItem *addCatalogueColumn(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
                             const QString &aliasSuffix, const CatColumn &c)
{
    return addCatalogueColumn(list, s, table, prefix, aliasSuffix, c, catalogueTr(c.caption));
}

void addCatalogueColumns(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
                         std::initializer_list<CatColumn> columns, const QString &aliasSuffix = {})
{
    for (const CatColumn &c : columns)
        addCatalogueColumn(list, s, table, prefix, aliasSuffix, c);
}

QString dotted(const QString &group)
{
    return group + u'.';
}

/// Never selected: a selected group offers the column unselected.
TColItemState unselected(TColItemState s)
{
    return s == cisVisibleToUserAndSelected ? cisVisibleToUserAndNotSelected : s;
}

/// Fetched for the program, never offered, whenever the group is used.
TColItemState hiddenWhenUsed(TColItemState s)
{
    return s == cisNotUsed ? cisNotUsed : cisIncludedInSQL_NotVisibleToUser;
}

} // namespace

void TKSPColList::AddAddressCols(TColItemState S, const QString &tableName, const QString &captionPrefix,
                                 const QString &aliasSuffix)
{
    const QString prefix = dotted(captionPrefix);
    const auto add = [&](const CatColumn &c, const QString &caption) {
        addCatalogueColumn(*this, S, tableName, prefix, aliasSuffix, c, caption);
    };
    const auto addOwn = [&](const CatColumn &c) { addCatalogueColumn(*this, S, tableName, prefix, aliasSuffix, c); };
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

void TKSPColList::AddMainAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("ADDRESS"), QStringLiteral("ADDRESS"), {});
}

void TKSPColList::AddPrimaryAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("PRIMARYADDRTABLE"), QStringLiteral("PRIMARYADDRTABLE"), QStringLiteral("_PRIM"));
}

void TKSPColList::AddBillToAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("BILLTOADDRTABLE"), QStringLiteral("_BILL"));
}

void TKSPColList::AddShipAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("SHIPADDRTABLE"), QStringLiteral("SHIPADDRTABLE"), QStringLiteral("_SHIP"));
}

void TKSPColList::AddSecondaryAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("SECONDARYADDRTABLE"), QStringLiteral("SECONDARYADDRTABLE"),
                   QStringLiteral("_SEC"));
}

void TKSPColList::AddAlternateAddressCols(TColItemState S)
{
    AddAddressCols(S, QStringLiteral("ALTERNATEADDRTABLE"), QStringLiteral("ALTERNATEADDRTABLE"),
                   QStringLiteral("_BUS"));
}

void TKSPColList::AddCommCols(TColItemState S, const QString &tableName, const QString &aliasSuffix)
{
    const QString prefix = dotted(tableName);
    addCatalogueColumn(*this, cisNotUsed, tableName, prefix, aliasSuffix, {"COMMNO", "Comm No", Left});
    addCatalogueColumns(*this, S, tableName, prefix,
                        {{"ISPRIMARY", "Primary", Left},
                         {"COMMVALUE", "Comm. Entry", Left},
                         {"DESCRIPTION", "Comm. Description", Left},
                         {"PERMITMARKET", "Marketing Permission", Left},
                         {"ISVALID", "Valid", Left}},
                        aliasSuffix);
}

void TKSPColList::AddPrimaryPhoneCols(TColItemState S)
{
    AddCommCols(S, QStringLiteral("PRIMARYPHONETABLE"), QStringLiteral("_PHONE"));
}

void TKSPColList::AddPrimaryFaxCols(TColItemState S)
{
    AddCommCols(S, QStringLiteral("PRIMARYFAXTABLE"), QStringLiteral("_FAX"));
}

void TKSPColList::AddPrimaryEmailCols(TColItemState S)
{
    AddCommCols(S, QStringLiteral("PRIMARYEMAILTABLE"), QStringLiteral("_EMAIL"));
}

void TKSPColList::AddPrimaryWebCols(TColItemState S)
{
    AddCommCols(S, QStringLiteral("PRIMARYWEBSITETABLE"), QStringLiteral("_WEB"));
}

void TKSPColList::AddMoreFieldCols(TColItemState S)
{
    // The tables count from 0, the captions' group names from 1.
    for (int i = 0; i < MoreFieldsCats().size(); ++i) {
        const QString table = QStringLiteral("MOREFIELDSTABLE%1").arg(i);
        addCatalogueColumn(*this, S, table, QStringLiteral("MOREFIELDSTABLE[%1].").arg(i + 1), {},
                           {"FIELDVALUE", nullptr}, MoreFieldsCats().at(i))
            ->FieldAlias = table + QStringLiteral("_FIELDVALUE");
    }
}

void TKSPColList::AddProfileMarketingCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILEMARKETING."),
                        {{"PROFILE_LINKNO", "Profile No"},
                         {"CODE_LINKNO", "Code No"}});
}

void TKSPColList::AddMarketingCodeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("MARKETINGCODE"), QStringLiteral("MARKETINGCODE."),
                        {{"CODENO", "Code No"},
                         {"CATEGORY_LINKNO", "Category No"},
                         {"CODEVALUE", "Code"},
                         {"MERGECODE", "Merge Code"}});
}

void TKSPColList::AddMarketingCategoryCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("MARKETINGCATEGORY"), QStringLiteral("MARKETINGCATEGORY."),
                        {{"CATEGORYNO", "Category No"}, {"DESCRIPTION", "Category Name"}});
}

void TKSPColList::AddCardTypeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("CARDTYPE"), QStringLiteral("CARDTYPE."),
                        {{"CARDTYPENO", "Card Type No"}, {"DESCRIPTION", "Card Type Description"}});
}

void TKSPColList::AddCardCols(TColItemState S)
{
    // CCNUMBER is the masked number; the security code and the enciphered twin are never columns.
    addCatalogueColumns(*this, S, QStringLiteral("CC"), QStringLiteral("CC."),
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

void TKSPColList::AddSpecialDateCols(TColItemState S)
{
    const QString table = QStringLiteral("SPECIALDATE");
    const QString prefix = QStringLiteral("SPECIALDATE.");
    addCatalogueColumn(*this, S, table, prefix, {}, {"SPECIALDATETYPE_LINKNO", nullptr, Left},
                       catalogueTr("Special Date Type") + QStringLiteral(" 1"))
        ->ColState = S;
    addCatalogueColumn(*this, S, table, prefix, {}, {"MONTHDAY", nullptr, NotCase},
                       catalogueTr("Special Date") + QStringLiteral(" 1"))
        ->ColState = S;
}

void TKSPColList::AddTravelerCols(TColItemState S)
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
    if (CatalogueSettings().displayAssociateId)
        passenger.append(CatColumn{"TRAVELERID", "Associate ID"});
    passenger += QList<CatColumn>{
        {"AIRMEALPREF", "Meal Preference"},
        {"AIRMEALPREFCODE", "Meal Preference Code"},
        {"AIRCRAFT", "Aircraft Preference"},
        {"CRUISESPECIAL", "Cruise Special"},
        {"TOURSPECIAL", "Tour Special"},
        {"CRUISESHIPNAME", "Ship Name"},
        {"DEPARTPORT", "Departure Port"},
    };
    for (const CatColumn &c : passenger)
        addCatalogueColumn(*this, S, QStringLiteral("PASSENGER"), QStringLiteral("TRAVELER/CONTACT."), suffix, c);

    const QString link = QStringLiteral("PROFILEPASSENGER");
    const QString linkPrefix = QStringLiteral("PROFILE TRAVELER/CONTACT.");
    addCatalogueColumns(*this, S, link, linkPrefix,
                        {{"RELATIONSHIP", "Relationship"}, {"DEPT", "Department"}, {"ISPRIMARY", "Primary Traveler"}},
                        suffix);
    // The traveler's key is always fetched, so that each row stands for one traveler.
    addCatalogueColumn(*this, cisIncludedInSQL_NotVisibleToUser, link, linkPrefix, suffix,
                       {"PASSENGER_LINKNO", "Traveler No", Right});

    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"), QStringLiteral("_PASSPRIMEMAIL"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"), QStringLiteral("_PASSPRIMFAX"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"), QStringLiteral("_PASSPRIMPHONE"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE"), QStringLiteral("_PASSPRIMWEB"));
    AddAddressCols(S, QStringLiteral("PASSENGERADDRTABLE"), QStringLiteral("TRAVELER/CONTACTADDRTABLE"), suffix);
}

void TKSPColList::AddResCardCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARD"), QStringLiteral("RESCARD."),
                        {{"RESCARDNO", "Res Card No."},
                         {"STATUS", "Status"},
                         {"TRIPLOCATOR", "Locator#"},
                         {"TRIPTITLE", "Trip Name"},
                         {"CREATEDATE", "Create Date"},
                         {"TRIPSOURCE", "Marketing Source"},
                         {"AGENTREMARKS", "Agent Remarks"},
                         {"CLIENTFEEDBACK", "Client Feedback"},
                         {"GROUPNAME", "Group Name"},
                         {"BILLTOADDRESS", "Bill To Address"},
                         {"SHIPTOADDRESS", "Ship To Address"},
                         {"RESCYCLE", "ResCycle"},
                         {"CREATEAGENT_LINKNO", "Create Agent", Left},
                         {"BRANCH_LINKNO", "Branch#", Left},
                         {"TRIPSTARTDATE", "Trip Start Date"},
                         {"TRIPENDDATE", "Trip End Date"},
                         {"USEPROFBILLTO", "Use Profile Bill To"},
                         {"USEPROFSHIPTO", "Use Profile Ship To"},
                         {"REGION_LINKNO", "Region", Left},
                         {"RESTOTAL", "Res Total", NoFlag, CatType::Cents},
                         {"INVOICEDTOTAL", "Invoiced Total", NoFlag, CatType::Cents},
                         {"BALANCE", "Balance", NoFlag, CatType::Cents}});
}

void TKSPColList::AddReservationCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDRESERVATION"), dotted(catalogueTr("RESERVATION")),
                        {{"RESDATE", "Date Reserved"},
                         {"RESCONFSTATUS_LINKNO", "Booking Status"},
                         {"VENDOR", "Vendor", NoFlag, CatType::Text},
                         {"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
                         {"CONFIRMATIONNUMBER", "Conf #"},
                         {"CALCTOTALBASE", "Base"},
                         {"CALCTOTALTAX", "Tax"},
                         {"CALCTOTALCOMM", "Commission"},
                         {"CALCTOTALFARE", "Total"},
                         {"DEPOSITDUEDATE", "Deposit Due"},
                         {"FINALPYMNTDUEDATE", "Final Pay Due"}});
}

void TKSPColList::AddResProviderCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDPROVIDER"), dotted(catalogueTr("SERVICEPROVIDER")),
                        {{"SERVICEPROVIDERNAME", "Name"},
                         {"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
                         {"STARTDATE", "Start Date"},
                         {"ENDDATE", "End Date"},
                         {"ALLOCATEDTOTALFARE", "Allocated Total Fare", NoFlag, CatType::Cents}});
}

void TKSPColList::AddResDestinationCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDDESTINATION"), QStringLiteral("RESCARDDESTINATION."),
                        {{"DESTINATION", "Destination"}});
}

void TKSPColList::AddActivityCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("ACTIVITY"), QStringLiteral("ACTIVITY."),
                        {{"ACTIVITYNO", "Activity ID"},
                         {"PROFILE_LINKNO", "Profile No"},
                         {"RESCARD_LINKNO", "Res Card ID"},
                         {"ACTTYPE_LINKNO", "Type", Center},
                         {"CREATEDATE", "Create Date"},
                         {"CREATEUSER", "Create User"},
                         {"USERNAME", "Login Name"},
                         {"SUBJECT", "Subject"},
                         {"PRIORITY", "Priority", Center},
                         {"PRIVATE", "Private"},
                         {"SUBCATEGORY", "Reminder/Mailer Type"},
                         {"DURATION", "Duration"},
                         {"ISTODO", "To Do", Center},
                         {"REMARKS", "Remarks"},
                         {"MAILERID", "Mailer ID"},
                         {"LINKDETAILS", "Link To Details"}});
}

void TKSPColList::AddActDateTimeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("ACTDATETIME"), QStringLiteral("ACTDATETIME."),
                        {{"ACTDATETIMENO", "Activity DateTime No"},
                         {"ACTDATETIME", "Activity DateTime"},
                         {"COMPLETEAGENT", "Completed By"},
                         {"COMPLETIONDATE", "Completed Date"},
                         {"ALARMMINOFFSET", "Alarm Date"}});
}

void TKSPColList::AddInventoryCols(TColItemState S)
{
    const QString table = QStringLiteral("INVENTORY");
    const QString prefix = QStringLiteral("INVENTORY.");
    const auto add = [&](std::initializer_list<CatColumn> columns) {
        addCatalogueColumns(*this, S, table, prefix, columns);
    };
    // The link columns are read for the program's own use, never offered.
    const auto addLink = [&](const char *field, const char *caption) {
        addCatalogueColumn(*this, hiddenWhenUsed(S), table, prefix, {}, {field, caption});
    };
    add({{"INVENTORYNO", "Inventory Record#"}, {"DATERESERVED", "Date Reserved"}});
    addLink("TRAVELCATEGORY_LINKNO", "Travel Category No");
    addLink("VENDOR_LINKNO", "Vendor No");
    add({{"TRAVELCATEGORY", "Travel Category", NoFlag, CatType::Text},
         {"VENDOR", "Vendor", NoFlag, CatType::Text},
         {"SERVICEPROVIDERNAME", "Service Provider"},
         {"SERVICEPROVIDERCODE", "Service Provider Code"}});
    addLink("SERVICEPROVIDER_LINKNO", "Service Provider No");
    add({{"INVENTORYID", "Inventory ID"},
         {"DURATION", "Duration"},
         {"STARTDATE", "Start Date"},
         {"ENDDATE", "End Date"},
         {"EXPIREDATE", "Expiration Date"},
         {"DESCRIPTION", "Description"},
         {"FLIGHTNO", "Flight #"},
         {"AIRCRAFTTYPE", "Aircfaft Type"},
         {"MEALSERVICE", "Meal Service"},
         {"FLIGHTLENGTH", "Flight Length"},
         {"CHECKINTIME", "Check-in Time"},
         {"SEGMENTMILEAGE", "Segment Mileage"},
         {"AIRCRAFTLOCATOR", "Aircraft Locator"},
         {"NOOFSTOPS", "No Of Stops"},
         {"MISCELLANEOUS", "Miscellaneous"},
         {"ADDRLINE1", "Address Line 1"},
         {"ADDRLINE2", "Address Line 2"},
         {"CITY", "City"},
         {"STATE", "State"},
         {"ZIP", "Zip Code"},
         {"COUNTRY", "Country"},
         {"PHONE", "Phone"},
         {"FAX", "Fax"},
         {"UTILIZATIONDATE", "Utilization Date"},
         {"DEPOSITDUEREFERENCE", "Deposit Due Reference"},
         {"DEPOSITDUEPLUSMINUS", "Deposit Due Plus/Minus"},
         {"DEPOSITDUENOOFDAYS", "Deposit Due No of Days"},
         {"FINALPAYREFERENCE", "Final Payment Reference"},
         {"FINALPAYPLUSMINUS", "Final Payment Plus Minus"},
         {"FINALPAYNOOFDAYS", "Final Payment No of Days"},
         {"INVOICEREMARKS", "Invoice Remarks", CaseSens},
         {"CONFIRMATIONNUMBER", "Confirmation #"},
         {"AGENTREMARKS", "Agent Remarks", CaseSens},
         {"REGION_LINKNO", "Region", Left},
         {"GROUPID", "Group ID"},
         {"GROUPPULL", "Group Inventory Pull"}});
}

void TKSPColList::AddInventoryDestinationCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("INVENTORYDESTINATION"), QStringLiteral("INVENTORYDESTINATION."),
                        {{"DESTINATION", "Destination"}});
}

void TKSPColList::AddInventoryDetailCols(TColItemState S)
{
    const QString table = QStringLiteral("INVENTORYDETAIL");
    const QString prefix = QStringLiteral("INVENTORYDETAIL.");
    // The detail number is offered whenever the group is used.
    addCatalogueColumn(*this, S == cisIncludedInSQL_NotVisibleToUser ? cisVisibleToUserAndNotSelected : S, table,
                       prefix, {}, {"INVENTORYDETAILNO", "Detail No"});
    addCatalogueColumns(*this, S, table, prefix,
                        {{"INVENTORY_LINKNO", "Inventory Record#"},
                         {"QUANTITY", "Blocked"},
                         {"DESCRIPTION", "Description"},
                         {"CATEGORY", "Category"},
                         {"DECK", "Deck"},
                         {"MISC", "Misc"},
                         {"UNITBASE", "Unit Base"},
                         {"UNITTAX", "Unit Tax"},
                         {"UNITCOMM", "Unit Comm"},
                         {"PERPERSONBASE", "Per Person Base"},
                         {"PERPERSONTAX", "Per Person Tax"},
                         {"PERPERSONCOMM", "Per Person Comm"},
                         {"SINGLESUPPBASE", "Single Sup Base"},
                         {"SINGLESUPPTAX", "Single Sup Tax"},
                         {"SINGLESUPPCOMM", "Single Sup Comm"},
                         {"ADULTSUPPBASE", "Adult Sup Base"},
                         {"ADULTSUPPTAX", "Adult Sup Tax"},
                         {"ADULTSUPPCOMM", "Adult Sup Comm"},
                         {"CHILDSUPPBASE", "Child Base"},
                         {"CHILDSUPPTAX", "Child Tax"},
                         {"CHILDSUPPCOMM", "Child Comm"},
                         {"INVOICEREMARKS", "Invoice Remarks", CaseSens},
                         {"AGENTREMARKS", "Agent Remarks", CaseSens},
                         {"GROUPRATECODE", "Rate Code"}});
}

void TKSPColList::AddInventoryInstanceCols(TColItemState S)
{
    // Shown under the details, whose counts they are.
    const QString table = QStringLiteral("INVENTORYINSTANCE");
    const QString prefix = QStringLiteral("INVENTORYDETAIL.");
    addCatalogueColumns(*this, S, table, prefix,
                        {{"INVDTLUSEDCOUNT", "Sold", NoFlag, CatType::Integer},
                         {"INVDTLUNUSEDCOUNT", "Available", NoFlag, CatType::Integer}});
}

void TKSPColList::AddInventoryMarketingCols(TColItemState S)
{
    addCatalogueColumn(*this, S, QStringLiteral("INVENTORYMARKETING"), QStringLiteral("INVENTORYMARKETING."), {},
                       {"MARKETINGVALUE", nullptr, Left | NotCase},
                       catalogueTr("Group Name") + QStringLiteral(" 1"))
        ->ColState = S;
}

void TKSPColList::AddProfileCols(TColItemState S, bool WithVendorCols)
{
    const QString table = QStringLiteral("PROFILE");
    const QString prefix = QStringLiteral("PROFILE.");
    const TColItemState other = unselected(S);
    const auto add = [&](TColItemState state, std::initializer_list<CatColumn> columns) {
        addCatalogueColumns(*this, state, table, prefix, columns);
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
    const TCountryCodeType edition = CatalogueSettings().edition;
    if (edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA)
        addCatalogueColumn(*this, other, table, prefix, {}, {"MISC1", nullptr},
                           LookupString(QStringLiteral("MISC1TEXT"), QStringLiteral("Misc. 1")));
    if (edition == TCountryCodeType::Ver_Australia)
        addCatalogueColumn(*this, other, table, prefix, {}, {"MISC2", nullptr},
                           LookupString(QStringLiteral("MISC2TEXT"), QStringLiteral("Misc. 2")));
    add(hiddenWhenUsed(S), {{"KSPLOOKUPITEM_LINKNO", "Profile Color"},
                            {"SPUNIQUEID", "Unique ID", Left}});
    if (CatalogueSettings().displayMembershipId)
        add(other, {{"PROFILEID", "Membership ID"}});
    if (LumrSegVisible())
        add(other, {{"SEG_LINKNO1", "Segment Number", Left},
                    {"SEG_LINKNO2", "Market As", Left}});
}

void TKSPColList::AddPrimaryTravelerCols(TColItemState S)
{
    addCatalogueColumn(*this, S, QStringLiteral("PRIMPASSPASSENGERTABLE"), QStringLiteral("PROFILE."),
                       QStringLiteral("_PRIMPASS"), {"NAME", "Primary Traveler", Left});
}
