/*
 * Runs small report bodies through a ReportFiler and checks the steps it recorded rather than a
 * picture of the pages. A test hands over a body and optional bands, Execute calls them with a
 * canvas, and the resulting RecordedReport is searched for texts whose boxes, in inches, are
 * compared with positions worked out by hand. The same recorded report also feeds the text, RTF
 * and PDF outputs. Other tests need no canvas: they check word splitting, colour names, caption
 * lists and the loading of header and footer designs from files.
 */
#include "features/reports/client/headerfooterfuncs.h"
#include "features/reports/client/rppfuncs.h"
#include "render/documentwriter.h"
#include "render/recordedreport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "platform/desktopopen.h"
#include "util/lookuplist.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// The text steps of a page, in the order they were drawn.
QList<RecordedStep> textsOf(const RecordedReport &report, int page)
{
    // `page` counts from 1. value() answers a page that does not exist with an empty list, so a
    // report without that page yields no texts instead of failing on the index.
    QList<RecordedStep> texts;
    for (const RecordedStep &step : report.Pages.value(page - 1)) {
        if (step.kind == RecordedStep::Kind::Text)
            texts << step;
    }
    return texts;
}

// Returns the first text step of the page that equals `text` exactly, or null. The pointer leads
// into `report` itself, so callers must keep the report alive while they use it. Unlike in
// textsOf, the page is indexed directly and has to exist.
const RecordedStep *findText(const RecordedReport &report, int page, const QString &text)
{
    for (const RecordedStep &step : report.Pages[page - 1]) {
        if (step.kind == RecordedStep::Kind::Text && step.text == text)
            return &step;
    }
    return nullptr;
}

/// A writer on letter paper with half-inch margins whose body is `body`.
std::shared_ptr<const RecordedReport> run(std::function<void(ReportCanvas &)> body, ReportCanvas::Bands bands = {})
{
    // The filer ends with this function, but the recorded report is held by a shared pointer and
    // outlives it. Execute has called the body by the time it returns, so a body may write to the
    // caller's locals by reference.
    ReportFiler filer;
    filer.Bands = std::move(bands);
    filer.OnPrint = std::move(body);
    filer.Execute();
    return filer.Stream();
}

void writeFile(const QString &name, const QByteArray &content)
{
    // ASSERT_TRUE leaves only this helper when the file cannot be opened; the calling test carries
    // on. Destroying `file` at the end flushes and closes it, so the content can be read as soon
    // as the call returns.
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

// The first tab runs from 1.0 to 3.0 inches, and with an inner margin of 0.05 its right-justified
// text ends at 2.95. The second tab has position -1, so it begins at 3.0 and its left-justified
// text at 3.05.
TEST(RecordedReportTest, a_right_justified_tab_ends_its_text_at_the_inner_margin_and_draws_its_box)
{
    const auto report = run([](ReportCanvas &canvas) {
        canvas.SetTab(1.0, TabJustify::Right, 2.0, 0.05, BoxLineAll, 10);
        canvas.SetTab(-1, TabJustify::Left, 1.5, 0.05);
        canvas.SaveTabs(1);
        canvas.PrintTab(QStringLiteral("123.45"));
        canvas.PrintTab(QStringLiteral("next"));
        canvas.NewLine();
        // Clearing the tabs first shows that "again" finds its place through saved set 1 and not
        // through tabs left over from the first row.
        canvas.ClearTabs();
        canvas.RestoreTabs(1);
        canvas.PrintTab(QStringLiteral("again"));
    });
    const RecordedStep *amount = findText(*report, 1, QStringLiteral("123.45"));
    ASSERT_NE(amount, nullptr);
    EXPECT_NEAR(amount->box.right(), 2.95, 1e-6);
    const RecordedStep *next = findText(*report, 1, QStringLiteral("next"));
    ASSERT_NE(next, nullptr);
    EXPECT_NEAR(next->box.left(), 3.05, 1e-6) << "a tab without position follows the last one";
    const RecordedStep *again = findText(*report, 1, QStringLiteral("again"));
    ASSERT_NE(again, nullptr);
    EXPECT_NEAR(again->box.right(), 2.95, 1e-6) << "tab set 1 came back";
    EXPECT_GT(again->box.top(), amount->box.top());
    int lines = 0, shades = 0;
    // Each comparison adds 0 or 1. The second tab is set without box or shade arguments and adds
    // nothing, so both counts come from the first tab alone, once for "123.45" and once for
    // "again".
    for (const RecordedStep &step : report->Pages[0]) {
        lines += step.kind == RecordedStep::Kind::Line;
        shades += step.kind == RecordedStep::Kind::Rectangle && step.filled;
    }
    EXPECT_EQ(lines, 8) << "four box lines on each of the two rows of the first tab";
    EXPECT_EQ(shades, 2);
}

// The memo starts two and a half lines above the bottom margin, so line1 and line2 fit on page 1
// and line3 to line5 move to page 2. There line3 lies at 1.0 inch, and "after" follows three lines
// further down.
TEST(RecordedReportTest, a_memo_goes_on_over_the_page_break_below_the_next_page_header)
{
    ReportCanvas::Bands bands;
    bands.pageHeader = [](ReportCanvas &canvas) {
        canvas.TextAt(canvas.LeftMargin, canvas.TopMargin, QStringLiteral("HEAD %1").arg(canvas.CurrentPage()));
        // The position the header leaves behind is where the body begins: 0.5 + 0.5 = 1.0 inch.
        // This holds on the first page too, which is why the lines left at the start are counted
        // from 1.0 and not from the top margin.
        canvas.YPos = canvas.TopMargin + 0.5;
    };
    bands.pageFooter = [](ReportCanvas &canvas) {
        // The page height less 0.4 is 10.6 inches, inside the half-inch bottom margin, so the
        // footer takes no room from the body.
        canvas.TextAt(canvas.LeftMargin, canvas.PageHeight() - 0.4, QStringLiteral("FOOT %1").arg(canvas.CurrentPage()));
    };
    int linesLeftAtStart = 0;
    const auto report = run(
        [&](ReportCanvas &canvas) {
            linesLeftAtStart = canvas.LinesLeft();
            // The extra half line keeps the expected count of 2 away from a rounding edge; with
            // exactly two lines of room, a tiny error in the division could give 1.
            canvas.YPos = canvas.PageHeight() - canvas.BottomMargin - 2.5 * canvas.LineHeight();
            EXPECT_EQ(canvas.LinesLeft(), 2);
            QStringList words;
            for (int i = 1; i <= 5; ++i)
                words << QStringLiteral("line%1").arg(i);
            canvas.PrintMemo(words.join(u'\n'), TabJustify::Left, 1.0, 3.0, true);
            canvas.Println(QStringLiteral("after"));
        },
        bands);
    ASSERT_EQ(report->PageCount(), 2);
    // Worked out from a default font and not asked of the canvas, so the expected positions rest
    // on a figure of their own.
    const double lineHeight = ScreenLineHeight(ReportFont());
    EXPECT_EQ(linesLeftAtStart, int((11 - 0.5 - 1.0) / lineHeight));
    EXPECT_NE(findText(*report, 1, QStringLiteral("line2")), nullptr);
    EXPECT_EQ(findText(*report, 1, QStringLiteral("line3")), nullptr);
    const RecordedStep *head = findText(*report, 2, QStringLiteral("HEAD 2"));
    const RecordedStep *third = findText(*report, 2, QStringLiteral("line3"));
    ASSERT_NE(head, nullptr);
    ASSERT_NE(third, nullptr);
    EXPECT_NEAR(third->box.top(), 1.0, 1e-6) << "the memo goes on below the page header";
    EXPECT_NE(findText(*report, 1, QStringLiteral("FOOT 1")), nullptr);
    EXPECT_NE(findText(*report, 2, QStringLiteral("FOOT 2")), nullptr);
    const RecordedStep *after = findText(*report, 2, QStringLiteral("after"));
    ASSERT_NE(after, nullptr);
    EXPECT_NEAR(after->box.top(), 1.0 + 3 * lineHeight, 1e-6);
}

TEST(RecordedReportTest, the_text_form_puts_ten_characters_and_six_lines_in_an_inch)
{
    const auto report = run([](ReportCanvas &canvas) {
        canvas.TextAt(1.0, 0.5, QStringLiteral("ten"));
        canvas.TextAt(2.0, 0.5, QStringLiteral("twenty"));
        canvas.TextAt(0.5, 1.0, QStringLiteral("row six"));
        canvas.NewPage();
        canvas.TextAt(0, 0, QStringLiteral("second"));
    });
    const QStringList lines = report->TextLines();
    ASSERT_GE(lines.size(), 8);
    EXPECT_EQ(lines[3], QStringLiteral("          ten       twenty"));
    EXPECT_EQ(lines[6], QStringLiteral("     row six"));
    // The form feed has a line to itself right after the last line used on page 1. Pages are
    // therefore not padded to their full height, and page 2 begins at the next index.
    EXPECT_EQ(lines[7], QStringLiteral("\f"));
    EXPECT_EQ(lines[8], QStringLiteral("second"));

    QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("report.txt"));
    RPPFuncs::SaveReportToText(name, *report);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList saved = QString::fromUtf8(file.readAll()).split(u'\n');
    EXPECT_EQ(saved[3], QStringLiteral("          ten       twenty"));
    for (const QString &line : saved)
        EXPECT_FALSE(line.endsWith(u' ')) << line.toStdString();
}

// "Report:" fills columns 5 to 11, but the value belongs at column 11, so it moves to column 13
// and leaves a blank between them. The rows at 2.0, 2.06 and 2.12 inches come to 12, 12.36 and
// 12.72 grid lines; a row that finds its line taken goes to the next free one, which gives 12, 13
// and 14.
TEST(RecordedReportTest, the_text_form_keeps_every_text_where_the_grid_is_coarser_than_the_page)
{
    const auto report = run([](ReportCanvas &canvas) {
        // Right-aligned labels end where their values start, and rows of a small font lie closer
        // than the text form's lines: none may overwrite another.
        canvas.TextAt(1.1, 2.0, QStringLiteral("Profile Manager"));
        // The label is drawn after its value, so the order within a text line has to come from the
        // x position and not from the order of drawing.
        canvas.TextAt(0.5, 2.0, QStringLiteral("Report:"));
        canvas.TextAt(0.5, 2.06, QStringLiteral("Whitaker/Nora"));
        canvas.TextAt(0.5, 2.12, QStringLiteral("Osei/Kwame"));
    });
    const QStringList lines = report->TextLines();
    ASSERT_GE(lines.size(), 15);
    EXPECT_EQ(lines[12], QStringLiteral("     Report: Profile Manager"));
    EXPECT_EQ(lines[13], QStringLiteral("     Whitaker/Nora"));
    EXPECT_EQ(lines[14], QStringLiteral("     Osei/Kwame"));
}

// The limit is 11 - 0.5 = 10.5 inches. At exactly 10.5 the call stays on page 1, although the new
// line itself leads below the margin; at 10.501 it starts page 2 at the top margin. The position
// before the move decides.
TEST(RecordedReportTest, new_line_or_page_breaks_only_below_the_bottom_margin)
{
    const auto report = run([](ReportCanvas &canvas) {
        canvas.YPos = canvas.PageHeight() - canvas.BottomMargin;
        RPPFuncs::NewLineOrPage(canvas);
        EXPECT_EQ(canvas.CurrentPage(), 1);
        canvas.YPos = canvas.PageHeight() - canvas.BottomMargin + 0.001;
        RPPFuncs::NewLineOrPage(canvas);
        EXPECT_EQ(canvas.CurrentPage(), 2);
        EXPECT_DOUBLE_EQ(canvas.YPos, canvas.TopMargin);
    });
    EXPECT_EQ(report->PageCount(), 2);
}

// A filer can run more than once. A run that fails also drops the report of the run before it, so
// Stream() is null afterwards and old pages cannot be taken for the new result. The exception
// leaves Execute with its own type.
TEST(RecordedReportTest, a_run_that_raises_keeps_no_pages)
{
    ReportFiler filer;
    filer.OnPrint = [](ReportCanvas &canvas) { canvas.Println(QStringLiteral("first run")); };
    filer.Execute();
    ASSERT_TRUE(filer.Stream());
    filer.OnPrint = [](ReportCanvas &) { throw std::runtime_error("no data"); };
    EXPECT_THROW(filer.Execute(), std::runtime_error);
    EXPECT_FALSE(filer.Stream());
}

// The function takes the two edges of the column and answers whether it printed. A left column of
// 0.099 inch is refused and one of 0.1 accepted. A right column gives up 0.1 inch at its right
// edge, so 0.13 leaves only 0.03 and is refused, while 0.2 is accepted.
TEST(RPPFuncsTest, print_text_in_column_refuses_columns_too_narrow_for_a_memo)
{
    struct Case
    {
        TabJustify justify;
        double width;
        bool printed;
    } cases[] = {
        {TabJustify::Left, 0.099, false}, {TabJustify::Right, 0.13, false}, {TabJustify::Left, 0.04, false},
        {TabJustify::Left, 0.1, true},    {TabJustify::Right, 0.2, true},   {TabJustify::Center, 0.5, true},
    };
    for (const Case &c : cases) {
        // Starts as the opposite of the expected answer, so the check fails if the body never
        // runs.
        bool answer = !c.printed;
        const auto report = run([&](ReportCanvas &canvas) {
            answer = RPPFuncs::PrintTextInColumn(canvas, QStringLiteral("W"), c.justify, 1.0, 1.0 + c.width);
        });
        EXPECT_EQ(answer, c.printed) << c.width;
        EXPECT_EQ(textsOf(*report, 1).size(), c.printed ? 1 : 0) << c.width;
    }
    const auto right = run([](ReportCanvas &canvas) {
        RPPFuncs::PrintTextInColumn(canvas, QStringLiteral("9"), TabJustify::Right, 1.0, 2.0);
    });
    // value(0) gives an empty step when nothing was printed, so that case fails the comparison
    // instead of the index.
    EXPECT_NEAR(textsOf(*right, 1).value(0).box.right(), 1.9, 1e-6) << "a right column ends 0.1 inch early";
}

// `text` is cut in place: the words that fit into maxLen go to `first` and the rest stays. With a
// limit of 9, "aaa bbb" takes 7 characters and " ccc" would make 11, so "ccc" stays. Outer blanks
// do not count, which lets the 15-character text fit into 12. A single word longer than the limit
// is not broken: `first` is empty and `text` keeps it, so a caller looping until `text` is empty
// must handle that case.
TEST(RPPFuncsTest, split_at_word_moves_what_fits_and_never_the_last_word)
{
    struct Case
    {
        const char *text;
        int maxLen;
        const char *first;
        const char *rest;
    } cases[] = {
        {"aaa bbb ccc", 9, "aaa bbb", "ccc"},   {"aaa bbb ccc", 11, "aaa bbb ccc", ""},
        {"  aaa bbb ccc  ", 12, "aaa bbb ccc", ""}, {"aaaaaaaaaaaa", 5, "", "aaaaaaaaaaaa"},
        {"aaa bbbbbbbbb", 5, "aaa", "bbbbbbbbb"}, {"aa bb cc dd", 6, "aa bb", "cc dd"},
    };
    for (const Case &c : cases) {
        QString text = QString::fromLatin1(c.text);
        // The old content shows that `first` is overwritten even when no word fits.
        QString first = QStringLiteral("stale");
        RPPFuncs::SplitAtWord(text, c.maxLen, first);
        EXPECT_EQ(first, QString::fromLatin1(c.first)) << c.text << " " << c.maxLen;
        EXPECT_EQ(text, QString::fromLatin1(c.rest)) << c.text << " " << c.maxLen;
    }
}

// Names match only with their prefix and in exact case. Since an unknown name gives black as well,
// the result cannot tell a misspelt name from a real black.
TEST(RPPFuncsTest, colours_by_name_are_exact_and_anything_else_is_black)
{
    EXPECT_EQ(RPPFuncs::ColorFromName(QStringLiteral("clRed")), QColor(255, 0, 0));
    EXPECT_EQ(RPPFuncs::ColorFromName(QStringLiteral("clLtGray")), QColor(192, 192, 192));
    EXPECT_EQ(RPPFuncs::ColorFromName(QStringLiteral("clTeal")), QColor(0, 128, 128));
    EXPECT_EQ(RPPFuncs::ColorFromName(QStringLiteral("clred")), QColor(0, 0, 0));
    EXPECT_EQ(RPPFuncs::ColorFromName(QStringLiteral("red")), QColor(0, 0, 0));
}

TEST(RPPFuncsTest, export_numbers_the_name_instead_of_writing_over_a_file)
{
    // The check for an existing extension ignores case and does not ask for a dot: "notepdf" ends
    // in the letters of "PDF" and is left alone.
    EXPECT_EQ(RPPFuncs::EnsureFileExtension(QStringLiteral("notepdf"), QStringLiteral("PDF")), QStringLiteral("notepdf"));
    EXPECT_EQ(RPPFuncs::EnsureFileExtension(QStringLiteral("Trip"), QStringLiteral("RTF")), QStringLiteral("Trip.RTF"));

    const auto report = run([](ReportCanvas &canvas) { canvas.Println(QStringLiteral("Trip to Lisbon")); });
    QTemporaryDir dir;
    const QString base = dir.filePath(QStringLiteral("Trip"));
    // With Trip.RTF already there, the export puts " (2)" before the extension and hands the name
    // it used back through `name`. The first file must keep its content.
    writeFile(base + QStringLiteral(".RTF"), "kept");
    QString name = base;
    RPPFuncs::ExportReport(RPPFuncs::ExportKind::Rtf, nullptr, name, *report);
    EXPECT_EQ(name, base + QStringLiteral(" (2).RTF"));
    QFile kept(base + QStringLiteral(".RTF"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "kept");
    QFile written(name);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray rtf = written.readAll();
    EXPECT_TRUE(rtf.startsWith("{\\rtf"));
    EXPECT_TRUE(rtf.contains("Trip to Lisbon"));

    // Given an empty name, the export chooses the file itself, outside this test's folder, and
    // returns the path in the same argument. The read bits for group and others must both be off
    // on such a file.
    QString unnamed;
    RPPFuncs::ExportReport(RPPFuncs::ExportKind::Pdf, nullptr, unnamed, *report);
    EXPECT_TRUE(unnamed.endsWith(QStringLiteral(".PDF")));
    EXPECT_FALSE(unnamed.startsWith(dir.path()));
    EXPECT_EQ(QFile(unnamed).permissions() & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    QFile pdf(unnamed);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
}

// The edition decides which captions are offered: the ABN for Australia, the VAT pair for AMEA.
// The sum is 65 captions, or 66 with the ABN. "Res Card  Number", with its two blanks, stands at
// index 49 in each of the three editions, so the ABN caption comes after it and shifts nothing
// before it.
TEST(HeaderFooterFuncsTest, caption_lists_follow_the_database_edition)
{
    struct Case
    {
        TCountryCodeType edition;
        bool abn;
        bool vat;
    } cases[] = {
        {TCountryCodeType::Ver_US, false, false},
        {TCountryCodeType::Ver_Australia, true, false},
        {TCountryCodeType::Ver_AMEA, false, true},
    };
    for (const Case &c : cases) {
        QStringList invoice, receipt, vat;
        HeaderFooterFuncs::GetInvoiceHeaderFieldCaptions(invoice, c.edition);
        HeaderFooterFuncs::GetReceiptHeaderFieldCaptions(receipt, c.edition);
        HeaderFooterFuncs::AddVATCaptions(vat, c.edition);
        EXPECT_EQ(invoice.contains(QStringLiteral("Agency ABN")), c.abn);
        EXPECT_EQ(receipt.contains(QStringLiteral("Agency ABN")), c.abn);
        EXPECT_EQ(vat == QStringList({QStringLiteral("Branch VAT No"), QStringLiteral("Client VAT No")}), c.vat);
        EXPECT_EQ(invoice.size(), 39 + 3 + 7 + 1 + 7 + 7 + 1 + (c.abn ? 1 : 0));
        EXPECT_EQ(invoice.indexOf(QStringLiteral("Res Card  Number")), 39 + 3 + 7);
        EXPECT_EQ(receipt.last(), QStringLiteral("User Login Agent Name"));
    }
    QStringList profile;
    HeaderFooterFuncs::GetProfileHeaderFieldCaptions(profile);
    EXPECT_EQ(profile.first(), QStringLiteral("Date/Time"));
    EXPECT_EQ(profile.last(), QStringLiteral("Profile Branch Website"));
}

// Without an open branch dataset, null or closed alike, the value becomes the caption in
// guillemets. With one, a known caption gives a field of the current row. A caption that is
// unknown or differs in case leaves the caller's value as it was.
TEST(HeaderFooterFuncsTest, branch_captions_come_from_the_branch_row_or_show_as_fields)
{
    QString value = QStringLiteral("before");
    HeaderFooterFuncs::GetBranchFieldValue(nullptr, QStringLiteral("Branch Name"), value);
    EXPECT_EQ(value, QStringLiteral("«Branch Name»"));

    DataSet branch;
    FieldDefs defs;
    defs.add(QStringLiteral("NAME"), ftString, 40);
    defs.add(QStringLiteral("CITYSTZIP"), ftString, 40);
    // Field definitions alone do not open the dataset; createDataSet does that further down. The
    // call in between therefore meets a dataset that has fields but no rows to read.
    branch.setFieldDefs(defs);
    HeaderFooterFuncs::GetBranchFieldValue(&branch, QStringLiteral("Branch Name"), value);
    EXPECT_EQ(value, QStringLiteral("«Branch Name»")) << "a closed branch dataset";
    branch.createDataSet();
    branch.append();
    branch.fieldByName(QStringLiteral("NAME")).setAsString(QStringLiteral("Harbour Branch"));
    branch.fieldByName(QStringLiteral("CITYSTZIP")).setAsString(QStringLiteral("Porto 4000"));
    branch.post();
    struct Case
    {
        const char *caption;
        const char *value;
    } cases[] = {{"Branch Name", "Harbour Branch"}, {"Branch City/State/Zip", "Porto 4000"},
                 {"Agent", "before"}, {"branch name", "before"}};
    for (const Case &c : cases) {
        value = QStringLiteral("before");
        HeaderFooterFuncs::GetBranchFieldValue(&branch, QString::fromUtf8(c.caption), value);
        EXPECT_EQ(value, QString::fromUtf8(c.value)) << c.caption;
    }
}

// Each design loads by itself: one that cannot be read is reported through the callback and leaves
// its section untouched, and the others are still loaded. An empty file name reports nothing, and
// its section has height 0.
TEST(HeaderFooterFuncsTest, a_broken_design_is_reported_and_the_others_still_load)
{
    QTemporaryDir dir;
    const QString header = dir.filePath(QStringLiteral("header.txt"));
    const QString broken = dir.filePath(QStringLiteral("broken.txt"));
    const QString footer = dir.filePath(QStringLiteral("footer.txt"));
    writeFile(header, "Our Agency\n«Branch Name»");
    // The length is given because the third byte is zero, and the array would otherwise end after
    // two bytes. 17 is the 4 leading bytes plus the 13 characters of text.
    writeFile(broken, QByteArray("\xff\xfe\x00\x01 not a design", 17));
    writeFile(footer, "Thank you");
    TextPageSection pageHeader, pageFooter, reportHeader, reportFooter;
    // One line is loaded beforehand so that an untouched section, one line high, can be told from
    // a cleared one of height 0.
    reportHeader.LoadFromBlob("kept as it was");
    QStringList problems;
    const auto problem = [&](const QString &message) { problems << message; };
    HeaderFooterFuncs::LoadHeaderFooterDesigns(header, footer, broken, QString(),
                                               {&pageHeader, &pageFooter, &reportHeader, &reportFooter}, problem);
    EXPECT_EQ(problems, QStringList{QStringLiteral("Error loading Footer. Please check Footer setup.")});
    EXPECT_DOUBLE_EQ(pageHeader.MaxHeight(), 2 * TextPageSection::LineHeight);
    EXPECT_DOUBLE_EQ(pageFooter.MaxHeight(), TextPageSection::LineHeight);
    EXPECT_DOUBLE_EQ(reportHeader.MaxHeight(), TextPageSection::LineHeight) << "the broken design stays as it was";
    EXPECT_DOUBLE_EQ(reportFooter.MaxHeight(), 0);

    problems.clear();
    HeaderFooterFuncs::LoadHeaderFooterDesigns(broken, QString(), QString(), QString(),
                                               {&pageHeader, &pageFooter, &reportHeader, &reportFooter}, problem);
    EXPECT_EQ(problems, QStringList{QStringLiteral("Error loading Header. Please check Header setup.")});
}

// Each lookup list pairs the file name of a design with a branch number. Branch 7 has a single
// design, a footer, and that is enough for true. Branch 9 has only an empty file and branch 3 has
// no entry, and both give false.
TEST(HeaderFooterFuncsTest, a_branch_without_designs_clears_all_four_for_the_fallback)
{
    QTemporaryDir dir;
    const QString branchFooter = dir.filePath(QStringLiteral("b7.txt"));
    const QString empty = dir.filePath(QStringLiteral("empty.txt"));
    writeFile(branchFooter, "Branch 7 footer");
    writeFile(empty, "");
    LookupList headers, footers, repHeaders, repFooters;
    footers.add(branchFooter, 7);
    headers.add(empty, 9);
    TextPageSection pageHeader, pageFooter, reportHeader, reportFooter;
    const HeaderFooterFuncs::HeaderFooterDesigns designs{&pageHeader, &pageFooter, &reportHeader, &reportFooter};
    EXPECT_TRUE(HeaderFooterFuncs::LoadBranchHeaderFooterDesigns(headers, footers, repHeaders, repFooters, designs, 7, {}));
    EXPECT_GT(pageFooter.MaxHeight(), 0);
    for (const qint64 branch : {9, 3}) {
        TextPageSection header, footer, repHeader, repFooter;
        EXPECT_FALSE(HeaderFooterFuncs::LoadBranchHeaderFooterDesigns(headers, footers, repHeaders, repFooters,
                                                                      {&header, &footer, &repHeader, &repFooter}, branch,
                                                                      {}));
        EXPECT_DOUBLE_EQ(header.MaxHeight(), 0) << "an empty design counts as none";
    }
}

// The indicator chooses the pages that carry the page header: 0 gives both pages, 1 only the
// first, 2 only the one after it. On page 1 the page footer follows the same rule.
TEST(RPPFuncsTest, designed_sections_sit_by_their_page_indicators)
{
    TextPageSection pageHeader, pageFooter, reportHeader, reportFooter;
    pageHeader.LoadFromBlob("Page header");
    pageFooter.LoadFromBlob("Page footer «Page No.»");
    reportHeader.LoadFromBlob("Report header\nsecond line");
    reportFooter.LoadFromBlob("Report footer");
    for (const int indicator : {0, 1, 2}) {
        ReportFiler filer;
        // Reserves room below the body for both footers, plus a gap of 0.25 inch above them.
        filer.BottomMargin = 0.5 + pageFooter.MaxHeight() + reportFooter.MaxHeight() + 0.25;
        filer.FieldValue = [](const QString &) { return QString(); };
        filer.Bands.reportHeader = [&](ReportCanvas &canvas) { RPPFuncs::PrintSectionAtTop(canvas, reportHeader); };
        filer.Bands.pageHeader = [&](ReportCanvas &canvas) {
            RPPFuncs::PrintPageHeaderSection(canvas, pageHeader, reportHeader, indicator);
        };
        filer.Bands.pageFooter = [&](ReportCanvas &canvas) {
            RPPFuncs::PrintPageFooterSection(canvas, pageFooter, indicator);
        };
        filer.Bands.reportFooter = [&](ReportCanvas &canvas) {
            RPPFuncs::PrintReportFooterSection(canvas, pageFooter, reportFooter, indicator);
        };
        filer.OnPrint = [](ReportCanvas &canvas) { canvas.NewPage(); };
        filer.Execute();
        const RecordedReport &report = *filer.Stream();
        const RecordedStep *header1 = findText(report, 1, QStringLiteral("Page header"));
        const RecordedStep *header2 = findText(report, 2, QStringLiteral("Page header"));
        EXPECT_EQ(header1 != nullptr, indicator != 2) << indicator;
        EXPECT_EQ(header2 != nullptr, indicator != 1) << indicator;
        if (header1) {
            EXPECT_NEAR(header1->box.top(), 0.5 + reportHeader.MaxHeight(), 1e-6) << "below the report header";
        }
        if (header2) {
            EXPECT_NEAR(header2->box.top(), 0.5, 1e-6);
        }
        // FieldValue answers «Page No.» with empty text. The text before the field is a step of
        // its own and keeps its blank at the end.
        EXPECT_EQ(findText(report, 1, QStringLiteral("Page footer ")) != nullptr, indicator != 2) << indicator;
        const RecordedStep *repFooter = findText(report, 2, QStringLiteral("Report footer"));
        ASSERT_NE(repFooter, nullptr);
        // The gap of 0.25 cancels out, which leaves 10.5 inches less both footer heights. Adding
        // the page footer's height gives the top of the report footer, so it ends at 10.5 inches
        // whichever indicator is set.
        const double pageBottom = 11 - filer.BottomMargin + 0.25;
        // Indicator 1 puts the report footer in the page footer's place, whose room page 1 gave back.
        EXPECT_NEAR(repFooter->box.top(), pageBottom + pageFooter.MaxHeight(), 1e-6) << indicator;
    }
    QString value = QStringLiteral("kept");
    // "Page No." clears the value, "Report Title" gives the title passed in, and an unknown
    // caption changes nothing: the last check still finds "Title" from the call before it.
    RPPFuncs::GetHeaderFooterFieldValue(nullptr, QStringLiteral("Title"), QStringLiteral("Page No."), value, {});
    EXPECT_EQ(value, QString());
    RPPFuncs::GetHeaderFooterFieldValue(nullptr, QStringLiteral("Title"), QStringLiteral("Report Title"), value, {});
    EXPECT_EQ(value, QStringLiteral("Title"));
    RPPFuncs::GetHeaderFooterFieldValue(nullptr, QStringLiteral("Title"), QStringLiteral("Other"), value, {});
    EXPECT_EQ(value, QStringLiteral("Title"));
}

TEST(RPPFuncsTest, viewing_in_the_word_processor_needs_the_right_and_hands_over_an_rtf_file)
{
    // /bin/true stands in for the desktop's opener, so the file is handed over without starting a
    // word processor. The override outlasts the call and is taken back before the first ASSERT,
    // because a failed ASSERT leaves the test at once.
    SetDesktopHandlerOverride(QStringLiteral("/bin/true"));
    const auto report = run([](ReportCanvas &canvas) { canvas.Println(QStringLiteral("Trip to Porto")); });
    EXPECT_EQ(RPPFuncs::ViewReportInWord(*report, false), QString());
    const QString file = RPPFuncs::ViewReportInWord(*report, true);
    SetDesktopHandlerOverride(QString());
    EXPECT_TRUE(file.endsWith(QStringLiteral(".RTF")));
    QFile rtf(file);
    ASSERT_TRUE(rtf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(rtf.readAll().contains("Trip to Porto"));
}
