/*
 * Draws a text element through each kind of output (canvas, report page, placed document, word
 * processor, and real RTF and PDF files) and checks where its lines stand and which of them are
 * kept. Two small receivers hold in memory what the designer sends them, so positions can be read
 * without a file. The fixture owns one element, which a test reshapes with place and design before
 * drawing. Expected numbers start from pixels at 96 to the inch and are converted to inches,
 * points or target pixels.
 */
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/tsectiondesigner.h"
#include "render/documentwriter.h"
#include "render/flowdocumentwriters.h"
#include "render/recordedreport.h"
#include "ui/rtfcodec.h"

#include <QFile>
#include <QPainter>
#include <QPdfDocument>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

/// A document writer of placed texts whose pages the test reads back instead of a file.
class PlacedTextWriter final : public FlowDocumentWriter
{
public:
    // Needs a page, so BeginDoc must have run. The reference points into the writer, and callers
    // that outlive it need a copy.
    const QList<Text> &Texts() const { return m_pageList.last().texts; }

protected:
    // Nothing is written; the pages stay in the base class, where Texts reads them.
    void Write(const QString &, const QList<Page> &) override {}
};

class WordBoxes : public WordSink
{
public:
    void AddTextBox(const WordTextBox &textBox) override { texts.push_back(textBox); }
    void AddPicture(const QImage &, const QRectF &box) override { pictures.push_back(box); }

    std::vector<WordTextBox> texts;
    std::vector<QRectF> pictures;
};

/// One text element in a designer on a 96 ppi screen, Arial 10, its host answering «Intl» with é€ж.
class TextOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_designer.Section().OnProcessField = [](const QString &name, QString &value) {
            value = name == QLatin1String("Intl") ? QStringLiteral("\u00E9\u20AC\u0436") : QString();
        };
        m_text = static_cast<TSDText *>(m_designer.AddControl(TScaleType::stInches, ctText, 0, 0, 0, 0));
        m_text->Font.name = QStringLiteral("Arial");
        m_text->Font.size = 10;
        m_text->Font.color = clBlack;
        place(96, 0, 192, 40);
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    // Takes pixels at 96 to the inch: 96, 0, 192, 40 is a box one inch from the left and two
    // inches wide.
    void place(int left, int top, int width, int height)
    {
        m_text->Left = left;
        m_text->Top = top;
        m_text->Width = width;
        m_text->Height = height;
    }
    void design(const QString &text)
    {
        m_text->Caption = text;
        // The element holds its text twice, and both are set so that they agree whichever one an
        // output reads.
        m_text->SetOriginalText(text);
    }
    /// The texts a report page prints of the element.
    QStringList reportPage()
    {
        RecordedReport report;
        ReportCanvas page(report, 0, 0, 0, 0, {});
        page.Begin();
        m_designer.DrawToRPPRep(page, 0, 0);
        QStringList printed;
        // Only text steps count; whatever else the page records is passed over.
        for (const RecordedStep &step : report.Pages.last()) {
            if (step.kind == RecordedStep::Kind::Text)
                printed << step.text;
        }
        return printed;
    }
    QList<FlowDocumentWriter::Text> document(bool textFormat, double leftOffset = 0, double topOffset = 0)
    {
        PlacedTextWriter writer;
        writer.SetMargins(1, 1, 1, 1);
        writer.BeginDoc(m_folder.filePath(QStringLiteral("out.txt")));
        m_designer.DrawToGTEng(writer, leftOffset, topOffset, textFormat);
        // Returned by value, as the writer and its pages end with this function.
        return writer.Texts();
    }
    // In inches, so callers multiply by 96 to get a box height in pixels.
    static double lineHeight(const SectionFont &font)
    {
        return ScreenLineHeight(ReportFont{font.name, double(font.size), Qt::black, NoStyle});
    }

    QTemporaryDir m_folder;
    // Constructed before SetUp sets the resolution, which is why the element is added there and
    // not earlier.
    TSectionDesigner m_designer;
    TSDText *m_text = nullptr;
};

TEST_F(TextOutputTest, the_canvas_box_scales_with_the_target_resolution_and_clips_the_text)
{
    design(QString(80, QLatin1Char('W')));
    m_text->Font.size = 2; // small enough for the box to hold a line at 600 dpi
    QImage image(2400, 600, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        // The box starts at 1 + 0.5 inches, or pixel 900 at 600 dpi, and its 2 inches end at pixel
        // 2100.
        m_designer.DrawToCanvas(painter, 600, 600, 0.5, 0);
    }
    // Starting values that fail the checks below if no dark pixel is found.
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    EXPECT_GE(first, 900);
    EXPECT_LE(first, 910);
    EXPECT_LT(last, 2100) << "the text is cut at the box";
    EXPECT_GT(last, 2050) << "the long text runs to the box's right edge";
}

TEST_F(TextOutputTest, a_report_page_prints_what_the_box_holds_and_word_wrap_prints_everything)
{
    const double lh = lineHeight(m_text->Font);
    // Rounding down makes the box up to a pixel lower than two lines, and both lines are still
    // expected to print.
    const int twoLines = int(std::floor(2 * lh * 96));
    const QString four = QStringLiteral("one\r\ntwo\r\nthree\r\nfour");
    struct Case
    {
        const char *name;
        int height;
        bool wordWrap;
        QStringList expected;
    };
    // The first line prints even in a box too low for it. With word wrap the height no longer
    // limits the lines.
    const Case cases[] = {
        {"four lines in a box of two", twoLines, false, {"one", "two"}},
        {"a box lower than one line", 3, false, {"one"}},
        {"word wrap runs on below the box", twoLines, true, {"one", "two", "three", "four"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        design(four);
        place(96, 0, 192, c.height);
        m_text->WordWrap = c.wordWrap;
        EXPECT_EQ(reportPage(), c.expected);
    }

    // A right-aligned line too long for its box keeps its end.
    design(QStringLiteral("The beginning goes while the end of this long line stays"));
    // The sentence has 56 characters and the box is 60 pixels wide, so only its tail fits; fewer
    // than 40 characters may remain.
    place(0, 0, 60, twoLines);
    m_text->WordWrap = false;
    m_text->Alignment = 1;
    const QStringList printed = reportPage();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed.first().endsWith(QStringLiteral("line stays")));
    EXPECT_LT(printed.first().size(), 40);
}

TEST_F(TextOutputTest, a_document_places_lines_by_its_grid_its_cut_and_the_page_alignment)
{
    // A text file: the top of 100 pixels snaps down to its seventh 10-point line.
    design(QStringLiteral("first"));
    // 100 pixels are 75 points; the last whole 10-point row at or above that is 70 points, or
    // 0.972 inch.
    place(96, 100, 192, 40);
    QList<FlowDocumentWriter::Text> texts = document(true);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_NEAR(texts.first().y, 7 * 10.0 / 72.0, 1e-9);

    // A PDF-like document: a line that would end more than 0.02 inch below the box is left out.
    PlacedTextWriter measuring;
    // The line height comes from the same kind of writer that places the text, not from the screen
    // measure used for report pages.
    measuring.SetFont(ReportFont{QStringLiteral("Arial"), 10, Qt::black, NoStyle});
    const double lh = measuring.TextHeight();
    struct Cut
    {
        const char *name;
        int height;
        int lines;
    };
    // A pixel is about 0.0104 inch, so rounding direction matters: rounding up keeps the second
    // case at most 0.015 inch short, inside the tolerance, and rounding down keeps the third at
    // least 0.03 short, outside it.
    const Cut cuts[] = {
        {"two whole lines", int(std::ceil(2 * lh * 96)), 2},
        {"two lines within the 0.02 inch", int(std::ceil((2 * lh - 0.015) * 96)), 2},
        {"the second line too low", int(std::floor((2 * lh - 0.03) * 96)), 1},
    };
    for (const Cut &cut : cuts) {
        SCOPED_TRACE(cut.name);
        design(QStringLiteral("a\r\nb\r\nc"));
        place(0, 0, 192, cut.height);
        EXPECT_EQ(document(false).size(), cut.lines);
    }

    // Word wrap: an empty design line leaves one empty line.
    design(QStringLiteral("a\r\n\r\nb"));
    place(0, 0, 192, 200);
    m_text->WordWrap = true;
    texts = document(false);
    // The empty line yields no text of its own but takes up its height, so b stands two lines
    // below a.
    ASSERT_EQ(texts.size(), 2);
    EXPECT_NEAR(texts.at(1).y - texts.at(0).y, 2 * lh, 1e-9);

    // Aligned to the right of a Letter page with margins of 1 inch: X = 6.5 - W.
    m_text->WordWrap = false;
    design(QStringLiteral("right"));
    place(0, 0, 96, 40);
    // The element's own left is not used: 8.5 inches less two margins gives 6.5, less 1 inch of
    // width, plus the offset of 0.25, is 5.75.
    m_text->PageAlign = paRight;
    texts = document(false, 0.25);
    ASSERT_EQ(texts.size(), 1);
    EXPECT_NEAR(texts.first().x, 6.5 - 1 + 0.25, 1e-9);
}

TEST_F(TextOutputTest, the_word_processor_gets_points_and_a_quarter_inch_more_width)
{
    design(QStringLiteral("\u00ABIntl\u00BB"));
    place(96, 48, 96, 24);
    auto *rich = static_cast<TSDRtfText *>(m_designer.AddControl(TScaleType::stInches, ctRtfText, 0, 0, 0, 0));
    rich->Left = 96;
    rich->Top = 0;
    rich->Width = 40;
    rich->Height = 20;
    rich->Rtf = QByteArrayLiteral("{\\rtf1\\ansi x\\par}");
    WordBoxes sink;
    // 96 pixels are 72 points, and the extra quarter inch of 18 makes the width 90. The offsets 10
    // and 20 are added to the text's place. The rich text arrives as a picture, and its left stays
    // 72 without the offset.
    m_designer.DrawToWord(sink, 10, 20);
    ASSERT_EQ(sink.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(sink.texts.front().box.width(), 90);
    EXPECT_DOUBLE_EQ(sink.texts.front().box.left(), 72 + 10);
    EXPECT_DOUBLE_EQ(sink.texts.front().box.top(), 36 + 20);
    EXPECT_EQ(sink.texts.front().text, QStringLiteral("\u00E9\u20AC\u0436"));
    ASSERT_EQ(sink.pictures.size(), 1u);
    EXPECT_DOUBLE_EQ(sink.pictures.front().left(), 72) << "a picture stands at its own place";
}

TEST_F(TextOutputTest, unicode_values_survive_into_rtf_and_pdf_documents)
{
    // The field follows letters directly, so a lost or replaced character shows inside a single
    // word.
    design(QStringLiteral("Caf\u00ABIntl\u00BB"));
    place(0, 0, 192, 40);
    for (const ReportOutputFormat format : {ReportOutputFormat::RTF, ReportOutputFormat::PDF}) {
        SCOPED_TRACE(OutputFormatExtension(format).toStdString());
        const QString file = m_folder.filePath(QStringLiteral("out.") + OutputFormatExtension(format));
        const std::unique_ptr<DocumentWriter> writer = DocumentWriter::Create(format);
        writer->BeginDoc(file);
        m_designer.DrawToGTEng(*writer, 0, 0, false);
        // The file is read back only after EndDoc has finished it.
        writer->EndDoc();
        QString text;
        if (format == ReportOutputFormat::RTF) {
            QFile written(file);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            text = RtfCodec::plainText(written.readAll());
        } else {
            QPdfDocument pdf;
            ASSERT_EQ(pdf.load(file), QPdfDocument::Error::None);
            text = pdf.getAllText(0).text();
        }
        // Looks for the word within the text, since readers may add line ends around it.
        EXPECT_TRUE(text.contains(QStringLiteral("Caf\u00E9\u20AC\u0436"))) << text.toStdString();
    }
}

} // namespace
