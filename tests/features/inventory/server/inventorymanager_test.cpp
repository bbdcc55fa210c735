// The group-inventory manager over a seeded agency database: its five filter
// tabs as SQL and summary, the statements prepared on Firebird, the counts of
// sold and available places, and the server module's finish and checks.

#include "features/inventory/client/inventoryclientregistration.h"
#include "features/inventory/client/invenmanagercollists.h"
#include "features/inventory/server/tdminventorymanagerserver.h"
#include "features/inventory/server/tinventoryqueryl3buffer.h"
#include "features/query/model/controlsdataset.h"
#include "features/query/model/filerstream.h"
#include "features/query/sql/tcollist.h"

#include "server/servermodulefixture.h"
#include "util/interbasesqlfuncs.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

using InvEdit = std::function<void(TInventoryQueryL3Buffer &)>;

// The expiry condition that the buffer adds unless expired inventory is included. It compares with
// midnight of the current day, so an inventory that expires today still passes, and the null
// branch keeps those that never expire.
QString invExpiryItem()
{
    return u"(IG.EXPIREDATE IS NULL OR IG.EXPIREDATE>="_s
           + SQLDateTimeLiteral(QDateTime(QDate::currentDate(), QTime(0, 0))) + u')';
}

// The sub-select refers to the outer alias ID, so a statement can use it only together with
// InvDetailJoin. A place counts as sold when its SHAREQTY is 0.
const QString InvSold = u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where cIIN.SHAREQTY=0 "
                     "and ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO)"_s;
// A left join, so that an inventory without lines, such as number 4, stays in the result with null
// line columns.
const QString InvDetailJoin = u"LEFT JOIN INVENTORYDETAIL ID ON ID.INVENTORY_LINKNO=IG.INVENTORYNO"_s;

// Returns a filter in the streamed form that the module's FilesLevel1, FilesLevel2 and FilesLevel3
// take. Without an edit the buffer stays in its initial state; the test for an empty function is
// needed because calling one throws.
QByteArray invFilter(const InvEdit &edit = {})
{
    TInventoryQueryL3Buffer b;
    if (edit)
        edit(b);
    return b.SaveToStream();
}

// The two flags choose the form: isLevel3 puts the criteria in brackets joined by AND, and a false
// flat adds a heading for each tab. The defaults give the plain lines that most cases compare.
QStringList invSummary(const TInventoryQueryL3Buffer &b, bool isLevel3 = false, bool flat = true)
{
    SummaryLines lines;
    b.AddSummaryLines(lines, isLevel3, flat);
    return lines.texts();
}

std::unique_ptr<TColList> invColumns()
{
    return TKSPColList::Make<TInvenManagerColList>();
}

// Looks for an exact match of table and field and returns null when there is none. The item still
// belongs to the list, so it must not be used after the list is gone.
TColItem *invColumn(TColList &columns, const char *table, const char *field)
{
    for (int i = 0; i < columns.Count(); ++i) {
        TColItem *c = columns.GetColItems(i);
        if (c->TableName == QLatin1String(table) && c->FieldName == QLatin1String(field))
            return c;
    }
    return nullptr;
}

// A fatal assertion in a helper ends the helper only. An unknown column therefore marks the test
// as failed, while the test itself goes on with the column unchanged.
void invShow(TColList &columns, const char *table, const char *field, bool shown = true)
{
    TColItem *c = invColumn(columns, table, field);
    ASSERT_NE(c, nullptr) << table << "." << field;
    c->ColState = shown ? cisVisibleToUserAndSelected : cisVisibleToUserAndNotSelected;
}

/// Only INVENTORYNO (always included) and the two hidden links stay in the SQL.
void invHideAll(TColList &columns)
{
    for (int i = 0; i < columns.Count(); ++i) {
        TColItem *c = columns.GetColItems(i);
        // Only selected columns are switched off; columns in another state, such as the hidden
        // links, keep it.
        if (c->ColState == cisVisibleToUserAndSelected)
            c->ColState = cisVisibleToUserAndNotSelected;
    }
}

// The module with its protected steps open.
class InventoryModule : public TdmInventoryManagerServer
{
public:
    InventoryModule() : TdmInventoryManagerServer([] { return invColumns(); }) {}
    using TdmInventoryManagerServer::BuildDatasetSQL;

    // Builds the finished statement without running it, so that a test can compare its lines.
    // BuildDatasetSQL works on the list that BuildSQLFromStreams has filled, so the two calls must
    // stay in this order and use the same generator and columns.
    QStringList statement(const QList<QByteArray> &filters)
    {
        LoadStreams(filters);
        TKSPlusSQLGenerator g;
        g.OriginalManagerType = omtInventory;
        g.ManagerOverride = moInventory;
        QStringList sql;
        BuildSQLFromStreams(g, sql, &ColumnList());
        BuildDatasetSQL(g, &ColumnList(), sql);
        return sql;
    }
};

} // namespace

/**
 * Agency 1 (vendor 300 Sea Lines):
 *  1 Air, never expires, group SKI, flight BA100, legs LHR-JFK (1 May) and
 *    JFK-LAX (2 May); line 101 Economy of 10 (unit 100.00 + 20.00) with five
 *    places: three sold (two of database 3, one of 5) and two open of
 *    database 3; line 102 Business of 4 without places.
 *  2 Hotel, expired in 2020, group SUN, in Rome; line 201 of 5.
 *  3 Cruise, expires in 2099, one leg from MIA; line 301 of 2 (per person
 *    1,500.00), both places sold.
 *  4 Car, no line.
 * Agency 2: 9 Air, group SKI, line 901 of 4.
 */
class InventoryManagerTest : public ServerModuleFixture
{
protected:
    // Runs once before the first test of the suite, so the tests share these rows. A test that
    // adds rows of its own should keep them out of agencies 1 and 2, as the count test does with
    // agency 3.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // As the program's start-up does: the columns take their types from the inventory tables.
        RegisterInventoryClient();
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (1, 'Air')");
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (2, 'Hotel')");
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (3, 'Car')");
        run("insert into TRAVELCATEGORY (TRAVELCATEGORYNO, TRAVELCATEGORY) values (4, 'Cruise')");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (300, 'V', 'Sea Lines', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (301, 'V', 'Alps Air', 2)");
        // The parameters vendor, expires and more go into the SQL as they are, so text needs its
        // own quotes and null is written as a word. A non-empty more adds the columns FLIGHTNO and
        // CITY, and must therefore begin with a comma and carry exactly two values.
        const auto inventory = [](qint64 no, const char *vendor, qint64 agency, int category, const char *id,
                                  const char *expires, const char *more) {
            run(QStringLiteral("insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, AGENCY_LINKNO, "
                               "TRAVELCATEGORY_LINKNO, INVENTORYID, EXPIREDATE%6) values (%1, %2, %3, %4, '%5', %7%8)")
                    .arg(no)
                    .arg(QLatin1String(vendor))
                    .arg(agency)
                    .arg(category)
                    .arg(QLatin1String(id))
                    .arg(QLatin1String(*more ? ", FLIGHTNO, CITY" : ""))
                    .arg(QLatin1String(expires))
                    .arg(QLatin1String(more)));
        };
        inventory(1, "300", 1, 1, "AIR1", "null", ", 'BA100', null");
        inventory(2, "300", 1, 2, "HOT2", "'2020-01-01'", ", null, 'Rome'");
        inventory(3, "300", 1, 4, "CRU3", "'2099-12-31'", "");
        inventory(4, "null", 1, 3, "CAR4", "null", "");
        inventory(9, "301", 2, 1, "AIR9", "null", "");
        // The locator that the Air Locator criterion looks for in the test of criteria outside the
        // category.
        run("update INVENTORY set AIRCRAFTLOCATOR='XYZ' where INVENTORYNO=1");
        // The first number is the group's own key. The joins in the expected SQL take the lowest
        // one of an inventory, so it decides which group is shown when there are several.
        const auto group = [](qint64 no, qint64 inventoryNo, const char *name, qint64 agency) {
            run(QStringLiteral("insert into INVENTORYMARKETING (INVMARKETINGNO, INVENTORY_LINKNO, MARKETINGTYPE_LINKNO, "
                               "MARKETINGVALUE, AGENCY_LINKNO) values (%1, %2, 1, '%3', %4)")
                    .arg(no)
                    .arg(inventoryNo)
                    .arg(QLatin1String(name))
                    .arg(agency));
        };
        group(1, 1, "SKI", 1);
        group(2, 2, "SUN", 1);
        // The same group name in agency 2, so that a search for SKI shows whether the agency limit
        // works.
        group(9, 9, "SKI", 2);
        const auto leg = [](qint64 no, qint64 inventoryNo, const char *start, const char *end, const char *from,
                            const char *to) {
            run(QStringLiteral("insert into INVENTORYITIN (INVENTORYITINNO, INVENTORY_LINKNO, STARTDATETIME, "
                               "ENDDATETIME, STARTCITYCODE, ENDCITYCODE, AGENCY_LINKNO) values (%1, %2, '%3', '%4', "
                               "'%5', '%6', 1)")
                    .arg(no)
                    .arg(inventoryNo)
                    .arg(QLatin1String(start), QLatin1String(end), QLatin1String(from), QLatin1String(to)));
        };
        // The two legs share JFK: the first ends there and the second starts there. A search on
        // any departure city finds JFK, while the first leg alone gives LHR.
        leg(11, 1, "2026-05-01 10:00", "2026-05-01 18:00", "LHR", "JFK");
        leg(12, 1, "2026-05-02 08:00", "2026-05-02 12:00", "JFK", "LAX");
        leg(31, 3, "2026-06-01 16:00", "2026-06-08 08:00", "MIA", "MIA");
        // Amounts are in hundredths. The unit tax is a fifth of the unit price, so 10000 gives a
        // tax of 2000, which is 100.00 and 20.00; the tax per person is always 0.
        const auto line = [](qint64 no, qint64 inventoryNo, int quantity, const char *description, qint64 unit,
                             qint64 perPerson, qint64 agency) {
            run(QStringLiteral("insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, "
                               "DESCRIPTION, UNITBASE, UNITTAX, PERPERSONBASE, PERPERSONTAX, AGENCY_LINKNO) values "
                               "(%1, %2, %3, '%4', %5, %6, %7, 0, %8)")
                    .arg(no)
                    .arg(inventoryNo)
                    .arg(quantity)
                    .arg(QLatin1String(description))
                    .arg(unit)
                    .arg(unit / 5)
                    .arg(perPerson)
                    .arg(agency));
        };
        line(101, 1, 10, "Economy", 10000, 0, 1);
        line(102, 1, 4, "Business", 50000, 0, 1);
        line(201, 2, 5, "Double", 0, 20000, 1);
        line(301, 3, 2, "Ocean view", 0, 150000, 1);
        line(901, 9, 4, "Economy", 10000, 0, 2);
        // A share of 0 makes a sold place and 1 an open one; syncDb is the database the place is
        // allocated to.
        const auto place = [](qint64 no, qint64 lineNo, int share, qint64 syncDb) {
            run(QStringLiteral("insert into INVENTORYINSTANCE (INVENTORYINSTANCENO, INVENTORYDETAIL_LINKNO, SHAREQTY, "
                               "SYNCDBGUID_LINKNO, AGENCY_LINKNO) values (%1, %2, %3, %4, 1)")
                    .arg(no)
                    .arg(lineNo)
                    .arg(share)
                    .arg(syncDb));
        };
        // The places are the test's own: those the database made for the lines' quantities go, and the
        // ones it makes later are numbered above them.
        run("delete from INVENTORYINSTANCE");
        run("alter sequence INVENTORYINSTANCENO_GENERATOR restart with 100000");
        place(1001, 101, 0, 3);
        place(1002, 101, 0, 3);
        place(1003, 101, 0, 5);
        place(1004, 101, 1, 3);
        place(1005, 101, 1, 3);
        place(3001, 301, 0, 1);
        place(3002, 301, 0, 1);
    }

    void SetUp() override { session = makeSession(1); }
    void TearDown() override
    {
        otherSession.reset();
        session.reset();
    }

    // Creates a module for an agency and lends it the session, so the session has to outlive the
    // module. The session for another agency is made on first use and then kept, so one test can
    // use one agency besides 1 through this helper.
    std::unique_ptr<InventoryModule> module(qint64 agency = 1)
    {
        if (agency != 1 && !otherSession)
            otherSession = makeSession(agency);
        auto m = std::make_unique<InventoryModule>();
        m->SetDatabaseDM(agency == 1 ? session.get() : otherSession.get());
        return m;
    }

    /// The inventories a buffer's statement finds in agency 1, sorted.
    static QList<qint64> keysOf(TKSPlusSQLGenerator &g)
    {
        // The bare generator has no manager to limit it to an agency, so the condition is added
        // here. This changes the generator's WHERE items, which is why callers compare those
        // before they ask for the keys.
        g.Where().Add(u"IG.AGENCY_LINKNO=1"_s);
        g.Evaluate();
        // The manager binds its agency to :AGENCY; the bare statement takes it as text.
        QString sql = g.SQLText();
        // The word boundary keeps a longer parameter name that merely begins with :AGENCY from
        // being replaced.
        sql.replace(QRegularExpression(u":AGENCY\\b"_s), u"1"_s);
        FbTransaction t(database(), {.readOnly = true});
        FbStatement s(database(), t, sql);
        s.execute(t);
        QList<qint64> keys;
        while (s.next()) {
            // An inventory with several lines or legs can come back in several rows, and its key
            // is kept once.
            if (!keys.contains(s.value(u"INVENTORYNO"_s).toLongLong()))
                keys << s.value(u"INVENTORYNO"_s).toLongLong();
        }
        // Sorted, because a statement without ORDER BY promises no row order.
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // The same for rows that a module has already loaded. It walks the dataset to its end, so the
    // cursor has to be placed again before a single row is read.
    static QList<qint64> keysOf(DataSet &rows, const QString &key = u"INVENTORYNO"_s)
    {
        QList<qint64> keys;
        for (rows.first(); !rows.eof(); rows.next()) {
            if (!keys.contains(rows.fieldByName(key).asLargeInt()))
                keys << rows.fieldByName(key).asLargeInt();
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    }

    // Owned here and lent to the modules as plain pointers. The modules are locals of the tests,
    // so they are gone when TearDown releases the sessions.
    std::unique_ptr<TBaseDatabaseDataModule> session;
    std::unique_ptr<TBaseDatabaseDataModule> otherSession;
};

TEST_F(InventoryManagerTest, filters_become_exact_sql_and_summary_and_find_their_inventories)
{
    // Taken once and shared by the expected lists, because the value holds the current date.
    const QString expiry = invExpiryItem();
    const QString allocated3 = u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where "
                               "ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO and cIIN.SYNCDBGUID_LINKNO=3)"_s;
    // Left open on purpose: the closing bracket is missing, so a case can add further conditions
    // to the sub-select before it closes it. The blank test closes it at once, the equality test
    // first adds the value.
    const QString groupJoin = u"LEFT JOIN INVENTORYMARKETING IGRP ON IG.INVENTORYNO=IGRP.INVENTORY_LINKNO AND "
                              "IGRP.INVMARKETINGNO=(SELECT MIN(M_IGRP.INVMARKETINGNO)+0 FROM INVENTORYMARKETING M_IGRP "
                              "WHERE M_IGRP.INVENTORY_LINKNO=IG.INVENTORYNO"_s;
    const struct
    {
        const char *name;
        InvEdit edit;
        // Compared as a whole list, so a missing, an additional or a misplaced condition fails the
        // case.
        QStringList where;
        QStringList joins; // the FROM items after "INVENTORY IG"
        QStringList summary;
        // The inventories of agency 1 that the statement must find when it runs on the seeded
        // rows.
        QList<qint64> keys;
        bool distinct;
    } cases[] = {
        {"no criterion keeps the unexpired", {}, {expiry}, {}, {u"All Inventory"_s}, {1, 3, 4}, false},
        {"include expired inventory",
         [](auto &b) { b.tabInvGen().chIncExpiredInv.checked = true; },
         {},
         {},
         {u"Include Expired Inventory"_s},
         {1, 2, 3, 4},
         false},
        {"travel category Car",
         [](auto &b) { b.tabInvGen().cbInvTravCat.value = 3; },
         {u"IG.TRAVELCATEGORY_LINKNO=3"_s, expiry},
         {},
         {u"Travel Category = Car"_s},
         {4},
         false},
        {"group Equal",
         [](auto &b) {
             // The group is typed in lower case and expected in upper case, both in the SQL and in
             // the summary. Its value is repeated inside the join's sub-select, so that the join
             // picks a matching group and not just the first one.
             b.tabInvGen().fbGrouping.op = foEqual;
             b.tabInvGen().edGrouping.Add(u"ski"_s);
         },
         {expiry, u"IGRP.MARKETINGVALUE='SKI'"_s, u"IGRP.INVMARKETINGNO>0"_s},
         {groupJoin + u" AND M_IGRP.MARKETINGVALUE='SKI' AND M_IGRP.INVMARKETINGNO>0)"_s},
         {u"Group Name Is Equal to \"SKI\""_s},
         {1},
         false},
        {"group NOT Equal",
         [](auto &b) {
             // The negation excludes whole inventories through a sub-select and needs no join.
             // Inventory 1 has the group, 2 has expired, and 3 and 4 have no group at all, so they
             // stay.
             b.tabInvGen().fbGrouping.op = foNotEqual;
             b.tabInvGen().edGrouping.Add(u"ski"_s);
         },
         {expiry, u"NOT IG.INVENTORYNO IN (SELECT INVENTORY_LINKNO FROM INVENTORYMARKETING WHERE "
                  "AGENCY_LINKNO=:AGENCY AND MARKETINGVALUE='SKI')"_s},
         {},
         {u"Group Name NOT Equal to \"SKI\""_s},
         {3, 4},
         false},
        {"group Is BLANK",
         [](auto &b) { b.tabInvGen().fbGrouping.op = foIsBlank; },
         {expiry, u"IGRP.INVMARKETINGNO IS NULL"_s},
         {groupJoin + u')'},
         {u"Group Name Is BLANK"_s},
         {3, 4},
         false},
        {"allocated to database 3",
         [](auto &b) {
             // Both the expected DISTINCT and the single key matter: the join to the lines can
             // repeat an inventory when no line column is shown.
             b.tabInvDetail().fbAllocatedTo.op = foEqual;
             b.tabInvDetail().cbAllocatedTo.value = 3;
         },
         {expiry, u"ID.INVENTORYDETAILNO IN (SELECT DISTINCT dII.INVENTORYDETAIL_LINKNO FROM INVENTORYINSTANCE dII "
                  "WHERE dII.AGENCY_LINKNO=:AGENCY AND dII.SYNCDBGUID_LINKNO=3)"_s},
         {InvDetailJoin},
         {u"Allocated To Is Equal to \"3\""_s},
         {1},
         true},
        {"allocated NOT to database 3 keeps inventories without lines",
         [](auto &b) {
             b.tabInvDetail().fbAllocatedTo.op = foNotEqual;
             b.tabInvDetail().cbAllocatedTo.value = 3;
         },
         {expiry, u"(ID.INVENTORYDETAILNO NOT IN (SELECT DISTINCT dII.INVENTORYDETAIL_LINKNO FROM INVENTORYINSTANCE "
                  "dII WHERE dII.AGENCY_LINKNO=:AGENCY AND dII.SYNCDBGUID_LINKNO=3) OR ID.INVENTORYDETAILNO IS NULL)"_s},
         {InvDetailJoin},
         {u"Allocated To NOT Equal to \"3\""_s},
         {1, 3, 4},
         true},
        {"any available Yes",
         [](auto &b) { b.tabInvDetail().cbAnyAvail.value = 1; },
         {expiry, u"ID.QUANTITY-"_s + InvSold + u">0"_s},
         {InvDetailJoin},
         {u"Any Available? = Yes"_s},
         {1},
         true},
        {"any available No",
         [](auto &b) { b.tabInvDetail().cbAnyAvail.value = 2; },
         {expiry, u"ID.QUANTITY-"_s + InvSold + u"=0"_s},
         {InvDetailJoin},
         {u"Any Available? = No"_s},
         {3},
         true},
        {"any available counts the places allocated to database 3",
         [](auto &b) {
             b.tabInvDetail().cbAnyAvail.value = 1;
             b.tabInvDetail().fbAllocatedTo.op = foEqual;
             b.tabInvDetail().cbAllocatedTo.value = 3;
         },
         {expiry, allocated3 + u'-' + InvSold + u">0"_s,
          u"ID.INVENTORYDETAILNO IN (SELECT DISTINCT dII.INVENTORYDETAIL_LINKNO FROM INVENTORYINSTANCE dII "
          "WHERE dII.AGENCY_LINKNO=:AGENCY AND dII.SYNCDBGUID_LINKNO=3)"_s},
         {InvDetailJoin},
         {u"Any Available? = Yes"_s, u"Allocated To Is Equal to \"3\""_s},
         {1},
         true},
        {"hotel price per person",
         [](auto &b) {
             b.tabInvGen().cbInvTravCat.value = 2;
             b.tabInvGen().chIncExpiredInv.checked = true;
             b.tabInvDetail().fbPrice.op = foEqual;
             b.tabInvDetail().dePriceFrom.text = u"150"_s;
             b.tabInvDetail().dePriceTo.text = u"250"_s;
         },
         {u"IG.TRAVELCATEGORY_LINKNO=2"_s, u"ID.PERPERSONBASE+ID.PERPERSONTAX BETWEEN 15000 AND 25000"_s},
         {InvDetailJoin},
         {u"Travel Category = Hotel"_s, u"Include Expired Inventory"_s, u"Price Is From 150 and 250"_s},
         {2},
         true},
        {"any depart city with no category",
         [](auto &b) {
             // Any leg may match here, and the JFK departure is on the second leg of inventory 1.
             b.tabInvItin().fbDepartShortCity.op = foEqual;
             b.tabInvItin().cbDepartShortCity.text = u"JFK"_s;
         },
         {expiry, u"II1A.STARTCITYCODE='JFK'"_s},
         {u"LEFT JOIN INVENTORYITIN II1A ON IG.INVENTORYNO=II1A.INVENTORY_LINKNO"_s},
         {u"Depart City Code Is Equal to \"JFK\""_s},
         {1},
         false},
        {"first leg of an air inventory",
         [](auto &b) {
             // Only the earliest leg is tested. The inner sub-select finds the earliest start, and
             // the outer one takes the lowest leg number in case two legs start at that time. The
             // city is compared in upper case, so lhr finds LHR, while the summary keeps the text
             // as typed.
             b.tabInvGen().cbInvTravCat.value = 1;
             b.tabInvItin().fbStartCityCode.op = foEqual;
             b.tabInvItin().cbStartCityCode.text = u"lhr"_s;
         },
         {u"IG.TRAVELCATEGORY_LINKNO=1"_s, expiry, u"II2.INVENTORYITINNO>0"_s, u"UPPER(II2.STARTCITYCODE)='LHR'"_s},
         {u"JOIN INVENTORYITIN II2 ON IG.INVENTORYNO=II2.INVENTORY_LINKNO AND II2.INVENTORYITINNO =  (SELECT "
          "MIN(z_II.INVENTORYITINNO) FROM INVENTORYITIN z_II WHERE z_II.INVENTORY_LINKNO=IG.INVENTORYNO AND "
          "z_II.STARTDATETIME=(SELECT MIN(zz_II.STARTDATETIME) FROM INVENTORYITIN zz_II WHERE "
          "zz_II.INVENTORY_LINKNO=IG.INVENTORYNO))"_s},
         {u"Travel Category = Air"_s, u"Start City Code Is Equal to \"lhr\""_s},
         {1},
         true},
        {"flight number of an air inventory",
         [](auto &b) {
             b.tabInvGen().cbInvTravCat.value = 1;
             b.tabInvItin().fbFlightNo.op = foEqual;
             b.tabInvItin().edFlightNo.text = u"BA100"_s;
         },
         {u"IG.TRAVELCATEGORY_LINKNO=1"_s, expiry, u"IG.FLIGHTNO='BA100'"_s},
         {},
         {u"Travel Category = Air"_s, u"Flight No. Is Equal to \"BA100\""_s},
         {1},
         true},
        {"a hotel passes the flight number and the flight information over",
         [](auto &b) {
             // The flight number and the aircraft type are set but leave no trace in the WHERE
             // items or the summary, because a hotel has neither. Only the city counts.
             b.tabInvGen().cbInvTravCat.value = 2;
             b.tabInvGen().chIncExpiredInv.checked = true;
             b.tabInvItin().fbFlightNo.op = foEqual;
             b.tabInvItin().edFlightNo.text = u"BA100"_s;
             b.tabInvFlightInfo().fbAircraftType.op = foEqual;
             b.tabInvFlightInfo().cbAircraftType.text = u"A320"_s;
             b.tabInvAddr().fbCity.op = foEqual;
             b.tabInvAddr().edCity.text = u"Rome"_s;
         },
         {u"IG.TRAVELCATEGORY_LINKNO=2"_s, u"UPPER(IG.CITY)='ROME'"_s},
         {},
         {u"Travel Category = Hotel"_s, u"Include Expired Inventory"_s, u"City Is Equal to \"Rome\""_s},
         {2},
         true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Inventory columns only: the detail criteria alone decide on the detail join.
        const auto columns = invColumns();
        invHideAll(*columns);
        invShow(*columns, "INVENTORY", "INVENTORYID");
        TInventoryQueryL3Buffer b;
        // The first case has no edit and checks the buffer as it is created.
        if (c.edit)
            c.edit(b);
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, columns.get(), false);
        // The generator's parts are compared before keysOf runs, since that call adds an agency
        // condition to it.
        EXPECT_EQ(g.Where().Items(), c.where);
        // The first FROM item is the base table, which has its own check in the next line.
        EXPECT_EQ(g.From().Items().mid(1), c.joins);
        EXPECT_EQ(g.From().Item(0), u"INVENTORY IG"_s);
        EXPECT_EQ(g.Select().Distinct(), c.distinct);
        EXPECT_EQ(invSummary(b), c.summary);
        // Running the statement shows that Firebird accepts the text and that it means what the
        // case says; on a mismatch the whole SQL is printed.
        EXPECT_EQ(keysOf(g), c.keys) << g.SQLText().toStdString();
    }
    // The cases take the expiry condition from the helper, so they could not notice a wrong date
    // literal. This checks its written form on its own: day, three letters for the month, year and
    // midnight.
    EXPECT_TRUE(QRegularExpression(u"^\\(IG.EXPIREDATE IS NULL OR IG.EXPIREDATE>='\\d\\d-\\w{3}-\\d{4} 0:00:00'\\)$"_s)
                    .match(expiry)
                    .hasMatch())
        << expiry.toStdString();
}

TEST_F(InventoryManagerTest, a_typed_price_reaches_the_statement_in_exact_hundredths)
{
    const QString price = u"ID.PERPERSONBASE+ID.PERPERSONTAX"_s;
    // Each value is one that floating-point arithmetic could spoil. As a double, 0.29 times 100
    // lies just below 29 and would be cut to 28, and 9007199254740993 is 2 to the power of 53 plus
    // 1, which a double cannot hold. The first case also has a thousands separator. With one bound
    // empty, BETWEEN becomes a single comparison.
    const struct
    {
        const char *from;
        const char *to;
        QString where;
    } cases[] = {
        {"0.29", "1,234.56", price + u" BETWEEN 29 AND 123456"_s},
        {"90071992547409.93", "", price + u">=9007199254740993"_s},
        {"", "0.07", price + u"<=7"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        const auto columns = invColumns();
        invHideAll(*columns);
        invShow(*columns, "INVENTORY", "INVENTORYID");
        TInventoryQueryL3Buffer b;
        // The hotel category selects the price per person, and including expired inventory removes
        // the expiry condition, so just the category and the price remain in WHERE.
        b.tabInvGen().cbInvTravCat.value = 2;
        b.tabInvGen().chIncExpiredInv.checked = true;
        b.tabInvDetail().fbPrice.op = foEqual;
        b.tabInvDetail().dePriceFrom.text = QString::fromLatin1(c.from);
        b.tabInvDetail().dePriceTo.text = QString::fromLatin1(c.to);
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, columns.get(), false);
        EXPECT_EQ(g.Where().Items(), (QStringList{u"IG.TRAVELCATEGORY_LINKNO=2"_s, c.where}));
    }
}

TEST_F(InventoryManagerTest, level_runs_count_sold_and_available_places_of_the_agency_only)
{
    // The default columns: travel category, blocked, sold, available, vendor and more.
    auto m = module();
    // Level 3 takes a list of filters, which are joined by UNION when there are several; levels 1
    // and 2 take a single one.
    m->FilesLevel3() = {invFilter()};
    m->RunLevel3Query();
    DataSet &rows = m->CurrentL3Dataset();
    QMap<qint64, QList<qint64>> counts; // detail line: blocked, sold, available
    for (rows.first(); !rows.eof(); rows.next()) {
        // Inventory 4 has no line and comes with a null line key; it has no counts to compare.
        if (rows.fieldByName(u"INVENTORYDETAILNO"_s).isNull())
            continue;
        counts[rows.fieldByName(u"INVENTORYDETAILNO"_s).asLargeInt()] = {
            rows.fieldByName(u"QUANTITY"_s).asLargeInt(), rows.fieldByName(u"SOLD"_s).asLargeInt(),
            rows.fieldByName(u"AVAILABLE"_s).asLargeInt()};
    }
    const QMap<qint64, QList<qint64>> expected{{101, {10, 3, 7}}, {102, {4, 0, 4}}, {301, {2, 2, 0}}};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(keysOf(rows), (QList<qint64>{1, 3, 4}));
    m->ProcessCount(rows, ptLevel3);
    // ProcessCount leaves its result in the tag. Inventory 1 is listed with two lines but counts
    // once, so 1, 3 and 4 make three.
    EXPECT_EQ(rows.tag(), 3) << "inventories, not their lines";

    // Allocated to database 3: the blocked places are those of the database, the sold ones all.
    m->FilesLevel3() = {invFilter([](auto &b) {
        // The filter is read when the level runs, so a new one takes effect with the next
        // RunLevel3Query.
        b.tabInvDetail().fbAllocatedTo.op = foEqual;
        b.tabInvDetail().cbAllocatedTo.value = 3;
    })};
    m->RunLevel3Query();
    // The reference from the first run is used again, as the second run fills the same dataset.
    rows.first();
    EXPECT_EQ(rows.recordCount(), 1);
    EXPECT_EQ(rows.fieldByName(u"INVENTORYDETAILNO"_s).asLargeInt(), 101);
    EXPECT_EQ(rows.fieldByName(u"QUANTITY"_s).asLargeInt(), 4);
    EXPECT_EQ(rows.fieldByName(u"SOLD"_s).asLargeInt(), 2);
    EXPECT_EQ(rows.fieldByName(u"AVAILABLE"_s).asLargeInt(), 2);

    // Levels 1 and 2 run the same statement; another agency sees only its own inventory.
    m->FilesLevel1() = invFilter([](auto &b) { b.tabInvGen().chIncExpiredInv.checked = true; });
    m->RunLevel1Query();
    // With expired inventory included, the hotel of 2020 appears too.
    EXPECT_EQ(keysOf(m->qLevel1().Rows()), (QList<qint64>{1, 2, 3, 4}));
    const auto other = module(2);
    other->FilesLevel2() = invFilter([](auto &b) {
        b.tabInvGen().fbGrouping.op = foEqual;
        b.tabInvGen().edGrouping.Add(u"SKI"_s);
    });
    other->RunLevel2Query();
    // Inventory 1 of agency 1 is in a SKI group as well and must not show up here.
    EXPECT_EQ(keysOf(other->CurrentL2Dataset()), QList<qint64>{9});
}

TEST_F(InventoryManagerTest, the_line_amounts_kept_in_hundredths_come_as_money)
{
    auto m = module();
    // These columns are shown before the run, because the statement selects only the columns that
    // are switched on.
    for (const char *field : {"UNITBASE", "UNITTAX", "PERPERSONBASE"})
        invShow(m->ColumnList(), "INVENTORYDETAIL", field);
    m->FilesLevel3() = {invFilter()};
    m->RunLevel3Query();
    DataSet &rows = m->CurrentL3Dataset();
    const struct
    {
        qint64 line;
        // The amount is the exact value as a plain decimal; shown is the text for the user, with
        // two decimals and thousands separators.
        const char *field, *amount, *shown;
    } amounts[] = {
        {101, "UNITBASE", "100", "100.00"},   {101, "UNITTAX", "20", "20.00"},
        {101, "PERPERSONBASE", "0", "0.00"}, {301, "PERPERSONBASE", "1500", "1,500.00"},
    };
    for (const auto &a : amounts) {
        // Fatal on purpose: if the line is not found, the checks below would read some other row.
        ASSERT_TRUE(rows.locate(u"INVENTORYDETAILNO"_s, {a.line})) << a.line;
        const Field &amount = rows.fieldByName(QLatin1String(a.field));
        EXPECT_TRUE(amount.isMoney()) << a.field;
        EXPECT_EQ(amount.asAmount(), Currency::fromString(QLatin1String(a.amount))) << a.field << " of " << a.line;
        EXPECT_EQ(amount.displayText(), QLatin1String(a.shown)) << a.field << " of " << a.line;
    }
}

TEST_F(InventoryManagerTest, the_default_list_without_columns_selects_and_groups_what_it_counts)
{
    TInventoryQueryL3Buffer b;
    TKSPlusSQLGenerator g;
    // Without a column list the buffer falls back on its own default columns, whose exact items
    // and joins are compared below.
    b.BuildSQL(g, nullptr, false, nullptr, false);
    EXPECT_EQ(g.Select().Items(),
              (QStringList{u"IG.INVENTORYNO"_s, u"TCAT.TRAVELCATEGORY"_s, u"IV.NAME AS VENDORNAME"_s,
                           u"IG.SERVICEPROVIDERNAME"_s, u"IG.INVENTORYID"_s, u"ID.DESCRIPTION"_s, u"ID.QUANTITY"_s,
                           TInventoryQueryL3Buffer::SoldItem, TInventoryQueryL3Buffer::AvailableItem}));
    EXPECT_EQ(g.From().Items(),
              (QStringList{u"INVENTORY IG"_s, u"LEFT JOIN PROFILE IV ON IG.VENDOR_LINKNO=IV.PROFILENO"_s,
                           u"LEFT JOIN TRAVELCATEGORY TCAT ON IG.TRAVELCATEGORY_LINKNO=TCAT.TRAVELCATEGORYNO"_s,
                           InvDetailJoin}));
    // The line columns are part of the list, so repeated inventories are separate lines and must
    // not be merged.
    EXPECT_FALSE(g.Select().Distinct());
    EXPECT_EQ(keysOf(g), (QList<qint64>{1, 3, 4}));

    QStringList count;
    b.BuildCountSQL(count);
    EXPECT_TRUE(count.isEmpty()) << "the inventory manager has no count statement";
    // The count clause depends on the tables present at the time of the call. With INVENTORY alone
    // a plain count is enough; once the lines are joined, an inventory can repeat and the count
    // has to be distinct. Each call adds its item, so the list shows both in turn.
    TKSPlusSQLGenerator one;
    one.From().AddItem(u"INVENTORY IG"_s);
    b.SetSelectCountClause(one);
    one.From().AddItem(InvDetailJoin);
    b.SetSelectCountClause(one);
    EXPECT_EQ(one.Select().Items(), (QStringList{u"COUNT(IG.INVENTORYNO)"_s, u"COUNT(DISTINCT IG.INVENTORYNO)"_s}));
}

TEST_F(InventoryManagerTest, shown_columns_decide_counts_distinct_and_the_detail_key)
{
    const struct
    {
        const char *name;
        std::function<void(TColList &)> columns;
        InvEdit edit;
        // Items that must be present; the SELECT may hold others, so this is no full comparison.
        QStringList selectHas;
        bool distinct;
    } cases[] = {
        {"sold with allocated to database 2 adds the line key and is not distinct",
         [](TColList &c) { invShow(c, "INVENTORYINSTANCE", "INVDTLUSEDCOUNT"); },
         [](auto &b) {
             // Allocation to database 2 narrows the Sold count to that database. The criteria on
             // lines and legs would ask for distinct rows, but the line key is selected here, so
             // each line is a row in its own right.
             b.tabInvDetail().fbAllocatedTo.op = foEqual;
             b.tabInvDetail().cbAllocatedTo.value = 2;
             b.tabInvItin().fbDepartShortCity.op = foEqual;
             b.tabInvItin().cbDepartShortCity.text = u"JFK"_s;
         },
         {u"(select count(cIIN.INVENTORYINSTANCENO) from INVENTORYINSTANCE cIIN where cIIN.SHAREQTY=0 and "
          "ID.INVENTORYDETAILNO=cIIN.INVENTORYDETAIL_LINKNO and cIIN.SYNCDBGUID_LINKNO=2) AS Sold"_s,
          u"ID.INVENTORYDETAILNO"_s},
         false},
        {"available adds the quantity and the line key",
         [](TColList &c) { invShow(c, "INVENTORYINSTANCE", "INVDTLUNUSEDCOUNT"); },
         {},
         {u"ID.QUANTITY-"_s + InvSold + u" AS Available"_s, u"ID.QUANTITY"_s, u"ID.INVENTORYDETAILNO"_s},
         false},
        {"an itinerary criterion of an air inventory asks for distinct rows", {},
         [](auto &b) {
             // The flight number is a column of INVENTORY itself, yet with an air category a
             // criterion on the itinerary tab is enough to ask for distinct rows.
             b.tabInvGen().cbInvTravCat.value = 1;
             b.tabInvItin().fbFlightNo.op = foEqual;
             b.tabInvItin().edFlightNo.text = u"BA100"_s;
         },
         {u"IG.INVENTORYID"_s},
         true},
        {"a detail criterion with a detail column shown does not",
         [](TColList &c) { invShow(c, "INVENTORYDETAIL", "DESCRIPTION"); },
         [](auto &b) {
             // The counterpart of the detail cases in the first test: there no line column is
             // shown and the rows are distinct, here the description is shown and the lines have
             // to stay apart.
             b.tabInvDetail().fbDesciption.op = foEqual;
             b.tabInvDetail().edDescription.text = u"Economy"_s;
         },
         {u"ID.DESCRIPTION"_s},
         false},
        {"group, destination, travel category and vendor columns",
         [](TColList &c) {
             // Each of these columns comes from a table outside INVENTORY, so showing it must also
             // bring the join that supplies it.
             invShow(c, "INVENTORYMARKETING", "MARKETINGVALUE");
             invShow(c, "INVENTORYDESTINATION", "DESTINATION");
             invShow(c, "INVENTORY", "TRAVELCATEGORY");
             invShow(c, "INVENTORY", "VENDOR");
         },
         {},
         {u"IGRP.MARKETINGVALUE"_s, u"IYDST.DESTINATION"_s, u"TCAT.TRAVELCATEGORY"_s, u"IV.NAME AS VENDORNAME"_s},
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto columns = invColumns();
        invHideAll(*columns);
        invShow(*columns, "INVENTORY", "INVENTORYID");
        if (c.columns)
            c.columns(*columns);
        TInventoryQueryL3Buffer b;
        if (c.edit)
            c.edit(b);
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, columns.get(), false);
        for (const QString &item : c.selectHas)
            EXPECT_TRUE(g.Select().Items().contains(item)) << item.toStdString();
        EXPECT_EQ(g.Select().Distinct(), c.distinct);
        // The keys are not compared here; it is enough that the statement runs with the columns
        // chosen.
        EXPECT_NO_THROW(keysOf(g)) << g.SQLText().toStdString();
    }
}

TEST_F(InventoryManagerTest, union_parts_and_sort_columns_finish_the_statement)
{
    auto m = module();
    TColList &columns = m->ColumnList();
    TColItem *id = invColumn(columns, "INVENTORY", "INVENTORYNO");
    // The first part relies on this: a column that is not case-sensitive is sorted by its own
    // name, without an upper-cased copy in the SELECT.
    ASSERT_FALSE(id->CaseSensitive);
    columns.SetSortByColItem(0, id);
    columns.SetSortColItemAsc(0, false);
    const QByteArray air = invFilter([](auto &b) { b.tabInvGen().cbInvTravCat.value = 1; });
    const QByteArray cruise = invFilter([](auto &b) { b.tabInvGen().cbInvTravCat.value = 4; });

    const QStringList single = m->statement({air});
    // The keywords stand on lines of their own, so what follows ORDER BY is the complete sort
    // list, and it must be a single item.
    EXPECT_EQ(single.mid(single.indexOf(u"ORDER BY"_s) + 1), QStringList{u"IG.INVENTORYNO DESC"_s});

    const QStringList both = m->statement({air, cruise});
    const qsizetype unionAt = both.indexOf(u"UNION"_s);
    ASSERT_GT(unionAt, 0) << both.join(u'\n').toStdString();
    EXPECT_FALSE(both.mid(0, unionAt).contains(u"ORDER BY"_s)) << "only the last part orders";
    const QStringList last = both.mid(unionAt + 1);
    const QStringList select = last.mid(1, last.indexOf(u"FROM"_s) - 1);
    // SQL counts SELECT items from 1, hence the added one. An item that is not found gives -1 + 1
    // = 0, which the assertion below catches.
    const qsizetype position = select.indexOf(QRegularExpression(u"^\\s*IG.INVENTORYNO,?$"_s)) + 1;
    ASSERT_GT(position, 0) << last.join(u'\n').toStdString();
    // A union can be sorted only by its result columns, so the position replaces the column name
    // that the single statement uses.
    EXPECT_EQ(last.mid(last.indexOf(u"ORDER BY"_s) + 1), QStringList{QString::number(position) + u" DESC"_s});

    m->FilesLevel3() = {air, cruise};
    m->RunLevel3Query();
    QList<qint64> order;
    DataSet &rows = m->CurrentL3Dataset();
    for (rows.first(); !rows.eof(); rows.next())
        order << rows.fieldByName(u"INVENTORYNO"_s).asLargeInt();
    // std::unique removes neighbours only. That is enough for rows sorted by the number; with a
    // wrong order, repeated numbers would remain and fail the comparison.
    order.erase(std::unique(order.begin(), order.end()), order.end());
    EXPECT_EQ(order, (QList<qint64>{3, 1})) << "by record number, descending";

    // A case-sensitive column sorts by its upper-cased form, by position.
    TColItem *remarks = invColumn(columns, "INVENTORY", "AGENTREMARKS");
    ASSERT_TRUE(remarks->CaseSensitive);
    invShow(columns, "INVENTORY", "AGENTREMARKS");
    columns.SetSortByColItem(0, remarks);
    columns.SetSortColItemAsc(0, true);
    const QStringList upper = m->statement({air});
    const QStringList upperSelect = upper.mid(1, upper.indexOf(u"FROM"_s) - 1);
    // The upper-cased copy must be a SELECT item of its own, since the ORDER BY refers to it by
    // its position.
    const qsizetype upperAt = upperSelect.indexOf(QRegularExpression(u"^\\s*UPPER\\(IG.AGENTREMARKS\\),?$"_s)) + 1;
    ASSERT_GT(upperAt, 0) << upper.join(u'\n').toStdString();
    EXPECT_EQ(upper.mid(upper.indexOf(u"ORDER BY"_s) + 1), QStringList{QString::number(upperAt)});

    // Travel category and vendor are no INVENTORY columns: they sort by their SELECT items.
    invShow(columns, "INVENTORY", "VENDOR");
    // The first argument is the sort level: vendor comes first, and travel category decides
    // between equal vendors. The run only has to be accepted by Firebird, and the row order is not
    // compared.
    columns.SetSortByColItem(0, invColumn(columns, "INVENTORY", "VENDOR"));
    columns.SetSortByColItem(1, invColumn(columns, "INVENTORY", "TRAVELCATEGORY"));
    m->FilesLevel3() = {invFilter()};
    EXPECT_NO_THROW(m->RunLevel3Query()) << m->qLevel3().SQL().join(u'\n').toStdString();
}

TEST_F(InventoryManagerTest, detail_filter_without_the_detail_key_is_refused_for_line_reports)
{
    const QString where = u"WHERE"_s;
    // The rule takes the statement as lines and whether the result has the line key. It refuses in
    // one situation: the key is absent and a line after the WHERE keyword mentions the alias ID. A
    // WHERE within a longer line does not count as the keyword, and ORDER BY ends the search.
    const struct
    {
        const char *name;
        QStringList sql;
        bool hasDetailNo;
        bool ok;
    } cases[] = {
        {"the result has the line key", {u"SELECT"_s, u"IG.INVENTORYNO"_s, where, u"ID.QUANTITY>0"_s}, true, true},
        {"a detail test in WHERE", {u"SELECT"_s, u"IG.INVENTORYNO"_s, where, u"ID.QUANTITY>0"_s}, false, false},
        {"a WHERE inside a join's sub-select is not the WHERE part",
         {u"SELECT"_s, u"FROM"_s, u"INVENTORY IG LEFT JOIN X ON (SELECT ID.A FROM T WHERE 1=1)"_s}, false, true},
        {"the ORDER BY ends the search",
         {u"SELECT"_s, u"FROM"_s, where, u"IG.X=1"_s, u"ORDER BY"_s, u"ID.DESCRIPTION"_s}, false, true},
        {"no WHERE at all", {u"SELECT"_s, u"ID.QUANTITY"_s}, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TdmInventoryManagerServer::FilterDetailColumnDetailOk(c.sql, c.hasDetailNo), c.ok);
    }

    auto m = module();
    invHideAll(m->ColumnList());
    invShow(m->ColumnList(), "INVENTORY", "INVENTORYID");
    // This criterion puts ID.QUANTITY into the WHERE part, while no line column is shown, which is
    // the refused combination.
    m->FilesLevel3() = {invFilter([](auto &b) { b.tabInvDetail().cbAnyAvail.value = 1; })};
    m->RunLevel3Query();
    EXPECT_FALSE(m->CheckInventoryFilterDetailColumnDetail(m->CurrentL3Dataset()));
    invShow(m->ColumnList(), "INVENTORYDETAIL", "INVENTORYDETAILNO");
    // The added column reaches the result only with a new run, so the level is run again before
    // the second check.
    m->RunLevel3Query();
    EXPECT_TRUE(m->CheckInventoryFilterDetailColumnDetail(m->CurrentL3Dataset()));
    DataSet other;
    // A dataset that is not one of the module's own results has nothing to check and passes.
    EXPECT_TRUE(m->CheckInventoryFilterDetailColumnDetail(other));
}

TEST_F(InventoryManagerTest, summaries_of_level_3_comment_and_flat_forms)
{
    TInventoryQueryL3Buffer b;
    // Without a criterion the brackets and ANDs of level 3 do not appear; the single line stays as
    // it is.
    EXPECT_EQ(invSummary(b, true, true), QStringList{u"All Inventory"_s});
    // Category 6 is Rail, which changes the captions: the flight number reads Train No. and the
    // tab heading Train Info.
    b.tabInvGen().cbInvTravCat.value = 6;
    b.tabInvItin().fbFlightNo.op = foEqual;
    b.tabInvItin().edFlightNo.text = u"ICE9"_s;
    b.tabInvFlightInfo().fbMealService.op = foEqual;
    b.tabInvFlightInfo().cbMealService.text = u"Snack"_s;
    // With headings each criterion starts with AND, even the first. In the flat form below the
    // first one has no AND, and outside level 3 the brackets go as well.
    EXPECT_EQ(invSummary(b, true, false),
              (QStringList{u"** Inventory ---------------------"_s, u"AND (Travel Category = Rail)"_s,
                           u"** Itinerary ---------------------"_s, u"AND (Train No. Is Equal to \"ICE9\")"_s,
                           u"** Train Info ---------------------"_s, u"AND (Meal Service Is Equal to \"Snack\")"_s}));
    EXPECT_EQ(invSummary(b, true, true),
              (QStringList{u"(Travel Category = Rail)"_s, u"AND (Train No. Is Equal to \"ICE9\")"_s,
                           u"AND (Meal Service Is Equal to \"Snack\")"_s}));
    EXPECT_EQ(invSummary(b, false, true),
              (QStringList{u"Travel Category = Rail"_s, u"Train No. Is Equal to \"ICE9\""_s,
                           u"Meal Service Is Equal to \"Snack\""_s}));
}

TEST_F(InventoryManagerTest, criteria_outside_the_travel_category_are_passed_over_and_kept)
{
    TInventoryQueryL3Buffer b;
    // Criteria are set on four tabs at once, some that count for Air and some that do not, so that
    // changing the category alone decides which of them take part.
    b.tabInvGen().cbInvTravCat.value = 1;
    b.tabInvItin().fbFlightNo.op = foEqual;
    b.tabInvItin().edFlightNo.text = u"BA100"_s;
    b.tabInvItin().fbDepartShortCity.op = foEqual;
    b.tabInvItin().cbDepartShortCity.text = u"JFK"_s;
    b.tabInvFlightInfo().fbAirLocator.op = foEqual;
    b.tabInvFlightInfo().edAirLocator.text = u"XYZ"_s;
    b.tabInvAddr().fbCity.op = foEqual;
    b.tabInvAddr().edCity.text = u"Rome"_s;

    // Air: the flight number and the flight information count; depart city and address do not.
    EXPECT_FALSE(b.tabInvItin().IsInitialState(false));
    // The tab holds a city, yet it reports its initial state, because the current category does
    // not use it.
    EXPECT_TRUE(b.tabInvAddr().IsInitialState(false));
    {
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, nullptr, false);
        EXPECT_TRUE(g.Where().Items().contains(u"IG.FLIGHTNO='BA100'"_s));
        EXPECT_TRUE(g.Where().Items().contains(u"UPPER(AIRCRAFTLOCATOR)='XYZ'"_s));
        EXPECT_EQ(g.Where().IndexOfContains(0, u"II1A."_s), -1);
        // A join left behind would do more than waste time: it would repeat the inventory for each
        // of its legs.
        EXPECT_EQ(g.From().IndexOfContains(0, u"II1A"_s), -1) << "no join for a criterion passed over";
        EXPECT_EQ(keysOf(g), QList<qint64>{1});
    }

    // Hotel: the itinerary and flight information are passed over, the address counts.
    b.tabInvGen().cbInvTravCat.value = 2;
    EXPECT_TRUE(b.tabInvItin().IsInitialState(false));
    EXPECT_TRUE(b.tabInvFlightInfo().IsInitialState(false));
    EXPECT_EQ(invSummary(b), (QStringList{u"Travel Category = Hotel"_s, u"City Is Equal to \"Rome\""_s}));
    // Saved while the hotel category hides the flight criteria, so the stream and the rows must
    // carry values that are passed over at that moment.
    const QByteArray saved = b.SaveToStream();
    DataSet controls;
    controlsdataset::Create(controls);
    b.WriteControlsToDataset(controls, 1);

    // Back to Air, in the buffer itself and after the stream and the CONTROL rows are read back.
    TInventoryQueryL3Buffer fromStream;
    fromStream.LoadFromStream(saved);
    TInventoryQueryL3Buffer fromRows;
    fromRows.ReadControlsFromDataset(controls);
    // All three copies have to behave alike: the buffer that was never saved, the one read from
    // the stream and the one read from the rows.
    for (TInventoryQueryL3Buffer *buffer : {&b, &fromStream, &fromRows}) {
        buffer->tabInvGen().cbInvTravCat.value = 1;
        EXPECT_EQ(invSummary(*buffer), (QStringList{u"Travel Category = Air"_s, u"Flight No. Is Equal to \"BA100\""_s,
                                                     u"Air Locator Is Equal to \"XYZ\""_s}));
        // With no category chosen, the depart city and the address count again, two criteria that
        // Air had passed over.
        buffer->tabInvGen().cbInvTravCat.value = 0;
        EXPECT_TRUE(invSummary(*buffer).contains(u"Depart City Code Is Equal to \"JFK\""_s));
        EXPECT_TRUE(invSummary(*buffer).contains(u"City Is Equal to \"Rome\""_s));
    }
}

TEST_F(InventoryManagerTest, every_tab_reads_back_what_it_wrote_in_both_forms)
{
    TInventoryQueryL3Buffer b;
    TInvDetailTabBuffer &d = b.tabInvDetail();
    int n = 0;
    // Gives every control of the tab a value according to its kind. Texts, numbers and keys
    // contain the running number, so two controls that were exchanged on the way would be noticed.
    // The keys start above 5,000,000,000, which does not fit into 32 bits.
    for (const auto &value : d.Values().values()) {
        ++n;
        if (auto *op = dynamic_cast<TabValues::Op *>(value.get()))
            op->op = foEqual;
        else if (auto *text = dynamic_cast<TabValues::Text *>(value.get()))
            text->text = u"t"_s + QString::number(n);
        else if (auto *number = dynamic_cast<TabValues::Number *>(value.get()))
            number->SetAmount(n);
        else if (auto *key = dynamic_cast<TabValues::WholeKey *>(value.get()))
            key->value = 5000000000LL + n;
        else if (auto *index = dynamic_cast<TabValues::Index *>(value.get()))
            index->value = 2;
    }
    // The count includes each value, also one of a kind the chain above does not set. When a
    // control is added to the tab, this number has to change with it.
    EXPECT_EQ(n, 27);
    // The other tabs get a few values each, chosen to cover a linked record, a list, a date
    // written as an expression, plain text and a fraction.
    b.tabInvGen().vlVendor.recordNo = 300;
    b.tabInvGen().vlVendor.text = u"Sea Lines"_s;
    b.tabInvGen().edGrouping.Add(u"SKI"_s);
    b.tabInvGen().dpExpireFrom.text = u"=Today"_s;
    b.tabInvItin().edFlightNo.text = u"BA100"_s;
    b.tabInvFlightInfo().edCheckinTimeFrom.SetAmount(0.5);
    b.tabInvAddr().edFAX.text = u"555"_s;

    // Two buffers are the same when their streams are, byte for byte. This covers all that is
    // saved without naming the controls one by one.
    const auto same = [](TInventoryQueryL3Buffer &x, TInventoryQueryL3Buffer &y) {
        return x.SaveToStream() == y.SaveToStream();
    };
    TInventoryQueryL3Buffer fromStream;
    fromStream.LoadFromStream(b.SaveToStream());
    EXPECT_TRUE(same(b, fromStream));
    EXPECT_EQ(fromStream.tabInvDetail().edInvenDtlNo.value, d.edInvenDtlNo.value) << "keys keep 64 bits";

    DataSet controls;
    controlsdataset::Create(controls);
    b.WriteControlsToDataset(controls, 1);
    QStringList detailNames;
    for (controls.first(); !controls.eof(); controls.next()) {
        const qint64 id = controls.fieldByName(u"CONTROLID"_s).asLargeInt();
        // The rows of all tabs are in one dataset; in this test those of the detail tab are picked
        // by their control numbers from 25000 to 25999.
        if (id >= 25000 && id < 26000)
            detailNames << controls.fieldByName(u"CONTROLNAME"_s).asString();
    }
    EXPECT_EQ(detailNames.mid(0, 3), (QStringList{u"FBAVAIL"_s, u"FBSOLD"_s, u"CBANYAVAIL"_s}))
        << "the detail rows come in their own order";
    // The control is stored under exactly this spelling, which is part of the saved form.
    EXPECT_TRUE(detailNames.contains(u"EDDESCIPTION"_s));
    TInventoryQueryL3Buffer fromRows;
    // The loop above left the cursor behind the last row, so it goes back to the start before the
    // rows are read.
    controls.first();
    fromRows.ReadControlsFromDataset(controls);
    EXPECT_TRUE(same(b, fromRows));
}

TEST_F(InventoryManagerTest, a_blank_test_on_any_leg_keeps_inventories_without_legs_the_first_leg_does_not)
{
    // The first two cases use a left join to any leg, so CAR4 comes back with a null city and
    // counts as blank. The last two use an inner join to the first leg, where an inventory without
    // legs cannot appear.
    const struct
    {
        const char *name;
        InvEdit edit;
        QList<qint64> keys;
    } cases[] = {
        {"depart city Is BLANK: the outer join keeps CAR4",
         [](auto &b) { b.tabInvItin().fbDepartShortCity.op = foIsBlank; },
         {4}},
        {"depart city NOT Equal JFK",
         [](auto &b) {
             // Inventory 1 stays although one of its legs departs from JFK, because its other leg
             // departs from LHR and any matching leg is enough. CAR4 has no leg and is kept too.
             b.tabInvItin().fbDepartShortCity.op = foNotEqual;
             b.tabInvItin().cbDepartShortCity.text = u"JFK"_s;
         },
         {1, 3, 4}},
        {"first-leg city Is BLANK: the inner join drops CAR4",
         [](auto &b) { b.tabInvItin().fbStartCityCode.op = foIsBlank; },
         {}},
        {"first-leg city MIA", [](auto &b) {
             b.tabInvItin().fbStartCityCode.op = foEqual;
             b.tabInvItin().cbStartCityCode.text = u"MIA"_s;
         },
         {3}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TInventoryQueryL3Buffer b;
        c.edit(b);
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, nullptr, false);
        EXPECT_EQ(keysOf(g), c.keys) << g.SQLText().toStdString();
    }
}

TEST_F(InventoryManagerTest, above_2500_rows_the_count_reads_the_keys_of_the_statement)
{
    // Agency 3: 2,600 inventories, the even ones with two detail lines.
    run("execute block as declare i integer = 0; begin while (i < 2600) do begin "
        "insert into INVENTORY (INVENTORYNO, AGENCY_LINKNO, TRAVELCATEGORY_LINKNO) values (100000 + :i, 3, 3); "
        "if (mod(i, 2) = 0) then begin "
        "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
        "values (200000 + 2 * :i, 100000 + :i, 1, 3); "
        "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
        "values (200001 + 2 * :i, 100000 + :i, 1, 3); end "
        "i = i + 1; end end");
    auto third = makeSession(3);
    // Declared after its session, so it is destroyed before it.
    InventoryModule m;
    m.SetDatabaseDM(third.get());
    // With no line column shown, the lines are not joined and each inventory gives one row.
    invHideAll(m.ColumnList());
    m.FilesLevel3() = {invFilter()};
    m.RunLevel3Query();
    DataSet &rows = m.CurrentL3Dataset();
    rows.first();
    m.ProcessCount(rows, ptLevel3);
    EXPECT_EQ(rows.tag(), 2600);

    // A detail column repeats inventories: the distinct keys are counted.
    invShow(m.ColumnList(), "INVENTORYDETAIL", "DESCRIPTION");
    m.RunLevel3Query();
    rows.first();
    m.ProcessCount(rows, ptLevel3);
    EXPECT_EQ(rows.tag(), 2600);

    // Two filters: the union is counted by its keys.
    m.FilesLevel3() = {invFilter(), invFilter([](auto &b) { b.tabInvGen().cbInvTravCat.value = 3; })};
    invHideAll(m.ColumnList());
    m.RunLevel3Query();
    rows.first();
    m.ProcessCount(rows, ptLevel3);
    EXPECT_EQ(rows.tag(), 2600);
    // The session is borrowed and local to this test, so the module lets go of it before both are
    // destroyed.
    m.SetDatabaseDM(nullptr);
}

TEST_F(InventoryManagerTest, captions_and_criteria_of_the_detail_and_flight_tabs_follow_the_category)
{
    const struct
    {
        const char *name;
        int category;
        InvEdit edit;
        QStringList where; // the items after the category and expiration items
        QStringList summary;
    } cases[] = {
        {"misc with no category", 0,
         [](auto &b) {
             // With no category the criterion counts and has a general caption. The car case below
             // passes the same criterion over, and the hotel case calls it Room Type.
             b.tabInvDetail().fbMisc.op = foEqual;
             b.tabInvDetail().edMisc.text = u"Y"_s;
         },
         {u"UPPER(ID.MISC)='Y'"_s}, {u"Misc (Class of Service) Is Equal to \"Y\""_s}},
        {"misc of a car is passed over", 3,
         [](auto &b) {
             b.tabInvDetail().fbMisc.op = foEqual;
             b.tabInvDetail().edMisc.text = u"Y"_s;
         },
         {}, {u"Travel Category = Car"_s}},
        {"room type of a hotel", 2,
         [](auto &b) {
             b.tabInvDetail().fbMisc.op = foEqual;
             b.tabInvDetail().edMisc.text = u"Suite"_s;
         },
         {u"UPPER(ID.MISC)='SUITE'"_s}, {u"Travel Category = Hotel"_s, u"Room Type Is Equal to \"Suite\""_s}},
        {"a deck alone with no category adds no item and no line", 0,
         [](auto &b) {
             // A deck needs a category that has decks. Without one the summary stays at All
             // Inventory, as if nothing had been entered.
             b.tabInvDetail().fbDeck.op = foEqual;
             b.tabInvDetail().edDeck.text = u"7"_s;
         },
         {}, {u"All Inventory"_s}},
        {"category and deck of a cruise", 4,
         [](auto &b) {
             // For a cruise both criteria count. The category is compared in upper case, the deck
             // as it was typed.
             b.tabInvDetail().fbCategory.op = foEqual;
             b.tabInvDetail().edCategory.text = u"B"_s;
             b.tabInvDetail().fbDeck.op = foEqual;
             b.tabInvDetail().edDeck.text = u"7"_s;
         },
         {u"UPPER(ID.CATEGORY)='B'"_s, u"ID.DECK='7'"_s},
         {u"Travel Category = Cruise"_s, u"Category Is Equal to \"B\""_s, u"Deck Is Equal to \"7\""_s}},
        {"a transportation price has a line and no item", 7,
         [](auto &b) {
             // Here the summary and the SQL part ways: the price is listed for the user but adds
             // no condition.
             b.tabInvDetail().fbPrice.op = foEqual;
             b.tabInvDetail().dePriceFrom.text = u"10"_s;
             b.tabInvDetail().dePriceTo.text = u"20"_s;
         },
         {}, {u"Travel Category = Transportation"_s, u"Price Is From 10 and 20"_s}},
        {"an air price per unit", 1,
         [](auto &b) {
             // Air is priced per unit, so base and tax of the unit are added up, where the hotel
             // case uses the amounts per person. 12.5 becomes 1250 hundredths.
             b.tabInvDetail().fbPrice.op = foEqual;
             b.tabInvDetail().dePriceFrom.text = u"12.5"_s;
             b.tabInvDetail().dePriceTo.text = u"20"_s;
         },
         {u"ID.UNITBASE+ID.UNITTAX BETWEEN 1250 AND 2000"_s},
         {u"Travel Category = Air"_s, u"Price Is From 12.5 and 20"_s}},
        {"sold and detail record number", 0,
         [](auto &b) {
             // The order differs between the two lists: the sold range is the first condition in
             // the SQL, but the record number is the first line of the summary.
             b.tabInvDetail().fbSold.op = foEqual;
             b.tabInvDetail().edSoldFrom.SetAmount(1);
             b.tabInvDetail().edSoldTo.SetAmount(3);
             b.tabInvDetail().fbInvenDtlNo.op = foEqual;
             b.tabInvDetail().edInvenDtlNo.value = 101;
         },
         {InvSold + u" BETWEEN 1 AND 3"_s, u"ID.INVENTORYDETAILNO=101"_s},
         {u"Inventory Detail Record # Is Equal to \"101\""_s, u"Sold Is From 1 and 3"_s}},
        {"flight information of a rail inventory", 6,
         [](auto &b) {
             // Rail uses the flight information tab too. A range with two ends becomes BETWEEN, a
             // single number an equality.
             b.tabInvFlightInfo().fbNumStops.op = foEqual;
             b.tabInvFlightInfo().edNumStops.SetAmount(2);
             b.tabInvFlightInfo().fbSegmentMileage.op = foEqual;
             b.tabInvFlightInfo().edSegMileFrom.SetAmount(100);
             b.tabInvFlightInfo().edSegMileTo.SetAmount(900);
         },
         {u"IG.SEGMENTMILEAGE BETWEEN 100 AND 900"_s, u"NOOFSTOPS=2"_s},
         {u"Travel Category = Rail"_s, u"Segment Mileage Is From 100 to 900"_s,
          u"Number of Stops Is Equal to \"2\""_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TInventoryQueryL3Buffer b;
        b.tabInvGen().cbInvTravCat.value = c.category;
        c.edit(b);
        TKSPlusSQLGenerator g;
        b.BuildSQL(g, nullptr, false, nullptr, false);
        // The expiry and category conditions are taken out so that a case lists only its own. For
        // category 0 there is no category condition, and nothing is removed for it.
        QStringList where = g.Where().Items();
        where.removeAll(invExpiryItem());
        where.removeAll(u"IG.TRAVELCATEGORY_LINKNO="_s + QString::number(c.category));
        EXPECT_EQ(where, c.where);
        EXPECT_EQ(invSummary(b), c.summary);
        // Run after the comparison because keysOf adds its own condition; it has to execute
        // without an error, and the keys are not compared.
        EXPECT_NO_THROW(keysOf(g)) << g.SQLText().toStdString();
    }
    TInventoryQueryL3Buffer b;
    b.tabInvGen().cbInvTravCat.value = 6;
    // The caption is worked out from the current category on each call, so the same tab changes
    // its name when the category does.
    EXPECT_EQ(b.tabInvFlightInfo().GetTabCaption(), u"Train Info"_s);
    b.tabInvGen().cbInvTravCat.value = 1;
    EXPECT_EQ(b.tabInvFlightInfo().GetTabCaption(), u"Flight Info"_s);
}
