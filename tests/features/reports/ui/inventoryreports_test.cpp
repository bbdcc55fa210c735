// The inventory reports recorded over seeded inventory: the heading of the inventory report base and its detail
// blocks, the client, res card and traveler lists under them, and the inventory report dialog.

#include "client/clientmodulefixture.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/recordedtexts.h"
#include "features/reports/ui/tfminvclientlist1linerep.h"
#include "features/reports/ui/tfminvclientlist2linerep.h"
#include "features/reports/ui/tfminvclientlist3linerep.h"
#include "features/reports/ui/tfminventoryrepdialog.h"
#include "features/reports/ui/tfminvpassengerlistrep.h"
#include "features/reports/ui/tfminvrescardlistrep.h"
#include "render/recordedreport.h"
#include "ui/recordingmessagepresenter.h"

#include <QCheckBox>
#include <QDate>

#include <gtest/gtest.h>

using namespace RecordedTexts;

/// Inventory 901 "NORD-1" of "Nordic Tours" from 2024-03-07 (Oslo): detail 911 of ten units holds reservation
/// 101 of res card 10 (client Ann Client, cancelled), two adults and an infant, base 1,234.50, tax 100.25 and
/// commission 50.00, remarked "Window seats"; detail 912 holds reservation 201 of res card 20 (active) without
/// typed travelers. Inventory 902 "EMPTY-1" has no start date and its detail 921 nothing booked. Inventories
/// 1001 to 1040 have one empty detail each.
class InventoryReportsTest : public ClientModuleFixture
{
protected:
    // Seeds the database once for the whole suite. The tests read these rows and build their own
    // manager rows in `reportOf`, so a changed amount, date or status here changes expected texts
    // in several tests.
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // Tomorrow's date thirty years back: on 2024-03-07 this is 1994-03-08. The traveler has
        // therefore not yet had this year's birthday and must be shown as 29. Working from the
        // current date keeps that true whenever the test runs.
        const QDate birthdayTomorrow = QDate::currentDate().addDays(1).addYears(-30);
        // Statements run in list order, with referenced rows ahead of those that link to them.
        // Nothing here inserts into INVENTORYINSTANCE, yet reservations 101 and 201 look up their
        // instance there by detail, so details 911 and 912 must come first. `min` picks one
        // instance per detail. Amounts are whole hundredths: 123450 prints as 1,234.50. Res card
        // 20, reservation 201's remarks and traveler 804's type are left incomplete on purpose of
        // the checks for missing values. The closing block adds forty inventories whose detail has
        // the same number, enough to fill more than one page.
        for (const QString &sql : QStringList{
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (1, 'I', 'Client, Ann', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'A', 'Alice Agent', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (3, 'V', 'Nordic Tours', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, CITY, STATE, ZIP, COUNTRY, AGENCY_LINKNO) "
                 "values (1, '1 Main St', 'Springfield', 'IL', '62701', 'USA', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRTYPE_LINKNO, ADDRESS_LINKNO, AGENCY_LINKNO) values (1, 1, 1, 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, STATUS, CREATEDATE, AGENCY_LINKNO) "
                 "values (10, 1, 2, 2, '2024-03-07', 1)",
                 "insert into RESCARD (RESCARDNO, PROFILE_LINKNO, CREATEAGENT_LINKNO, STATUS, AGENCY_LINKNO) "
                 "values (20, 1, 2, 3, 1)",
                 "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, INVENTORYID, STARTDATE, AGENCY_LINKNO) "
                 "values (901, 3, 'NORD-1', '2024-03-07', 1)",
                 "insert into INVENTORY (INVENTORYNO, VENDOR_LINKNO, INVENTORYID, AGENCY_LINKNO) values (902, 3, 'EMPTY-1', 1)",
                 "insert into INVENTORYDESTINATION (INVDESTINATIONNO, INVENTORY_LINKNO, DESTINATION, AGENCY_LINKNO) "
                 "values (1, 901, 'Oslo', 1)",
                 "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values (911, 901, 10, 1)",
                 "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values (912, 901, 2, 1)",
                 "insert into INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) values (921, 902, 4, 1)",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESDATE, CALCTOTALBASE, "
                 "CALCTOTALTAX, CALCTOTALCOMM, INVOICEREMARKS, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select 101, 10, 3, "
                 "'2024-03-07', 123450, 10025, 5000, 'Window seats', min(INVENTORYINSTANCENO), 1 from INVENTORYINSTANCE "
                 "where INVENTORYDETAIL_LINKNO = 911 and SHAREQTY = 1",
                 "insert into RESCARDRESERVATION (RESERVATIONNO, RESCARD_LINKNO, VENDOR_LINKNO, RESDATE, CALCTOTALBASE, "
                 "CALCTOTALTAX, CALCTOTALCOMM, INVENTORYINSTANCE_LINKNO, AGENCY_LINKNO) select 201, 20, 3, '2024-04-01', "
                 "1000, 0, 0, min(INVENTORYINSTANCENO), 1 from INVENTORYINSTANCE "
                 "where INVENTORYDETAIL_LINKNO = 912 and SHAREQTY = 1",
                 QStringLiteral("insert into PASSENGER (PASSENGERNO, BIRTHMDYYEAR, BIRTHMDYMONTH, "
                                "BIRTHMDYDAY, AGENCY_LINKNO) values (501, %1, %2, %3, 1)")
                     .arg(birthdayTomorrow.year())
                     .arg(birthdayTomorrow.month())
                     .arg(birthdayTomorrow.day()),
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, PASSTYPE, PASSENGER_LINKNO, "
                 "AGENCY_LINKNO) values (801, 10, 'Client, Ann', 'Adult', 501, 1)",
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, PASSTYPE, AGENCY_LINKNO) "
                 "values (802, 10, 'Client, Bob', 'Adult', 1)",
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, PASSTYPE, AGENCY_LINKNO) "
                 "values (803, 10, 'Client, Cub', 'Infant', 1)",
                 "insert into RESCARDPASSENGERS (RESCARDPASSENGERNO, RESCARD_LINKNO, PASSNAME, AGENCY_LINKNO) "
                 "values (804, 20, 'Untyped, Una', 1)",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) "
                 "values (811, 101, 801, 1)",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) "
                 "values (812, 101, 802, 1)",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) "
                 "values (813, 101, 803, 1)",
                 "insert into RESRVTNPASSENGERS (RESRVTNPASSENGERNO, RESERVATION_LINKNO, RESCARDPASSENGER_LINKNO, AGENCY_LINKNO) "
                 "values (814, 201, 804, 1)",
                 "EXECUTE BLOCK AS DECLARE N INTEGER = 1001; BEGIN WHILE (N <= 1040) DO BEGIN "
                 "INSERT INTO INVENTORY (INVENTORYNO, VENDOR_LINKNO, INVENTORYID, AGENCY_LINKNO) VALUES (:N, 3, 'BULK', 1); "
                 "INSERT INTO INVENTORYDETAIL (INVENTORYDETAILNO, INVENTORY_LINKNO, QUANTITY, AGENCY_LINKNO) "
                 "VALUES (:N, :N, 1, 1); N = N + 1; END END",
             })
            run(sql);
    }

    // Connects for each test and defines the two key columns of the manager's rows. The data set
    // itself is created in `reportOf`, so that function has to run before a test can use `rows`.
    void SetUp() override
    {
        connectClient(1);
        FieldDefs defs;
        defs.add(QStringLiteral("INVENTORYNO"), ftLargeint);
        defs.add(QStringLiteral("INVENTORYDETAILNO"), ftLargeint);
        rows.setFieldDefs(defs);
    }

    void TearDown() override { disconnectClient(); }

    /// `Report` over the inventory manager's rows of `details` (inventory, detail), all of them reported.
    template <class Report>
    std::unique_ptr<Report> reportOf(const QList<std::pair<qint64, qint64>> &details)
    {
        // Closing first lets one test build several reports in turn. They all share `rows` and
        // `grid`, so record a report before calling this again: afterwards the older report would
        // be looking at the newer rows.
        rows.close();
        rows.createDataSet();
        for (const auto &[inventory, detail] : details) {
            rows.append();
            rows.fieldByName(QStringLiteral("INVENTORYNO")).setAsLargeInt(inventory);
            rows.fieldByName(QStringLiteral("INVENTORYDETAILNO")).setAsLargeInt(detail);
            rows.post();
        }
        rows.first();
        grid.SetDataSource(&rows);
        // The report gets its database access from the manager of the base fixture, so it must not
        // outlive the test's connection.
        auto report = std::make_unique<Report>(*m_manager);
        // The manager's query: the rows reported are those of its grid.
        report->SetCurrentQuery(&rows, QStringList{QStringLiteral("SELECT"), QStringLiteral("IG.INVENTORYNO"),
                                                   QStringLiteral("FROM"), QStringLiteral("INVENTORY IG")});
        report->SetCurrentGrid(&grid);
        report->dmInvRep().SetIsCurrentView(true);
        // The title is a static of each report type, so the template prints every report under its
        // own name without a further argument.
        report->SetRepTitle(Report::Title());
        report->SetFilter(QStringLiteral("Vendor = Nordic Tours"));
        report->SetLoginName(QStringLiteral("ADMIN"));
        // Stands in for the region lookup and gives an empty name for any key.
        report->SetRegionName([](qint64) { return QString(); });
        return report;
    }

    // Two details of inventory 901 and one of 902. What belongs to the inventory, such as its
    // start date, is thus printed twice for 901.
    static QList<std::pair<qint64, qint64>> seeded() { return {{901, 911}, {901, 912}, {902, 921}}; }

    // Runs the report and returns its texts with the page each stands on. Taking the common
    // preview base lets it serve all report types here. Options such as `SetIncludeAmounts` must
    // be set before this call.
    static QList<PlacedText> recorded(TfmRPPBasePrevRep &report)
    {
        // Execution fills the stream, so it has to come before the stream is read.
        report.ReportFiler1.Execute();
        return placedTexts(*report.ReportFiler1.Stream());
    }

    // The grid is declared after the data set it shows and is therefore destroyed first. Reports
    // are locals of the tests and are gone before either.
    DataSet rows;
    TOPDBGrid grid;
};

TEST_F(InventoryReportsTest, each_detail_prints_its_two_lines_with_its_dates_counts_and_destinations)
{
    auto report = reportOf<TfmInvClientList1LineRep>(seeded());
    const QList<PlacedText> texts = recorded(*report);
    // Detail 911: ten blocked, one sold (its reservation), nine available; from 3/7/2024.
    const QStringList first = printedLine(texts, QStringLiteral("NORD-1"));
    EXPECT_EQ(first, (QStringList{QStringLiteral("NORD-1"), QStringLiteral("Nordic Tours"), QStringLiteral("Oslo")}));
    // The second line of detail 911 reads start date, blocked, sold and available: quantity 10
    // less its one reservation leaves 9.
    EXPECT_EQ(printedLine(texts, QStringLiteral("3/7/2024")),
              (QStringList{QStringLiteral("3/7/2024"), QStringLiteral("10"), QStringLiteral("1"), QStringLiteral("9")}));
    // Once for each of details 911 and 912, which share inventory 901 and its start date.
    EXPECT_EQ(placedCount(texts, QStringLiteral("3/7/2024")), 2);
    // Inventory 902 has no start date: its second line holds only the counts.
    const int empty = placedIndex(texts, QStringLiteral("EMPTY-1"));
    // A text that is not found has a negative index, which would be no use as the starting point
    // of the next search.
    ASSERT_GE(empty, 0);
    // The search starts at EMPTY-1 so that a "4" printed earlier can't be taken for this line.
    // Detail 921 has quantity 4 and no reservation: 4 blocked, 0 sold, 4 available, with no date
    // in front.
    EXPECT_EQ(printedLine(texts, QStringLiteral("4"), empty),
              (QStringList{QStringLiteral("4"), QStringLiteral("0"), QStringLiteral("4")}));
}

TEST_F(InventoryReportsTest, a_detail_without_rows_prints_no_sub_report_heading)
{
    // Each case pairs a report type with a caption from its sub-report heading and the number of
    // times that caption should appear. Two headings over three details show that detail 921 is
    // passed over, and the last case reports 921 alone and expects none.
    const struct
    {
        const char *name;
        // A function rather than a finished report, because `reportOf` refills the shared rows and
        // grid. If the reports were built along with the table, they would all see the rows of the
        // last case.
        std::function<std::unique_ptr<TfmBaseInventoryRep>()> make;
        QString heading;
        int headings;
    } cases[] = {
        // Detail 911 and 912 have one client each, 921 none.
        {"1 line", [this] { return reportOf<TfmInvClientList1LineRep>(seeded()); },
         QStringLiteral("Prof. Type"), 2},
        {"2 line", [this] { return reportOf<TfmInvClientList2LineRep>(seeded()); },
         QStringLiteral("Address Line 1"), 2},
        {"3 line", [this] { return reportOf<TfmInvClientList3LineRep>(seeded()); },
         QStringLiteral("Courtesy Title"), 2},
        {"res cards", [this] { return reportOf<TfmInvRescardListRep>(seeded()); },
         QStringLiteral("Source of Booking"), 2},
        {"travelers", [this] { return reportOf<TfmInvPassengerListRep>(seeded()); },
         QStringLiteral("Date Reserved"), 2},
        {"nothing booked", [this] { return reportOf<TfmInvRescardListRep>({{902, 921}}); },
         QStringLiteral("Source of Booking"), 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto report = c.make();
        const QList<PlacedText> texts = recorded(*report);
        EXPECT_EQ(placedCount(texts, c.heading), c.headings);
        // The inventory headings still print once, even when nothing is booked; they don't depend
        // on the sub-report having rows.
        EXPECT_EQ(placedCount(texts, QStringLiteral("Inventory ID")), 1);
    }
}

TEST_F(InventoryReportsTest, the_information_block_is_on_page_one_and_the_headings_on_every_page)
{
    // Uses the forty seeded inventories 1001 to 1040, where inventory and detail numbers are
    // equal, to push the report past its first page.
    QList<std::pair<qint64, qint64>> bulk;
    for (qint64 key = 1001; key <= 1040; ++key)
        bulk << std::pair{key, key};
    auto report = reportOf<TfmInvClientList1LineRep>(bulk);
    const QList<PlacedText> texts = recorded(*report);
    // Texts are recorded in page order, so the last one gives the number of pages. An empty
    // recording counts as 0 pages and stops at the next check instead of reading from an empty
    // list.
    const int pages = texts.isEmpty() ? 0 : texts.last().page;
    ASSERT_GE(pages, 2);
    for (const QString &caption :
         {QStringLiteral("Report:"), QStringLiteral("Agent:"), QStringLiteral("Date/Time:"), QStringLiteral("Filter:")}) {
        SCOPED_TRACE(caption.toStdString());
        // A count of one together with page 1 shows that the information block isn't repeated on
        // later pages.
        EXPECT_EQ(placedCount(texts, caption), 1);
        EXPECT_EQ(findPlaced(texts, caption)->page, 1);
    }
    EXPECT_EQ(printedLine(texts, QStringLiteral("Report:")),
              (QStringList{QStringLiteral("Report:"), QStringLiteral("Client List - 1 Line Summary")}));
    // Column headings are counted against the page total: one set for each page, however many
    // pages the forty details need.
    EXPECT_EQ(placedCount(texts, QStringLiteral("Inventory ID")), pages);
    EXPECT_EQ(placedCount(texts, QStringLiteral("Total Blocked")), pages);
    for (int page = 1; page <= pages; ++page) {
        SCOPED_TRACE(page);
        const PlacedText *number = findPlaced(texts, QStringLiteral("Page %1").arg(page));
        // Stops here when the number is missing, since the pointer is read on the next line.
        ASSERT_NE(number, nullptr);
        EXPECT_EQ(number->page, page);
    }
}

TEST_F(InventoryReportsTest, the_client_lists_print_the_clients_type_name_and_address)
{
    auto one = reportOf<TfmInvClientList1LineRep>({{901, 911}});
    EXPECT_EQ(printedLine(recorded(*one), QStringLiteral("Client, Ann")),
              (QStringList{QStringLiteral("L"), QStringLiteral("Client, Ann"),
                           QStringLiteral("1 Main St Springfield, IL 62701 USA")}));
    // Reuses the shared rows and grid; the first report has already been recorded by now.
    auto two = reportOf<TfmInvClientList2LineRep>({{901, 911}});
    EXPECT_EQ(printedLine(recorded(*two), QStringLiteral("1 Main St")),
              (QStringList{QStringLiteral("1 Main St"), QStringLiteral("Springfield"), QStringLiteral("IL"),
                           QStringLiteral("62701"), QStringLiteral("USA")}));
}

TEST_F(InventoryReportsTest, the_res_card_list_prints_status_texts_and_dates)
{
    // Codes 1 and 2 have their own words, while 0, 3 and the unlisted 7 all read Active. Res card
    // 20 is seeded with status 3 and so takes that path in the printed list as well.
    const struct
    {
        qint64 status;
        QString text;
    } statuses[] = {{0, QStringLiteral("Active")}, {1, QStringLiteral("Departed")}, {2, QStringLiteral("Cancelled")},
                    {3, QStringLiteral("Active")}, {7, QStringLiteral("Active")}};
    for (const auto &c : statuses) {
        SCOPED_TRACE(c.status);
        // The text function is static and can be checked without a report or seeded rows.
        EXPECT_EQ(TfmInvRescardListRep::StatusText(c.status), c.text);
    }
    auto report = reportOf<TfmInvRescardListRep>(seeded());
    const QList<PlacedText> texts = recorded(*report);
    // Res card 10 was created on 2024-03-07 and has status 2, so its line holds number, date,
    // agent and Cancelled.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Alice Agent")),
              (QStringList{QStringLiteral("10"), QStringLiteral("3/7/2024"), QStringLiteral("Alice Agent"),
                           QStringLiteral("Cancelled")}));
    // Both res cards have the same agent, so this search starts one past the first match to reach
    // card 20. That card has no creation date, and its line has three texts instead of four
    // because a missing date leaves no placeholder.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Alice Agent"), placedIndex(texts, QStringLiteral("Alice Agent")) + 1),
              (QStringList{QStringLiteral("20"), QStringLiteral("Alice Agent"), QStringLiteral("Active")}));
}

TEST_F(InventoryReportsTest, the_traveler_list_counts_travelers_sums_the_fare_and_gives_ages)
{
    // The three numbers are adults, children and infants. Groups of zero are left out, so {2, 0,
    // 1} gives "2A 1I", and three zeros give an empty text.
    const struct
    {
        TfmInvPassengerListRep::TravelerCount count;
        QString text;
    } counts[] = {{{2, 0, 1}, QStringLiteral("2A 1I")}, {{2, 1, 0}, QStringLiteral("2A 1C")},
                  {{0, 0, 0}, QString()}, {{0, 3, 0}, QStringLiteral("3C")}};
    for (const auto &c : counts) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(TfmInvPassengerListRep::TravelerCountText(c.count), c.text);
    }

    auto withAmounts = reportOf<TfmInvPassengerListRep>({{901, 911}});
    withAmounts->SetIncludeAmounts(true);
    const QList<PlacedText> texts = recorded(*withAmounts);
    // The fare is base plus tax, 1,234.50 + 100.25 = 1,334.75. The commission of 50.00 is printed
    // beside it but not added in.
    EXPECT_EQ(printedLine(texts, QStringLiteral("2A 1I")),
              (QStringList{QStringLiteral("3/7/2024"), QStringLiteral("2A 1I"), QStringLiteral("1,334.75"),
                           QStringLiteral("1,234.50"), QStringLiteral("100.25"), QStringLiteral("50.00")}));
    // The birthday is tomorrow: one year less than the years between.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Travelers: ")),
              (QStringList{QStringLiteral("Travelers: "), QStringLiteral("Client, Ann (29 yrs)")}));
    // Traveler 802 is seeded without a link to a PASSENGER row, so there is no birth date to work
    // out an age from.
    EXPECT_EQ(placedCount(texts, QStringLiteral("Client, Bob")), 1) << "no birth year: the name alone";
    // With amounts the remarks get a captioned line of their own; in the plain report below they
    // close the reservation's line instead.
    EXPECT_EQ(printedLine(texts, QStringLiteral("Itin/Invoice Remarks: ")),
              (QStringList{QStringLiteral("Itin/Invoice Remarks: "), QStringLiteral("Window seats")}));

    // Amounts are left at their default here, which prints no fare columns. Detail 912 is added
    // for its reservation 201, whose traveler has no type.
    auto plain = reportOf<TfmInvPassengerListRep>({{901, 911}, {901, 912}});
    const QList<PlacedText> plainTexts = recorded(*plain);
    EXPECT_EQ(placedCount(plainTexts, QStringLiteral("Total Fare")), 0);
    EXPECT_EQ(printedLine(plainTexts, QStringLiteral("2A 1I")),
              (QStringList{QStringLiteral("3/7/2024"), QStringLiteral("2A 1I"), QStringLiteral("Window seats")}));
    // The reservation without typed travelers has an empty count and still lists its traveler.
    EXPECT_EQ(printedLine(plainTexts, QStringLiteral("4/1/2024")), QStringList{QStringLiteral("4/1/2024")});
    // The traveler's name comes from the reservation's traveler link and not from the count, so a
    // missing type doesn't drop it from the list.
    EXPECT_EQ(placedCount(plainTexts, QStringLiteral("Untyped, Una")), 1);
}

TEST(InventoryRepDialogTest, amounts_are_offered_checked_and_shown_only_when_asked)
{
    // Has to exist before the dialog is shown, so that the refusal is collected here for the check
    // below.
    RecordingMessagePresenter messages;
    TfmInventoryRepDialog dialog;
    EXPECT_TRUE(dialog.ckIncAmt->isChecked());
    EXPECT_TRUE(dialog.IncludeAmount());
    // Without a grid the dialog has no query to report on, and showing it must give the refusal
    // message once.
    dialog.SetCurrentGrid(nullptr);
    dialog.show();
    // Checked after `show()`, because a child of a dialog that isn't shown counts as invisible in
    // Qt whatever its own setting.
    EXPECT_FALSE(dialog.ckIncAmt->isVisible());
    // No manager grid: the manager's refusal, never a failure.
    EXPECT_EQ(messages.informations,
              QStringList{QStringLiteral("Inventory Manager has no active query. Go to manager or run re-query.")});
    // The box is made visible before it is cleared, so the final false follows from the missing
    // check mark and not from a hidden box.
    dialog.ckIncAmt->setVisible(true);
    dialog.ckIncAmt->setChecked(false);
    EXPECT_FALSE(dialog.IncludeAmount());
}
