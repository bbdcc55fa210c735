// A manager's result of 20,000 rows by 12 columns printed as the current
// query results report to a PDF (layout, value texts, wrapping into columns,
// page headers and footers), against the same cell strings, made beforehand,
// drawn by a bare QPainter loop on a QPdfWriter with the same fonts, column
// rectangles and pages.
//
// Prints "ratio current_query_report_20k: <report/bare QPainter>".

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/query/ui/topdbgrid.h"
#include "features/reports/ui/currentqueryrows.h"
#include "features/reports/ui/tfmcurrentqry.h"

#include "benchreport.h"

#include <QApplication>
#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <memory>

namespace {

constexpr int RowCount = 20000;
constexpr int ColumnCount = 12;
const char *const Cities[] = {"Miami", "New York", "Toronto", "Montreal", "Des Moines"};

DataSet &resultRows()
{
    // Filled on the first call and then shared by the grid and the baseline, so both print the
    // same rows.
    static DataSet rows;
    if (!rows.isActive()) {
        FieldDefs defs;
        defs.add("PROFILENO", ftLargeint);
        defs.add("PROFILETYPE_LINKCODE", ftString, 1);
        for (int i = 2; i < ColumnCount; ++i)
            defs.add(QStringLiteral("TEXT%1").arg(i), ftString, 40);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        for (int row = 0; row < RowCount; ++row) {
            rows.append();
            rows.field(0).setAsLargeInt(100000 + row);
            rows.field(1).setAsString(row % 2 ? QStringLiteral("I") : QStringLiteral("C"));
            // The third column holds a different name in each row, such as "SMITH0/JOHN"; the
            // others go round the five cities, so row 0 shows "Montreal" in the column with index
            // 3.
            for (int i = 2; i < ColumnCount; ++i)
                rows.field(i).setAsString(i == 2 ? QStringLiteral("SMITH%1/JOHN").arg(row) : QLatin1String(Cities[(row + i) % 5]));
            rows.post();
        }
        rows.first();
    }
    return rows;
}

// Made and destroyed by main() while the application lives.
std::unique_ptr<TOPDBGrid> grid;

TOPDBGrid &resultGrid()
{
    return *grid;
}

QString pdfPath()
{
    // One folder for the whole run, removed at exit. Both benchmarks write the same file name,
    // each run replacing the last.
    static QTemporaryDir dir;
    return dir.filePath(QStringLiteral("report.pdf"));
}

void BM_CurrentQueryReport(benchmark::State &state)
{
    // The rows and the report's settings are made once, outside the timing; the loop measures
    // SaveToPdf alone.
    GridQueryRows rows(resultGrid());
    TfmCurrentQry report;
    report.RepTitle1 = QStringLiteral("Profiles");
    report.AgentName = QStringLiteral("JSMITH");
    report.CurrentGrid = &rows;
    for (auto _ : state)
        benchmark::DoNotOptimize(report.SaveToPdf(nullptr, pdfPath()));
}

void BM_BarePainterBaseline(benchmark::State &state)
{
    // The column rectangles of the report (fit to a landscape page, 8-point text, one line per row).
    const QList<CurrentQueryColumn> columns = GridQueryRows(resultGrid()).Columns();
    // Takes its positions from the report's own layout code, for a page 11 inches wide, so both
    // sides place text in the same columns.
    const QList<CurrentQueryTab> tabs = CurrentQueryLayout::Tabs(columns, 11.0, TfmCurrentQry::LeftMargin, true);
    DataSet &data = resultRows();
    // The cell texts are collected before the timing starts, which leaves only drawing and PDF
    // output in the loop. The second column is turned from the stored "I" into "L"; anything else
    // becomes "C".
    QList<QStringList> texts;
    for (int row = 0; row < RowCount; ++row) {
        QStringList line;
        for (int i = 0; i < ColumnCount; ++i)
            line << (i == 1 ? (data.valueAt(row, data.field(i)).toString() == u"I" ? QStringLiteral("L") : QStringLiteral("C"))
                            : data.displayTextAt(row, data.field(i)));
        texts << line;
    }
    for (auto _ : state) {
        QFile file(pdfPath());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        QPdfWriter writer(&file);
        writer.setResolution(300);
        // Set before the painter starts on the writer. With no page margins, coordinates count
        // from the paper's edge, and the report's margins are added by hand below.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
        // Destroyed at the end of each iteration before the writer and the file, which completes
        // the PDF within the measured time.
        QPainter painter(&writer);
        QFont font(QStringLiteral("Arial"));
        font.setPointSizeF(8);
        painter.setFont(font);
        // Positions are in inches and are multiplied by this to get device units: at 300 dots an
        // inch, 0.25 inch is 75 units.
        const double dpi = writer.logicalDpiY();
        const double line = painter.fontMetrics().lineSpacing();
        const double pageBottom = (8.5 - TfmCurrentQry::BottomMargin - 0.25) * dpi;
        double y = TfmCurrentQry::TopMargin * dpi;
        for (const QStringList &row : std::as_const(texts)) {
            for (int i = 0; i < ColumnCount; ++i) {
                const QRectF cell(tabs[i].left * dpi, y, tabs[i].width * dpi, pageBottom - y);
                painter.drawText(cell, int(Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap), row[i]);
            }
            y += line;
            // Tested after the row is drawn, so the next row starts at the top margin of a new
            // page.
            if (y > pageBottom) {
                writer.newPage();
                y = TfmCurrentQry::TopMargin * dpi;
            }
        }
    }
}

// A fixed three iterations on both sides, so the library does not search for a count of its own.
BENCHMARK(BM_CurrentQueryReport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePainterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the QApplication is made, which picks its platform plugin then;
    // "offscreen" lets the grid work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // A widget can exist only while the application does, so the grid is made after it and
    // released below before it goes.
    grid = std::make_unique<TOPDBGrid>();
    grid->SetDataSource(&resultRows());
    grid->resize(1200, 600);
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("current_query_report_20k", "BM_CurrentQueryReport", "BM_BarePainterBaseline");
    grid.reset();
    return 0;
}
