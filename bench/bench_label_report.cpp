// 30,000 mailing labels, 1,000 sheets of 3 x 10, run through the label placement and
// composing and written to a PDF file (the label report's Save), against the same label
// texts, composed beforehand, drawn at the same positions by a bare QPainter on a QPdfWriter.
//
// Prints the pages per second of both, the peak memory of the process and
// "ratio label_report_30k_pdf: <label report/bare QPdfWriter>".

#include "features/reference/client/tdmlabelclient.h"
#include "features/reports/client/labelcomposer.h"
#include "features/reports/client/labelrun.h"
#include "features/reports/client/labelsheet.h"
#include "features/reports/client/rppfuncs.h"

#include "benchreport.h"

#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// The counts depend on each other and on the layout: 1,000 sheets of 3 across and 10 down hold
// 30,000 labels. The report benchmark stops with an error when they do not agree.
constexpr int LabelCount = 30000;
constexpr int Sheets = 1000;
const char *const Cities[] = {"Boston", "Springfield", "Portland", "Des Moines", "Albany"};

// Built once and used by both sides, so they share one geometry. The distances are in inches:
// across, 0.188 + 3 x 2.625 + 2 x 0.125 = 8.313 fits the 8.5 of a Letter page, and down, 0.5 + 10
// x 1 = 10.5 fits its 11.
const TLabelRec &layout()
{
    static const TLabelRec rec = [] {
        TLabelRec r;
        r.LName = QStringLiteral("Avery 5160");
        r.LBrand = QStringLiteral("lbAV5160");
        r.LFields = QStringLiteral("{Name}\n{Company Name}\n{Address Line 1}\n{City}, {State} {Zip Code}");
        r.LAcross = 3;
        r.LDown = 10;
        r.HGap = 0.125;
        r.LWidth = 2.625;
        r.LHeight = 1;
        r.SLeft = 0.188;
        r.STop = 0.5;
        r.TLeft = 0.25;
        r.TTop = 0.15;
        r.LFont = QStringLiteral("Arial");
        r.FSize = 10;
        r.FColor = QStringLiteral("clBlack");
        r.UseAddr = 2;
        r.StrtCol = 1;
        r.StrtRow = 1;
        r.NoOfCopies = 1;
        return r;
    }();
    return rec;
}

// Made on the first call and kept. Row 0 is of type C, lives at 1 Harbour Street in Boston and has
// the zip code 02100; the number after the leading 0 runs from 2100 to 2899, so the code keeps
// five digits.
const QList<LabelAddressRow> &addressRows()
{
    static const QList<LabelAddressRow> rows = [] {
        QList<LabelAddressRow> all;
        all.reserve(LabelCount);
        for (int i = 0; i < LabelCount; ++i)
            all << LabelAddressRow{{QStringLiteral("PROFILETYPE_LINKCODE"), i % 3 ? QStringLiteral("I") : QStringLiteral("C")},
                                   {QStringLiteral("NAME"), QStringLiteral("Client%1/Nora").arg(i)},
                                   {QStringLiteral("ADDRESS1"), QStringLiteral("%1 Harbour Street").arg(i % 900 + 1)},
                                   {QStringLiteral("CITY"), QLatin1String(Cities[i % 5])},
                                   {QStringLiteral("STATE"), QStringLiteral("MA")},
                                   {QStringLiteral("ZIP"), QStringLiteral("0%1").arg(2100 + i % 800)}};
        return all;
    }();
    return rows;
}

// The folder is a static, so it lasts until the process ends and is then removed with the file.
// Both benchmarks write to this same path, each pass replacing the file before it.
QString pdfPath()
{
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("labels.pdf"));
}

void BM_LabelReportPdf(benchmark::State &state)
{
    LabelRun::Options options;
    // The baseline draws text and nothing else, so the outlines are left out here too.
    options.outlines = false;
    for (auto _ : state) {
        const LabelRun::Result run = LabelRun::Run(layout(), addressRows(), options);
        // The page rate below takes 1,000 pages per pass for granted, so a run of any other size
        // must not be reported.
        if (run.labelCount != LabelCount || run.report.PageCount() != Sheets) {
            state.SkipWithError("the run did not fill 1,000 sheets");
            return;
        }
        run.report.SaveAsPdf(pdfPath());
    }
    // This kind of counter is multiplied by the passes and divided by the time: 3 passes in 6
    // seconds give 500 pages per second.
    state.counters["pages_per_s"] = benchmark::Counter(Sheets, benchmark::Counter::kIsIterationInvariantRate);
}

// Positions are in inches from the corner of the page, and y is the top of the line, not its
// baseline.
struct PlacedLine
{
    int page;
    double x;
    double y;
    QString text;
};

// The same lines at the same places, made before the clock runs.
QList<PlacedLine> placedLines()
{
    const LabelSheet sheet(layout());
    const LabelComposer composer(layout());
    // Line spacing of 1.2 times the font size, from points to inches: 10 x 1.2 / 72 is about
    // 0.167. Four lines from 0.15 down end near 0.82, inside the 1 inch label.
    const double step = layout().FSize * 1.2 / 72.0;
    QList<PlacedLine> lines;
    for (int i = 0; i < LabelCount; ++i) {
        const LabelPosition position = sheet.Position(i);
        double top = position.box.top() + layout().TTop;
        for (const LabelLine &line : composer.Lines(addressRows()[i])) {
            lines.append({position.page, position.box.left() + layout().TLeft, top, line.text});
            top += step;
        }
    }
    return lines;
}

void BM_BarePdfWriterBaseline(benchmark::State &state)
{
    const QList<PlacedLine> lines = placedLines();
    for (auto _ : state) {
        QFile file(pdfPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QPdfWriter writer(&file);
        writer.setResolution(1200);
        // Without margins the painter's origin is the corner of the paper, which is where the
        // label positions are measured from.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        // Declared after the writer and the file, so it is destroyed before them: painting ends
        // and the PDF is completed while the file is still open, all within the timed pass.
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(10);
        painter.setFont(font);
        const double dpi = writer.resolution();
        // Measured against the writer, so the ascent is in the same 1200 dpi units as the
        // positions. drawText() places the baseline, so the ascent is added to the top of the
        // line.
        const double ascent = QFontMetricsF(font, &writer).ascent();
        int page = 0;
        for (const PlacedLine &line : lines) {
            // The writer starts with a page open, so page 0 needs no call. One page is added per
            // change of number, which relies on the lines being in page order with no page left
            // out.
            if (line.page != page) {
                writer.newPage();
                page = line.page;
            }
            painter.drawText(QPointF(line.x * dpi, line.y * dpi + ascent), line.text);
        }
    }
    state.counters["pages_per_s"] = benchmark::Counter(Sheets, benchmark::Counter::kIsIterationInvariantRate);
}

BENCHMARK(BM_LabelReportPdf)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePdfWriterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

// The process's peak resident memory in kilobytes (VmHWM).
long peakKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Matches the start of the line alone. The 6 is the length of "VmHWM:"; stol skips the
        // blanks after it and stops at the unit.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    // Printed as it is when the file or the entry does not exist, as on systems without /proc.
    return -1;
}

} // namespace

int main(int argc, char **argv)
{
    // Has to come before the application object, which picks its platform plugin when constructed.
    // It replaces a value already set in the environment.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // Builds the rows now; otherwise the first timed pass would pay for it.
    addressRows();
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The peak is that of the whole process, with the address rows and both benchmarks in it, not
    // that of the label report alone.
    std::printf("peak memory: %ld kB\n", peakKilobytes());
    reporter.printRatio("label_report_30k_pdf", "BM_LabelReportPdf", "BM_BarePdfWriterBaseline");
    return 0;
}
