// The in-memory dataset against the same work on a plain std::vector of
// structs, in one run: appending a million rows, sorting them by a two-field
// index, a text filter, locating keys, rolling a change log back to a save
// point, finding fields by name and reading a column through a field handle.
// Ends with one "ratio <name>: <ours/plain>" line per comparison and the
// memory each row costs. The cases take turns in rounds, each side timed by
// its median round: a slow minute of the machine then falls on both sides'
// rounds alike rather than on the one case that happened to run in it.

#include "benchreport.h"

#include "data/currency.h"
#include "data/dataset/column.h"
#include "data/dataset/dataset.h"
#include "data/dataset/fieldhandle.h"
#include "platform/hugepagemapping.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDate>
#include <QHash>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

constexpr int bigRows = 1'000'000;
constexpr int locateRows = 100'000;
constexpr int keyCount = 10'000;
constexpr int editCount = 10'000;
constexpr int lookupCount = 1'000'000;

// The ten fields of a row, held the way a plain C++ program would hold them.
struct Booking
{
    qint64 bookingNo = 0;
    qint32 agencyNo = 0;
    QString lastName;
    QString firstName;
    QString city;
    qint64 amount = 0; // Currency raw value (ten-thousandths)
    double rate = 0.0;
    QDate travelDate;
    bool active = false;
    qint16 cardType = 0;
    bool changed = false; // edited since loaded, as the dataset's row status tells
};

enum Column { BookingNo, AgencyNo, LastName, FirstName, City, Amount, Rate, TravelDate, Active, CardType };

const char *const filterText = "CARDTYPE_LINKNO IN (0,6) AND CITY = 'Toronto'";

bool plainFilter(const Booking &row)
{
    return (row.cardType == 0 || row.cardType == 6) && row.city == u"Toronto";
}

FieldDefs bookingDefs()
{
    FieldDefs defs;
    defs.add(QStringLiteral("BOOKINGNO"), ftLargeint);
    defs.add(QStringLiteral("AGENCYNO"), ftInteger);
    defs.add(QStringLiteral("LASTNAME"), ftString, 30);
    defs.add(QStringLiteral("FIRSTNAME"), ftString, 30);
    defs.add(QStringLiteral("CITY"), ftString, 20);
    defs.add(QStringLiteral("AMOUNT"), ftCurrency);
    defs.add(QStringLiteral("RATE"), ftFloat);
    defs.add(QStringLiteral("TRAVELDATE"), ftDate);
    defs.add(QStringLiteral("ISACTIVE"), ftBoolean);
    defs.add(QStringLiteral("CARDTYPE_LINKNO"), ftSmallint);
    return defs;
}

// Names come from small pools, as in real data; every row has its own key.
std::vector<Booking> makeSource(int count)
{
    static const char *const lastNames[] = {"Smith", "Tremblay", "Nguyen", "O'Hara", "Martin",
                                            "Roy", "Gagnon", "Wilson", "MacDonald", "Lee",
                                            "Brown", "Taylor", "Campbell", "Anderson", "Li"};
    static const char *const firstNames[] = {"Anne", "Bob", "Chloe", "David", "Emma", "Farid",
                                             "Grace", "Hugo", "Iris", "Jack", "Kim"};
    static const char *const cities[] = {"Toronto", "Montreal", "Vancouver", "Calgary", "Ottawa",
                                         "Halifax", "Winnipeg", "Quebec", "Regina", "Victoria"};
    std::vector<QString> lastPool;
    for (int suffix = 0; suffix < 40; ++suffix) {
        for (const char *name : lastNames)
            lastPool.push_back(QString::fromLatin1(name) + QString::number(suffix));
    }
    std::vector<QString> firstPool(std::begin(firstNames), std::end(firstNames));
    std::vector<QString> cityPool(std::begin(cities), std::end(cities));

    std::vector<qint64> keys(static_cast<size_t>(count));
    std::iota(keys.begin(), keys.end(), qint64(100'000));
    std::mt19937_64 random(42);
    std::shuffle(keys.begin(), keys.end(), random);

    std::vector<Booking> rows(static_cast<size_t>(count));
    const QDate firstDay(2020, 1, 1);
    for (int i = 0; i < count; ++i) {
        Booking &row = rows[size_t(i)];
        row.bookingNo = keys[size_t(i)];
        row.agencyNo = qint32(random() % 50);
        row.lastName = lastPool[random() % lastPool.size()];
        row.firstName = firstPool[random() % firstPool.size()];
        row.city = cityPool[random() % cityPool.size()];
        row.amount = qint64(random() % 10'000'000) * 100;
        row.rate = double(random() % 10'000) / 100.0;
        row.travelDate = firstDay.addDays(qint64(random() % 2000));
        row.active = random() % 3 != 0;
        row.cardType = qint16(random() % 10);
    }
    return rows;
}

// What a module does to add a row: append, write each field, post.
void appendRows(DataSet &dataSet, const std::vector<Booking> &source, int count)
{
    Field *fields[10];
    for (int i = 0; i < 10; ++i)
        fields[i] = &dataSet.field(i);
    for (int i = 0; i < count; ++i) {
        const Booking &row = source[size_t(i)];
        dataSet.append();
        fields[BookingNo]->setAsLargeInt(row.bookingNo);
        fields[AgencyNo]->setAsInteger(row.agencyNo);
        fields[LastName]->setAsString(row.lastName);
        fields[FirstName]->setAsString(row.firstName);
        fields[City]->setAsString(row.city);
        fields[Amount]->setAsCurrency(Currency::fromRaw(row.amount));
        fields[Rate]->setAsFloat(row.rate);
        fields[TravelDate]->setValue(row.travelDate);
        fields[Active]->setAsBoolean(row.active);
        fields[CardType]->setAsInteger(row.cardType);
        dataSet.post();
    }
}

std::unique_ptr<DataSet> loadedDataSet(const std::vector<Booking> &source, int count)
{
    auto dataSet = std::make_unique<DataSet>();
    dataSet->setFieldDefs(bookingDefs());
    dataSet->createDataSet();
    appendRows(*dataSet, source, count);
    dataSet->mergeChangeLog();
    return dataSet;
}

bool plainSortsBefore(const Booking &a, const Booking &b)
{
    if (a.agencyNo != b.agencyNo)
        return a.agencyNo < b.agencyNo;
    // By character code, as the dataset's case-sensitive index compares text.
    return QString::compare(a.lastName, b.lastName, Qt::CaseSensitive) < 0;
}

size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    // Blocks in their own mappings (none once main raised the threshold) are
    // counted apart from uordblks, and large column arrays apart from the heap.
    return info.uordblks + info.hblkhd + HugePageMapping::takenBytes();
}

// Data shared by the cases; built once before they run, outside any timing.
struct Fixture
{
    std::vector<Booking> source;
    std::unique_ptr<DataSet> big;     // bigRows rows, loaded (change log merged)
    std::vector<Booking> bigPlain;    // the same rows
    std::unique_ptr<DataSet> small;   // the first locateRows rows, loaded
    std::vector<qint64> locateKeys;   // keys of rows in `small`
    std::vector<qint64> findKeys;     // keys of rows in `big`
    std::vector<int> editRows;        // distinct rows of `big` to edit
    double dataSetBytesPerRow = 0;
    double plainBytesPerRow = 0;
};

Fixture *fixture = nullptr;

void buildFixture(Fixture &f)
{
    f.source = makeSource(bigRows);

    // Text payload is shared with `source` on both sides, so these figures
    // are what each side adds per row on top of the values themselves.
    size_t before = heapInUse();
    f.big = loadedDataSet(f.source, bigRows);
    f.dataSetBytesPerRow = double(heapInUse() - before) / bigRows;
    before = heapInUse();
    for (const Booking &row : f.source)
        f.bigPlain.push_back(row);
    f.plainBytesPerRow = double(heapInUse() - before) / bigRows;

    f.small = loadedDataSet(f.source, locateRows);

    std::mt19937 random(7);
    for (int i = 0; i < keyCount; ++i) {
        f.locateKeys.push_back(f.source[random() % locateRows].bookingNo);
        f.findKeys.push_back(f.source[random() % bigRows].bookingNo);
    }
    std::vector<int> rows(bigRows);
    std::iota(rows.begin(), rows.end(), 0);
    std::shuffle(rows.begin(), rows.end(), random);
    f.editRows.assign(rows.begin(), rows.begin() + editCount);
}

// --- append_1m ---------------------------------------------------------------
// Ours: append(), ten typed field writes, post() per row on a fresh dataset
// with default settings (change log on). Plain: push_back of a copy of the
// struct, no reserve (the dataset does not know the count either). Text is
// shared with the source on both sides. Freeing the rows is not timed.

std::unique_ptr<DataSet> appendedDataSet()
{
    auto dataSet = std::make_unique<DataSet>();
    dataSet->setFieldDefs(bookingDefs());
    dataSet->createDataSet();
    appendRows(*dataSet, fixture->source, bigRows);
    return dataSet;
}

std::unique_ptr<std::vector<Booking>> appendedPlain()
{
    auto rows = std::make_unique<std::vector<Booking>>();
    for (const Booking &row : fixture->source)
        rows->push_back(row);
    return rows;
}

// Each side first fills and frees its rows once, untimed: the memory the
// rounds take is then the process's own, whoever held it last (the heap, or
// the column arrays' kept blocks), not pages the system hands out fresh.
void BM_AppendDataSet(benchmark::State &state)
{
    appendedDataSet().reset();
    for (auto _ : state) {
        std::unique_ptr<DataSet> dataSet = appendedDataSet();
        benchmark::DoNotOptimize(dataSet->recordCount());
        state.PauseTiming();
        dataSet.reset();
        state.ResumeTiming();
    }
}

void BM_AppendPlain(benchmark::State &state)
{
    appendedPlain().reset();
    for (auto _ : state) {
        std::unique_ptr<std::vector<Booking>> rows = appendedPlain();
        benchmark::DoNotOptimize(rows->data());
        state.PauseTiming();
        rows.reset();
        state.ResumeTiming();
    }
}

// --- sort_1m -----------------------------------------------------------------
// Ours: selecting the index "AGENCYNO;LASTNAME" on the loaded dataset, which
// builds the cursor's sorted row list (rows themselves stay where they are;
// equal keys keep stored order). Plain: std::stable_sort of a fresh copy of
// the structs with a two-key comparator (copying is not timed).

void BM_SortDataSet(benchmark::State &state)
{
    DataSet &dataSet = *fixture->big;
    for (auto _ : state) {
        dataSet.setIndexFieldNames(QStringLiteral("AGENCYNO;LASTNAME"));
        dataSet.first();
        benchmark::DoNotOptimize(dataSet.recordCount());
        state.PauseTiming();
        dataSet.setIndexFieldNames(QString());
        state.ResumeTiming();
    }
}

void BM_SortPlain(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<Booking> rows = fixture->bigPlain;
        state.ResumeTiming();
        std::stable_sort(rows.begin(), rows.end(), plainSortsBefore);
        benchmark::DoNotOptimize(rows.data());
        state.PauseTiming();
        rows = {};
        state.ResumeTiming();
    }
}

// --- filter_1m ---------------------------------------------------------------
// Ours: setting the filter text on the loaded dataset and turning Filtered
// on, which compiles the text and tests every row; the count of rows shown
// forces the work (turning it off again is not timed). Plain: the same
// condition written in C++, counted over the structs.

void BM_FilterDataSet(benchmark::State &state)
{
    DataSet &dataSet = *fixture->big;
    const QString text = QString::fromLatin1(filterText);
    for (auto _ : state) {
        dataSet.setFilter(text);
        dataSet.setFiltered(true);
        benchmark::DoNotOptimize(dataSet.recordCount());
        state.PauseTiming();
        dataSet.setFiltered(false);
        dataSet.setFilter(QString());
        state.ResumeTiming();
    }
}

void BM_FilterPlain(benchmark::State &state)
{
    for (auto _ : state) {
        int accepted = 0;
        for (const Booking &row : fixture->bigPlain) {
            if (plainFilter(row))
                ++accepted;
        }
        benchmark::DoNotOptimize(accepted);
    }
}

// --- locate_10k --------------------------------------------------------------
// Ours: locate("BOOKINGNO", key) for 10,000 keys; locate tests rows one by
// one in the cursor's order, so this runs on a 100,000-row dataset in stored
// order (on a million rows both sides would take minutes). Plain: std::find_if
// on the key over the same 100,000 structs.

void BM_LocateDataSet(benchmark::State &state)
{
    DataSet &dataSet = *fixture->small;
    const QString field = QStringLiteral("BOOKINGNO");
    for (auto _ : state) {
        int found = 0;
        for (qint64 key : fixture->locateKeys)
            found += dataSet.locate(field, {QVariant::fromValue<qlonglong>(key)}) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void BM_LocatePlain(benchmark::State &state)
{
    const auto begin = fixture->bigPlain.begin();
    const auto end = begin + locateRows;
    for (auto _ : state) {
        int found = 0;
        for (qint64 key : fixture->locateKeys) {
            const auto it = std::find_if(begin, end, [key](const Booking &row) {
                return row.bookingNo == key;
            });
            found += it != end ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

// --- findkey_10k -------------------------------------------------------------
// Ours: findKey for 10,000 keys on a clone of the million-row dataset indexed
// by "BOOKINGNO" (a binary search of the index). Plain: std::lower_bound on
// the structs sorted by the key. Building either order is not timed.

void BM_FindKeyDataSet(benchmark::State &state)
{
    DataSet clone;
    clone.cloneCursor(*fixture->big, true);
    clone.setIndexFieldNames(QStringLiteral("BOOKINGNO"));
    clone.first();
    for (auto _ : state) {
        int found = 0;
        for (qint64 key : fixture->findKeys)
            found += clone.findKey({QVariant::fromValue<qlonglong>(key)}) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
}

void BM_FindKeyPlain(benchmark::State &state)
{
    std::vector<Booking> rows = fixture->bigPlain;
    std::sort(rows.begin(), rows.end(),
              [](const Booking &a, const Booking &b) { return a.bookingNo < b.bookingNo; });
    for (auto _ : state) {
        int found = 0;
        for (qint64 key : fixture->findKeys) {
            const auto it = std::lower_bound(rows.begin(), rows.end(), key,
                                             [](const Booking &row, qint64 value) {
                                                 return row.bookingNo < value;
                                             });
            found += it != rows.end() && it->bookingNo == key ? 1 : 0;
        }
        benchmark::DoNotOptimize(found);
    }
}

// --- savepoint_10k -----------------------------------------------------------
// Both sides first edit 10,000 distinct rows of the million (amount and city;
// not timed). Ours: restoreSavePoint() back to the point taken before the
// edits, on the loaded dataset in stored order. Plain: undoing a vector of
// recorded edits (row, old amount, old city, whether the row was changed
// before), newest first, keeping a count of changed rows as the dataset keeps
// the rows' status and changeCount().

void BM_SavePointDataSet(benchmark::State &state)
{
    DataSet &dataSet = *fixture->big;
    dataSet.setIndexFieldNames(QString());
    Field &amount = dataSet.field(Amount);
    Field &city = dataSet.field(City);
    const QString edited = QStringLiteral("Edited");
    for (auto _ : state) {
        state.PauseTiming();
        const int point = dataSet.savePoint();
        for (int row : fixture->editRows) {
            dataSet.setRecNo(row + 1);
            dataSet.edit();
            amount.setAsCurrency(amount.asCurrency() + Currency::fromUnits(1));
            city.setAsString(edited);
            dataSet.post();
        }
        state.ResumeTiming();
        dataSet.restoreSavePoint(point);
        benchmark::DoNotOptimize(dataSet.changeCount());
    }
}

void BM_SavePointPlain(benchmark::State &state)
{
    struct Edit
    {
        size_t row;
        qint64 amount;
        QString city;
        bool changed;
    };
    std::vector<Booking> &rows = fixture->bigPlain;
    const QString edited = QStringLiteral("Edited");
    std::vector<Edit> log;
    int changedRows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (int index : fixture->editRows) {
            Booking &row = rows[size_t(index)];
            log.push_back({size_t(index), row.amount, row.city, row.changed});
            row.amount += Currency::Scale;
            row.city = edited;
            changedRows += row.changed ? 0 : 1;
            row.changed = true;
        }
        state.ResumeTiming();
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            Booking &row = rows[it->row];
            row.amount = it->amount;
            row.city = std::move(it->city);
            changedRows -= it->changed ? 0 : 1;
            row.changed = it->changed;
        }
        log.clear();
        benchmark::DoNotOptimize(rows.data());
        benchmark::DoNotOptimize(changedRows);
    }
}

// --- fieldbyname_lookup -------------------------------------------------------
// Ours: a million fieldByName() calls on a dataset of 40 fields, with names
// written in mixed case as module code writes them. Plain: the same names
// already upper-cased, looked up in a QHash of the upper-case names.

const char *const wideColumns[] = {
    "RESERVATIONNO",  "RESCARD_LINKNO",   "VENDOR_LINKNO",    "VENDORNAME",       "TRAVELCATEGORY_LINKNO",
    "CONFIRMATIONNUMBER", "STARTDATE",    "ENDDATE",          "RESDATE",          "RECORDLOCATOR",
    "SOURCEOFBOOKING", "DURATION",        "NOOFUNITS",        "NOOFPAX",          "CHARGEDAS",
    "TOTALBASE",      "TOTALTAX",         "TOTALCOMMISSION",  "TOTALTAXPERCENT",  "TOTALCOMMPERCENT",
    "ADJUSTMENTTYPE", "ADJUSTMENTAMT",    "CLIENTGSTAMT",     "COMMGSTAMT",       "VENDORCURRENCY",
    "VENDORBASEAMT",  "VENDORTAXAMT",     "VENDORCOMMAMT",    "AGENCYCONVRATE",   "INVOICEOUTOFKSP",
    "ALLOWMULTICURRENCY", "RESCONFSTATUS_LINKNO", "CALCTOTALAFTERADJUST", "FINALPYMNTDUEDATE", "DEPOSITDUEDATE",
    "ISSUEDTHROUGHARC", "SORTNO",         "AGENCY_LINKNO",    "GROUPID",          "LASTMODIFIEDDATE",
};

struct Lookups
{
    DataSet wide;
    std::vector<QString> mixedNames; // lookupCount names in mixed case
    QHash<QString, int> upperIndex;
    std::vector<QString> upperNames; // the same names, upper-cased
};

void buildLookups(Lookups &l)
{
    FieldDefs defs;
    for (const char *name : wideColumns)
        defs.add(QString::fromLatin1(name), ftLargeint);
    l.wide.setFieldDefs(defs);
    l.wide.createDataSet();
    int column = 0;
    for (const char *name : wideColumns)
        l.upperIndex.insert(QString::fromLatin1(name), column++);
    // Modules write "TotalBase", "totalbase", "TOTALBASE" alike; each spelling
    // is one string that the lookups share, as the literals of a module are.
    std::vector<QString> upperPool;
    std::vector<QString> mixedPool;
    for (const char *name : wideColumns) {
        const QString upper = QString::fromLatin1(name);
        for (const QString &mixed : {upper.toLower(), upper.left(1) + upper.mid(1).toLower(), upper}) {
            mixedPool.push_back(mixed);
            upperPool.push_back(upper);
        }
    }
    std::mt19937 random(11);
    for (int i = 0; i < lookupCount; ++i) {
        const size_t pick = random() % mixedPool.size();
        l.mixedNames.push_back(mixedPool[pick]);
        l.upperNames.push_back(upperPool[pick]);
    }
}

Lookups *lookups = nullptr;

void BM_FieldByNameDataSet(benchmark::State &state)
{
    const DataSet &wide = lookups->wide;
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &name : lookups->mixedNames)
            sum += wide.fieldByName(name).column();
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FieldByNamePlain(benchmark::State &state)
{
    const QHash<QString, int> &index = lookups->upperIndex;
    for (auto _ : state) {
        qint64 sum = 0;
        for (const QString &name : lookups->upperNames)
            sum += index.value(name, -1);
        benchmark::DoNotOptimize(sum);
    }
}

// --- field_handle --------------------------------------------------------------
// Ours: summing the BOOKINGNO column (qint64) of the loaded million rows
// through a field handle, row by row in the order shown, without moving the
// cursor. Plain: summing the same values held in a std::vector<qint64>.

void BM_FieldHandleDataSet(benchmark::State &state)
{
    DataSet &dataSet = *fixture->big;
    dataSet.setIndexFieldNames(QString());
    const FieldHandle bookingNo = dataSet.fieldHandle(QStringLiteral("BOOKINGNO"));
    for (auto _ : state) {
        const FieldHandle::Values values = bookingNo.values();
        qint64 sum = 0;
        for (int row = 0; row < values.count(); ++row)
            sum += values.asLargeInt(row);
        benchmark::DoNotOptimize(sum);
    }
}

void BM_FieldHandlePlain(benchmark::State &state)
{
    std::vector<qint64> values;
    for (const Booking &row : fixture->bigPlain)
        values.push_back(row.bookingNo);
    for (auto _ : state) {
        qint64 sum = 0;
        for (qint64 value : values)
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
}

BENCHMARK(BM_AppendDataSet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendPlain)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDataSet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortPlain)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterDataSet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterPlain)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocateDataSet)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LocatePlain)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKeyDataSet)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKeyPlain)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePointDataSet)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePointPlain)->Iterations(40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldByNameDataSet)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldByNamePlain)->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldHandleDataSet)->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FieldHandlePlain)->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!BenchReport::start(argc, argv, BenchReport::Turns::Interleaved))
        return 1;

    Fixture data;
    buildFixture(data);
    fixture = &data;
    Lookups names;
    buildLookups(names);
    lookups = &names;

    BenchReport::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    reporter.printRatio("append_1m", "BM_AppendDataSet", "BM_AppendPlain");
    reporter.printRatio("sort_1m", "BM_SortDataSet", "BM_SortPlain");
    reporter.printRatio("filter_1m", "BM_FilterDataSet", "BM_FilterPlain");
    reporter.printRatio("locate_10k", "BM_LocateDataSet", "BM_LocatePlain");
    reporter.printRatio("findkey_10k", "BM_FindKeyDataSet", "BM_FindKeyPlain");
    reporter.printRatio("savepoint_10k", "BM_SavePointDataSet", "BM_SavePointPlain");
    reporter.printRatio("fieldbyname_lookup", "BM_FieldByNameDataSet", "BM_FieldByNamePlain");
    reporter.printRatio("field_handle", "BM_FieldHandleDataSet", "BM_FieldHandlePlain");
    std::printf("memory per row: %.0f\n", data.dataSetBytesPerRow);
    std::printf("memory per row (vector of structs): %.0f (sizeof %zu)\n", data.plainBytesPerRow,
                sizeof(Booking));
    benchmark::Shutdown();
    return 0;
}
