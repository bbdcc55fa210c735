// The list view over a dataset of 1,000,000 rows, in one run, offscreen: open
// and paint the first screen, sort on a text column, a three-letter type-ahead
// search that finds the last row (unsorted, and sorted on the typed column),
// and an export of 100,000 rows; against a plain QTableView over a std::vector
// model, std::stable_sort of the vector, a linear prefix scan and a
// QTextStream write. Ends with the lines
// "ratio listview_open_1m", "ratio listview_sort_1m",
// "ratio listview_typeahead_1m", "ratio listview_typeahead_sorted_1m" and
// "ratio listview_export_100k".

#include "benchreport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/cdslistview.h"

#include <benchmark/benchmark.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QFile>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int BigRows = 1'000'000;
constexpr int ExportRows = 100'000;

struct Row
{
    qint64 id;
    QString name;
    QString city;
};

// Names in no particular order; the last row alone starts with "ZZZ".
QString nameOf(int i, int count)
{
    // "ZZZ" sorts after every "NAME", so this row is the last one in the sorted order as well as
    // in the unsorted one.
    if (i == count - 1)
        return QStringLiteral("ZZZ LAST");
    // 7919 is divisible by neither 2 nor 5, so for both row counts no two rows get the same
    // number: row 1 gives 7919, row 127 gives 1,005,713 % 1,000,000 = 5713. The product passes 7.9
    // billion near the end, hence the 64-bit step.
    const int scrambled = int((qint64(i) * 7919) % count);
    return QStringLiteral("NAME %1").arg(scrambled, 7, 10, QLatin1Char('0'));
}

std::vector<Row> makeRows(int count)
{
    std::vector<Row> rows;
    rows.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        rows.push_back({i + 1, nameOf(i, count), QStringLiteral("CITY %1").arg(i % 97)});
    return rows;
}

std::unique_ptr<DataSet> makeDataSet(const std::vector<Row> &rows)
{
    auto dataSet = std::make_unique<DataSet>();
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 40);
    defs.add("CITY", ftString, 40);
    dataSet->setFieldDefs(defs);
    dataSet->createDataSet();
    dataSet->setLogChanges(false);
    dataSet->reserveRecords(int(rows.size()));
    // The fields are looked up by name once, after createDataSet(), and the references are reused
    // for every row instead of three lookups per row.
    Field &id = dataSet->fieldByName("ID");
    Field &name = dataSet->fieldByName("NAME");
    Field &city = dataSet->fieldByName("CITY");
    for (const Row &row : rows) {
        dataSet->append();
        id.setAsLargeInt(row.id);
        name.setAsString(row.name);
        city.setAsString(row.city);
        dataSet->post();
    }
    // Appending leaves the cursor at the end; the views are to start from the first row.
    dataSet->first();
    return dataSet;
}

// Members are initialized in the order of declaration, so the vectors must stay above the data
// sets that are filled from them.
struct Data
{
    std::vector<Row> big = makeRows(BigRows);
    std::vector<Row> small = makeRows(ExportRows);
    std::unique_ptr<DataSet> bigSet = makeDataSet(big);
    std::unique_ptr<DataSet> smallSet = makeDataSet(small);
    QTemporaryDir folder;
};

// Built on the first call and shared by all benchmarks, so one that sorts a data set has to put
// the order back for those after it.
Data &data()
{
    static Data d;
    return d;
}

// The order of the columns matters to the callers: Name is the second, which SortBy counts as 2
// and ColumnTag() as 1.
void defineColumns(TCDSListView &view)
{
    view.DefinedColumns().Add("Id", "ID").Width = 80;
    view.DefinedColumns().Add("Name", "NAME").Width = 160;
    view.DefinedColumns().Add("City", "CITY").Width = 120;
}

// The least a table model can do: it reads straight from the vector, which it does not copy and
// which must outlive it.
class VectorModel : public QAbstractTableModel
{
public:
    explicit VectorModel(const std::vector<Row> &rows) : m_rows(rows) {}
    // A valid parent has no rows, as Qt expects of a flat table; without this test each cell would
    // claim children of its own.
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The view also asks for fonts, colors and alignment; an empty answer leaves it to its
        // defaults.
        if (role != Qt::DisplayRole)
            return {};
        const Row &row = m_rows[size_t(index.row())];
        switch (index.column()) {
        case 0:
            return QString::number(row.id);
        case 1:
            return row.name;
        default:
            return row.city;
        }
    }

private:
    const std::vector<Row> &m_rows;
};

// Each pass pays for the whole life of a view: construction, columns, attaching the data set and
// painting through grab(), which renders the widget without showing it. The baseline does the same
// at the same size.
void BM_ListViewOpen(benchmark::State &state)
{
    for (auto _ : state) {
        TCDSListView view;
        defineColumns(view);
        view.resize(600, 400);
        view.SetDataset(data().bigSet.get());
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_PlainTableOpen(benchmark::State &state)
{
    for (auto _ : state) {
        QTableView view;
        VectorModel model(data().big);
        view.setModel(&model);
        view.resize(600, 400);
        benchmark::DoNotOptimize(view.grab());
    }
}

void BM_ListViewSort(benchmark::State &state)
{
    TCDSListView view;
    defineColumns(view);
    view.SetDataset(data().bigSet.get());
    for (auto _ : state) {
        // The first entry is the sort column, counted from 1, so 2 is Name; zeros mean no sort.
        view.SortBy = {2, 0, 0, 0, 0};
        view.SortCDS();
        // Going back to the unsorted order is not measured, yet it is needed: without it the
        // second pass would sort rows that are already in order. It also leaves the shared data
        // set unsorted after the last pass.
        state.PauseTiming();
        view.SortBy = {0, 0, 0, 0, 0};
        view.SortCDS();
        state.ResumeTiming();
    }
}

void BM_StableSort(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        // The sort changes its input, so each pass takes a fresh copy while the clock is stopped;
        // the shared rows keep their order for the other benchmarks.
        std::vector<Row> rows = data().big;
        state.ResumeTiming();
        std::stable_sort(rows.begin(), rows.end(),
                         [](const Row &a, const Row &b) { return a.name.compare(b.name, Qt::CaseInsensitive) < 0; });
        benchmark::DoNotOptimize(rows.data());
    }
}

void BM_ListViewTypeAhead(benchmark::State &state)
{
    TCDSListView view;
    defineColumns(view);
    view.SetDataset(data().bigSet.get());
    // Unsorted, the name column first: the search walks every row to the last.
    view.horizontalHeader()->moveSection(1, 0);
    // The columns follow a moved section once the posted rebuild has run.
    QCoreApplication::sendPostedEvents();
    // Had the move not taken effect, the search would run on another column and the time would
    // mean something else. Name was added second, so its tag is 1.
    if (view.ColumnTag(0) != 1)
        state.SkipWithError("the name column is not the first");
    for (auto _ : state) {
        // Each pass searches with nothing selected, not from the row that the pass before found.
        view.clearSelection();
        benchmark::DoNotOptimize(view.FindKey(QStringLiteral("ZZZ")));
    }
}

void BM_ListViewTypeAheadSorted(benchmark::State &state)
{
    TCDSListView view;
    defineColumns(view);
    view.SetDataset(data().bigSet.get());
    // Sorted on the name column: the search halves the rows down to the last.
    view.SortBy = {2, 0, 0, 0, 0};
    // Sorted once before the loop, so the passes time the search alone.
    view.SortCDS();
    for (auto _ : state) {
        view.clearSelection();
        benchmark::DoNotOptimize(view.FindKey(QStringLiteral("ZZZ")));
    }
    // The view works on the shared data set, so the sort is taken off again for whatever runs
    // next.
    view.SortBy = {0, 0, 0, 0, 0};
    view.SortCDS();
}

void BM_PrefixScan(benchmark::State &state)
{
    const QString key = QStringLiteral("ZZZ");
    for (auto _ : state) {
        int found = -1;
        const std::vector<Row> &rows = data().big;
        for (size_t i = 0; i < rows.size(); ++i) {
            // Upper-casing makes the comparison ignore case, as long as the key itself is three
            // capitals. Only the last row matches, so the scan goes through all 1,000,000 names.
            if (rows[i].name.left(3).toUpper() == key) {
                found = int(i);
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}

void BM_ListViewExport(benchmark::State &state)
{
    TCDSListView view;
    defineColumns(view);
    view.SetDataset(data().smallSet.get());
    const QString file = data().folder.filePath("ours.csv");
    for (auto _ : state)
        view.ExportToFile(file, false, true, QStringLiteral(","));
}

void BM_TextStreamExport(benchmark::State &state)
{
    const QString fileName = data().folder.filePath("plain.csv");
    // Takes its argument by value because replace() changes the string in place. Quotes are
    // doubled inside the quoted text: 5" pipe becomes "5"" pipe".
    auto quoted = [](QString value) { return QLatin1Char('"') + value.replace('"', "\"\"") + QLatin1Char('"'); };
    for (auto _ : state) {
        QFile file(fileName);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            state.SkipWithError("cannot write");
        // Declared after the file, so it is destroyed first and flushes its buffer while the file
        // is still open; that last write falls within the timed pass.
        QTextStream out(&file);
        out << "\"Id\",\"Name\",\"City\"\r\n";
        for (const Row &row : data().small)
            out << quoted(QString::number(row.id)) << ',' << quoted(row.name) << ',' << quoted(row.city) << "\r\n";
    }
}

BENCHMARK(BM_ListViewOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTableOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StableSort)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewTypeAhead)->Unit(benchmark::kMillisecond);
// The one benchmark reported in microseconds, as halving a million rows takes about 20 steps.
BENCHMARK(BM_ListViewTypeAheadSorted)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrefixScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListViewExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextStreamExport)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application object reads it, and only when the caller has not chosen a
    // platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;
    // Builds the 1,100,000 rows and both data sets up front, so that no benchmark's time includes
    // it.
    data();
    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("listview_open_1m", "BM_ListViewOpen", "BM_PlainTableOpen");
    reporter.printRatio("listview_sort_1m", "BM_ListViewSort", "BM_StableSort");
    reporter.printRatio("listview_typeahead_1m", "BM_ListViewTypeAhead", "BM_PrefixScan");
    // Both type-ahead ratios are taken against the same linear scan, so this one shows what the
    // sorted order gains.
    reporter.printRatio("listview_typeahead_sorted_1m", "BM_ListViewTypeAheadSorted", "BM_PrefixScan");
    std::printf("time typeahead_sorted_1m: %.1f us (the prefix scan %.1f ms)\n",
                reporter.seconds("BM_ListViewTypeAheadSorted") * 1e6, reporter.seconds("BM_PrefixScan") * 1e3);
    reporter.printRatio("listview_export_100k", "BM_ListViewExport", "BM_TextStreamExport");
    return 0;
}
