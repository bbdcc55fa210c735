// Two hundred pages of a banded report (two tab columns a row, a designed page header and footer
// with their fields, the page number) recorded by a report run and written to PDF, against the same
// texts at the same positions painted by a bare QPainter on a QPdfWriter.
//
// Prints the pages per second of both and "ratio banded_report_200_pages_pdf: <ours/bare QPainter>".

#include "features/reports/client/rppfuncs.h"
#include "render/recordedreport.h"
#include "render/reportpagesection.h"

#include "benchreport.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// A report is recorded and saved as PDF, and the texts found in its recording are then painted
// again without the report engine. BM_BandedReportToPdf leaves the texts of its last round in
// placedPages(), and BM_BarePainterBaseline copies them from there, so the report benchmark has to
// run first. Positions are kept in inches and become dots only when the baseline paints them. Both
// sides write into one temporary folder and delete their file after each round.
constexpr int Pages = 200;

// Created on first use and deleted with its contents when the program ends.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

/// Where each text of the recorded run stood, so that the baseline paints the very same texts.
struct Placed
{
    double x, y;
    QString text;
    ReportFont font;
};
// One inner vector for each page, in page order. Each round of the report benchmark replaces the
// whole content.
std::vector<std::vector<Placed>> &placedPages()
{
    static std::vector<std::vector<Placed>> pages;
    return pages;
}

std::shared_ptr<const RecordedReport> runReport()
{
    TextPageSection header;
    TextPageSection footer;
    header.LoadFromBlob("Harbour Travel, «Report Title»");
    footer.LoadFromBlob("Printed for «Agent», page «Page No.»");
    ReportFiler filer;
    // The margin includes the footer's height, so the footer is loaded before this line. A
    // MaxHeight() of 0.3 would give 0.5 + 0.3 + 0.25 = 1.05.
    filer.BottomMargin = 0.5 + footer.MaxHeight() + 0.25;
    // The field callback gets only a caption, so the bands note here which canvas is printing
    // before they print their section. The callbacks hold this variable by reference, which is why
    // Execute() must run before this function returns.
    const ReportCanvas *running = nullptr;
    filer.FieldValue = [&running](const QString &caption) {
        QString value;
        RPPFuncs::GetHeaderFooterFieldValue(running, QStringLiteral("Activity Detail"), caption, value,
                                            QStringLiteral("Rita Agent"));
        return value;
    };
    filer.Bands.pageHeader = [&](ReportCanvas &report) {
        running = &report;
        RPPFuncs::PrintPageHeaderSection(report, header, footer, 0);
    };
    filer.Bands.pageFooter = [&](ReportCanvas &report) {
        running = &report;
        RPPFuncs::PrintPageFooterSection(report, footer, 0);
    };
    filer.OnPrint = [](ReportCanvas &report) {
        report.SetTab(report.LeftMargin, TabJustify::Left, 1.2);
        report.SetTab(-1, TabJustify::Left, 4.5);
        report.SetTab(-1, TabJustify::Right, 1.5, 0.05);
        for (int row = 1;; ++row) {
            // The room is tested before a row is printed, and the page number before a new page is
            // begun. When page 200 is full the loop therefore ends without opening page 201.
            if (report.LinesLeft() < 1) {
                if (report.CurrentPage() == Pages)
                    break;
                report.NewPage();
            }
            // Row numbers run on across pages, so the texts differ from row to row. Row 3 prints
            // "Row 3", the remark ending in 3 and "21.00" in the right-justified tab.
            report.PrintTab(QStringLiteral("Row %1").arg(row));
            report.PrintTab(QStringLiteral("Call the client about the harbour cruise %1").arg(row));
            report.PrintTab(QStringLiteral("%1.00").arg(row * 7));
            report.NewLine();
        }
    };
    filer.Execute();
    return filer.Stream();
}

void BM_BandedReportToPdf(benchmark::State &state)
{
    const QString file = folder().filePath(QStringLiteral("banded.pdf"));
    for (auto _ : state) {
        const auto report = runReport();
        report->SaveAsPdf(file);
        // The rates below assume exactly 200 pages, so a report of another length is marked as an
        // error.
        if (report->PageCount() != Pages)
            state.SkipWithError("the report did not fill its pages");
        std::vector<std::vector<Placed>> pages;
        for (const auto &page : report->Pages) {
            // The page is added before its steps are looked at, so a page without text still holds
            // its place and the baseline still starts a page for it.
            pages.emplace_back();
            for (const RecordedStep &step : page)
                if (step.kind == RecordedStep::Kind::Text)
                    pages.back().push_back({step.box.left(), step.box.top(), step.text, step.font});
        }
        placedPages() = std::move(pages);
        QFile::remove(file);
    }
    // This kind of counter multiplies the value by the number of iterations and divides by the
    // time: three rounds in 1.5 seconds give 200 * 3 / 1.5 = 400 pages per second.
    state.counters["pages_per_second"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BarePainterBaseline(benchmark::State &state)
{
    const std::vector<std::vector<Placed>> pages = placedPages();
    const QString file = folder().filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        {
            // The inner block ends the painter first and the writer after it, so the PDF is
            // complete and closed before the file is removed.
            QPdfWriter writer(file);
            // Must equal dpi below, which turns inches into dots. With 1200 for both, a left edge
            // of 0.5 is painted at 600.
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            const double dpi = 1200;
            QFont font(QStringLiteral("Arial"));
            font.setPointSizeF(10);
            painter.setFont(font);
            double size = 10;
            // drawText takes the baseline of the text, while the recording holds the top of its
            // box, so the ascent is added to y. It is measured against the writer and is therefore
            // in the writer's dots.
            const double ascent = QFontMetricsF(font, &writer).ascent();
            for (size_t page = 0; page < pages.size(); ++page) {
                // A QPdfWriter starts with its first page open, so a new page is asked for from
                // the second one on.
                if (page > 0)
                    writer.newPage();
                for (const Placed &text : pages[page]) {
                    // The font is set again only when the size changes. The painter keeps a copy
                    // of the font, so changing font without setFont would have no effect.
                    if (text.font.size != size) {
                        size = text.font.size;
                        font.setPointSizeF(size);
                        painter.setFont(font);
                    }
                    painter.drawText(QPointF(text.x * dpi, text.y * dpi + ascent), text.text);
                }
            }
        }
        QFile::remove(file);
    }
    state.counters["pages_per_second"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

// Benchmarks run in the order they are registered, and the baseline needs the texts that this one
// stores.
BENCHMARK(BM_BandedReportToPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePainterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object exists, since Qt chooses its platform plugin while
    // constructing it. The offscreen plugin needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.seconds("BM_BandedReportToPdf");
    const double bare = reporter.seconds("BM_BarePainterBaseline");
    // Both times are divisors in the line below, so it is printed only when both were measured.
    if (ours > 0 && bare > 0)
        std::printf("pages per second: banded report %.1f, bare QPdfWriter/QPainter %.1f\n", Pages / ours, Pages / bare);
    reporter.printRatio("banded_report_200_pages_pdf", "BM_BandedReportToPdf", "BM_BarePainterBaseline");
    return 0;
}
