// The res card statistics reports recorded over seeded res cards: agent statistics by cycle, vendor and status,
// the reservation cycle report, the final payment report and the close ratio reports on confirmed and on invoiced
// reservations.

#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/recordedtexts.h"
#include "features/reports/ui/tfmresagentstatrep.h"
#include "features/reports/ui/tfmrescloseratioinvrep.h"
#include "features/reports/ui/tfmrescloserationrep.h"
#include "features/reports/ui/tfmrescyclerep.h"
#include "features/reports/ui/tfmresfinalpymntrep.h"
#include "features/settings/client/cachesessionfixture.h"
#include "features/settings/client/settingspicklists.h"
#include "render/recordedreport.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>

using namespace RecordedTexts;

namespace {

// Line after line as printed: the page first, then the height on it.
double printedAt(const PlacedText &text)
{
    // Packs page and height into one sortable number: a text at height 5 on page 2 gives 205 and
    // comes after one at height 90 on page 1, which gives 190. The order holds while heights on a
    // page stay below 100.
    return text.page * 100 + text.y;
}

} // namespace

/// Agents Alice (res cards 610-613: three Booked, one Quote; statuses active, active, cancelled, departed; two
/// reservations of Vendor A of 3 and 4 days) and Bob (620-622: BOOKED, Booked, no cycle); the agency's cycles
/// Booked, Quote, Waitlist. Cycle report res cards 630-632, final payment res card 640, close ratio agents Carl
/// (650-653), Dana (660-662), Eve (670), Finn (680-689) and the marketing sources of 690-692.
class RescardStatsReportsTest : public CacheSessionFixture
{
protected:
    // Seeds the rows once for the whole suite. The tests share them and issue no SQL of their own,
    // so changing a seeded row can move the expected numbers of several tests at once.
    static void SetUpTestSuite()
    {
        CacheSessionFixture::SetUpTestSuite();
        // Text and date values arrive already quoted, or as a bare null. The creation date is the
        // same for all cards because the close ratio reports count their days from it: a
        // reservation dated 2024-01-04 gives 3.0 days.
        const QString rescard = QStringLiteral(
            "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, RESCYCLE, STATUS, TRIPSTARTDATE, "
            "TRIPENDDATE, TRIPSOURCE, CREATEDATE, AGENCY_LINKNO) values (%1, %2, %3, %4, %5, %6, %7, %8, '2024-01-01', 1)");
        // Vendor 504 and travel category 2 are fixed for all reservations; the final payment
        // report prints that category as "Hotel". Amounts are stored in hundredths, so 100000 is
        // printed as 1,000.00.
        const QString reservation = QStringLiteral(
            "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
            "STARTDATE, ENDDATE, RESDATE, RESCONFSTATUS_LINKNO, CALCTOTALFARE, CALCTOTALCOMM, ADJUSTMENTTYPE, "
            "CALCTOTALADJUSTMENT, INVOICEOUTOFKSP, FINALPYMNTDUEDATE, CONFIRMATIONNUMBER, AGENCY_LINKNO) values "
            "(%1, %2, 504, 2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, 1)");
        // Here the quotes around the pay status belong to the template, so the bookings table
        // holds a bare letter, unlike the text values of the two templates above.
        const QString booking = QStringLiteral(
            "insert into BOOKING (BOOKINGNO, INVOICE_LINKNO, RESERVATION_LINKNO, TOTALFARE, CLIENTPAYSTATUS_LINKCODE, "
            "AGENCY_LINKNO) values (%1, %2, %3, %4, '%5', 1)");
        // The lookup category may already be there, hence "update or insert"; the items are plain
        // inserts. They are keyed Quote, Waitlist, Booked, so the expected order Booked, Quote,
        // Waitlist cannot come from their numbers. The invoice is issued on 2024-01-08, seven days
        // after the res cards' creation date, which is the 7.0 days expected from the invoiced
        // close ratio report.
        QStringList statements{
            "update or insert into KSPLOOKUPCAT (KSPLOOKUPCATNO, DESCRIPTION, MAXLEN, ISFREEFLOW, AGENCY_LINKNO) "
            "values (23, 'Res Card Cycle', 30, 'Y', 1) matching (KSPLOOKUPCATNO, AGENCY_LINKNO)",
            "insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) values (9001, 23, 'Quote', 1)",
            "insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) values (9002, 23, 'Waitlist', 1)",
            "insert into KSPLOOKUPITEM (KSPLOOKUPITEMNO, KSPLOOKUPCAT_LINKNO, ITEMVALUE, AGENCY_LINKNO) values (9003, 23, 'Booked', 1)",
            "insert into INVOICE (INVOICENO, ISSUEDATE, INVOICENUMBER, BRANCH_LINKNO, INVOICETYPE_LINKCODE, CLIENT_LINKNO, "
            "PAYSTATUS_LINKCODE, AGENCY_LINKNO) values (7001, '2024-01-08', 7001, 0, 'S', 503, 'O', 1)",
        };
        // Profiles with type "A" are used as the agents who created the res cards, "I" as their
        // clients and "V" as the vendor of the reservations.
        const struct
        {
            int number;
            const char *type, *name;
        } profiles[] = {
            {501, "A", "Alice Agent"}, {502, "A", "Bob Agent"},  {503, "I", "Client Cy"},    {504, "V", "Vendor A"},
            {505, "A", "Carl Closer"}, {506, "A", "Dana Dealer"}, {507, "A", "Eve Enquiry"}, {508, "A", "Finn Fielder"},
            {509, "I", "Client Di"},   {510, "I", "Client Ed"},   {511, "I", "Client Fay"},
        };
        for (const auto &p : profiles)
            statements << QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                                         "values (%1, '%2', '%3', 1)")
                              .arg(p.number)
                              .arg(QLatin1String(p.type), QLatin1String(p.name));
        // Unquoted, so it reaches the database as SQL null. That keeps card 691, with no source at
        // all, distinct from card 690, whose source is an empty string; the marketing source test
        // depends on having both.
        const QString none = QStringLiteral("null");
        // Res cards: number, client, agent, cycle, status, trip start and end, source.
        const QStringList rescards[] = {
            {"610", "503", "501", "'Booked'", "0", "'2024-05-01'", "'2024-05-03'", none},
            {"611", "503", "501", "'Booked'", "0", "'2024-05-01'", "'2024-05-04'", none},
            {"612", "503", "501", "'Booked'", "2", "'2024-05-01'", "'2024-05-05'", none},
            {"613", "503", "501", "'Quote'", "1", none, none, none},
            {"620", "503", "502", "'BOOKED'", "0", none, none, none},
            {"621", "503", "502", "'Booked'", "0", none, none, none},
            {"622", "503", "502", none, "0", none, none, none},
            {"630", "503", "501", "'Booked'", "0", none, none, none},
            {"631", "509", "501", "' Booked'", "0", none, none, none},
            {"632", "510", "501", "'Quote'", "0", none, none, none},
            {"640", "511", "501", none, "0", none, none, none},
            {"650", "503", "505", none, "0", none, none, none},
            {"651", "503", "505", none, "0", none, none, none},
            {"652", "503", "505", none, "0", none, none, none},
            {"653", "503", "505", none, "0", none, none, none},
            {"660", "503", "506", none, "0", none, none, none},
            {"661", "503", "506", none, "0", none, none, none},
            {"662", "503", "506", none, "0", none, none, none},
            {"670", "503", "507", none, "0", none, none, none},
            {"690", "503", "508", none, "0", none, none, "''"},
            {"691", "503", "508", none, "0", none, none, none},
            {"692", "503", "508", none, "0", none, none, "'Web'"},
        };
        // All eight values go in with one call, which replaces the markers in a single pass.
        for (const QStringList &r : rescards)
            statements << rescard.arg(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]);
        // Ten cards of one agent make the invoiced ratio easy to read: four of them get bookings
        // that count, which gives 40.0%.
        for (int card = 680; card <= 689; ++card)
            statements << rescard.arg(QString::number(card), QStringLiteral("503"), QStringLiteral("508"), none,
                                      QStringLiteral("0"), none, none, QStringLiteral("'Fair'"));
        // Reservations: number, res card, start, end, reservation date, status, fare, commission, adjustment type and
        // amount, invoiced outside, final payment due, confirmation.
        QList<QStringList> reservations = {
            {"6101", "610", "'2024-06-01'", "'2024-06-04'", none, "2", "0", "0", none, none, none, none, none},
            {"6102", "610", "'2024-06-01'", "'2024-06-05'", none, "2", "0", "0", none, none, none, none, none},
            {"6301", "630", none, none, none, "2", "100000", "10000", none, none, "'Y'", none, none},
            {"6311", "631", none, none, none, "2", "100000", "12000", none, none, "'N'", none, none},
            {"6321", "632", none, none, none, "1", "50000", "5000", none, none, "'N'", none, none},
            {"6401", "640", none, none, none, "2", "200000", "20000", "2", "10000", "'N'", "'2024-03-10'", "'FP-1'"},
            {"6402", "640", none, none, none, "2", "200000", "20000", "2", "10000", "'Y'", "'2025-03-12'", "'FP-2'"},
            {"6403", "640", none, none, none, "1", "70000", "7000", none, none, "'N'", "'2024-04-01'", "'FP-3'"},
            {"6501", "650", none, none, "'2024-01-04'", "2", "100000", "10000", none, none, none, none, none},
            {"6502", "650", none, none, "'2024-01-11'", "2", "50000", "5000", none, none, none, none, none},
            {"6511", "651", none, none, "'2024-01-06'", "2", "30000", "3000", none, none, none, none, none},
            {"6521", "652", none, none, "'2024-01-02'", "1", "90000", "9000", none, none, none, none, none},
            {"6601", "660", none, none, "'2024-01-02'", "2", "1000", "100", none, none, none, none, none},
            {"6611", "661", none, none, "'2024-01-03'", "2", "500", "50", none, none, none, none, none},
            {"6621", "662", none, none, "'2024-01-04'", "2", "500", "50", none, none, none, none, none},
            {"6701", "670", none, none, "'2024-01-02'", "1", "40000", "0", none, none, none, none, none},
            {"6901", "690", none, none, none, "2", "10000", "0", none, none, none, none, none},
            {"6911", "691", none, none, none, "2", "10000", "0", none, none, none, none, none},
            {"6921", "692", none, none, none, "2", "10000", "0", none, none, none, none, none},
        };
        // One confirmed reservation of 100.00 per card, numbered ten times the card: card 680 owns
        // reservation 6800. The bookings refer to these numbers.
        for (int card = 680; card <= 689; ++card)
            reservations << QStringList{QString::number(card * 10), QString::number(card), none, none, none,
                                        QStringLiteral("2"), QStringLiteral("10000"), QStringLiteral("0"), none, none,
                                        none, none, none};
        // The first call fills %1 to %9. The markers left are %10 to %13, and the second call
        // fills them in that order, so the split must stay where the numbering passes nine.
        for (const QStringList &r : reservations)
            statements << reservation.arg(r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7], r[8])
                              .arg(r[9], r[10], r[11], r[12]);
        // Bookings: number, invoice, reservation, fare, client pay status.
        const QStringList bookings[] = {
            {"8001", "7001", "6311", "60000", "O"}, {"8002", "7001", "6311", "99900", "V"},
            {"8003", "7001", "6401", "50000", "O"}, {"8004", "7001", "6402", "50000", "O"},
            {"8005", "7001", "6601", "1000", "O"},  {"8006", "7001", "6611", "500", "O"},
            {"8007", "7001", "6621", "500", "O"},   {"8008", "7001", "6800", "10000", "O"},
            {"8009", "7001", "6800", "10000", "V"}, {"8010", "7001", "6810", "10000", "O"},
            {"8011", "7001", "6820", "10000", "O"}, {"8012", "7001", "6830", "10000", "O"},
            {"8013", "7001", "6901", "10000", "O"}, {"8014", "7001", "6911", "10000", "O"},
        };
        // Status "V" marks the voided bookings. Reservation 6311 has 600.00 open and 999.00
        // voided, so a report that counted both would show 1,599.00 invoiced. Reservation 6800 has
        // one of each kind, which would count its card twice if bookings were counted instead of
        // res cards.
        for (const QStringList &b : bookings)
            statements << booking.arg(b[0], b[1], b[2], b[3], b[4]);
        // Statements run in the order they were collected: lookups and the invoice, profiles, res
        // cards, reservations, and last the bookings that point at both an invoice and a
        // reservation.
        for (const QString &sql : statements)
            run(sql);
    }

    void SetUp() override
    {
        CacheSessionFixture::SetUp();
        // The expected texts use US digit grouping and English month names, such as "1,000.00" and
        // "Mar 10, 2024". The default locale is process-wide, so it is fixed before a report is
        // built and stays set after the test.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        startSession(1);
        m_cache = makeCache();
        InstallSettingsPickLists();
        // The result set needs just the key column, the one field reportOf() fills. The
        // definitions are set once per test, and reportOf() recreates the data set from them for
        // each report.
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        rows.setFieldDefs(defs);
    }

    /// `Report` over the manager's whole result of `keys`.
    template <class Report>
    std::unique_ptr<Report> reportOf(const QList<qint64> &keys, int sortBy = 0)
    {
        // A test may ask for several reports in turn, so the rows of the previous one are dropped
        // first. Since all reports of a test share this data set, a report should be finished with
        // before the next is requested.
        rows.close();
        rows.createDataSet();
        QStringList numbers;
        // Each key goes both into the data set and into the IN list, so the rows and the query
        // text describe the same res cards. At least one key is needed, because an empty list
        // would leave "IN ()", which is not valid SQL; a test for no result passes an unseeded
        // number instead.
        for (qint64 key : keys) {
            rows.append();
            rows.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(key);
            rows.post();
            numbers << QString::number(key);
        }
        // Appending leaves the cursor on the last row, so it is moved back to the start before the
        // grid and the report get the data.
        rows.first();
        grid.SetDataSource(&rows);
        auto report = std::make_unique<Report>(*m_factory->dmDBConnection());
        // The query is handed over as separate lines, with keywords and their clauses alternating,
        // and the key column is qualified with the alias RC.
        report->SetCurrentQuery(&rows, QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"),
                                                   QStringLiteral("FROM"), QStringLiteral("RESCARD RC"),
                                                   QStringLiteral("WHERE"),
                                                   QStringLiteral("RC.RESCARDNO IN (%1)").arg(numbers.join(u','))});
        report->SetCurrentGrid(&grid);
        report->dmResRep().SetIsCurrentView(true);
        // The meaning of the number belongs to the report. For the agent statistics the tests use
        // 0 for cycle, 1 for vendor and 3 for status; for the invoiced close ratio, 0 groups by
        // agent and 1 by marketing source.
        report->SetSortBy(sortBy);
        report->SetRepTitle(Report::Title());
        report->SetLoginName(QStringLiteral("ADMIN"));
        return report;
    }

    // Runs the report into its filer and reads the texts back from the recorded stream. Execute()
    // has to come before the stream is read, and the texts are returned as a list because the
    // report is destroyed on return.
    template <class Report>
    QList<PlacedText> textsOf(const QList<qint64> &keys, int sortBy = 0)
    {
        auto report = reportOf<Report>(keys, sortBy);
        report->ReportFiler1.Execute();
        return placedTexts(*report->ReportFiler1.Stream());
    }

    // Both ends are included, and the result is empty when `from` is above `to`. Numbers without a
    // seeded res card may fall inside: 650 to 670 spans the gap 654 to 659.
    static QList<qint64> range(qint64 from, qint64 to)
    {
        QList<qint64> keys;
        for (qint64 key = from; key <= to; ++key)
            keys << key;
        return keys;
    }

    /// The lines below the first `anchor`, each the printed line of its first text, in order.
    static QList<QStringList> linesAfter(const QList<PlacedText> &texts, const QString &anchor, int count)
    {
        // Relies on the texts being in printing order, top to bottom. With the anchor at height 10
        // and texts at 10, 15, 15 and 20, a count of 2 gives the lines at 15 and 20. Fewer lines
        // come back when the print ends early, and none when the anchor is missing.
        QList<QStringList> lines;
        int at = placedIndex(texts, anchor);
        if (at < 0)
            return lines;
        double y = printedAt(texts.at(at));
        for (; at < texts.size() && lines.size() < count; ++at) {
            // Texts level with the current line, within the tolerance, belong to it and are
            // skipped. Without this, each cell would start a line of its own.
            if (printedAt(texts.at(at)) <= y + CellNear)
                continue;
            y = printedAt(texts.at(at));
            // The index goes along with the text because a short text such as "3" can also stand
            // on earlier lines.
            lines << printedLine(texts, texts.at(at).text, at);
        }
        return lines;
    }

    // Declared before the grid that shows it, so that on destruction the grid goes first, while
    // its data source still exists.
    DataSet rows;
    TOPDBGrid grid;
};

// Alice's trips last 2, 3 and 4 days. By cycle the three Booked cards give 9 / 3 = 3, and by
// status the two active ones give 5 / 2 = 2.50. By vendor the reservations last 3 and 4 days, and
// one extra day is added to the sum, not to each: (3 + 4 + 1) / 2 = 4.
TEST_F(RescardStatsReportsTest, agent_statistics_count_each_agents_work_by_the_chosen_key)
{
    // Turns plain literals into the list of texts expected on one printed line.
    const auto line = [](std::initializer_list<const char *> words) {
        QStringList texts;
        for (const char *word : words)
            texts << QString::fromLatin1(word);
        return texts;
    };
    // A key without a text prints nothing in its column, so Bob's line for the card with no cycle
    // has four texts, not five. His first line is labelled "BOOKED" as on card 620, not "Booked"
    // as in the lookup.
    const struct
    {
        const char *name;
        QList<qint64> rescards;
        int sortBy;
        QString agent;
        QList<QStringList> lines;
    } cases[] = {
        {"by cycle every lookup cycle is listed; days are the trips' over the count",
         {610, 611, 612, 613},
         0,
         QStringLiteral("Alice Agent"),
         {line({"Booked", "4", "3", "75.00%", "3"}), line({"Quote", "4", "1", "25.00%", "0"}),
          line({"Waitlist", "4", "0", "0%", "0"})}},
        {"texts that differ in case are one counter; no cycle comes last",
         {620, 621, 622},
         0,
         QStringLiteral("Bob Agent"),
         {line({"BOOKED", "3", "2", "66.67%", "0"}), line({"Quote", "3", "0", "0%", "0"}),
          line({"Waitlist", "3", "0", "0%", "0"}), line({"3", "1", "33.33%", "0"})}},
        {"by status in the captions' order with two decimals",
         {610, 611, 612, 613},
         3,
         QStringLiteral("Alice Agent"),
         {line({"Active", "4", "2", "50.00%", "2.50"}), line({"Cancelled", "4", "1", "25.00%", "4.00"}),
          line({"Departed", "4", "1", "25.00%", "0"})}},
        {"by vendor the days gain one day once", {610}, 1, QStringLiteral("Alice Agent"),
         {line({"Vendor A", "2", "2", "100.00%", "4"})}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<PlacedText> texts = textsOf<TfmResAgentStatRep>(c.rescards, c.sortBy);
        // The agent's name stands on the same line as the column titles, so the lines collected
        // after it start with the first counter.
        EXPECT_EQ(printedLine(texts, c.agent),
                  (QStringList{c.agent, QStringLiteral("Query Results"), QStringLiteral("Matches"),
                               QStringLiteral("% of Results"), QStringLiteral("Average # of Days")}));
        EXPECT_EQ(linesAfter(texts, c.agent, int(c.lines.size()) + 1).mid(0, c.lines.size()), c.lines);
    }
    // No res card 999 is seeded, so the report runs over a key that finds nothing.
    EXPECT_EQ(findPlaced(textsOf<TfmResAgentStatRep>({999}), QStringLiteral("Query Results")), nullptr)
        << "no res cards print no agent block";
}

// Card 630 is flagged as invoiced outside and has no bookings, so its full 1,000.00 counts as
// invoiced. Card 631 has 600.00 in a booking that counts, leaving 400.00. Together they give
// 1,600.00 invoiced of 2,000.00.
TEST_F(RescardStatsReportsTest, the_cycle_report_counts_outside_invoicing_as_invoiced_and_trims_cycles_on_the_left)
{
    const QList<PlacedText> texts = textsOf<TfmResCycleRep>({630, 631, 632});
    EXPECT_EQ(placedCount(texts, QStringLiteral("Booked")), 1) << "\" Booked\" and \"Booked\" are one group";
    EXPECT_EQ(placedCount(texts, QStringLiteral("Quote")), 1);
    // Card 632 holds a reservation of 500.00 with status 1, not 2, and adds nothing to any amount.
    // The grand totals therefore equal those of the Booked group, whose "Totals:" line is the
    // first one printed.
    const struct
    {
        const char *name;
        QString anchor;
        QStringList line;
    } lines[] = {
        {"invoiced outside, no bookings", QStringLiteral("Client Cy"),
         {QStringLiteral("Client Cy"), QStringLiteral("1,000.00"), QStringLiteral("100.00"), QStringLiteral("1,000.00"),
          QStringLiteral("0.00")}},
        {"600.00 of 1,000.00 invoiced, a voided booking left out", QStringLiteral("Client Di"),
         {QStringLiteral("Client Di"), QStringLiteral("1,000.00"), QStringLiteral("120.00"), QStringLiteral("600.00"),
          QStringLiteral("400.00")}},
        {"quoted only", QStringLiteral("Client Ed"),
         {QStringLiteral("Client Ed"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"),
          QStringLiteral("0.00")}},
        {"the cycle's totals", QStringLiteral("Totals:"),
         {QStringLiteral("Totals:"), QStringLiteral("2,000.00"), QStringLiteral("220.00"), QStringLiteral("1,600.00"),
          QStringLiteral("400.00")}},
        {"grand totals", QStringLiteral("Grand Totals:"),
         {QStringLiteral("Grand Totals:"), QStringLiteral("2,000.00"), QStringLiteral("220.00"),
          QStringLiteral("1,600.00"), QStringLiteral("400.00")}},
    };
    for (const auto &c : lines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printedLine(texts, c.anchor), c.line);
    }
}

TEST_F(RescardStatsReportsTest, final_payments_group_by_month_and_year_with_the_confirmed_amounts)
{
    const QList<PlacedText> texts = textsOf<TfmResFinalPymntRep>({640});
    // Collects where each month's heading was printed. The months are listed by date, and the two
    // Marches catch both grouping by month name alone and sorting by name, which would put April
    // first.
    QList<double> bands;
    for (const QString &month : {QStringLiteral("March 2024"), QStringLiteral("April 2024"), QStringLiteral("March 2025")}) {
        SCOPED_TRACE(month.toStdString());
        EXPECT_EQ(placedCount(texts, month), 1);
        // A missing heading is left out here, since the count above already reports it, and the
        // order of the others can still be checked.
        if (const PlacedText *band = findPlaced(texts, month))
            bands << printedAt(*band);
    }
    EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end()));
    EXPECT_EQ(placedCount(texts, QStringLiteral("Totals:")), 3);
    // The adjustment reduces the fare: 2,000.00 - 100.00 = 1,900.00, and with 500.00 booked
    // 1,400.00 remains. When the reservation is flagged as invoiced outside, the adjusted fare is
    // added to the booking, 1,900.00 + 500.00 = 2,400.00, so the remainder turns to -500.00.
    const struct
    {
        const char *name;
        QString due;
        QStringList amounts;
    } lines[] = {
        {"type-2 adjustment, 500.00 invoiced", QStringLiteral("Mar 10, 2024"),
         {QStringLiteral("1,900.00"), QStringLiteral("500.00"), QStringLiteral("1,400.00"), QStringLiteral("100.00")}},
        {"the same invoiced outside", QStringLiteral("Mar 12, 2025"),
         {QStringLiteral("1,900.00"), QStringLiteral("2,400.00"), QStringLiteral("-500.00"), QStringLiteral("100.00")}},
        {"quoted", QStringLiteral("Apr 01, 2024"),
         {QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00"), QStringLiteral("0.00")}},
    };
    for (const auto &c : lines) {
        SCOPED_TRACE(c.name);
        // The amounts come before the due date on this line, and the comparison is exact, so no
        // other text may stand beside them.
        EXPECT_EQ(printedLine(texts, c.due), c.amounts + QStringList{c.due});
    }
    // The sums include the negative remainder: 1,400.00 - 500.00 + 0.00 = 900.00.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Grand Totals:")),
              (QStringList{QStringLiteral("Grand Totals:"), QStringLiteral("3,800.00"), QStringLiteral("2,900.00"),
                           QStringLiteral("900.00"), QStringLiteral("200.00")}));
    // The descriptive texts stand on a different line from the amounts, found here by the
    // confirmation number. The cut to four leaves out what follows the travel category.
    EXPECT_EQ(printedLine(texts, QStringLiteral("FP-3")).mid(0, 4),
              (QStringList{QStringLiteral("Client Fay"), QStringLiteral("Vendor A"), QStringLiteral("Alice Agent"),
                           QStringLiteral("Hotel")}));
}

// Carl's cards 650 and 651 are closed after 3 and 5 days, on average 4.0. Their fares of 1,000.00,
// 500.00 and 300.00 are divided by the two closed cards, not by all four: 1,800.00 / 2 = 900.00.
// Card 652 has just a reservation with status 1 and card 653 has none, so both count as open.
TEST_F(RescardStatsReportsTest, close_ratios_count_closed_res_cards_and_average_per_closed_one)
{
    const auto line = [](QString key, std::initializer_list<const char *> words) {
        QStringList texts{key};
        for (const char *word : words)
            texts << QString::fromLatin1(word);
        return texts;
    };
    // Selects the report class a case runs against. Dana's cards appear under both, because the
    // confirmed report cuts the average 6.666 to 6.66 and the invoiced one rounds it to 6.67.
    enum Basis { Confirmed, Invoiced };
    const struct
    {
        const char *name;
        Basis basis;
        QList<qint64> rescards;
        int sortBy;
        QString anchor;
        QStringList line;
    } cases[] = {
        {"two of four closed, the fares of both", Confirmed, {650, 651, 652, 653}, 0, QStringLiteral("Carl Closer"),
         line(QStringLiteral("Carl Closer"), {"4", "2", "2", "50.0%", "4.0", "900.00", "90.00"})},
        {"the earliest confirmed reservation's days", Confirmed, {650}, 0, QStringLiteral("Carl Closer"),
         line(QStringLiteral("Carl Closer"), {"1", "1", "0", "100.0%", "3.0", "1,500.00", "150.00"})},
        {"20.00 over three is cut to 6.66", Confirmed, {660, 661, 662}, 0, QStringLiteral("Dana Dealer"),
         line(QStringLiteral("Dana Dealer"), {"3", "3", "0", "100.0%", "2.0", "6.66", "0.66"})},
        {"no closed res card: 0 days", Confirmed, {670}, 0, QStringLiteral("Eve Enquiry"),
         line(QStringLiteral("Eve Enquiry"), {"1", "0", "1", "0.0%", "0", "0.00", "0.00"})},
        {"the totals of none closed read 0.0", Confirmed, {670}, 0, QStringLiteral("Totals:"),
         line(QStringLiteral("Totals:"), {"1", "0", "1", "0.0%", "0.0", "0.00", "0.00"})},
        {"20.00 over three invoiced is rounded to 6.67", Invoiced, {660, 661, 662}, 0, QStringLiteral("Dana Dealer"),
         line(QStringLiteral("Dana Dealer"), {"3", "3", "0", "100.0%", "7.0", "6.67", "0.67"})},
        {"ten with four invoiced, a voided booking counted once", Invoiced, range(680, 689), 0,
         QStringLiteral("Finn Fielder"), line(QStringLiteral("Finn Fielder"), {"10", "4", "6", "40.0%", "7.0", "100.00", "0.00"})},
        {"none invoiced", Invoiced, {670}, 0, QStringLiteral("Eve Enquiry"),
         line(QStringLiteral("Eve Enquiry"), {"1", "0", "1", "0.0%", "0", "0.00", "0.00"})},
        {"the invoiced totals", Invoiced, {660, 661, 662, 670}, 0, QStringLiteral("Totals:"),
         line(QStringLiteral("Totals:"), {"4", "3", "1", "75.0%", "7.0", "6.67", "0.67"})},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QList<PlacedText> texts = c.basis == Confirmed ? textsOf<TfmResCloseRationRep>(c.rescards, c.sortBy)
                                                             : textsOf<TfmResCloseRatioInvRep>(c.rescards, c.sortBy);
        EXPECT_EQ(printedLine(texts, c.anchor), c.line);
    }
}

TEST_F(RescardStatsReportsTest, by_marketing_source_res_cards_without_one_make_one_blank_line_at_the_end)
{
    // Sort key 1 groups by marketing source. Card 692, from "Web", has a confirmed reservation but
    // no booking, so it counts as a card that is not invoiced.
    const QList<PlacedText> texts = textsOf<TfmResCloseRatioInvRep>({690, 691, 692}, 1);
    // value(0) yields an empty string if the heading is missing, so the comparison fails without
    // reading past the end of the list.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Marketing Source")).value(0), QStringLiteral("Marketing Source"));
    EXPECT_EQ(printedLine(texts, QStringLiteral("Web")).mid(0, 5),
              (QStringList{QStringLiteral("Web"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1"),
                           QStringLiteral("0.0%")}));
    // The empty and the missing source: both res cards, both invoiced, after "Web".
    const QList<QStringList> after = linesAfter(texts, QStringLiteral("Web"), 1);
    // Stops the test here when no line follows, because first() must not be called on an empty
    // list.
    ASSERT_EQ(after.size(), 1);
    // The blank source prints no text, so the line begins with the count of res cards and not with
    // a label.
    EXPECT_EQ(after.first().mid(0, 4),
              (QStringList{QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("0"), QStringLiteral("100.0%")}));
    EXPECT_EQ(printedLine(texts, QStringLiteral("Totals:")).mid(0, 5),
              (QStringList{QStringLiteral("Totals:"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1"),
                           QStringLiteral("66.7%")}));
}

TEST_F(RescardStatsReportsTest, the_previews_show_the_reports_in_their_windows)
{
    // Takes the common base class, so one helper serves all five reports. The size is set before
    // the preview so that the pictures share the same dimensions.
    const auto shoot = [](TfmBaseRescardRep &report, const char *file) {
        report.resize(1280, 760);
        report.Preview();
        EXPECT_FALSE(report.ReportCancelled) << file;
        // Creates missing parent folders too and does no harm if the folder exists; without it,
        // saving the picture would fail on a fresh build tree.
        QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
        EXPECT_TRUE(report.grab().save(QStringLiteral(KV_SHOTS_DIR "/") + QLatin1String(file)));
    };
    // The report is a temporary that lives until the end of the statement, so it outlasts the call
    // that previews and grabs it, and is gone before the next one reuses the shared rows.
    shoot(*reportOf<TfmResAgentStatRep>({610, 611, 612, 613, 620, 621, 622}), "agent_statistics.png");
    shoot(*reportOf<TfmResCycleRep>({630, 631, 632}), "reservation_cycle_report.png");
    shoot(*reportOf<TfmResFinalPymntRep>({640}), "final_payment_report.png");
    shoot(*reportOf<TfmResCloseRationRep>(range(650, 670)), "close_ratio_confirmed.png");
    // This range runs from Carl's cards to the marketing source cards, so the picture covers all
    // the close ratio agents.
    shoot(*reportOf<TfmResCloseRatioInvRep>(range(650, 692)), "close_ratio_invoiced.png");
}
