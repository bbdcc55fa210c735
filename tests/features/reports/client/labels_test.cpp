/*
 * Checks label printing from the field text of a layout to the finished page: translating tokens,
 * composing an address into lines, placing labels on sheets, running a batch and writing a PDF.
 * Most tests build a TLabelRec with layoutOf, send LabelAddressRow values through LabelComposer or
 * LabelRun::Run and compare the composed lines or recorded steps. Where the steps alone prove too
 * little, the report is played through a PainterSurface onto a QImage and the pixels are read
 * back. Two tests start qpdf as a separate process and skip their last checks when it is not
 * installed.
 */
#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/client/labelcomposer.h"
#include "features/reports/client/labelfields.h"
#include "features/reports/client/labelrun.h"
#include "features/reports/client/labelsheet.h"
#include "features/reports/client/postalbarcode.h"
#include "features/reports/client/rppfuncs.h"
#include "render/pagespool.h"
#include "render/paintersurface.h"

#include "platform/exception.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRectF>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

// Default captions, under which City, State and Zip Code read the same on screen and in storage.
const LabelCaptions English;

// Changes three captions and leaves the rest at their defaults. Combined tokens such as
// {Traveler/Contact Province} are expected to pick these words up too.
LabelCaptions translated()
{
    LabelCaptions c;
    c.city = QStringLiteral("Town");
    c.state = QStringLiteral("Province");
    c.zipCode = QStringLiteral("Postal Code");
    return c;
}

// A sheet of 3 by 10 labels, measured in inches. Columns repeat every 2.625 + 0.125 = 2.75 and
// rows every 1, with no vertical gap set. The positions expected further down are worked out from
// these numbers, so changing one here means recalculating them.
TLabelRec layoutOf(const QString &fields)
{
    TLabelRec r;
    r.LFields = fields;
    r.LAcross = 3;
    r.LDown = 10;
    r.LWidth = 2.625;
    r.LHeight = 1;
    r.HGap = 0.125;
    r.SLeft = 0.188;
    r.STop = 0.5;
    // The inset of the text within its label, added to the sheet margin: text in column 1, row 1
    // starts at 0.188 + 0.25 = 0.438 from the left and 0.5 + 0.15 = 0.65 from the top.
    r.TLeft = 0.25;
    r.TTop = 0.15;
    r.LFont = QStringLiteral("Arial");
    r.FSize = 10;
    r.FColor = QStringLiteral("clBlack");
    r.StrtCol = 1;
    r.StrtRow = 1;
    r.NoOfCopies = 1;
    return r;
}

// Drops the barcode flag, so a whole label compares as one list and a failure prints all its
// lines.
QStringList textsOf(const QList<LabelLine> &lines)
{
    QStringList texts;
    for (const LabelLine &line : lines)
        texts << line.text;
    return texts;
}

} // namespace

// Each pair is converted in both directions, so the table can hold only texts that survive the
// round trip. Conversions that work one way only are checked after the loop.
TEST(LabelFieldsTest, StoredAndDisplayFormsFollowTheTranslatedCaptions)
{
    struct Case
    {
        const char *display;
        const char *stored;
    };
    // Traveler wording is stored as Fam/Emp, or as Emp for the department, whatever the captions
    // are. Text between tokens, line breaks and unknown tokens must come through unchanged.
    const Case cases[] = {
        {"{Town}, {Province} {Postal Code}", "{City}, {State} {Zip Code}"},
        {"{Postal Code Barcode}", "{Zip Barcode}"},
        {"{Traveler/Contact Province}", "{Traveler/Contact State}"},
        {"{Traveler/Contact Salutation | Traveler/Contact Name}", "{Fam/Emp Salutation | Fam/Emp Name}"},
        {"{Traveler Department}\n{Name}", "{Emp Department}\n{Name}"},
        {"{Unknown Field} text", "{Unknown Field} text"},
    };
    const LabelCaptions captions = translated();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.display);
        EXPECT_EQ(LabelFields::ToStoredLabelFields(QString::fromUtf8(c.display), captions), QString::fromUtf8(c.stored));
        EXPECT_EQ(LabelFields::ToDisplayLabelFields(QString::fromUtf8(c.stored), captions), QString::fromUtf8(c.display));
    }
    // The caption typed in another letter case is still stored under its fixed name.
    EXPECT_EQ(LabelFields::ToStoredLabelFields(QStringLiteral("{PROVINCE}"), captions), QStringLiteral("{State}"));
    // With English captions only the barcode token changes.
    EXPECT_EQ(LabelFields::ToStoredLabelFields(QStringLiteral("{City}\n{Zip Code Barcode}"), English),
              QStringLiteral("{City}\n{Zip Barcode}"));
}

TEST(LabelFieldsTest, InsertListColoursAndChoices)
{
    const QStringList tokens = LabelFields::InsertTokens(translated());
    // An assertion that ends the test, because the fixed indexes below would run past the end of a
    // shorter list.
    ASSERT_EQ(tokens.size(), 41);
    EXPECT_EQ(tokens.first(), QStringLiteral("{Courtesy Title}"));
    EXPECT_EQ(tokens[17], QStringLiteral("{Province}"));
    EXPECT_EQ(tokens[23], QStringLiteral("{Postal Code Barcode}"));
    EXPECT_EQ(tokens.last(), QStringLiteral("{Traveler/Contact Country}"));

    // Colour numbers hold red in the lowest byte, so 0x0000FF is red and 0xFF0000 is blue.
    // ColorRefToRgb swaps the outer bytes into the usual RGB order.
    EXPECT_EQ(LabelFields::LabelColorToName(0x0000FF), QStringLiteral("clRed"));
    EXPECT_EQ(LabelFields::LabelColorToName(0xFF0000), QStringLiteral("clBlue"));
    // A colour without a name falls back to black, so converting it to a name and back does not
    // restore it.
    EXPECT_EQ(LabelFields::LabelColorToName(0x123456), QStringLiteral("clBlack"));
    EXPECT_EQ(LabelFields::LabelNameToColor(QStringLiteral("clNavy")), 0x800000u);
    // Names are matched by exact letter case; an unmatched one gives 0, which is black.
    EXPECT_EQ(LabelFields::LabelNameToColor(QStringLiteral("clnavy")), 0u);
    EXPECT_EQ(LabelFields::ColorRefToRgb(0x0000FF), 0xFF0000u);
    EXPECT_EQ(LabelFields::AddressChoices().size(), 5);
}

// The type decides how NAME is read. For "I", "Smith/John" is turned round to "John Smith"; for
// "C" the slash is kept and the same text also fills the company line; for "A" the name prints as
// it is, without a company line.
TEST(LabelComposerTest, NameAndCompanyLinesByProfileType)
{
    struct Case
    {
        const char *type;
        const char *name;
        QStringList lines;
    };
    const Case cases[] = {
        {"I", "Smith/John", {QStringLiteral("John Smith"), QStringLiteral("1 Main St")}},
        {"C", "Acme/Travel", {QStringLiteral("Acme/Travel"), QStringLiteral("Acme/Travel"), QStringLiteral("1 Main St")}},
        {"A", "Agents Inc", {QStringLiteral("Agents Inc"), QStringLiteral("1 Main St")}},
    };
    // The missing company line must vanish under both settings: it is removed because of the
    // profile type, not because a field happens to be blank.
    for (const bool printBlankFields : {false, true}) {
        TLabelRec layout = layoutOf(QStringLiteral("{Name}\n{Company Name}\n{Address Line 1}"));
        layout.PrintBlnkFlds = printBlankFields;
        const LabelComposer composer(layout, English);
        for (const Case &c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 blanks %2").arg(QLatin1String(c.type)).arg(printBlankFields).toStdString());
            // The address ends in a space that the expected lines lack, which checks the trimming.
            const LabelAddressRow row{{QStringLiteral("PROFILETYPE_LINKCODE"), QLatin1String(c.type)},
                                      {QStringLiteral("NAME"), QLatin1String(c.name)},
                                      {QStringLiteral("ADDRESS1"), QStringLiteral("1 Main St ")}};
            EXPECT_EQ(textsOf(composer.Lines(row)), c.lines);
        }
    }
}

TEST(LabelComposerTest, BlankFieldsAndSwitches)
{
    // CITY and STATE are absent altogether, and the composer has to treat a missing key like an
    // empty value.
    const LabelAddressRow empty{{QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("I")},
                                {QStringLiteral("NAME"), QStringLiteral("Doe/Jane")},
                                {QStringLiteral("PHONE"), QStringLiteral("555-1000")}};
    TLabelRec layout = layoutOf(QStringLiteral("{Name}\n{City}, {State}\n\n{phone}"));
    layout.PrintBlnkFlds = false;
    LabelComposer composer(layout, English);
    // The lone "," of an empty "City, State" line goes; the blank line stays; "{phone}" is no switch.
    EXPECT_FALSE(composer.Switches().phone);
    EXPECT_EQ(textsOf(composer.Lines(empty)), (QStringList{QStringLiteral("Jane Doe"), QString(), QStringLiteral("{phone}")}));

    // The exact token {Phone} turns the switch on, and from then on {phone} is filled as well.
    // Finding the switch depends on letter case while replacing the token does not, so the
    // lower-case form alone stays on the label as typed.
    layout.LFields = QStringLiteral("{Phone}\n{phone}");
    const LabelComposer withPhone(layout, English);
    EXPECT_TRUE(withPhone.Switches().phone);
    EXPECT_EQ(textsOf(withPhone.Lines(empty)), (QStringList{QStringLiteral("555-1000"), QStringLiteral("555-1000")}));

    // The same city line now survives: two empty fields leave ", ", which is trimmed to a bare
    // comma.
    layout.PrintBlnkFlds = true;
    layout.LFields = QStringLiteral("{Name}\n{City}, {State}");
    const LabelComposer printingBlanks(layout, English);
    EXPECT_EQ(textsOf(printingBlanks.Lines(empty)), (QStringList{QStringLiteral("Jane Doe"), QStringLiteral(",")}));
}

TEST(LabelComposerTest, UpperCaseKeepsTravelerSalutationsAndDepartment)
{
    TLabelRec layout = layoutOf(QStringLiteral("{Fam/Emp Salutation | Fam/Emp Name}\n{Emp Department}\n"
                                               "{Fam/Emp Last Name}\n{E-mail}\n{Salutation | Name}\n{Zip Barcode}"));
    layout.UseUpper = true;
    layout.PrintBlnkFlds = true;
    const LabelComposer composer(layout, English);
    // No salutation is given, so both salutation tokens fall back to the name after the bar. For
    // the traveler that name is put together from first and last name.
    const LabelAddressRow row{{QStringLiteral("PROFILETYPE_LINKCODE"), QStringLiteral("C")},
                              {QStringLiteral("NAME"), QStringLiteral("Acme")},
                              {QStringLiteral("FAMEMPFIRSTNAME"), QStringLiteral("Ann")},
                              {QStringLiteral("FAMEMPLASTNAME"), QStringLiteral("Lee")},
                              {QStringLiteral("FAMEMPDEPARTMENT"), QStringLiteral("Sales")},
                              {QStringLiteral("EMAIL1"), QStringLiteral("one@acme.test")},
                              {QStringLiteral("EMAIL2"), QStringLiteral("two@acme.test")},
                              {QStringLiteral("COMMNO2"), QStringLiteral("7")},
                              {QStringLiteral("ZIP"), QStringLiteral("12345-6789")}};
    const QList<LabelLine> lines = composer.Lines(row);
    // Traveler salutation and department keep their case while the other lines are raised. The
    // e-mail line takes EMAIL2 because COMMNO2 is filled.
    EXPECT_EQ(textsOf(lines), (QStringList{QStringLiteral("Ann Lee"), QStringLiteral("Sales"), QStringLiteral("LEE"),
                                           QStringLiteral("TWO@ACME.TEST"), QStringLiteral("ACME"),
                                           QStringLiteral("12345-6789")}));
    // A barcode line still carries the readable code as its text; the flag tells the later steps
    // to draw bars instead.
    EXPECT_TRUE(lines.last().barcode);
    EXPECT_FALSE(lines.first().barcode);

    // A leisure traveler has no department; EMAIL1 without a second communication.
    LabelAddressRow leisure = row;
    // FAMEMPDEPARTMENT still holds "Sales" in this copy, so the empty line below can come only
    // from the changed profile type.
    leisure[QStringLiteral("PROFILETYPE_LINKCODE")] = QStringLiteral("I");
    leisure[QStringLiteral("COMMNO2")] = QString();
    const QStringList texts = textsOf(composer.Lines(leisure));
    // Blank fields are printed here, so the empty department keeps its line and the e-mail stays
    // at index 3.
    EXPECT_EQ(texts[1], QString());
    EXPECT_EQ(texts[3], QStringLiteral("ONE@ACME.TEST"));
}

// Start 3/2 skips (2 - 1) * 3 + (3 - 1) = 5 labels. Index 24 then lands in slot 29, the last of
// the sheet, and index 25 in slot 30, the first of the next one.
TEST(LabelSheetTest, PlacementFromTheStartPosition)
{
    struct Case
    {
        // Labels and pages are counted from 0, columns and rows from 1. A start of 0 is raised to
        // 1, and one beyond the sheet is lowered to its last column or row.
        int startColumn, startRow, index;
        int page, column, row;
    };
    const Case cases[] = {
        {3, 2, 0, 0, 3, 2}, // row 1 and the first two of row 2 stay empty
        {3, 2, 24, 0, 3, 10},
        {3, 2, 25, 1, 1, 1}, // the second sheet starts at its first label
        {9, 40, 0, 0, 3, 10}, // reduced to the sheet
        {9, 40, 1, 1, 1, 1},
        {0, 0, 0, 0, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.startColumn << "/" << c.startRow << " #" << c.index);
        TLabelRec layout = layoutOf(QStringLiteral("{Name}"));
        layout.StrtCol = c.startColumn;
        layout.StrtRow = c.startRow;
        const LabelPosition position = LabelSheet(layout).Position(c.index);
        EXPECT_EQ(position.page, c.page);
        EXPECT_EQ(position.column, c.column);
        EXPECT_EQ(position.row, c.row);
    }
    // Box takes the column before the row: column 2 is one pitch of 2.75 to the right, row 3 two
    // pitches of 1 down.
    const QRectF box = LabelSheet(layoutOf(QString())).Box(2, 3);
    EXPECT_DOUBLE_EQ(box.left(), 0.188 + 2.75);
    EXPECT_DOUBLE_EQ(box.top(), 0.5 + 2);
    EXPECT_EQ(LabelStockNumber(QStringLiteral("lbAV5163")), 11);
    EXPECT_EQ(LabelStockNumber(QStringLiteral("lbCustom")), 137);

    // The constructor itself has to refuse the layout, before a position is asked for. Returning
    // normally reaches FAIL, and an exception of another type passes the handler and fails the
    // test too.
    TLabelRec invalid = layoutOf(QString());
    invalid.LDown = 0;
    try {
        LabelSheet sheet(invalid);
        FAIL() << "a sheet without rows was accepted";
    } catch (const Exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("Invalid Label Settings"));
    }
}

TEST(LabelRunTest, CopiesFillConsecutiveLabelsAndOutlinesStayInThePreview)
{
    QList<LabelAddressRow> rows;
    for (int i = 0; i < 10; ++i)
        rows << LabelAddressRow{{QStringLiteral("NAME"), QStringLiteral("Client %1").arg(i)}};
    TLabelRec layout = layoutOf(QStringLiteral("{Name}"));
    layout.StrtCol = 3;
    layout.StrtRow = 2;
    // Copies and expected labels for ten rows. Zero copies still prints each row once, so it gives
    // 10 and not 0.
    for (const auto &[copies, expected] : {std::pair{3, 30}, std::pair{0, 10}}) {
        SCOPED_TRACE(copies);
        layout.NoOfCopies = copies;
        QList<int> pages;
        LabelRun::Options options;
        // Without outlines the page holds text steps only, one for each label here, so first[i] is
        // the label at index i.
        options.outlines = false;
        // Called once for each page; returning true lets the run go on.
        options.progress = [&pages](int page) { pages << page; return true; };
        const LabelRun::Result result = LabelRun::Run(layout, rows, options, English);
        EXPECT_EQ(result.labelCount, expected);
        // The start position leaves five labels of the first sheet unused, so 30 labels need a
        // second page while 10 fit on one.
        const int perFirstPage = 30 - 5;
        EXPECT_EQ(result.report.PageCount(), expected > perFirstPage ? 2 : 1);
        EXPECT_EQ(pages.size(), result.report.PageCount());
        const QList<RecordedStep> &first = result.report.Pages.first();
        for (const RecordedStep &step : first) {
            EXPECT_EQ(step.kind, RecordedStep::Kind::Text);
        }
        // Copies of a row sit side by side from the start position on.
        const int perRow = std::max(copies, 1);
        for (int i = 0; i < perRow; ++i) {
            EXPECT_EQ(first[i].text, QStringLiteral("Client 0"));
        }
        EXPECT_EQ(first[perRow].text, QStringLiteral("Client 1"));
        // Column 3, row 2 plus the text inset: 0.188 + 5.5 + 0.25 = 5.938 across and 0.5 + 1 +
        // 0.15 = 1.65 down.
        EXPECT_DOUBLE_EQ(first[0].box.left(), 0.188 + 2 * 2.75 + 0.25);
        EXPECT_DOUBLE_EQ(first[0].box.top(), 0.5 + 1 + 0.15);
    }

    // The preview's outlines take the layout's shape; any shape past the known ones is round.
    const std::pair<int, RecordedStep::OutlineShape> shapes[] = {{0, RecordedStep::OutlineShape::RoundRectangle},
                                                                 {1, RecordedStep::OutlineShape::Rectangle},
                                                                 {2, RecordedStep::OutlineShape::Ellipse},
                                                                 {7, RecordedStep::OutlineShape::Ellipse}};
    for (const auto &[shape, drawn] : shapes) {
        layout.LShape = shape;
        const LabelRun::Result outlined = LabelRun::Run(layout, rows, LabelRun::Options{}, English);
        const QList<RecordedStep> &page = outlined.report.Pages.first();
        const auto outlines = std::count_if(page.begin(), page.end(), [drawn](const RecordedStep &s) {
            return s.kind == RecordedStep::Kind::Outline && s.shape == drawn;
        });
        // The layout still has zero copies from the loop above, so just ten labels carry text. All
        // 30 positions are outlined nevertheless, including the skipped ones before the start and
        // the unused ones at the end.
        EXPECT_EQ(outlines, 30) << "shape " << shape;
    }

    // Returning false from the callback stops the run, and the result must report that. Three
    // copies make it a job of two pages.
    LabelRun::Options cancelling;
    cancelling.progress = [](int) { return false; };
    layout.NoOfCopies = 3;
    EXPECT_TRUE(LabelRun::Run(layout, rows, cancelling, English).cancelled);
}

// Forty labels on sheets of 30 give two pages, so the file is checked with a page break in it.
TEST(LabelRunTest, SavedPdfPassesTheChecker)
{
    QList<LabelAddressRow> rows;
    for (int i = 0; i < 40; ++i)
        rows << LabelAddressRow{{QStringLiteral("NAME"), QStringLiteral("Client %1").arg(i)},
                                {QStringLiteral("CITY"), QStringLiteral("Springfield")}};
    LabelRun::Options options;
    options.outlines = false;
    const LabelRun::Result result = LabelRun::Run(layoutOf(QStringLiteral("{Name}\n{City}")), rows, options, English);
    ASSERT_EQ(result.report.PageCount(), 2);
    // The directory and the PDF in it are deleted when this object goes out of scope, so qpdf has
    // to finish within the test.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("labels.pdf"));
    result.report.SaveAsPdf(file);
    // Comes before the search for qpdf, so that a machine without the tool still verifies that a
    // file was written.
    ASSERT_TRUE(QFile::exists(file));
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    if (qpdf.isEmpty())
        GTEST_SKIP() << "qpdf is not installed";
    QProcess check;
    check.start(qpdf, {QStringLiteral("--check"), file});
    ASSERT_TRUE(check.waitForFinished(30000));
    // qpdf reports warnings through its exit code as well as errors, so zero means that it found
    // neither.
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardOutput().toStdString();
}

TEST(LabelRunTest, AddressCodesAndMonthColumns)
{
    // The code is not simply the choice minus one: choice 5 gives "5" and no choice gives "4".
    // Choices outside 1 to 5 get "1", the same as choice 2.
    const std::pair<int, const char *> codes[] = {{1, "0"}, {2, "1"}, {3, "2"}, {4, "3"}, {5, "5"}, {0, "1"}, {9, "1"}};
    for (const auto &[choice, code] : codes) {
        EXPECT_EQ(LabelRun::AddressTypeCode(choice), QLatin1String(code)) << choice;
    }
    // The result serves as a column name in SQL, so its spelling must match exactly: an English
    // abbreviation in capitals, then the month number without a leading zero.
    EXPECT_EQ(LabelRun::MonthColumnName(QDate(2026, 1, 5)), QStringLiteral("JAN1"));
    EXPECT_EQ(LabelRun::MonthColumnName(QDate(2026, 12, 5)), QStringLiteral("DEC12"));
}

TEST(LabelRunTest, OnlyThePreviewDrawsTheOutlines)
{
    TLabelRec layout = layoutOf(QStringLiteral("{Name}"));
    layout.LShape = 1;
    // One empty row is enough: the label examined below is the second, which holds no address but
    // is outlined all the same.
    const LabelRun::Result run = LabelRun::Run(layout, {LabelAddressRow{}}, LabelRun::Options{}, English);
    // The left edge of the second label's outline, half way down its box, at 50 dots per inch.
    const QRectF box = LabelSheet(layout).Box(2, 1);
    // The box starts at 0.188 + 2.75 = 2.938 inches and its middle is 1 inch down, which gives
    // pixel 147, 50.
    const QPoint edge(int(std::lround(box.left() * 50)), int(std::lround(box.center().y() * 50)));
    // The same recorded report is played both times. The outline steps are therefore in the
    // recording, and the last argument of Play decides whether they are drawn.
    for (const bool preview : {true, false}) {
        QImage page(int(8.5 * 50), 11 * 50, QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        PainterSurface surface;
        surface.Attach(&painter, 50, 50);
        run.report.Play(1, surface, preview);
        // The surface lets go of the painter while it is still active, and the painter ends before
        // the pixels are read.
        surface.Detach();
        painter.end();
        bool drawn = false;
        // Two pixels either way allow for rounding and line width. The first label ends near pixel
        // 141, outside this window of 145 to 149, so its outline cannot be mistaken for the edge
        // sought.
        for (int dx = -2; dx <= 2; ++dx)
            drawn = drawn || page.pixelColor(edge + QPoint(dx, 0)) != QColor(Qt::white);
        EXPECT_EQ(drawn, preview) << (preview ? "preview" : "printer or file") << " at " << edge.x() << "," << edge.y();
    }
}

TEST(PostalBarcodeTest, BarsOfTheZipCode)
{
    // Frame bars, five bars a digit and a check digit; the first hyphen is left out.
    const std::pair<const char *, int> codes[] = {{"12345", 32}, {"123456789", 52}, {"12345-6789", 52},
                                                  {" 12345678901 ", 62}, {"K1A 0B1", 0}, {"", 0}, {"1234-5-6789", 0}};
    // Five digits and a check digit make 6 * 5 + 2 = 32 bars, nine digits 10 * 5 + 2 = 52 and
    // eleven 12 * 5 + 2 = 62. Spaces around the code are ignored; letters or a second hyphen yield
    // no bars at all.
    for (const auto &[code, count] : codes) {
        SCOPED_TRACE(code);
        const QList<QRectF> bars = PostalBarcode::Bars(QString::fromLatin1(code));
        // Ends the test on a wrong count, which keeps the indexing below within the list.
        ASSERT_EQ(bars.size(), count);
        if (count == 0) {
            continue;
        }
        // 22 bars to the inch, full bars 0.125 inch high and half bars on the same baseline.
        EXPECT_NEAR(bars[1].left() - bars[0].left(), 1.0 / 22, 1e-6);
        EXPECT_NEAR(bars[0].height(), PostalBarcode::BarHeight, 1e-6);
        for (const QRectF &bar : bars) {
            // The vertical axis points down, so equal bottoms mean a common baseline, with the
            // half bars starting lower.
            EXPECT_NEAR(bar.bottom(), PostalBarcode::BarHeight, 1e-6);
            // Bars begin 1/22 = 0.045 inch apart, so a width below 0.03 leaves a gap of at least
            // 0.015 between neighbours.
            EXPECT_GT(bar.width(), 0.015);
            EXPECT_LT(bar.width(), 0.03);
        }
    }
    EXPECT_EQ(PostalBarcode::Bars(QStringLiteral("12345-6789")), PostalBarcode::Bars(QStringLiteral("123456789")));
    EXPECT_NE(PostalBarcode::Bars(QStringLiteral("12345")), PostalBarcode::Bars(QStringLiteral("12346")));
}

namespace {

// The most separate dark runs on one pixel row of `area` of page 1 of `report`, drawn at 300 dots per inch.
int mostDarkRuns(const RecordedReport &report, const QRectF &area)
{
    // At this resolution the bars start about 13.6 pixels apart and are more than 4 pixels wide,
    // enough to show as separate runs. The area passed in is in inches and must lie within the 8.5
    // by 11 page.
    constexpr int Dpi = 300;
    QImage page(int(8.5 * Dpi), 11 * Dpi, QImage::Format_RGB32);
    // A new QImage has undefined contents, so without this leftover pixels could count as dark.
    page.fill(Qt::white);
    QPainter painter(&page);
    PainterSurface surface;
    surface.Attach(&painter, Dpi, Dpi);
    // Played as for printing, so that label outlines cannot add runs of their own.
    report.Play(1, surface, false);
    surface.Detach();
    painter.end();
    int most = 0;
    // The half bars are missing from the upper rows, so only a row near the baseline crosses all
    // the bars. Taking the highest count finds it without knowing its exact height.
    for (int y = int(area.top() * Dpi); y < int(area.bottom() * Dpi); ++y) {
        int runs = 0;
        bool dark = false;
        for (int x = int(area.left() * Dpi); x < int(area.right() * Dpi); ++x) {
            const bool now = qGray(page.pixel(x, y)) < 128;
            // Counts the change from light to dark, so a bar several pixels wide adds one.
            runs += now && !dark ? 1 : 0;
            dark = now;
        }
        most = std::max(most, runs);
    }
    return most;
}

} // namespace

TEST(LabelRunTest, ABarcodeLinePrintsBarsAndACaptionedOneText)
{
    const LabelAddressRow row{{QStringLiteral("NAME"), QStringLiteral("Client")},
                              {QStringLiteral("ZIP"), QStringLiteral("12345-6789")}};
    struct Case
    {
        const char *fields;
        const char *zip;
        int bars;
        // Null when the line is drawn as bars and must leave no text behind.
        const char *text;
    };
    // The token is recognised under its caption and its stored name, and spaces around it do not
    // stop the line from becoming bars.
    const Case cases[] = {
        {"{Name}\n{Zip Code Barcode}", "12345-6789", 52, nullptr},
        {"{Name}\n  {Zip Barcode}  ", "12345", 32, nullptr},
        // A caption before the token, or a code the barcode cannot carry, prints as text.
        {"{Name}\nZip: {Zip Code Barcode}", "12345-6789", 0, "Zip: 12345-6789"},
        {"{Name}\n{Zip Code Barcode}", "K1A 0B1", 0, "K1A 0B1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fields);
        LabelAddressRow address = row;
        address[QStringLiteral("ZIP")] = QString::fromLatin1(c.zip);
        TLabelRec layout = layoutOf(QString::fromLatin1(c.fields));
        LabelRun::Options options;
        options.outlines = false;
        const LabelRun::Result run = LabelRun::Run(layout, {address}, options, English);
        const QList<RecordedStep> &steps = run.report.Pages.first();
        // Bars are recorded as filled rectangles, a different kind of step from the label
        // outlines.
        const auto rectangles = std::count_if(steps.begin(), steps.end(), [](const RecordedStep &step) {
            return step.kind == RecordedStep::Kind::Rectangle && step.filled;
        });
        EXPECT_EQ(rectangles, c.bars);
        QStringList texts;
        for (const RecordedStep &step : steps) {
            if (step.kind == RecordedStep::Kind::Text) {
                texts << step.text;
            }
        }
        QStringList expected{QStringLiteral("Client")};
        if (c.text) {
            expected << QString::fromLatin1(c.text);
        }
        EXPECT_EQ(texts, expected);
        // Below the name line, the bars show as that many separate marks on the page.
        const QRectF box = LabelSheet(layout).Box(1, 1);
        // The strip starts one line of 10 point text at 1.2 spacing below the top of the text: 0.5
        // + 0.15 + 0.167 = 0.817 inch. Its height of 0.2 has room for the 0.125 inch bars and
        // keeps the name out of the count.
        const QRectF below(box.left(), box.top() + layout.TTop + 10 * 1.2 / 72, box.width(), 0.2);
        if (c.bars > 0) {
            EXPECT_EQ(mostDarkRuns(run.report, below), c.bars);
        } else {
            // The shortest barcode has 32 bars, so fewer than 30 runs rules out bars printed along
            // with the text.
            EXPECT_LT(mostDarkRuns(run.report, below), 30);
        }
    }
}

// Seventy labels fill two sheets of 30 and part of a third. The three pages are spooled once for
// each way of ending, and a file may remain only after Finish.
TEST(PageSpoolTest, OnlyAFinishedSpoolKeepsItsFile)
{
    QList<LabelAddressRow> rows;
    for (int i = 0; i < 70; ++i)
        rows << LabelAddressRow{{QStringLiteral("NAME"), QStringLiteral("Client %1").arg(i)}};
    LabelRun::Options options;
    options.outlines = false;
    const LabelRun::Result run = LabelRun::Run(layoutOf(QStringLiteral("{Name}")), rows, options, English);
    ASSERT_EQ(run.report.PageCount(), 3);
    QTemporaryDir dir;
    enum class End { Finish, Discard, Destroy };
    // Finish comes last because its branch may skip, which leaves the test at once; by then the
    // other two endings have been checked.
    for (const End end : {End::Discard, End::Destroy, End::Finish}) {
        const QString fileName = dir.filePath(QStringLiteral("spool%1.pdf").arg(int(end)));
        {
            // The inner block destroys the spool before the file is looked for. In the Destroy
            // case the destructor alone has to remove the unfinished file.
            PageSpool spool(fileName);
            for (int page = 1; page <= run.report.PageCount(); ++page)
                spool.Add(run.report, page);
            EXPECT_EQ(spool.PageCount(), 3);
            if (end == End::Finish) {
                EXPECT_EQ(spool.Finish(), 3);
            } else if (end == End::Discard) {
                spool.Discard();
            }
        }
        EXPECT_EQ(QFile::exists(fileName), end == End::Finish) << int(end);
        if (end != End::Finish) {
            continue;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("qpdf")).isEmpty()) {
            GTEST_SKIP() << "qpdf is not installed";
        }
        QProcess qpdf;
        qpdf.start(QStringLiteral("qpdf"), {QStringLiteral("--show-npages"), fileName});
        ASSERT_TRUE(qpdf.waitForFinished(30000));
        // Reads the page count back from the file itself, independently of what the spool
        // reported.
        EXPECT_EQ(QString::fromLatin1(qpdf.readAllStandardOutput()).trimmed(), QStringLiteral("3"));
    }
}
