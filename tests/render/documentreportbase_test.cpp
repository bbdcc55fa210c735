/*
 * Draws small documents through the report base class and checks the files it writes. PDF and RTF
 * output is turned back into text by qpdf, pdftotext and unrtf, which must be installed, while
 * plain text output is read directly. Other tests call the layout methods and look at the shared
 * drawing state: the write line YPos, the page CurrPage and the column stops TabCols. Drawing
 * takes place between BeginReport and EndReport, and the finished file is read only after
 * EndReport.
 */
#include "render/documentreportbase.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

/// The drawing base with a test design: a one-line page header, page footer and report footer.
class TestDocument final : public ItinInvoiceDocumentBase
{
public:
    explicit TestDocument(DocumentFormat format, int headerPageInd = 0)
    {
        // The escaped bytes are UTF-8 for the guillemets that enclose a field name;
        // SectionFieldValue supplies the text that replaces it.
        sdHeader->LoadFromBlob("TEST PAGE HEADER page \xC2\xAB" "Page No.\xC2\xBB");
        sdFooter->LoadFromBlob("Test page footer");
        sdRepFooter->LoadFromBlob("END OF TEST REPORT");
        // 0 prints the header on every page, 1 on the first page only and 2 on every page but the
        // first.
        HeaderPageInd = headerPageInd;
        FLeftMargin = FRightMargin = 0.5;
        FTopMargin = FBottomMargin = 0.5;
        SetOutputFormat(format);
    }
    // The file goes away with the object, so a test has to read it while the document is still in
    // scope.
    ~TestDocument() override { QFile::remove(ReportFileName()); }

    QString SectionFieldValue(const QString &field) override
    {
        // CurrPage is read when the header is drawn, so each page shows its own number. Other
        // fields come out empty.
        return field == QLatin1String("Page No.") ? QString::number(CurrPage) : QString();
    }

    /// Lines of cells, boxes and wrapped text until the third page has begun, then ended.
    void writeThreePages()
    {
        BeginReport();
        int line = 0;
        // Going on to a multiple of ten puts some rows on the third page and ends just after a
        // box, which closes every fifth row.
        while (CurrPage < 3 || line % 10 != 0) {
            const int count = LoadReservationColumns();
            // Each print call moves col on to the next column, and EndRow finishes the row from
            // wherever it stands.
            int col = 1;
            PrintCell(QStringLiteral("Row %1").arg(++line), true, false, count, col);
            PrintBoxCell(QStringLiteral("Vendor %1").arg(line), col, count);
            PrintCaptionCell(QStringLiteral("Status"), QStringLiteral("Confirmed"), false, count, col);
            EndRow(col, count);
            if (line % 5 == 0)
                DrawBox(true, true, 0, 1);
        }
        EndReport();
    }
};

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A program that cannot be started also fails here, and the empty output then fails the
    // caller's comparison.
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

/// The non-empty lines of a text, each with its runs of blanks made one blank.
QStringList normalizedLines(const QString &text)
{
    QStringList lines;
    // Form feeds count as line ends, so page breaks leave no trace in the result.
    for (QString line : text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
        line = line.simplified();
        if (!line.isEmpty())
            lines << line;
    }
    return lines;
}

} // namespace

TEST(DocumentReportBaseTest, a_three_page_pdf_has_its_header_on_the_pages_its_indicator_names_and_the_report_footer_last)
{
    struct Case
    {
        int indicator;
        std::vector<bool> headerOnPage;
    };
    for (const Case &c : {Case{1, {true, false, false}}, Case{2, {false, true, true}}, Case{0, {true, true, true}}}) {
        SCOPED_TRACE(c.indicator);
        TestDocument document(DocumentFormat::PDF, c.indicator);
        document.writeThreePages();
        EXPECT_EQ(QProcess::execute(QStringLiteral("qpdf"), {QStringLiteral("--check"), document.ReportFileName()}), 0);
        // pdftotext ends each page with a form feed, so the split leaves an empty piece after the
        // last page, which is dropped below.
        QStringList pages = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), document.ReportFileName(), QStringLiteral("-")})
                                .split(u'\f');
        if (pages.last().trimmed().isEmpty())
            pages.removeLast();
        // This has to stop the test, because the loop below indexes three pages.
        ASSERT_EQ(pages.size(), 3);
        for (int page = 0; page < 3; ++page) {
            SCOPED_TRACE(page + 1);
            EXPECT_EQ(pages[page].contains(QStringLiteral("TEST PAGE HEADER page %1").arg(page + 1)), c.headerOnPage[size_t(page)]);
            EXPECT_EQ(pages[page].contains(QStringLiteral("END OF TEST REPORT")), page == 2);
            EXPECT_TRUE(pages[page].contains(QStringLiteral("Test page footer")));
        }
        // The layout option pads columns with blanks, so the pattern allows any number between
        // cells.
        EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Row 1 +Vendor 1 +Status +: Confirmed"))));
    }
}

// Both documents draw the same rows, so equal lines also mean that pages break at the same rows:
// headers and footers would otherwise fall in different places.
TEST(DocumentReportBaseTest, the_rtf_of_a_document_reads_as_the_same_lines_as_its_pdf)
{
    TestDocument pdf(DocumentFormat::PDF);
    pdf.writeThreePages();
    TestDocument rtf(DocumentFormat::RTF);
    rtf.writeThreePages();
    const QStringList pdfLines =
        normalizedLines(run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf.ReportFileName(), QStringLiteral("-")}));
    QStringList rtfLines = normalizedLines(run(QStringLiteral("unrtf"), {QStringLiteral("--text"), rtf.ReportFileName()}));
    // unrtf starts with its own comment lines.
    rtfLines.erase(std::remove_if(rtfLines.begin(), rtfLines.end(),
                                  [](const QString &line) { return line.startsWith(QStringLiteral("###")) || line.startsWith(u'-'); }),
                   rtfLines.end());
    // Without this, two empty outputs would compare as equal.
    ASSERT_GT(pdfLines.size(), 30);
    EXPECT_EQ(rtfLines, pdfLines);
}

TEST(DocumentReportBaseTest, text_documents_are_character_columns_without_boxes)
{
    TestDocument document(DocumentFormat::Text);
    document.BeginReport();
    const int count = document.LoadReservationColumns();
    int col = 1;
    document.PrintCell(QStringLiteral("Vendor"), true, false, count, col);
    document.PrintBoxCell(QStringLiteral("Sea Line"), col, count);
    document.DrawBox(true, true, 0, 2);
    document.DrawRule(0, 7);
    document.PrintCell(QStringLiteral("Start Date"), false, false, count, col);
    document.PrintBoxCell(QStringLiteral("12/24/2026"), col, count);
    document.EndReport();
    // A line is 1/7.2 inch, or 10 points, and a character is 1/12 inch wide, so three characters
    // measure 0.25.
    EXPECT_DOUBLE_EQ(document.LineHeight(), 1 / 7.2);
    EXPECT_DOUBLE_EQ(document.TextWidth(QStringLiteral("abc")), 0.25);
    QFile file(document.ReportFileName());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Lines end in CR LF. In the expected line, Vendor ends at column 6 and 8 blanks lead to 14;
    // Sea Line ends at 22 and 26 blanks lead to 48; Start Date ends at 58 and 4 blanks lead to 62.
    // The box and the rule add no characters.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
    // 1.15 inch is column 14, 4.0 column 48, 5.15 column 62 of twelve to the inch.
    const QString expected = QStringLiteral("Vendor") + QString(8, u' ') + QStringLiteral("Sea Line") + QString(26, u' ')
        + QStringLiteral("Start Date") + QString(4, u' ') + QStringLiteral("12/24/2026");
    EXPECT_TRUE(lines.contains(expected)) << lines.join(u'\n').toStdString();
}

TEST(DocumentReportBaseTest, on_the_character_grid_a_text_never_covers_one_written_before_it)
{
    struct Case
    {
        const char *first;
        double secondX;
        const char *second;
        const char *line;
    };
    // A text that would start inside the one before it is moved to that one's end. "Confirmation
    // No." takes 16 characters, while 1.15 inch is column 14, so the colon lands at 16. A blank is
    // put between the two unless the second begins with a colon or a blank of its own. "Vendor"
    // takes only 6, so its colon stays at column 14.
    const Case cases[] = {
        {"Confirmation No.", 1.15, ": C-2", "Confirmation No.: C-2"},
        {"Tkt # :", 0.4, "0161234", "Tkt # : 0161234"},
        {"Thurs", 0.4, "01 Jun", "Thurs 01 Jun"}, // it would join the text before it
        {"Vendor", 1.15, ": Sea Line", "Vendor        : Sea Line"},
        {"Especially Prepared for:", 1.7, " Ada Client", "Especially Prepared for: Ada Client"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        TestDocument document(DocumentFormat::Text);
        document.BeginReport();
        // Both texts use the same height, which puts them on one output line.
        const double y = document.YPos;
        document.Writer()->TextOut(0, y, QLatin1String(c.first));
        document.Writer()->TextOut(c.secondX, y, QLatin1String(c.second));
        document.EndReport();
        QFile file(document.ReportFileName());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.contains(QLatin1String(c.line))) << lines.join(u'\n').toStdString();
    }
}

TEST(DocumentReportBaseTest, wrapped_text_cuts_at_breaks_and_always_makes_progress)
{
    TestDocument document(DocumentFormat::Text);
    document.BeginReport();
    struct Case
    {
        const char *text;
        bool singleLine;
        double width;
        double lines; // advances of the write line
        // What PrintWrapped returns: whether anything was printed.
        bool drawn;
    };
    const double line = 1 / 7.2;
    // The write line moves between lines, not after the last one, so ten characters at one a line
    // make nine advances.
    const Case cases[] = {
        {"", false, 1, 0, false},
        {"one two three", false, 9.0 / 12, 1, true},     // "one two" / "three"
        {"abcdefghij", false, 0, 9, true},               // no character fits: one a line
        {"abcdefghijkl", true, 5.0 / 12, 1, true},       // a single line is cut hard and followed by a new line
        {"a\nb", false, 1, 1, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // Each case starts from the same height, as PrintWrapped leaves YPos on its last line.
        document.YPos = 1;
        EXPECT_EQ(document.PrintWrapped(QString::fromLatin1(c.text), c.singleLine, c.width, 0), c.drawn);
        EXPECT_NEAR(document.YPos, 1 + c.lines * line, 1e-9);
    }
    // The result counts the blank at the break: "one two " is 8. A hyphen is a break too and stays
    // on the line, so "one two-" is also 8 although more characters would fit. Without a break the
    // text is cut by width, and one that exactly fills the width does not count as fitting: 5/12
    // inch takes 4 characters.
    EXPECT_EQ(document.FitChars(QStringLiteral("one two three"), false, 9.0 / 12), 8);
    EXPECT_EQ(document.FitChars(QStringLiteral("one two-three"), false, 11.0 / 12), 8);
    EXPECT_EQ(document.FitChars(QStringLiteral("one two three"), true, 9.0 / 12), 8);
    EXPECT_EQ(document.FitChars(QStringLiteral("abcdefghijkl"), false, 5.0 / 12), 4);
    document.EndReport();
}

TEST(DocumentReportBaseTest, a_cell_at_the_right_edge_is_not_drawn_but_takes_its_column)
{
    TestDocument document(DocumentFormat::PDF);
    document.BeginReport();
    // -1 marks an unused stop, so only the three set below count.
    document.TabCols.fill(-1);
    document.TabCols[1] = 0;
    // Column 2 is left just 0.05 inch wide, up against the right margin.
    document.TabCols[2] = document.PrintableWidth() - 0.05;
    document.TabCols[3] = document.PrintableWidth();
    int col = 2;
    document.PrintBoxCell(QStringLiteral("HIDDEN"), col, 2);
    // Column 2 was the last of two, so col wraps to 1 just as if the cell had been drawn.
    EXPECT_EQ(col, 1);
    document.EndReport();
    EXPECT_FALSE(run(QStringLiteral("pdftotext"), {document.ReportFileName(), QStringLiteral("-")}).contains(QStringLiteral("HIDDEN")));
}

TEST(DocumentReportBaseTest, a_picture_that_would_cross_the_page_bottom_starts_a_new_page_and_never_moves_the_line)
{
    TestDocument document(DocumentFormat::PDF);
    document.BeginReport();
    QImage picture(96, 96, QImage::Format_RGB32);
    picture.fill(Qt::red);
    document.YPos = 2;
    EXPECT_TRUE(document.DrawPicture(picture, 0));
    EXPECT_EQ(document.CurrPage, 1);
    // The caller has to move the write line past a picture itself.
    EXPECT_DOUBLE_EQ(document.YPos, 2);
    // Too little of the page is left below this height, so the picture goes to page 2.
    document.YPos = 9.2;
    EXPECT_TRUE(document.DrawPicture(picture, 0));
    EXPECT_EQ(document.CurrPage, 2);
    // A null image draws nothing and says so.
    EXPECT_FALSE(document.DrawPicture(QImage(), 0));
    document.EndReport();
}

TEST(DocumentReportBaseTest, column_layouts_set_their_stops_and_reset_the_others)
{
    // The layouts can be loaded without BeginReport.
    TestDocument document(DocumentFormat::PDF);
    EXPECT_EQ(document.LoadPassengerAmountColumns(7), 6);
    // Stops lie 1.25 inch apart. Columns count from 1, so entry i belongs to TabCols[i + 1].
    const std::array<double, 8> expected = {0, 1.25, 2.5, 3.75, 5.0, 6.25, 7.5, 8.75};
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_DOUBLE_EQ(document.TabCols[i + 1], expected[i]) << i + 1;
    EXPECT_EQ(document.LoadPaymentColumns(), 2);
    // The layout before had set this stop to 3.75. A leftover like that would give the narrower
    // layout a column it does not have.
    EXPECT_DOUBLE_EQ(document.TabCols[4], -1);
    EXPECT_EQ(document.LoadTotalsColumns(true, true), 9);
    // Nine columns need a tenth stop to close the last one.
    EXPECT_DOUBLE_EQ(document.TabCols[10], 6.96);
    TestDocument text(DocumentFormat::TextEmail);
    EXPECT_EQ(text.LoadReservationAmountColumns(true, false), 4);
    EXPECT_DOUBLE_EQ(text.TabCols[1], 0);
    EXPECT_DOUBLE_EQ(text.TabCols[5], 7.26);
}
