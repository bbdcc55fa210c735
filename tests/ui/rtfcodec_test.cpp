#include "ui/rtfcodec.h"

#include "platform/exception.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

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
    EXPECT_TRUE(rtf.contains("caf\\'e9")) << rtf.constData();
    EXPECT_TRUE(rtf.contains("\\u937?")) << rtf.constData();

    QTextDocument back;
    RtfCodec::read(rtf, &back);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
    EXPECT_EQ(RtfCodec::plainText(rtf), original.toPlainText());
    EXPECT_EQ(back.blockCount(), 2);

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
    QTextCursor(&original).insertText(QStringLiteral("a\x01" "b\x19" "c\x0b" "d\te"));
    QTextDocument back;
    RtfCodec::read(RtfCodec::write(original), &back);
    EXPECT_EQ(back.toPlainText(), original.toPlainText());
}

TEST(RtfCodec, colour_table_and_plain_reset_the_run_format)
{
    QTextDocument document;
    RtfCodec::read("{\\rtf1{\\colortbl ;\\red0\\green0\\blue255;}\\cf1\\b\\i blue\\plain  plain}", &document);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("blue plain"));
    const QTextCharFormat blue = formatAt(document, 0);
    EXPECT_EQ(blue.foreground().color(), QColor(0, 0, 255));
    EXPECT_TRUE(blue.fontItalic());
    const QTextCharFormat plain = formatAt(document, 6);
    EXPECT_FALSE(plain.fontItalic());
    EXPECT_EQ(plain.fontWeight(), QFont::Normal);
    EXPECT_FALSE(plain.hasProperty(QTextFormat::ForegroundBrush));
}

TEST(RtfCodec, bytes_that_are_no_rtf_are_refused)
{
    QTextDocument document;
    document.setPlainText(QStringLiteral("kept"));
    EXPECT_THROW(RtfCodec::read("plain text", &document), Exception);
    EXPECT_THROW(RtfCodec::plainText("plain text"), Exception);
    EXPECT_EQ(document.toPlainText(), QStringLiteral("kept"));
}

TEST(RtfCodec, a_standard_rtf_reader_renders_what_we_write)
{
    const QString unrtf = QStandardPaths::findExecutable(QStringLiteral("unrtf"));
    if (unrtf.isEmpty())
        GTEST_SKIP() << "unrtf is not installed";
    QTextDocument original;
    fillSample(original);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QFile file(dir.filePath(QStringLiteral("sample.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(RtfCodec::write(original));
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
    EXPECT_TRUE(html.contains(QLatin1String("#c80000"), Qt::CaseInsensitive)) << html.toStdString();
}

} // namespace
