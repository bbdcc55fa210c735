// The filter text of a dataset, as an agent types it: compiled against the
// fields and tested on every row. Beyond not crashing:
// - the rows a filter shows are the same whether the dataset tests its whole
//   row list at once or each row on its own (a record-filter handler forces
//   the second way), and both refuse the same filters;
// - a text that is refused keeps the dataset's filter and the rows it shows.
#include "data/currency.h"
#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "fuzzcheck.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QTime>

#include <memory>
#include <optional>

namespace {

FieldDefs rowFields()
{
    FieldDefs defs;
    defs.add("ADDRESSNO", ftLargeint);
    defs.add("ALARMMINOFFSET", ftInteger);
    defs.add("ACTTYPE_LINKNO", ftSmallint);
    defs.add("CITY", ftString, 40);
    defs.add("CODETYPE", ftString, 1);
    defs.add("NAME", ftMemo);
    defs.add("ISACTIVE", ftBoolean);
    defs.add("ISTODO", ftBoolean);
    defs.add("AMOUNT", ftCurrency);
    defs.add("RATE", ftFloat);
    defs.add("COMPLETIONDATE", ftDate);
    defs.add("ACTDATETIME", ftDateTime);
    defs.add("CREATEDATE", ftDateTime);
    defs.add("ZIP", ftTime);
    return defs;
}

struct Row
{
    qint64 id;
    std::optional<qint32> count;
    const char *name;
    std::optional<bool> active;
    std::optional<qint64> amountRaw;
    std::optional<double> rate;
    QDate start;
    QDateTime stamp;
};

void fill(DataSet &ds)
{
    ds.setFieldDefs(rowFields());
    ds.createDataSet();
    const Row rows[] = {
        {1, 7, "O'Hara", true, 125000, 1.5, QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC)},
        {2, -3, "smith", false, -1, -0.25, QDate(1899, 12, 30), QDateTime(QDate(2000, 1, 1), QTime(0, 0), Qt::UTC)},
        {3, std::nullopt, "", std::nullopt, std::nullopt, std::nullopt, QDate(), QDateTime()},
        {4, 2147483647, nullptr, true, 0, 1e300, QDate(9999, 12, 31), QDateTime(QDate(1, 1, 1), QTime(23, 59, 59), Qt::UTC)},
        {-9223372036854775807 - 1, -2147483647 - 1, "ÄÖÜ ß 12", false, 922337203685477580, 0.0, QDate(2024, 2, 29),
         QDateTime(QDate(2024, 2, 29), QTime(12, 0, 0, 999), Qt::UTC)},
        {9223372036854775807, 0, "2024-MAR-05", true, -922337203685477580, -1e-300, QDate(1970, 1, 1), QDateTime()},
        {7, 12, "T", std::nullopt, 50, 12.0, QDate(2024, 3, 5), QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
    };
    for (const Row &row : rows) {
        ds.append();
        ds.fieldByName("ADDRESSNO").setAsLargeInt(row.id);
        if (row.count) {
            ds.fieldByName("ALARMMINOFFSET").setAsInteger(*row.count);
            ds.fieldByName("ACTTYPE_LINKNO").setAsInteger(*row.count % 32768);
        }
        if (row.name) {
            ds.fieldByName("CITY").setAsString(QString::fromUtf8(row.name));
            ds.fieldByName("CODETYPE").setAsString(QString::fromUtf8(row.name).left(1));
            ds.fieldByName("NAME").setAsString(QString::fromUtf8(row.name).repeated(3));
        }
        if (row.active)
            {
            ds.fieldByName("ISACTIVE").setAsBoolean(*row.active);
            ds.fieldByName("ISTODO").setAsBoolean(!*row.active);
        }
        if (row.amountRaw)
            ds.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(*row.amountRaw));
        if (row.rate)
            ds.fieldByName("RATE").setAsFloat(*row.rate);
        if (row.start.isValid())
            ds.fieldByName("COMPLETIONDATE").setAsDateTime(row.start.startOfDay(Qt::UTC));
        if (row.stamp.isValid()) {
            ds.fieldByName("ACTDATETIME").setAsDateTime(row.stamp);
            ds.fieldByName("CREATEDATE").setAsDateTime(row.stamp.addSecs(-5400));
            ds.fieldByName("ZIP").setAsDateTime(QDateTime(QDate(1899, 12, 30), row.stamp.time(), Qt::UTC));
        }
        ds.post();
    }
}

/// The IDs the dataset shows, or the error message turning the filter on gave.
struct Shown
{
    QStringList ids;
    QString error;
    bool operator==(const Shown &) const = default;
    QString describe() const { return error.isEmpty() ? ids.join(u',') : QStringLiteral("error: ") + error; }
};

Shown shown(DataSet &ds)
{
    Shown result;
    for (ds.first(); !ds.eof(); ds.next())
        result.ids << ds.fieldByName("ADDRESSNO").asString();
    return result;
}

Shown filterOn(DataSet &ds, const QString &text)
{
    Shown result;
    try {
        ds.setFilter(text);
        ds.setFiltered(true);
        return shown(ds);
    } catch (const DataSetError &error) {
        result.error = error.message();
    }
    return result;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The first byte picks the case sensitivity, the rest is the typed text.
    const FilterOptions options = size > 0 && (data[0] & 1) ? FilterOptions(FilterOption::CaseInsensitive)
                                                            : FilterOptions();
    const QString text = size > 0 ? Fuzz::text(data + 1, size - 1) : QString();

    // Filled once: a filter changes what a cursor shows, never its rows. Each input starts unfiltered.
    static DataSet wholeList;
    static DataSet eachRow;
    static DataSet kept;
    if (!wholeList.isActive()) {
        fill(wholeList);
        fill(eachRow);
        eachRow.setOnFilterRecord([](DataSet &) { return true; });
        fill(kept);
    }
    for (DataSet *ds : {&wholeList, &eachRow, &kept}) {
        ds->setFiltered(false);
        ds->setFilter({});
        ds->setFilterOptions(options);
    }

    const Shown listed = filterOn(wholeList, text);
    const Shown tested = filterOn(eachRow, text);
    // Both refuse the same filters; the message may name another part of a top-level AND, since the
    // whole list is tested one part at a time.
    const bool sameAnswer = listed.error.isEmpty() == tested.error.isEmpty() && listed.ids == tested.ids;
    Fuzz::check(sameAnswer, "the whole-list and the per-row filter show the same rows",
                text + QStringLiteral("\nwhole list: ") + listed.describe() + QStringLiteral("\nper row: ") + tested.describe());

    // A text that does not compile keeps the filter in force and what it shows.
    const FieldDefs fields = rowFields();
    try {
        FilterExpression::compile(text, [&fields](const QString &name) { return fields.indexOf(name); });
        return 0;
    } catch (const DataSetError &) {
    }
    const QString before = QStringLiteral("ADDRESSNO > 1 and CITY <> 'smith'");
    const Shown shownBefore = filterOn(kept, before);
    try {
        kept.setFilter(text);
        Fuzz::check(false, "a text that does not compile is refused", text);
    } catch (const DataSetError &) {
        Fuzz::check(kept.filter() == before, "a refused filter text keeps the filter", text);
        Fuzz::check(kept.filtered(), "a refused filter text keeps the filter on", text);
        Fuzz::check(shown(kept) == shownBefore, "a refused filter text keeps the rows shown", text);
    }
    return 0;
}
