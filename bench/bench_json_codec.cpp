// The JSON dataset codec against QJsonDocument alone on the same text, in one
// run: a 20-column dataset written as a JSON document and read back, at
// 10,000 and 100,000 rows (the per-row time shows whether it stays linear).
// Both sides start and end with UTF-8 bytes, as the text travels. Ends with
// the line "ratio json_roundtrip_100k: <ours/QJsonDocument>".

#include "benchreport.h"

#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/json/datasetjsonconverter.h"
#include "data/json/jsonutils.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QJsonDocument>

#include <cstdio>
#include <memory>

namespace {

// Google Benchmark appends the argument to a benchmark's name, so main looks its results up as
// "BM_CodecRoundTrip/10000" and "BM_CodecRoundTrip/100000". A changed count has to be changed in
// those strings and in the printed "10k" and "100k" as well.
constexpr int smallRows = 10'000;
constexpr int largeRows = 100'000;

// The order of the add calls is the column index that fill() writes to, from BOOKINGNO at 0 to
// REFNO at 19. A column inserted in the middle shifts every later index there.
FieldDefs bookingDefs()
{
    FieldDefs defs;
    defs.add("BOOKINGNO", ftLargeint);
    defs.add("AGENCYNO", ftInteger);
    defs.add("LASTNAME", ftString, 30);
    defs.add("FIRSTNAME", ftString, 30);
    defs.add("CITY", ftString, 20);
    defs.add("COUNTRY", ftString, 2);
    defs.add("EMAIL", ftString, 60);
    defs.add("PHONE", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    defs.add("TAX", ftCurrency);
    defs.add("RATE", ftFloat);
    defs.add("DISCOUNT", ftFloat);
    defs.add("QTY", ftInteger);
    defs.add("CARDTYPE_LINKNO", ftSmallint);
    defs.add("ISACTIVE", ftBoolean);
    defs.add("TRAVELDATE", ftDate);
    defs.add("CREATED", ftDateTime);
    defs.add("MODIFIED", ftTimeStamp);
    defs.add("NOTES", ftMemo);
    defs.add("REFNO", ftLargeint);
    return defs;
}

// Every value follows from the row index alone, so each run measures the same text. The raw
// amounts wrap: row 10,000 gives 123,450,000 % 100,000,000 = 23,450,000. RATE divides by 997 to
// get fractions without a short decimal form, and NOTES holds quotes that JSON must escape.
void fill(DataSet &data, int rows)
{
    static const char *const lastNames[] = {"Smith", "Tremblay", "Nguyen", "O'Hara", "Martin",
                                            "Roy", "Gagnon", "Wilson", "MacDonald", "Lee"};
    static const char *const firstNames[] = {"Anne", "Bob", "Chloé", "David", "Emma", "Farid"};
    static const char *const cities[] = {"Toronto", "Montréal", "Vancouver", "Oslo", "Lima"};
    data.setFieldDefs(bookingDefs());
    data.createDataSet();
    data.setLogChanges(false);
    // Fixed to UTC, so the time zone and clock changes of the machine have no part in the
    // timestamps.
    const QDateTime start(QDate(2024, 1, 1), QTime(8, 0), Qt::UTC);
    for (int i = 0; i < rows; ++i) {
        data.append();
        // Writes by position into the row that append() opened; the calls must therefore stay
        // between append() and post().
        auto set = [&](int column, const QVariant &value) { data.field(column).setValue(value); };
        set(0, qlonglong(1'000'000'000LL + i));
        set(1, 1 + i % 7);
        set(2, QString::fromUtf8(lastNames[i % 10]));
        set(3, QString::fromUtf8(firstNames[i % 6]));
        set(4, QString::fromUtf8(cities[i % 5]));
        set(5, QStringLiteral("CA"));
        // Rows 0, 5, 10 and so on leave EMAIL unset, so that a fifth of the rows carry a column
        // without a value: 2,000 of the 10,000.
        if (i % 5 != 0)
            set(6, QStringLiteral("client%1@example.com").arg(i));
        set(7, QStringLiteral("+1 416 555 %1").arg(i % 10000, 4, 10, QChar(u'0')));
        set(8, QVariant::fromValue(Currency::fromRaw(qint64(i) * 12345 % 100000000)));
        set(9, QVariant::fromValue(Currency::fromRaw(qint64(i) * 1300 % 1000000)));
        set(10, 1.0 + (i % 1000) / 997.0);
        set(11, (i % 20) * 0.5);
        set(12, i % 9);
        set(13, i % 7);
        set(14, i % 3 != 0);
        set(15, QDate(2024, 1, 1).addDays(i % 700));
        set(16, start.addSecs(qint64(i) * 37));
        set(17, start.addMSecs(qint64(i) * 3711));
        set(18, QStringLiteral("Window seat, \"quiet\" room; note %1").arg(i % 50));
        set(19, qlonglong(i) * 7919);
        data.post();
    }
}

struct Fixture
{
    DataSet small;
    DataSet large;
    QByteArray smallText;
    QByteArray largeText;
};

// Points to a local of main and owns nothing. It is null until main has built the data, and the
// benchmarks use it without a check, so it must be set before they run.
Fixture *fixture = nullptr;

// Every count other than largeRows gives the small data set. A third size needs its own branch
// here and in textOf(), or its rate would be worked out from rows that were not there.
DataSet &source(int rows)
{
    return rows == largeRows ? fixture->large : fixture->small;
}

const QByteArray &textOf(int rows)
{
    return rows == largeRows ? fixture->largeText : fixture->smallText;
}

// Also makes the fixture's texts, so QJsonDocument parses exactly the bytes the codec produces.
// The conversion to UTF-8 belongs to the measured work.
QByteArray write(DataSet &data)
{
    return JSONToString(TDatasetJSONConverter::DatasetToJSON(data, QStringLiteral("BOOKING")))
        .toUtf8();
}

void BM_CodecWrite(benchmark::State &state)
{
    DataSet &data = source(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(write(data));
}

void BM_CodecRead(benchmark::State &state)
{
    const QByteArray &text = textOf(int(state.range(0)));
    // Kept outside the loop: from the second pass on, the codec reads into a data set that already
    // holds the rows of the pass before.
    DataSet target;
    for (auto _ : state)
        TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(text), target);
}

void BM_CodecRoundTrip(benchmark::State &state)
{
    DataSet &data = source(int(state.range(0)));
    DataSet target;
    for (auto _ : state)
        TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(write(data)), target);
    // Counts rows, not passes, so the reported items per second can be compared between the two
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Parses first and writes second, the reverse of the codec's round trip, but each pass still holds
// one parse and one write of the whole text.
void BM_QJsonDocumentRoundTrip(benchmark::State &state)
{
    const QByteArray &text = textOf(int(state.range(0)));
    for (auto _ : state) {
        const QJsonDocument document = QJsonDocument::fromJson(text);
        benchmark::DoNotOptimize(document.toJson(QJsonDocument::Compact));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CodecWrite)->Arg(smallRows)->Arg(largeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecRead)->Arg(smallRows)->Arg(largeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CodecRoundTrip)->Arg(smallRows)->Arg(largeRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QJsonDocumentRoundTrip)->Arg(smallRows)->Arg(largeRows)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv))
        return 1;

    // Lives on main's stack until after the last benchmark, which keeps the global pointer valid
    // for the whole run.
    Fixture data;
    fill(data.small, smallRows);
    fill(data.large, largeRows);
    data.smallText = write(data.small);
    data.largeText = write(data.large);
    fixture = &data;
    {
        // One untimed pass of each side first, so that both run on a heap
        // already grown to what they need.
        DataSet warm;
        TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(data.largeText), warm);
        benchmark::DoNotOptimize(QJsonDocument::fromJson(data.largeText).toJson());
    }

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double ours = reporter.seconds("BM_CodecRoundTrip/100000");
    const double oursSmall = reporter.seconds("BM_CodecRoundTrip/10000");
    // Both times are needed for the comparison. As an example, 0.5 s for 100,000 rows prints as
    // 5.00 us per row; a linear codec shows about the same figure at 10,000 rows.
    if (oursSmall > 0 && ours > 0) {
        std::printf("per row: %.2f us at 10k rows, %.2f us at 100k rows (%.1f MB of text)\n",
                    oursSmall / smallRows * 1e6, ours / largeRows * 1e6,
                    double(data.largeText.size()) / 1e6);
    }
    reporter.printRatio("json_roundtrip_100k", "BM_CodecRoundTrip/100000",
                        "BM_QJsonDocumentRoundTrip/100000");
    benchmark::Shutdown();
    return 0;
}
