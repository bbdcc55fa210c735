/*
 * Runs four small reference modules (air meals, rail, home hosts, special date types) against a
 * real test database. A test writes its rows with SQL first and then asks `loaded` for a module,
 * because a module's lists reflect the table as it stood at its load. The resulting lists, lookups
 * and counts are compared with literal values. Modules within one test share the session that the
 * first `loaded` call opens. Home hosts and special date types are also asked through a second
 * module connected to an application server, where usage questions get a fixed answer.
 */
#include "features/reference/client/tdmairmealsclient.h"
#include "features/reference/client/tdmhomehostclient.h"
#include "features/reference/client/tdmrailclient.h"
#include "features/reference/client/occasiontypeclient.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns a list into "text=object" strings in list order, so that one comparison covers text, key
// and position: the meal Vegetarian with key 1 becomes "Vegetarian=1", and a blank entry with
// object 0 becomes "=0".
QStringList codeEntriesOf(const LookupList &list)
{
    QStringList entries;
    for (const LookupList::Item &item : list)
        entries << item.text + u'=' + QString::number(item.object);
    return entries;
}

} // namespace

class SmallCodeTablesTest : public ClientModuleFixture
{
protected:
    // The modules are locals of the test bodies, so they are already destroyed when the session
    // they were created on is closed here.
    void TearDown() override { disconnectClient(); }

    /// A loaded module of `T` on a session of `agency`.
    template <typename T, void (T::*Load)()>
    std::unique_ptr<T> loaded(qint64 agency = 1)
    {
        // The agency counts only in the call that opens the session. A later call in the same test
        // gets a module on the existing session, whatever agency it passes.
        if (!m_manager)
            connectClient(agency);
        auto module = CreateClientDM<T>(m_manager.get());
        // Load is a member pointer fixed at compile time, so each module type names its own load
        // method while the order of prepare first, then load, is kept in one place.
        module->PrepareQuery();
        (module.get()->*Load)();
        return module;
    }
};

// Each list drops rows by its own column: meal 2 has an empty code and appears only among the
// names, meal 3 has a null name and appears only among the codes.
TEST_F(SmallCodeTablesTest, AirMealsListNamesAndCodesLeavingOutEmptyOnes)
{
    run("delete from AIRMEALS");
    run("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (1, 'Vegetarian', 'VGML')");
    run("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (2, 'Kosher', '')");
    run("insert into AIRMEALS (AIRMEALNO, AIRMEAL, AIRMEALCODE) values (3, null, 'CHML')");
    auto meals = loaded<TdmAirMealsClient, &TdmAirMealsClient::LoadAirMeals>();

    LookupList names;
    LookupList codes;
    // Shows that PopulateAirMeals replaces what the caller's list held; if it appended, the codes
    // would start with "stale=9".
    codes.add(QStringLiteral("stale"), 9);
    meals->PopulateAirMeals(names, codes);
    EXPECT_EQ(codeEntriesOf(names), (QStringList{"Vegetarian=1", "Kosher=2"}));
    EXPECT_EQ(codeEntriesOf(codes), (QStringList{"VGML=1", "CHML=3"}));
}

TEST_F(SmallCodeTablesTest, RailCodesAndNamesAreFoundFromEachOtherIgnoringCase)
{
    run("delete from RAIL");
    run("insert into RAIL (RAILNO, RAILNAME, RAILCODE) values (1, 'Via Rail', 'VIA')");
    run("insert into RAIL (RAILNO, RAILNAME, RAILCODE) values (2, 'Amtrak', '2V')");
    run("insert into RAIL (RAILNO, RAILNAME, RAILCODE) values (3, 'Rocky Mountaineer', ' ')");
    auto rail = loaded<TdmRailClient, &TdmRailClient::LoadRail>();

    // The load must leave the cursor on the first row, even though all three rows end up in the
    // lists.
    EXPECT_EQ(rail->GetMainQueryDataset().recNo(), 1);
    EXPECT_EQ(codeEntriesOf(rail->RailNames()), (QStringList{"Via Rail=1", "Amtrak=2", "Rocky Mountaineer=3"}));
    // The codes come out sorted, 2V before VIA, while the names keep the order of their numbers.
    // Row 3 has a code of one space, which counts as blank and gets no entry.
    EXPECT_EQ(codeEntriesOf(rail->RailCodes()), (QStringList{"2V=2", "VIA=1"}));
    const struct
    {
        const char *name;
        const char *code;
    } byName[] = {{"Amtrak", "2V"}, {"via rail", "VIA"}, {"Rocky Mountaineer", ""}, {"Eurostar", ""}, {"", ""}};
    for (const auto &c : byName) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rail->GetCodeByName(QString::fromLatin1(c.name)), QLatin1String(c.code));
    }
    const struct
    {
        const char *code;
        const char *name;
    } byCode[] = {{"2v", "Amtrak"}, {"VIA", "Via Rail"}, {" ", ""}, {"XX", ""}};
    for (const auto &c : byCode) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(rail->GetNameByCode(QString::fromLatin1(c.code)), QLatin1String(c.name));
    }
}

TEST_F(SmallCodeTablesTest, HostCodesOfTypeOneFollowAnEmptyEntryInTheLoadedOrder)
{
    run("delete from HOMEHOST");
    auto empty = loaded<TdmHomeHostClient, &TdmHomeHostClient::LoadHomeHosts>();
    EXPECT_EQ(codeEntriesOf(empty->HostCodeList()), QStringList{"=0"});

    run("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) values (7, 1, 'YYZ', 'Toronto office')");
    run("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) values (8, 2, 'OTH', 'Another kind')");
    run("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE, DESCRIPTION) values (9, 1, 'AAA', 'Head office')");
    auto hosts = loaded<TdmHomeHostClient, &TdmHomeHostClient::LoadHomeHosts>();
    const QStringList codes = codeEntriesOf(hosts->HostCodeList());
    // Three entries are the blank one plus codes 7 and 9; row 8 is of type 2 and is left out. Only
    // the place of the blank entry is pinned below, the order of the other two is left open.
    ASSERT_EQ(codes.size(), 3);
    EXPECT_EQ(codes.first(), "=0");
    EXPECT_TRUE(codes.contains("YYZ=7") && codes.contains("AAA=9")) << codes.join(u',').toStdString();

    DataSet &grid = hosts->GetMainQueryDataset();
    EXPECT_FALSE(grid.fieldByName(QStringLiteral("HOMEHOSTNO")).isVisible());
    EXPECT_FALSE(grid.fieldByName(QStringLiteral("TYPENO")).isVisible());
    EXPECT_EQ(grid.fieldByName(QStringLiteral("CODE")).displayLabel(), QStringLiteral("Code"));
    EXPECT_EQ(grid.fieldByName(QStringLiteral("DESCRIPTION")).displayLabel(), QStringLiteral("Description"));

    // The test fills in CODE only. The count of 4 after the reload (blank, YYZ, AAA, NEW)
    // therefore shows that the insert itself gives the row type 1.
    const qint64 key = hosts->InsertHomeHost();
    grid.fieldByName(QStringLiteral("CODE")).setAsString(QStringLiteral("NEW"));
    grid.post();
    hosts->ApplyUpdates(QStringLiteral("Host Codes"));
    hosts->LoadHomeHosts();
    EXPECT_LT(key, 0);
    EXPECT_EQ(hosts->HostCodeList().count(), 4) << "a new code is of the type kept";
}

TEST_F(SmallCodeTablesTest, AHostCodeIsLinkedOnlyWhereTheSessionsAgencyUsesIt)
{
    // The three tables that can refer to a host code are emptied as well, so that only the rows
    // written below decide the answers.
    run("delete from HOMEHOST");
    run("delete from RESCARDRESERVATION");
    run("delete from BOOKING");
    run("delete from INVOICE");
    // A single arg() call fills both places of %1, so number 3 gets the code C3.
    for (int no : {1, 2, 3, 4, 5})
        run(QStringLiteral("insert into HOMEHOST (HOMEHOSTNO, TYPENO, CODE) values (%1, 1, 'C%1')").arg(no));
    // Codes 1, 2 and 3 are each used in exactly one table, so a check that looked at the wrong
    // table would give a wrong answer for at least one of them.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (1, 1, 1)");
    run("insert into BOOKING (BOOKINGNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (1, 2, 1)");
    run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, "
        "CLIENT_LINKNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (1, '2026-01-05', 1, 1, 'S', 1, 3, 1)");
    // Code 4 is used by another agency only.
    run("insert into RESCARDRESERVATION (RESERVATIONNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (2, 4, 2)");
    run("insert into BOOKING (BOOKINGNO, HOMEHOST_LINKNO, AGENCY_LINKNO) values (2, 4, 2)");
    auto hosts = loaded<TdmHomeHostClient, &TdmHomeHostClient::LoadHomeHosts>();

    const struct
    {
        qint64 homeHostNo;
        bool invoices, bookings, reservations;
    } cases[] = {
        {1, false, false, true},
        {2, false, true, false},
        {3, true, false, false},
        {4, false, false, false},
        {5, false, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.homeHostNo);
        EXPECT_EQ(hosts->IsCodeLinkedToInvoices(c.homeHostNo), c.invoices);
        EXPECT_EQ(hosts->IsCodeLinkedToBookings(c.homeHostNo), c.bookings);
        EXPECT_EQ(hosts->IsCodeLinkedToRescardRsvns(c.homeHostNo), c.reservations);
    }

    // Connected to an application server the question is not asked, and the answer is no.
    auto remote = CreateClientDM<TdmHomeHostClient>(m_manager.get());
    remote->ConnectRemote(nullptr, QStringLiteral("http://127.0.0.1:9/"));
    // Code 1 does have a reservation in the local table, so the no comes from the kind of
    // connection and not from the data.
    EXPECT_FALSE(remote->IsCodeLinkedToRescardRsvns(1));

    // A code used nowhere may go.
    DataSet &grid = hosts->GetMainQueryDataset();
    // Stops the test if the row is not found, since deleteRow acts on the current row and could
    // otherwise remove a different code.
    ASSERT_TRUE(grid.locate(QStringLiteral("HOMEHOSTNO"), {qlonglong(5)}));
    grid.deleteRow();
    hosts->ApplyUpdates(QStringLiteral("Host Codes"));
    EXPECT_EQ(value("select count(*) from HOMEHOST where HOMEHOSTNO = 5").toInt(), 0);
}

TEST_F(SmallCodeTablesTest, SpecialDateTypesAndTheirUseStayWithinTheSessionsAgency)
{
    run("delete from SPECIALDATE");
    run("delete from SPECIALDATETYPE");
    run("delete from PROFILE where PROFILENO in (901, 902)");
    run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (901, 'Wedding', 1)");
    run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (902, 'birthday', 1)");
    run("insert into SPECIALDATETYPE (SPECIALDATETYPENO, DESCRIPTION, AGENCY_LINKNO) values (903, 'Anniversary', 2)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (901, 'I', 'One', 1)");
    run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (902, 'I', 'Two', 2)");
    // The values are date number, profile, type and agency. Type 901 occurs three times but only
    // twice under agency 1, hence the expected count of 2; type 903 is used by agency 2 alone and
    // counts 0.
    for (const char *date : {"(1, 901, 901, 1)", "(2, 901, 901, 1)", "(3, 902, 901, 2)", "(4, 902, 903, 2)"})
        run(QStringLiteral("insert into SPECIALDATE (SPECIALDATENO, PROFILE_LINKNO, SPECIALDATETYPE_LINKNO, "
                           "AGENCY_LINKNO) values %1")
                .arg(QLatin1String(date)));
    auto types = loaded<TdmSpecialDateTypeClient, &TdmSpecialDateTypeClient::LoadSpecialDateTypes>(1);

    // The blank entry carries -1 here, not 0 as in the host codes. Sorting ignores case: by
    // character code "Wedding" would come before "birthday".
    EXPECT_EQ(codeEntriesOf(types->SpecialDateTypesItemList()), (QStringList{"=-1", "birthday=902", "Wedding=901"}));
    // The dataset holds only the two types of agency 1, so the blank entry exists in the list and
    // not as a row.
    EXPECT_EQ(types->GetMainQueryDataset().recordCount(), 2);
    const struct
    {
        qint64 type;
        qint64 count;
    } cases[] = {{901, 2}, {902, 0}, {903, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.type);
        EXPECT_EQ(types->NumberOfRecordsLinkedToSpecialDateType(c.type), c.count);
    }

    auto remote = CreateClientDM<TdmSpecialDateTypeClient>(m_manager.get());
    remote->ConnectRemote(nullptr, QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(remote->NumberOfRecordsLinkedToSpecialDateType(901), 0) << "not asked of an application server";

    types->InsertSpecialDateType();
    types->GetMainQueryDataset().fieldByName(QStringLiteral("DESCRIPTION")).setAsString(QStringLiteral("Retirement"));
    types->GetMainQueryDataset().post();
    types->ApplyUpdates(QStringLiteral("Special Date Types"));
    // The test never sets the agency, so the 1 in the saved row comes from the module working on a
    // session of agency 1.
    EXPECT_EQ(value("select AGENCY_LINKNO from SPECIALDATETYPE where DESCRIPTION = 'Retirement'").toLongLong(), 1);
}
