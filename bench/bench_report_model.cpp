// A table report of 20,000 rows by five columns (booking number, client, a word-wrapped
// remark, date and a summed currency amount) written to PDF through the report model
// (column layout, headings on every page, wrapped rows, page breaks by the room left,
// sub-totals), against the same texts, bands and rules drawn at the same positions by a
// bare QPainter on a QPdfWriter.
//
// Prints the pages per second of both and "ratio report_model_20k_rows_pdf: <model/bare QPainter>".

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "render/tablereport.h"

#include "benchreport.h"

#include <QFile>
#include <QTemporaryDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

namespace {

// A table report over generated bookings is timed against a plain loop that draws what the report
// drew. One untimed run with capture switched on passes through the overridden drawing methods of
// BookingReport, which add each text, band and rule to placed(). The timed runs leave capture off,
// and the baseline then replays that list in its recorded order. The page count of the latest
// report run goes into pagesWritten() and serves both rates, so the report benchmark must come
// before the baseline.
constexpr int RowCount = 20000;
// Rows take these in turn by row % 3, so short and long remarks alternate and row heights vary.
// Row 4 gets the second one.
const char *const Remarks[] = {
    "Window seat requested",
    "Client asked for a quiet room facing the garden; late check-in after 22:00 is guaranteed by card",
    "Transfers included both ways; the guide meets the group at the arrival hall",
};

// Filled on the first call and shared by all report runs. Its cursor is shared as well, so
// writeReport() moves it back to the first row before each run.
DataSet &bookings()
{
    static DataSet rows;
    if (!rows.isActive()) {
        FieldDefs defs;
        defs.add(QStringLiteral("BOOKINGNO"), ftLargeint);
        defs.add(QStringLiteral("CLIENT"), ftString, 40);
        defs.add(QStringLiteral("REMARKS"), ftString, 200);
        defs.add(QStringLiteral("DEPARTS"), ftDateTime);
        defs.add(QStringLiteral("AMOUNT"), ftLargeint);
        rows.setFieldDefs(defs);
        rows.createDataSet();
        const QDateTime start(QDate(2026, 1, 1), QTime(0, 0));
        for (int row = 0; row < RowCount; ++row) {
            rows.append();
            // Fields are reached by index, in the order of the definitions above. Row 2 holds
            // booking 500002, client SMITH2/JOHN, the third remark, 3 January 2026 and the amount
            // 12359.
            rows.field(0).setAsLargeInt(500000 + row);
            rows.field(1).setAsString(QStringLiteral("SMITH%1/JOHN").arg(row));
            rows.field(2).setAsString(QLatin1String(Remarks[row % 3]));
            // Dates repeat after 365 rows, so row 365 departs on 1 January again.
            rows.field(3).setAsDateTime(start.addDays(row % 365));
            rows.field(4).setAsLargeInt(12345 + row * 7);
            rows.post();
        }
    }
    return rows;
}

/// One text, band or rule as the report placed it, for the bare loop to draw again.
struct Placed
{
    // Text entries leave width and height at 0, rules leave the height at 0, and only text entries
    // use text and bold. Positions are in inches from the page's corner, with the left margin
    // already added.
    enum Kind { Text, Band, Rule } kind;
    int page;
    QString text;
    double x, y, width, height;
    bool bold;
};

// The order of the entries is the order of drawing. The baseline depends on it both for page
// changes and for what lies on top where a band and a text overlap.
std::vector<Placed> &placed()
{
    static std::vector<Placed> calls;
    return calls;
}

// Set by writeReport() after each run. It is 0 until the first report has been generated.
int &pagesWritten()
{
    static int pages = 0;
    return pages;
}

class BookingReport : public TrmBaseReport
{
public:
    // The data set is held by address. It is a static object inside bookings(), so it outlives
    // every report.
    BookingReport()
    {
        ReportDataset = &bookings();
        LeftMargin = RightMargin = TopMargin = BottomMargin = 0.5;
    }
    // Each report deletes its own PDF, so repeated runs leave no files behind. In a timed run this
    // deletion is part of the measured time, as the baseline's is.
    ~BookingReport() override { QFile::remove(ReportFileName()); }

    /// Keeps what the report places, with the positions the engine gives them.
    bool capture = false;

protected:
    // The columns are bound by field name, so the names here must match those defined in
    // bookings().
    void CreateTables() override
    {
        TrmBaseReport::CreateTables();
        TReportTable &table = AddTable(QStringLiteral("bookings"));
        table.AddIntegerColumn(QStringLiteral("BOOKINGNO"), QStringLiteral("Booking"), 0.7, false);
        table.AddColumn(QStringLiteral("CLIENT"), QStringLiteral("Client"), 1.6, {}, ColumnJustification::Left, false,
                        0, false, ftUnknown, false);
        table.AddWordWrapColumn(QStringLiteral("REMARKS"), QStringLiteral("Remarks"), 2.5, true);
        table.AddDateColumn(QStringLiteral("DEPARTS"), QStringLiteral("Departs"), 0.9);
        table.AddCurrencyColumn(QStringLiteral("AMOUNT"), QStringLiteral("Amount"), 1.0, true);
    }
    void PrintPosition(const QString &value, double x, double width, ColumnJustification justification,
                       int fontStyle, const ReportFont *font) override
    {
        // Recording only adds an entry: the base method below receives the original value, not the
        // shortened text, so a captured run draws the same report as a timed one.
        if (capture && !value.isEmpty()) {
            // The engine's own fitting: shortened at its end, then justified in its box.
            QString text = value;
            // Characters are dropped from the end until the text fits. If not even one fits, the
            // loop stops at the empty string.
            while (!text.isEmpty() && Engine().TextWidth(text) > width)
                text.chop(1);
            // The room left over moves the start of the text. In a box 1.0 wide, a text of 0.6
            // leaves 0.4: right-justified it starts 0.4 in, centered 0.2 in, left-justified at the
            // edge.
            const double spare = width - Engine().TextWidth(text);
            const double offset = justification == ColumnJustification::Right    ? spare
                                  : justification == ColumnJustification::Center ? spare / 2
                                                                                 : 0;
            // x is relative to the left margin, so the margin is added here. The vertical position
            // is taken as it is.
            placed().push_back({Placed::Text, CurrentPage, text, LeftMargin + x + offset, yPos(), 0, 0,
                                bool(fontStyle & BoldStyle)});
        }
        TrmBaseReport::PrintPosition(value, x, width, justification, fontStyle, font);
    }
    // A rule needs just its start, width and height on the page, as the baseline draws it from x
    // to x + width at a single y.
    void DrawLine(double x, double width, double y) override
    {
        if (capture)
            placed().push_back({Placed::Rule, CurrentPage, {}, LeftMargin + x, y, width, 0, false});
        TrmBaseReport::DrawLine(x, width, y);
    }
    // Position and size are kept, but not border, filled or fillColor. The baseline fills all
    // bands with one fixed grey.
    void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                       unsigned fillColor) override
    {
        if (capture)
            placed().push_back({Placed::Band, CurrentPage, {}, LeftMargin + x, y, width, height, false});
        TrmBaseReport::DrawRectangle(border, filled, x, y, width, height, fillColor);
    }
};

// Runs one complete report. The page number is read after GenerateReport(), when it stands at the
// last page, and before the report is destroyed at the end of the function.
void writeReport(bool capture)
{
    BookingReport report;
    report.capture = capture;
    bookings().first();
    report.GenerateReport();
    pagesWritten() = report.CurrentPage;
}

void BM_ReportModel(benchmark::State &state)
{
    // The list is emptied first, so that entering this function again would not record the calls
    // twice and double the baseline's work.
    placed().clear();
    // The recording run comes before the loop and is not timed. Inside the loop the overrides cost
    // no more than a test of the capture flag.
    writeReport(true);
    for (auto _ : state)
        writeReport(false);
    state.counters["pages_per_second"] =
        benchmark::Counter(pagesWritten(), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_BarePainterBaseline(benchmark::State &state)
{
    // Refers to the list without copying it. Nothing adds to it while the baseline runs, because
    // capture is on only in the report benchmark's first run.
    const std::vector<Placed> &calls = placed();
    const QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("bare.pdf"));
    for (auto _ : state) {
        {
            // Writer and painter live in this inner block, so the PDF is finished and closed
            // before the file is removed below.
            QPdfWriter writer(file);
            writer.setResolution(1200);
            writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
            QPainter painter(&writer);
            const double dpi = 1200;
            QFont plain(QStringLiteral("Arial"));
            plain.setPointSizeF(10);
            plain.setKerning(false);
            // Copied after the size and kerning are set, so the bold font differs from the plain
            // one in weight alone.
            QFont bold = plain;
            bold.setBold(true);
            // Recorded positions are the tops of the texts, but drawText expects the baseline. At
            // y = 2.0 a text is painted at 2400 dots plus the ascent.
            const double ascent = QFontMetricsF(plain, &writer).ascent();
            painter.setFont(plain);
            bool isBold = false;
            // The writer already has its first page open, so page 1 needs no newPage() and the
            // first call with a higher number starts the next one.
            int page = 1;
            for (const Placed &call : calls) {
                if (call.page > page) {
                    writer.newPage();
                    page = call.page;
                }
                switch (call.kind) {
                case Placed::Text:
                    // The font is changed only where the weight changes, so a run of plain texts
                    // costs no setFont calls.
                    if (call.bold != isBold) {
                        painter.setFont(call.bold ? bold : plain);
                        isBold = call.bold;
                    }
                    painter.drawText(QPointF(call.x * dpi, call.y * dpi + ascent), call.text);
                    break;
                case Placed::Band:
                    painter.fillRect(QRectF(call.x * dpi, call.y * dpi, call.width * dpi, call.height * dpi),
                                     QColor(0xDF, 0xDF, 0xDF));
                    break;
                case Placed::Rule:
                    // Both ends share the same y. A rule at x = 0.5 with a width of 7 runs from
                    // 600 to 9000 dots.
                    painter.drawLine(QPointF(call.x * dpi, call.y * dpi), QPointF((call.x + call.width) * dpi, call.y * dpi));
                    break;
                }
            }
        }
        QFile::remove(file);
    }
    // The baseline uses the report's page count instead of counting its own, so the two rates
    // differ by time alone.
    state.counters["pages_per_second"] =
        benchmark::Counter(pagesWritten(), benchmark::Counter::kIsIterationInvariantRate);
}

// The report is registered first because its recording run fills the list that the baseline draws.
// Fixing the rounds at three gives both sides the same number of passes.
BENCHMARK(BM_ReportModel)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_BarePainterBaseline)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    // Must precede the application object, which picks its platform plugin as it is constructed.
    // Fonts and painting then work without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double ours = reporter.seconds("BM_ReportModel");
    const double bare = reporter.seconds("BM_BarePainterBaseline");
    // Guards the two divisions below: the line is left out unless both benchmarks gave a time.
    if (ours > 0 && bare > 0)
        std::printf("pages: %d; pages per second: report model %.1f, bare QPdfWriter/QPainter %.1f\n", pagesWritten(),
                    pagesWritten() / ours, pagesWritten() / bare);
    reporter.printRatio("report_model_20k_rows_pdf", "BM_ReportModel", "BM_BarePainterBaseline");
    return 0;
}
