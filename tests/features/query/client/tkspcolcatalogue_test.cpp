/*
 * Checks which columns the profile, rescard, activity and inventory groups add to a TKSPColList,
 * and with what order, alias, caption, type, alignment and state. A test builds a CatalogueList,
 * calls AddGroup with a requested state and compares the result; describe() turns whole columns
 * into text lines for that, and fieldsOf() yields the field names alone. Settings and user-defined
 * categories reach a list through its constructor, while the captions live in SharedCaptions,
 * global state that the fixture loads before each test and clears after it. The features have to
 * be registered before any group is added, which the fixture does once for the suite.
 */
#include "data/currency.h"
#include "features/profiles/client/profilecolumngroups.h"
#include "features/rescards/client/rescardcolumngroups.h"
#include "features/activities/client/activitycolumngroups.h"
#include "features/inventory/client/inventorycolumngroups.h"
#include "features/query/client/tkspcollist.h"

#include "features/activities/client/activitiesclientregistration.h"
#include "features/inventory/client/inventoryclientregistration.h"
#include "features/profiles/client/profilesclientregistration.h"
#include "features/query/sql/sharedcaptions.h"
#include "features/query/model/tmorefieldscat.h"
#include "features/reference/client/referenceclientregistration.h"
#include "features/rescards/client/rescardsclientregistration.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

/// A list that starts empty; each test adds the groups it checks.
class CatalogueList : public TKSPColList
{
public:
    using TKSPColList::TKSPColList;
};

// Letter case carries meaning here: 'd' is a date and 'D' a date with time. A type without a
// letter of its own becomes '?', so an unexpected type shows up as a difference in the compared
// text.
QChar typeLetter(QMetaType::Type type)
{
    switch (type) {
    case QMetaType::QString:
        return u'S';
    case QMetaType::Int:
        return u'I';
    case QMetaType::LongLong:
        return u'L';
    case QMetaType::QDate:
        return u'd';
    case QMetaType::QTime:
        return u't';
    case QMetaType::Double:
        return u'F';
    case QMetaType::QDateTime:
        return u'D';
    case QMetaType::QByteArray:
        return u'B';
    default:
        // Currency is a custom type whose id is assigned at run time, so it can't be a case label
        // and is compared in the default branch.
        return type == QMetaType::fromType<Currency>().id() ? u'M' : u'?';
    }
}

// Whatever is neither Left nor Right is written as 'C'.
QChar alignmentLetter(TColAlignment alignment)
{
    return alignment == TColAlignment::Left ? u'L' : (alignment == TColAlignment::Right ? u'R' : u'C');
}

/// One line per column of `table` (every table when empty):
/// "FIELD alias|display text|type case alignment state", case "c" or "-", state 0 to 3.
QStringList describe(const TColList &list, const QString &table = {})
{
    // The state digits follow from the tests below: 0 is cisNotUsed, 1
    // cisIncludedInSQL_NotVisibleToUser, 2 cisVisibleToUserAndNotSelected and 3
    // cisVisibleToUserAndSelected. "L-R2" therefore reads as a long integer, not case sensitive,
    // right aligned, offered to the user but not selected.
    QStringList lines;
    for (int i = 0; i < list.Count(); ++i) {
        const TColItem &c = *list.GetColItems(i);
        // The table has to match exactly, so asking for PASSENGER leaves out PROFILEPASSENGER and
        // PASSENGERADDRTABLE.
        if (!table.isEmpty() && c.TableName != table)
            continue;
        // The three-argument arg() fills %1 to %3 in one pass; each later arg() then fills the
        // lowest marker still open, so the order of the calls must follow the order of the
        // markers.
        lines << QStringLiteral("%1 %2|%3|%4%5%6%7")
                     .arg(c.FieldName, c.FieldAlias, c.DisplayText)
                     .arg(typeLetter(c.FieldType))
                     .arg(QChar(c.CaseSensitive ? u'c' : u'-'))
                     .arg(alignmentLetter(c.Alignment))
                     .arg(int(c.ColState));
        // Width and item type are the same for every column described, so they are checked here
        // instead of being spelled out in each expected line. They use EXPECT because the ASSERT
        // macros need a function that returns void.
        EXPECT_EQ(c.DisplayWidth, -1) << c.FieldName.toStdString();
        EXPECT_EQ(c.ColItemType, citStandard);
    }
    return lines;
}

// Builds the expected side in the same type that describe() returns. Comparing two QStringLists is
// sensitive to order and length, so a missing, extra or moved column fails the test.
QStringList lines(std::initializer_list<const char *> texts)
{
    QStringList result;
    for (const char *text : texts)
        result << QString::fromUtf8(text);
    return result;
}

// Joins the names with single spaces in list order, which lets a test look for neighbours such as
// "MISC1 MISC2" as one substring. A table with no columns gives an empty string.
QString fieldsOf(const TColList &list, const QString &table)
{
    QStringList fields;
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i)->TableName == table)
            fields << list.GetColItems(i)->FieldName;
    }
    return fields.join(u' ');
}

} // namespace

class TKSPColCatalogueTest : public ::testing::Test
{
protected:
    // The captions shared with other screens are those of an edition other than the US.
    // The columns take their types from the tables the features register at start-up.
    static void SetUpTestSuite()
    {
        // Runs once, before the first test of the suite. Registration is process-wide, so the
        // single tests don't repeat it.
        RegisterProfilesClient();
        RegisterReferenceClient();
        RegisterRescardsClient();
        RegisterActivitiesClient();
        RegisterInventoryClient();
    }
    // Reloading before each test keeps a test that switches the edition, as the last one does,
    // from changing the captions the next one sees.
    void SetUp() override { SharedCaptions::Reload(TCountryCodeType::Ver_Canada); }
    void TearDown() override { SharedCaptions::Clear(); }
};

// The requested state is an upper wish, not the outcome: of a group added as selected, only
// PROFILETYPE_LINKCODE, NAME and INTERFACEID end at 3. The rest stop at offered (2), fetched but
// hidden (1) or unused (0), each by its own rule.
TEST_F(TKSPColCatalogueTest, TheProfileGroupSelectsOnlyTypeNameAndInterfaceAndKeepsNoSecret)
{
    CatalogueList list;
    list.AddGroup(ProfileColumnGroups::Profile, cisVisibleToUserAndSelected);
    // The complete list is compared, so a column added to the group, such as a password, fails
    // here even though no line names it.
    EXPECT_EQ(describe(list),
              lines({"PROFILENO PROFILENO|PROFILE.Profile No|L-R2",
                     "PROFILETYPE_LINKCODE PROFILETYPE_LINKCODE|PROFILE.Profile Type|S-C3",
                     "NAME NAME|PROFILE.Name|ScL3",
                     "NAMEUPPER NAMEUPPER|PROFILE.Name UpperCase|S-L2",
                     "INTERFACEID INTERFACEID|PROFILE.Interface ID|S-L3",
                     "FIRSTNAME FIRSTNAME|PROFILE.First Name|ScL2",
                     "ADDITIONALNAME ADDITIONALNAME|PROFILE.Additional Name|ScL2",
                     "LASTNAME LASTNAME|PROFILE.Last Name|ScL2",
                     "MIDDLEINIT MIDDLEINIT|PROFILE.Middle Name|S-L2",
                     "COURTESYTITLE COURTESYTITLE|PROFILE.Courtesy Title|ScL2",
                     "MODIFYBY MODIFYBY|PROFILE.Modified By|ScL2",
                     "MODIFYDATETIME MODIFYDATETIME|PROFILE.Modified Date|D-L2",
                     "CREATIONDATE CREATIONDATE|PROFILE.Creation Date|D-L2",
                     "PREFERREDVENDOR PREFERREDVENDOR|PROFILE.Preferred|S-L2",
                     "ISACTIVE ISACTIVE|PROFILE.Active|S-L2",
                     "SALUTATION SALUTATION|PROFILE.Salutation|ScL2",
                     "PRIMARYAGENT_LINKNO PRIMARYAGENT_LINKNO|PROFILE.Primary Agent|L-L2",
                     "KS_NOTES KS_NOTES|PROFILE.Remarks|S-L0",
                     "VENDORID VENDORID|PROFILE.Vendor ID|ScL2",
                     "REFERREDBY REFERREDBY|PROFILE.Referred By|ScL2",
                     "SERVICEPROVIDERONLY SERVICEPROVIDERONLY|PROFILE.ServiceProviderOnly|ScL0",
                     "BRANCH_LINKNO BRANCH_LINKNO|PROFILE.Branch|L-L2",
                     "AGENCYREMARKS AGENCYREMARKS|PROFILE.Agency Remarks|S-L0",
                     "CREATEBY CREATEBY|PROFILE.Create By|ScL2",
                     "WEBID WEBID|PROFILE.Web ID|ScL2",
                     "KSPLOOKUPITEM_LINKNO KSPLOOKUPITEM_LINKNO|PROFILE.Profile Color|L-R1",
                     "SPUNIQUEID SPUNIQUEID|PROFILE.Unique ID|ScL1"}));
    // SelectedCount() has to agree with the lines above that end in 3.
    EXPECT_EQ(list.SelectedCount(), 3);
}

// Only the list's settings, the segment switch and the requested state vary between the cases. The
// captions stay those loaded by the fixture, since the edition in the settings and the edition of
// the shared captions are separate inputs.
TEST_F(TKSPColCatalogueTest, ProfileColumnsFollowTheEditionAndTheAgencysDisplaySettings)
{
    struct Case
    {
        const char *name;
        // Holds the edition followed by two display flags, in the order the list's constructor
        // expects them.
        ColCatalogueSettings settings;
        bool segments;
        // The state asked for in AddGroup; the last case asks for cisNotUsed to check that no
        // column of this group overrides it.
        TColItemState state;
        const char *extra; // the columns after WEBID
    };
    const Case cases[] = {
        {"US edition: no Misc. columns", {TCountryCodeType::Ver_US, false, false}, false, cisVisibleToUserAndSelected,
         "KSPLOOKUPITEM_LINKNO SPUNIQUEID"},
        {"Australian edition: both", {TCountryCodeType::Ver_Australia, false, false}, false,
         cisVisibleToUserAndSelected, "MISC1 MISC2 KSPLOOKUPITEM_LINKNO SPUNIQUEID"},
        {"AMEA edition: the first", {TCountryCodeType::Ver_AMEA, false, false}, false, cisVisibleToUserAndSelected,
         "MISC1 KSPLOOKUPITEM_LINKNO SPUNIQUEID"},
        {"membership and segments shown", {TCountryCodeType::Ver_US, true, true}, true, cisNotUsed,
         "KSPLOOKUPITEM_LINKNO SPUNIQUEID PROFILEID SEG_LINKNO1 SEG_LINKNO2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueList list(nullptr, c.settings);
        // The segment switch is not part of the settings; it is a property of the list and is set
        // before the group is added.
        list.SetLumrSegVisible(c.segments);
        list.AddGroup(ProfileColumnGroups::ProfileWithoutVendor, c.state);
        const QString fields = fieldsOf(list, QStringLiteral("PROFILE"));
        // Skips the five letters of WEBID and the space after them, so "... WEBID
        // KSPLOOKUPITEM_LINKNO SPUNIQUEID" leaves "KSPLOOKUPITEM_LINKNO SPUNIQUEID". Should WEBID
        // be absent, indexOf() gives -1, the cut starts at character 5 and the comparison fails.
        EXPECT_EQ(fields.mid(fields.indexOf(QStringLiteral("WEBID")) + 6), QLatin1String(c.extra));
        // ProfileWithoutVendor differs from the Profile group in this column, which the first test
        // expects to find there.
        EXPECT_FALSE(fields.contains(QStringLiteral("VENDORID")));
        EXPECT_FALSE(fields.contains(QStringLiteral("WEBPASSWORD")));
        // Null is a normal answer for the editions without Misc. columns; whether the column
        // should exist was already settled by the comparison with c.extra.
        if (TColItem *misc = list.ColByTableFieldName(QStringLiteral("PROFILE"), QStringLiteral("MISC1"))) {
            EXPECT_EQ(misc->DisplayText, QStringLiteral("PROFILE.Misc. 1"));
        }
        // Unlike the Traveler group, which raises its link column by itself, this group has to
        // leave every column unused when asked to.
        if (c.state == cisNotUsed) {
            for (int i = 0; i < list.Count(); ++i)
                EXPECT_EQ(list.GetColItems(i)->ColState, cisNotUsed) << i;
        }
    }
}

// DESCRIPTION, PERMITMARKET and ISVALID occur in both groups, so the field name alone is not
// unique within the list. The suffix of the role, _BILL or _PHONE, keeps the aliases apart, and
// the table name in the caption tells the user which one is meant.
TEST_F(TKSPColCatalogueTest, AddressAndCommunicationGroupsCarryTheirRoleAndSuffix)
{
    CatalogueList list;
    list.AddGroup(ProfileColumnGroups::BillToAddress, cisVisibleToUserAndNotSelected);
    list.AddGroup(ProfileColumnGroups::PrimaryPhone, cisVisibleToUserAndSelected);
    // Columns appear in the order in which the groups were added, and each group keeps its own
    // state: the address stays at 2 while the phone is at 3. COMMNO stays at 0 although its group
    // was requested as selected.
    EXPECT_EQ(describe(list),
              lines({"ADDRESS1 ADDRESS1_BILL|BILLTOADDRTABLE.Address Line 1|ScL2",
                     "ADDRESS2 ADDRESS2_BILL|BILLTOADDRTABLE.Address Line 2|ScL2",
                     "CITY CITY_BILL|BILLTOADDRTABLE.City|ScL2",
                     "STATE STATE_BILL|BILLTOADDRTABLE.State|S-L2",
                     "ZIP ZIP_BILL|BILLTOADDRTABLE.Zip Code|S-L2",
                     "COUNTRY COUNTRY_BILL|BILLTOADDRTABLE.Country|ScL2",
                     "APTSUITE APTSUITE_BILL|BILLTOADDRTABLE.Apt/Suite|ScL2",
                     "DESCRIPTION DESCRIPTION_BILL|BILLTOADDRTABLE.Description|ScL2",
                     "PERMITMARKET PERMITMARKET_BILL|BILLTOADDRTABLE.Marketing Permission|ScL2",
                     "ISVALID ISVALID_BILL|BILLTOADDRTABLE.Valid|ScL2",
                     "COMMNO COMMNO_PHONE|PRIMARYPHONETABLE.Comm No|L-L0",
                     "ISPRIMARY ISPRIMARY_PHONE|PRIMARYPHONETABLE.Primary|ScL3",
                     "COMMVALUE COMMVALUE_PHONE|PRIMARYPHONETABLE.Comm. Entry|ScL3",
                     "DESCRIPTION DESCRIPTION_PHONE|PRIMARYPHONETABLE.Comm. Description|ScL3",
                     "PERMITMARKET PERMITMARKET_PHONE|PRIMARYPHONETABLE.Marketing Permission|ScL3",
                     "ISVALID ISVALID_PHONE|PRIMARYPHONETABLE.Valid|ScL3"}));

    // The main address is the one without a suffix, so its alias equals the field name. It also
    // shows that the fetched but hidden state is passed on as requested.
    CatalogueList main;
    main.AddGroup(ProfileColumnGroups::MainAddress, cisIncludedInSQL_NotVisibleToUser);
    EXPECT_EQ(describe(main).first(), QStringLiteral("ADDRESS1 ADDRESS1|ADDRESS.Address Line 1|ScL1"));
}

// Asks for the whole group as unused and expects exactly one exception, the column that links a
// profile to its traveler.
TEST_F(TKSPColCatalogueTest, TheTravelerGroupAlwaysFetchesTheTravelerLink)
{
    CatalogueList list;
    list.AddGroup(ProfileColumnGroups::Traveler, cisNotUsed);
    const TColItem *link = list.ColByTableFieldName(QStringLiteral("PROFILEPASSENGER"), QStringLiteral("PASSENGER_LINKNO"));
    // Stops the test here when the column is missing, because the following lines dereference the
    // pointer.
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsIncludedInSql());
    EXPECT_EQ(link->ColState, cisIncludedInSQL_NotVisibleToUser);
    EXPECT_EQ(link->FieldAlias, QStringLiteral("PASSENGER_LINKNO_PASS"));
    // Comparing pointers singles out the link itself; a comparison by field name could also pass
    // over a like-named column of another table.
    for (int i = 0; i < list.Count(); ++i) {
        if (list.GetColItems(i) != link) {
            EXPECT_FALSE(list.GetColItems(i)->IsIncludedInSql()) << list.GetColItems(i)->FieldAlias.toStdString();
        }
    }
    // Table name and caption prefix differ here: the columns belong to PROFILEPASSENGER but are
    // shown under "PROFILE TRAVELER/CONTACT". Lookups need the first, user-visible text the
    // second.
    EXPECT_EQ(describe(list, QStringLiteral("PROFILEPASSENGER")),
              lines({"RELATIONSHIP RELATIONSHIP_PASS|PROFILE TRAVELER/CONTACT.Relationship|ScL0",
                     "DEPT DEPT_PASS|PROFILE TRAVELER/CONTACT.Department|ScL0",
                     "ISPRIMARY ISPRIMARY_PASS|PROFILE TRAVELER/CONTACT.Primary Traveler|ScL0",
                     "PASSENGER_LINKNO PASSENGER_LINKNO_PASS|PROFILE TRAVELER/CONTACT.Traveler No|L-R1"}));
    const QStringList passenger = describe(list, QStringLiteral("PASSENGER"));
    // The full list is too long to spell out, so its size, its first line and two samples stand
    // for it. A column added to the traveler table changes this number.
    EXPECT_EQ(passenger.size(), 49);
    EXPECT_EQ(passenger.first(), QStringLiteral("PASSENGERNO PASSENGERNO_PASS|TRAVELER/CONTACT.Traveler No|L-R0"));
    EXPECT_TRUE(passenger.contains(QStringLiteral("SPECIALSERVICES SPECIALSERVICES_PASS|TRAVELER/CONTACT.Special Services|S-L0")));
    EXPECT_TRUE(passenger.contains(QStringLiteral("AIRSEATS AIRSEATS_PASS|TRAVELER/CONTACT.Seat Preference|I-L0")));
    // Without the settings flag, TRAVELERID is left out; the second list below turns the flag on
    // and expects it.
    EXPECT_FALSE(fieldsOf(list, QStringLiteral("PASSENGER")).contains(QStringLiteral("TRAVELERID")));
    // Index 2 is the third column of a communication group, after COMMNO and ISPRIMARY, the same
    // order as in the phone group above.
    EXPECT_EQ(describe(list, QStringLiteral("TRAVELER/CONTACTPRIMARYWEBSITETABLE")).at(2),
              QStringLiteral("COMMVALUE COMMVALUE_PASSPRIMWEB|TRAVELER/CONTACTPRIMARYWEBSITETABLE.Comm. Entry|ScL0"));
    // The table is PASSENGERADDRTABLE, yet the caption starts with TRAVELER/CONTACTADDRTABLE, so
    // neither name can be derived from the other by copying it.
    EXPECT_EQ(describe(list, QStringLiteral("PASSENGERADDRTABLE")).first(),
              QStringLiteral("ADDRESS1 ADDRESS1_PASS|TRAVELER/CONTACTADDRTABLE.Address Line 1|ScL0"));

    // The null pointer means no user-defined categories; it is needed only to reach the settings
    // argument behind it.
    CatalogueList withAssociates(nullptr, {TCountryCodeType::Ver_US, true, false});
    withAssociates.AddGroup(ProfileColumnGroups::Traveler, cisVisibleToUserAndNotSelected);
    const QString fields = fieldsOf(withAssociates, QStringLiteral("PASSENGER"));
    // Searching for three neighbouring names checks the position of TRAVELERID as well as its
    // presence.
    EXPECT_TRUE(fields.contains(QStringLiteral("EMERGNCMISC TRAVELERID AIRMEALPREF"))) << fields.toStdString();
}

TEST_F(TKSPColCatalogueTest, UserDefinedCategoriesBecomeNumberedColumns)
{
    // Declared before the list so that it is destroyed after it, as the list is handed its
    // address.
    TMoreFieldsCats categories;
    for (const char *name : {"Dept", "Cost Centre", "Project"}) {
        // Count() grows with each Add, so the constructor gets 7, 8 and 9. None of these equals a
        // position, which shows that the columns are numbered by position in the collection and
        // not by this value.
        auto category = std::make_unique<TMoreFieldsCat>(categories.Count() + 7);
        category->SetCategoryName(QLatin1String(name));
        // Add takes over the category, so it must be named before the move.
        categories.Add(std::move(category));
    }
    CatalogueList list(&categories);
    EXPECT_EQ(list.MoreFieldsCats(), QStringList({"Dept", "Cost Centre", "Project"}));
    list.AddGroup(ProfileColumnGroups::MoreFields, cisVisibleToUserAndSelected);
    EXPECT_EQ(describe(list), lines({"FIELDVALUE MOREFIELDSTABLE0_FIELDVALUE|MOREFIELDSTABLE[1].Dept|ScL3",
                                     "FIELDVALUE MOREFIELDSTABLE1_FIELDVALUE|MOREFIELDSTABLE[2].Cost Centre|ScL3",
                                     "FIELDVALUE MOREFIELDSTABLE2_FIELDVALUE|MOREFIELDSTABLE[3].Project|ScL3"}));
    // The argument is the column's position in the list; here it happens to equal the table
    // number, because the list holds nothing but these columns.
    EXPECT_EQ(list.GetPrefixForIndex(2), QStringLiteral("MF2"));
    // The numbers are joined by a carriage return, without one at the end.
    EXPECT_EQ(list.GetMoreFieldNumbers(), QStringLiteral("0\r1\r2"));

    // Without categories the group adds nothing and raises no error.
    CatalogueList none;
    none.AddGroup(ProfileColumnGroups::MoreFields, cisVisibleToUserAndSelected);
    EXPECT_EQ(none.Count(), 0);
}

// Covers groups where single columns leave the requested state, or where the caption is not simply
// the table name and a field text. Each case adds one group to a fresh list.
TEST_F(TKSPColCatalogueTest, GroupsWithTheirOwnStateRules)
{
    struct Case
    {
        const char *name;
        // A function rather than a stored value, since each feature has its own group enumeration
        // and AddGroup is called with a different type.
        std::function<void(TKSPColList &)> add;
        const char *table;
        // The leading columns of the table, not necessarily all of them.
        QStringList expected;
    };
    // Examples of the state rules: Inventory is requested at 3, but its _LINKNO columns come out
    // at 1; InventoryDetail is requested at 1, but its number is raised to 2. Examples of the
    // caption rules: INVENTORYINSTANCE is shown as INVENTORYDETAIL, RESCARDRESERVATION as
    // RESERVATION, and the name in PRIMPASSPASSENGERTABLE as PROFILE.
    const Case cases[] = {
        {"inventory links are fetched, never offered",
         [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::Inventory, cisVisibleToUserAndSelected); }, "INVENTORY",
         lines({"INVENTORYNO INVENTORYNO|INVENTORY.Inventory Record#|L-R3",
                "DATERESERVED DATERESERVED|INVENTORY.Date Reserved|D-L3",
                "TRAVELCATEGORY_LINKNO TRAVELCATEGORY_LINKNO|INVENTORY.Travel Category No|L-R1",
                "VENDOR_LINKNO VENDOR_LINKNO|INVENTORY.Vendor No|L-R1",
                "TRAVELCATEGORY TRAVELCATEGORY|INVENTORY.Travel Category|ScL3",
                "VENDOR VENDOR|INVENTORY.Vendor|ScL3",
                "SERVICEPROVIDERNAME SERVICEPROVIDERNAME|INVENTORY.Service Provider|ScL3",
                "SERVICEPROVIDERCODE SERVICEPROVIDERCODE|INVENTORY.Service Provider Code|ScL3",
                "SERVICEPROVIDER_LINKNO SERVICEPROVIDER_LINKNO|INVENTORY.Service Provider No|L-R1"})},
        {"the detail number is offered whenever the details are used",
         [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::InventoryDetail, cisIncludedInSQL_NotVisibleToUser); }, "INVENTORYDETAIL",
         lines({"INVENTORYDETAILNO INVENTORYDETAILNO|INVENTORYDETAIL.Detail No|L-R2",
                "INVENTORY_LINKNO INVENTORY_LINKNO|INVENTORYDETAIL.Inventory Record#|L-R1",
                "QUANTITY QUANTITY|INVENTORYDETAIL.Blocked|I-R1"})},
        {"instance counts are captioned as details",
         [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::InventoryInstance, cisVisibleToUserAndNotSelected); }, "INVENTORYINSTANCE",
         lines({"INVDTLUSEDCOUNT INVDTLUSEDCOUNT|INVENTORYDETAIL.Sold|I-R2",
                "INVDTLUNUSEDCOUNT INVDTLUNUSEDCOUNT|INVENTORYDETAIL.Available|I-R2"})},
        {"special dates are the first of their kind",
         [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::SpecialDate, cisVisibleToUserAndNotSelected); }, "SPECIALDATE",
         lines({"SPECIALDATETYPE_LINKNO SPECIALDATETYPE_LINKNO|SPECIALDATE.Special Date Type 1|L-L2",
                "MONTHDAY MONTHDAY|SPECIALDATE.Special Date 1|S-L2"})},
        {"the card group has no security code and one card number",
         [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::Card, cisVisibleToUserAndNotSelected); }, "CC",
         lines({"CCNUMBER CCNUMBER|CC.Card Number|ScL2", "NAMEONACCT NAMEONACCT|CC.Name on Card|ScL2",
                "EXPDATE EXPDATE|CC.Expiration|D-L2", "PASSENGER_LINKNO PASSENGER_LINKNO|CC.Traveler No|L-R2",
                "CARDTYPE_LINKNO CARDTYPE_LINKNO|CC.Card Type|L-R2", "ISSUEDBY ISSUEDBY|CC.Issued By|ScL2",
                "CARDCODE CARDCODE|CC.Card Code|ScL2", "CARDDESCRIPTION CARDDESCRIPTION|CC.Card Description|ScL2",
                "FFMILES FFMILES|CC.Approx. Miles|I-R2", "CARDLIMIT CARDLIMIT|CC.Card Limit|M-R2",
                "CARDDETAILS CARDDETAILS|CC.Remarks|ScL2", "MERGETOPNR MERGETOPNR|CC.Merge To PNR|I-R2"})},
        {"reservations take their translatable group name",
         [](TKSPColList &l) { l.AddGroup(RescardColumnGroups::Reservation, cisVisibleToUserAndNotSelected); }, "RESCARDRESERVATION",
         lines({"RESDATE RESDATE|RESERVATION.Date Reserved|D-L2",
                "RESCONFSTATUS_LINKNO RESCONFSTATUS_LINKNO|RESERVATION.Booking Status|L-R2",
                "VENDOR VENDOR|RESERVATION.Vendor|ScL2", "TRAVELCATEGORY TRAVELCATEGORY|RESERVATION.Travel Category|ScL2",
                "CONFIRMATIONNUMBER CONFIRMATIONNUMBER|RESERVATION.Conf #|ScL2",
                "CALCTOTALBASE CALCTOTALBASE|RESERVATION.Base|M-R2", "CALCTOTALTAX CALCTOTALTAX|RESERVATION.Tax|M-R2",
                "CALCTOTALCOMM CALCTOTALCOMM|RESERVATION.Commission|M-R2",
                "CALCTOTALFARE CALCTOTALFARE|RESERVATION.Total|M-R2",
                "DEPOSITDUEDATE DEPOSITDUEDATE|RESERVATION.Deposit Due|D-L2",
                "FINALPYMNTDUEDATE FINALPYMNTDUEDATE|RESERVATION.Final Pay Due|D-L2"})},
        {"the primary traveler's name sits with the profile",
         [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::PrimaryTraveler, cisVisibleToUserAndSelected); }, "PRIMPASSPASSENGERTABLE",
         lines({"NAME NAME_PRIMPASS|PROFILE.Primary Traveler|ScL3"})},
        {"inventory marketing is a first group name",
         [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::InventoryMarketing, cisVisibleToUserAndSelected); }, "INVENTORYMARKETING",
         lines({"MARKETINGVALUE MARKETINGVALUE|INVENTORYMARKETING.Group Name 1|S-L3"})},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogueList list;
        c.add(list);
        // Cuts the described columns to the length of the expectation, so Inventory is compared by
        // its first nine columns only. When the list has fewer, mid() returns what there is and
        // the comparison still fails.
        EXPECT_EQ(describe(list, QLatin1String(c.table)).mid(0, c.expected.size()), c.expected);
    }
}

// Complements the detailed tests with groups whose columns are not listed one by one: the number
// of columns, their caption prefix and the absence of any forced column are checked instead.
TEST_F(TKSPColCatalogueTest, EveryGroupAddsItsColumnCount)
{
    // Each text reads "table count [caption prefix]". The prefix is given only where it differs
    // from the table, as in "RESCARDPROVIDER 5 SERVICEPROVIDER".
    const std::pair<const char *, std::function<void(TKSPColList &)>> groups[] = {
        {"ADDRESS 10", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::MainAddress, cisNotUsed); }},
        {"PRIMARYADDRTABLE 10", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::PrimaryAddress, cisNotUsed); }},
        {"SHIPADDRTABLE 10", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::ShipAddress, cisNotUsed); }},
        {"SECONDARYADDRTABLE 10", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::SecondaryAddress, cisNotUsed); }},
        {"ALTERNATEADDRTABLE 10", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::AlternateAddress, cisNotUsed); }},
        {"PRIMARYFAXTABLE 6", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::PrimaryFax, cisNotUsed); }},
        {"PRIMARYEMAILTABLE 6", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::PrimaryEmail, cisNotUsed); }},
        {"PRIMARYWEBSITETABLE 6", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::PrimaryWeb, cisNotUsed); }},
        {"PROFILEMARKETING 2", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::ProfileMarketing, cisNotUsed); }},
        {"MARKETINGCODE 4", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::MarketingCode, cisNotUsed); }},
        {"MARKETINGCATEGORY 2", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::MarketingCategory, cisNotUsed); }},
        {"CARDTYPE 2", [](TKSPColList &l) { l.AddGroup(ProfileColumnGroups::CardType, cisNotUsed); }},
        {"RESCARD 22", [](TKSPColList &l) { l.AddGroup(RescardColumnGroups::ResCard, cisNotUsed); }},
        {"RESCARDPROVIDER 5 SERVICEPROVIDER", [](TKSPColList &l) { l.AddGroup(RescardColumnGroups::ResProvider, cisNotUsed); }},
        {"RESCARDDESTINATION 1", [](TKSPColList &l) { l.AddGroup(RescardColumnGroups::ResDestination, cisNotUsed); }},
        {"ACTIVITY 16", [](TKSPColList &l) { l.AddGroup(ActivityColumnGroups::Activity, cisNotUsed); }},
        {"ACTDATETIME 5", [](TKSPColList &l) { l.AddGroup(ActivityColumnGroups::ActDateTime, cisNotUsed); }},
        {"INVENTORY 45", [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::Inventory, cisNotUsed); }},
        {"INVENTORYDESTINATION 1", [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::InventoryDestination, cisNotUsed); }},
        {"INVENTORYDETAIL 25", [](TKSPColList &l) { l.AddGroup(InventoryColumnGroups::InventoryDetail, cisNotUsed); }},
    };
    for (const auto &[expected, add] : groups) {
        SCOPED_TRACE(expected);
        CatalogueList list;
        add(list);
        const QStringList parts = QString::fromLatin1(expected).split(u' ');
        EXPECT_EQ(list.Count(), parts.at(1).toInt());
        // The list holds this group alone, so its table is expected at position 0; the 0 doesn't
        // mean "not found".
        EXPECT_EQ(list.ContainsTable(parts.at(0)), 0);
        for (int i = 0; i < list.Count(); ++i) {
            // value() falls back to the table name when the text has no third part. The dot
            // belongs to the check: without it, the prefix INVENTORY would also accept captions
            // that start with INVENTORYDETAIL.
            EXPECT_TRUE(list.GetColItems(i)->DisplayText.startsWith(parts.value(2, parts.at(0)) + u'.'))
                << list.GetColItems(i)->DisplayText.toStdString();
            // None of these groups has a column that insists on being fetched, unlike the traveler
            // link tested above.
            EXPECT_FALSE(list.GetColItems(i)->IsIncludedInSql());
        }
    }
    CatalogueList inventory;
    inventory.AddGroup(InventoryColumnGroups::Inventory, cisNotUsed);
    EXPECT_EQ(inventory.ColByFieldAlias(QStringLiteral("AIRCRAFTTYPE"))->DisplayText,
              QStringLiteral("INVENTORY.Aircfaft Type"));
}

TEST_F(TKSPColCatalogueTest, AddressCaptionsFollowTheSharedCaptions)
{
    // Replaces the captions that SetUp() loaded, before the list takes its texts; TearDown()
    // clears them again.
    SharedCaptions::Reload(TCountryCodeType::Ver_US);
    CatalogueList list;
    list.AddGroup(ProfileColumnGroups::PrimaryAddress, cisVisibleToUserAndSelected);
    // The address group shows the long zip caption in every edition.
    EXPECT_EQ(list.ColByFieldAlias(QStringLiteral("ZIP_PRIM"))->DisplayText, QStringLiteral("PRIMARYADDRTABLE.Zip Code"));
    EXPECT_EQ(list.ColByFieldAlias(QStringLiteral("CITY_PRIM"))->DisplayText, QStringLiteral("PRIMARYADDRTABLE.City"));
    // Shows that the shared caption for this edition is the short one, so the long text in the
    // column above can't have come from it.
    EXPECT_EQ(SharedCaptions::TextZip(), QStringLiteral("Zip"));
}
