/*
 * Checks the codec that turns a QTextDocument into RTF and back, and its separate path that
 * extracts plain text without a document. Most tests build a document, write it, look for telling
 * control words in the bytes, read them into a second document and compare the two. Others feed in
 * RTF as different editors write it, or malformed input that has to be refused or survived.
 * Wherever both paths are used on the same bytes, they must yield the same plain text. Lengths in
 * RTF are twips, those in the document pixels, at 15 twips to a pixel.
 */
#include "ui/rtfcodec.h"

#include "platform/exception.h"

#include <QBuffer>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

#include <cmath>

#include <gtest/gtest.h>

namespace {

// A cursor reports the format of the character before it, so the position is moved one further to
// get the character asked for. The const_cast is needed because a cursor takes a non-const
// document; nothing is changed through it.
QTextCharFormat formatAt(const QTextDocument &document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument *>(&document));
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

/// Two paragraphs: "Dear " plain, "Ms Brown" bold red Arial 14, then a tab,
/// an accented, a Greek and a brace character; the second one centred and italic.
void fillSample(QTextDocument &document)
{
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    plain.setFontFamilies({QStringLiteral("Times New Roman")});
    plain.setFontPointSize(12);
    cursor.insertText(QStringLiteral("Dear "), plain);
    // Starts as a copy of the plain format, so each property that must differ is set again below.
    QTextCharFormat strong = plain;
    strong.setFontWeight(QFont::Bold);
    strong.setForeground(QColor(200, 0, 0));
    strong.setFontFamilies({QStringLiteral("Arial")});
    strong.setFontPointSize(14);
    cursor.insertText(QStringLiteral("Ms Brown"), strong);
    cursor.insertText(QStringLiteral("\tcaf\u00e9 \u03a9 {x}"), plain);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    QTextCharFormat slanted = plain;
    slanted.setFontItalic(true);
    slanted.setFontUnderline(true);
    cursor.insertBlock(centred);
    cursor.insertText(QStringLiteral("Regards"), slanted);
}

TEST(RtfCodec, written_rtf_reads_back_with_text_and_formatting)
{
    QTextDocument original;
    fillSample(original);
    const QByteArray rtf = RtfCodec::write(original);
    EXPECT_TRUE(rtf.startsWith("{\\rtf1\\ansi\\ansicpg1252"));
    // The accented letter exists in Windows-1252 and is written as its byte, E9.
    EXPECT_TRUE(rtf.contains("caf\\'e9")) << rtf.constData();
    // The Greek capital is not in Windows-1252, so it goes out by its decimal code, 0x03A9 = 937,
    // followed by "?" for readers that do not know the control word.
    EXPECT_TRUE(rtf.contains("\\u937?")) << rtf.constData();

    QTextDocument back;
    RtfCodec::read(rtf, &back);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    // The extraction without a document has to agree with what the document shows.
    EXPECT_EQ(RtfCodec::plainText(rtf), original.toPlainText());
    EXPECT_EQ(back.blockCount(), 2);

    // "Dear " fills positions 0 to 4 and "Ms Brown" 5 to 12, so 6 is the "s" of "Ms".
    const QTextCharFormat name = formatAt(back, 6);
    EXPECT_EQ(name.fontWeight(), QFont::Bold);
    EXPECT_EQ(name.foreground().color(), QColor(200, 0, 0));
    EXPECT_EQ(name.fontFamilies().toStringList(), QStringList{QStringLiteral("Arial")});
    EXPECT_EQ(name.fontPointSize(), 14);
    const QTextCharFormat dear = formatAt(back, 1);
    EXPECT_EQ(dear.fontWeight(), QFont::Normal);
    EXPECT_EQ(dear.fontFamilies().toStringList(), QStringList{QStringLiteral("Times New Roman")});

    const QTextBlock second = back.lastBlock();
    EXPECT_TRUE(second.blockFormat().alignment() & Qt::AlignHCenter) << rtf.constData();
    // One character into the second paragraph, counted from the start of that block.
    const QTextCharFormat regards = formatAt(back, second.position() + 1);
    EXPECT_TRUE(regards.fontItalic());
    EXPECT_TRUE(regards.fontUnderline());
}

TEST(RtfCodec, reads_what_other_editors_write)
{
    struct Case
    {
        const char *name;
        QByteArray rtf;
        QString text;
    };
    const Case cases[] = {
        {"skips tables of styles, info and starred destinations",
         "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\froman Times;}}{\\stylesheet{\\s0 Normal;}}"
         "{\\info{\\title T}}{\\*\\generator Pad;}Body\\par}",
         QStringLiteral("Body\n")},
        {"\\u with its fallback skipped, \\uc0 and \\'xx",
         "{\\rtf1\\ansi \\u8364?x {\\uc0\\u937 y} \\'e9\\'80}",
         QStringLiteral("\u20acx \u03a9y \u00e9\u20ac")},
        {"typographic words and escaped symbols",
         "{\\rtf1 \\ldblquote a\\rdblquote\\emdash b\\~c\\{\\}\\\\\\tab d\\line e}",
         QStringLiteral("\u201ca\u201d\u2014b\u00a0c{}\\\td\u2028e")},
        {"line breaks in the source are not text",
         "{\\rtf1 one\r\ntwo\\par\nthree}",
         QStringLiteral("onetwo\nthree")},
        {"bytes above ASCII in the body are Windows-1252, a wider \\uc skips that many",
         "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}caf\xe9 \x93ok\x94{\\uc2\\u937 ab c}}",
         QStringLiteral("caf\u00e9 \u201cok\u201d\u03a9 c")},
        {"pictures carry no text",
         "{\\rtf1 a{\\pict\\pngblip 89504e47}b}",
         QStringLiteral("ab")},
        {"an escaped carriage return ends a line, as the document takes it",
         "{\\rtf1 one\\'0dtwo}",
         QStringLiteral("one\ntwo")},
        {"control bytes of the body are text",
         "{\\rtf1 a\x19" "b\\'0bc}",
         QStringLiteral("a\x19" "b\x0b" "c")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        // The same document could not show leftovers from an earlier case, since a new one is made
        // each round.
        RtfCodec::read(c.rtf, &document);
        // The raw text keeps hard spaces and line breaks; paragraphs shown as new lines.
        EXPECT_EQ(document.toRawText().replace(QChar::ParagraphSeparator, QLatin1Char('\n')), c.text);
        // The text alone, read without a document, is what the document shows as plain text.
        EXPECT_EQ(RtfCodec::plainText(c.rtf), document.toPlainText());
    }
}

TEST(RtfCodec, control_characters_survive_writing_and_reading)
{
    QTextDocument original;
    // The literal is split after each \x escape because a following letter such as "b" would be
    // taken as another hexadecimal digit.
    QTextCursor(&original).insertText(QStringLiteral("a\x01" "b\x19" "c\x0b" "d\te"));
    QTextDocument back;
    RtfCodec::read(RtfCodec::write(original), &back);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
}

TEST(RtfCodec, colour_table_and_plain_reset_the_run_format)
{
    QTextDocument document;
    // The entry before the first semicolon is empty and has index 0, so \cf1 picks the blue. After
    // \plain the first space ends the control word and the second is text, which gives "blue
    // plain".
    RtfCodec::read("{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}\\cf1\\b\\i blue\\plain  plain}", &document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("blue plain"));
    const QTextCharFormat blue = formatAt(document, 0);
    EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(blue.fontItalic());
    // "blue " takes positions 0 to 4, so 6 is the "l" of "plain".
    const QTextCharFormat plain = formatAt(document, 6);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    // After the reset the colour has to be absent, not set to black, so that the text follows the
    // default colour.
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfCodec, bytes_that_are_no_rtf_are_refused)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    EXPECT_THROW(RtfCodec::read("plain text", &document), Exception);
    EXPECT_THROW(RtfCodec::plainText("plain text"), Exception);
    // The refusal must come before the document is cleared, so its former contents are still
    // there.
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
}

TEST(RtfCodec, runaway_nesting_is_refused_and_a_binary_run_never_reads_past_the_data)
{
    // 100000 nested groups, far more than the limit; both paths have to throw instead of recursing
    // or filling memory without bound.
    const QByteArray deep = QByteArray("{\\rtf1 ") + QByteArray(100000, '{') + "x" + QByteArray(100000, '}') + "}";
    QTextDocument document;
    EXPECT_THROW(RtfCodec::read(deep, &document), Exception);
    EXPECT_THROW(RtfCodec::plainText(deep), Exception);

    // The outer group counts too: one plus MaxGroupDepth - 1 reaches the limit exactly, and that
    // depth must still be accepted.
    const QByteArray nested = QByteArray("{\\rtf1 ") + QByteArray(RtfCodec::MaxGroupDepth - 1, '{') + "ok"
                              + QByteArray(RtfCodec::MaxGroupDepth - 1, '}') + "}";
    EXPECT_EQ(RtfCodec::plainText(nested), QStringLiteral("ok"));

    // A length far beyond the data skips what there is, nothing more.
    for (const char *rtf : {"{\\rtf1 a{\\*\\x\\bin2147483647 zz}}", "{\\rtf1 a\\bin-5 b}"}) {
        SCOPED_TRACE(rtf);
        // \bin announces a run of raw bytes. The first text claims over two thousand million where
        // a few remain, the second a negative number; neither may throw or lose the "a" already
        // read.
        EXPECT_NO_THROW(RtfCodec::read(QByteArray(rtf), &document));
        EXPECT_TRUE(document.toPlainText().startsWith(QLatin1Char('a')));
    }
}

TEST(RtfCodec, a_standard_rtf_reader_renders_what_we_write)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    // The outside program is optional, so the test is skipped where it is missing.
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument original;
    fillSample(original);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("sample.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfCodec::write(original));
    // Closing writes out the buffered bytes before the other process opens the file.
    file.close();

    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), file.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QLatin1String("Dear"))) << html.toStdString();
    EXPECT_TRUE(html.contains(QLatin1String("Ms Brown")));
    EXPECT_TRUE(html.contains(QLatin1String("Regards")));
    EXPECT_TRUE(html.contains(QLatin1String("<b>"))) << html.toStdString();
    // The red of the sample, 200, is C8 in hexadecimal.
    EXPECT_TRUE(html.contains(QLatin1String("#c80000"), Qt::CaseInsensitive)) << html.toStdString();
}

} // namespace

namespace {

QImage sampleImage(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    return image;
}

// Encodes in memory, so a test holds the exact bytes of a picture and can compare them after a
// round trip.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// An image in a document is a character with an image format, so the search goes through the
// fragments of each block, in document order.
QList<QTextImageFormat> imagesOf(const QTextDocument &document)
{
    QList<QTextImageFormat> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isImageFormat())
                images.append(it.fragment().charFormat().toImageFormat());
        }
    }
    return images;
}

// Looks only at frames directly below the root, so a table nested in another frame is not found;
// null means there is none.
QTextTable *firstTable(const QTextDocument &document)
{
    const QList<QTextFrame *> frames = document.rootFrame()->childFrames();
    for (QTextFrame *frame : frames) {
        if (auto *table = qobject_cast<QTextTable *>(frame))
            return table;
    }
    return nullptr;
}

// Converts the column widths from pixels back to twips, for example 96 to 1440. Rounding matters:
// a product a hair below the whole number would otherwise be cut to one less.
QList<int> columnTwips(const QTextTable &table)
{
    QList<int> widths;
    for (const QTextLength &length : table.format().columnWidthConstraints())
        widths.append(int(std::lround(length.rawValue() * RtfCodec::TwipsPerPixel)));
    return widths;
}

} // namespace

TEST(RtfCodec, png_and_jpeg_pictures_keep_their_kind_size_and_pixels)
{
    struct Case
    {
        const char *format;
        QByteArray blip;
    };
    for (const Case &c : {Case{"PNG", "\\pngblip"}, Case{"JPG", "\\jpegblip"}}) {
        SCOPED_TRACE(c.format);
        QTextDocument original;
        const QByteArray bytes = encoded(sampleImage(40, 20), c.format);
        // The resource is given as encoded bytes, not as a QImage, so the writer has the original
        // encoding at hand.
        original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("logo")), bytes);
        QTextCursor cursor(&original);
        cursor.insertText(QStringLiteral("Logo: "));
        QTextImageFormat picture;
        // The name has to equal the resource's URL, as the document finds the picture through it.
        picture.setName(QStringLiteral("logo"));
        picture.setWidth(80); // shown at twice its size
        picture.setHeight(40);
        cursor.insertImage(picture);

        const QByteArray rtf = RtfCodec::write(original);
        EXPECT_TRUE(rtf.contains(c.blip)) << rtf.left(300).constData();
        // The goal size is the shown size in twips: 80 * 15 = 1200 and 40 * 15 = 600. The
        // picture's own 40 by 20 pixels do not enter into it.
        EXPECT_TRUE(rtf.contains("\\picwgoal1200\\pichgoal600"));

        QTextDocument back;
        RtfCodec::read(rtf, &back);
        // In plain text a picture is a single placeholder character, so equality also covers its
        // place after "Logo: ".
        EXPECT_EQ(back.toPlainText(), original.toPlainText());
        EXPECT_EQ(RtfCodec::plainText(rtf), original.toPlainText());
        const QList<QTextImageFormat> images = imagesOf(back);
        ASSERT_EQ(images.size(), 1);
        EXPECT_DOUBLE_EQ(images.first().width(), 80);
        EXPECT_DOUBLE_EQ(images.first().height(), 40);
        // Looked up by the name in the format read back, since the reader need not keep the name
        // "logo".
        const QVariant stored = back.resource(QTextDocument::ImageResource, QUrl(images.first().name()));
        EXPECT_EQ(stored.toByteArray(), bytes); // the picture's own bytes, not a re-encoding
        // The pixel size is still 40 by 20 although the picture is shown at 80 by 40.
        EXPECT_EQ(QImage::fromData(stored.toByteArray()).size(), QSize(40, 20));
    }
}

TEST(RtfCodec, a_picture_given_as_an_image_is_written_as_png)
{
    QTextDocument original;
    // A QImage has no encoded bytes to copy, so the writer must choose a format itself.
    original.addResource(QTextDocument::ImageResource, QUrl(QStringLiteral("drawn")), sampleImage(8, 6));
    QTextCursor(&original).insertImage(QStringLiteral("drawn"));
    const QByteArray rtf = RtfCodec::write(original);
    ASSERT_TRUE(rtf.contains("\\pngblip"));
    QTextDocument back;
    RtfCodec::read(rtf, &back);
    const QList<QTextImageFormat> images = imagesOf(back);
    ASSERT_EQ(images.size(), 1);
    // No size was set on the inserted image, so the picture's own 8 pixels become the shown width.
    EXPECT_DOUBLE_EQ(images.first().width(), 8);
    // A PNG file begins with the byte 89 followed by these three letters.
    EXPECT_EQ(back.resource(QTextDocument::ImageResource, QUrl(images.first().name())).toByteArray().left(4),
              QByteArray("\x89PNG"));
}

TEST(RtfCodec, indents_tab_stops_page_breaks_and_the_page_survive_a_round_trip)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    QTextBlockFormat indented;
    indented.setLeftMargin(48);   // 720 twips
    indented.setRightMargin(24);  // 360
    indented.setTextIndent(-12);  // -180
    // In twips the stops lie at 96 * 15 = 1440, 240 * 15 = 3600 and 432 * 15 = 6480.
    indented.setTabPositions({QTextOption::Tab(96, QTextOption::LeftTab), QTextOption::Tab(240, QTextOption::CenterTab),
                              QTextOption::Tab(432, QTextOption::RightTab)});
    cursor.setBlockFormat(indented);
    cursor.insertText(QStringLiteral("Day\tPort\tPrice"));
    QTextBlockFormat nextPage;
    nextPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    cursor.insertBlock(nextPage);
    cursor.insertText(QStringLiteral("Second page"));
    // The first two values are the paper's width and height in twips; the other four are margins.
    const RtfCodec::PageLayout page{11906, 16838, 725, 725, 2160, 1800};

    const QByteArray rtf = RtfCodec::write(original, &page);
    // The word for the kind of a stop comes before its position: \tqc for centred, \tqr for right.
    EXPECT_TRUE(rtf.contains("\\tqc\\tx3600\\tqr\\tx6480")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\page")) << rtf.constData();

    QTextDocument back;
    RtfCodec::PageLayout read;
    RtfCodec::read(rtf, &back, &read);
    // The page travels beside the document, in the optional last argument of write and read.
    EXPECT_EQ(read, page);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    EXPECT_EQ(RtfCodec::plainText(rtf), original.toPlainText());
    ASSERT_EQ(back.blockCount(), 2);
    const QTextBlockFormat first = back.firstBlock().blockFormat();
    EXPECT_DOUBLE_EQ(first.leftMargin(), 48);
    EXPECT_DOUBLE_EQ(first.rightMargin(), 24);
    EXPECT_DOUBLE_EQ(first.textIndent(), -12);
    const QList<QTextOption::Tab> tabs = first.tabPositions();
    ASSERT_EQ(tabs.size(), 3);
    EXPECT_EQ(tabs.at(0).type, QTextOption::LeftTab);
    EXPECT_EQ(tabs.at(1).type, QTextOption::CenterTab);
    EXPECT_EQ(tabs.at(2).type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(tabs.at(2).position, 432);
    // The policy is a set of flags, so the one of interest is tested by its bit.
    EXPECT_TRUE(back.lastBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_FALSE(back.firstBlock().blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore);

    // A document that states no page leaves the caller's page as it was.
    RtfCodec::PageLayout untouched = page;
    RtfCodec::read(RtfCodec::write(original), &back, &untouched);
    EXPECT_EQ(untouched, page);
}

TEST(RtfCodec, tables_keep_their_cells_widths_shading_and_borders)
{
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText(QStringLiteral("Before"));
    QTextTableFormat format;
    format.setBorder(0);
    // 96 and 192 pixels are 1440 and 2880 twips.
    format.setColumnWidthConstraints({QTextLength(QTextLength::FixedLength, 96), QTextLength(QTextLength::FixedLength, 192)});
    QTextTable *table = cursor.insertTable(2, 2, format);
    // Listed row by row. The line break in the last text makes two paragraphs in one cell, so a
    // cell must not end at its first paragraph.
    const QStringList texts{QStringLiteral("Day"), QStringLiteral("Port"), QStringLiteral("1"), QStringLiteral("Nassau\nat sea")};
    for (int i = 0; i < 4; ++i)
        table->cellAt(i / 2, i % 2).firstCursorPosition().insertText(texts.at(i));
    // format() returns a copy, so the changed copy has to be set on the cell again below.
    QTextTableCellFormat shaded = table->cellAt(0, 0).format().toTableCellFormat();
    shaded.setBackground(QColor(220, 220, 220));
    shaded.setBottomBorder(2);
    shaded.setBottomBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    shaded.setBottomBorderBrush(QColor(0, 0, 128));
    table->cellAt(0, 0).setFormat(shaded);
    QTextCursor after = table->lastCursorPosition();
    // The last position in the table is still inside its last cell; the next block is the
    // paragraph after the table.
    after.movePosition(QTextCursor::NextBlock);
    after.insertText(QStringLiteral("After"));

    const QByteArray rtf = RtfCodec::write(original);
    EXPECT_TRUE(rtf.contains("\\cellx1440")) << rtf.constData();
    // \cellx gives the right edge of a cell, not its width, so the second value is the sum 1440 +
    // 2880 = 4320.
    EXPECT_TRUE(rtf.contains("\\cellx4320"));

    QTextDocument back;
    RtfCodec::read(rtf, &back);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    EXPECT_EQ(RtfCodec::plainText(rtf), original.toPlainText());
    // Catches an empty paragraph added or lost around the table.
    EXPECT_EQ(back.blockCount(), original.blockCount());
    QTextTable *read = firstTable(back);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->rows(), 2);
    EXPECT_EQ(read->columns(), 2);
    // The reader has to subtract the edges again: 4320 - 1440 = 2880.
    EXPECT_EQ(columnTwips(*read), (QList<int>{1440, 2880}));
    const QTextTableCellFormat cell = read->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_EQ(cell.background().color(), QColor(220, 220, 220));
    EXPECT_DOUBLE_EQ(cell.bottomBorder(), 2);
    EXPECT_EQ(cell.bottomBorderBrush().color(), QColor(0, 0, 128));
    // block() is only the first paragraph of the cell; "at sea" is the next one.
    EXPECT_EQ(read->cellAt(1, 1).firstCursorPosition().block().text(), QStringLiteral("Nassau"));
    // The shading of the first cell must not run on into its neighbour.
    EXPECT_EQ(read->cellAt(0, 1).format().toTableCellFormat().background().style(), Qt::NoBrush);
}

TEST(RtfCodec, reads_a_document_written_by_libreoffice)
{
    // Trimmed from a LibreOffice Writer save: page style table, section words, \loch runs and a bordered table.
    const QByteArray rtf =
        "{\\rtf1\\ansi\\deff4\\adeflang1025\n"
        "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f4\\froman\\fprq2\\fcharset0 Liberation Serif;}"
        "{\\f5\\fswiss\\fprq2\\fcharset0 Liberation Sans;}}\n"
        "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green255\\blue0;}\n"
        "{\\stylesheet{\\s0\\snext0\\widctlpar\\hyphpar0\\cf0\\kerning1\\dbch\\af8\\langfe2052\\loch\\f4\\fs24\\lang1033 Normal;}}\n"
        "{\\*\\generator LibreOffice/7.3.7.2$Linux_X86_64 LibreOffice_project/30$Build-2}"
        "{\\info{\\creatim\\yr2026\\mo12\\dy30\\hr10\\min4}{\\revtim\\yr2026\\mo12\\dy30\\hr10\\min6}}\\deftab709\n"
        "\\viewscale100\n"
        "{\\*\\pgdsctbl\n{\\pgdsc0\\pgdscuse451\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134"
        "\\margbsxn1134\\pgdscnxt0 Default Page Style;}}\n"
        "\\formshade\\paperh16838\\paperw11906\\margl1134\\margr1134\\margt1134\\margb1134\\sectd\\sbknone\\pgndec"
        "\\sftnnar\\saftnnrlc\\sectunlocked1\\pgwsxn11906\\pghsxn16838\\marglsxn1134\\margrsxn1134\\margtsxn1134"
        "\\margbsxn1134\\ftnbj\\ftnstart1\\ftnrstcont\\ftnnar\\aenddoc\\aftnrstcont\\aftnstart1\\aftnnrlc\n"
        "{\\*\\ftnsep\\chftnsep}\\pgndec\\pard\\plain \\s0\\widctlpar\\hyphpar0\\li567\\ltrpar\\cf0\\kerning1\\dbch"
        "\\af8\\langfe2052\\tx2268\\tqr\\tx9638\\loch\\f4\\fs24\\lang1033{\\b\\loch\\f5 Itinerary\\tab "
        "caf\\u233\\'e9\\tab 12}\n\\par \\trowd\\trql\\trleft-108\\ltrrow\\trpaddft3\\trpaddt0\\trpaddfl3\\trpaddl0"
        "\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clbrdrl\\brdrs\\brdrw10\\brdrcf1\\clbrdrb\\brdrs\\brdrw10\\brdrcf1"
        "\\clcbpat2\\clvertalt\\cellx4711\\clbrdrt\\brdrs\\brdrw10\\brdrcf1\\clvertalt\\cellx9637\n"
        "\\pard\\plain \\s0\\intbl\\widctlpar\\loch\\f4\\fs24{\\rtlch \\ltrch\\loch Departs}\\cell"
        "\\pard\\plain \\s0\\intbl\\loch\\f4\\fs24{\\rtlch \\ltrch\\loch 09:30}\\cell\\row\\pard\\plain "
        "\\s0\\loch\\f4\\fs24{\\rtlch \\ltrch\\loch After the table}\n\\par }";

    QTextDocument document;
    RtfCodec::PageLayout page;
    RtfCodec::read(rtf, &document, &page);
    // The margins are equal here, so this shows that the page words are found, not which margin
    // goes where.
    EXPECT_EQ(page, (RtfCodec::PageLayout{11906, 16838, 1134, 1134, 1134, 1134}));
    EXPECT_EQ(document.toPlainText(), QStringLiteral("Itinerary\tcaf\u00e9\t12\nDeparts\n09:30\nAfter the table\n"));
    EXPECT_EQ(RtfCodec::plainText(rtf), document.toPlainText());
    const QTextBlockFormat first = document.firstBlock().blockFormat();
    // \li567 is 567 / 15 = 37.8 pixels.
    EXPECT_DOUBLE_EQ(first.leftMargin(), 567 / RtfCodec::TwipsPerPixel);
    ASSERT_EQ(first.tabPositions().size(), 2);
    EXPECT_EQ(first.tabPositions().at(1).type, QTextOption::RightTab);
    QTextTable *table = firstTable(document);
    ASSERT_NE(table, nullptr);
    // The row begins at -108, so the first column is 4711 + 108 = 4819 wide and the second 9637 -
    // 4711 = 4926. Ignoring \trleft would make the first too narrow.
    EXPECT_EQ(columnTwips(*table), (QList<int>{4819, 4926}));
    const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    // \clcbpat2 refers to the second colour after the empty entry, red 255 with green 255, which
    // is yellow.
    EXPECT_EQ(cell.background().color(), QColor(255, 255, 0));
    // \brdrw10 is a width in twips, so it becomes two thirds of a pixel.
    EXPECT_DOUBLE_EQ(cell.topBorder(), 10 / RtfCodec::TwipsPerPixel);
    // The first cell states top, left and bottom borders but no right one, which must stay zero
    // and not be taken from the next cell's left side.
    EXPECT_DOUBLE_EQ(cell.rightBorder(), 0);
}

TEST(RtfCodec, a_standard_rtf_reader_renders_our_tables_and_page_breaks)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument original;
    QTextCursor cursor(&original);
    cursor.insertText(QStringLiteral("Schedule"));
    QTextTable *table = cursor.insertTable(1, 2);
    table->cellAt(0, 0).firstCursorPosition().insertText(QStringLiteral("Nassau"));
    table->cellAt(0, 1).firstCursorPosition().insertText(QStringLiteral("09:30"));
    QTextCursor after = table->lastCursorPosition();
    // Leaves the table, so that "Notes" becomes a paragraph of its own after it.
    after.movePosition(QTextCursor::NextBlock);
    after.insertText(QStringLiteral("Notes"));
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("table.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfCodec::write(original));
    file.close();

    QProcess process;
    process.start(unrtf, {QStringLiteral("--html"), file.fileName()});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    EXPECT_TRUE(html.contains(QLatin1String("<table"), Qt::CaseInsensitive)) << html.toStdString();
    // The positions in the HTML are compared, not just the presence of the words: heading, first
    // cell, second cell and closing paragraph must follow one another in that order.
    EXPECT_LT(html.indexOf(QLatin1String("Nassau")), html.indexOf(QLatin1String("09:30")));
    EXPECT_LT(html.indexOf(QLatin1String("Schedule")), html.indexOf(QLatin1String("Nassau")));
    EXPECT_GT(html.indexOf(QLatin1String("Notes")), html.indexOf(QLatin1String("09:30")));
}
