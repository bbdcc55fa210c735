// The duplicate check of a pick-list entry on a long list: a city-state-zip list of 100,000 rows as the
// cached module holds it (key, city, state, zip, country; the changes merged), opened for the check and
// asked 10,000 times whether a city is held by another row (half of them are), against the same checks on
// a plain QSet<QString> built from the same cities. Prints
//   "ratio lookup_duplicate_check_100k: <list check/QSet>"

#include "benchreport.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "data/dataset/fielddefs.h"
#include "features/settings/ui/valueduplicates.h"

#include <benchmark/benchmark.h>

#include <QSet>
#include <QString>

#include <memory>
#include <vector>

namespace {

constexpr int Rows = 100000;
constexpr int Checks = 10000;

QString cityOf(int row)
{
    return QStringLiteral("City %1").arg(row);
}

const std::vector<QString> &checkedCities()
{
    static const std::vector<QString> cities = [] {
        std::vector<QString> made;
        made.reserve(Checks);
        for (int i = 0; i < Checks; ++i)
            made.push_back(i % 2 == 0 ? cityOf((i * 7919) % Rows) : QStringLiteral("Nowhere %1").arg(i));
        return made;
    }();
    return cities;
}

DataSet &cityStateZips()
{
    static const std::unique_ptr<DataSet> rows = [] {
        auto made = std::make_unique<DataSet>();
        FieldDefs defs;
        defs.add(QStringLiteral("CITYSTATEZIPNO"), ftLargeint);
        defs.add(QStringLiteral("CITY"), ftString, 80);
        defs.add(QStringLiteral("STATE"), ftString, 30);
        defs.add(QStringLiteral("ZIP"), ftString, 12);
        defs.add(QStringLiteral("COUNTRY"), ftString, 80);
        made->setFieldDefs(defs);
        made->createDataSet();
        // Loaded rows, as a query's answer is: no change log while they are filled.
        made->setLogChanges(false);
        Field &key = made->field(0);
        Field &city = made->field(1);
        Field &state = made->field(2);
        Field &zip = made->field(3);
        Field &country = made->field(4);
        // Stored as the server sends them, in the module's own order: by key, not by city.
        for (int row = 0; row < Rows; ++row) {
            made->append();
            key.setAsLargeInt(row + 1);
            city.setAsString(cityOf(int((qint64(row) * 31337) % Rows)));
            state.setAsString(QStringLiteral("ST"));
            zip.setAsString(QString::number(10000 + row % 90000));
            country.setAsString(QStringLiteral("USA"));
            made->post();
        }
        made->setLogChanges(true);
        return made;
    }();
    return *rows;
}

void BM_ListDuplicateCheck(benchmark::State &state)
{
    DataSet &rows = cityStateZips();
    const std::vector<QString> &cities = checkedCities();
    for (auto _ : state) {
        ValueDuplicates duplicates(rows, QStringLiteral("CITY"), QStringLiteral("CITYSTATEZIPNO"));
        int found = 0;
        for (const QString &city : cities)
            found += duplicates.Exists(city, QString()) ? 1 : 0;
        if (found != Checks / 2)
            state.SkipWithError("the list check found another count");
        benchmark::DoNotOptimize(found);
    }
}

void BM_PlainSetCheck(benchmark::State &state)
{
    DataSet &rows = cityStateZips();
    std::vector<QString> stored;
    stored.reserve(Rows);
    const Field &city = rows.fieldByName(QStringLiteral("CITY"));
    for (int row = 0; row < rows.recordCount(); ++row)
        stored.push_back(rows.valueAt(row, city).toString());
    const std::vector<QString> &cities = checkedCities();
    for (auto _ : state) {
        QSet<QString> held;
        held.reserve(Rows);
        for (const QString &value : stored)
            held.insert(value);
        int found = 0;
        for (const QString &value : cities)
            found += held.contains(value) ? 1 : 0;
        if (found != Checks / 2)
            state.SkipWithError("the set found another count");
        benchmark::DoNotOptimize(found);
    }
}

BENCHMARK(BM_ListDuplicateCheck)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSetCheck)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;
    cityStateZips();
    BenchReport::RecordingReporter reporter(BenchReport::RecordingReporter::TimeBase::Wall);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    reporter.printRatio("lookup_duplicate_check_100k", "BM_ListDuplicateCheck", "BM_PlainSetCheck");
    return 0;
}
