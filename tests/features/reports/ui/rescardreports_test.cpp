// The res card reports recorded over seeded res cards: the heading and page numbers of the res card report base,
// its destinations and itemized lines, the vendor, agent and client booking reports and the service-provider
// activity report.

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/tfmresagentbookrep.h"
#include "features/reports/ui/tfmresclientbookrep.h"
#include "features/reports/ui/tfmresspactivityrep.h"
#include "features/reports/ui/tfmresvendorbookrep.h"
#include "features/reports/ui/recordedtexts.h"
#include "render/recordedreport.h"
#include "ui/recordingmessagepresenter.h"

#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace RecordedTexts;

namespace {

/// Whether a line is drawn along the top of the text box of `text` (a cell with a line above).
bool hasLineAbove(const RecordedReport &report, const QString &text)
{
    // Pages are searched in order and the first text equal to `text` decides; later occurrences
    // are not looked at. An amount that comes back in a totals line is therefore judged by its
    // first printing.
    for (const QList<RecordedStep> &page : report.Pages) {
        const auto found = std::find_if(page.begin(), page.end(), [&](const RecordedStep &s) {
            return s.kind == RecordedStep::Kind::Text && s.text == text;
        });
        if (found == page.end())
            continue;
        // The line must be flat and lie on the top edge of the text box, so its top and bottom are
        // both compared with the top of the text. It must also reach over the whole width of the
        // box, from left to right edge, within CellNear.
        return std::any_of(page.begin(), page.end(), [&](const RecordedStep &s) {
            return s.kind == RecordedStep::Kind::Line && std::abs(s.box.top() - found->box.top()) < CellNear
                && std::abs(s.box.bottom() - found->box.top()) < CellNear && s.box.left() <= found->box.left() + CellNear
                && s.box.right() >= found->box.right() - CellNear;
        });
    }
    // Text that was not printed at all also gives false, so a test expecting no line should know
    // by other means that the text is there.
    return false;
}

} // namespace

/// Res card 10 (Client Ann, agent Alice; Paris, London, Berlin): a hotel of "Vendor A" at 1,000.00 with a type-2
/// adjustment of 50.00 and two itemized amounts, a euro reservation of "vendor a" allowed another currency (with
/// an itemized amount), a car of "Atlas Vendor". Res card 20 (Client Bea, agent Bob; no destinations): air of
/// "Zed Vendor" with the providers "Sky Air" (air, traveler fares 300.00 and 250.00), "Cloud Air" (air, none),
/// "Harbour Inn" (hotel, a traveler fare) and a nameless one. Res card 30 has no reservations; 1001 to 1040 one
/// reservation each of "Bulk Vendor".
class RescardReportsTest : public ClientModuleFixture
{
protected:
    static void SetUpTestSuite()
    {
        // The base fixture is set up first, because the inserts below already run against its
        // database. The rows are seeded once and shared by the tests of this class.
        ClientModuleFixture::SetUpTestSuite();
        // Rows come after the rows their LINKNO columns name. Reservation, provider and traveler
        // amounts are in hundredths: a CALCTOTALBASE of 100000 prints as 1,000.00. RESCARDAMOUNT
        // differs: its BASE of 80 prints as 80.00, while its QTY is in hundredths, so 150 prints
        // as 1.50. Changing a seeded amount also changes the group totals and grand totals written
        // out in the tests.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'I', 'Client Ann', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Alice Agent', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'V', 'Vendor A', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (4, 'V', 'vendor a', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (5, 'V', 'Zed Vendor', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (6, 'I', 'Client Bea', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (7, 'A', 'Bob Agent', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (8, 'V', 'Atlas Vendor', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (9, 'V', 'Bulk Vendor', 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, CREATEDATE, AGENCY_LINKNO) "
                 "values (10, 1, 2, '2024-03-15', 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, CREATEDATE, AGENCY_LINKNO) "
                 "values (20, 6, 7, '2024-04-02', 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) values (30, 6, 7, 1)",
                 "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (1, 10, 'London', 1)",
                 "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (2, 10, 'Paris', 1)",
                 "insert into RESCARDDESTINATION (RESCARDDESTINATIONNO, RESCARD_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (3, 10, 'Berlin', 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CONFIRMATIONNUMBER, NOOFPAX, STARTDATE, ENDDATE, CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, "
                 "CALCTOTALAFTERADJUST, ADJUSTMENTTYPE, CALCTOTALADJUSTMENT, AGENCY_LINKNO) values (101, 10, 3, 2, "
                 "'HX-1', 2, '2024-05-01', '2024-05-04', 100000, 10000, 15000, 105000, 2, 5000, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALAFTERADJUST, ALLOWMULTICURRENCY, VENDORCURRENCY, "
                 "AGENCY_LINKNO) values (102, 10, 4, 5, 20000, 2000, 1000, 22000, 'Y', 'EUR', 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
                 "values (103, 10, 8, 3, 7000, 700, 350, 7700, 1)",
                 "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, SORTNO, DESCRIPTION, TRAVELCATEGORY_LINKNO, "
                 "PLUSMINUS, QTY, BASE, TAX, COMMISSION, AGENCY_LINKNO) values (1, 101, 1, 'Room', 2, 'F', 150, 80, 8, 4, 1)",
                 "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, SORTNO, DESCRIPTION, TRAVELCATEGORY_LINKNO, "
                 "PLUSMINUS, QTY, BASE, TAX, COMMISSION, AGENCY_LINKNO) values (2, 101, 2, 'Promotion', 2, 'T', 100, "
                 "20.125, 0, 0, 1)",
                 "insert into RESCARDAMOUNT (AMOUNTNO, RESERVATION_LINKNO, SORTNO, DESCRIPTION, TRAVELCATEGORY_LINKNO, "
                 "PLUSMINUS, QTY, BASE, TAX, COMMISSION, AGENCY_LINKNO) values (3, 102, 1, 'Euro tour', 5, 'F', 100, 200, "
                 "20, 10, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
                 "values (201, 20, 5, 1, 110000, 14000, 3500, 124000, 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, TRAVELCATEGORY_LINKNO, "
                 "BASE, TAX, COMMISSION, AGENCY_LINKNO) values (301, 201, 'Sky Air', 1, 40000, 6000, 1200, 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, TRAVELCATEGORY_LINKNO, "
                 "BASE, TAX, COMMISSION, AGENCY_LINKNO) values (302, 201, 'Cloud Air', 1, 20000, 3000, 1000, 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, TRAVELCATEGORY_LINKNO, "
                 "BASE, TAX, COMMISSION, AGENCY_LINKNO) values (303, 201, 'Harbour Inn', 2, 50000, 5000, 2500, 1)",
                 "insert into RESCARDPROVIDER (PROVIDERNO, RESERVATION_LINKNO, SERVICEPROVIDERNAME, TRAVELCATEGORY_LINKNO, "
                 "BASE, TAX, COMMISSION, AGENCY_LINKNO) values (304, 201, '', 2, 77700, 0, 0, 1)",
                 "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, SEGMENTFARE, AGENCY_LINKNO) "
                 "values (401, 301, 30000, 1)",
                 "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, SEGMENTFARE, AGENCY_LINKNO) "
                 "values (402, 301, 25000, 1)",
                 "insert into RESPROVPASSENGERS (PROVPASSENGERNO, PROVIDER_LINKNO, SEGMENTFARE, AGENCY_LINKNO) "
                 "values (403, 303, 99900, 1)",
                 "EXECUTE BLOCK AS DECLARE N INTEGER = 1001; BEGIN WHILE (N <= 1040) DO BEGIN "
                 "INSERT INTO RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, AGENCY_LINKNO) VALUES (:N, 1, 2, 1); "
                 "INSERT INTO RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, TRAVELCATEGORY_LINKNO, "
                 "CALCTOTALBASE, CALCTOTALTAX, CALCTOTALCOMM, CALCTOTALAFTERADJUST, AGENCY_LINKNO) "
                 "VALUES (:N, :N, 9, 10, 1000, 100, 0, 1100, 1); N = N + 1; END END",
             })
            run(QLatin1String(sql));
    }

    void SetUp() override
    {
        connectClient(1);
        // The field is defined once per test; reportOf() recreates the rows from it each time it
        // is called.
        FieldDefs defs;
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        rows.setFieldDefs(defs);
    }

    void TearDown() override
    {
        disconnectClient();
        // No seeding statement fills this table, so emptying it leaves the seeded res cards as
        // they were for the next test.
        run(QStringLiteral("delete from PROFILECROSSREF"));
    }

    // The keys of the forty res cards seeded by the EXECUTE BLOCK; both ranges have to change
    // together.
    static QList<qint64> bulk()
    {
        QList<qint64> keys;
        for (qint64 key = 1001; key <= 1040; ++key)
            keys << key;
        return keys;
    }

    /// `Report` over the manager's whole result of `keys`, as its query found it.
    template <class Report>
    std::unique_ptr<Report> reportOf(const QList<qint64> &keys, int sortBy = 0, bool itemized = true,
                                     std::optional<QStringList> managerQuery = std::nullopt)
    {
        // Rows and grid are shared by the reports of one test. Building the next report refills
        // them, so an earlier report has to be recorded or previewed before this is called again.
        rows.close();
        rows.createDataSet();
        QStringList numbers;
        for (qint64 key : keys) {
            rows.append();
            rows.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(key);
            rows.post();
            // The same keys go into the rows and into the query text, so that grid and query
            // describe one result.
            numbers << QString::number(key);
        }
        rows.first();
        grid.SetDataSource(&rows);
        auto report = std::make_unique<Report>(*m_manager);
        // The default query lists its clauses and their contents as separate entries. Keys 10 and
        // 20 give the condition "RC.RESCARDNO IN (10,20)". `keys` must not be empty, as "IN ()" is
        // not valid SQL. A caller passes its own list to have the report meet a query that fails.
        if (!managerQuery)
            managerQuery = QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
                                       QStringLiteral("RESCARD RC"), QStringLiteral("WHERE"),
                                       QStringLiteral("RC.RESCARDNO IN (%1)").arg(numbers.join(u','))};
        report->SetCurrentQuery(&rows, managerQuery);
        report->SetCurrentGrid(&grid);
        // The report works on the manager's current result, the case the dialogs call current
        // view.
        report->dmResRep().SetIsCurrentView(true);
        report->SetSortBy(sortBy);
        report->SetItemizationDetails(itemized);
        // A neutral title that the heading test looks for; the preview test replaces it with the
        // report's own.
        report->SetRepTitle(QStringLiteral("Booking Report"));
        report->SetFilter(QStringLiteral("Status = Active"));
        report->SetLoginName(QStringLiteral("ADMIN"));
        report->SetAgencyCurrency(QStringLiteral("USD"));
        return report;
    }

    static const RecordedReport &recorded(TfmRPPBasePrevRep &report)
    {
        // Runs the report into its recording without opening a preview. The reference returned
        // leads to what the report's filer recorded, so the report has to outlive its use.
        report.ReportFiler1.Execute();
        return *report.ReportFiler1.Stream();
    }

    static QString date(int year, int month, int day)
    {
        // Formatted with the default locale, so the expected dates follow the machine's settings
        // as the printed ones do.
        return QLocale().toString(QDate(year, month, day), QLocale::ShortFormat);
    }

    // Declared before the grid that points to it, so the grid goes first on destruction. The
    // reports are local to the tests and are gone before both.
    DataSet rows;
    TOPDBGrid grid;
};

TEST_F(RescardReportsTest, destinations_stand_in_descending_order_and_a_date_gives_its_month_and_year)
{
    // The report is not run here; GetDestinations() is called directly on it.
    auto report = reportOf<TfmResVendorBookRep>({10, 20, 30});
    // Rising and falling numbers alike: the search steps back as well as forward.
    const struct
    {
        qint64 rescardNo;
        QString destinations;
    } destinations[] = {
        {10, QStringLiteral("Paris,London,Berlin")}, {20, QString()}, {10, QStringLiteral("Paris,London,Berlin")},
        {30, QString()},
    };
    for (const auto &c : destinations) {
        SCOPED_TRACE(c.rescardNo);
        // The text is passed in and added to. The prefix must survive, and a res card without
        // destinations (20 and 30) must leave it unchanged. London, Paris and Berlin were seeded
        // in that order, so "Paris,London,Berlin" shows descending names and not the order of
        // entry.
        QString text = QStringLiteral("to: ");
        report->GetDestinations(c.rescardNo, text);
        EXPECT_EQ(text, QStringLiteral("to: ") + c.destinations);
    }

    // An invalid date and 30 December 1899 both count as no date and give January 2000; the second
    // must not come out as December 1899.
    const struct
    {
        QDateTime date;
        QString month, year;
    } months[] = {
        {QDateTime(QDate(2024, 3, 15), QTime(10, 30)), QLocale().monthName(3), QStringLiteral("2024")},
        {QDateTime(), QLocale().monthName(1), QStringLiteral("2000")},
        {QDateTime(QDate(1899, 12, 30), QTime(0, 0)), QLocale().monthName(1), QStringLiteral("2000")},
    };
    for (const auto &c : months) {
        SCOPED_TRACE(c.date.toString().toStdString());
        QString month, year;
        // A static method that returns its results through the first two arguments, month before
        // year.
        TfmBaseRescardRep::GetBirthMonth(month, year, c.date);
        EXPECT_EQ(month, c.month);
        EXPECT_EQ(year, c.year);
    }
    EXPECT_EQ(TfmBaseRescardRep::TravelCategoryCaption(9), QStringLiteral("Serv Fee"));
    // Category 11 yields a single space, not an empty string.
    EXPECT_EQ(TfmBaseRescardRep::TravelCategoryCaption(11), QStringLiteral(" "));
}

TEST_F(RescardReportsTest, the_heading_block_is_on_page_one_only_and_every_page_ends_with_its_number)
{
    auto report = reportOf<TfmResVendorBookRep>(bulk());
    const RecordedReport &pages = recorded(*report);
    // With a single page the test could not tell a heading on page one from a heading on every
    // page, so it stops here and prints the recorded lines.
    ASSERT_GE(pages.PageCount(), 2) << pages.TextLines().join(u'\n').toStdString();
    const QList<PlacedText> texts = placedTexts(pages);
    for (const QString &caption :
         {QStringLiteral("Report:"), QStringLiteral("Agent:"), QStringLiteral("Date/Time:"), QStringLiteral("Filter:")}) {
        SCOPED_TRACE(caption.toStdString());
        // The count covers all pages: one occurrence in total, and that one on page 1, means the
        // later pages have no heading.
        EXPECT_EQ(placedCount(texts, caption), 1);
        // Stops the test before the pointer is used on the next line.
        ASSERT_NE(findPlaced(texts, caption), nullptr);
        EXPECT_EQ(findPlaced(texts, caption)->page, 1);
    }
    EXPECT_EQ(printedLine(texts, QStringLiteral("Report:")), (QStringList{QStringLiteral("Report:"), QStringLiteral("Booking Report")}));
    EXPECT_EQ(printedLine(texts, QStringLiteral("Filter:")), (QStringList{QStringLiteral("Filter:"), QStringLiteral("Status = Active")}));
    for (int page = 1; page <= pages.PageCount(); ++page) {
        SCOPED_TRACE(page);
        const PlacedText *number = findPlaced(texts, QStringLiteral("Page %1").arg(page));
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->page, page);
        // The number has to stand in the bottom margin, below the area for the rows, with half a
        // unit of tolerance.
        EXPECT_GT(number->y, pages.PageHeight - report->ReportFiler1.BottomMargin - 0.5);
    }
    // One vendor: one group of forty reservations of 11.00.
    EXPECT_EQ(placedCount(texts, QStringLiteral("Bulk Vendor")), 1);
    // The columns are total fare, base, tax and commission. Forty times 11.00, 10.00, 1.00 and
    // 0.00 gives 440.00, 400.00, 40.00 and 0.00, added up across the page break.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Totals:")),
              (QStringList{QStringLiteral("Totals:"), QStringLiteral("440.00"), QStringLiteral("400.00"),
                           QStringLiteral("40.00"), QStringLiteral("0.00")}));
}

TEST_F(RescardReportsTest, the_vendor_booking_report_prints_each_vendors_reservations_and_totals_of_the_printed_amounts)
{
    auto report = reportOf<TfmResVendorBookRep>({10, 20, 30});
    const RecordedReport &pages = recorded(*report);
    const QList<PlacedText> texts = placedTexts(pages);
    // Ordered by vendor; "Vendor A" and "vendor a" are two groups; res card 30 has no reservation to print.
    QStringList bands;
    // The order is case-sensitive: capitals sort before small letters, which puts "Zed Vendor"
    // ahead of "vendor a" and keeps "Vendor A" apart from it.
    for (const QString &vendor : {QStringLiteral("Atlas Vendor"), QStringLiteral("Vendor A"), QStringLiteral("Zed Vendor"),
                                  QStringLiteral("vendor a")}) {
        SCOPED_TRACE(vendor.toStdString());
        // A vendor's name is printed once, as the heading of its group, and not on each
        // reservation.
        EXPECT_EQ(placedCount(texts, vendor), 1);
        // The position becomes a zero-padded string so that comparing text gives the same order as
        // comparing numbers: page 1 at 5.25 gives "0000105.25". A hundred per page keeps later
        // pages behind earlier ones. A missing name is skipped, since the count above has already
        // failed for it.
        if (const PlacedText *band = findPlaced(texts, vendor))
            bands << QString::number(band->y + band->page * 100, 'f', 2).rightJustified(10, u'0');
    }
    EXPECT_TRUE(std::is_sorted(bands.begin(), bands.end())) << bands.join(u' ').toStdString();
    // One totals line for each of the four vendors. The grand totals have a caption of their own
    // and are not counted here.
    EXPECT_EQ(placedCount(texts, QStringLiteral("Totals:")), 4);

    // Each case finds a line by its anchor text and compares all texts on it. For reservation 101
    // the 50.00 adjustment turns base 1,000.00 into 950.00 and commission 150.00 into 100.00; the
    // fare is the stored 1,050.00, which equals 950.00 + 100.00 tax. The room's fare is 80.00 +
    // 8.00 = 88.00, not multiplied by its quantity of 1.50. The promotion's 20.125 lies halfway
    // and goes to the even 20.12. Plus and minus come from the seeded 'F' and 'T'.
    const struct
    {
        const char *name;
        QString anchor;
        QStringList line;
    } lines[] = {
        {"first line", QStringLiteral("Paris,London,Berlin"),
         {QStringLiteral("Alice Agent"), date(2024, 3, 15), QStringLiteral("Client Ann"), QStringLiteral("Paris,London,Berlin")}},
        {"second line", QStringLiteral("HX-1"),
         {QStringLiteral("HX-1"), QStringLiteral("2"), date(2024, 5, 1), date(2024, 5, 4)}},
        {"itemized room: quantity 150 is 1.50", QStringLiteral("Room"),
         {QStringLiteral("Room"), QStringLiteral("Hotel"), QStringLiteral("+"), QStringLiteral("1.50"),
          QStringLiteral("88.00"), QStringLiteral("80.00"), QStringLiteral("8.00"), QStringLiteral("4.00")}},
        {"itemized promotion: minus, halves to even", QStringLiteral("Promotion"),
         {QStringLiteral("Promotion"), QStringLiteral("Hotel"), QStringLiteral("-"), QStringLiteral("1.00"),
          QStringLiteral("20.12"), QStringLiteral("20.12"), QStringLiteral("0.00"), QStringLiteral("0.00")}},
        {"type-2 adjustment lowers base and commission, not the fare", QStringLiteral("1,050.00"),
         {QStringLiteral("Hotel"), QStringLiteral("1,050.00"), QStringLiteral("950.00"), QStringLiteral("100.00"),
          QStringLiteral("100.00")}},
        {"the foreign-currency tour", QStringLiteral("Tour"),
         {QStringLiteral("Tour"), QStringLiteral("220.00"), QStringLiteral("200.00"), QStringLiteral("20.00"),
          QStringLiteral("10.00")}},
        {"grand totals", QStringLiteral("Grand Totals:"),
         {QStringLiteral("Grand Totals:"), QStringLiteral("2,587.00"), QStringLiteral("2,320.00"), QStringLiteral("267.00"),
          QStringLiteral("148.50")}},
    };
    // The grand totals add the four groups: base 70.00 + 950.00 + 200.00 + 1,100.00 = 2,320.00,
    // tax 7.00 + 100.00 + 20.00 + 140.00 = 267.00, commission 3.50 + 100.00 + 10.00 + 35.00 =
    // 148.50. The euro reservation goes in with its plain numbers, without conversion.
    for (const auto &c : lines) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(printedLine(texts, c.anchor), c.line);
    }
    // Vendor A's totals are its printed base and tax: 950.00 + 100.00.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Totals:"), placedIndex(texts, QStringLiteral("Vendor A"))),
              (QStringList{QStringLiteral("Totals:"), QStringLiteral("1,050.00"), QStringLiteral("950.00"),
                           QStringLiteral("100.00"), QStringLiteral("100.00")}));
    // The amount 'Euro tour' is seeded for reservation 102, so its absence comes from the report
    // and not from missing data.
    EXPECT_EQ(findPlaced(texts, QStringLiteral("Euro tour")), nullptr) << "a foreign-currency reservation prints no itemized line";
    EXPECT_TRUE(hasLineAbove(pages, QStringLiteral("950.00"))) << "after itemized lines the amounts have lines above";
    // Reservation 102 is the counterpart to 101 in the same report: itemization is on, but nothing
    // itemized was printed above its amounts.
    EXPECT_FALSE(hasLineAbove(pages, QStringLiteral("220.00"))) << "without itemized lines the amounts line is plain";
    // With itemization all eight captions are printed; the next test expects five.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Description")),
              (QStringList{QStringLiteral("Description"), QStringLiteral("Travel Category"), QStringLiteral("+/-"),
                           QStringLiteral("Qty"), QStringLiteral("Total Fare"), QStringLiteral("Base"), QStringLiteral("Tax"),
                           QStringLiteral("Commission")}));
}

TEST_F(RescardReportsTest, without_itemization_the_captions_leave_the_item_cells_blank_and_no_amounts_line_has_lines_above)
{
    // The same res card and sort order as before with only itemization switched off, so the
    // differences below come from that switch.
    auto report = reportOf<TfmResVendorBookRep>({10}, 0, false);
    const RecordedReport &pages = recorded(*report);
    const QList<PlacedText> texts = placedTexts(pages);
    // "Description", "+/-" and "Qty" are gone, while the captions of the amounts line remain.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Travel Category")),
              (QStringList{QStringLiteral("Travel Category"), QStringLiteral("Total Fare"), QStringLiteral("Base"),
                           QStringLiteral("Tax"), QStringLiteral("Commission")}));
    EXPECT_EQ(findPlaced(texts, QStringLiteral("Room")), nullptr);
    EXPECT_EQ(findPlaced(texts, QStringLiteral("Description")), nullptr);
    // The same 950.00 that has a line above it in the itemized report.
    EXPECT_FALSE(hasLineAbove(pages, QStringLiteral("950.00")));
}

TEST_F(RescardReportsTest, the_agent_and_client_reports_group_by_their_party_and_order_by_the_chosen_column)
{
    // The dialog's choices as each report passes them on.
    const struct
    {
        const char *name;
        TfmResBookingRep::Layout layout;
        // The position in the list is the entry chosen in the dialog, the value the sort order the
        // report receives. The agent report turns entry 0 into order 4, the client report entry 1;
        // the vendor report passes its entries on unchanged.
        QList<int> orders;
    } layouts[] = {
        {"vendor", TfmResVendorBookRep::BookingLayout(), {0, 1, 2, 3}},
        {"agent", TfmResAgentBookRep::BookingLayout(), {4, 1, 2, 3}},
        {"client", TfmResClientBookRep::BookingLayout(), {0, 4, 1, 2, 3}},
    };
    for (const auto &c : layouts) {
        SCOPED_TRACE(c.name);
        QList<int> orders;
        // The loop runs over the choices the layout itself offers, so an added or removed choice
        // changes the length of the list and fails the comparison.
        for (int choice = 0; choice < c.layout.sortChoices.size(); ++choice)
            orders << TfmResBookingRep::SortOrderOf(c.layout, choice);
        EXPECT_EQ(orders, c.orders);
    }

    // By agent, sorted by vendor: Alice's Atlas Vendor, Vendor A, vendor a, then Bob's Zed Vendor.
    auto agents = reportOf<TfmResAgentBookRep>({10, 20}, 0);
    const QList<PlacedText> byAgent = placedTexts(recorded(*agents));
    QList<double> at;
    // The page counts a hundred and the height is added, which gives one rising number per text.
    // Alice's three vendors have to stand between her name and Bob's, so grouping and sorting are
    // checked in one go.
    for (const QString &text : {QStringLiteral("Alice Agent"), QStringLiteral("Atlas Vendor"), QStringLiteral("Vendor A"),
                                QStringLiteral("vendor a"), QStringLiteral("Bob Agent"), QStringLiteral("Zed Vendor")}) {
        const PlacedText *found = findPlaced(byAgent, text);
        ASSERT_NE(found, nullptr) << text.toStdString();
        at << found->page * 100 + found->y;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end()));
    // The vendor takes the first place of the line, where the vendor report prints the agent; the
    // agent is already the heading of the group.
    EXPECT_EQ(printedLine(byAgent, QStringLiteral("Atlas Vendor")),
              (QStringList{QStringLiteral("Atlas Vendor"), date(2024, 3, 15), QStringLiteral("Client Ann"),
                           QStringLiteral("Paris,London,Berlin")}));
    // The whole text has to match, so the heading "Vendor A" can't stand in for the caption.
    EXPECT_NE(findPlaced(byAgent, QStringLiteral("Vendor")), nullptr) << "the first caption is the vendor type's";

    // Refills the shared rows, which is possible because the agent report's texts were already
    // taken. Entry 1 of the client report is order 4, the same one used for the agents above.
    auto clients = reportOf<TfmResClientBookRep>({10, 20}, 1);
    const QList<PlacedText> byClient = placedTexts(recorded(*clients));
    // Client Ann has three reservations but her name is printed once, as the heading of her group.
    EXPECT_EQ(placedCount(byClient, QStringLiteral("Client Ann")), 1);
    EXPECT_EQ(placedCount(byClient, QStringLiteral("Client Bea")), 1);
    EXPECT_NE(findPlaced(byClient, QStringLiteral("Agent Name")), nullptr);
    // Only three texts: res card 20 has no destinations, and a blank cell adds nothing to the
    // line.
    EXPECT_EQ(printedLine(byClient, QStringLiteral("Zed Vendor")),
              (QStringList{QStringLiteral("Zed Vendor"), date(2024, 4, 2), QStringLiteral("Bob Agent")}));
}

TEST_F(RescardReportsTest, an_empty_query_prints_one_line_of_blanks_and_a_failing_one_cancels_the_report)
{
    // Res card 30 exists but has no reservations, so the query runs and finds no rows.
    auto empty = reportOf<TfmResVendorBookRep>({30});
    const QList<PlacedText> texts = placedTexts(recorded(*empty));
    // The one row's four amounts, the group's totals and the grand totals.
    EXPECT_EQ(placedCount(texts, QStringLiteral("0.00")), 12);
    EXPECT_EQ(placedCount(texts, QStringLiteral("Totals:")), 1);
    EXPECT_EQ(placedCount(texts, QStringLiteral("Grand Totals:")), 1);

    // The provider report has to treat an empty result the same way, with 3 x 4 zeros.
    auto providers = reportOf<TfmResSPActivityRep>({30});
    EXPECT_EQ(placedCount(placedTexts(recorded(*providers)), QStringLiteral("0.00")), 12);

    // Created only now, so that the list holds just what the failing report says.
    RecordingMessagePresenter messages;
    // The condition names a column the table doesn't have, so the database rejects the query as
    // soon as it is run.
    auto failing = reportOf<TfmResVendorBookRep>(
        {10}, 0, true,
        QStringList{QStringLiteral("SELECT"), QStringLiteral("RC.RESCARDNO"), QStringLiteral("FROM"),
                    QStringLiteral("RESCARD RC"), QStringLiteral("WHERE"), QStringLiteral("RC.NO_SUCH_COLUMN = 1")});
    // Preview() and not recorded(), since the cancel flag and the user's message are looked at
    // here.
    failing->Preview();
    EXPECT_TRUE(failing->ReportCancelled);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Report Cancelled. Click on Exit.")});
    // A cancelled report must not leave its main query open.
    EXPECT_FALSE(failing->dmResRep().MainQuery().isOpen());
}

TEST_F(RescardReportsTest, the_provider_activity_prints_traveler_fares_of_air_and_the_providers_amounts_otherwise)
{
    // Res cards 10 and 30 are in the result but have no service providers, so the groups come from
    // res card 20 alone.
    auto report = reportOf<TfmResSPActivityRep>({10, 20, 30}, 3);
    const RecordedReport &pages = recorded(*report);
    const QList<PlacedText> texts = placedTexts(pages);
    // Sky Air shows its traveler fares, 300.00 + 250.00 = 550.00, as fare and base in place of its
    // own 400.00 and 60.00 tax, and tax and commission become zero. Cloud Air has no traveler
    // fares and keeps 200.00 + 30.00 = 230.00. Harbour Inn is no air provider, so its traveler
    // fare of 999.00 is ignored and 500.00 + 50.00 = 550.00 stands.
    const struct
    {
        const char *name;
        QString provider;
        QStringList amounts;
    } providers[] = {
        {"air with traveler fares", QStringLiteral("Sky Air"),
         {QStringLiteral("550.00"), QStringLiteral("550.00"), QStringLiteral("0.00"), QStringLiteral("0.00")}},
        {"air without", QStringLiteral("Cloud Air"),
         {QStringLiteral("230.00"), QStringLiteral("200.00"), QStringLiteral("30.00"), QStringLiteral("10.00")}},
        {"hotel with a traveler fare", QStringLiteral("Harbour Inn"),
         {QStringLiteral("550.00"), QStringLiteral("500.00"), QStringLiteral("50.00"), QStringLiteral("25.00")}},
    };
    for (const auto &c : providers) {
        SCOPED_TRACE(c.name);
        const PlacedText *band = findPlaced(texts, c.provider);
        // The searches below start at this text, so the test stops if it wasn't printed.
        ASSERT_NE(band, nullptr);
        EXPECT_EQ(placedCount(texts, c.provider), 1);
        // The provider's rows follow its band: the first line, the amounts on the second, then its totals.
        const int from = placedIndex(texts, c.provider);
        // Only the first three texts are compared. The date has a fixed pattern here, unlike the
        // locale's short format in the booking reports; only the month name follows the locale.
        EXPECT_EQ(printedLine(texts, QStringLiteral("Bob Agent"), from).mid(0, 3),
                  (QStringList{QStringLiteral("Bob Agent"),
                               QLocale().toString(QDate(2024, 4, 2), QStringLiteral("MMM dd, yyyy")),
                               QStringLiteral("Client Bea")}));
        EXPECT_EQ(printedLine(texts, c.amounts.at(0), from), c.amounts);
        // mid(1) drops the caption. Each provider has a single reservation, so its totals equal
        // the amounts line above.
        EXPECT_EQ(printedLine(texts, QStringLiteral("Totals:"), from).mid(1), c.amounts);
    }
    EXPECT_EQ(placedCount(texts, QStringLiteral("Totals:")), 3) << "no group for the nameless provider or a reservation without one";
    // 777.00 is the base of the nameless provider; it must not turn up in a line of its own.
    EXPECT_EQ(findPlaced(texts, QStringLiteral("777.00")), nullptr);
    // The three printed groups added up: 550.00 + 230.00 + 550.00 = 1,330.00, 550.00 + 200.00 +
    // 500.00 = 1,250.00, 30.00 + 50.00 = 80.00 and 10.00 + 25.00 = 35.00. Sky Air adds no tax or
    // commission, and the nameless provider adds nothing.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Grand Totals:")),
              (QStringList{QStringLiteral("Grand Totals:"), QStringLiteral("1,330.00"), QStringLiteral("1,250.00"),
                           QStringLiteral("80.00"), QStringLiteral("35.00")}));
}

TEST_F(RescardReportsTest, the_preview_shows_the_report_in_its_window)
{
    auto report = reportOf<TfmResVendorBookRep>({10, 20});
    // Replaces the title set by reportOf(); the window title checked below is this one.
    report->SetRepTitle(TfmResVendorBookRep::Title());
    // The size is fixed before the preview, so the grabbed picture has the same dimensions from
    // run to run.
    report->resize(1280, 760);
    report->Preview();
    EXPECT_FALSE(report->ReportCancelled);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Vendor Booking Report"));
    // mkpath() creates the missing parent directories too and accepts an existing one; saving the
    // picture needs the directory. KV_SHOTS_DIR has to be a string literal, as it is joined with
    // the file name at compile time.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(report->grab().save(QStringLiteral(KV_SHOTS_DIR "/vendor_booking_report.png")));

    // The rows are refilled for the second report only after the first one's picture has been
    // saved.
    auto providers = reportOf<TfmResSPActivityRep>({10, 20});
    providers->SetRepTitle(TfmResSPActivityRep::Title());
    providers->resize(1280, 760);
    providers->Preview();
    EXPECT_FALSE(providers->ReportCancelled);
    EXPECT_TRUE(providers->grab().save(QStringLiteral(KV_SHOTS_DIR "/service_provider_activity.png")));
}
