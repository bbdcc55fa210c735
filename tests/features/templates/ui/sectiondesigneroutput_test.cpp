/*
 * Draws the same designed section to its outputs and checks each result: an image at several
 * resolutions, a recorded report page, and a word-processor header both as recorded calls and as
 * RTF. Elements are placed in pixels at 96 per inch, and every expected number follows from that:
 * dpi / 96 for images, 0.75 for points and 1 / 96 for inches. Two fixtures build the sections, and
 * the second borrows the static helpers of the first. Two tests compare with stored golden images,
 * which they write instead when KV_WRITE_SECTION_GOLDEN is set.
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdshape.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/rtfwordsink.h"
#include "render/recordedreport.h"
#include "ui/rtfcodec.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>

#include <gtest/gtest.h>

#ifndef KV_SECTION_GOLDEN_DIR
// The value has to be a string literal, because it is joined to the file names at compile time.
#define KV_SECTION_GOLDEN_DIR ""
#endif

/// What a word-processor header receives, call by call.
class RecordingWordSink : public WordSink
{
public:
    // `size` is in the picture's own pixels, while `box` is the place in the header in points.
    struct Picture
    {
        QSize size;
        QRectF box;
    };
    // Texts and pictures go into separate lists, so the order within each list is kept but not the
    // order between the two kinds.
    void AddTextBox(const WordTextBox &textBox) override { texts.push_back(textBox); }
    void AddPicture(const QImage &picture, const QRectF &box) override { pictures.push_back({picture.size(), box}); }

    std::vector<WordTextBox> texts;
    std::vector<Picture> pictures;
};

/**
 * A header section on a 96 ppi screen: a blue rectangle behind a bold text with a field, a red picture,
 * a green ellipse and a rich text.
 */
class SectionOutputTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        // The field name arrives without its guillemets. Any name other than Agency gets an empty
        // value.
        m_designer.Section().OnProcessField = [](const QString &name, QString &value) {
            value = name == QLatin1String("Agency") ? QStringLiteral("Kestrel Tours") : QString();
        };
        // Read as blue FF, green 80 and red 00, which is why the bounds are later searched with
        // qRgb(0, 0x80, 0xFF). The rectangle is added before the text, so the text is drawn on top
        // of it.
        m_rectangle = shape(0, 10, 10, 200, 60, 0xFF8000); // blue: red in the low byte
        m_text = static_cast<TSDText *>(m_designer.AddControl(TScaleType::stInches, ctText, 0, 0, 0, 0));
        setBox(*m_text, 20, 20, 180, 24);
        m_text->Caption = QStringLiteral("\u00ABAgency\u00BB & Co");
        m_text->Font.size = 12;
        m_text->Font.styles.bold = true;
        m_text->Font.color = 0x000000;
        m_picture = static_cast<TSDImage *>(m_designer.AddControl(TScaleType::stInches, ctGraphic, 0, 0, 0, 0));
        setBox(*m_picture, 240, 12, 48, 48);
        // The bitmap is 8 x 8 but its box is 48 x 48, so a test can tell the picture's own size
        // from its drawn size.
        QImage red(8, 8, QImage::Format_RGB32);
        red.fill(QColor(255, 0, 0));
        m_picture->Picture.setBitmap(red);
        m_ellipse = shape(4, 310, 15, 60, 40, 0x00C000);
        m_rich = static_cast<TSDRtfText *>(m_designer.AddControl(TScaleType::stInches, ctRtfText, 0, 0, 0, 0));
        setBox(*m_rich, 20, 70, 150, 20);
        // \fs16 counts half points, so the text is 8 points high. This is the fifth element added,
        // and the error message for damaged rich text names that number.
        m_rich->Rtf = QByteArrayLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\pard{\\f0\\fs16 Rich terms}\\par}");
        m_designer.DeselectAllCtrls();
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    // Writes the pixel fields directly, so no unit conversion or rounding comes between a test's
    // numbers and the element.
    static void setBox(TSDElement &element, int left, int top, int width, int height)
    {
        element.Left = left;
        element.Top = top;
        element.Width = width;
        element.Height = height;
    }
    // Pen and brush get the same colour, so the outline counts as part of the shape when boundsOf
    // searches for it.
    TSDShape *shape(int type, int left, int top, int width, int height, qint32 colour)
    {
        auto *element = static_cast<TSDShape *>(m_designer.AddControl(TScaleType::stInches, ctShape, 0, 0, 0, 0));
        setBox(*element, left, top, width, height);
        element->ShapeType = type;
        element->BrushColor = colour;
        element->PenColor = colour;
        return element;
    }
    QImage canvas(int dpi) const
    {
        // Multiplying before the integer division keeps the precision: at 300 dpi the image is
        // 1250 x 312 pixels, with the half pixel of 312.5 cut off.
        QImage image(400 * dpi / 96, 100 * dpi / 96, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        m_designer.DrawToCanvas(painter, dpi, dpi, 0, 0);
        return image;
    }
    /// The smallest rectangle holding every pixel of `colour`.
    static QRect boundsOf(const QImage &image, QRgb colour)
    {
        // Stays a null rectangle when the colour does not occur; uniting a null rectangle with a
        // pixel gives just that pixel.
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // The mask drops the alpha byte. The colour must match exactly, so blended pixels
                // at smoothed edges do not count.
                if ((image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }

    TSectionDesigner m_designer;
    TSDShape *m_rectangle = nullptr;
    TSDText *m_text = nullptr;
    TSDImage *m_picture = nullptr;
    TSDShape *m_ellipse = nullptr;
    TSDRtfText *m_rich = nullptr;
};

TEST_F(SectionOutputTest, the_canvas_at_96_dpi_is_the_golden_image)
{
    const QImage drawn = canvas(96);
    const QString golden = QStringLiteral(KV_SECTION_GOLDEN_DIR "/section-canvas-96.png");
    // A run with this variable set replaces the golden image and is reported as skipped, because
    // it has compared nothing.
    if (qEnvironmentVariableIsSet("KV_WRITE_SECTION_GOLDEN")) {
        ASSERT_TRUE(drawn.save(golden));
        GTEST_SKIP() << "wrote " << golden.toStdString();
    }
    const QImage expected(golden);
    // A missing or unreadable file gives a null image, so the test stops here and names the path.
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    ASSERT_EQ(drawn.size(), expected.size());
    // A loaded PNG may have another pixel format, and QImage treats images of different formats as
    // unequal, so both are converted first. There is no tolerance: one differing pixel fails the
    // test.
    EXPECT_TRUE(drawn.convertToFormat(QImage::Format_RGB32) == expected.convertToFormat(QImage::Format_RGB32))
        << "the section drawn differs from " << golden.toStdString();
}

TEST_F(SectionOutputTest, the_canvas_at_300_and_600_dpi_multiplies_every_element_box)
{
    for (const int dpi : {300, 600}) {
        const QImage drawn = canvas(dpi);
        const auto scaled = [dpi](int pixels) { return SectionDesigner::RoundHalfEven(pixels * dpi / 96.0); };
        // Edges are scaled and rounded, not sizes. At 300 dpi the ellipse runs from 310 to 370,
        // that is from 968.75 to 1156.25, rounded to 969 and 1156, so it is 187 pixels wide;
        // rounding its width of 187.5 would give 188. The -1 is there because QRect counts its
        // bottom-right corner as inside.
        const auto scaledBox = [&scaled](const TSDElement &e) {
            return QRect(QPoint(scaled(e.Left), scaled(e.Top)),
                         QPoint(scaled(e.Left + e.Width) - 1, scaled(e.Top + e.Height) - 1));
        };
        EXPECT_EQ(boundsOf(drawn, qRgb(255, 0, 0)), scaledBox(*m_picture)) << dpi;
        EXPECT_EQ(boundsOf(drawn, qRgb(0, 0xC0, 0)), scaledBox(*m_ellipse)) << dpi;
        // The rectangle shows round the text that stands on it.
        EXPECT_EQ(boundsOf(drawn, qRgb(0, 0x80, 0xFF)), scaledBox(*m_rectangle)) << dpi;
        const QRect ink = boundsOf(drawn, qRgb(0, 0, 0));
        // Black is used by the text and by the rich text alike, so the ink is checked against both
        // boxes together. The minimum width below shows that real text was drawn and not just a
        // few dots.
        EXPECT_TRUE(scaledBox(*m_text).united(scaledBox(*m_rich)).contains(ink)) << dpi;
        EXPECT_GT(ink.width(), scaled(60)) << dpi;
    }
}

TEST_F(SectionOutputTest, the_word_header_gets_pictures_at_their_place_and_texts_offset_and_a_quarter_inch_wider)
{
    // 20 inches are 1920 pixels, far wider than the 300-pixel window, so there is room to scroll.
    m_designer.SetMaxWidthInch(20);
    m_designer.resize(300, 200);
    m_designer.show();
    m_designer.horizontalScrollBar()->setValue(48);
    // Scrolling moves the elements themselves: Left drops from 20 to -28. The expected boxes below
    // start from these shifted values.
    ASSERT_EQ(m_text->Left, 20 - 48);
    RecordingWordSink sink;
    m_designer.DrawToWord(sink, 36, 18);

    ASSERT_EQ(sink.pictures.size(), 2u) << "the picture and the rich text; shapes write nothing";
    EXPECT_EQ(sink.pictures[0].size, QSize(8, 8));
    // Left is 240 - 48 = 192 pixels, or 144 points. The offsets 36 and 18 passed to DrawToWord are
    // not added to pictures.
    EXPECT_EQ(sink.pictures[0].box, QRectF(192 * 0.75, 9, 36, 36)) << "its own pixels as points, no offsets";
    EXPECT_EQ(sink.pictures[1].size, QSize(150, 20));
    // The rich text arrives as an image as large as its box in pixels: 150 x 20 pixels become
    // 112.5 x 15 points, and its top of 70 becomes 52.5.
    EXPECT_EQ(sink.pictures[1].box, QRectF(-28 * 0.75, 52.5, 112.5, 15));
    ASSERT_EQ(sink.texts.size(), 1u);
    // The box is 180 pixels or 1.875 inches wide, plus 0.25, which makes 2.125 inches or 153
    // points. The top is 15 points plus the offset of 18, and the height 24 x 0.75 = 18.
    const WordTextBox &text = sink.texts.front();
    // Left: -28 pixels (21 points) plus 36 and the 48 pixels scrolled (36 points).
    EXPECT_EQ(text.box, QRectF(-21 + 36 + 36, 15 + 18, (180 / 96.0 + 0.25) * 72, 18));
    // Fields are filled in for the output alone; the element's caption must still hold the
    // placeholder afterwards.
    EXPECT_EQ(text.text, QStringLiteral("Kestrel Tours & Co"));
    EXPECT_EQ(m_text->Caption, QStringLiteral("\u00ABAgency\u00BB & Co")) << "the design keeps its field";
    EXPECT_EQ(text.fontName, QStringLiteral("Arial"));
    EXPECT_EQ(text.fontSize, 12);
    EXPECT_TRUE(text.bold);
    EXPECT_FALSE(text.italic);
    EXPECT_EQ(text.alignment, 0);
}

TEST_F(SectionOutputTest, the_rtf_header_holds_the_texts_and_pictures_and_opens_in_a_word_processor)
{
    RtfWordSink header;
    m_designer.DrawToWord(header, 0, 0);
    QTextDocument body;
    body.setPlainText(QStringLiteral("Dear traveller"));
    // The footer gets a sink that nothing was drawn to, which must still give an empty footer
    // group.
    const QByteArray rtf = RtfHeaderFooter(RtfCodec::write(body), header, RtfWordSink());
    // Setting the variable keeps a copy in the temp folder for a look; it has no influence on the
    // checks.
    if (qEnvironmentVariableIsSet("KV_KEEP_SECTION_RTF")) {
        QFile kept(QDir::temp().filePath(QStringLiteral("kestrovane-section-header.rtf")));
        if (kept.open(QIODevice::WriteOnly))
            kept.write(rtf);
    }
    EXPECT_TRUE(rtf.contains("{\\header "));
    EXPECT_TRUE(rtf.contains("{\\footer }"));
    EXPECT_TRUE(rtf.contains("Kestrel Tours & Co"));
    // One image for the picture and one for the rich text; the two shapes add none.
    EXPECT_EQ(rtf.count("\\pngblip"), 2);
    EXPECT_TRUE(rtf.contains("{\\f1000\\fnil Arial;}"));
    // The header's words must not turn up in the body when the document is read back.
    EXPECT_EQ(RtfCodec::plainText(rtf), QStringLiteral("Dear traveller")) << "the body reads as it was";

    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The checks above have already run, so without soffice just the conversion is left out,
    // though the test is reported as skipped.
    if (soffice.isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("letter.rtf")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(rtf);
    // Closing writes out what is still buffered before the other program opens the file.
    file.close();
    QProcess convert;
    convert.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                            QStringLiteral("--outdir"), folder.path(), file.fileName()});
    // False when the program could not start or took longer than two minutes. Its exit code is not
    // looked at; the existence of the PDF is the proof.
    ASSERT_TRUE(convert.waitForFinished(120000));
    const QString pdf = folder.filePath(QStringLiteral("letter.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    QProcess text;
    // Extracts page 1 alone, and the final dash sends the text to standard output. Once soffice is
    // found, pdftotext has to be installed as well, or the wait below answers false and the test
    // fails.
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                             QStringLiteral("1"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(60000));
    EXPECT_TRUE(text.readAllStandardOutput().contains("Kestrel Tours & Co"));
}

TEST_F(SectionOutputTest, a_report_page_gets_the_printable_width_and_the_page_width_comes_back_also_after_a_failure)
{
    m_text->PageAlign = paRight;
    // PageAlign alone moves nothing; Changed() applies it. The design page is 7.25 inches or 696
    // pixels wide, so the text's left edge becomes 696 - 180 = 516.
    m_designer.Changed();
    ASSERT_EQ(m_text->Left, 696 - 180);
    RecordedReport report;
    ReportCanvas page(report, 1, 1, 1, 1, {});
    page.Begin();
    // The page's own answer to a field is empty, so the agency name found below must come from the
    // section's OnProcessField.
    page.FieldValue = [](const QString &) { return QString(); };
    m_designer.DrawToRPPRep(page, 1, 0.5);
    // While drawing, the section takes the page's 6.5 inches; afterwards both the width and the
    // realigned element must be back as designed.
    EXPECT_EQ(m_designer.PageWidthInch(), 7.25);
    EXPECT_EQ(m_text->Left, 696 - 180);
    bool found = false;
    for (const RecordedStep &step : report.Pages.last()) {
        if (step.kind == RecordedStep::Kind::Text && step.text == QLatin1String("Kestrel Tours & Co")) {
            found = true;
            // 1 inch of offset plus 6.5 less the text's 1.875 gives 5.625 inches. With the design
            // width of 7.25 it would be 6.375.
            EXPECT_DOUBLE_EQ(step.box.left(), 1 + 6.5 - 180 / 96.0) << "right-aligned on the 6.5 inches printable";
        }
    }
    EXPECT_TRUE(found);

    // A damaged rich text fails its output: the error names it, and the page width is given back.
    m_rich->Rtf = QByteArrayLiteral("not a rich text");
    try {
        m_designer.DrawToRPPRep(page, 1, 0.5);
        // Reached only if no exception was thrown, which is a failure too.
        ADD_FAILURE() << "the damaged rich text went unnoticed";
    } catch (const SectionOutputError &error) {
        EXPECT_TRUE(QString::fromUtf8(error.what()).startsWith(QStringLiteral("The rich text element 5 could not be drawn")))
            << error.what();
    }
    // The width has to be restored on the way out through the exception as well, or the design
    // would stay at the printable width.
    EXPECT_EQ(m_designer.PageWidthInch(), 7.25);
    EXPECT_EQ(m_text->Left, 696 - 180);
    RecordingWordSink sink;
    EXPECT_THROW(m_designer.DrawToWord(sink, 0, 0), SectionOutputError);
}

/**
 * A section with one picture (200 x 100 drawn best fit), a circle, a grid, a list view and a progress bar:
 * the canvas shows them at 96 dpi as the golden image; a report page gets the picture and the shape as an
 * ellipse over its whole box, a word processor only the picture.
 */
class SectionKindsOutputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SectionDesigner::SetScreenResolution([](bool) { return 96; });
        m_picture = static_cast<TSDImage *>(m_designer.AddControl(TScaleType::stInches, ctGraphic, 0, 0, 0, 0));
        SectionOutputTest::setBox(*m_picture, 10, 10, 100, 100);
        QImage picture(200, 100, QImage::Format_RGB32);
        picture.fill(QColor(255, 0, 0));
        m_picture->Picture.setBitmap(picture);
        // Best fit in a box of 100 x 100 halves the 200 x 100 picture to 100 x 50.
        m_picture->Proportional = true;
        m_circle = static_cast<TSDShape *>(m_designer.AddControl(TScaleType::stInches, ctShape, 0, 0, 0, 0));
        SectionOutputTest::setBox(*m_circle, 120, 10, 100, 50);
        // This kind draws a circle as wide as the shorter side, here 50, centred in the box: it
        // starts at 120 + (100 - 50) / 2 = 145.
        m_circle->ShapeType = 5;
        m_circle->BrushColor = 0x00C000;
        m_circle->PenColor = 0x00C000;
        for (const auto &[kind, left] : {std::pair{ctGrid, 230}, std::pair{ctListView, 300}}) {
            TSDElement *placeholder = m_designer.AddControl(TScaleType::stInches, kind, 0, 0, 0, 0);
            SectionOutputTest::setBox(*placeholder, left, 10, 60, 40);
        }
        TSDElement *bar = m_designer.AddControl(TScaleType::stInches, ctProgressBar, 0, 0, 0, 0);
        SectionOutputTest::setBox(*bar, 230, 60, 130, 20);
        m_designer.DeselectAllCtrls();
    }
    void TearDown() override { SectionDesigner::SetScreenResolution({}); }

    TSectionDesigner m_designer;
    TSDImage *m_picture = nullptr;
    TSDShape *m_circle = nullptr;
};

TEST_F(SectionKindsOutputTest, the_canvas_at_96_dpi_is_the_golden_image_with_the_picture_best_fit_and_no_progress_bar)
{
    QImage drawn(400, 120, QImage::Format_RGB32);
    // Grey paper, so that the white inside of the grid can be told from places where nothing was
    // drawn.
    drawn.fill(QColor(0xE0, 0xE0, 0xE0));
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&drawn);
        m_designer.DrawToCanvas(painter, 96, 96, 0, 0);
    }
    EXPECT_EQ(SectionOutputTest::boundsOf(drawn, qRgb(255, 0, 0)), QRect(10, 10, 100, 50)) << "best fit at the top-left";
    EXPECT_EQ(SectionOutputTest::boundsOf(drawn, qRgb(0, 0xC0, 0)), QRect(145, 10, 50, 50)) << "a circle of the shorter side";
    EXPECT_EQ(drawn.pixel(260, 30), qRgb(255, 255, 255)) << "a grid is an empty white box";
    // The top-left corner of the grid's box, so this pixel belongs to its black outline.
    EXPECT_EQ(drawn.pixel(230, 10), qRgb(0, 0, 0));
    // A point inside the progress bar's box, 230 to 360 across and 60 to 80 down, still shows the
    // grey paper.
    EXPECT_EQ(drawn.pixel(290, 70), qRgb(0xE0, 0xE0, 0xE0)) << "progress bars are not printed";
    const QString golden = QStringLiteral(KV_SECTION_GOLDEN_DIR "/section-kinds-canvas-96.png");
    if (qEnvironmentVariableIsSet("KV_WRITE_SECTION_GOLDEN")) {
        ASSERT_TRUE(drawn.save(golden));
        GTEST_SKIP() << "wrote " << golden.toStdString();
    }
    const QImage expected(golden);
    ASSERT_FALSE(expected.isNull()) << golden.toStdString();
    EXPECT_TRUE(drawn == expected.convertToFormat(QImage::Format_RGB32)) << "the section drawn differs from "
                                                                         << golden.toStdString();
}

TEST_F(SectionKindsOutputTest, a_report_page_gets_the_picture_and_the_shape_and_a_word_processor_only_the_picture)
{
    RecordedReport report;
    ReportCanvas page(report, 1, 1, 1, 1, {});
    page.Begin();
    m_designer.DrawToRPPRep(page, 0, 0);
    std::vector<QRectF> images;
    for (const RecordedStep &step : report.Pages.last()) {
        if (step.kind == RecordedStep::Kind::Image)
            images.push_back(step.box);
    }
    // One for the picture and one for the shape; the grid, the list view and the progress bar add
    // no image.
    ASSERT_EQ(images.size(), 2u);
    // In inches, 100 pixels are about 1.042 and 50 pixels about 0.521. The shape fills its whole
    // box here, although the canvas draws it as a circle 50 pixels across.
    EXPECT_NEAR(images.at(0).width(), 100 / 96.0, 1e-9) << "the circle is an ellipse over its whole box";
    EXPECT_NEAR(images.at(0).height(), 50 / 96.0, 1e-9);
    EXPECT_NEAR(images.at(1).height(), 50 / 96.0, 1e-9) << "the picture best fit";

    RecordingWordSink sink;
    m_designer.DrawToWord(sink, 0, 0);
    EXPECT_TRUE(sink.texts.empty());
    ASSERT_EQ(sink.pictures.size(), 1u);
    // The word processor gets the bitmap in its full 200 x 100 pixels, not shrunk to the drawn
    // size.
    EXPECT_EQ(sink.pictures.at(0).size, QSize(200, 100));
}
