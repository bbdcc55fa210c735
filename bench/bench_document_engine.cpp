// Fifty pages of an invoice-like document written to PDF through the document drawing base
// (tab-stop cells, caption cells, shaded boxes and wrapped remarks, page breaks by the room
// left), against the same texts, boxes and page breaks drawn by a bare QPainter on a
// QPdfWriter at the same positions.
//
// Prints the pages per second of both and "ratio document_pdf_50_pages: <ours/bare QPainter>".

#include "render/documentreportbase.h"

#include "benchreport.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>

namespace {

// Both the page at which the document stops and the figure behind both rates, so the two sides are
// counted alike.
constexpr int Pages = 50;
const QString Remarks = QStringLiteral(
    "The client asked for a quiet room facing the garden; late check-in after 22:00 is guaranteed by card. "
    "Transfers are included both ways and the tour guide meets the group at the arrival hall.");

// The directory is made on the first call and lasts until static destruction at exit, when
// QTemporaryDir deletes it.
QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

/// The rows each page of our document held, so that the baseline breaks its pages at the same rows.
std::vector<int> &rowsPerPage()
{
    // Empty until BenchDocument::write has finished once, and the baseline draws nothing from an
    // empty list, so the document benchmark has to run first.
    static std::vector<int> rows;
    return rows;
}

class BenchDocument final : public ItinInvoiceDocumentBase
{
public:
    BenchDocument()
    {
        // Half an inch on each side; the baseline adds the same margin by hand as 0.5 * dpi, which
        // is 600 units.
        FLeftMargin = FRightMargin = FTopMargin = FBottomMargin = 0.5;
        SetOutputFormat(DocumentFormat::PDF);
    }
    // The document is local to the loop body in BM_DocumentDrawingBase, so deleting its file is
    // timed, as QFile::remove is in the baseline.
    ~BenchDocument() override { QFile::remove(ReportFileName()); }

    void write()
    {
        BeginReport();
        std::vector<int> pageRows(1, 0);
        // The page number ends the loop, not a row count. The row that carries CurrPage past Pages
        // is still finished and counted, so the list can end with an extra page, which the
        // baseline draws too.
        for (int row = 1; CurrPage <= Pages; ++row) {
            const int count = LoadReservationColumns();
            int col = 1;
            PrintCell(QStringLiteral("Booking %1").arg(row), true, false, count, col);
            PrintBoxCell(QStringLiteral("Harbour Hotel %1").arg(row), col, count);
            PrintCaptionCell(QStringLiteral("Status"), QStringLiteral("Confirmed"), false, count, col);
            EndRow(col, count);
            if (row % 5 == 0) {
                DrawBox(true, true, 0, 1);
                PrintWrapped(Remarks, false, 7.0, 0.075);
                NewLine();
            }
            // Checked after the row is drawn, so a row counts for the page on which it ends. One
            // entry is added at a time, which fits as long as a row breaks the page at most once.
            if (CurrPage > int(pageRows.size()))
                pageRows.push_back(0);
            ++pageRows.back();
        }
        EndReport();
        rowsPerPage() = pageRows;
    }
};

void BM_DocumentDrawingBase(benchmark::State &state)
{
    for (auto _ : state) {
        BenchDocument document;
        document.write();
    }
    // The library multiplies this by the iterations before dividing by the time: five iterations
    // give 5 * 50 = 250 pages.
    state.counters["pages_per_second"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BarePainterBaseline(benchmark::State &state)
{
    const std::vector<int> pages = rowsPerPage();
    // Inches from the left margin: the second cell starts at (0.5 + 1.15) * 1200 = 1980 units.
    const double tabs[] = {0, 1.15, 4.0, 5.15, 7.5};
    for (auto _ : state) {
        const QString file = folder().filePath(QStringLiteral("bare.pdf"));
        {
            // The inner block destroys the painter and then the writer, so the PDF is complete
            // before the file is removed.
            QPdfWriter writer(file);
            writer.setResolution(1200);
            // With zero page margins the coordinates start at the paper's edge, which is why each
            // position adds its own 0.5 inch.
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            const double dpi = 1200;
            QFont plain(QStringLiteral("Arial"));
            plain.setPointSizeF(10);
            QFont bold(QStringLiteral("Arial"));
            bold.setPointSizeF(9);
            bold.setBold(true);
            // Measured against the writer, so the height is in its 1200 dpi units and can be added
            // to y directly.
            const double line = QFontMetricsF(plain, &writer).height();
            int row = 0;
            for (size_t page = 0; page < pages.size(); ++page) {
                // A new writer already stands on its first page.
                if (page > 0)
                    writer.newPage();
                // drawText at a point takes the text's baseline, so the first row sits one line
                // below the top margin.
                double y = 0.5 * dpi + line;
                for (int i = 0; i < pages[page]; ++i) {
                    ++row;
                    painter.setFont(bold);
                    painter.drawText(QPointF((0.5 + tabs[0]) * dpi, y), QStringLiteral("Booking %1").arg(row));
                    painter.setFont(plain);
                    painter.drawText(QPointF((0.5 + tabs[1]) * dpi, y), QStringLiteral("Harbour Hotel %1").arg(row));
                    painter.setFont(bold);
                    painter.drawText(QPointF((0.5 + tabs[2]) * dpi, y), QStringLiteral("Status"));
                    painter.setFont(plain);
                    painter.drawText(QPointF((0.5 + tabs[3]) * dpi, y), QStringLiteral(": Confirmed"));
                    y += line;
                    if (row % 5 == 0) {
                        painter.setBrush(QColor(0xDF, 0xDF, 0xDF));
                        painter.drawRect(QRectF(0.5 * dpi, y, 7.26 * dpi, line));
                        // The left edge is the 0.5 margin plus the 0.075 indent given to
                        // PrintWrapped, with the same 7.0 width. The height is only room to wrap
                        // in; y moves on by what was really used.
                        const QRectF box(0.575 * dpi, y, 7.0 * dpi, 4 * line);
                        QRectF used;
                        painter.drawText(box, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), Remarks, &used);
                        y += used.height() + line;
                    }
                }
            }
        }
        QFile::remove(file);
    }
    state.counters["pages_per_second"] = benchmark::Counter(Pages, benchmark::Counter::kIsIterationInvariantRate);
}

// Registration order is run order here, and the baseline needs the page list this one leaves.
BENCHMARK(BM_DocumentDrawingBase)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BarePainterBaseline)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char **argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so this must come first;
    // no display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.seconds("BM_DocumentDrawingBase");
    const double bare = reporter.seconds("BM_BarePainterBaseline");
    // Guards the divisions below: the line is left out unless both times are positive.
    if (ours > 0 && bare > 0)
        std::printf("pages per second: ours %.1f, bare QPdfWriter/QPainter %.1f\n", Pages / ours, Pages / bare);
    reporter.printRatio("document_pdf_50_pages", "BM_DocumentDrawingBase", "BM_BarePainterBaseline");
    return 0;
}
