// The profile list reports recorded over seeded profiles: the information block and page numbers of the profile
// report base, the records it takes through the cross-reference rows, and the cells of the 1-, 2- and 3-line lists.

#include "features/reports/ui/profilereportfixture.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/reports/ui/tfmprof1linelistrep.h"
#include "features/reports/ui/tfmprof2linelistrep.h"
#include "features/reports/ui/tfmprof3linelistrep.h"
#include "render/recordedreport.h"

#include <QDate>
#include <QDir>
#include <QLocale>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

namespace {

// Positions are sums of doubles such as margins and offsets, so they are compared within this
// tolerance, in the page's own unit, and not for equality.
constexpr double Near = 0.01;
// A 1-line row is shaded in this grey (5 %).
const QColor RowShade(243, 243, 243);

// Pages are counted from 1 here, while Pages is indexed from 0. value() yields an empty page for
// an index out of range, so asking for a page that was never printed gives no texts instead of an
// assertion.
QList<RecordedStep> textsOf(const RecordedReport &report, int page)
{
    QList<RecordedStep> texts;
    for (const RecordedStep &step : report.Pages.value(page - 1))
        if (step.kind == RecordedStep::Kind::Text)
            texts << step;
    return texts;
}

// Matches the whole text exactly, blanks and case included. The pointer leads into the caller's
// list and lives no longer than that list does; nullptr means no such text.
const RecordedStep *findText(const QList<RecordedStep> &texts, const QString &text)
{
    const auto found = std::find_if(texts.begin(), texts.end(), [&](const RecordedStep &s) { return s.text == text; });
    return found == texts.end() ? nullptr : &*found;
}

int countText(const QList<RecordedStep> &texts, const QString &text)
{
    return int(std::count_if(texts.begin(), texts.end(), [&](const RecordedStep &s) { return s.text == text; }));
}

// Stops at the first page that holds the text; a report without pages gives false.
bool onPage(const RecordedReport &report, const QString &text)
{
    for (int page = 1; page <= report.PageCount(); ++page)
        if (findText(textsOf(report, page), text))
            return true;
    return false;
}

} // namespace

/// Agency 1's profiles: Ann Adams (phone, address, membership ID, five codes), Brown Corp (only her traveler's phone,
/// no address, no codes) and, in the big list, 150 more for the pages after the first.
class ProfileListReportsTest : public ProfileReportFixture
{
protected:
    // Runs once for the whole suite, so the tests share these rows and must leave them as they
    // are: between tests TearDown deletes only the PROFILECROSSREF rows. The base class goes first
    // because the inserts need its set-up behind them.
    static void SetUpTestSuite()
    {
        ClientModuleFixture::SetUpTestSuite();
        // Both ends are included, so 1001 to 1150 makes 150 rows, the same numbers bigList()
        // returns. The names all begin with "Profile 1", by which the shading test picks out the
        // list's rows.
        run(QStringLiteral("EXECUTE BLOCK AS DECLARE N INTEGER = 1001; BEGIN WHILE (N <= 1150) DO BEGIN "
                           "INSERT INTO PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
                           "VALUES (:N, 'I', 'Profile ' || :N, 1); N = N + 1; END END"));
        // Rows are inserted before those that link to them. The two phones share a type but hang
        // on different owners: 555-1 on profile 1 itself, 555-3 on passenger 31, whom
        // PROFILEPASSENGER ties to profile 2 as primary. Profile 2 has no phone of its own, which
        // forces the fallback.
        for (const char *sql : {
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, PROFILEID, CREATIONDATE, AGENCY_LINKNO) "
                 "values (1, 'I', 'Adams Ann', 'M-1', '2025-03-03 14:05:00', 1)",
                 "insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (2, 'C', 'Brown Corp', 1)",
                 "insert into COMMUNICATION (COMMNO, PROFILE_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (1, 1, 2, 'Y', '555-1', 1)",
                 "insert into PASSENGER (PASSENGERNO, NAME, AGENCY_LINKNO) values (31, 'Traveler', 1)",
                 "insert into PROFILEPASSENGER (PROFILE_LINKNO, PASSENGER_LINKNO, ISPRIMARY, AGENCY_LINKNO) "
                 "values (2, 31, 'Y', 1)",
                 "insert into COMMUNICATION (COMMNO, PASSENGER_LINKNO, COMMTYPE_LINKNO, ISPRIMARY, COMMVALUE, AGENCY_LINKNO) "
                 "values (2, 31, 2, 'Y', '555-3', 1)",
                 "insert into ADDRESS (ADDRESSNO, ADDRESS1, ADDRESS2, APTSUITE, CITY, STATE, ZIP, AGENCY_LINKNO) "
                 "values (21, '1 Main St', 'Rear', 'Apt 4', 'Leeds', 'WY', 'LS1', 1)",
                 "insert into ADDRINSTANCE (PROFILE_LINKNO, ADDRESS_LINKNO, ADDRTYPE_LINKNO, AGENCY_LINKNO) "
                 "values (1, 21, 1, 1)",
                 "insert into MARKETINGCATEGORY (CATEGORYNO, DESCRIPTION, SORTNO) values (1, 'Interests', 1)",
             })
            run(QLatin1String(sql));
        // Five codes are one more than fit on a printed line, so the last has to move to a second
        // one.
        const char *const codes[] = {"Golf", "Opera", "Ski", "Sail", "Wine"};
        for (int i = 0; i < 5; ++i) {
            // arg() replaces every %1 at once, so the first call fills both CODENO and SORTNO: i =
            // 0 gives code 11, 'Golf', sort number 11, and i = 4 gives code 15, 'Wine'.
            run(QStringLiteral("insert into MARKETINGCODE (CODENO, CATEGORY_LINKNO, CODEVALUE, SORTNO) values (%1, 1, '%2', %1)")
                    .arg(11 + i)
                    .arg(QLatin1String(codes[i])));
            run(QStringLiteral("insert into PROFILEMARKETING (PROFILE_LINKNO, CODE_LINKNO, CHECKED, AGENCY_LINKNO) "
                               "values (1, %1, 'Y', 1)")
                    .arg(11 + i));
        }
    }

    // Profile 2 is the only one stored as 'C'. The grid's row has to say the same, and
    // showInManager() gives 'I' to each key missing from this map.
    void SetUp() override
    {
        ProfileReportFixture::SetUp();
        gridTypes = {{2, QStringLiteral("C")}};
    }

    static QList<qint64> bigList()
    {
        QList<qint64> keys;
        for (qint64 key = 1001; key <= 1150; ++key)
            keys << key;
        return keys;
    }

public:
    /// `report` over the manager's whole result, as its query found it.
    template <class Report>
    std::unique_ptr<Report> listOf(const QList<qint64> &keys, const QString &filter = {})
    {
        // reportOver() fills the grid, hands over the query and turns the current view on. Only
        // the filter is added here, and it has to be in place before recorded() runs the report.
        auto report = reportOver<Report>(keys, QStringLiteral("Profile List"));
        report->SetFilter(filter);
        return report;
    }

protected:
    // Each call runs the report anew. The result is a reference to the filer's stream and not a
    // copy, so a test keeps its report alive for as long as it reads the pages.
    static const RecordedReport &recorded(TfmRPPBasePrevRep &report)
    {
        report.ReportFiler1.Execute();
        return *report.ReportFiler1.Stream();
    }

    // The cross-reference rows carry the report's ID in LOGINNAME, not the name of the user, so
    // the count covers one report's rows alone.
    static int crossRefRows(const QString &reportID)
    {
        return value(QStringLiteral("select count(*) from PROFILECROSSREF where LOGINNAME = '%1'").arg(reportID)).toInt();
    }
};

TEST_F(ProfileListReportsTest, page_one_carries_the_information_block_with_each_filter_line_wrapped_from_one_inch)
{
    struct Case
    {
        const char *name;
        QString filter;
        QStringList lines;
    };
    // A line feed in the filter parts its lines. The empty filter expects no lines at all, though
    // the "Filter:" caption is still printed.
    const Case cases[] = {
        {"no filter", {}, {}},
        {"two lines", QStringLiteral("Profile Type = Leisure\nCity = Leeds"),
         {QStringLiteral("Profile Type = Leisure"), QStringLiteral("City = Leeds")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto report = listOf<TfmProf1LineListRep>(bigList(), c.filter);
        const RecordedReport &pages = recorded(*report);
        // The long list is needed for pages after the first. Stopping here keeps the later loop
        // from passing without having looked at any.
        ASSERT_GE(pages.PageCount(), 3);
        const QList<RecordedStep> first = textsOf(pages, 1);
        for (const char *caption : {"Report:", "Agent:", "Date/Time:", "Filter:"})
            ASSERT_NE(findText(first, QLatin1String(caption)), nullptr) << caption;
        EXPECT_NE(findText(first, QStringLiteral("ADMIN")), nullptr);
        EXPECT_TRUE(findText(first, QStringLiteral("Profile List"))->font.style & BoldStyle);
        const double filterTop = findText(first, QStringLiteral("Filter:"))->box.top();
        // The filter's lines are picked by place and not by wording: left edge at the margin plus
        // FilterStart, top between the caption's and half a unit below it. A surplus or misplaced
        // block therefore changes the count, while texts further down the page stay out.
        const double start = report->ReportFiler1.LeftMargin + TfmBaseProfileRep::FilterStart;
        QList<RecordedStep> filterTexts;
        for (const RecordedStep &step : first)
            if (std::abs(step.box.left() - start) < Near && step.box.top() >= filterTop - Near
                && step.box.top() < filterTop + 0.5)
                filterTexts << step;
        // Must hold before the loop below, which indexes both lists with the same i.
        ASSERT_EQ(filterTexts.size(), c.lines.size());
        for (int i = 0; i < c.lines.size(); ++i) {
            EXPECT_EQ(filterTexts[i].text, c.lines[i]);
            if (i > 0) {
                EXPECT_GT(filterTexts[i].box.top(), filterTexts[i - 1].box.top()) << "one block a line";
            }
        }
        // The information block belongs to page one only, whereas the column headings come back on
        // each page.
        for (int page = 2; page <= pages.PageCount(); ++page) {
            SCOPED_TRACE(page);
            const QList<RecordedStep> later = textsOf(pages, page);
            EXPECT_EQ(findText(later, QStringLiteral("Report:")), nullptr);
            EXPECT_EQ(findText(later, QStringLiteral("Filter:")), nullptr);
            EXPECT_NE(findText(later, QStringLiteral("Profile Name")), nullptr) << "the headings on every page";
        }
        const RecordedStep *pageTwo = findText(textsOf(pages, 2), QStringLiteral("Page 2"));
        ASSERT_NE(pageTwo, nullptr);
        EXPECT_NEAR(pageTwo->box.center().x(), pages.PageWidth / 2, Near);
        EXPECT_GT(pageTwo->box.top(), pages.PageHeight - report->ReportFiler1.BottomMargin - Near);
        EXPECT_EQ(findText(textsOf(pages, 1), QStringLiteral("Page 2")), nullptr);
    }
}

TEST_F(ProfileListReportsTest, a_limited_query_is_reported_through_the_cross_reference_rows_and_one_profile_never_is)
{
    // The manager's own query (no unions): the module would not use the rows by itself.
    auto report = std::make_unique<TfmProf1LineListRep>(*m_manager);
    showInManager({1, 2});
    report->SetCurrentQuery(&rows, managerQueryOf({1, 2}));
    report->SetCurrentGrid(&grid);
    report->dmProfRep().SetForceCurrentView(true);
    report->dmProfRep().SetIsCurrentView(true);
    // Confirms the starting point: with two keys and a query without unions the module chooses
    // against the rows. The change seen after the run is then owed to the limit set on the next
    // line.
    ASSERT_FALSE(report->dmProfRep().UseCrossRef());
    report->SetIsTopXInUse(true);
    const RecordedReport &pages = recorded(*report);
    EXPECT_TRUE(report->dmProfRep().UseCrossRef());
    // One row for each of the two keys in the grid.
    EXPECT_EQ(crossRefRows(report->dmProfRep().ReportID()), 2);
    EXPECT_TRUE(onPage(pages, QStringLiteral("Adams Ann")));
    EXPECT_TRUE(onPage(pages, QStringLiteral("Brown Corp")));
    EXPECT_FALSE(report->dmProfRep().MainQuery().isOpen()) << "the main query is closed at report end";

    // One profile: its number alone, no rows written.
    auto single = std::make_unique<TfmProf1LineListRep>(*m_manager);
    // No query and no grid are given to this report; the single key alone says what it prints.
    single->dmProfRep().SetSingleKeyNo(2);
    single->dmProfRep().SetIsCurrentView(false);
    const RecordedReport &one = recorded(*single);
    EXPECT_FALSE(single->dmProfRep().UseCrossRef());
    // Counts the whole table, without regard to the report ID. The first report's two rows stay
    // until TearDown, so a total still at 2 proves that this run added none.
    EXPECT_EQ(value(QStringLiteral("select count(*) from PROFILECROSSREF")).toInt(), 2) << "only the first report's";
    EXPECT_TRUE(onPage(one, QStringLiteral("Brown Corp")));
    EXPECT_FALSE(onPage(one, QStringLiteral("Adams Ann")));
    EXPECT_TRUE(onPage(one, QStringLiteral("Result Count: 1")));
}

TEST_F(ProfileListReportsTest, the_lists_fall_back_on_the_travelers_phone_and_join_the_address)
{
    struct Case
    {
        const char *name;
        // The three report classes differ in type, so each case builds its own and returns it as
        // their common base. The fixture comes in as an argument, and listOf() is public so that
        // the lambdas may call it through that reference.
        std::function<std::unique_ptr<TfmProfListRep>(ProfileListReportsTest &)> make;
        QString annAddress;
        // What the address cell shows for Brown Corp, who has no address. The 1-line list still
        // prints the comma and blank that part city from state, giving ", ". An empty string here
        // means the cell is not checked.
        QString noAddress;
    };
    const Case cases[] = {
        {"1 line", [](ProfileListReportsTest &t) { return t.listOf<TfmProf1LineListRep>({1, 2}); },
         QStringLiteral("1 Main St Rear Apt 4 Leeds, WY LS1"), QStringLiteral(", ")},
        {"2 lines", [](ProfileListReportsTest &t) { return t.listOf<TfmProf2LineListRep>({1, 2}); },
         QStringLiteral("1 Main St, Rear Apt 4, Leeds, WY LS1"), QString()},
        {"3 lines", [](ProfileListReportsTest &t) { return t.listOf<TfmProf3LineListRep>({1, 2}); },
         QStringLiteral("1 Main St, Rear Apt 4, Leeds, WY LS1"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfmProfListRep> report = c.make(*this);
        const QList<RecordedStep> texts = textsOf(recorded(*report), 1);
        EXPECT_NE(findText(texts, QStringLiteral("555-1")), nullptr);
        EXPECT_NE(findText(texts, QStringLiteral("555-3")), nullptr) << "Brown Corp's traveler's phone";
        EXPECT_NE(findText(texts, c.annAddress), nullptr);
        if (!c.noAddress.isEmpty()) {
            EXPECT_EQ(countText(texts, c.noAddress), 1);
        }
        // The letter printed is not the stored link code: Ann's type is 'I' in PROFILE but appears
        // as "L". For Corporate the two happen to be the same.
        EXPECT_NE(findText(texts, QStringLiteral("L")), nullptr) << "Leisure's letter";
        EXPECT_NE(findText(texts, QStringLiteral("C")), nullptr) << "Corporate's letter";
        EXPECT_NE(findText(texts, QStringLiteral("Result Count: 2")), nullptr);
    }
}

TEST_F(ProfileListReportsTest, the_three_line_list_prints_the_creation_day_without_its_time)
{
    auto report = listOf<TfmProf3LineListRep>({1, 2});
    const QList<RecordedStep> texts = textsOf(recorded(*report), 1);
    // The expected day is formatted with the default locale's short format, so the test doesn't
    // depend on one fixed order of day, month and year.
    EXPECT_NE(findText(texts, QLocale().toString(QDate(2025, 3, 3), QLocale::ShortFormat)), nullptr);
    for (const RecordedStep &step : texts)
        EXPECT_FALSE(step.text.contains(QStringLiteral("14:05"))) << step.text.toStdString();
}

TEST_F(ProfileListReportsTest, the_membership_id_shows_only_by_the_agencys_setting)
{
    for (bool shown : {false, true}) {
        for (int lines : {2, 3}) {
            SCOPED_TRACE(std::to_string(lines) + (shown ? " lines, shown" : " lines, hidden"));
            // Both branches of the conditional must have one type, so each derived pointer is
            // first turned into a pointer to the base.
            std::unique_ptr<TfmProfListRep> report = lines == 2
                ? std::unique_ptr<TfmProfListRep>(listOf<TfmProf2LineListRep>({1}))
                : std::unique_ptr<TfmProfListRep>(listOf<TfmProf3LineListRep>({1}));
            // Has to be set before recorded(), which lays out the pages.
            report->DisplayMembershipId = shown;
            const QList<RecordedStep> texts = textsOf(recorded(*report), 1);
            EXPECT_EQ(findText(texts, QStringLiteral("Membership ID")) != nullptr, shown);
            // The ID is printed with a blank after it, and findText() compares whole texts, so
            // "M-1" without the blank would not be found.
            EXPECT_EQ(findText(texts, QStringLiteral("M-1 ")) != nullptr, shown);
        }
    }
}

TEST_F(ProfileListReportsTest, marketing_codes_print_four_a_line_and_a_profile_without_codes_gets_no_band)
{
    auto report = listOf<TfmProf3LineListRep>({1, 2});
    const RecordedReport &pages = recorded(*report);
    const QList<RecordedStep> texts = textsOf(pages, 1);
    EXPECT_EQ(countText(texts, QStringLiteral("Marketing Information")), 1) << "Ann's codes only";
    const RecordedStep *category = findText(texts, QStringLiteral("Interests"));
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->font.style & BoldStyle);
    const double left = report->ReportFiler1.LeftMargin;
    // The codes come in any order within their category: four on its line, the fifth alone on the next.
    std::map<long, std::set<long>> columnsByLine;
    for (const char *name : {"Golf", "Opera", "Ski", "Sail", "Wine"}) {
        const RecordedStep *code = findText(texts, QLatin1String(name));
        ASSERT_NE(code, nullptr) << name;
        // Turns the left edge back into a column number: a code at margin + CodesStart + 3 *
        // CodeStep gives 3.
        const double column = (code->box.left() - left - TfmProf3LineListRep::CodesStart) / TfmProf3LineListRep::CodeStep;
        // Checked before rounding, since rounding alone would hide a code that stands between two
        // columns.
        EXPECT_NEAR(column, std::round(column), Near) << name;
        // Lines are keyed by their distance below the category in hundredths, so tiny differences
        // between doubles don't split one line in two. Two codes printed on the same spot would
        // merge in the set and fail the comparison with columns 0 to 3.
        columnsByLine[std::lround((code->box.top() - category->box.top()) * 100)].insert(std::lround(column));
    }
    ASSERT_EQ(columnsByLine.size(), 2u);
    // The map is ordered by distance, so begin() is the upper line and rbegin() the lower. A
    // distance of 0 means level with the category's name.
    EXPECT_EQ(columnsByLine.begin()->first, 0) << "the first four on the category's line";
    EXPECT_EQ(columnsByLine.begin()->second, (std::set<long>{0, 1, 2, 3}));
    EXPECT_EQ(columnsByLine.rbegin()->second, (std::set<long>{0}));
    // The run must also leave the query for the details closed behind it.
    EXPECT_FALSE(report->dmProfRep().DetailQuery1().isOpen());
}

TEST_F(ProfileListReportsTest, alternate_shading_restarts_with_every_page)
{
    auto report = listOf<TfmProf1LineListRep>(bigList());
    const RecordedReport &pages = recorded(*report);
    ASSERT_GE(pages.PageCount(), 2);
    for (int page = 1; page <= pages.PageCount(); ++page) {
        SCOPED_TRACE(page);
        std::vector<double> rowTops;
        // "Profile 1" matches the seeded names from 1001 on, but neither the title "Profile List"
        // nor the heading "Profile Name".
        for (const RecordedStep &step : textsOf(pages, page))
            if (step.text.startsWith(QStringLiteral("Profile 1")))
                rowTops.push_back(step.box.top());
        std::set<long> shadedTops;
        // Tops are kept as whole thousandths, 1.25 becoming 1250, so that a row and its shade can
        // be matched by a plain lookup in the set.
        for (const RecordedStep &step : pages.Pages[page - 1])
            if (step.kind == RecordedStep::Kind::Rectangle && step.filled && step.fill == RowShade)
                shadedTops.insert(std::lround(step.box.top() * 1000));
        // Guards the two index accesses that follow. Checking the first two rows of each page is
        // what shows the restart: shading carried over from the page before would turn grey first
        // after an odd number of rows.
        ASSERT_GE(rowTops.size(), 2u);
        EXPECT_EQ(shadedTops.count(std::lround(rowTops[0] * 1000)), 0u) << "a page's first row is white";
        EXPECT_EQ(shadedTops.count(std::lround(rowTops[1] * 1000)), 1u) << "its second grey";
    }
}

TEST_F(ProfileListReportsTest, an_empty_result_prints_the_headings_and_a_count_of_nought)
{
    for (int lines : {1, 2, 3}) {
        SCOPED_TRACE(lines);
        // With no keys the grid's dataset is open but has no rows, which is the empty result under
        // test.
        showInManager({});
        std::unique_ptr<TfmProfListRep> report;
        if (lines == 1)
            report = std::make_unique<TfmProf1LineListRep>(*m_manager);
        else if (lines == 2)
            report = std::make_unique<TfmProf2LineListRep>(*m_manager);
        else
            report = std::make_unique<TfmProf3LineListRep>(*m_manager);
        report->SetCurrentGrid(&grid);
        // The report gets no query here, only the empty grid, and is told not to print the current
        // view. It must still come to its end and print one page.
        report->dmProfRep().SetIsCurrentView(false);
        const RecordedReport &pages = recorded(*report);
        ASSERT_EQ(pages.PageCount(), 1);
        const QList<RecordedStep> texts = textsOf(pages, 1);
        EXPECT_NE(findText(texts, QStringLiteral("Profile Name")), nullptr);
        EXPECT_NE(findText(texts, QStringLiteral("Prof.")), nullptr);
        EXPECT_NE(findText(texts, QStringLiteral("Result Count: 0")), nullptr);
        EXPECT_EQ(report->RecCount(), 0);
    }
}

TEST_F(ProfileListReportsTest, the_preview_shows_the_pages_in_its_window)
{
    auto report = listOf<TfmProf3LineListRep>({1, 2}, QStringLiteral("Profile Type = Leisure"));
    report->SetRepTitle(QStringLiteral("Profile 3 Line Summary Report"));
    report->DisplayMembershipId = true;
    // The size is set before the preview opens, as the window is grabbed as a picture further
    // down.
    report->resize(1280, 760);
    report->Preview();
    EXPECT_FALSE(report->ReportCancelled);
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile 3 Line Summary Report"));
    EXPECT_EQ(report->PageLabel->text(), QStringLiteral("Page 1 of 1"));
    // save() doesn't create directories, so the path is made first; mkpath() also succeeds when it
    // already exists. KV_SHOTS_DIR has to be a string literal, because it is joined to the file
    // name at compile time.
    QDir().mkpath(QStringLiteral(KV_SHOTS_DIR));
    EXPECT_TRUE(report->grab().save(QStringLiteral(KV_SHOTS_DIR "/profile_3line_list.png")));
}

