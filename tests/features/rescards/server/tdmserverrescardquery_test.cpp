/*
 * Checks the SQL text that the query module builds from a JSON request and the res cards which
 * that text finds in a seeded database. The rows are seeded once for the suite: a small hand-made
 * set in agency 1, a lookalike in agency 2 and a bulk set in agency 3. A test passes its request
 * to setRequest, calls GetData with the module's own parameters and compares what comes back by
 * res card number. The hand-made set is read through the fixture's m_module, while the bulk set
 * needs a session of agency 3 and a module that records its statements.
 */
#include "features/rescards/server/tdmserverrescardquery.h"

#include "data/userpermissions.h"

#include "server/querymoduletest.h"
#include "common/failureof.h"

#include <algorithm>

namespace {

using RecordingResCardQuery = RecordingQuery<TdmServerResCardQuery>;

} // namespace

class TdmServerResCardQueryTest : public QueryModuleTest<TdmServerResCardQuery>
{
protected:
    // GoogleTest calls this once before the first test of the suite. A test that inserted or
    // deleted rows would therefore change what the tests after it find.
    static void SetUpTestSuite()
    {
        ServerModuleFixture::SetUpTestSuite();
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, ISACTIVE, AGENCY_LINKNO) "
            "values (101, 'I', 'Adams, Ann', 900, 'Y', 1)");
        // Profile 102 differs from 101 in its primary agent, so a search for agent 900 finds 501
        // and 502 but not 503. Agent 901 has no profile row here and serves only as another
        // number.
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, ISACTIVE, AGENCY_LINKNO) "
            "values (102, 'C', 'Baker Corp', 901, 'N', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (900, 'A', 'Agent Nine', 1)");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PRIMARYAGENT_LINKNO, AGENCY_LINKNO) "
            "values (201, 'I', 'Adams, Zed', 900, 2)");
        // Res cards 501 and 502 of 101, 503 of 102; 551 of agency 2 looks like 501.
        const auto resCard = [](int no, int profile, const char *title, const char *agent, int agency) {
            // The title is quoted in the statement and the agent is not, so the text "NULL" for
            // the agent becomes an SQL null and "900" a number.
            run(QStringLiteral("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, CREATEAGENT_LINKNO, STATUS, "
                               "AGENCY_LINKNO) values (%1, %2, '%3', %4, 0, %5)")
                    .arg(no).arg(profile).arg(QLatin1String(title), QLatin1String(agent)).arg(agency));
        };
        resCard(501, 101, "Paris", "900", 1);
        resCard(502, 101, "Rome", "901", 1);
        // With no creating agent, 503 matches no agent number and drops out as soon as a user may
        // see only his own res cards.
        resCard(503, 102, "Paris", "NULL", 1);
        resCard(551, 201, "Paris", "900", 2);
        const auto destination = [](int no, int resCard, const char *name, int agency) {
            run(QStringLiteral("insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, "
                               "AGENCY_LINKNO) values (%1, %2, '%3', %4)")
                    .arg(no).arg(resCard).arg(QLatin1String(name)).arg(agency));
        };
        // Names are stored in capitals while the request asks for "italy", so the search has to
        // ignore case. 501 gets two destinations to show doubled rows, and 503 gets none to show
        // that a left join keeps it.
        destination(1, 501, "FRANCE", 1);
        destination(2, 501, "ITALY", 1);
        destination(3, 502, "ITALY", 1);
        destination(4, 551, "ITALY", 2);
        // 501 has two reservations (one invoiced), 503 one; totals in whole hundredths.
        const auto reservation = [](int no, int resCard, const char *confirmation, int fare, int agency) {
            // %4 stands twice, for the fare and for a commission of a tenth: 10000 gives 1000. The
            // confirmation status is 2 throughout because the confirmed total adds up only
            // reservations of that status.
            run(QStringLiteral("insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, CONFIRMATIONNUMBER, "
                               "CALCTOTALFARE, CALCTOTALCOMM, RESCONFSTATUS_LINKNO, AGENCY_LINKNO) "
                               "values (%1, %2, '%3', %4, %4 / 10, 2, %5)")
                    .arg(no).arg(resCard).arg(QLatin1String(confirmation)).arg(fare).arg(agency));
        };
        reservation(601, 501, "ABC1", 10000, 1);
        reservation(602, 501, "ABC2", 5000, 1);
        reservation(603, 503, "XYZ", 7000, 1);
        reservation(651, 551, "ABC1", 10000, 2);
        run("insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "AGENCY_LINKNO) values (701, '2026-03-10', 1, 1, 'S', 101, 1)");
        // No pay status is given here. The checked statements compare both statuses with <>'V',
        // which a null would not pass, so finding 501 relies on what the table fills in by itself.
        run("insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, AGENCY_LINKNO) "
            "values (711, 701, 601, 10000, 1)");
        // Providers: 601's departs from YVR (Vancouver); 603's has the name Vancouver under another code.
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, DEPARTCITYCODE, DEPARTCITYNAME, "
            "AGENCY_LINKNO) values (801, 601, 'YVR', 'Vancouver', 1)");
        run("insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, DEPARTCITYCODE, DEPARTCITYNAME, "
            "AGENCY_LINKNO) values (802, 603, 'LAX', 'Vancouver', 1)");

        // Change log: 501 created and 502 updated in February 2026, 503 created in 2025; 551 of agency 2.
        const auto logged = [](const char *time, const char *action, int recNo, int agency) {
            run(QStringLiteral("insert into CHANGELOG (TABLENAME, TIME_STAMP, LOGACTION, RECNO, AGENCY_LINKNO) "
                               "values ('RESCARD', '%1', '%2', %3, %4)")
                    .arg(QLatin1String(time), QLatin1String(action)).arg(recNo).arg(agency));
        };
        logged("2026-02-01 10:00:00", "Create", 501, 1);
        logged("2026-02-02 11:00:00", "Update", 502, 1);
        // Lies before the 2026 range of the modification tests, so 503 must be missing there
        // although it has a log row.
        logged("2025-05-01 09:00:00", "Create", 503, 1);
        logged("2026-02-01 10:00:00", "Create", 551, 2);

        // Agency 3: 2500 profiles 10001…12500 named 'Bulk …' with one res card each.
        insertBulkProfilesWithResCards("I", "'Trip'");
    }
};

TEST_F(TdmServerResCardQueryTest, StatementsOfTheEdgeCasesAreTheCheckedTextsAndFindTheCheckedResCards)
{
    // Each case holds the request, the whole statement and the res card number of every row
    // expected, so 501 with its two destinations counts twice in {501, 501, 502, 503}. In the
    // depart city case a search by name would also bring 503, whose provider is called Vancouver
    // but has the code LAX. In the last case 501 passes the limit of 12000 with 10000 + 5000 =
    // 15000, while 503, also titled Paris, has only 7000.
    const StatementCase cases[] = {
        {"destination given: inner join and distinct",
         R"({"includeCols": "resCardNo,rc_tripTitle", "destination": "italy"})",
         "Select DISTINCT R.ResCardNo,R.TripTitle rc_tripTitle from ResCard R \r\n Join ResCardDestination"
         " RD On RD.ResCard_LinkNo=R.ResCardNo and RD.Agency_LinkNo=:AgencyNo Where R.Agency_LinkNo=:Agenc"
         "yNo AND Upper(RD.Destination) = Upper(:destination)",
         {501, 502}},
        {"destination column alone: left join",
         R"({"includeCols": "resCardNo,rc_destination"})",
         "Select DISTINCT R.ResCardNo,RD.Destination rc_destination from ResCard R \r\n Left Join ResCardD"
         "estination RD On RD.ResCard_LinkNo=R.ResCardNo Where R.Agency_LinkNo=:AgencyNo",
         {501, 501, 502, 503}},
        {"depart city code wins over its name",
         R"({"includeCols": "resCardNo", "SPDepartCityCode": "YVR", "SPDepartCityName": "Vancouver"})",
         "Select DISTINCT R.ResCardNo from ResCard R \r\n Left Join resCardReservation RR On RR.ResCard_Li"
         "nkNo=R.ResCardNo\r\n Left Join ResCardProvider RP On RP.Reservation_LinkNo=RR.ReservationNo Wher"
         "e R.Agency_LinkNo=:AgencyNo AND RP.DepartCityCode = :SPDepartCityCode",
         {501}},
        {"issue date from alone: invoiced decides",
         R"({"includeCols": "resCardNo", "reservationInvoiceIssueDateFrom": "2026-01-01", "reservationInvoiced": true})",
         "Select DISTINCT R.ResCardNo from ResCard R \r\n Join resCardReservation RR On RR.ResCard_LinkNo="
         "R.ResCardNo and RR.Agency_LinkNo=:AgencyNo Where R.Agency_LinkNo=:AgencyNo AND exists (select * "
         "from Booking B where B.Reservation_LinkNo=RR.ReservationNo and B.ClientPayStatus_LinkCode<>'V' a"
         "nd B.VendorPayStatus_LinkCode<>'V')",
         {501}},
        {"issue date range",
         R"({"includeCols": "resCardNo", "reservationInvoiceIssueDateFrom": "2026-03-01", "reservationInvoiceIssueDateTo": "2026-03-31"})",
         "Select DISTINCT R.ResCardNo from ResCard R \r\n Join resCardReservation RR On RR.ResCard_LinkNo="
         "R.ResCardNo and RR.Agency_LinkNo=:AgencyNo Where R.Agency_LinkNo=:AgencyNo AND exists (Select * "
         "from Booking B Join Invoice I On I.InvoiceNo=B.Invoice_LinkNo Where I.IssueDate Between :reserva"
         "tionInvoiceIssueDateFrom and :reservationInvoiceIssueDateTo And I.Agency_LinkNo=RR.Agency_LinkNo"
         " And B.Reservation_LinkNo=RR.ReservationNo and B.ClientPayStatus_LinkCode<>'V' and B.VendorPaySt"
         "atus_LinkCode<>'V')",
         {501}},
        {"profile primary agent: inner profile join",
         R"({"includeCols": "resCardNo,pr_name", "profilePrimaryAgent": 900})",
         "Select  R.ResCardNo,P.Name pr_name from ResCard R \r\n Join Profile P On P.ProfileNo=R.Profile_L"
         "inkNo Where R.Agency_LinkNo=:AgencyNo AND P.PrimaryAgent_LinkNo=:profilePrimaryAgent",
         {501, 502}},
        {"trip title and confirmed total range",
         R"({"includeCols": "resCardNo,rc_confirmedTotal", "tripName": "paris", "confirmedTotalFareFrom": 12000})",
         "Select  R.ResCardNo,(select Coalesce(Sum(RCR.calctotalfare), 0) from RescardReservation RCR wh"
         "ere   RCR.Rescard_LinkNo=R.ResCardNo and RCR.ResConfStatus_LinkNo+0=2) rc_confirmedTotal from Re"
         "sCard R  Where R.Agency_LinkNo=:AgencyNo AND Upper(R.TripTitle) = Upper(:tripName) AND (select s"
         "um(CalcTotalFare) from rescardreservation where rescard_linkno=r.rescardno)>=:confirmedTotalFare"
         "From",
         {501}},
    };
    expectStatementsAndKeys(cases);
}

// Reads the whole result first and then compares each window with a slice of it. The requests ask
// for no sort, so this needs the database to deliver the rows in the same order in every run.
TEST_F(TdmServerResCardQueryTest, RowWindowIsFetchedByTheDatabaseAndEqualsTheWindowOfAllRows)
{
    setRequest(m_module, R"({"includeCols": "resCardNo,rc_destination"})");
    DataSet &all = m_module.GetData(&m_module.GetParams());
    QStringList allRows;
    for (all.first(); !all.eof(); all.next())
        allRows << all.fieldByName(QStringLiteral("resCardNo")).asString() + u'/' + all.fieldByName(QStringLiteral("rc_destination")).asString();
    // Two rows of 501 and one each of 502 and 503. The test stops on another number, since slices
    // of a wrong result would prove nothing.
    ASSERT_EQ(allRows.size(), 4);

    struct Case
    {
        const char *name;
        const char *request;
        const char *rowsClause;
        qsizetype first;
        qsizetype count;
    };
    // StartingRow counts from 1 and `first` from 0, so StartingRow 2 goes with first 1. The last
    // row of the clause is start + count - 1: 2 + 2 - 1 = 3. With TopRows 3 the window 2 to 6 is
    // cut back to 2 to 3. The last window asks for rows 4 to 13 and gets the one row that is left.
    const Case cases[] = {
        {"two from the second", R"({"includeCols": "resCardNo,rc_destination", "StartingRow": 2, "RowCount": 2})",
         " ROWS 2 TO 3", 1, 2},
        {"top rows cut the window", R"({"includeCols": "resCardNo,rc_destination", "StartingRow": 2, "RowCount": 5, "TopRows": 3})",
         " ROWS 2 TO 3", 1, 2},
        {"window past the end", R"({"includeCols": "resCardNo,rc_destination", "StartingRow": 4, "RowCount": 10})",
         " ROWS 4 TO 13", 3, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        setRequest(m_module, c.request);
        DataSet &rows = m_module.GetData(&m_module.GetParams());
        QStringList found;
        for (rows.first(); !rows.eof(); rows.next())
            found << rows.fieldByName(QStringLiteral("resCardNo")).asString() + u'/' + rows.fieldByName(QStringLiteral("rc_destination")).asString();
        EXPECT_EQ(found, allRows.mid(c.first, c.count));
        // The clause has to close the statement; equal rows alone would not show whether the
        // database or the module did the cutting.
        EXPECT_TRUE(m_module.MainQuery().sql().endsWith(QLatin1String(c.rowsClause))) << m_module.MainQuery().sql().toStdString();
    }
}

TEST_F(TdmServerResCardQueryTest, ProfileCriteriaOfTwoThousandFiveHundredProfilesRunThreeChunksAndReturnAllRows)
{
    auto session = makeSession(3);
    RecordingResCardQuery module;
    module.SetDatabaseDM(session.get());
    setRequest(module, R"({"includeCols": "resCardNo", "profileQuery": {"ProfileName": "bulk", "profileNameCombo": 5}})");
    // The rows come from several statements, so they are sorted before they are compared with the
    // ascending list below.
    const QList<qint64> found = sortedKeys(module.GetData(&module.GetParams()));
    ASSERT_EQ(module.statements.size(), 3);
    const qsizetype keysPerRun[] = {1000, 1000, 500};
    // The statement selects one column, so its commas stand only between the profile keys: 999
    // commas mean 1000 keys.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(module.statements.at(run).count(u',') + 1, keysPerRun[run]);
    QList<qint64> expected;
    for (qint64 key = 20001; key <= 22500; ++key)
        expected << key;
    EXPECT_EQ(found, expected);

    // The agency's own rows only: agency 1 finds none of them.
    setRequest(m_module, R"({"includeCols": "resCardNo", "profileQuery": {"ProfileName": "bulk", "profileNameCombo": 5}})");
    // A profile search that matches nobody must give no rows. If the empty key list merely dropped
    // the condition, the three res cards of agency 1 would come back.
    EXPECT_EQ(m_module.GetData(&m_module.GetParams()).recordCount(), 0);
}

TEST_F(TdmServerResCardQueryTest, OwnResCardsOnlyShowsTheResCardsOfTheAllowedAgents)
{
    TKSUserPermissions &permissions = m_session->KSUserPermissions();
    // Agent 900 created 501 in this agency and 551 in agency 2. Only 501 may appear, so the
    // restriction to own res cards has to work together with the agency condition.
    permissions.SetDefAgentProfile_LinkNo(900);
    permissions.SetViewOwnResCardsOnly(true);
    setRequest(m_module, R"({"includeCols": "resCardNo"})");
    EXPECT_EQ(sortedKeys(m_module.GetData(&m_module.GetParams())), QList<qint64>{501});
    // The message names just the unknown column, not the valid resCardNo beside it.
    EXPECT_EQ(failureOf<Exception>([&] { m_module.GetDataJSON(R"({"includeCols": "resCardNo,rc_nosuch"})"); }),
              "One or more specified Include Columns are invalid: rc_nosuch");
    // Lifts the restriction, so that later requests on this session find 502 and 503 again. The
    // checks above are EXPECTs, so a failed one does not skip this line.
    permissions.SetViewOwnResCardsOnly(false);
}

TEST_F(TdmServerResCardQueryTest, ARequestAskedAgainFindsWhatItsOwnValuesAndTheRightsOfItsTimeFind)
{
    TKSUserPermissions &permissions = m_session->KSUserPermissions();
    permissions.SetDefAgentProfile_LinkNo(900);
    const char *const plain = R"({"includeCols": "resCardNo,rc_tripTitle", "SortBy": "rc_tripTitle", "RowCount": 10})";
    // The steps run in this order on one module, so anything a request leaves behind shows in the
    // next. The first three are the same request under changing rights, the next two differ only
    // in the trip name, and the last two only in the row count. With RowCount 1 the sorted titles
    // are Paris (501), Paris (503), Rome (502), and the lower key 501 comes first.
    const struct
    {
        const char *request;
        bool ownOnly;
        QList<qint64> keys;
        // Null where the request sorts by the title without including it: the field must then read
        // as null although the rows are ordered by it.
        const char *firstTitle;
    } steps[] = {
        {plain, false, {501, 502, 503}, "Paris"},
        {plain, true, {501}, "Paris"},
        {plain, false, {501, 502, 503}, "Paris"},
        {R"({"includeCols": "resCardNo,rc_tripTitle", "tripName": "rome", "SortBy": "rc_tripTitle", "RowCount": 10})",
         false, {502}, "Rome"},
        {R"({"includeCols": "resCardNo,rc_tripTitle", "tripName": "paris", "SortBy": "rc_tripTitle", "RowCount": 10})",
         false, {501, 503}, "Paris"},
        {R"({"includeCols": "resCardNo", "SortBy": "rc_tripTitle", "RowCount": 10})", false, {501, 502, 503}, nullptr},
        {R"({"includeCols": "resCardNo", "SortBy": "rc_tripTitle", "RowCount": 1})", false, {501}, nullptr},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(std::string(step.request) + (step.ownOnly ? " (own res cards only)" : ""));
        permissions.SetViewOwnResCardsOnly(step.ownOnly);
        setRequest(m_module, step.request);
        DataSet &rows = m_module.GetData(&m_module.GetParams());
        EXPECT_EQ(sortedKeys(rows), step.keys);
        rows.first();
        if (step.firstTitle)
            EXPECT_EQ(rows.fieldByName(QStringLiteral("rc_tripTitle")).asString(), QLatin1String(step.firstTitle));
        else
            EXPECT_TRUE(rows.fieldByName(QStringLiteral("rc_tripTitle")).isNull());
    }
    permissions.SetViewOwnResCardsOnly(false);

    // A key list made in between leaves the module as it needs it; the same request then finds the same again.
    setRequest(m_module, plain);
    // The result is not looked at. The call only puts the module into the state after a full
    // query, so that the key list for "rome" has something to disturb.
    m_module.GetData(&m_module.GetParams());
    EXPECT_EQ(m_module.GetRecNoListJSON(R"({"tripName": "rome"})", QStringLiteral("resCardNo")), R"({"values":[502]})");
    setRequest(m_module, plain);
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    EXPECT_EQ(sortedKeys(rows), (QList<qint64>{501, 502, 503}));
    rows.first();
    EXPECT_EQ(rows.fieldByName(QStringLiteral("rc_tripTitle")).asString(), QLatin1String("Paris"));
}

TEST_F(TdmServerResCardQueryTest, ModificationDatesFindTheChangedResCardsAndTellCreatedFromUpdated)
{
    setRequest(m_module, R"({"includeCols": "resCardNo,rc_modifyStatus,rc_StatusDateTime",
                             "modifyDateFrom": "2026-01-01", "modifyDateTo": "2026-12-31"})");
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    QStringList found;
    for (rows.first(); !rows.eof(); rows.next()) {
        found << rows.fieldByName(QStringLiteral("resCardNo")).asString() + u'/'
                + rows.fieldByName(QStringLiteral("rc_modifyStatus")).asString() + u'/'
                + rows.fieldByName(QStringLiteral("rc_StatusDateTime")).asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    }
    found.sort();
    // Status 0 stands for the "Create" entry and 1 for the "Update" entry, each with the time of
    // its log row. The texts were sorted because the request asks for no order.
    EXPECT_EQ(found, (QStringList{"501/0/2026-02-01 10:00", "502/1/2026-02-02 11:00"}));

    // Only a start date: the same res cards, the status left empty (its sub-selects need both dates).
    setRequest(m_module, R"({"includeCols": "resCardNo,rc_modifyStatus", "modifyDateFrom": "2026-01-01"})");
    DataSet &fromOnly = m_module.GetData(&m_module.GetParams());
    EXPECT_EQ(sortedKeys(fromOnly), (QList<qint64>{501, 502}));
    // The key check above makes sure that this loop has two rows to look at.
    for (fromOnly.first(); !fromOnly.eof(); fromOnly.next())
        EXPECT_TRUE(fromOnly.fieldByName(QStringLiteral("rc_modifyStatus")).isNull());
}

TEST_F(TdmServerResCardQueryTest, PageOfASortedRequestIsThatSliceOfTheWholeSortedResult)
{
    auto session = makeSession(3);
    RecordingResCardQuery module;
    module.SetDatabaseDM(session.get());
    // Agency 3: res card 20000 + i of the profile 'Bulk i', every one titled 'Trip', none with a destination.
    QList<qint64> byKey;
    for (qint64 key = 20001; key <= 22500; ++key)
        byKey << key;
    QList<qint64> byClientName = byKey;
    // The names compare as text, not as numbers: 20010 is "Bulk 10" and comes before 20002, "Bulk
    // 2". The expected list therefore starts 20001, 20010, 20100, 21000, 21001.
    std::sort(byClientName.begin(), byClientName.end(), [](qint64 a, qint64 b) {
        return QStringLiteral("Bulk %1").arg(a - 20000) < QStringLiteral("Bulk %1").arg(b - 20000);
    });
    struct Case
    {
        const char *name;
        const char *columns;
        const char *sortBy;
        QList<qint64> whole;
    };
    // In the first and third case the sorted column is the same for every row, one title or no
    // destination at all, so only the key can keep the pages from overlapping or losing rows.
    const Case cases[] = {
        {"one title for all: the key orders equal titles", "resCardNo,rc_tripTitle", "rc_tripTitle", byKey},
        {"by the client's name, a sub-select", "resCardNo,rc_clientName", "rc_clientName", byClientName},
        {"distinct rows of a joined destination", "resCardNo,rc_destination", "rc_destination", byKey},
    };
    // The first page starts at 0, which has to work like row 1. The last asks for 40 rows from
    // 2481 and gets 20, as the result ends at row 2500.
    const struct
    {
        int startingRow;
        int rowCount;
    } pages[] = {{0, 40}, {1001, 40}, {2481, 40}};
    for (const Case &c : cases) {
        for (const auto &page : pages) {
            SCOPED_TRACE(QStringLiteral("%1, rows from %2").arg(QLatin1String(c.name)).arg(page.startingRow).toStdString());
            setRequest(module, QStringLiteral(R"({"includeCols": "%1", "SortBy": "%2", "StartingRow": %3, "RowCount": %4})")
                                   .arg(QLatin1String(c.columns), QLatin1String(c.sortBy))
                                   .arg(page.startingRow)
                                   .arg(page.rowCount)
                                   .toUtf8()
                                   .constData());
            DataSet &rows = module.GetData(&module.GetParams());
            QList<qint64> found;
            for (rows.first(); !rows.eof(); rows.next())
                found << rows.fieldByName(QStringLiteral("resCardNo")).asLargeInt();
            // Turns the one-based starting row into an index: 1001 becomes 1000, so the page by
            // key holds 21001 to 21040. Both 0 and 1 become index 0.
            EXPECT_EQ(found, c.whole.mid(std::max(page.startingRow, 1) - 1, page.rowCount));
        }
    }

    // A column filled in after the query cannot be ordered by the database: the rows of the window are
    // sorted once fetched.
    setRequest(m_module, R"({"includeCols": "resCardNo,rc_modifyStatus", "modifyDateFrom": "2026-01-01",
                             "modifyDateTo": "2026-12-31", "SortBy": "rc_modifyStatus", "RowCount": 5})");
    DataSet &rows = m_module.GetData(&m_module.GetParams());
    // The status is not known to the database when it cuts the window, so the statement must not
    // try to order by it. RowCount 5 has room for both rows, so sorting the window sorts the whole
    // result here.
    EXPECT_FALSE(m_module.MainQuery().sql().contains(QLatin1String("Order By")));
    QList<qint64> found;
    for (rows.first(); !rows.eof(); rows.next())
        found << rows.fieldByName(QStringLiteral("resCardNo")).asLargeInt();
    EXPECT_EQ(found, (QList<qint64>{501, 502})) << "created first, then updated";
}
