/*
 * Tests the traveler search from two sides: the SQL text built from the criteria, and the
 * travelers a connected client finds with it. The statement tests run without the fixture; they
 * pass a Criteria to BuildSearchSql and compare its text with the bound values, which
 * conditionLines folds into readable lines. The fixture seeds profiles, travelers and
 * communications once for the suite, and its tests go through search(), which prepares the query,
 * sets parameters, runs it and reads the PASSENGERNOs. That data is shared, so one more seeded row
 * can change the expected results of several tests.
 */
#include "features/profiles/client/tdmselecttravelerclient.h"

#include "features/profiles/server/tdmselecttravelerserver.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/security/client/tdmclientdmfactory.h"
#include "server/sqlmacros.h"

#include "client/clientmodulefixture.h"
#include "common/failureof.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <memory>

namespace {

// The client connects to the first agency. The rows of the second are there to turn up in a result
// if the agency condition is lost.
const qint64 SearchAgency = 1;
const qint64 SearchOtherAgency = 2;

using Criteria = TravelerSearchCriteria;

/// The lines of a statement that compare something, in order, with the bound values in place of their names.
QStringList conditionLines(const QString &sql, const SqlBoundValues &values)
{
    QStringList lines;
    // The loop works on a copy of the line, so values can be written into it while the statement
    // stays as built.
    for (QString line : sql.split(u'\n')) {
        // The agency condition stands on its own line after WHERE and starts with an alias, so it
        // is not picked up here. UNION is kept because it shows where one block ends and the next
        // begins.
        if ((!line.startsWith(QLatin1String("AND ")) && line != QLatin1String("UNION"))
            || line.startsWith(QLatin1String("AND EXISTS (")))
            continue;
        // A name is matched together with what follows it, here a closing parenthesis. A plain
        // replacement of :P1 would also damage :P10. With X bound to 50, "=:X))" becomes
        // "=[50]))".
        for (const TQueryParam &param : values.params())
            line.replace(u':' + param.name + u')', u'[' + param.value.toString() + QStringLiteral("])"));
        // The other place for a name is the end of the line. The colon is replaced too, hence the
        // one added to the length: for the eight letters of LASTNAME the last nine characters go.
        for (const TQueryParam &param : values.params()) {
            if (line.endsWith(u':' + param.name))
                line.replace(line.size() - param.name.size() - 1, param.name.size() + 1,
                             u'[' + param.value.toString() + u']');
        }
        lines << line;
    }
    return lines;
}

// Fills a block by hand instead of through TypedBlocks, so the parts go in exactly as given. An
// empty string stands for a part that was not entered.
Criteria::Communication phone(const char *c, const char *a, const char *n)
{
    Criteria::Communication block;
    block.isEmail = false;
    block.countryCode = QLatin1String(c);
    block.areaCode = QLatin1String(a);
    block.number = QLatin1String(n);
    return block;
}

} // namespace

// Pins the whole text, where the later statement tests look at pieces. The outer joins keep a
// traveler who has no primary phone or e-mail. ORDER BY 1 sorts by the first selected column,
// NAMEUPPER, so moving that column would change the order of the answer.
TEST(TravelerSearchStatement, WithoutCriteriaOneBlockReadsTheAgencysTravelersWithTheirPrimaryPhoneAndEmail)
{
    SqlBoundValues values;
    const QString sql = TdmSelectTravelerServer::BuildSearchSql(Criteria{}, values);
    EXPECT_EQ(sql,
              QStringLiteral(
                  "SELECT DISTINCT\nPASS.NAMEUPPER,\nPASS.PASSENGERNO,\nPASS.FIRSTNAME,\nPASS.MIDDLEINIT,\n"
                  "PASS.LASTNAME,\nPRIMC_EMAIL.COMMVALUE EMAIL,\nPRIMC_PHONE.COMMVALUE PHONE,\nPASS.TRAVELERID\n"
                  "FROM\nPASSENGER PASS\n"
                  "LEFT OUTER JOIN COMMUNICATION PRIMC_PHONE ON PRIMC_PHONE.PASSENGER_LINKNO=PASS.PASSENGERNO AND "
                  "PRIMC_PHONE.COMMTYPE_LINKNO=2 AND PRIMC_PHONE.ISPRIMARY='Y' AND PRIMC_PHONE.PROFILE_LINKNO IS NULL\n"
                  "LEFT OUTER JOIN COMMUNICATION PRIMC_EMAIL ON PRIMC_EMAIL.PASSENGER_LINKNO=PASS.PASSENGERNO AND "
                  "PRIMC_EMAIL.COMMTYPE_LINKNO=3 AND PRIMC_EMAIL.ISPRIMARY='Y' AND PRIMC_EMAIL.PROFILE_LINKNO IS NULL\n"
                  "WHERE\nPASS.AGENCY_LINKNO=:AGENCY_LINKNO\n"
                  "AND EXISTS (SELECT 1 FROM PROFILEPASSENGER PP\n"
                  "WHERE PP.PASSENGER_LINKNO=PASS.PASSENGERNO AND PP.AGENCY_LINKNO=PASS.AGENCY_LINKNO\n)\n"
                  "ORDER BY\n1"));
    // AGENCY_LINKNO appears in the text as a parameter but has no entry here: the builder does not
    // bind it, so it needs its value before the statement can run.
    EXPECT_TRUE(values.isEmpty());
}

// Phone and e-mail are alternatives, so each gets a SELECT of its own. UNION joins them and drops
// the second copy of a traveler matched by both. The last name narrows both halves and is
// therefore repeated.
TEST(TravelerSearchStatement, PhoneAndEmailBlocksJoinTheirCommunicationFirstAndBindEveryValue)
{
    Criteria criteria;
    criteria.lastName = QStringLiteral("O'HARA");
    // The number is left out, so the phone prefix ends after the area: 1 and 416 give "+1 (416)".
    criteria.blocks = Criteria::TypedBlocks(QStringLiteral("1"), QStringLiteral("416"), {}, QStringLiteral("sean@"));
    SqlBoundValues values;
    const QString sql = TdmSelectTravelerServer::BuildSearchSql(criteria, values);
    // Finding a value in the text would mean it was pasted in and not bound. The quote in O'HARA
    // would then end the SQL literal early.
    EXPECT_FALSE(sql.contains(QLatin1String("O'HARA")));
    EXPECT_FALSE(sql.contains(QLatin1String("SEAN@")));
    // A block with a phone criterion starts from COMMUNICATION and reaches the traveler from
    // there, while the statement without criteria starts from PASSENGER.
    EXPECT_TRUE(sql.contains(QLatin1String(
        "FROM\nCOMMUNICATION C_PHONE\nJOIN PASSENGER PASS ON PASS.PASSENGERNO=C_PHONE.PASSENGER_LINKNO\n")));
    // conditionLines leaves out the agency condition and the EXISTS line, so both are compared
    // here for each block. The agency is taken from the block's own communication row, not from
    // PASS.
    for (const char *alias : {"C_PHONE", "C_EMAIL"}) {
        SCOPED_TRACE(alias);
        EXPECT_TRUE(sql.contains(QStringLiteral("WHERE\n%1.AGENCY_LINKNO=:AGENCY_LINKNO\n").arg(QLatin1String(alias))));
        EXPECT_TRUE(sql.contains(QStringLiteral("AND EXISTS (SELECT 1 FROM PROFILEPASSENGER PP\nWHERE "
                                                "PP.PASSENGER_LINKNO=PASS.PASSENGERNO AND PP.AGENCY_LINKNO=%1.AGENCY_LINKNO\n)")
                                     .arg(QLatin1String(alias))));
    }
    // The typed sean@ is bound as SEAN@, because it is compared with an upper-case column.
    EXPECT_EQ(conditionLines(sql, values),
              (QStringList{"AND PASS.LASTNAMEUPPER STARTING WITH [O'HARA]",
                           "AND C_PHONE.COMMVALUEUPPER STARTING WITH [+1 (416)]", "AND C_PHONE.COMMTYPE_LINKNO=2",
                           "UNION", "AND PASS.LASTNAMEUPPER STARTING WITH [O'HARA]",
                           "AND C_EMAIL.COMMVALUEUPPER STARTING WITH [SEAN@]", "AND C_EMAIL.COMMTYPE_LINKNO=3"}));
    // One ORDER BY closes the statement, since it sorts the result of the union and not a single
    // half.
    EXPECT_TRUE(sql.endsWith(QLatin1String("\nORDER BY\n1")));
}

// Stored phones have the form "+country (area) number". Parts known from the left without a gap
// make a STARTING WITH prefix; a part whose left neighbor is missing is looked for with
// CONTAINING.
TEST(TravelerSearchStatement, EachCriterionGivesItsConditionLines)
{
    struct Case
    {
        const char *name;
        // Changes a Criteria that starts out empty, so a field it leaves alone must add no line.
        std::function<void(Criteria &)> set;
        // The expected result of conditionLines in statement order. An empty list means that
        // nothing is compared beyond the agency and the profile link.
        QStringList lines;
    };
    // The punctuation in a CONTAINING value ties the digits to their place: ") 555" needs a number
    // starting with 555, and " (905) " needs an area. Country 1 with number 555 leaves a gap at
    // the area, so it gives two conditions, "+1" and ") 555". The names case sets its fields in
    // another order than its lines, which shows that the builder decides the order.
    const Case cases[] = {
        {"names in the order first, last, middle",
         [](Criteria &c) {
             c.middleName = QStringLiteral("Q");
             c.lastName = QStringLiteral("SMITH");
             c.firstName = QStringLiteral("JO");
         },
         {"AND PASS.FIRSTNAMEUPPER STARTING WITH [JO]", "AND PASS.LASTNAMEUPPER STARTING WITH [SMITH]",
          "AND UPPER(PASS.MIDDLEINIT) STARTING WITH [Q]"}},
        {"traveler and traveler ID",
         [](Criteria &c) {
             // The number is compared for equality, so 101 does not match 1010, while the traveler
             // ID is a prefix and TX also matches TX-77.
             c.passengerNo = 101;
             c.travelerID = QStringLiteral("TX");
         },
         {"AND PASS.PASSENGERNO = [101]", "AND PASS.TRAVELERID STARTING WITH [TX]"}},
        {"country, area and number", [](Criteria &c) { c.blocks = {phone("1", "416", "555")}; },
         {"AND C_PHONE.COMMVALUEUPPER STARTING WITH [+1 (416) 555]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"country and area", [](Criteria &c) { c.blocks = {phone("1", "416", "")}; },
         {"AND C_PHONE.COMMVALUEUPPER STARTING WITH [+1 (416)]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"country and number", [](Criteria &c) { c.blocks = {phone("1", "", "555")}; },
         {"AND C_PHONE.COMMVALUEUPPER STARTING WITH [+1]", "AND C_PHONE.COMMVALUEUPPER CONTAINING [) 555]",
          "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"country alone", [](Criteria &c) { c.blocks = {phone("44", "", "")}; },
         {"AND C_PHONE.COMMVALUEUPPER STARTING WITH [+44]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"area and number", [](Criteria &c) { c.blocks = {phone("", "416", "777")}; },
         {"AND C_PHONE.COMMVALUEUPPER CONTAINING [ (416) 777]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"area alone", [](Criteria &c) { c.blocks = {phone("", "905", "")}; },
         {"AND C_PHONE.COMMVALUEUPPER CONTAINING [ (905) ]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"number alone", [](Criteria &c) { c.blocks = {phone("", "", "7946")}; },
         {"AND C_PHONE.COMMVALUEUPPER CONTAINING [) 7946]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"the traveler's own two phones and e-mail: three blocks",
         [](Criteria &c) {
             // Types 2 and 3 become phone and e-mail blocks and type 1 gives none, so four rows
             // make three blocks with two UNIONs between them, in row order. A stored value is
             // used whole as a prefix and is not split into country, area and number.
             c.blocks = Criteria::CommunicationBlocks({{2, QStringLiteral("+1 (416) 555-1234")},
                                                       {1, QStringLiteral("+1 (416) 555-9999")},
                                                       {3, QStringLiteral("jane@vendor.co.uk")},
                                                       {2, QStringLiteral("+44 (20) 7946-0000")}});
         },
         {"AND C_PHONE.COMMVALUEUPPER STARTING WITH [+1 (416) 555-1234]", "AND C_PHONE.COMMTYPE_LINKNO=2", "UNION",
          "AND C_EMAIL.COMMVALUEUPPER STARTING WITH [JANE@VENDOR.CO.UK]", "AND C_EMAIL.COMMTYPE_LINKNO=3", "UNION",
          "AND C_PHONE.COMMVALUEUPPER STARTING WITH [+44 (20) 7946-0000]", "AND C_PHONE.COMMTYPE_LINKNO=2"}},
        {"the traveler's own communications without phone or e-mail: by name alone",
         [](Criteria &c) {
             // Type 1 gives no usable block, but the other criteria must survive that: one block
             // remains, with the last name as its condition.
             c.lastName = QStringLiteral("SMITH");
             c.blocks = Criteria::CommunicationBlocks({{1, QStringLiteral("+1 (416) 555-9999")}});
         },
         {"AND PASS.LASTNAMEUPPER STARTING WITH [SMITH]"}},
        {"the agent restriction",
         [](Criteria &c) { c.primAgentNo = 50; },
         {"AND ((NOT P.PROFILETYPE_LINKCODE IN ('I','C','A')) OR (P.PRIMARYAGENT_LINKNO=[50]))"}},
        {"agent 0 restricts nothing", [](Criteria &c) { c.primAgentNo = 0; }, {}},
        {"profiles of type Other barred", [](Criteria &c) { c.barTypeOther = true; },
         {"AND P.PROFILETYPE_LINKCODE<>'O'"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        Criteria criteria;
        testCase.set(criteria);
        SqlBoundValues values;
        const QString sql = TdmSelectTravelerServer::BuildSearchSql(criteria, values);
        EXPECT_EQ(conditionLines(sql, values), testCase.lines);
        // PROFILE is joined just when a condition reads P. Agent 0 adds no such condition, hence
        // the test for greater than 0.
        EXPECT_EQ(sql.contains(QLatin1String("\nJOIN PROFILE P ON PP.PROFILE_LINKNO=P.PROFILENO")),
                  criteria.primAgentNo > 0 || criteria.barTypeOther);
    }
}

// The blocks decide how many SELECTs the statement gets. With nothing typed the result is one
// empty block and not an empty list.
TEST(TravelerSearchStatement, TypedCriteriaMakeAPhoneBlockAnEmailBlockOrBoth)
{
    // isEmpty has to be asked first: an empty block also has some value in isEmail and would
    // otherwise be reported as a phone or an e-mail.
    const auto kinds = [](const QList<Criteria::Communication> &blocks) {
        QStringList kinds;
        for (const Criteria::Communication &block : blocks)
            kinds << (block.isEmpty() ? QStringLiteral("none") : block.isEmail ? QStringLiteral("email")
                                                                                : QStringLiteral("phone"));
        return kinds;
    };
    EXPECT_EQ(kinds(Criteria::TypedBlocks({}, {}, {}, {})), QStringList{"none"});
    EXPECT_EQ(kinds(Criteria::TypedBlocks({}, QStringLiteral("416"), {}, {})), QStringList{"phone"});
    EXPECT_EQ(kinds(Criteria::TypedBlocks({}, {}, {}, QStringLiteral("a@b"))), QStringList{"email"});
    // A single phone part is enough for a phone block, and the phone block comes before the e-mail
    // block.
    EXPECT_EQ(kinds(Criteria::TypedBlocks(QStringLiteral("1"), {}, {}, QStringLiteral("a@b"))),
              (QStringList{"phone", "email"}));
    // Letters typed as a number are kept and turned to upper case, to fit the comparison with
    // COMMVALUEUPPER.
    EXPECT_EQ(Criteria::TypedBlocks({}, {}, QStringLiteral("abc"), {}).first().number, QStringLiteral("ABC"));
}

// The tables are filled once for the suite, while each test gets its own connection and module.
// The tests change parameters and session settings but leave the seeded rows alone, so they do not
// depend on their order.
class TdmSelectTravelerClientTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // This static method hides the base one, so the base setup has to be called by name, and
        // before the first insert.
        ServerModuleFixture::SetUpTestSuite();
        // The agent limit checks types I, C and A but lets V and O pass. Client 10 belongs to
        // agent 50 and client 11 to agent 51, so a result shows whose clients were let through.
        // Agent 0 means none and is stored as NULL.
        const struct
        {
            qint64 no;
            const char *type;
            qint64 agent;
            qint64 agency;
        } profiles[] = {{10, "I", 50, SearchAgency}, {11, "C", 51, SearchAgency}, {12, "V", 0, SearchAgency},
                        {13, "O", 0, SearchAgency},  {50, "A", 0, SearchAgency},  {51, "A", 0, SearchAgency},
                        {20, "I", 0, SearchOtherAgency}};
        // Each arg call fills the lowest marker left. %1 occurs twice, so profile 10 gets the name
        // P10.
        for (const auto &profile : profiles)
            run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, "
                               "AGENCY_LINKNO) values (%1, '%2', 'P%1', %3, %4)")
                    .arg(profile.no)
                    .arg(QLatin1String(profile.type))
                    .arg(profile.agent > 0 ? QString::number(profile.agent) : QStringLiteral("NULL"))
                    .arg(profile.agency));
        // Jo (104) is linked to a client of agent 50 and to an Other profile, so he can pass a
        // limit through either. Traveler 200 repeats the name and traveler ID of 101 in the other
        // agency. The doubled quote in O''Hara is how an SQL literal writes one quote, needed
        // because the text is pasted into the insert.
        const struct
        {
            qint64 no;
            const char *first;
            const char *middle;
            const char *last;
            const char *travelerID;
            QList<qint64> profiles;
            qint64 agency;
        } travelers[] = {
            {100, "Sean", "", "O''Hara", "", {10}, SearchAgency},
            {101, "John", "Q", "Smith", "TX-77", {11}, SearchAgency},
            {102, "Jane", "", "Smith", "", {12}, SearchAgency},
            {103, "Olga", "", "Other", "", {13}, SearchAgency},
            {104, "Jo", "", "Smithers", "", {10, 13}, SearchAgency},
            {200, "John", "Q", "Smith", "TX-77", {20}, SearchOtherAgency},
        };
        // NAME is put together with the last name first, which gives the order O'Hara/Sean,
        // Other/Olga, Smith/Jane, Smith/John, Smithers/Jo, or 100, 103, 102, 101, 104. The slash
        // sorts before letters, so Smith comes ahead of Smithers.
        for (const auto &traveler : travelers) {
            // The four texts go in with one arg call, which does not look for markers inside the
            // values it inserts.
            run(QStringLiteral("insert into PASSENGER (PASSENGERNO, NAME, FIRSTNAME, MIDDLEINIT, LASTNAME, TRAVELERID, "
                               "AGENCY_LINKNO) values (%1, '%4/%2', '%2', '%3', '%4', '%5', %6)")
                    .arg(traveler.no)
                    .arg(QLatin1String(traveler.first), QLatin1String(traveler.middle), QLatin1String(traveler.last),
                         QLatin1String(traveler.travelerID))
                    .arg(traveler.agency));
            // The search demands a link row through EXISTS, so a traveler without one would not be
            // found at all.
            for (qint64 profile : traveler.profiles)
                run(QStringLiteral("insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, AGENCY_LINKNO) "
                                   "values (%1, %2, %3)")
                        .arg(profile)
                        .arg(traveler.no)
                        .arg(traveler.agency));
        }
        // Type 2 is a phone and type 3 an e-mail, as in the joins of the statement. Rows 8 and 9
        // give traveler 200 the phone and e-mail of traveler 100, so a search that ignored the
        // agency would return both. Traveler 104 has no communications and can be found by name
        // but not by phone.
        const struct
        {
            qint64 no;
            qint64 passenger;
            int type;
            const char *value;
            qint64 agency;
        } comms[] = {
            {1, 100, 2, "+1 (416) 555-1234", SearchAgency},   {2, 100, 3, "sean@example.com", SearchAgency},
            {3, 101, 2, "+1 (905) 555-1234", SearchAgency},   {4, 101, 3, "jsmith@corp.com", SearchAgency},
            {5, 102, 2, "+44 (20) 7946-0000", SearchAgency},  {6, 102, 3, "jane@vendor.co.uk", SearchAgency},
            {7, 103, 2, "+1 (416) 777-0000", SearchAgency},   {8, 200, 2, "+1 (416) 555-1234", SearchOtherAgency},
            {9, 200, 3, "sean@example.com", SearchOtherAgency},
        };
        for (const auto &comm : comms)
            run(QStringLiteral("insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, COMMVALUE, "
                               "ISPRIMARY, AGENCY_LINKNO) values (%1, %2, %3, '%4', 'Y', %5)")
                    .arg(comm.no)
                    .arg(comm.passenger)
                    .arg(comm.type)
                    .arg(QLatin1String(comm.value))
                    .arg(comm.agency));
    }

    void SetUp() override
    {
        // Connecting comes first, because the module is created on the connection's manager.
        connectClient(SearchAgency);
        m_module = CreateClientDM<TdmSelectTravelerClient>(m_manager.get());
    }

    void TearDown() override
    {
        // The module uses the connection, so it is released before the connection is closed.
        m_module.reset();
        disconnectClient();
    }

    /// The PASSENGERNOs found, in the order of the answer.
    QStringList search(const std::function<void()> &setParams)
    {
        // Values are set between PrepareQuery and RunQuery. One test runs many searches on the
        // same module and relies on PrepareQuery to clear the values of the search before: an area
        // 416 left over would make the next search for country 44 find nobody.
        m_module->PrepareQuery();
        setParams();
        m_module->RunQuery();
        QStringList found;
        // The rows belong to the module, so the numbers are copied into a list that outlasts the
        // next search.
        DataSet &rows = m_module->GetMainQueryDataset();
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.fieldByName(QStringLiteral("PASSENGERNO")).asString();
        return found;
    }

    void set(const char *name, const QString &value)
    {
        m_module->ParamByName(QString::fromLatin1(name)).setAsString(value);
    }
    // Keys and agent numbers go in as 64-bit integers; callers write qint64(102) to pick this
    // overload plainly.
    void set(const char *name, qint64 value)
    {
        m_module->ParamByName(QString::fromLatin1(name)).setAsLargeInt(value);
    }

    /// A traveler's communications as the profile module holds them.
    static std::unique_ptr<DataSet> communications(const QList<std::tuple<qint64, int, QString>> &rows)
    {
        auto dataSet = std::make_unique<DataSet>();
        FieldDefs defs;
        defs.add(QStringLiteral("COMMNO"), ftLargeint);
        defs.add(QStringLiteral("COMMTYPE_LINKNO"), ftInteger);
        defs.add(QStringLiteral("COMMVALUE"), ftWideString, 200);
        // The columns must be defined before createDataSet, which builds the empty table from
        // them.
        dataSet->setFieldDefs(defs);
        dataSet->createDataSet();
        // The cursor ends on the row posted last, so a test that needs another position must
        // locate it.
        for (const auto &[no, type, value] : rows) {
            dataSet->append();
            dataSet->fieldByName(QStringLiteral("COMMNO")).setAsLargeInt(no);
            dataSet->fieldByName(QStringLiteral("COMMTYPE_LINKNO")).setAsInteger(type);
            dataSet->fieldByName(QStringLiteral("COMMVALUE")).setAsString(value);
            dataSet->post();
        }
        // The caller owns the dataset. The module is handed a bare pointer, so the owner must live
        // through the searches that use it.
        return dataSet;
    }

    std::unique_ptr<TdmSelectTravelerClient> m_module;
};

// The cases share one module and differ in their parameters alone. Country 1 with number 555 finds
// 100 and 101, whose areas differ; traveler 200 has the same phone as 100 but stays out.
TEST_F(TdmSelectTravelerClientTest, EachCriterionFindsTheAgencysTravelersInNameOrderAndNeverTheOtherAgencys)
{
    struct Case
    {
        const char *name;
        std::function<void()> params;
        QStringList found;
    };
    // Country 44 finds 102 and the e-mail sean finds 100, so typing both gives both. Area 416
    // finds 100 and 103, and sean finds 100 a second time, yet it is listed once. Under agent 50
    // traveler 102 passes through a vendor and 104 through profile 10, while 101 drops out because
    // profile 11 belongs to agent 51.
    const Case cases[] = {
        {"no criteria", [] {}, {"100", "103", "102", "101", "104"}},
        {"last name prefix, any case", [&] { set("LASTNAME", QStringLiteral("smith")); }, {"102", "101", "104"}},
        {"first and last name",
         [&] { set("FIRSTNAME", QStringLiteral("jo")), set("LASTNAME", QStringLiteral("smith")); }, {"101", "104"}},
        {"a name with a quote",
         [&] { set("FIRSTNAME", QStringLiteral("Sean")), set("LASTNAME", QStringLiteral("o'hara")); }, {"100"}},
        {"middle name", [&] { set("MIDDLENAME", QStringLiteral("q")), set("LASTNAME", QStringLiteral("S")); }, {"101"}},
        {"traveler ID prefix", [&] { set("TRAVELERID", QStringLiteral("TX-")); }, {"101"}},
        {"one traveler", [&] { set("PASSENGERNO", qint64(102)); }, {"102"}},
        {"the other agency's traveler by number", [&] { set("PASSENGERNO", qint64(200)); }, {}},
        {"country, area and number",
         [&] { set("COUNTRYCODE", QStringLiteral("1")), set("AREACODE", QStringLiteral("416")),
               set("PHONENUMBER", QStringLiteral("555")); },
         {"100"}},
        {"country and area", [&] { set("COUNTRYCODE", QStringLiteral("1")), set("AREACODE", QStringLiteral("416")); },
         {"100", "103"}},
        {"country and number",
         [&] { set("COUNTRYCODE", QStringLiteral("1")), set("PHONENUMBER", QStringLiteral("555")); }, {"100", "101"}},
        {"country alone", [&] { set("COUNTRYCODE", QStringLiteral("44")); }, {"102"}},
        {"area and number", [&] { set("AREACODE", QStringLiteral("416")), set("PHONENUMBER", QStringLiteral("777")); },
         {"103"}},
        {"area alone", [&] { set("AREACODE", QStringLiteral("905")); }, {"101"}},
        {"number alone", [&] { set("PHONENUMBER", QStringLiteral("7946")); }, {"102"}},
        {"e-mail prefix, any case", [&] { set("EMAIL", QStringLiteral("JSmith@")); }, {"101"}},
        {"phone or e-mail, each traveler once",
         [&] { set("COUNTRYCODE", QStringLiteral("44")), set("EMAIL", QStringLiteral("sean")); }, {"100", "102"}},
        {"phone or e-mail matching one traveler twice",
         [&] { set("AREACODE", QStringLiteral("416")), set("EMAIL", QStringLiteral("sean")); }, {"100", "103"}},
        {"under one primary agent: vendors always, clients and agents of that agent only",
         [&] { set("LASTNAME", QStringLiteral("smith")), set("WithPrimAgentNo", qint64(50)); }, {"102", "104"}},
        {"primary agent -1 restricts nothing",
         [&] { set("LASTNAME", QStringLiteral("smith")), set("WithPrimAgentNo", qint64(-1)); },
         {"102", "101", "104"}},
    };
    for (const Case &testCase : cases) {
        SCOPED_TRACE(testCase.name);
        EXPECT_EQ(search(testCase.params), testCase.found);
    }
}

TEST_F(TdmSelectTravelerClientTest, TheLoginsOwnLimitsHoldWhateverTheRequestAsks)
{
    // This is a reference to the session's rights and not a copy, so a change counts from the next
    // search on, with the same module.
    TKSUserPermissions &rights = m_session->KSUserPermissions();
    rights.SetDisableViewProfilesTypeOther(true);
    // Olga is linked only to an Other profile; Jo to a leisure profile as well.
    EXPECT_EQ(search([] {}), (QStringList{"100", "102", "101", "104"}));

    // Lifted again so that the next results show the own-profiles limit alone. With Other still
    // barred, Jo would lose profile 13 and drop out under agent 51.
    rights.SetDisableViewProfilesTypeOther(false);
    rights.SetViewOwnProfilesOnly(true);
    // The request's agent gives way to the login's own; Jo counts through his Other profile.
    m_session->Identity().SetKSAgentProfileNo(51);
    // Agent 51 brings in 101 through profile 11. Had the request's agent 50 been used, the result
    // would be 102 and 104.
    EXPECT_EQ(search([&] { set("LASTNAME", QStringLiteral("smith")), set("WithPrimAgentNo", qint64(50)); }),
              (QStringList{"102", "101", "104"}));
    // Without an own agent only the travelers of vendor and Other profiles are found.
    m_session->Identity().SetKSAgentProfileNo(-1);
    // An own agent of -1 still restricts, unlike -1 sent as WithPrimAgentNo: profile 11 does not
    // have that agent, so 101 drops out, while Jo stays through profile 13.
    EXPECT_EQ(search([&] { set("LASTNAME", QStringLiteral("smith")); }), (QStringList{"102", "104"}));
}

TEST_F(TdmSelectTravelerClientTest, TheTravelersOwnCommunicationsAreTheCriteriaAndTheirCursorStays)
{
    // Rows 1, 3 and 4 lead to travelers 100, 102 and 101. Row 2 has type 1 and carries Olga's
    // phone, so 103 would appear if it were read.
    auto own = communications({{1, 2, QStringLiteral("+1 (416) 555-1234")},
                               {2, 1, QStringLiteral("+1 (416) 777-0000")},
                               {3, 3, QStringLiteral("jane@vendor.co.uk")},
                               {4, 2, QStringLiteral("+1 (905) 555-1234")}});
    // The cursor is put on neither the first nor the last row, so a read that did not restore it
    // would show.
    ASSERT_TRUE(own->locate(QStringLiteral("COMMNO"), {qint64(3)}));

    // Asking for the dataset before one is set raises an error instead of searching without it.
    EXPECT_EQ(failureOf<Exception>([&] { search([&] { set("USECOMMDATASET", QStringLiteral("Y")); }); }),
              QStringLiteral("PassCommDataSet not assigned"));

    m_module->SetPassCommDataSet(own.get());
    // The typed phone is not read in this mode.
    EXPECT_EQ(search([&] {
                  set("USECOMMDATASET", QStringLiteral("Y"));
                  set("AREACODE", QStringLiteral("20"));
              }),
              (QStringList{"100", "102", "101"}));
    // The search has to walk through the rows to collect them. Afterwards the cursor must be back
    // on COMMNO 3 and the controls enabled, or views bound to the dataset would stop following it.
    EXPECT_EQ(own->fieldByName(QStringLiteral("COMMNO")).asLargeInt(), 3);
    EXPECT_FALSE(own->controlsDisabled());

    // The text is the phone of traveler 100, but type 1 gives no criterion, so the last name alone
    // decides and finds 104.
    auto none = communications({{7, 1, QStringLiteral("+1 (416) 555-1234")}});
    m_module->SetPassCommDataSet(none.get());
    EXPECT_EQ(search([&] {
                  set("USECOMMDATASET", QStringLiteral("Y"));
                  set("LASTNAME", QStringLiteral("smithers"));
              }),
              QStringList{"104"});
}
