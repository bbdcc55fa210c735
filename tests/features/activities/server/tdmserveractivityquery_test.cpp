/*
 * Runs the activity query module against a seeded database and checks the SQL text it builds and
 * the keys of the activities that text finds. Rows are seeded once for the suite, so a test that
 * adds rows has to remove them again. Criteria set in code go through setParams, then GetData runs
 * the query and keysOf reduces the result to a sorted key list. Nested profile criteria go into
 * the child parameters of profileQuery; the profile query behind them comes from a factory that
 * TdmServerActivityQuery holds statically.
 */
#include "features/activities/server/tdmserveractivityquery.h"

#include "data/json/datasetjsonconverter.h"
#include "data/userpermissions.h"

#include "server/servermodulefixture.h"
#include "common/failureof.h"

#include <QDateTime>

#include <memory>

namespace {

QDateTime at(int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute, second));
}

/// A small profile search: the nested profile criteria of the activity query in the tests.
class TdmServerTestProfileQuery : public TdmServerBaseQuery
{
public:
    int statements = 0;

    void CreateVelorFieldDefs(TVelorFieldDefs &defs) override
    {
        TdmServerBaseQuery::CreateVelorFieldDefs(defs);
        defs.SetTableName(QStringLiteral("Profile"));
        defs.SetTableAlias(QStringLiteral("P"));
        defs.Add(QStringLiteral("profileNo"), ftLargeint, tffPKField);
        defs.AddString(QStringLiteral("name"), 150);
    }

    void AddParamDefs(TVelorParamDefs &params, bool noChildDefs) override
    {
        TdmServerBaseQuery::AddParamDefs(params, noChildDefs);
        params.AddString(QStringLiteral("profileName"));
    }

    // Adds its two conditions after the base call. The agency condition keeps profile 201, Alice
    // Elsewhere of agency 2, out of a search for alice made in agency 1; the other matches the
    // start of P.Name.
    QString PrepareQuery() override
    {
        TdmServerBaseQuery::PrepareQuery();
        Where().add(QStringLiteral("P.Agency_LinkNo=:Agency_LinkNo"));
        Where().addStringCompareMode(QStringLiteral("P.Name"), QStringLiteral("profileName"), false, true, false,
                                     scmStartingWith);
        return BuildSelectSQL();
    }
};

/// The activity query counting the statements it builds.
class CountingActivityQuery : public TdmServerActivityQuery
{
public:
    int statements = 0;

    // Each build of an activity statement adds one, whichever public call led to it. The nested
    // profile query is a different module, so its statements are not counted.
    QString PrepareQuery() override
    {
        ++statements;
        return TdmServerActivityQuery::PrepareQuery();
    }
};

// Sorts the keys, so expectations do not depend on row order. Duplicates are kept: a join that
// returned an activity twice would show up as a longer list.
QList<qint64> keysOf(DataSet &rows, const char *column = "activityNo")
{
    QList<qint64> keys;
    // A dataset that was not opened gives an empty list, so a module that skips its statement
    // meets an expectation of no keys as well.
    if (!rows.isActive())
        return keys;
    for (rows.first(); !rows.eof(); rows.next())
        keys << rows.fieldByName(QString::fromLatin1(column)).asLargeInt();
    std::sort(keys.begin(), keys.end());
    return keys;
}

using Values = std::vector<std::pair<const char *, QVariant>>;

// Old values are cleared first, so criteria of an earlier case do not stay behind when a module is
// used again. Names must be parameters the module defines.
void setParams(TdmServerBaseQuery &module, const Values &values)
{
    module.GetParamDefs().ResetValues(true);
    Params &params = module.GetParams();
    for (const auto &[name, value] : values)
        params.paramByName(QString::fromLatin1(name)).setValue(value);
}

// Expected SQL is compared character by character, so blanks and letter case matter here. The left
// joins keep activities without a profile, such as 5 and 7 in the case without criteria.
const QString ActivityFrom = QStringLiteral("Activity A Left Join ActDateTime AD on AD.Activity_LinkNo=A.ActivityNo "
                                            "Left Join Profile P on P.ProfileNo=A.Profile_LinkNo and P.Agency_LinkNo=A.Agency_LinkNo");
// Used when invoice columns are asked for without an invoice number. These left joins keep
// activities without an invoice, so that case also expects a not NULL test on the link.
const QString InvoiceJoins = QStringLiteral(" Left Join ActivityInvoice IA on IA.Activity_LinkNo=A.ActivityNo "
                                            "Left Join Invoice I on I.InvoiceNo=IA.Invoice_LinkNo");
// Used when an invoice number or range is given: the statement starts at the link table, and its
// inner joins already drop activities without an invoice.
const QString InvoiceFrom = QStringLiteral("ActivityInvoice IA Join Invoice I on I.InvoiceNo=IA.Invoice_LinkNo "
                                           "Join Activity A on A.ActivityNo=IA.Activity_LinkNo ")
    + QStringLiteral("Left Join ActDateTime AD on AD.Activity_LinkNo=A.ActivityNo "
                     "Left Join Profile P on P.ProfileNo=A.Profile_LinkNo and P.Agency_LinkNo=A.Agency_LinkNo");
const QString Agency = QStringLiteral("A.Agency_LinkNo=:Agency_LinkNo");

} // namespace

// Gives each test its own session of agency 1 and its own module, so criteria cannot reach the
// next test. Database rows and the static profile query factory do outlive a test.
class TdmServerActivityQueryTest : public ServerModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        // Profile 101 is a client with primary agent 501, 102 an inactive client without an agent,
        // and 103 has the type V. Profile 201 shares its first name with 101 but belongs to agency
        // 2, so a missing agency condition would show.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (101, 'I', 'Alice Client', 'Y', 501, 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, ISACTIVE, AGENCY_LINKNO) "
            "values (102, 'C', 'Bob Corp', 'N', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (103, 'V', 'Vendor', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (501, 'A', 'Agent Ann', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (201, 'I', 'Alice Elsewhere', 2)");
        run("insert into RESCARD (RESCARDNO, TRIPTITLE, AGENCY_LINKNO) values (301, 'Rome Trip', 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (401, '2026-03-01', 9001, 0, 'S', 101, 1)");
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (402, '2026-03-01', 9002, 0, 'S', 201, 2)");
        // Timed activities in UTC, to-do items by local date; the user's zone in the tests is UTC-5.
        struct Activity
        {
            int no, type;
            const char *user, *subject, *profile, *resCard, *toDo, *isPrivate, *created, *subCategory;
            int priority;
            const char *actDateTime, *completion, *alarmOffset;
            int agency;
        };
        // The times sit on the edges of 5 March at UTC-5, which runs from 05:00:00 UTC to 04:59:59
        // UTC the next day. Activity 1 is half an hour too early, 2 is on the first second, 3 on
        // the last and 6 one second too late. To-do items 4 and 5 are at midnight of neighbouring
        // dates. Activity 8 repeats the user and subject of 1 in agency 2.
        const Activity activities[] = {
            {1, 0, "AGENT1", "Call Alice", "101", "null", "N", "'0'", "2026-03-01 10:00", "'Phone'", 1,
             "2026-03-05 04:30:00", "null", "30", 1},
            {2, 0, "AGENT1", "Meet Bob", "102", "301", "N", "null", "2026-03-02 09:00", "'Visit'", 2,
             "2026-03-05 05:00:00", "'2026-03-05 06:00'", "null", 1},
            {3, 0, "AGENT2", "Secret plan", "101", "null", "N", "'1'", "2026-03-02 11:00", "null", 0,
             "2026-03-06 04:59:59", "null", "15", 1},
            {4, 0, "AGENT2", "Pack bags", "103", "null", "Y", "'0'", "2026-03-03 08:00", "null", 0,
             "2026-03-05 00:00:00", "null", "null", 1},
            {5, 0, "AGENT2", "Buy maps", "null", "null", "Y", "'0'", "2026-03-03 08:00", "null", 0,
             "2026-03-06 00:00:00", "null", "null", 1},
            {6, 1, "AGENT1", "Invoice note", "101", "null", "N", "'1'", "2026-03-04 08:00", "null", 0,
             "2026-03-06 05:00:00", "null", "null", 1},
            {7, 2, "AGENT2", "Spring mailer", "null", "null", "N", "'0'", "2026-02-01 08:00", "null", 0,
             "2026-02-01 10:00:00", "null", "null", 1},
            {8, 0, "AGENT1", "Call Alice", "201", "null", "N", "'0'", "2026-03-01 10:00", "null", 0,
             "2026-03-05 12:00:00", "null", "30", 2},
        };
        for (const Activity &a : activities) {
            // An arg call fills the lowest markers left: number and type take %1 and %2, the eight
            // texts %3 to %10 in one call, then priority and agency %11 and %12. As %3 occurs
            // twice, the creator equals the user.
            run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, PROFILE_LINKNO, "
                               "RESCARD_LINKNO, ISTODO, PRIVATE, CREATEDATE, CREATEUSER, SUBCATEGORY, PRIORITY, "
                               "AGENCY_LINKNO) values (%1, %2, '%3', '%4', %5, %6, '%7', %8, '%9', '%3', %10, %11, %12)")
                    .arg(a.no)
                    .arg(a.type)
                    .arg(QLatin1String(a.user), QLatin1String(a.subject), QLatin1String(a.profile),
                         QLatin1String(a.resCard), QLatin1String(a.toDo), QLatin1String(a.isPrivate),
                         QLatin1String(a.created), QLatin1String(a.subCategory))
                    .arg(a.priority)
                    .arg(a.agency));
            run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, COMPLETIONDATE, "
                               "ALARMMINOFFSET) values (%1, %1, '%2', %3, %4)")
                    .arg(a.no)
                    .arg(QLatin1String(a.actDateTime), QLatin1String(a.completion), QLatin1String(a.alarmOffset)));
        }
        // Links activity 6 to the invoice of agency 1 and activity 8 to that of agency 2. No
        // AGENCY_LINKNO is given although the invoice criteria compare IA.Agency_LinkNo, so the
        // expected keys rest on the database filling it in.
        run("insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO) values (6, 401)");
        run("insert into ACTIVITYINVOICE (ACTIVITY_LINKNO, INVOICE_LINKNO) values (8, 402)");
    }

    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        m_session = makeSession(1);
        m_module.SetDatabaseDM(m_session.get());
    }

    // The factory is static and would carry over to the next test. An empty one brings back the
    // built-in profile query, which has the profileType criterion that the test query lacks.
    void TearDown() override { TdmServerActivityQuery::SetProfileQueryFactory({}); }

    // Declared before the module and so destroyed after it; the module is handed just the raw
    // pointer.
    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    TdmServerActivityQuery m_module;
};

TEST_F(TdmServerActivityQueryTest, CriteriaBuildTheirConditionsAndFindTheirActivities)
{
    struct Case
    {
        const char *name;
        Values params;
        QString sql;
        QList<qint64> keys;
    };
    const QString select = QStringLiteral("Select  A.activityNo from ");
    // Expected when a day is given but not isToDo. To-do items are compared by local date, from
    // the day up to but not including the day plus one; timed activities by the UTC stamps derived
    // from it. IsToDo differs between the halves, so no activity comes from both.
    const QString toDoAndTimed =
        QStringLiteral("Select * from (") + select + ActivityFrom + QStringLiteral(" Where ") + Agency
        + QStringLiteral(" AND AD.ActDateTime >= :activityDateFrom and AD.ActDateTime <:activityDateFrom+1 AND "
                         "A.IsToDo='Y' UNION ")
        + select + ActivityFrom + QStringLiteral(" Where ") + Agency
        + QStringLiteral(" AND AD.ActDateTime Between :activityTimestampFrom and :activityTimestampTo AND A.IsToDo='N')");
    // Some cases show which criterion wins. With recNo 2 the subject, date and profile are
    // dropped, else nothing would be found. With both link criteria set, the res card decides,
    // giving 2 and not 6. For 6 to 5 March, activityDateTo becomes the lower bound, which finds
    // items 4 and 5. The alarm of activity 1 falls at 04:00, 30 minutes before 04:30: 04:10
    // reaches it directly, 03:10 only with the extra hour.
    const Case cases[] = {
        {"no criteria: every activity of the agency", {}, select + ActivityFrom + QStringLiteral(" Where ") + Agency,
         {1, 2, 3, 4, 5, 6, 7}},
        {"one day five hours behind UTC: to-do items of the day and timed ones of its UTC hours",
         {{"activityDateFrom", at(3, 5)}, {"UTCOffset", -5.0 / 24}},
         toDoAndTimed,
         {2, 3, 4}},
        {"dates the wrong way round are swapped",
         {{"activityDateFrom", at(3, 6)}, {"activityDateTo", at(3, 5)}, {"isToDo", true}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.IsToDo='Y' AND AD.ActDateTime >= :activityDateTo and "
                              "AD.ActDateTime <:activityDateFrom+1"),
         {4, 5}},
        {"timed activities only, by their UTC stamps",
         {{"activityDateFrom", at(3, 5)}, {"activityDateTo", at(3, 5)}, {"UTCOffset", -5.0 / 24}, {"isToDo", false}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.IsToDo='N' AND AD.ActDateTime Between :activityTimestampFrom and "
                              ":activityTimestampTo"),
         {2, 3}},
        {"record number ignores the other criteria",
         {{"recNo", qint64(2)}, {"subject", "nothing like it"}, {"activityDateFrom", at(1, 1)}, {"profileNo", qint64(101)}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency + QStringLiteral(" AND A.ActivityNo=:RecNo"),
         {2}},
        {"completed: reminders and notes with a completion, and every mailer",
         {{"completed", true}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND ((A.ActType_LinkNo in (0, 1) and AD.CompletionDate is not null) or "
                              "(A.ActType_LinkNo>1))"),
         {2, 7}},
        {"types as a list", {{"activityType", "1,2"}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.ActType_LinkNo in (:activityType_1,:activityType_2)"),
         {6, 7}},
        {"subject starts with the text by default, in any case", {{"subject", "meet"}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.SubjectUpper starting with Upper(:subject)"),
         {2}},
        {"several owners", {{"assignedTo", "agent2,nobody"}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.UserName in (:assignedTo_1,:assignedTo_2)"),
         {3, 4, 5, 7}},
        {"creation day, priority, reminder type, creator and privacy",
         {{"createDateFrom", at(3, 1)}, {"createDateTo", at(3, 1)}, {"priority", 1}, {"reminderType", "pho"},
          {"createdBy", "agent1"}, {"isPrivate", false}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.CreateDate >= :createDateFrom and A.CreateDate <:createDateTo+1 AND "
                              "A.Priority=:priority AND Upper(A.SubCategory) starting with Upper(:reminderType) AND "
                              "(A.Private='0' or A.Private IS NULL) AND A.CreateUser = Upper(:createdBy)"),
         {1}},
        {"profile, res card and inactive profiles",
         {{"profileNo", qint64(102)}, {"resCardNo", qint64(301)}, {"profileIsActive", false}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND A.Profile_LinkNo=:profileNo AND A.Rescard_LinkNo=:resCardNo AND "
                              "(P.IsActive='N' or P.IsActive is NULL)"),
         {2}},
        {"alarms due by a time",
         {{"alarmUTC", at(3, 5, 4, 10)}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND AD.ALARMDATETIME <= CAST(:alarmUTC AS TIMESTAMP)"),
         {1}},
        {"alarms firing an hour early",
         {{"alarmUTC", at(3, 5, 3, 10)}, {"alarmUTC_ExtraOffsetHrs", 1}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND AD.ALARMDATETIME <= DATEADD(HOUR, 1, CAST(:alarmUTC AS TIMESTAMP))"),
         {1}},
        {"linked res cards", {{"hasLinkedResCards", true}, {"hasLinkedInvoices", true}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency + QStringLiteral(" AND A.ResCard_LinkNo is not NULL"),
         {2}},
        {"linked invoices without invoice columns", {{"hasLinkedInvoices", true}},
         select + ActivityFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND exists (select * from ActivityInvoice where Activity_LinkNo=A.ActivityNo)"),
         {6}},
        {"linked invoices with invoice columns",
         {{"hasLinkedInvoices", true}, {"includeCols", "activityNo,inv_invoiceNo"}},
         QStringLiteral("Select  A.activityNo,IA.Invoice_LinkNo inv_invoiceNo from ") + ActivityFrom + InvoiceJoins
             + QStringLiteral(" Where ") + Agency + QStringLiteral(" AND IA.Activity_LinkNo is not NULL"),
         {6}},
        {"one invoice drives the query", {{"invoiceNo", qint64(401)}},
         select + InvoiceFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND IA.Invoice_LinkNo=:invoiceNo AND IA.Agency_LinkNo=:Agency_LinkNo AND "
                              "I.Agency_LinkNo=:Agency_LinkNo"),
         {6}},
        {"another agency's invoice finds nothing", {{"invoiceNo", qint64(402)}}, {}, {}},
        {"a range of invoice numbers", {{"invoiceNoMin", qint64(400)}, {"invoiceNoMax", qint64(402)}},
         select + InvoiceFrom + QStringLiteral(" Where ") + Agency
             + QStringLiteral(" AND IA.Agency_LinkNo=:Agency_LinkNo AND I.Agency_LinkNo=:Agency_LinkNo AND "
                              "IA.Invoice_LinkNo Between :invoiceNoMin and :invoiceNoMax"),
         {6}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Values params = c.params;
        bool includeGiven = false;
        for (const auto &[name, value] : params)
            includeGiven = includeGiven || QLatin1String(name) == QLatin1String("includeCols");
        if (!includeGiven)
            params.emplace_back("includeCols", "activityNo");
        setParams(m_module, params);
        if (!c.sql.isEmpty()) {
            EXPECT_EQ(m_module.PrepareQuery(), c.sql);
        }
        // PrepareQuery writes derived parameters, such as the UTC stamps, into the same set.
        // Setting the criteria afresh lets GetData start from the plain request.
        setParams(m_module, params);
        EXPECT_EQ(keysOf(m_module.GetData(&m_module.GetParams())), c.keys);
    }
}

// The offset is a fraction of a day, so -5.0 / 24 is five hours behind UTC. Local midnight on 5
// March minus that offset is 05:00:00 UTC, and the end is one second before the next local
// midnight.
TEST_F(TdmServerActivityQueryTest, ActivityDaysBecomeTheUtcStampsOfTheUsersLocalDays)
{
    setParams(m_module, {{"activityDateFrom", at(3, 5)}, {"UTCOffset", -5.0 / 24}});
    m_module.PrepareQuery();
    EXPECT_EQ(m_module.GetParams().paramByName("activityTimestampFrom").asDateTime().toString(Qt::ISODate),
              "2026-03-05T05:00:00Z");
    EXPECT_EQ(m_module.GetParams().paramByName("activityTimestampTo").asDateTime().toString(Qt::ISODate),
              "2026-03-06T04:59:59Z");
}

TEST_F(TdmServerActivityQueryTest, WhatTheUserMaySeeDependsOnTheirLimits)
{
    struct Case
    {
        const char *name;
        std::function<void(TBaseDatabaseDataModule &)> limit;
        qint64 agency;
        Values params;
        QList<qint64> keys;
    };
    // Own-activities limit 1 replaces the requested owner: asking for AGENT2 still gives 1, 2 and
    // 6 of AGENT1. Under limit 2, activities 1, 3 and 6 pass because profile 101 has agent 501,
    // and 4 because its profile is no client; 2 has a client without that agent, and 5 and 7 have
    // no profile. Authorization 1 drops 3, private to AGENT2, but keeps 6, private to the user.
    const Case cases[] = {
        {"own activities only, whoever the request names",
         [](TBaseDatabaseDataModule &s) { s.KSUserPermissions().SetViewOwnActivitiesOnly(1); }, 1,
         {{"assignedTo", "AGENT2"}}, {1, 2, 6}},
        {"own activities only, naming oneself",
         [](TBaseDatabaseDataModule &s) { s.KSUserPermissions().SetViewOwnActivitiesOnly(1); }, 1,
         {{"assignedTo", "agent1"}}, {1, 2, 6}},
        {"activities of the own agents' profiles and of non-client profiles",
         [](TBaseDatabaseDataModule &s) {
             s.KSUserPermissions().SetViewOwnActivitiesOnly(2);
             s.KSUserPermissions().SetDefAgentProfile_LinkNo(501);
         },
         1, {}, {1, 3, 4, 6}},
        {"own profiles without any allowed agent",
         [](TBaseDatabaseDataModule &s) { s.KSUserPermissions().SetViewOwnActivitiesOnly(2); }, 1, {}, {4}},
        {"level 1 sees no private activity of another user, and their own",
         [](TBaseDatabaseDataModule &s) { s.SetUserAuthorization(1); }, 1, {}, {1, 2, 4, 5, 6, 7}},
        {"level 1 naming themself keeps their own private activities",
         [](TBaseDatabaseDataModule &s) { s.SetUserAuthorization(1); }, 1, {{"assignedTo", "AGENT1"}}, {1, 2, 6}},
        {"another agency", [](TBaseDatabaseDataModule &) {}, 2, {}, {8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The limits change the session itself, so sharing one between cases would let them add
        // up.
        auto session = makeSession(c.agency);
        c.limit(*session);
        TdmServerActivityQuery module;
        module.SetDatabaseDM(session.get());
        setParams(module, c.params);
        EXPECT_EQ(keysOf(module.GetData(&module.GetParams())), c.keys);
    }
}

TEST_F(TdmServerActivityQueryTest, DirectJsonPathWritesTheJoinedColumns)
{
    const QString text = m_module.GetDataJSON(
        R"({"activityType": "0,1", "profileNo": 101, "SortBy": "activityNo", "excludeCols": "remarks"})");
    DataSet rows;
    TDatasetJSONConverter::JSONToDataset(text, rows);
    ASSERT_EQ(rows.recordCount(), 3);
    rows.last();
    EXPECT_EQ(rows.fieldByName("activityNo").asLargeInt(), 6);
    EXPECT_EQ(rows.fieldByName("profileName").asString(), "Alice Client");
    EXPECT_EQ(rows.fieldByName("invoiceNumber").asLargeInt(), 9001);
    EXPECT_EQ(rows.fieldByName("name").asString(), "Alice Client");
    EXPECT_EQ(rows.fieldByName("inv_invoiceNo").asLargeInt(), 401);
    EXPECT_TRUE(rows.fieldByName("actDateTimeLocal").isNull());
    rows.first();
    EXPECT_EQ(rows.fieldByName("activityNo").asLargeInt(), 1);
    EXPECT_EQ(rows.fieldByName("alarmMinOffset").asInteger(), 30);
    EXPECT_EQ(rows.fieldByName("actDateTime").asDateTime(), at(3, 5, 4, 30));

    // A union of to-do items and timed activities sorted on the same path.
    const QString unionText = m_module.GetDataJSON(
        R"({"activityDateFrom": "2026-03-05T00:00:00", "UTCOffset": -0.208333333333, "SortBy": "subject"})");
    // The offset is -5/24 cut after twelve decimals, which puts the unrounded end of the day a
    // tiny fraction of a second before 04:59:59. It has to be rounded, or activity 3 on that last
    // second would be lost.
    DataSet unionRows;
    TDatasetJSONConverter::JSONToDataset(unionText, unionRows);
    // Kept in row order, as the order is under test. The to-do item Pack bags falls between two
    // timed activities, so the union must be sorted as a whole.
    QStringList subjects;
    for (unionRows.first(); !unionRows.eof(); unionRows.next())
        subjects << unionRows.fieldByName("subject").asString();
    EXPECT_EQ(subjects, (QStringList{"Meet Bob", "Pack bags", "Secret plan"}));
}

// The profile query first finds the profiles, then the activity query is limited to them. The
// counter shows how many activity statements that takes, down to none when no profile matches.
TEST_F(TdmServerActivityQueryTest, ProfileCriteriaRestrictTheActivitiesThroughTheProfileQuery)
{
    TdmServerActivityQuery::SetProfileQueryFactory([] { return std::make_unique<TdmServerTestProfileQuery>(); });
    CountingActivityQuery module;
    module.SetDatabaseDM(m_session.get());
    const auto setProfileName = [&module](const QString &name) {
        setParams(module, {});
        module.GetParamDefs()
            .ParamDefByName(QStringLiteral("profileQuery"))
            .ChildDefs()
            ->Params()
            .paramByName(QStringLiteral("profileName"))
            .setValue(name);
    };

    setProfileName(QStringLiteral("alice"));
    EXPECT_EQ(keysOf(module.GetData(&module.GetParams())), (QList<qint64>{1, 3, 6}));
    EXPECT_EQ(module.statements, 1);

    // The record-number list of the same request applies the criteria in its one statement.
    RecNoArray list;
    // Uses the criteria still held from the GetData call above. The list is compared as returned,
    // so its order counts too.
    module.GetRecNoList(&module.GetParamDefs(), {}, list, QStringLiteral("activityNo"));
    EXPECT_EQ(list, (RecNoArray{1, 3, 6}));

    // The JSON request takes the dataset path, where the criteria apply.
    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(module.GetDataJSON(R"({"profileQuery": {"profileName": "bob"}})"), fromJson);
    EXPECT_EQ(keysOf(fromJson), (QList<qint64>{2}));

    module.statements = 0;
    setProfileName(QStringLiteral("nobody"));
    EXPECT_EQ(module.GetData(&module.GetParams()).recordCount(), 0);
    EXPECT_EQ(module.statements, 0) << "no profile matches: the activity query does not run";

    // Built with true, the module has no profileQuery parameter, which ends the nesting of queries
    // inside each other.
    TdmServerActivityQuery nested(true);
    EXPECT_EQ(TVelorParamDefs::FindParam(&nested.GetParamDefs(), QStringLiteral("profileQuery")), nullptr);
}

TEST_F(TdmServerActivityQueryTest, ProfileQueryIsNestedWithoutAnySetUpAndKeepsTheAgenciesApart)
{
    const auto setProfileType = [](TdmServerActivityQuery &module, const QString &types) {
        setParams(module, {});
        module.GetParamDefs()
            .ParamDefByName(QStringLiteral("profileQuery"))
            .ChildDefs()
            ->Params()
            .paramByName(QStringLiteral("profileType"))
            .setValue(types);
    };
    struct Case
    {
        const char *types;
        QList<qint64> activities;
    };
    const Case cases[] = {{"I", {1, 3, 6}}, {"C,V", {2, 4}}, {"S", {}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.types);
        setProfileType(m_module, QLatin1String(c.types));
        EXPECT_EQ(keysOf(m_module.GetData(&m_module.GetParams())), c.activities);
    }

    DataSet fromJson;
    TDatasetJSONConverter::JSONToDataset(m_module.GetDataJSON(R"({"profileQuery": {"profileType": "C"}})"), fromJson);
    EXPECT_EQ(keysOf(fromJson), (QList<qint64>{2}));

    // The same criteria in the other agency find its own profile's activity only.
    auto session = makeSession(2);
    TdmServerActivityQuery other;
    other.SetDatabaseDM(session.get());
    setProfileType(other, QStringLiteral("I"));
    EXPECT_EQ(keysOf(other.GetData(&other.GetParams())), (QList<qint64>{8}));

    // The nested profile query holds no nested groups, so no activity query nests inside it again.
    const TVelorParamDefs *profileParams = m_module.GetParamDefs().ParamDefByName(QStringLiteral("profileQuery")).ChildDefs();
    for (const char *group : {"activityQuery", "activityQueryExclude", "resCardQuery", "invoiceQuery"})
        EXPECT_EQ(TVelorParamDefs::FindParam(profileParams, QLatin1String(group)), nullptr) << group;
}

// Matching profile keys are passed on in chunks of at most 1000 with one activity statement each,
// and the rows of all chunks must end up in one result.
TEST_F(TdmServerActivityQueryTest, ManyMatchingProfilesRunTheQueryOncePerThousand)
{
    run("execute block as declare i integer = 1; begin "
        "while (i <= 2500) do begin "
        "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (10000 + :i, 'I', 'Bulk', 1); "
        "i = i + 1; end end");
    // The two activities hang on the first and the last bulk profile, 10001 and 12500, so a lost
    // first chunk or short last chunk shows. Without a date-time row, they are found thanks to the
    // left join.
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PROFILE_LINKNO, AGENCY_LINKNO) "
        "values (20, 1, 'First bulk', 10001, 1)");
    run("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, SUBJECT, PROFILE_LINKNO, AGENCY_LINKNO) "
        "values (21, 1, 'Last bulk', 12500, 1)");
    TdmServerActivityQuery::SetProfileQueryFactory([] { return std::make_unique<TdmServerTestProfileQuery>(); });
    CountingActivityQuery module;
    module.SetDatabaseDM(m_session.get());
    setParams(module, {});
    module.GetParamDefs().ParamDefByName(QStringLiteral("profileQuery")).ChildDefs()->Params()
        .paramByName(QStringLiteral("profileName")).setValue(QStringLiteral("Bulk"));

    EXPECT_EQ(keysOf(module.GetData(&module.GetParams())), (QList<qint64>{20, 21}));
    EXPECT_EQ(module.statements, 3) << "2500 profiles in chunks of 1000, 1000 and 500";

    // The suite shares its rows, so leaving these would change the keys expected elsewhere. A
    // failed EXPECT does not end the test, so this still runs. Activities go before the profiles
    // they refer to.
    run("delete from ACTIVITY where ACTIVITYNO in (20, 21)");
    run("delete from PROFILE where PROFILENO > 10000");
}
