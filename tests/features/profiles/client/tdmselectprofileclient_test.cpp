/*
 * Tests the client module that searches and looks up profiles, running its requests through to a
 * Firebird database. One set of rows for two agencies is inserted before the first test and shared
 * by all of them, so the expected numbers and names depend on that table, and the two tests that
 * write further rows clean up at their end. Each test connects as agency 1 with a new module. List
 * requests go through PrepareQuery(), then the parameters, then RunQuery(), and the answer is read
 * from MainQuery(). Many look-ups return plain values instead, and several tests check that these
 * leave MainQuery() closed.
 */
#include "features/profiles/client/tdmselectprofileclient.h"

#include "features/query/client/bufferobjs.h"
#include "remote/serverexceptions.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/firebird/fbstatement.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/tdatabaseinfo.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "client/tkscache.h"
#include "util/lookuplist.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QStringList>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The agency the client connects as. Rows of PickOtherAgency are there to show that requests leave
// them out.
const qint64 PickAgency = 1;
const qint64 PickOtherAgency = 2;

using ProfileSetter = std::function<void(TdmSelectProfileClient &)>;

// One PROFILE row of the shared test data. The first columns go into the insert, while `extra` is
// applied by a separate update, so a row names just the further columns it needs.
struct ProfileRow
{
    qint64 no;
    // One-letter code. The list flags ProfileTypeInd, ProfileTypeCom, ProfileTypeVen and
    // ProfileTypeOth are used below to ask for I, C, V and O.
    const char *type;
    const char *name;
    const char *extra; ///< further "COLUMN=value" SQL pairs, comma separated
    // Rows that give no agency belong to agency 1; 50 and 51 are the ones that name the other.
    qint64 agency = PickAgency;
};

} // namespace

class TdmSelectProfileClientTest : public ClientModuleFixture
{
protected:
    // Runs once for the suite, not once per test. A row added or changed here can alter the
    // expected lists of several tests.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Several rows exist for one edge. 1 to 3 are expected in no list, 25 is inactive, 26 and
        // 27 share the unique ID DUP, and 20 and 50 share SP1 across agencies. 30 and 33 differ in
        // the case of their interface IDs. Rates count hundredths of a percent, so RATE1=1500 is
        // 15 %.
        const ProfileRow rows[] = {
            {1, "C", "Built-in one", ""},
            {2, "C", "Built-in two", ""},
            {3, "C", "Built-in three", ""},
            {10, "A", "Agent Ann", "RATE1=1500, OUTSIDERATE=1000"},
            {11, "A", "Agent Bob", "RATE1=NULL, OUTSIDERATE=800"},
            {20, "I", "Smith, John",
             "FIRSTNAME='John', LASTNAME='Smith', BRANCH_LINKNO=1, PRIMARYAGENT_LINKNO=10, SPUNIQUEID='SP1'"},
            {21, "I", "smithers, ann", "FIRSTNAME='Ann', LASTNAME='smithers', BRANCH_LINKNO=2, PRIMARYAGENT_LINKNO=11"},
            {22, "C", "50% Off Travel", ""},
            {23, "C", "500 Club", ""},
            {24, "C", "Blacksmith Co", ""},
            {25, "I", "Inactive Ida", "ISACTIVE='N'"},
            {26, "C", "Twin Corp", "SPUNIQUEID='DUP'"},
            {27, "I", "Twin Person", "SPUNIQUEID='DUP'"},
            {30, "V", "Vendor Vera", "INTERFACEID='aa1', BRANCH_LINKNO=2, RATE1=900"},
            {31, "V", "Vendor Sam SP", "SERVICEPROVIDERONLY='S', BRANCH_LINKNO=2"},
            {32, "V", "vendor empty mark", "SERVICEPROVIDERONLY=''"},
            {33, "V", "Vendor Upper", "INTERFACEID='AA2', BRANCH_LINKNO=2"},
            {40, "O", "Other Otto", "BRANCH_LINKNO=2"},
            {41, "I", "Blank Unique", "SPUNIQUEID=''"},
            {50, "I", "Smith Two", "SPUNIQUEID='SP1', BRANCH_LINKNO=1", PickOtherAgency},
            {51, "V", "Vendor Two", "INTERFACEID='aa9'", PickOtherAgency},
        };
        for (const ProfileRow &row : rows) {
            // Each arg() call fills the lowest place markers left: %1, then %2 and %3 in one pass,
            // then %4. The percent sign in "50% Off Travel" survives the last pass because no
            // digit follows it.
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                               "values (%1, '%2', '%3', %4)")
                    .arg(row.no)
                    .arg(QLatin1String(row.type), QLatin1String(row.name))
                    .arg(row.agency));
            // Skipped when there are no pairs, since an update with nothing after "set" is not
            // valid SQL. The pairs go in as raw SQL and so bring their own quotes.
            if (*row.extra)
                run(QStringLiteral("update PROFILE set %1 where PROFILENO=%2").arg(QLatin1String(row.extra)).arg(row.no));
        }
        // For travel type 5, agent 10 has an inside rate and no outside rate; for type 6 the next
        // row exists but holds neither. The rate test needs both forms to tell a partly filled row
        // from an empty one.
        run("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE, OUTSIDERATE, AGENCY_LINKNO) "
            "values (10, 5, 2000, NULL, 1)");
        run("insert into PROFAGENTRATEBYTT (PROFILE_LINKNO, TRAVELTYPE_LINKNO, INSIDERATE, OUTSIDERATE, AGENCY_LINKNO) "
            "values (10, 6, NULL, NULL, 1)");
        // Dates are taken from the current day, so the first CLIENTAGENT row below has ended and
        // the second has not begun on whatever day the tests run.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        const QString tomorrow = QDate::currentDate().addDays(1).toString(Qt::ISODate);
        run(QStringLiteral("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, ENDDATE, AGENTSTATUS_LINKCODE, "
                           "RATE, AMOUNT, AGENCY_LINKNO) values (1, 20, 10, '%1', 'I', 300, 0, 1)")
                .arg(yesterday));
        run(QStringLiteral("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, STARTDATE, AGENTSTATUS_LINKCODE, "
                           "RATE, AMOUNT, AGENCY_LINKNO) values (2, 20, 10, '%1', 'I', 300, 0, 1)")
                .arg(tomorrow));
        // Has no dates and so is valid today. Its amount is 0, so the share must come from the
        // rate: 2.5 % of a sale of 10000 cents is 250.
        run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, RATE, AMOUNT, "
            "AGENCY_LINKNO) values (3, 20, 11, 'I', 250, 0, 1)");
        // The reverse of the row above: rate 0 with a fixed amount of 777, which is expected
        // unchanged whatever the size of the sale.
        run("insert into CLIENTAGENT (RECNO, CLIENT_LINKNO, AGENT_LINKNO, AGENTSTATUS_LINKCODE, RATE, AMOUNT, "
            "AGENCY_LINKNO) values (4, 20, 10, 'O', 0, 777, 1)");
        // Communication type 2 is read back as the phone and type 3, in the next row, as the
        // e-mail address.
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (1, 10, 'Y', 2, '555-0100', 1)");
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (2, 10, 'Y', 3, 'ann@example.com', 1)");
        // Gives vendor 32 a phone number, by which the imported booking test finds it.
        run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
            "values (3, 32, 'Y', 2, '555-1000', 1)");
        run("insert into VENDORTIDEWIRE (PROFILE_LINKNO, TIDEWIRE_LINKNO, VENDORCODE, AGENCY_LINKNO) "
            "values (33, 7, 'TW33', 1)");
        // State and country are stored in lower case on purpose: the region look-up is expected to
        // answer NY and USA, and the MatchState filter to find the row by "NY".
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, STATE, COUNTRY, AGENCY_LINKNO) values (1, 20, 'ny', 'usa', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (20, 1, 1, 1)");
        // Linked below as address type 2, which QueryBillShipAddresses() returns as the billing
        // address.
        run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
            "values (2, 20, '1 Bill St', 'Billtown', 1)");
        run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (20, 2, 2, 1)");
        run("update PROFILE set COURTESYTITLE = 'Mr', MIDDLEINIT = 'Q', ADDITIONALNAME = 'SMITH/JANE' "
            "where PROFILENO = 20");
        run("insert into PASSENGER (PASSENGERNO, SPUNIQUEID, AGENCY_LINKNO) values (100, 'PSP', 1)");
        // Passenger 100 is linked to active profile 21 and, by the next row, to inactive profile
        // 25. Look-ups of a single profile are expected to answer 21, while the list of associated
        // profiles holds both.
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (21, 100, 1)");
        run("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) values (25, 100, 1)");
    }

    void SetUp() override
    {
        // The connection comes first because the module is created on m_manager. A new module per
        // test also keeps a query that one test left open away from the next.
        connectClient(PickAgency);
        m_module = CreateClientDM<TdmSelectProfileClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module is released before the connection it works through is closed.
        m_module.reset();
        disconnectClient();
    }

    // Returns the session's own permission object by reference, so a change made through it
    // applies to the requests that follow in the same test.
    TKSUserPermissions &rights() { return m_session->KSUserPermissions(); }

    /// The profile numbers the list answers for the request `set` makes, in ascending order.
    QList<qint64> list(const ProfileSetter &set)
    {
        // The order matters: `set` fills the parameters of the prepared request, and RunQuery()
        // then sends them.
        m_module->PrepareQuery();
        set(*m_module);
        m_module->RunQuery();
        QList<qint64> numbers;
        DataSet &rows = m_module->MainQuery();
        for (rows.first(); !rows.eof(); rows.next())
            numbers << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
        // Closed after reading so that the next request in the same test starts from an inactive
        // query.
        rows.close();
        // Sorting makes the comparison independent of row order. Tests about order must read the
        // rows themselves, as `inOrder` does further down.
        std::sort(numbers.begin(), numbers.end());
        return numbers;
    }

    /// The plan of the statement the module's server ran last.
    QString lastPlan()
    {
        // The application server runs in the same process, so the cast reaches its query object
        // and the SQL text it holds. Call this directly after the request of interest, because a
        // later request replaces that text.
        auto *server = dynamic_cast<TdmSelectProfileServer *>(m_module->LocalAppServer());
        // Uses a read-only transaction of its own, apart from the one the module's request ran in.
        FbTransaction transaction(database(), {.readOnly = true});
        FbStatement statement(database(), transaction, server->MainQuery().sql());
        return statement.plan();
    }

    // Builds a setter that switches on a numeric yes/no parameter by giving it the value 1. The
    // lambda keeps the pointer and not a copy of the text, so `name` must outlive the setter, as a
    // string literal does.
    static ProfileSetter flag(const char *name)
    {
        return [name](TdmSelectProfileClient &m) { m.ParamByName(QLatin1String(name)).setAsLargeInt(1); };
    }
    // Like flag(), this captures bare pointers; the text is converted when the setter runs.
    static ProfileSetter ProfileTextParam(const char *name, const char *value)
    {
        return [=](TdmSelectProfileClient &m) { m.ParamByName(QLatin1String(name)).setAsString(QString::fromUtf8(value)); };
    }
    static ProfileSetter ProfileNumber(const char *name, qint64 value)
    {
        return [=](TdmSelectProfileClient &m) { m.ParamByName(QLatin1String(name)).setAsLargeInt(value); };
    }
    // Joins two setters into one request, `a` before `b`. Both are copied into the result, so
    // temporaries may be passed, and calls can be nested for more than two parameters.
    static ProfileSetter both(ProfileSetter a, ProfileSetter b)
    {
        return [=](TdmSelectProfileClient &m) {
            a(m);
            b(m);
        };
    }

    std::unique_ptr<TdmSelectProfileClient> m_module;
};

TEST_F(TdmSelectProfileClientTest, AListWithoutFilterHoldsTheAgencysActiveProfilesAboveTheBuiltInOnes)
{
    // Missing are 1 to 3 (built-in), 25 (inactive) and 50 and 51 (agency 2).
    EXPECT_EQ(list([](TdmSelectProfileClient &) {}),
              (QList<qint64>{10, 11, 20, 21, 22, 23, 24, 26, 27, 30, 31, 32, 33, 40, 41}));
    // AllProfStatus adds inactive profile 25 to the list above and nothing else; IsActive "N"
    // below turns the choice round and leaves 25 alone.
    EXPECT_EQ(list(ProfileTextParam("AllProfStatus", "Y")),
              (QList<qint64>{10, 11, 20, 21, 22, 23, 24, 25, 26, 27, 30, 31, 32, 33, 40, 41}));
    EXPECT_EQ(list(ProfileTextParam("IsActive", "N")), QList<qint64>{25});
}

TEST_F(TdmSelectProfileClientTest, TheUsersLimitsApplyToListsButNotToVendorOrOtherListsNorToALookUpByNumber)
{
    // The user's limits and the request are separate fields, so one limit can be tried against a
    // plain list, a typed list and a look-up by number.
    struct Case
    {
        const char *what;
        bool barOther;
        QList<qint64> branches;
        QList<qint64> ownAgents; ///< empty: no own-profiles limit
        ProfileSetter request;
        QList<qint64> expected;
    };
    // Branch 1 drops 21, 30, 31, 33 and 40, which are in branch 2, but keeps profiles without a
    // branch, such as 22 and vendor 32. Agent 10's own profiles are 10 itself and client 20, whose
    // primary agent is 10; vendors and type O stay in. A look-up by number ignores the branch and
    // own-profile limits, yet still obeys the bar on type O and the requested type.
    const Case cases[] = {
        {"type O barred", true, {}, {}, [](TdmSelectProfileClient &) {},
         {10, 11, 20, 21, 22, 23, 24, 26, 27, 30, 31, 32, 33, 41}},
        {"branch 1", false, {1}, {}, [](TdmSelectProfileClient &) {}, {10, 11, 20, 22, 23, 24, 26, 27, 32, 41}},
        {"branch 1, vendors", false, {1}, {}, both(flag("ProfileTypeVen"), flag("IncServProv")), {30, 31, 32, 33}},
        {"branch 1, type O", false, {1}, {}, flag("ProfileTypeOth"), {40}},
        {"branch 1, by number", false, {1}, {}, ProfileNumber("LookupValue", 21), {21}},
        {"type O barred, by number", true, {}, {}, ProfileNumber("LookupValue", 40), {}},
        {"vendors only, by number of a client", false, {}, {}, both(ProfileNumber("LookupValue", 20), flag("ProfileTypeVen")),
         {}},
        {"own profiles of agent 10", false, {}, {10}, [](TdmSelectProfileClient &) {}, {10, 20, 30, 31, 32, 33, 40}},
        {"own profiles, by number", false, {}, {10}, ProfileNumber("LookupValue", 21), {21}},
        {"own profiles, clients", false, {}, {10}, both(flag("ProfileTypeInd"), flag("ProfileTypeCom")), {20}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the limits of the previous case first, so that each case is judged by its own
        // settings alone.
        rights().Reset();
        rights().SetDisableViewProfilesTypeOther(c.barOther);
        rights().SetAllowedBranches(c.branches);
        // The switch is separate from the branch list. An empty list turns the limit off here; it
        // does not mean "no branch allowed".
        rights().SetUseBranchRestrictions(!c.branches.isEmpty());
        rights().SetViewOwnProfilesOnly(!c.ownAgents.isEmpty());
        rights().SetUserSecurityAgents(c.ownAgents);
        EXPECT_EQ(list(c.request), c.expected);
    }
    rights().Reset();
}

TEST_F(TdmSelectProfileClientTest, NameFiltersMatchTheStartOfTheUpperCasedNameAndTakeWildcardsAsPlainCharacters)
{
    struct Case
    {
        const char *param;
        const char *value;
        QList<qint64> expected;
    };
    // "smi" matches SMITH, JOHN and SMITHERS, ANN but not BLACKSMITH CO, where it is not at the
    // start. "50%" finds 22 and not 500 Club, and "5_" finds nothing, so neither sign acts as a
    // wildcard. Interface IDs are compared with their case: "aa" gives 30 and "AA" gives 33. The
    // name with an apostrophe checks that a quote in the value does not break the statement.
    const Case cases[] = {
        {"Name", "smi", {20, 21}},      {"Name", "SMITHERS", {21}}, {"Name", "50%", {22}},
        {"Name", "5_", {}},             {"Name", "%smi", {}},       {"LastName", "smi", {20, 21}},
        {"FirstName", "jo", {20}},      {"InterfaceId", "aa", {30}}, {"InterfaceId", "AA", {33}},
        {"Name", "o'brien", {}},        {"MatchState", "NY", {20}}, {"MatchZip", "10001", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.param) + " " + c.value);
        EXPECT_EQ(list(ProfileTextParam(c.param, c.value)), c.expected);
    }
}

TEST_F(TdmSelectProfileClientTest, NameFiltersAreServedByTheirIndexes)
{
    // Pairs each filter with the index that must appear in the plan. Renaming an index or changing
    // the filtered expression in the SQL shows up here even when the rows found stay the same.
    const std::pair<const char *, const char *> cases[] = {{"Name", "IX_PROFILE_AGENCY_NAMEUPPER"},
                                                          {"LastName", "IX_PROFILE_LASTNAMEUPPER"},
                                                          {"FirstName", "IX_PROFILE_FIRSTNAMEUPPER"},
                                                          {"InterfaceId", "IX_PROFILE_INTERFACEID"}};
    for (const auto &[param, index] : cases) {
        SCOPED_TRACE(param);
        // The rows are ignored; the call is made so that the server holds the statement that
        // lastPlan() examines.
        list(ProfileTextParam(param, "Sm"));
        const QString plan = lastPlan();
        EXPECT_TRUE(plan.contains(QLatin1String(index))) << plan.toStdString();
    }
}

TEST_F(TdmSelectProfileClientTest, ANameSearchComesInNameOrderFromTheIndexAndStopsAtItsRowLimit)
{
    // Does the same as list() but keeps the rows in the order the query delivers them.
    const auto inOrder = [this](const ProfileSetter &set) {
        m_module->PrepareQuery();
        set(*m_module);
        m_module->RunQuery();
        QList<qint64> numbers;
        DataSet &rows = m_module->MainQuery();
        for (rows.first(); !rows.eof(); rows.next())
            numbers << rows.fieldByName(QStringLiteral("PROFILENO")).asLargeInt();
        rows.close();
        return numbers;
    };
    // Upper-cased names in the column's order: "50% OFF TRAVEL" ('%' before '0') ahead of "500 CLUB",
    // "SMITH, JOHN" ahead of "SMITHERS, ANN".
    EXPECT_EQ(inOrder(ProfileTextParam("Name", "5")), (QList<qint64>{22, 23}));
    // Both 20 and 21 match "smi". With a limit of one row, the first in name order must be the one
    // that comes back.
    EXPECT_EQ(inOrder(both(ProfileTextParam("Name", "smi"), ProfileNumber("MaxRows", 1))), QList<qint64>{20});
    const QString plan = lastPlan();
    // ORDER in a Firebird plan means the rows are read in index order. A plan with SORT would have
    // to collect every match before the row limit could take effect.
    EXPECT_TRUE(plan.contains(QLatin1String("ORDER IX_PROFILE_AGENCY_NAMEUPPER"))) << plan.toStdString();
}

TEST_F(TdmSelectProfileClientTest, VendorAndAgentListsAreSortedByNameAndMayLeaveOutServiceProviders)
{
    LookupList vendors;
    m_module->GetVendors(vendors, false);
    QStringList names;
    // Text and number are joined to show that each name carries its own profile number as the
    // attached object.
    for (qsizetype i = 0; i < vendors.count(); ++i)
        names << vendors.text(i) + u'=' + QString::number(vendors.object(i));
    // The order ignores case: "vendor empty mark" comes first, although its small v would sort
    // after the capitals in a plain character comparison.
    EXPECT_EQ(names, (QStringList{"vendor empty mark=32", "Vendor Sam SP=31", "Vendor Upper=33", "Vendor Vera=30"}));

    // The list filled above is passed again. Three names afterwards show that the call replaces
    // the old entries and drops 31, whose SERVICEPROVIDERONLY is 'S'.
    m_module->GetVendors(vendors, true);
    names.clear();
    for (qsizetype i = 0; i < vendors.count(); ++i)
        names << vendors.text(i);
    EXPECT_EQ(names, (QStringList{"vendor empty mark", "Vendor Upper", "Vendor Vera"}));

    LookupList agents;
    m_module->GetAgents(agents);
    EXPECT_EQ(agents.count(), 2);
    EXPECT_EQ(agents.text(0), QStringLiteral("Agent Ann"));
    EXPECT_FALSE(m_module->MainQuery().isActive());
}

TEST_F(TdmSelectProfileClientTest, AnAgentsTravelTypeRatesReplaceItsProfileRatesForThatTravelTypeOnly)
{
    struct Case
    {
        qint64 agent;
        qint64 travelType;
        qint64 inside;
        qint64 outside;
    };
    // -1 stands for no rate. Travel type 5 answers 2000 and -1: a row with one rate replaces both
    // profile rates, so outside does not fall back to 1000. The type 6 row holds no rate and
    // counts as missing, giving 1500 and 1000. Agent 11 has no RATE1, and agent 999 does not
    // exist.
    const Case cases[] = {{10, 5, 2000, -1}, {10, 7, 1500, 1000}, {10, -1, 1500, 1000},
                          {10, 6, 1500, 1000}, {11, 5, -1, 800},  {999, 5, -1, -1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("agent %1 travel type %2").arg(c.agent).arg(c.travelType).toStdString());
        // Starts from 0, which no case expects, so an output the call leaves unset fails the
        // comparison.
        qint64 inside = 0;
        qint64 outside = 0;
        m_module->GetAgentRateInfo(c.agent, c.travelType, inside, outside);
        EXPECT_EQ(inside, c.inside);
        EXPECT_EQ(outside, c.outside);
    }
}

TEST_F(TdmSelectProfileClientTest, TheDefaultAgentsOfASaleAreTheReservationAgentAndTheClientsAgentsValidToday)
{
    // Turns each default agent into number|name|status|rate|amount|kind. The reservation agent
    // (kind P) comes first and stays there; the sort covers the client's agents (kind C) behind
    // it.
    const auto rowsOf = [&](qint64 resAgent) {
        QStringList rows;
        for (const TdmSelectProfileClient::TSaleAgentDefault &agent : m_module->SaleAgentDefaults(20, resAgent, 10000))
            rows << QStringList{QString::number(agent.AgentNo), agent.Name, agent.Status, QString::number(agent.Rate),
                                QString::number(agent.Amount), agent.Kind}
                        .join(u'|');
        // The client's agents come in no particular order.
        std::sort(rows.begin() + 1, rows.end());
        return rows;
    };
    // For a sale of 10000 cents, agent 10 earns 15 %, which is 1500. The client's rows add the
    // fixed 777 and 2.5 %, which is 250. The ended and the future row, both with rate 300, are
    // absent.
    EXPECT_EQ(rowsOf(10), (QStringList{"10|Agent Ann|I|1500|1500|P", "10|Agent Ann|O|0|777|C",
                                       "11|Agent Bob|I|250|250|C"}));
    // Agent 11 has no RATE1, so the outside rate of 800 is used and the status becomes O instead
    // of I.
    EXPECT_EQ(rowsOf(11).first(), QStringLiteral("11|Agent Bob|O|800|800|P"));
    EXPECT_EQ(rowsOf(999).first(), QStringLiteral("0||I|0|0|P")) << "an unknown reservation agent";

    // 15 % of 100.30 is 1504.5 cents: halves go to the even cent.
    EXPECT_EQ(m_module->SaleAgentDefaults(20, 10, 10030).first().Amount, 1504);
}

TEST_F(TdmSelectProfileClientTest, AnyUniqueIdListsOnlyProfilesWithANonEmptyId)
{
    // "*" asks for any unique ID instead of a literal star. Profile 41 and those whose ID is NULL
    // stay out.
    EXPECT_EQ(list(ProfileTextParam("SPUNIQUEID", "*")), (QList<qint64>{20, 26, 27}));
    // Profile 50 has the same ID but belongs to agency 2.
    EXPECT_EQ(list(ProfileTextParam("SPUNIQUEID", "SP1")), QList<qint64>{20});
    // The condition is built by a static function, so the Oracle form can be checked without an
    // Oracle database. Oracle treats an empty string as NULL and needs IS NOT NULL; on Firebird
    // the comparison with <> also leaves NULL out, because its result is unknown.
    EXPECT_EQ(TdmSelectProfileServer::SpUniqueIdCondition(QStringLiteral("*"), TDatabaseInfo::DBTypeOracle),
              QStringLiteral("P.SPUNIQUEID IS NOT NULL"));
    EXPECT_EQ(TdmSelectProfileServer::SpUniqueIdCondition(QStringLiteral("*"), TDatabaseInfo::DBTypeInterbase),
              QStringLiteral("P.SPUNIQUEID<>''"));
    EXPECT_EQ(TdmSelectProfileServer::SpUniqueIdCondition(QStringLiteral("X1"), TDatabaseInfo::DBTypeOracle),
              QStringLiteral("P.SPUNIQUEID=:SPUNIQUEID"));
}

TEST_F(TdmSelectProfileClientTest, LookUpsByNumberAndUniqueIdAnswerTheAgencysRowsOrTheirNotFoundValues)
{
    TPrimAgentInfo info;
    m_module->GetPrimAgentInfo(10, info);
    EXPECT_EQ(info.Name, QStringLiteral("Agent Ann"));
    EXPECT_EQ(info.Phone, QStringLiteral("555-0100"));
    EXPECT_EQ(info.Email, QStringLiteral("ann@example.com"));
    // `info` still holds Agent Ann at this point, so an empty name shows that a failed look-up
    // clears earlier values.
    m_module->GetPrimAgentInfo(50, info);
    EXPECT_TRUE(info.Name.isEmpty()) << "agency 2's profile";
    EXPECT_EQ(m_module->GetProfileFirstName(20), QStringLiteral("John"));
    EXPECT_EQ(m_module->GetProfileType(30), QStringLiteral("V"));
    EXPECT_EQ(m_module->GetProfileType(999), QString());
    EXPECT_EQ(m_module->GetProfileBranchNo(20), 1);
    // A profile without a branch and, on the next line, one of another agency both answer -1, so
    // the caller cannot tell the two apart.
    EXPECT_EQ(m_module->GetProfileBranchNo(22), -1);
    EXPECT_EQ(m_module->GetProfileBranchNo(50), -1);
    EXPECT_FALSE(m_module->MainQuery().isActive());

    EXPECT_EQ(m_module->GetClientProfileNoBySPUniqueID(QStringLiteral("SP1")), 20);
    EXPECT_EQ(m_module->GetClientProfileNoBySPUniqueID(QStringLiteral("NONE")), -1);
    // Profiles 26 and 27 both carry DUP. The look-up raises an error instead of picking one of
    // them.
    EXPECT_EQ(failureOf<Exception>([&] { m_module->GetClientProfileNoBySPUniqueID(QStringLiteral("DUP")); }),
              QStringLiteral("PROFILE.SPUNIQUEID \"DUP\" exists in multiple records."));
    qint64 profileNo = 0;
    EXPECT_EQ(m_module->GetPassengerNoBySPUniqueID(QStringLiteral("PSP"), profileNo), 100);
    EXPECT_EQ(profileNo, 21);
    EXPECT_EQ(m_module->GetPassengerNoBySPUniqueID(QStringLiteral("NONE"), profileNo), -1);
    // The output parameter is reset along with the result; it held 21 from the call before.
    EXPECT_EQ(profileNo, -1);
    EXPECT_EQ(m_module->GetProfileLinkNoFromPassenger(100), 21);
    // Not found is 0 here, unlike the -1 of the look-ups by unique ID. Callers must test for the
    // right value.
    EXPECT_EQ(m_module->GetProfileLinkNoFromPassenger(101), 0);
    EXPECT_TRUE(m_module->PassengerIsLinkedToProfile(21, 100));
    EXPECT_FALSE(m_module->PassengerIsLinkedToProfile(20, 100));

    m_module->LoadAssociatedProfiles(100);
    EXPECT_EQ(m_module->MainQuery().recordCount(), 2) << "inactive profiles too, left open";
}

TEST_F(TdmSelectProfileClientTest, AirlineVendorAndRegionLookUpsAnswerTheirRowOrTheirNotFoundValues)
{
    // Makes vendor 33 an airline for this test. The update after the airline checks takes this
    // back, since later tests share the row.
    run("update PROFILE set AIRLINENO = 5, RATE1 = 700 where PROFILENO = 33");
    // Stored as AA2 and found as "aa2": this look-up ignores case, unlike the InterfaceId list
    // filter.
    EXPECT_EQ(m_module->GetAirlineByValidAL(QStringLiteral("aa2")), 33);
    EXPECT_EQ(m_module->GetAirlineByValidAL(QStringLiteral("aa")), 0) << "the whole ID must match";
    EXPECT_EQ(m_module->GetAirlineByValidAL(QStringLiteral("aa1")), 0) << "a vendor that is no airline";
    EXPECT_EQ(m_module->GetAirlineRate1(QStringLiteral("AA2")), 700);
    EXPECT_EQ(m_module->GetAirlineRate1(QString()), 0);
    run("update PROFILE set AIRLINENO = NULL, RATE1 = 0 where PROFILENO = 33");

    qint64 rate = 0;
    QString interfaceId;
    m_module->GetVendorIDRate(30, rate, interfaceId);
    EXPECT_EQ(rate, 900);
    EXPECT_EQ(interfaceId, QStringLiteral("aa1"));
    // Reuses the variables filled for vendor 30, so the checks also show that old values are
    // overwritten.
    m_module->GetVendorIDRate(51, rate, interfaceId);
    EXPECT_EQ(rate, -1) << "agency 2's vendor";
    EXPECT_EQ(interfaceId, QString());

    TBillShipAddresses addresses;
    m_module->QueryBillShipAddresses(20, addresses);
    EXPECT_EQ(addresses.ProfType, QStringLiteral("I"));
    EXPECT_EQ(addresses.CompanyName, QStringLiteral("Smith, John"));
    // Put together from courtesy title, first name, middle initial and last name, while
    // CompanyName above is the NAME column as stored.
    EXPECT_EQ(addresses.ProfName, QStringLiteral("Mr John Q Smith"));
    // Stored as SMITH/JANE; the part after the slash is moved to the front.
    EXPECT_EQ(addresses.PAddlName, QStringLiteral("JANE SMITH"));
    EXPECT_EQ(addresses.BAddr1 + u'|' + addresses.BCity, QStringLiteral("1 Bill St|Billtown"));
    EXPECT_TRUE(addresses.SAddr1.isEmpty() && addresses.SCity.isEmpty());
    // The same structure is passed again, and the company name of profile 20 must be gone.
    m_module->QueryBillShipAddresses(50, addresses);
    EXPECT_TRUE(addresses.CompanyName.isEmpty()) << "agency 2's profile";

    QString country;
    QString state;
    m_module->GetProfileRegion(20, country, state);
    EXPECT_EQ(country, QStringLiteral("USA"));
    EXPECT_EQ(state, QStringLiteral("NY"));
    m_module->GetProfileRegion(999, country, state);
    EXPECT_TRUE(country.isEmpty() && state.isEmpty());
    EXPECT_FALSE(m_module->MainQuery().isActive());
}

TEST_F(TdmSelectProfileClientTest, AnImportedBookingsVendorIsFoundByConnectionCodeElsePhoneElseInterfaceId)
{
    // The call returns the number of vendors found and leaves the rows open in MainQuery(), where
    // the next line reads the profile number.
    EXPECT_EQ(m_module->GetPNRVendorInfo(QStringLiteral("aa1"), {}, {}, -1, -1), 1);
    EXPECT_EQ(m_module->MainQuery().fieldByName(QStringLiteral("PROFILENO")).asLargeInt(), 30);
    // Interface ID aa1 belongs to 30 and the phone to 32. The answer 32 shows that the phone goes
    // before the interface ID.
    EXPECT_EQ(m_module->GetPNRVendorInfo(QStringLiteral("aa1"), {}, QStringLiteral("555-1000"), -1, -1), 1);
    EXPECT_EQ(m_module->MainQuery().fieldByName(QStringLiteral("PROFILENO")).asLargeInt(), 32);
    EXPECT_TRUE(lastPlan().contains(QStringLiteral("IX_COMMUNICATION_AGENCY_VALUEUP"))) << "the phone leads, by its index";
    // Code TW33 with connection 7 leads to 33 although the phone belongs to 32, so the code goes
    // before the phone.
    EXPECT_EQ(m_module->GetPNRVendorInfo({}, QStringLiteral("TW33"), QStringLiteral("555-1000"), 7, -1), 1);
    EXPECT_EQ(m_module->MainQuery().fieldByName(QStringLiteral("PROFILENO")).asLargeInt(), 33);
    // The same code under connection 8 finds nothing: code and connection must match together.
    EXPECT_EQ(m_module->GetPNRVendorInfo({}, QStringLiteral("TW33"), {}, 8, -1), 0);
    EXPECT_EQ(m_module->GetPNRVendorInfo(QStringLiteral("aa9"), {}, {}, -1, -1), 0) << "agency 2's vendor";
}

TEST_F(TdmSelectProfileClientTest, TheCacheHoldsTwoSeparateModulesMadeOnFirstReadAndAfreshAfterAClear)
{
    // The fixture's module is not used here, as the cache makes its own.
    m_module.reset();
    TdmClientDMFactory factory;
    factory.dmDBConnection()->Connect();
    factory.dmDBConnection()->SetLocalDatabaseConnection(m_session.get());
    // Runs when an item is first read, not when the cache is built, as the IsCreated() check below
    // shows.
    const auto creator = [] {
        return TKSCache::made<TdmSelectProfileClient>(CreateClientDM<TdmSelectProfileClient>(ProcessAppServerClient()));
    };
    // Both items share one creator but yield separate modules, so a query run on one does not
    // replace the rows open on the other.
    TKSCache cache({{TKSCache::Item::SelectProfile, creator}, {TKSCache::Item::SelectProfileInterfaceID, creator}});
    cache.SetdmFactory(&factory);

    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectProfile));
    TdmSelectProfileClient &first = cache.dmSelectProfile();
    TdmSelectProfileClient &byInterface = cache.dmSelectProfileInterfaceID();
    EXPECT_NE(&first, &byInterface);
    EXPECT_EQ(&cache.dmSelectProfile(), &first);
    EXPECT_FALSE(first.GetMainQueryDataset().isActive()) << "made only: its callers run it";
    EXPECT_EQ(first.GetProfileName(20), QStringLiteral("Smith, John"));

    // `first` and `byInterface` refer to modules the cache has now given up, so they are not used
    // after this line and the module is fetched again.
    cache.ClearCache();
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectProfile));
    EXPECT_FALSE(cache.IsCreated(TKSCache::Item::SelectProfileInterfaceID));
    EXPECT_EQ(cache.dmSelectProfile().GetProfileName(20), QStringLiteral("Smith, John"));
}

TEST_F(TdmSelectProfileClientTest, AFilterProfileNumberTakesItsNameOrFailsForAnotherAgencysProfile)
{
    // The look-up is static and thus shared by every TProfileNoObj. It captures this test object,
    // so it must be removed before the test ends.
    TProfileNoObj::SetNameLookup([this](qint64 no) { return m_module->FindProfileName(no); });
    TProfileNoObj profile(QStringLiteral("EdProfile"), 1);
    profile.Reset();
    profile.SetProfileNo(20);
    EXPECT_EQ(profile.Text(), QStringLiteral("Smith, John"));
    EXPECT_EQ(profile.RecordNo(), 20);
    EXPECT_TRUE(profile.Changed());
    // Caught by hand rather than with EXPECT_THROW, because the message is checked as well as the
    // type.
    try {
        profile.SetProfileNo(50);
        ADD_FAILURE() << "another agency's profile was found";
    } catch (const ERecordNotExist &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Profile number 50 no longer exists!"));
    }
    // The failed call does not leave profile 20 in place: number and text are both cleared.
    EXPECT_EQ(profile.RecordNo(), -1);
    EXPECT_TRUE(profile.Text().isEmpty());
    EXPECT_FALSE(m_module->MainQuery().isActive());
    // Without this, the static look-up would keep a pointer to a test object that no longer
    // exists.
    TProfileNoObj::SetNameLookup({});
}

TEST_F(TdmSelectProfileClientTest, ATravelersProfilesAreAllListedThoseOfAgentsTheUserMayNotSeeWithoutAddressOrPhone)
{
    // Address and phone for profile 21, for this test alone. The number 921 is used by no suite
    // row, so the deletes at the end can go by it.
    run("insert into ADDRESS (ADDRESSNO, PROFILE_LINKNO, ADDRESS1, CITY, AGENCY_LINKNO) "
        "values (921, 21, '21 Agent Rd', 'Hiddenville', 1)");
    run("insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (21, 1, 921, 1)");
    run("insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, ISPRIMARY, COMMTYPE_LINKNO, COMMVALUE, AGENCY_LINKNO) "
        "values (921, 21, 'Y', 2, '555-2121', 1)");
    const auto rowOf21 = [this] {
        m_module->LoadAssociatedProfiles(100);
        DataSet &rows = m_module->MainQuery();
        // EXPECT and not ASSERT, since an ASSERT macro returns without a value and this lambda
        // returns a QString.
        EXPECT_EQ(rows.recordCount(), 2) << "every profile of the traveler";
        // A missing row gives a null string, which matches no expected value, as even the hidden
        // row yields "||".
        if (!rows.locate(QStringLiteral("PROFILENO"), {21}))
            return QString();
        return rows.fieldByName(QStringLiteral("ADDRESS1")).asString() + u'|'
            + rows.fieldByName(QStringLiteral("CITY")).asString() + u'|'
            + rows.fieldByName(QStringLiteral("PHONE")).asString();
    };
    // Profile 21's primary agent is 11.
    struct Case
    {
        const char *what;
        QList<qint64> ownAgents;
        const char *expected;
    };
    // Limited to agent 10, the user still gets the row of profile 21, but with address and phone
    // blank. With agent 11, its primary agent, the details are back.
    const Case cases[] = {
        {"no limit", {}, "21 Agent Rd|Hiddenville|555-2121"},
        {"own profiles of agent 10", {10}, "||"},
        {"own profiles of agent 11", {11}, "21 Agent Rd|Hiddenville|555-2121"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        rights().Reset();
        rights().SetViewOwnProfilesOnly(!c.ownAgents.isEmpty());
        rights().SetUserSecurityAgents(c.ownAgents);
        EXPECT_EQ(rowOf21(), QString::fromLatin1(c.expected));
    }
    rights().Reset();
    // Removes the added rows so that the shared data is as before; the link row goes before the
    // address it points to.
    run("delete from COMMUNICATION where COMMNO = 921");
    run("delete from ADDRINSTANCE where ADDRESS_LINKNO = 921");
    run("delete from ADDRESS where ADDRESSNO = 921");
}
