/*
 * Joins small letters into one RTF file through WordHandOffRtf and checks the result as raw bytes,
 * as a document read back by RtfCodec, and as a PDF converted by soffice. The helpers build the
 * inputs (a letter, a header or footer design) and take the output apart by following its braces.
 * The fixture gives each test a temporary folder of its own, and path() names the one output file
 * in it. A successful run goes Open, AppendDocument for each document, then Close, and the file is
 * read back after that.
 */
#include "features/templates/client/wordhandoffrtf.h"
#include "features/templates/ui/sections/rtfwordsink.h"
#include "ui/rtfcodec.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <cctype>

namespace {

struct Letter
{
    QString text;
    QString family;
    QColor colour;
};

/// A letter of two paragraphs in its own font and colour, as the document editor saves it.
QByteArray letterRtf(const Letter &letter)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat format;
    format.setFontFamilies({letter.family});
    format.setForeground(letter.colour);
    cursor.insertText(letter.text, format);
    cursor.insertBlock();
    // The format is passed again so that both paragraphs carry the letter's font and colour.
    cursor.insertText(QStringLiteral("Kind regards"), format);
    return RtfCodec::write(document);
}

/// The header design as the section code writes it for a word processor.
QByteArray designRtf(const QString &text, bool header)
{
    RtfWordSink design;
    WordTextBox box;
    box.box = QRectF(0, 0, 300, 20);
    box.text = text;
    box.fontName = QStringLiteral("Georgia");
    box.color = QColor(0, 128, 0);
    design.AddTextBox(box);
    // The body document stays empty and the other side gets an empty sink, so just one of header
    // and footer carries the text.
    const QTextDocument empty;
    return header ? RtfHeaderFooter(RtfCodec::write(empty), design, RtfWordSink())
                  : RtfHeaderFooter(RtfCodec::write(empty), RtfWordSink(), design);
}

QByteArray readAll(const QString &path)
{
    // A file that can't be opened gives an empty array, so missing output shows up as failed
    // content checks in the caller.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

/// The content of the file's first group of `destination`.
QByteArray groupOf(const QByteArray &rtf, const QByteArray &destination)
{
    const qsizetype start = rtf.indexOf("{\\" + destination);
    if (start < 0)
        return {};
    // Counting starts on the group's own opening brace, so depth is 1 after the first step and the
    // group ends where it returns to 0. In {\header a\}b} the escaped brace is stepped over and
    // the last brace ends the group.
    int depth = 0;
    for (qsizetype at = start; at < rtf.size(); ++at) {
        if (rtf.at(at) == '\\')
            ++at;
        else if (rtf.at(at) == '{')
            ++depth;
        else if (rtf.at(at) == '}' && --depth == 0)
            return rtf.mid(start, at + 1 - start);
    }
    // Reached when the group never closes, so a caller's check for text inside it fails.
    return {};
}

/// The groups left open at the end (-1 when one closes too many), stepping over \bin data.
int braceBalance(const QByteArray &rtf)
{
    int depth = 0;
    for (qsizetype at = 0; at < rtf.size(); ++at) {
        // This test has to come before the plain backslash one, which would skip a single
        // character and then count braces inside the binary data.
        if (rtf.mid(at, 4) == "\\bin") {
            qsizetype digits = at + 4;
            while (digits < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf.at(digits))))
                ++digits;
            // For \bin3, a blank and three data bytes, digits stops on the blank and adding 3 puts
            // the index on the last data byte. The loop's own step then moves to the first
            // character after the data.
            at = digits + rtf.mid(at + 4, digits - at - 4).toLongLong();
        } else if (rtf.at(at) == '\\')
            ++at;
        else if (rtf.at(at) == '{')
            ++depth;
        else if (rtf.at(at) == '}' && --depth < 0)
            return -1;
    }
    return depth;
}

class WordHandOffRtfTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // valid folder.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    /// Writes the three letters with the header and footer designs; the joined file's bytes.
    QByteArray writeLetters(const QByteArray &header, const QByteArray &footer, bool incHeader = true,
                            bool incFooter = true)
    {
        WordHandOffRtf handOff;
        RtfPageLayout page;
        page.marginLeft = 1000;
        // EXPECT rather than ASSERT, because the fatal macros need a function that returns void. A
        // failed Open is reported and the method still runs to its end.
        EXPECT_TRUE(handOff.Open(path(), page, header, footer, incHeader, incFooter))
            << handOff.ErrorString().toStdString();
        for (const Letter &letter : m_letters)
            handOff.AppendDocument(letterRtf(letter));
        EXPECT_EQ(handOff.DocumentCount(), 3);
        EXPECT_TRUE(handOff.Close()) << handOff.ErrorString().toStdString();
        return readAll(path());
    }
    QString path() const { return m_folder.filePath(QStringLiteral("letters.rtf")); }

    QTemporaryDir m_folder;
    // The third letter takes its font from the first and its colour from the second, so a font or
    // colour number that points at the wrong table entry shows in the comparison. Its name also
    // carries two letters outside ASCII, which have to survive writing and reading.
    const QList<Letter> m_letters{
        {QStringLiteral("Dear Ann"), QStringLiteral("Arial"), Qt::red},
        {QStringLiteral("Dear Bob"), QStringLiteral("Courier New"), Qt::blue},
        {QStringLiteral("Dear Cy \u0141\u00E9"), QStringLiteral("Arial"), Qt::blue},
    };
};

TEST_F(WordHandOffRtfTest, three_letters_give_one_file_with_two_page_breaks_and_the_designs_as_header_and_footer)
{
    const QByteArray rtf = writeLetters(designRtf(QStringLiteral("Kestrel Tours header"), true),
                                        designRtf(QStringLiteral("Page footer text"), false));
    EXPECT_EQ(braceBalance(rtf), 0);
    // Breaks stand between letters, so three letters give two; one before the first or after the
    // last would make it three.
    EXPECT_EQ(rtf.count("\\page"), 2) << rtf.toStdString();
    // The letters' own tables have to be merged: a second font or colour table in the file fails
    // here.
    EXPECT_EQ(rtf.count("{\\fonttbl"), 1);
    EXPECT_EQ(rtf.count("{\\colortbl"), 1);
    EXPECT_TRUE(rtf.contains("\\margl1000"));
    EXPECT_TRUE(groupOf(rtf, "header").contains("Kestrel Tours header")) << rtf.toStdString();
    EXPECT_TRUE(groupOf(rtf, "footer").contains("Page footer text"));
    EXPECT_EQ(rtf.count("{\\header"), 1);
    EXPECT_EQ(rtf.count("{\\footer"), 1);

    QTextDocument read;
    RtfCodec::PageLayout layout;
    // Reading the file back shows which font and colour each number really leads to, which the raw
    // bytes don't tell directly.
    RtfCodec::read(rtf, &read, &layout);
    EXPECT_EQ(layout.marginLeft, 1000);
    QStringList paragraphs;
    QList<bool> breaks;
    QStringList families;
    QList<QColor> colours;
    for (QTextBlock block = read.begin(); block.isValid(); block = block.next()) {
        paragraphs << block.text();
        // The policy is a set of flags, so the one bit is tested instead of comparing the whole
        // value.
        breaks << bool(block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
        const QTextCharFormat format = block.begin().fragment().charFormat();
        families << format.fontFamilies().toStringList().value(0);
        colours << format.foreground().color();
    }
    EXPECT_EQ(paragraphs, QStringList({"Dear Ann", "Kind regards", "Dear Bob", "Kind regards",
                                       QStringLiteral("Dear Cy \u0141\u00E9"), "Kind regards"}));
    // The break belongs to the first paragraph of the second and third letter, at indexes 2 and 4,
    // and not to an empty paragraph in between.
    EXPECT_EQ(breaks, QList<bool>({false, false, true, false, true, false}));
    // Each letter has two paragraphs, so letter 2 starts at index 4, which is "Dear Cy".
    for (int letter = 0; letter < 3; ++letter) {
        SCOPED_TRACE(letter);
        EXPECT_EQ(families.at(letter * 2), m_letters.at(letter).family) << "the font is renumbered";
        EXPECT_EQ(colours.at(letter * 2), m_letters.at(letter).colour) << "the colour is renumbered";
    }
}

TEST_F(WordHandOffRtfTest, the_joined_file_opens_in_a_word_processor_with_three_pages_and_the_header_on_each)
{
    // Without soffice the test is skipped, not failed. The later steps also need pdfinfo and
    // pdftotext on the search path.
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    writeLetters(designRtf(QStringLiteral("Kestrel Tours header"), true),
                 designRtf(QStringLiteral("Page footer text"), false));
    QProcess convert;
    convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), m_folder.path(), path()});
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QString pdf = m_folder.filePath(QStringLiteral("letters.pdf"));
    // The process ending doesn't prove that it converted anything, so the PDF itself is looked
    // for.
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    ASSERT_TRUE(info.waitForFinished(60000));
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    // With no match captured(1) is empty, so unexpected pdfinfo output fails the comparison too.
    EXPECT_EQ(pages.match(QString::fromUtf8(info.readAllStandardOutput())).captured(1), QStringLiteral("3"));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        QProcess text;
        // The same number for first and last page limits the text to one page, and "-" sends it to
        // standard output.
        text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                                                 QString::number(page), pdf, QStringLiteral("-")});
        ASSERT_TRUE(text.waitForFinished(60000));
        const QByteArray pageText = text.readAllStandardOutput();
        EXPECT_TRUE(pageText.contains("Kestrel Tours header"));
        // Eight characters cover "Dear Ann" and "Dear Bob" whole, but stop at "Dear Cy " before
        // the two letters outside ASCII, so this check doesn't depend on how the PDF text gives
        // those.
        EXPECT_TRUE(pageText.contains(m_letters.at(page - 1).text.left(8).toUtf8()));
    }
}

TEST_F(WordHandOffRtfTest, leaves_out_the_designs_not_included_and_takes_plain_text_designs)
{
    struct Case
    {
        const char *name;
        QByteArray header;
        QByteArray footer;
        bool incHeader;
        bool incFooter;
        bool hasHeader;
        bool hasFooter;
    };
    // The braces and the line break need translating: the file must hold \{North\} and \par, or
    // the braces would open a group of their own.
    const QByteArray text = WordHandOffRtf::PlainTextRtf(QStringLiteral("Branch {North}\nLine two"));
    // The last two flags are the expected result. A design counts as absent when its include flag
    // is off, or when it is empty or a single blank although the flag is on.
    const Case cases[] = {
        {"both plain texts", text, text, true, true, true, true},
        {"header not included", text, text, false, true, false, true},
        {"footer not included", text, text, true, false, true, false},
        {"empty designs", QByteArray(), QByteArray(" "), true, true, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray rtf = writeLetters(c.header, c.footer, c.incHeader, c.incFooter);
        EXPECT_EQ(braceBalance(rtf), 0);
        EXPECT_EQ(rtf.contains("{\\header"), c.hasHeader);
        EXPECT_EQ(rtf.contains("{\\footer"), c.hasFooter);
        if (c.hasHeader) {
            EXPECT_TRUE(groupOf(rtf, "header").contains("Branch \\{North\\}\\par\nLine two"));
        }
        // The body must hold all three letters whichever designs are left out.
        EXPECT_EQ(RtfCodec::plainText(rtf).count(QStringLiteral("Kind regards")), 3);
    }
}

TEST_F(WordHandOffRtfTest, a_failed_hand_off_leaves_no_file_behind)
{
    WordHandOffRtf missingFolder;
    // The folders in this path don't exist, so Open has to fail and leave an error text.
    EXPECT_FALSE(missingFolder.Open(m_folder.filePath(QStringLiteral("no/such/letters.rtf")), {}, {}, {}, true, true));
    EXPECT_FALSE(missingFolder.ErrorString().isEmpty());

    {
        // Goes out of scope without Close or Abort, so its destructor has to remove what was
        // written. That happens before the next writer opens the same path.
        WordHandOffRtf abandoned;
        ASSERT_TRUE(abandoned.Open(path(), {}, {}, {}, true, true));
        abandoned.AppendDocument(letterRtf(m_letters.first()));
    }
    WordHandOffRtf aborted;
    ASSERT_TRUE(aborted.Open(path(), {}, {}, {}, true, true));
    aborted.AppendDocument(letterRtf(m_letters.first()));
    aborted.Abort();
    // Close after Abort must report failure, so a caller can't take the aborted file for a
    // finished one.
    EXPECT_FALSE(aborted.Close());
    // Hidden files are listed as well, so a leftover temporary file with a hidden name would also
    // fail the test.
    EXPECT_EQ(QDir(m_folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(WordHandOffRtfTest, a_document_cut_short_or_with_its_own_tables_and_header_still_joins_into_valid_rtf)
{
    struct Case
    {
        const char *name;
        QByteArray document;
        QString text;
    };
    // The first document ends with three groups still open: \rtf1, \b and \i. The second lists its
    // fonts without a group for each and has parts that must not reach the joined body. The third
    // holds the data bytes {, } and \, which must be passed over by their count.
    const Case cases[] = {
        {"a document cut short", "{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}{\\b Dear {\\i Ann", "Dear Ann"},
        {"inline font entries and its own header, style sheet and info",
         "{\\rtf1\\ansi\\deff1{\\fonttbl\\f0\\froman Times;\\f1\\fswiss Verdana;}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title Old}}{\\header Old header}\\paperw11906 \\f1 Dear Ann\\par}",
         "Dear Ann"},
        {"a picture's binary data with braces", "{\\rtf1{\\pict\\pngblip\\bin3 {}\\}Dear Ann}", "Dear Ann"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WordHandOffRtf handOff;
        ASSERT_TRUE(handOff.Open(path(), {}, {}, {}, false, false));
        handOff.AppendDocument(c.document);
        // A sound letter follows, so damage carried over from the first document would show in the
        // balance or the break count.
        handOff.AppendDocument(letterRtf(m_letters.at(1)));
        ASSERT_TRUE(handOff.Close());
        const QByteArray rtf = readAll(path());
        EXPECT_EQ(braceBalance(rtf), 0) << rtf.toStdString();
        EXPECT_FALSE(rtf.contains("Old header"));
        EXPECT_FALSE(rtf.contains("\\paperw11906"));
        EXPECT_EQ(rtf.count("\\page"), 1);
        // startsWith also catches font names, style names or a title leaking in ahead of the
        // letter's text.
        EXPECT_TRUE(RtfCodec::plainText(rtf).startsWith(c.text)) << RtfCodec::plainText(rtf).toStdString();
    }
}

} // namespace
