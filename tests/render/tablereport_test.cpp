/*
 * Runs whole reports over a small in-memory dataset and checks what is drawn where. A test puts
 * its tables in defineTables, and run() generates the report, which draws through a
 * RecordingEngine into the shared DrawLog, where texts, lines and bands are looked up by page and
 * position. Expected positions add up the 0.25 inch margin, a column's Position and ActualWidth,
 * and the device's fixed character and line sizes. The PDF tests give FlowReport no log, so a real
 * file is written and read back. The log grows from run to run, so tests with several runs clear
 * it in between.
 */
#include "render/tablereport.h"

#include "common/recordingengine.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "platform/exception.h"
#include "util/commonstrings.h"
#include "util/stringfuncs.h"

#include <QFile>
#include <QLocale>
#include <QPdfDocument>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

constexpr double OneLine = RecordingEngine::LineHeight;
constexpr double OneChar = RecordingEngine::CharWidth;

/// A table of one row fed by its events, on no dataset.
void oneRow(TReportTable &table)
{
    table.Dataset = nullptr;
    // The count is shared by both events and lives on with them after this function returns. It
    // starts at 1 and is not reset, so the table yields its row once for each time it is defined.
    auto left = std::make_shared<int>(1);
    table.OnGetTableEOF = [left](TReportTable &) { return *left == 0; };
    table.OnNextRecord = [left](TReportTable &) { --*left; };
}

} // namespace

// The fixture and its report stay outside the anonymous namespace: the unity build compiles this
// file together with others, and a test class may not derive from a type of internal linkage there.

/// A report whose tables the test defines; it draws on a recording device unless told otherwise.
class FlowReport : public TrmBaseVQZReport
{
public:
    // Without a log the base class is handed no engine and the report writes a document file
    // instead.
    explicit FlowReport(std::shared_ptr<DrawLog> log)
        : TrmBaseVQZReport(log ? std::make_unique<RecordingEngine>(log) : nullptr)
    {
    }

    // Called while the report builds its tables, so it has to be set before GenerateReport. A
    // local captured by reference must live until the report is done.
    std::function<void(FlowReport &)> defineTables;

protected:
    void CreateTables() override
    {
        // Names TrmBaseReport outright, so a CreateTables of TrmBaseVQZReport, the class between,
        // would be passed over and the tables come from the test.
        TrmBaseReport::CreateTables();
        if (defineTables)
            defineTables(*this);
    }
};

class TableReportTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add(QStringLiteral("NAME"), ftString, 40);
        defs.add(QStringLiteral("AMOUNT"), ftLargeint);
        defs.add(QStringLiteral("REMARK"), ftString, 200);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        report.ReportDataset = &rows;
    }
    // Names start again at "Row 1" on each call, so the dataset has to be emptied first where a
    // name must be unique in the log.
    void addRows(int count, qint64 amount = 100)
    {
        for (int i = 1; i <= count; ++i)
            addRow(QStringLiteral("Row %1").arg(i), amount);
    }
    void addRow(const QString &name, qint64 amount, const QString &remark = {})
    {
        rows.append();
        rows.fieldByName(QStringLiteral("NAME")).setAsString(name);
        rows.fieldByName(QStringLiteral("AMOUNT")).setAsLargeInt(amount);
        rows.fieldByName(QStringLiteral("REMARK")).setAsString(remark);
        rows.post();
    }
    /// A table of the name and the amount (summed), with headings on every page.
    void nameAndAmount()
    {
        report.defineTables = [](FlowReport &r) {
            TReportTable &table = r.AddTable(QStringLiteral("rows"));
            table.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
            table.AddCurrencyColumn("AMOUNT", "Amount", 1.5, true);
        };
    }
    void run()
    {
        // Printing starts at the current row, and the last append or an earlier run leaves the
        // dataset elsewhere, so it must be rewound.
        rows.first();
        report.GenerateReport();
    }

    DataSet rows;
    std::shared_ptr<DrawLog> log = std::make_shared<DrawLog>();
    // Declared last because it draws into the log and reads the rows; both are built before it and
    // destroyed after it.
    FlowReport report{log};
};

TEST_F(TableReportTest, pages_count_from_the_first_body_page_or_from_the_report_header)
{
    addRows(1);
    nameAndAmount();
    // 0 asks for the page header on every page; 1, further down, for the first page alone.
    report.HeaderPageInd = 0;
    report.LoadHeaderFooterSections("«Page #»", {}, {}, {});
    run();
    EXPECT_EQ(log->pages(), 1);
    EXPECT_EQ(log->texts(1).first(), QStringLiteral("Page 1"));
    EXPECT_TRUE(log->texts(1).contains(QStringLiteral("Row 1")));
    EXPECT_TRUE(log->finalized);
    EXPECT_FALSE(log->cancelled);

    // With a report header the body starts on a page of its own, counted as the second.
    log->calls.clear();
    report.LoadHeaderFooterSections("«Page #»", {}, "Welcome «Report Title»", {});
    // The title is set after the sections are loaded and still appears, so placeholders are filled
    // in when a section prints.
    report.ReportTitle = QStringLiteral("Sales");
    run();
    EXPECT_EQ(log->texts(1), QStringList({QStringLiteral("Welcome Sales")}));
    EXPECT_EQ(log->texts(2).first(), QStringLiteral("Page 2"));
    EXPECT_EQ(log->at(QStringLiteral("Row 1")).page, 2);

    // A page header of the first page only then prints on none.
    log->calls.clear();
    report.HeaderPageInd = 1;
    run();
    // With the report header as page 1 the body starts as page 2, so no body page counts as the
    // first one.
    EXPECT_FALSE(log->texts().join(u'|').contains(QStringLiteral("Page ")));
}

TEST_F(TableReportTest, the_criteria_page_comes_first_uncounted_and_without_sections)
{
    addRows(1);
    nameAndAmount();
    report.HeaderPageInd = 0;
    report.FooterPageInd = 0;
    report.ReportTitle = QStringLiteral("Sales by Agent");
    report.LoadHeaderFooterSections("«Page #»", "Footer «Page #»", {}, {});
    // An entry is a name and a value parted by a tab. The "&" is dropped and a ":" added. Region's
    // value is blank once trimmed, so the entry is left out and "Dates:" follows one line below
    // "Agent:".
    report.SetReportParams({QStringLiteral("&Agent\tMARY JONES"), QStringLiteral("Region\t \r"),
                            QStringLiteral("Dates\tAll of 2026")});
    run();
    EXPECT_EQ(log->texts(1), QStringList({QStringLiteral("Sales by Agent"), QStringLiteral("Report Selection Criteria"),
                                          QStringLiteral("Agent:"), QStringLiteral("MARY JONES"),
                                          QStringLiteral("Dates:"), QStringLiteral("All of 2026")}));
    const Drawn name = log->at(QStringLiteral("Agent:"));
    const Drawn value = log->at(QStringLiteral("MARY JONES"));
    // Names end at 2.5 inches and values start at 2.6, so the pairs line up; "Agent:" has six
    // characters.
    EXPECT_NEAR(name.x + 6 * OneChar, 0.25 + 0.25 + 2, 1e-9);
    EXPECT_NEAR(value.x, 0.25 + 2.35, 1e-9);
    EXPECT_EQ(name.style, BoldStyle);
    EXPECT_NEAR(log->at(QStringLiteral("Dates:")).y, value.y + OneLine, 1e-9);
    // The criteria page is the first sheet but is not counted, so the body after it still begins
    // with "Page 1".
    EXPECT_EQ(log->texts(2).first(), QStringLiteral("Page 1"));
    EXPECT_TRUE(log->texts(2).contains(QStringLiteral("Footer Page 1")));
}

TEST_F(TableReportTest, sub_totals_follow_more_than_one_row_under_the_summed_columns_then_two_blank_lines)
{
    // Amounts beyond a double's exact range stay exact to the cent.
    const qint64 big = (qint64(1) << 52);
    for (const int count : {1, 2}) {
        SCOPED_TRACE(count);
        emptyDataSet(rows);
        log->calls.clear();
        addRow(QStringLiteral("First"), big);
        if (count == 2)
            addRow(QStringLiteral("Second"), big + 1);
        report.defineTables = [](FlowReport &r) {
            TReportTable &table = r.AddTable(QStringLiteral("rows"));
            table.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
            table.AddCurrencyColumn("AMOUNT", "Amount", 2.5, true);
            // This second table draws its heading where the first one stopped, which makes the
            // space after the sub-totals measurable. PrintHeader 2 prints the heading when the
            // table starts.
            TReportTable &after = r.AddTable(QStringLiteral("after"), nullptr);
            after.Heading = QStringLiteral("NEXT");
            after.PrintHeader = 2;
            oneRow(after);
        };
        run();
        const std::vector<Drawn> lines = log->of(Drawn::Line);
        const Drawn lastRow = log->at(count == 2 ? QStringLiteral("Second") : QStringLiteral("First"));
        const Drawn next = log->at(QStringLiteral("NEXT"));
        // A single row is its own total, so no rule or sum is drawn and the next table follows on
        // the next line.
        if (count == 1) {
            EXPECT_TRUE(lines.empty());
            EXPECT_NEAR(next.y, lastRow.y + OneLine, 1e-9);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        const TReportTableColumn &amount = report.FindTable(QStringLiteral("ROWS"))->FindColumn(QStringLiteral("amount"));
        EXPECT_NEAR(lines[0].x, 0.25 + amount.Position, 1e-9);
        EXPECT_NEAR(lines[0].width, amount.ActualWidth, 1e-9);
        EXPECT_NEAR(lines[0].y, lastRow.y + OneLine, 1e-9);
        const QString sum = StringFuncs::FormatCents(2 * big + 1);
        const Drawn total = log->at(sum);
        // The sum stands 0.1 inch under the rule, right-justified to the column's edge and not
        // bold, which sets it apart from a grand total.
        EXPECT_NEAR(total.y, lines[0].y + 0.1, 1e-9);
        EXPECT_NEAR(total.x + double(sum.size()) * OneChar, 0.25 + amount.Position + amount.ActualWidth, 1e-9);
        EXPECT_EQ(total.style, NoStyle);
        // The two lines are measured from the rule, not from the sum below it.
        EXPECT_NEAR(next.y, lines[0].y + 2 * OneLine, 1e-9);
    }
}

TEST_F(TableReportTest, column_layout_widens_for_headings_shrinks_by_one_factor_and_shares_spare_width)
{
    struct Col { const char *heading; double width; FieldType type; bool stretch; double expectedWidth; };
    struct Case { const char *name; std::vector<Col> columns; double factor; };
    // Eight inches are usable. The date and currency columns keep 1 + 1.5, leaving 5.5 for the
    // shrinkable 4 + 3 plus three gaps of 0.1, that is 7.3. Widths and gaps shrink by the same
    // factor, about 0.753, so the row ends at the edge.
    const double f = 5.5 / 7.3;
    // Headings: eleven characters widen a column from 1.0 to 1.1, but fifteen stop at 1.2; a
    // heading of two lines does not count as one long text. Without a shrinkable column, 5 + 4
    // inches stay wider than the page. Stretch: 3 inches and two gaps leave 4.8, so the two
    // stretching columns get 2.4 each.
    const std::vector<Case> cases = {
        {"headings", {{"123456789012345", 1.0, ftUnknown, false, 1.2}, {"12345678901", 1.0, ftUnknown, false, 1.1},
                      {"Two\nlines", 0.5, ftUnknown, false, 0.5}}, 1},
        {"too wide", {{"A", 4, ftUnknown, false, 4 * f}, {"B", 3, ftUnknown, false, 3 * f},
                      {"C", 1, ftDateTime, false, 1}, {"D", 1.5, ftCurrency, false, 1.5}}, f},
        {"no shrinkable column", {{"C", 5, ftDateTime, false, 5}, {"D", 4, ftCurrency, false, 4}}, 1},
        {"stretch", {{"A", 1, ftUnknown, true, 1 + 2.4}, {"B", 1, ftUnknown, false, 1},
                     {"C", 1, ftUnknown, true, 1 + 2.4}}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        log->calls.clear();
        report.defineTables = [&c](FlowReport &r) {
            TReportTable &table = r.AddTable(QStringLiteral("layout"));
            for (const Col &col : c.columns) {
                TReportTableColumn &column = table.AddColumn(col.heading, col.heading, col.width, {}, ColumnJustification::Left,
                                                             false, 0, col.stretch, col.type, false);
                column.Shrink = col.type != ftDateTime && col.type != ftCurrency;
            }
        };
        // The dataset has no rows here; the columns are laid out all the same.
        run();
        const TReportTable &table = *report.FindTable(QStringLiteral("layout"));
        double position = 0;
        for (size_t i = 0; i < c.columns.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(table.Columns[i]->Position, position, 1e-9);
            EXPECT_NEAR(table.Columns[i]->ActualWidth, c.columns[i].expectedWidth, 1e-9);
            // The gap is scaled by the same factor, also after a column that keeps its width.
            position += table.Columns[i]->ActualWidth + 0.1 * c.factor;
        }
    }
}

TEST_F(TableReportTest, a_wrapped_remark_makes_its_row_as_high_as_its_lines_in_shaded_bands)
{
    addRow(QStringLiteral("Harbour"), 100, QStringLiteral("aaaaaaaa bbbbbbbb cccccccc"));
    addRow(QStringLiteral("Garden"), 200, QStringLiteral("short"));
    report.defineTables = [](FlowReport &r) {
        TReportTable &table = r.AddTable(QStringLiteral("rows"));
        table.PrintHeader = 0;
        table.Shading = 0xF0F0F0;
        table.AddColumn("NAME", "Name", 1, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        // One inch holds "aaaaaaaa" but not two of the words, so the first remark takes three
        // lines.
        table.AddWordWrapColumn("REMARK", "Remark", 1, false);
        table.AddCurrencyColumn("AMOUNT", "Amount", 1, false);
    };
    run();
    // The rest of a wrapped text is drawn after the other columns of its row, so "1.00" comes
    // between the remark's first and second line.
    EXPECT_EQ(log->texts(), QStringList({"Harbour", "aaaaaaaa", "1.00", "bbbbbbbb", "cccccccc", "Garden", "short", "2.00"}));
    const double top = log->at(QStringLiteral("Harbour")).y;
    EXPECT_NEAR(log->at(QStringLiteral("bbbbbbbb")).y, top + OneLine, 1e-9);
    EXPECT_NEAR(log->at(QStringLiteral("cccccccc")).y, top + 2 * OneLine, 1e-9);
    EXPECT_NEAR(log->at(QStringLiteral("Garden")).y, top + 3 * OneLine, 1e-9);
    const std::vector<Drawn> bands = log->of(Drawn::Band);
    // Three lines of the first row and one of the second: the shading is drawn line by line over
    // the usable 8 inches, not as one block per row.
    ASSERT_EQ(bands.size(), 4u);
    for (size_t i = 0; i < bands.size(); ++i) {
        EXPECT_NEAR(bands[i].y, top + double(i) * OneLine, 1e-9);
        EXPECT_NEAR(bands[i].width, 8.0, 1e-9);
        EXPECT_NEAR(bands[i].height, OneLine, 1e-9);
    }
}

TEST_F(TableReportTest, headings_repeat_at_every_page_top_and_a_late_heading_starts_a_new_page)
{
    addRows(60);
    nameAndAmount();
    run();
    ASSERT_EQ(log->pages(), 2);
    for (int page = 1; page <= 2; ++page) {
        SCOPED_TRACE(page);
        const QStringList texts = log->texts(page);
        EXPECT_EQ(texts.mid(0, 2), QStringList({"Name", "Amount"}));
    }
    // Grey bands behind the headings of each page.
    EXPECT_EQ(log->of(Drawn::Band).size(), 2u);

    // A heading printed when its table starts moves to a new page when under four lines are left.
    log->calls.clear();
    emptyDataSet(rows);
    // Forty-seven rows end on page 1 with fewer than four lines to spare. The first table prints
    // neither headings nor sub-totals, so the rows alone decide where the second one starts.
    addRows(47);
    report.defineTables = [](FlowReport &r) {
        TReportTable &first = r.AddTable(QStringLiteral("first"));
        first.PrintHeader = 0;
        first.PrintSubTotal = false;
        first.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        TReportTable &second = r.AddTable(QStringLiteral("second"), nullptr);
        second.PrintHeader = 2;
        second.Heading = QStringLiteral("Second table");
        oneRow(second);
    };
    run();
    const Drawn last = log->at(QStringLiteral("Row 47"));
    EXPECT_EQ(last.page, 1);
    const Drawn heading = log->at(QStringLiteral("Second table"));
    EXPECT_EQ(heading.page, 2);
    EXPECT_NEAR(heading.y, 0.25 + OneLine, 1e-9);
}

TEST_F(TableReportTest, child_tables_print_under_each_row_and_tables_on_one_dataset_alternate)
{
    addRows(2);
    int childRowsShown = 0;
    report.defineTables = [&childRowsShown](FlowReport &r) {
        TReportTable &parent = r.AddTable(QStringLiteral("parent"));
        parent.PrintHeader = 0;
        parent.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        // This table names no dataset and so shares the report's rows with the parent. Both print
        // for a row before the dataset moves on, so the "1.00" of the first row stands before "Row
        // 2".
        TReportTable &twin = r.AddTable(QStringLiteral("twin"));
        twin.PrintHeader = 0;
        twin.Indent = 0.5;
        twin.AddCurrencyColumn("AMOUNT", "Amount", 1, false);
        for (const bool hidden : {false, true}) {
            TReportTable &child = r.AddTable(hidden ? QStringLiteral("hidden") : QStringLiteral("child"), nullptr);
            child.Dataset = nullptr;
            child.ParentTable = &parent;
            child.Hidden = hidden;
            child.PrintHeader = 0;
            child.AddColumn("DETAIL", "Detail", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
            auto left = std::make_shared<int>(0);
            // The child starts over for each parent row: the count goes back to 2 before its table
            // prints. Without this the second parent row would find it used up.
            child.OnBeforePrintTable = [left](TReportTable &) { *left = 2; };
            child.OnGetTableEOF = [left](TReportTable &) { return *left == 0; };
            child.OnNextRecord = [left](TReportTable &) { --*left; };
            child.OnRowSetFieldValue = [left, hidden, &childRowsShown](TReportTable &, TReportTableColumn &, QString &value) {
                // The count falls from 2 to 1, so 3 - *left numbers the rows 1 and 2.
                value = (hidden ? QStringLiteral("hidden ") : QStringLiteral("detail ")) + QString::number(3 - *left);
                ++childRowsShown;
            };
        }
    };
    run();
    EXPECT_EQ(log->texts(), QStringList({"Row 1", "detail 1", "detail 2", "1.00", "Row 2", "detail 1", "detail 2", "1.00"}));
    // Two parent rows with two child rows, for the visible child alone: the hidden table is not
    // even asked for its values.
    EXPECT_EQ(childRowsShown, 4);
    // Indent moves the whole table: 0.25 margin, 0.5 indent and the 1 inch column put the right
    // edge of "1.00" at 1.75.
    EXPECT_NEAR(log->at(QStringLiteral("1.00")).x + 4 * OneChar, 0.25 + 0.5 + 1, 1e-9);
}

TEST_F(TableReportTest, a_table_whose_rows_are_all_refused_prints_nothing_of_its_own)
{
    addRows(3);
    report.defineTables = [](FlowReport &r) {
        TReportTable &top = r.AddTable(QStringLiteral("top"), nullptr);
        top.Dataset = nullptr;
        // Without a dataset or events this table is at its end at once, yet its heading prints,
        // because by default headings belong to the page top.
        top.Heading = QStringLiteral("Every page");
        TReportTable &refused = r.AddTable(QStringLiteral("refused"));
        refused.PrintHeader = 2;
        refused.AddColumn("NAME", "Own heading", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        refused.AddCurrencyColumn("AMOUNT", "Amount", 1, true);
        // With each row refused the table counts as empty, so its heading is held back along with
        // its rows.
        refused.OnValidateRow = [](TReportTable &) { return false; };
        // A marker: it would change Heading if sub-totals ran for the refused table, and the last
        // check finds Heading still empty.
        refused.OnPrintSubTotals = [](TReportTable &t) { t.Heading = QStringLiteral("sub-totals ran"); };
    };
    run();
    EXPECT_EQ(log->texts(), QStringList({"Every page"}));
    EXPECT_TRUE(log->of(Drawn::Line).empty());
    EXPECT_EQ(report.FindTable(QStringLiteral("refused"))->Heading, QString());
}

TEST_F(TableReportTest, captions_of_the_sections_and_the_back_office_captions)
{
    addRows(1);
    nameAndAmount();
    report.HeaderPageInd = 0;
    report.ReportSubTitle = QStringLiteral("March");
    report.ToDate = QDateTime(QDate(2026, 3, 31), QTime(0, 0));
    report.RepTitle2 = QStringLiteral("Harbour Travel");
    report.GlobalUserName = QStringLiteral("MARY");
    report.GlobalAlias = QStringLiteral("DEMO");
    // The bars are plain text here, not separators, and "\n" starts a second drawn line. No from
    // date is set, so its placeholder stays visible, the same as the one with an unknown name.
    report.LoadHeaderFooterSections("«Report Subtitle»|«From Date»|«To Date»\n«Agency Title 2»|«Login»|«Alias»|«Unknown»",
                                    {}, {}, {});
    run();
    const QString to = StrTo + QStringLiteral(": ") + QLocale().toString(QDate(2026, 3, 31), StringFuncs::ShortDateFormat());
    EXPECT_EQ(log->texts(1).mid(0, 2),
              QStringList({"March|«From Date»|" + to, QStringLiteral("Harbour Travel|MARY|DEMO|«Unknown»")}));
}

TEST_F(TableReportTest, totals_by_name_refuse_an_unknown_table_or_column)
{
    addRows(1);
    nameAndAmount();
    QString tableError, columnError;
    // By now the tables exist and their columns have positions, which a total placed by table and
    // column name needs. The exceptions are caught inside the event so that the report runs on,
    // and are compared after it.
    report.OnAfterPrintReportBody = [&] {
        report.PrintColumnTotal(QStringLiteral("Total:"), qint64(123456), QStringLiteral("rows"), QStringLiteral("amount"),
                                false, true, true);
        try {
            report.PrintColumnTotal({}, qint64(1), QStringLiteral("nothing"), QStringLiteral("amount"), false, false, false);
        } catch (const Exception &error) {
            tableError = error.message();
        }
        try {
            report.PrintColumnValue({}, {}, QStringLiteral("rows"), QStringLiteral("nothing"), false, false, false,
                                    ColumnJustification::Left, false);
        } catch (const Exception &error) {
            columnError = error.message();
        }
    };
    run();
    EXPECT_EQ(tableError, QStringLiteral("Table Not Found: NOTHING"));
    EXPECT_EQ(columnError, QStringLiteral("Column Not Found: NOTHING"));
    const Drawn caption = log->at(QStringLiteral("Total:"));
    const Drawn value = log->at(StringFuncs::FormatCents(123456));
    EXPECT_EQ(caption.style, BoldStyle);
    const TReportTableColumn &amount = report.FindTable(QStringLiteral("rows"))->FindColumn(QStringLiteral("amount"));
    // The caption ends where the column begins, and the value is right-justified inside the column
    // on the same line.
    EXPECT_NEAR(caption.x + 6 * OneChar, 0.25 + amount.Position, 1e-9);
    EXPECT_NEAR(value.x + 8 * OneChar, 0.25 + amount.Position + amount.ActualWidth, 1e-9);
    EXPECT_NEAR(caption.y, value.y, 1e-9);
}

TEST_F(TableReportTest, grand_totals_print_bold_after_every_table)
{
    addRows(3, 250);
    report.defineTables = [](FlowReport &r) {
        TReportTable &table = r.AddTable(QStringLiteral("rows"));
        // Sub-totals are off, so the two lines counted below belong to the grand totals, one for
        // each summed column.
        table.PrintSubTotal = false;
        table.PrintGrandTotal = true;
        table.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        // Both columns sum the same AMOUNT field: 3 * 250 is 750, printed as 7.50 in the currency
        // column and as 750 in the integer one.
        table.AddCurrencyColumn("AMOUNT", "Amount", 1.5, false).PrintGrandTotal = true;
        table.AddIntegerColumn("AMOUNT", "Count", 1, false).PrintGrandTotal = true;
    };
    run();
    const Drawn money = log->at(StringFuncs::FormatCents(750));
    const Drawn count = log->at(QStringLiteral("750"));
    EXPECT_EQ(money.style, BoldStyle);
    EXPECT_NEAR(money.y, log->at(QStringLiteral("Row 3")).y + OneLine + 0.1, 1e-9);
    EXPECT_NEAR(count.y, money.y, 1e-9);
    EXPECT_EQ(log->of(Drawn::Line).size(), 2u);
}

TEST_F(TableReportTest, a_pdf_report_is_a_sound_file_and_a_cancelled_one_leaves_none)
{
    addRows(200, 1999);
    FlowReport pdf(nullptr);
    pdf.ReportDataset = &rows;
    pdf.HeaderPageInd = 0;
    pdf.LoadHeaderFooterSections("«Report Title» «Page #»", "«Date»", {}, {});
    pdf.ReportTitle = QStringLiteral("Bookings");
    pdf.defineTables = [](FlowReport &r) {
        TReportTable &table = r.AddTable(QStringLiteral("rows"));
        table.Shading = 0xF4F4F4;
        table.AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        table.AddCurrencyColumn("AMOUNT", "Amount", 1.5, true);
    };
    QStringList messages;
    pdf.StatusCallback = [&messages](const QString &message, bool &cancel) {
        messages.append(message);
        // The callback gets one message per page and ends the report by setting cancel; the third
        // message does so here and no fourth follows.
        cancel = message == u"Generating Page 3";
    };
    rows.first();
    try {
        pdf.GenerateReport();
        FAIL() << "the report was not cancelled";
    } catch (const Exception &error) {
        EXPECT_EQ(error.message(), QStringLiteral("Report Processing Cancelled"));
    }
    EXPECT_EQ(messages, QStringList({"Generating Page 1", "Generating Page 2", "Generating Page 3"}));
    EXPECT_FALSE(pdf.ReportFileName().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf.ReportFileName()));

    // The same report object has to work again after a cancel. The rows are rewound because the
    // first run stopped in the middle of them.
    pdf.StatusCallback = nullptr;
    rows.first();
    pdf.GenerateReport();
    const QString file = pdf.ReportFileName();
    ASSERT_TRUE(QFile::exists(file));
    QProcess check;
    // qpdf has to be installed where the tests run; if it cannot start, waitForFinished returns
    // false and the test stops. Exit code 0 means it found neither errors nor warnings.
    check.start(QStringLiteral("qpdf"), {QStringLiteral("--check"), file});
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
    QProcess pages;
    pages.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), file});
    ASSERT_TRUE(pages.waitForFinished(60000));
    // CurrentPage ends as the number of the last page, which equals the file's page count because
    // there is no uncounted criteria page.
    EXPECT_EQ(pages.readAllStandardOutput().trimmed().toInt(), pdf.CurrentPage);
    EXPECT_GT(pdf.CurrentPage, 3);
    QFile::remove(file);
}

TEST_F(TableReportTest, on_pdf_the_body_page_numbers_follow_the_criteria_and_report_header_pages)
{
    addRows(2);
    // pages holds the texts expected on each sheet, parted by "|". The order is criteria, report
    // header, body. Criteria are not counted while the report header is page 1, so with both the
    // body is the third sheet but reads "Page 2".
    struct Case { const char *name; bool criteria; bool reportHeader; QStringList pages; };
    const Case cases[] = {
        {"plain", false, false, {"Page 1|Row 1"}},
        {"report header", false, true, {"Welcome", "Page 2|Row 1"}},
        {"criteria", true, false, {"Report Selection Criteria|MARY JONES", "Page 1|Row 1"}},
        {"both", true, true, {"Report Selection Criteria", "Welcome", "Page 2|Row 1"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FlowReport pdf(nullptr);
        pdf.ReportDataset = &rows;
        pdf.HeaderPageInd = 0;
        pdf.LoadHeaderFooterSections("«Page #»", {}, c.reportHeader ? "Welcome" : "", {});
        if (c.criteria)
            pdf.SetReportParams({QStringLiteral("Agent\tMARY JONES")});
        pdf.defineTables = [](FlowReport &r) {
            r.AddTable(QStringLiteral("rows"))
                .AddColumn("NAME", "Name", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        };
        rows.first();
        pdf.GenerateReport();
        QPdfDocument document;
        ASSERT_EQ(document.load(pdf.ReportFileName()), QPdfDocument::Error::None);
        ASSERT_EQ(document.pageCount(), c.pages.size());
        for (int page = 0; page < document.pageCount(); ++page) {
            SCOPED_TRACE(page);
            const QString text = document.getAllText(page).text();
            for (const QString &expected : c.pages.at(page).split(u'|'))
                EXPECT_TRUE(text.contains(expected)) << text.toStdString();
            // Sheets before the body must not carry the page header, so any "Page " on them is an
            // error.
            if (!c.pages.at(page).contains(QStringLiteral("Page "))) {
                EXPECT_FALSE(text.contains(QStringLiteral("Page "))) << text.toStdString();
            }
        }
        document.close();
        QFile::remove(pdf.ReportFileName());
    }
}

TEST_F(TableReportTest, a_table_starting_with_its_children_headings_prints_them_together_under_one_band)
{
    addRows(1);
    report.defineTables = [](FlowReport &r) {
        TReportTable &parent = r.AddTable(QStringLiteral("parent"));
        // 3 prints the heading when the table starts, together with the heading of a child table
        // that also uses 3.
        parent.PrintHeader = 3;
        parent.AddColumn("NAME", "Client", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        TReportTable &child = r.AddTable(QStringLiteral("child"), nullptr);
        // The child has no rows, yet its heading prints along with the parent's.
        child.Dataset = nullptr;
        child.ParentTable = &parent;
        child.PrintHeader = 3;
        child.Indent = 0.5;
        child.AddColumn("DETAIL", "Segment", 2, {}, ColumnJustification::Left, false, 0, false, ftUnknown, false);
        // This table has neither a parent nor rows, so it does not start and its heading does not
        // appear.
        TReportTable &other = r.AddTable(QStringLiteral("other"), nullptr);
        other.Dataset = nullptr;
        other.PrintHeader = 3;
        other.Heading = QStringLiteral("Not started");
    };
    run();
    EXPECT_EQ(log->texts(), QStringList({"Client", "Segment", "Row 1"}));
    const std::vector<Drawn> bands = log->of(Drawn::Band);
    ASSERT_EQ(bands.size(), 3u);
    EXPECT_NEAR(bands[0].height, 2 * OneLine, 1e-9);
    EXPECT_NEAR(bands[0].y, log->at(QStringLiteral("Client")).y, 1e-9);
    EXPECT_NEAR(log->at(QStringLiteral("Segment")).y, log->at(QStringLiteral("Client")).y + OneLine, 1e-9);
    EXPECT_NEAR(log->at(QStringLiteral("Segment")).x, 0.25 + 0.5, 1e-9);
}
