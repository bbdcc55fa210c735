/*
 * Checks the drawing layer on real documents: a test sets the engine's public fields, draws
 * through it, then compares the write line YPos or the bytes of the file produced. Positions and
 * sizes are in inches. The format is chosen first, then come Initialize, the drawing and Finalize;
 * Finalize(false) completes the file under ReportFilename and Finalize(true) drops it. Checks that
 * need exact columns go through TextEngine, whose output can be compared character by character. A
 * finished file stays on disk until the test deletes it.
 */
#include "render/documentrenderengine.h"
#include "render/flowdocumentwriters.h"

#include "platform/exception.h"
#include "util/zipblob.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr double Char = 1.0 / 12.0;

/// A plain-text engine, initialized: widths are whole characters of 1/12 inch.
struct TextEngine
{
    TextEngine()
    {
        // Initialize looks at the format, as the mail merge test below shows by its exception, so
        // the choice has to come first.
        engine.OutputFormat = ReportOutputFormat::Text;
        engine.Initialize();
    }
    ~TextEngine()
    {
        // For tests that end without finish(): the open document is cancelled, so no file stays
        // behind.
        if (engine.Initialized())
            engine.Finalize(true);
    }
    /// The lines of the finished file.
    QStringList finish()
    {
        engine.Finalize(false);
        QFile file(engine.ReportFilename());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        // Written lines end in \r\n, so the split yields one empty piece after the last break.
        // Without it the list length equals the number of lines; split returns at least one piece,
        // so an empty file gives an empty list.
        lines.removeLast();
        QFile::remove(engine.ReportFilename());
        return lines;
    }
    DocumentRenderEngine engine;
};

} // namespace

// WrapText returns the first line and cuts it from the string passed in, so calling it again on
// the same variable yields the next line.
TEST(RenderEngineTest, wrap_text_cuts_the_first_line_that_fits_and_keeps_the_rest)
{
    struct Case
    {
        const char *text;
        double width;
        const char *line;
        const char *rest;
    };
    // In "ab-cd" the four characters "ab-c" would fill the box, but the break falls before the
    // "-". "ab/cd ef" in six breaks at the blank, which belongs to neither part, and not at the
    // "/". Blanks at both ends go, and a lone "\r" ends a line as "\r\n" does.
    const Case cases[] = {
        {"ab-cd", 4 * Char, "ab", "-cd"},                     // a "-" moves to the next line with its word
        {"abc", 0.5 * Char, "a", "bc"},                        // the first character alone is wider than the box
        {"line one\r\nline two", 80 * Char, "line one", "line two"},
        {"line one\rline two", 80 * Char, "line one", "line two"},
        {"abcdef\r\nxyz", 3 * Char, "abc", "def\r\nxyz"},      // the rest waits behind the remainder
        {"ab/cd ef", 6 * Char, "ab/cd", "ef"},
        {"  padded  ", 80 * Char, "padded", ""},
        {"", 80 * Char, "", ""},
    };
    TextEngine text;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString value = QString::fromLatin1(c.text);
        EXPECT_EQ(text.engine.WrapText(value, c.width), QString::fromLatin1(c.line));
        EXPECT_EQ(value, QString::fromLatin1(c.rest));
    }
}

TEST(RenderEngineTest, a_text_box_wraps_until_its_height_is_used_and_every_line_takes_a_character)
{
    const double line = TextDocumentWriter::LineHeight;
    TextEngine text;
    text.engine.YPos = 0;
    // At two characters to a line "abcdef" needs three lines. The height holds two, with a
    // thousandth to spare against rounding, so "ef" is dropped and YPos ends two lines down.
    text.engine.PrintTextBox(QStringLiteral("abcdef"), 1, 2 * Char, 2 * line + 0.001, ColumnJustification::Left,
                             NoStyle, nullptr, false, true);
    EXPECT_NEAR(text.engine.YPos, 2 * line, 1e-9);
    // A box too narrow for any character still ends: one character per line, six lines.
    text.engine.YPos = 3 * line;
    text.engine.PrintTextBox(QStringLiteral("abcdef"), 0, 0, 0, ColumnJustification::Left, NoStyle, nullptr, false, true);
    EXPECT_NEAR(text.engine.YPos, 9 * line, 1e-9);
    // The zero-width box moved the write line but put no text in the file, so the two lines of the
    // first box are what is left, behind the twelve blanks of x = 1.
    EXPECT_EQ(text.finish(), (QStringList{QStringLiteral("            ab"), QStringLiteral("            cd")}));
}

// PrintPosition takes x and width as arguments but its line from YPos, which is therefore set
// before each call.
TEST(RenderEngineTest, print_position_shortens_and_justifies_in_its_box)
{
    TextEngine text;
    text.engine.YPos = 0;
    text.engine.PrintPosition(QStringLiteral("abc"), 1, 1, ColumnJustification::Right);
    text.engine.YPos = TextDocumentWriter::LineHeight;
    text.engine.PrintPosition(QStringLiteral("abcdef"), 0, 4 * Char, ColumnJustification::Left);
    text.engine.YPos = 2 * TextDocumentWriter::LineHeight;
    // Four of the six characters are spare, so two blanks go in front; the two behind the text are
    // not written.
    text.engine.PrintPosition(QStringLiteral("ab"), 0, 6 * Char, ColumnJustification::Center);
    const QStringList lines = text.finish();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString(21, u' ') + QStringLiteral("abc")); // ends at x + width = 2 inches
    EXPECT_EQ(lines[1], QStringLiteral("abcd"));
    EXPECT_EQ(lines[2], QStringLiteral("  ab"));
}

// CalcPos answers true when there is no room. It then leaves YPos as it was, so a caller can start
// a new page and try again.
TEST(RenderEngineTest, the_room_test_moves_the_write_line_only_when_there_is_room)
{
    struct Case
    {
        // minRemaining is a number of text lines, not inches: 8 lines are 80/72, about 1.11
        // inches. At 8.0 there is 1 inch to the bottom, too little; at 7.0 there are 2, so YPos
        // moves by yDiff to 7.1.
        double yPos, yDiff, minRemaining;
        bool noRoom;
        double yAfter;
    };
    // Letter paper, margins 1 and 1: the body ends at 9 inches.
    const Case cases[] = {
        {1, 0.5, 0, false, 1.5},
        {8.5, 0.5, 0, true, 8.5},    // exactly the space left is no room
        {8.4, 0.5, 0, false, 8.9},
        {8.0, 0.1, 8, true, 8.0},    // eight lines of 10/72 inch do not fit in one inch
        {7.0, 0.1, 8, false, 7.1},
    };
    TextEngine text;
    text.engine.TopMargin = 1;
    text.engine.BottomMargin = 1;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.yPos);
        text.engine.YPos = c.yPos;
        EXPECT_EQ(text.engine.CalcPos(c.yDiff, c.minRemaining), c.noRoom);
        EXPECT_NEAR(text.engine.YPos, c.yAfter, 1e-9);
    }
}

TEST(RenderEngineTest, a_bordered_rectangle_moves_the_write_line_a_hundredth_when_there_is_room)
{
    DocumentRenderEngine engine;
    engine.Initialize();
    engine.YPos = 2;
    engine.DrawRectangle(true, true, 0, 2, 7, 0.2, Qt::lightGray);
    EXPECT_NEAR(engine.YPos, 2.01, 1e-9);
    // Half a hundredth above the page bottom, so the step of 0.01 after a border no longer fits
    // and YPos must stay.
    engine.YPos = engine.GetPageBottom() - 0.005;
    engine.DrawRectangle(true, false, 0, engine.YPos, 7, 0.2, Qt::white);
    EXPECT_NEAR(engine.YPos, engine.GetPageBottom() - 0.005, 1e-9);
    engine.DrawRectangle(false, true, 0, 1, 7, 0.2, Qt::lightGray);
    EXPECT_NEAR(engine.YPos, engine.GetPageBottom() - 0.005, 1e-9);
    engine.Finalize(true);
    EXPECT_FALSE(QFile::exists(engine.ReportFilename())); // a cancelled document leaves no file
}

// NewPage first takes over the page the document starts with, so two calls make two pages. It also
// puts YPos at the top margin, here 0.75.
TEST(RenderEngineTest, the_first_new_page_adds_none_and_the_second_adds_one)
{
    DocumentRenderEngine engine;
    engine.TopMargin = 0.75;
    engine.Initialize();
    engine.NewPage();
    EXPECT_EQ(engine.Writer()->PageCount(), 1);
    EXPECT_DOUBLE_EQ(engine.YPos, 0.75);
    engine.OutputText(QStringLiteral("page one"), 1);
    engine.NewPage();
    EXPECT_EQ(engine.Writer()->PageCount(), 2);
    engine.Finalize(false);
    EXPECT_GT(QFile(engine.ReportFilename()).size(), 0);
    QFile::remove(engine.ReportFilename());
}

TEST(RenderEngineTest, text_documents_have_lines_of_ten_seventy_seconds_and_no_rules_or_boxes)
{
    TextEngine text;
    // A line height that followed the font would be well above 10/72 inch at 24 points; the
    // expected value shows that the font has no effect in a text document.
    ReportFont big;
    big.size = 24;
    EXPECT_DOUBLE_EQ(text.engine.GetLineHeight(), 10.0 / 72.0);
    EXPECT_DOUBLE_EQ(text.engine.GetLineHeight(&big), 10.0 / 72.0);
    EXPECT_EQ(text.engine.Font().name, QStringLiteral("Courier New"));
    text.engine.YPos = 0;
    text.engine.DrawLine(0, 7, 0);
    text.engine.DrawRectangle(false, true, 0, 0, 7, 1, Qt::black);
    text.engine.OutputText(QStringLiteral("only text"), 0);
    EXPECT_EQ(text.finish(), QStringList{QStringLiteral("only text")});
}

TEST(RenderEngineTest, file_names_get_their_extension_once_and_a_number_when_taken)
{
    QTemporaryDir folder;
    const QString report = folder.filePath(QStringLiteral("Report"));
    const auto generate = [&](const QString &name, bool overWrite) {
        return DocumentRenderEngine::GenerateFileName(name, ReportOutputFormat::PDF, overWrite);
    };
    EXPECT_EQ(generate(report, false), report + QStringLiteral(".pdf"));
    // Opening for writing creates an empty file, which is enough for the name to count as taken.
    QFile(report + QStringLiteral(".pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(generate(report, true), report + QStringLiteral(".pdf"));
    EXPECT_EQ(generate(report, false), report + QStringLiteral(" (2).pdf"));
    QFile(report + QStringLiteral(" (2).pdf")).open(QIODevice::WriteOnly);
    EXPECT_EQ(generate(report, false), report + QStringLiteral(" (3).pdf"));
    // The test for an existing extension ignores case and keeps the spelling given, so ".PDF" does
    // not become ".PDF.pdf".
    EXPECT_EQ(generate(report + QStringLiteral(".PDF"), true), report + QStringLiteral(".PDF"));
    EXPECT_EQ(DocumentRenderEngine::GenerateFileName(report, ReportOutputFormat::XLS, true), report + QStringLiteral(".xlsx"));

    // An empty name: a new private file of eight hexadecimal digits, made at once.
    const QString temp = generate(QString(), false);
    // The file exists before any document is written, so whoever asks for such a name has to
    // delete it.
    EXPECT_TRUE(QFile::exists(temp));
    EXPECT_TRUE(QFileInfo(temp).fileName().contains(QRegularExpression(QStringLiteral("^[0-9A-F]{8}\\.pdf$"))));
    EXPECT_EQ(QFile(temp).permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
    QFile::remove(temp);
}

TEST(RenderEngineTest, paper_codes_give_their_page_and_letter_otherwise)
{
    struct Case
    {
        unsigned code;
        QPageSize::PageSizeId page;
    };
    for (const Case &c : {Case{0, QPageSize::Letter}, Case{42, QPageSize::Letter}, Case{9, QPageSize::A4},
                          Case{5, QPageSize::Legal}, Case{1, QPageSize::Letter}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(DocumentRenderEngine::PaperOf(c.code).id(), c.page);
    }
    DocumentRenderEngine engine;
    engine.PaperSize = 9;
    engine.Orientation = QPageLayout::Landscape;
    // The page width can be asked before Initialize. Landscape turns the 210 by 297 mm sheet, so
    // the long side is the width, about 11.69 inches.
    EXPECT_NEAR(engine.PageWidth(), 297 / 25.4, 0.01);
}

TEST(RenderEngineTest, the_mail_merge_format_writes_no_document)
{
    DocumentRenderEngine engine;
    engine.OutputFormat = ReportOutputFormat::Mailmerge;
    EXPECT_THROW(engine.Initialize(), Exception);
    EXPECT_FALSE(engine.Initialized());
}

TEST(RenderEngineTest, every_document_format_writes_its_file_with_the_texts_placed)
{
    struct Case
    {
        ReportOutputFormat format;
        const char *extension;
    };
    for (const Case &c : {Case{ReportOutputFormat::PDF, "pdf"}, Case{ReportOutputFormat::RTF, "rtf"},
                          Case{ReportOutputFormat::HTM, "htm"}, Case{ReportOutputFormat::Text, "txt"},
                          Case{ReportOutputFormat::XLS, "xlsx"}}) {
        SCOPED_TRACE(c.extension);
        DocumentRenderEngine engine;
        engine.OutputFormat = c.format;
        engine.Initialize();
        engine.NewPage();
        // Both texts use the same YPos, which makes them one row; the spreadsheet check relies on
        // it.
        engine.PrintPosition(QStringLiteral("Harbour & Sons"), 1, 3, ColumnJustification::Left);
        engine.PrintPosition(QStringLiteral("1,234.50"), 5, 2, ColumnJustification::Right);
        engine.Finalize(false);
        const QString file = engine.ReportFilename();
        EXPECT_TRUE(file.endsWith(u'.' + QLatin1String(c.extension)));
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        const QByteArray bytes = written.readAll();
        written.close();
        QFile::remove(file);
        // The "&" shows how the formats escape text: plain in RTF and text files, "&amp;" in HTML
        // and in the spreadsheet's XML.
        switch (c.format) {
        case ReportOutputFormat::PDF:
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            break;
        case ReportOutputFormat::RTF:
            EXPECT_TRUE(bytes.startsWith("{\\rtf1"));
            EXPECT_TRUE(bytes.contains("Harbour & Sons"));
            break;
        case ReportOutputFormat::HTM:
            EXPECT_TRUE(bytes.contains("Harbour &amp; Sons"));
            EXPECT_TRUE(bytes.contains("left:1.000in"));
            break;
        case ReportOutputFormat::Text:
            EXPECT_TRUE(bytes.startsWith(QByteArray(12, ' ') + "Harbour & Sons"));
            break;
        default: {
            // A spreadsheet is a zip of XML parts; the texts are its shared strings, one row, two columns.
            const QByteArray strings = UnzipEntry(bytes, QStringLiteral("xl/sharedStrings.xml"));
            EXPECT_TRUE(strings.contains("Harbour &amp; Sons"));
            EXPECT_TRUE(strings.contains("1,234.50"));
            const QByteArray sheet = UnzipEntry(bytes, QStringLiteral("xl/worksheets/sheet1.xml"));
            // Spreadsheet columns follow the order of the x positions, not their distance: x = 1
            // becomes A and x = 5 becomes B.
            EXPECT_TRUE(sheet.contains("r=\"A1\"") && sheet.contains("r=\"B1\""));
        }
        }
    }
}
