/*
 * Builds the ordered lists of columns that a global modify run can offer, one InitCols per record
 * kind. Fixed entries come from tables passed to addAll, which puts a prefix before each caption.
 * The profile list also adds entries in loops for phones, addresses and more fields, and some of
 * these use made-up table names that carry a number or an address type. The static helpers turn
 * such a name back into that number, so the names and their order here must stay in step with
 * them.
 */
#include "features/admin/client/globalmodifycollists.h"

#include "util/lookupstring.h"

#include <QMetaType>

namespace {

// One fixed column; the members are in the order the braced lists below fill them. The pointers
// refer to string literals, so nothing has to be freed.
struct Entry
{
    const char *table;
    const char *field;
    int size;
    QMetaType::Type type;
    const char *caption;
};

constexpr QMetaType::Type Text = QMetaType::QString;
constexpr QMetaType::Type Whole = QMetaType::Int;
constexpr QMetaType::Type Decimal = QMetaType::Double;
constexpr QMetaType::Type Stamp = QMetaType::QDateTime;
constexpr QMetaType::Type Memo = QMetaType::QByteArray;

// AddCol takes the caption and type before the size, unlike the order in Entry. With the prefix
// "PROFILE." the caption "Last Name" becomes "PROFILE.Last Name".
void addAll(TKSPColList &list, const QString &prefix, std::initializer_list<Entry> entries)
{
    for (const Entry &e : entries)
        list.AddCol(QLatin1String(e.table), QLatin1String(e.field), prefix + QLatin1String(e.caption), e.type, e.size);
}

// The order is part of the contract: AddressTypeOf takes a table's position plus one as its
// address type, so moving a name changes the type it stands for.
const QStringList &addressTables()
{
    static const QStringList tables{QStringLiteral("PRIMARYADDRTABLE"), QStringLiteral("BILLTOADDRTABLE"),
                                    QStringLiteral("SHIPADDRTABLE"), QStringLiteral("SECONDARYADDRTABLE"),
                                    QStringLiteral("ALTERNATEADDRTABLE")};
    return tables;
}

} // namespace

void TGlobalModProfColList::InitCols()
{
    // Emptying the list first lets InitCols run again without doubling the entries.
    Clear();
    const QString profile = QStringLiteral("PROFILE.");
    // The prefix belongs to the caption, not to the table: the travel category is shown under
    // "PROFILE." although its table is PROFILETRVLCAT.
    addAll(*this, profile,
           {{"PROFILE", "LASTNAME", 50, Text, "Last Name"},
            {"PROFILE", "FIRSTNAME", 50, Text, "First Name"},
            {"PROFILE", "MIDDLEINIT", 50, Text, "Middle Name"},
            {"PROFILE", "COURTESYTITLE", 15, Text, "Courtesy Title"},
            {"PROFILE", "ADDITIONALNAME", 80, Text, "Additional Name"},
            {"PROFILE", "INTERFACEID", 10, Text, "Interface ID"},
            {"PROFILE", "PRIMARYAGENT_LINKNO", 150, Whole, "Primary Agent"},
            {"PROFILE", "BRANCH_LINKNO", 0, Whole, "Branch"},
            {"PROFILE", "WEBID", 128, Text, "Web ID"},
            {"PROFILE", "REFERREDBY", 30, Text, "Referred By"},
            {"PROFILE", "SALUTATION", 80, Text, "Salutation"},
            {"PROFILE", "CREATIONDATE", 0, Stamp, "Creation Date"},
            {"PROFILE", "CREATEBY", 20, Text, "Create By"},
            {"PROFILE", "ISACTIVE", 1, Text, "Active"},
            {"PROFILE", "KSPLOOKUPITEM_LINKNO", 0, Whole, "Profile Color"},
            {"PROFILE", "PCC", 5, Text, "Teskar PCC"},
            {"PROFILE", "RATE1", 0, Decimal, "Vendor Commission %(Vendor Only)"},
            {"PROFILETRVLCAT", "TRAVELCATEGORY_LINKNO", 40, Text, "Travel Category(Vendor Only)"}});
    addAll(*this, QStringLiteral("PROFILE TRAVELER/CONTACT."), {{"PROFILEPASSENGER", "RELATIONSHIP", 50, Text, "Relationship"}});
    // This has the same field and caption text as the profile's own PCC entry; the table and the
    // prefix tell them apart.
    addAll(*this, QStringLiteral("TRAVELER/CONTACT."), {{"PASSENGER", "PCC", 5, Text, "Teskar PCC"}});
    // The segment entry depends on a setting, so the positions of all later entries can shift by
    // one.
    if (LumrSegVisible())
        addAll(*this, profile, {{"PROFILE", "SEG_LINKNO2", 80, Text, "Market As Segment Number"}});

    // The field of these entries is the display text itself, such as "Country code", not a
    // database column name. Code that looks them up has to compare with the GlobalModifyNames
    // constants.
    for (const char *table : {"PRIMARYPHONETABLE", "PRIMARYFAXTABLE"}) {
        for (const QString &code : {GlobalModifyNames::CountryCode, GlobalModifyNames::AreaCode})
            AddCol(QLatin1String(table), code, QLatin1String(table) + u'.' + code, Text, 200);
    }
    for (const char *table : {"PHONETABLE", "FAXTABLE", "EMAILTABLE", "ADDRTABLE"})
        AddCol(QLatin1String(table), GlobalModifyNames::MarketingPermission,
               QLatin1String(table) + u'.' + GlobalModifyNames::MarketingPermission, Text, 1);

    // These three names are looked up by key, so their captions can differ from the English words
    // given here.
    const QString city = LookupString(QStringLiteral("TEXT_CITY"), QStringLiteral("City"));
    const QString state = LookupString(QStringLiteral("TEXT_STATE"), QStringLiteral("State"));
    const QString zip = LookupString(QStringLiteral("TEXT_ZIPCODE"), QStringLiteral("Zip Code"));
    // Sizes and captions run parallel to AddressFields(): index 3 pairs CITY with size 80 and the
    // city caption. A field added there needs a row here at the same position, or the loop below
    // reads past the end of the array.
    const std::pair<int, QString> address[] = {{80, QStringLiteral("Address Line 1")},
                                               {80, QStringLiteral("Address Line 2")},
                                               {20, QStringLiteral("Apt/Suite")},
                                               {80, city},
                                               {30, state},
                                               {12, zip},
                                               {80, QStringLiteral("Country")},
                                               {40, QStringLiteral("Description")}};
    // Five tables with eight fields each give forty entries, grouped by table.
    for (const QString &table : addressTables()) {
        for (int i = 0; i < AddressFields().size(); ++i)
            AddCol(table, AddressFields().at(i), table + u'.' + address[i].second, Text, address[i].first);
    }

    const QStringList &categories = MoreFieldsCats();
    // Numbering starts at 1 because 0 means "not a more-field table" in MoreFieldCategoryOf. The
    // third category gets the table MOREFIELDSTABLE3 and a caption starting with "MOREFIELDSTABLE
    // 3: ".
    for (int n = 1; n <= categories.size(); ++n)
        AddCol(GlobalModifyNames::MoreFieldsTable + QString::number(n), QStringLiteral("ITEMVALUE"),
               QStringLiteral("MOREFIELDSTABLE %1: %2").arg(n).arg(categories.at(n - 1)), Text, 80);
}

int TGlobalModProfColList::MoreFieldCategoryOf(const QString &tableName)
{
    if (!IsMoreFieldTable(tableName))
        return 0;
    // The rest of the name after the prefix is the number, so "MOREFIELDSTABLE12" gives 12. A name
    // with no number after the prefix gives 0, as toInt does on failure.
    return tableName.mid(GlobalModifyNames::MoreFieldsTable.size()).toInt();
}

bool TGlobalModProfColList::IsMoreFieldTable(const QString &tableName)
{
    // Tests the prefix only, so the name without a number passes as well.
    return tableName.startsWith(GlobalModifyNames::MoreFieldsTable, Qt::CaseInsensitive);
}

int TGlobalModProfColList::AddressTypeOf(const QString &tableName)
{
    // indexOf gives -1 for an unknown name, which the added one turns into 0. SHIPADDRTABLE is at
    // index 2 and gives 3.
    return int(addressTables().indexOf(tableName.toUpper())) + 1;
}

const QStringList &TGlobalModProfColList::AddressFields()
{
    static const QStringList fields{QStringLiteral("ADDRESS1"), QStringLiteral("ADDRESS2"), QStringLiteral("APTSUITE"),
                                    QStringLiteral("CITY"),     QStringLiteral("STATE"),    QStringLiteral("ZIP"),
                                    QStringLiteral("COUNTRY"),  QStringLiteral("DESCRIPTION")};
    return fields;
}

void TGlobalModResCardColList::InitCols()
{
    Clear();
    // The destination is kept in its own table, RESCARDDESTINATION, yet shares the "RESCARD."
    // caption prefix with the rest.
    addAll(*this, QStringLiteral("RESCARD."),
           {{"RESCARD", "STATUS", 20, Text, "Status"},
            {"RESCARD", "RESCYCLE", 30, Text, "ResCycle"},
            {"RESCARD", "CREATEAGENT_LINKNO", 0, Whole, "Create Agent"},
            {"RESCARD", "TRIPSOURCE", 30, Text, "Marketing Source"},
            {"RESCARD", "GROUPNAME", 128, Text, "Group Name"},
            {"RESCARD", "BRANCH_LINKNO", 0, Whole, "Branch#"},
            {"RESCARD", "TRIPTITLE", 30, Text, "Trip Name"},
            {"RESCARD", "TRIPLOCATOR", 20, Text, "Locator#"},
            {"RESCARDDESTINATION", "DESTINATION", 80, Text, "Destination"},
            {"RESCARD", "REGION_LINKNO", 0, Whole, "Region"}});
}

void TGlobalModActivityReminderColList::InitCols()
{
    Clear();
    // The date and completion entries name the table ACTDATETIME, while the others name ACTIVITY;
    // all share one caption prefix.
    addAll(*this, QStringLiteral("ACTIVITY."),
           {{"ACTDATETIME", "ACTDATETIME", 0, Stamp, "Date of Reminder"},
            {"ACTIVITY", "ISTODO", 1, Text, "To Do"},
            {"ACTIVITY", "USERNAME", 20, Text, "Login Name"},
            {"ACTIVITY", "PRIORITY", 0, Whole, "Priority"},
            {"ACTIVITY", "PRIVATE", 0, Whole, "Private"},
            {"ACTIVITY", "SUBCATEGORY", 25, Text, "Reminder Type"},
            {"ACTIVITY", "SUBJECT", 50, Text, "Subject"},
            {"ACTDATETIME", "COMPLETIONDATE", 0, Stamp, "Completed"},
            {"ACTIVITY", "REMARKS", 0, Memo, "Remarks"}});
}

void TGlobalModActivityNoteColList::InitCols()
{
    Clear();
    // The first two entries have the same table and field, and only the caption separates changing
    // the date from changing the time. Renaming either caption therefore affects how the entry is
    // found.
    addAll(*this, QStringLiteral("ACTIVITY."),
           {{"ACTDATETIME", "ACTDATETIME", 0, Stamp, "Date of Activity"},
            {"ACTDATETIME", "ACTDATETIME", 0, Stamp, "Time of Note"},
            {"ACTIVITY", "USERNAME", 20, Text, "Login Name"},
            {"ACTIVITY", "PRIVATE", 0, Whole, "Private"},
            {"ACTIVITY", "SUBJECT", 50, Text, "Subject"},
            {"ACTIVITY", "REMARKS", 0, Memo, "Remarks"}});
}

void TGlobalModActivityMailerColList::InitCols()
{
    Clear();
    // As with notes, date and time are two entries on one field. COMPLETIONDATE and SUBCATEGORY
    // also appear in the reminder list, but under other captions: "Response Date" here is
    // "Completed" there, and "Mailer Type" is "Reminder Type".
    addAll(*this, QStringLiteral("ACTIVITY."),
           {{"ACTDATETIME", "ACTDATETIME", 0, Stamp, "Date of Activity"},
            {"ACTDATETIME", "ACTDATETIME", 0, Stamp, "Time of Mailer"},
            {"ACTIVITY", "USERNAME", 20, Text, "Login Name"},
            {"ACTDATETIME", "COMPLETIONDATE", 0, Stamp, "Response Date"},
            {"ACTIVITY", "SUBJECT", 50, Text, "Subject"},
            {"ACTIVITY", "REMARKS", 0, Memo, "Remarks"},
            {"ACTIVITY", "SUBCATEGORY", 25, Text, "Mailer Type"}});
}
