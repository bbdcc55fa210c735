/*
 * Prints two pages to a PDF through the engine and reads them back with the pdftotext program.
 * Initialize takes the unprintable edges from the printer and applies the engine's orientation,
 * NewPage starts each page, and Finalize ends the job and restores the printer's own orientation.
 */
#include "ui/printerrenderengine.h"

#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The last argument "-" sends the text to standard output. The tool has to be installed, otherwise
// the expectation fails.
QString pdfText(const QString &file)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

TEST(PrinterRenderEngineTest, wastes_come_from_the_printable_area_and_the_first_page_adds_no_feed)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("printed.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    // Four different margins in the order left, top, right, bottom, so that swapped sides would be
    // noticed.
    printer.setPageMargins(QMarginsF(0.25, 0.5, 0.3, 0.4), QPageLayout::Inch);

    PrinterRenderEngine engine(printer);
    engine.Orientation = QPageLayout::Landscape;
    engine.TopMargin = 0.2;
    EXPECT_EQ(PrinterRenderEngine::GetPrinterPaperSize(printer), 9u);
    engine.Initialize();
    EXPECT_NEAR(engine.LeftWaste(), 0.25, 0.01);
    EXPECT_NEAR(engine.TopWaste(), 0.5, 0.01);
    EXPECT_NEAR(engine.RightWaste(), 0.3, 0.01);
    EXPECT_NEAR(engine.BottomWaste(), 0.4, 0.01);
    EXPECT_EQ(PrinterRenderEngine::GetPrinterOrientation(printer), QPageLayout::Landscape);

    engine.NewPage();
    EXPECT_EQ(engine.PageCount(), 1);
    // The top margin is 0.2 and the waste 0.5, so printing starts at 0.5.
    EXPECT_DOUBLE_EQ(engine.YPos, 0.5) << "the larger of the top margin and the top waste";
    engine.PrintPosition(QStringLiteral("FIRST PAGE"), 1, 3, ColumnJustification::Left);
    engine.NewPage();
    engine.PrintPosition(QStringLiteral("SECOND PAGE"), 1, 3, ColumnJustification::Right);
    engine.Finalize(false);
    EXPECT_EQ(PrinterRenderEngine::GetPrinterOrientation(printer), QPageLayout::Portrait) << "put back";

    // pdftotext ends each page with a form feed. A needless feed before the first page would leave
    // pages[0] without its text.
    const QStringList pages = pdfText(folder.filePath(QStringLiteral("printed.pdf"))).split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("FIRST PAGE")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("SECOND PAGE")));
}
