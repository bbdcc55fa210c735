// The column catalogue of TKSPColList: one group operation per table or table role.
#include "features/query/client/tkspcollist.h"

#include "data/currency.h"
#include "features/query/sql/sharedcaptions.h"
#include "util/lookupstring.h"

#include <QCoreApplication>

#include <initializer_list>

namespace {

enum class CatType : quint8 { Text, Integer, Float, Money, DateTime, Blob };

enum CatFlag : quint8 {
    NoFlag = 0,
    NotCase = 1, ///< a text compared as written
    CaseSens = 2, ///< a blob compared without case
    Left = 4,
    Center = 8,
    Right = 16,
};

struct CatColumn
{
    const char *field;
    const char *caption;
    CatType type = CatType::Text;
    int flags = NoFlag;
};

QMetaType::Type catalogueMetaType(CatType type)
{
    switch (type) {
    case CatType::Text:
        return QMetaType::QString;
    case CatType::Integer:
        return QMetaType::Int;
    case CatType::Float:
        return QMetaType::Double;
    case CatType::Money:
        return static_cast<QMetaType::Type>(QMetaType::fromType<Currency>().id());
    case CatType::DateTime:
        return QMetaType::QDateTime;
    case CatType::Blob:
        return QMetaType::QByteArray;
    }
    return QMetaType::QString;
}

QString catalogueTr(const char *caption)
{
    return QCoreApplication::translate("TKSPColList", caption);
}

/// Appends one catalogue column in state `s`: its display text is `prefix` + the caption (`prefix` ends in ".").
TColItem *addCatalogueColumn(TKSPColList &list, TColItemState s, const QString &table, const QString &prefix,
                             const QString &aliasSuffix, const CatColumn &c, const QString &caption)
{
    const QMetaType::Type type = catalogueMetaType(c.type);
    bool caseSensitive = c.type == CatType::Text;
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
    return list.Add(table, field, field + aliasSuffix, prefix + caption, -1, caseSensitive, type, citStandard,
                    included, visible, s == cisVisibleToUserAndSelected, alignment, 0);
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
    add({"STATE", nullptr, CatType::Text, NotCase}, SharedCaptions::TextState());
    add({"ZIP", nullptr, CatType::Text, NotCase}, SharedCaptions::TextZipCode());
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
    addCatalogueColumn(*this, cisNotUsed, tableName, prefix, aliasSuffix, {"COMMNO", "Comm No", CatType::Integer, Left});
    addCatalogueColumns(*this, S, tableName, prefix,
                        {{"ISPRIMARY", "Primary", CatType::Text, Left},
                         {"COMMVALUE", "Comm. Entry", CatType::Text, Left},
                         {"DESCRIPTION", "Comm. Description", CatType::Text, Left},
                         {"PERMITMARKET", "Marketing Permission", CatType::Text, Left},
                         {"ISVALID", "Valid", CatType::Text, Left}},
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
        const bool included = S != cisNotUsed;
        const bool visible = S == cisVisibleToUserAndNotSelected || S == cisVisibleToUserAndSelected;
        Add(table, QStringLiteral("FIELDVALUE"), table + QStringLiteral("_FIELDVALUE"),
            QStringLiteral("MOREFIELDSTABLE[%1].").arg(i + 1) + MoreFieldsCats().at(i), -1, true, QMetaType::QString,
            citStandard, included, visible, S == cisVisibleToUserAndSelected, TColAlignment::Left, 0);
    }
}

void TKSPColList::AddProfileMarketingCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("PROFILEMARKETING"), QStringLiteral("PROFILEMARKETING."),
                        {{"PROFILE_LINKNO", "PROFILE_LINKNO", CatType::Integer},
                         {"CODE_LINKNO", "CODE_LINKNO", CatType::Integer}});
}

void TKSPColList::AddMarketingCodeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("MARKETINGCODE"), QStringLiteral("MARKETINGCODE."),
                        {{"CODENO", "CODENO", CatType::Integer},
                         {"CATEGORY_LINKNO", "CATEGORY_LINKNO", CatType::Integer},
                         {"CODEVALUE", "CODEVALUE"},
                         {"MERGECODE", "MERGECODE"}});
}

void TKSPColList::AddMarketingCategoryCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("MARKETINGCATEGORY"), QStringLiteral("MARKETINGCATEGORY."),
                        {{"CATEGORYNO", "Category No", CatType::Integer}, {"DESCRIPTION", "Category Name"}});
}

void TKSPColList::AddCardTypeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("CARDTYPE"), QStringLiteral("CARDTYPE."),
                        {{"CARDTYPENO", "Card Type No", CatType::Integer}, {"DESCRIPTION", "Card Type Description"}});
}

void TKSPColList::AddCardCols(TColItemState S)
{
    // CCNUMBER is the masked number; the security code and the enciphered twin are never columns.
    addCatalogueColumns(*this, S, QStringLiteral("CC"), QStringLiteral("CC."),
                        {{"CCNUMBER", "Card Number"},
                         {"NAMEONACCT", "Name on Card"},
                         {"EXPDATE", "Expiration", CatType::DateTime},
                         {"PASSENGER_LINKNO", "PASSENGER_LINKNO", CatType::Integer},
                         {"CARDTYPE_LINKNO", "Card Type", CatType::Integer},
                         {"ISSUEDBY", "Issued By"},
                         {"CARDCODE", "Card Code"},
                         {"CARDDESCRIPTION", "Card Description"},
                         {"FFMILES", "Approx. Miles", CatType::Integer},
                         {"CARDLIMIT", "Card Limit", CatType::Money},
                         {"CARDDETAILS", "Remarks"},
                         {"MERGETOPNR", "Merge To PNR", CatType::Integer}});
}

void TKSPColList::AddSpecialDateCols(TColItemState S)
{
    const QString table = QStringLiteral("SPECIALDATE");
    const QString prefix = QStringLiteral("SPECIALDATE.");
    addCatalogueColumn(*this, S, table, prefix, {}, {"SPECIALDATETYPE_LINKNO", nullptr, CatType::Integer, Left},
                       catalogueTr("Special Date Type") + QStringLiteral(" 1"))
        ->ColState = S;
    addCatalogueColumn(*this, S, table, prefix, {}, {"MONTHDAY", nullptr, CatType::Text, NotCase},
                       catalogueTr("Special Date") + QStringLiteral(" 1"))
        ->ColState = S;
}

void TKSPColList::AddTravelerCols(TColItemState S)
{
    const QString suffix = QStringLiteral("_PASS");
    QList<CatColumn> passenger = {
        {"PASSENGERNO", "Traveler No", CatType::Text, Right | NotCase},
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
        {"ESCORTPREFID", "Escorted", CatType::Integer, Left},
        {"AIRSEATS", "Seat Preference", CatType::Integer, Left},
        {"AIRCLASS", "Class of Service", CatType::Integer, Left},
        {"CARTYPE", "Car Type", CatType::Integer, Left},
        {"SPECIALSERVICES", "Special Services", CatType::Blob},
        {"PASSPORTNO", "Passport Number"},
        {"PASSPORTEXPIRE", "Passport Expire", CatType::DateTime},
        {"ISSUEDATE", "Passport Issue Date", CatType::DateTime},
        {"ISSUECITY", "Passport Issuing City"},
        {"ORIGINCOUNTRY", "Passport Issuing Country"},
        {"PASSPORTNO2", "Passport Number 2"},
        {"PASSPORTEXPIRE2", "Passport Expire 2", CatType::DateTime},
        {"ISSUEDATE2", "Passport Issue Date 2", CatType::DateTime},
        {"ISSUECITY2", "Passport Issuing City 2"},
        {"ORIGINCOUNTRY2", "Passport Issuing Country 2"},
        {"MIDDLEINIT", "Middle Name"},
        {"GENDER", "Gender"},
        {"CITIZENSHIP", "Citizenship"},
        {"SALUTATION", "Salutation"},
        {"BIRTHMDYMONTH", "Birthday", CatType::Integer, Left},
        {"BIRTHMDYYEAR", "Age", CatType::Integer, Left},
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
                       {"PASSENGER_LINKNO", "PASSENGER_LINKNO", CatType::Integer, Right});

    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYEMAILTABLE"), QStringLiteral("_PASSPRIMEMAIL"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYFAXTABLE"), QStringLiteral("_PASSPRIMFAX"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYPHONETABLE"), QStringLiteral("_PASSPRIMPHONE"));
    AddCommCols(S, QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE"), QStringLiteral("_PASSPRIMWEB"));
    AddAddressCols(S, QStringLiteral("PASSENGERADDRTABLE"), QStringLiteral("TRAVELER/CONTACTADDRTABLE"), suffix);
}

void TKSPColList::AddResCardCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARD"), QStringLiteral("RESCARD."),
                        {{"RESCARDNO", "Res Card No.", CatType::Integer},
                         {"STATUS", "Status", CatType::Integer},
                         {"TRIPLOCATOR", "Locator#"},
                         {"TRIPTITLE", "Trip Name"},
                         {"CREATEDATE", "Create Date", CatType::DateTime},
                         {"TRIPSOURCE", "Marketing Source"},
                         {"AGENTREMARKS", "Agent Remarks", CatType::Blob},
                         {"CLIENTFEEDBACK", "Client Feedback", CatType::Blob},
                         {"GROUPNAME", "Group Name"},
                         {"BILLTOADDRESS", "Bill To Address"},
                         {"SHIPTOADDRESS", "Ship To Address"},
                         {"RESCYCLE", "ResCycle"},
                         {"CREATEAGENT_LINKNO", "Create Agent", CatType::Integer, Left},
                         {"BRANCH_LINKNO", "Branch#", CatType::Integer, Left},
                         {"TRIPSTARTDATE", "Trip Start Date", CatType::DateTime},
                         {"TRIPENDDATE", "Trip End Date", CatType::DateTime},
                         {"USEPROFBILLTO", "Use Profile Bill To"},
                         {"USEPROFSHIPTO", "Use Profile Ship To"},
                         {"REGION_LINKNO", "Region", CatType::Integer, Left},
                         {"RESTOTAL", "Res Total", CatType::Float},
                         {"INVOICEDTOTAL", "Invoiced Total", CatType::Float},
                         {"BALANCE", "Balance", CatType::Float}});
}

void TKSPColList::AddReservationCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDRESERVATION"), dotted(catalogueTr("RESERVATION")),
                        {{"RESDATE", "Date Reserved", CatType::DateTime},
                         {"RESCONFSTATUS_LINKNO", "Booking Status"},
                         {"VENDOR", "Vendor"},
                         {"TRAVELCATEGORY", "Travel Category"},
                         {"CONFIRMATIONNUMBER", "Conf #"},
                         {"CALCTOTALBASE", "Base", CatType::Integer},
                         {"CALCTOTALTAX", "Tax", CatType::Integer},
                         {"CALCTOTALCOMM", "Commission", CatType::Integer},
                         {"CALCTOTALFARE", "Total", CatType::Integer},
                         {"DEPOSITDUEDATE", "Deposit Due", CatType::DateTime},
                         {"FINALPYMNTDUEDATE", "Final Pay Due", CatType::DateTime}});
}

void TKSPColList::AddResProviderCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDPROVIDER"), dotted(catalogueTr("SERVICEPROVIDER")),
                        {{"SERVICEPROVIDERNAME", "Name"},
                         {"TRAVELCATEGORY", "Travel Category"},
                         {"STARTDATE", "Start Date", CatType::DateTime},
                         {"ENDDATE", "End Date", CatType::DateTime},
                         {"ALLOCATEDTOTALFARE", "Allocated Total Fare", CatType::Float}});
}

void TKSPColList::AddResDestinationCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("RESCARDDESTINATION"), QStringLiteral("RESCARDDESTINATION."),
                        {{"DESTINATION", "Destination"}});
}

void TKSPColList::AddActivityCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("ACTIVITY"), QStringLiteral("ACTIVITY."),
                        {{"ACTIVITYNO", "Activity ID", CatType::Integer},
                         {"PROFILE_LINKNO", "Profile No", CatType::Integer},
                         {"RESCARD_LINKNO", "Res Card ID", CatType::Integer},
                         {"ACTTYPE_LINKNO", "Type", CatType::Integer, Center},
                         {"CREATEDATE", "Create Date", CatType::DateTime},
                         {"CREATEUSER", "Create User"},
                         {"USERNAME", "Login Name"},
                         {"SUBJECT", "Subject"},
                         {"PRIORITY", "Priority", CatType::Integer, Center},
                         {"PRIVATE", "Private"},
                         {"SUBCATEGORY", "Reminder/Mailer Type"},
                         {"DURATION", "Duration", CatType::Integer},
                         {"ISTODO", "To Do", CatType::Text, Center},
                         {"REMARKS", "Remarks", CatType::Blob},
                         {"MAILERID", "Mailer ID"},
                         {"LINKDETAILS", "Link To Details"}});
}

void TKSPColList::AddActDateTimeCols(TColItemState S)
{
    addCatalogueColumns(*this, S, QStringLiteral("ACTDATETIME"), QStringLiteral("ACTDATETIME."),
                        {{"ACTDATETIMENO", "Activity DateTime No", CatType::Integer},
                         {"ACTDATETIME", "Activity DateTime", CatType::DateTime},
                         {"COMPLETEAGENT", "Completed By"},
                         {"COMPLETIONDATE", "Completed Date", CatType::DateTime},
                         {"ALARMMINOFFSET", "Alarm Date", CatType::Integer}});
}

void TKSPColList::AddInventoryCols(TColItemState S)
{
    const QString table = QStringLiteral("INVENTORY");
    const QString prefix = QStringLiteral("INVENTORY.");
    const auto add = [&](std::initializer_list<CatColumn> columns) {
        addCatalogueColumns(*this, S, table, prefix, columns);
    };
    // The link columns are read for the program's own use, never offered.
    const auto addLink = [&](const char *field) {
        addCatalogueColumn(*this, hiddenWhenUsed(S), table, prefix, {}, {field, field, CatType::Integer});
    };
    add({{"INVENTORYNO", "Inventory Record#", CatType::Integer}, {"DATERESERVED", "Date Reserved", CatType::DateTime}});
    addLink("TRAVELCATEGORY_LINKNO");
    addLink("VENDOR_LINKNO");
    add({{"TRAVELCATEGORY", "Travel Category"},
         {"VENDOR", "Vendor"},
         {"SERVICEPROVIDERNAME", "Service Provider"},
         {"SERVICEPROVIDERCODE", "Service Provider Code"}});
    addLink("SERVICEPROVIDER_LINKNO");
    add({{"INVENTORYID", "Inventory ID"},
         {"DURATION", "Duration", CatType::Integer},
         {"STARTDATE", "Start Date", CatType::DateTime},
         {"ENDDATE", "End Date", CatType::DateTime},
         {"EXPIREDATE", "Expiration Date", CatType::DateTime},
         {"DESCRIPTION", "Description"},
         {"FLIGHTNO", "Flight #"},
         {"AIRCRAFTTYPE", "Aircfaft Type"},
         {"MEALSERVICE", "Meal Service"},
         {"FLIGHTLENGTH", "Flight Length"},
         {"CHECKINTIME", "Check-in Time", CatType::DateTime},
         {"SEGMENTMILEAGE", "Segment Mileage", CatType::Integer},
         {"AIRCRAFTLOCATOR", "Aircraft Locator"},
         {"NOOFSTOPS", "No Of Stops", CatType::Integer},
         {"MISCELLANEOUS", "Miscellaneous"},
         {"ADDRLINE1", "Address Line 1"},
         {"ADDRLINE2", "Address Line 2"},
         {"CITY", "City"},
         {"STATE", "State"},
         {"ZIP", "Zip Code"},
         {"COUNTRY", "Country"},
         {"PHONE", "Phone"},
         {"FAX", "Fax"},
         {"UTILIZATIONDATE", "Utilization Date", CatType::DateTime},
         {"DEPOSITDUEREFERENCE", "Deposit Due Reference", CatType::Integer},
         {"DEPOSITDUEPLUSMINUS", "Deposit Due Plus/Minus"},
         {"DEPOSITDUENOOFDAYS", "Deposit Due No of Days", CatType::Integer},
         {"FINALPAYREFERENCE", "Final Payment Reference", CatType::Integer},
         {"FINALPAYPLUSMINUS", "Final Payment Plus Minus"},
         {"FINALPAYNOOFDAYS", "Final Payment No of Days", CatType::Integer},
         {"INVOICEREMARKS", "Invoice Remarks", CatType::Blob, CaseSens},
         {"CONFIRMATIONNUMBER", "Confirmation #"},
         {"AGENTREMARKS", "Agent Remarks", CatType::Blob, CaseSens},
         {"REGION_LINKNO", "Region", CatType::Integer, Left},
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
                       prefix, {}, {"INVENTORYDETAILNO", "Detail No", CatType::Integer});
    addCatalogueColumns(*this, S, table, prefix,
                        {{"INVENTORY_LINKNO", "INVENTORY_LINKNO", CatType::Integer},
                         {"QUANTITY", "Blocked", CatType::Integer},
                         {"DESCRIPTION", "Description"},
                         {"CATEGORY", "Category"},
                         {"DECK", "Deck"},
                         {"MISC", "Misc"},
                         {"UNITBASE", "Unit Base", CatType::Float},
                         {"UNITTAX", "Unit Tax", CatType::Float},
                         {"UNITCOMM", "Unit Comm", CatType::Float},
                         {"PERPERSONBASE", "Per Person Base", CatType::Float},
                         {"PERPERSONTAX", "Per Person Tax", CatType::Float},
                         {"PERPERSONCOMM", "Per Person Comm", CatType::Float},
                         {"SINGLESUPPBASE", "Single Sup Base", CatType::Float},
                         {"SINGLESUPPTAX", "Single Sup Tax", CatType::Float},
                         {"SINGLESUPPCOMM", "Single Sup Comm", CatType::Float},
                         {"ADULTSUPPBASE", "Adult Sup Base", CatType::Float},
                         {"ADULTSUPPTAX", "Adult Sup Tax", CatType::Float},
                         {"ADULTSUPPCOMM", "Adult Sup Comm", CatType::Float},
                         {"CHILDSUPPBASE", "Child Base", CatType::Float},
                         {"CHILDSUPPTAX", "Child Tax", CatType::Float},
                         {"CHILDSUPPCOMM", "Child Comm", CatType::Float},
                         {"INVOICEREMARKS", "Invoice Remarks", CatType::Blob, CaseSens},
                         {"AGENTREMARKS", "Agent Remarks", CatType::Blob, CaseSens},
                         {"GROUPRATECODE", "Rate Code"}});
}

void TKSPColList::AddInventoryInstanceCols(TColItemState S)
{
    // Shown under the details, whose counts they are.
    const QString table = QStringLiteral("INVENTORYINSTANCE");
    const QString prefix = QStringLiteral("INVENTORYDETAIL.");
    addCatalogueColumns(*this, S, table, prefix,
                        {{"INVDTLUSEDCOUNT", "Sold", CatType::Integer},
                         {"INVDTLUNUSEDCOUNT", "Available", CatType::Integer}});
}

void TKSPColList::AddInventoryMarketingCols(TColItemState S)
{
    addCatalogueColumn(*this, S, QStringLiteral("INVENTORYMARKETING"), QStringLiteral("INVENTORYMARKETING."), {},
                       {"MARKETINGVALUE", nullptr, CatType::Text, Left | NotCase},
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
    add(other, {{"PROFILENO", "Profile No", CatType::Integer}});
    add(S, {{"PROFILETYPE_LINKCODE", "Profile Type", CatType::Text, Center | NotCase}, {"NAME", "Name"}});
    add(other, {{"NAMEUPPER", "Name UpperCase", CatType::Text, NotCase}});
    add(S, {{"INTERFACEID", "Interface ID", CatType::Text, NotCase}});
    add(other, {{"FIRSTNAME", "First Name"},
                {"ADDITIONALNAME", "Additional Name"},
                {"LASTNAME", "Last Name"},
                {"MIDDLEINIT", "Middle Name", CatType::Text, NotCase},
                {"COURTESYTITLE", "Courtesy Title"},
                {"MODIFYBY", "Modified By"},
                {"MODIFYDATETIME", "Modified Date", CatType::DateTime},
                {"CREATIONDATE", "Creation Date", CatType::DateTime}});
    if (WithVendorCols)
        add(other, {{"PREFERREDVENDOR", "Preferred", CatType::Text, NotCase}});
    add(other, {{"ISACTIVE", "Active", CatType::Text, NotCase},
                {"SALUTATION", "Salutation"},
                {"PRIMARYAGENT_LINKNO", "Primary Agent", CatType::Integer, Left}});
    add(cisNotUsed, {{"KS_NOTES", "Remarks", CatType::Blob}});
    if (WithVendorCols)
        add(other, {{"VENDORID", "Vendor ID"}});
    add(other, {{"REFERREDBY", "Referred By"}});
    add(cisNotUsed, {{"SERVICEPROVIDERONLY", "ServiceProviderOnly"}});
    add(other, {{"BRANCH_LINKNO", "Branch", CatType::Integer, Left}});
    add(cisNotUsed, {{"AGENCYREMARKS", "Agency Remarks", CatType::Blob}});
    // The web password is a secret: never a column.
    add(other, {{"CREATEBY", "Create By"}, {"WEBID", "Web ID"}});
    const TCountryCodeType edition = CatalogueSettings().edition;
    if (edition == TCountryCodeType::Ver_Australia || edition == TCountryCodeType::Ver_AMEA)
        addCatalogueColumn(*this, other, table, prefix, {}, {"MISC1", nullptr},
                           LookupString(QStringLiteral("MISC1TEXT"), QStringLiteral("Misc. 1")));
    if (edition == TCountryCodeType::Ver_Australia)
        addCatalogueColumn(*this, other, table, prefix, {}, {"MISC2", nullptr},
                           LookupString(QStringLiteral("MISC2TEXT"), QStringLiteral("Misc. 2")));
    add(hiddenWhenUsed(S), {{"KSPLOOKUPITEM_LINKNO", "Profile Color", CatType::Integer},
                            {"SPUNIQUEID", "Unique ID", CatType::Integer, Left}});
    if (CatalogueSettings().displayMembershipId)
        add(other, {{"PROFILEID", "Membership ID"}});
    if (LumrSegVisible())
        add(other, {{"SEG_LINKNO1", "Segment Number", CatType::Integer, Left},
                    {"SEG_LINKNO2", "Market As", CatType::Integer, Left}});
}

void TKSPColList::AddPrimaryTravelerCols(TColItemState S)
{
    addCatalogueColumn(*this, S, QStringLiteral("PRIMPASSPASSENGERTABLE"), QStringLiteral("PROFILE."),
                       QStringLiteral("_PRIMPASS"), {"NAME", "Primary Traveler", CatType::Text, Left});
}
