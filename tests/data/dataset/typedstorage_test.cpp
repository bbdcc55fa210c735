// Rows being added are written straight into their columns, the change log
// keeps replaced values in their stored form, and the filter tests whole row
// lists at once. What a caller sees must not tell any of that apart from
// writing, keeping and testing held values one by one.

#include "data/currency.h"
#include "data/dataset/column.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/fieldhandle.h"
#include "platform/exception.h"

#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

using namespace DataSetTest;

namespace {

// One field of every stored kind, with a nested level holding a blob.
FieldDefs everyKindDefs()
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("CODE", ftSmallint);
    defs.add("COUNT", ftInteger);
    defs.add("NAME", ftString, 8);
    defs.add("MEMO", ftMemo);
    defs.add("ISACTIVE", ftBoolean);
    defs.add("RATE", ftFloat);
    defs.add("AMOUNT", ftCurrency);
    defs.add("DAY", ftDate);
    defs.add("AT", ftTime);
    defs.add("STAMP", ftDateTime);
    defs.add("DATA", ftBlob);
    defs.add("ANY", ftUnknown);
    FieldDefs &notes = *defs.add("NOTES", ftDataSet).childDefs;
    notes.add("NOTENO", ftInteger);
    notes.add("BODY", ftBlob);
    return defs;
}

QVariantList rowValues(const DataSet &dataSet)
{
    QVariantList values;
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        if (dataSet.field(i).dataType() != ftDataSet)
            values << dataSet.field(i).value();
    }
    return values;
}

std::vector<QVariantList> allRows(DataSet &dataSet)
{
    std::vector<QVariantList> rows;
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        rows.push_back(rowValues(dataSet));
    return rows;
}

void fillRow(DataSet &dataSet, qint64 id, int variant)
{
    dataSet.fieldByName("ID").setAsLargeInt(id);
    dataSet.fieldByName("CODE").setAsInteger(variant - 3);
    dataSet.fieldByName("COUNT").setAsLargeInt(100000 + variant);
    dataSet.fieldByName("NAME").setAsString(QStringLiteral("Name%1").arg(variant));
    dataSet.fieldByName("MEMO").setAsString(QStringLiteral("memo %1").arg(variant));
    dataSet.fieldByName("ISACTIVE").setAsBoolean(variant % 2 == 0);
    dataSet.fieldByName("RATE").setAsFloat(0.25 * variant);
    dataSet.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(12345 * variant));
    dataSet.fieldByName("DAY").setValue(QDate(2024, 2, 1 + variant));
    dataSet.fieldByName("AT").setValue(QTime(10, variant, 30, 5));
    dataSet.fieldByName("STAMP").setAsDateTime(
        QDateTime(QDate(2023, 12, 31), QTime(23, 59, variant), Qt::UTC));
    dataSet.fieldByName("DATA").setValue(QByteArray("\x00\x01", 2) + QByteArray::number(variant));
    dataSet.fieldByName("ANY").setValue(QStringLiteral("any%1").arg(variant));
}

} // namespace

TEST(DataSetTypedStorage, typed_writes_while_adding_read_back_as_held_values_and_post_unchanged)
{
    DataSet data;
    data.setFieldDefs(everyKindDefs());
    data.createDataSet();
    RecordingObserver observer;
    data.addObserver(&observer);

    data.append();
    fillRow(data, 7, 4);
    // Thirteen fields written, each heard while the row is still unposted.
    EXPECT_EQ(observer.notices.filter("edited:").size(), 13);
    const QVariantList unposted = rowValues(data);
    EXPECT_EQ(unposted[0], QVariant::fromValue<qlonglong>(7));
    EXPECT_EQ(unposted[1], QVariant(1));
    EXPECT_EQ(unposted[2], QVariant(100004));
    EXPECT_EQ(unposted[3], QVariant(QStringLiteral("Name4")));
    EXPECT_EQ(unposted[5], QVariant(true));
    EXPECT_EQ(unposted[6], QVariant(1.0));
    EXPECT_EQ(unposted[7], QVariant::fromValue(Currency::fromRaw(49380)));
    EXPECT_EQ(unposted[8], QVariant(QDate(2024, 2, 5)));
    EXPECT_EQ(data.recordCount(), 0);
    EXPECT_EQ(data.updateStatus(), UpdateStatus::Inserted);
    data.post();
    EXPECT_EQ(rowValues(data), unposted);
    EXPECT_EQ(data.recordCount(), 1);

    // A value out of range fails and leaves the row being added as it was.
    data.append();
    data.fieldByName("ID").setAsLargeInt(8);
    EXPECT_THROW(data.fieldByName("CODE").setAsInteger(40000), ConversionError);
    EXPECT_THROW(data.fieldByName("COUNT").setAsLargeInt(qint64(1) << 40), ConversionError);
    EXPECT_TRUE(data.fieldByName("CODE").isNull());
    // A text longer than the field is refused, never cut; an invalid date is NULL.
    EXPECT_THROW(data.fieldByName("NAME").setAsString("abcdefghijk"), ConversionError);
    EXPECT_TRUE(data.fieldByName("NAME").isNull());
    data.fieldByName("NAME").setAsString("abcdefgh");
    data.fieldByName("DAY").setValue(QDate(2024, 1, 1));
    data.fieldByName("DAY").setValue(QDate());
    EXPECT_EQ(data.fieldByName("NAME").asString(), "abcdefgh");
    EXPECT_TRUE(data.fieldByName("DAY").isNull());
    data.cancel();
    EXPECT_EQ(data.recordCount(), 1);

    // The slot given back by the cancel starts the next row empty.
    data.append();
    EXPECT_TRUE(data.fieldByName("NAME").isNull());
    EXPECT_TRUE(data.fieldByName("ID").isNull());
    data.cancel();

    data.fieldByName("ID").setReadOnly(true);
    data.append();
    EXPECT_THROW(data.fieldByName("ID").setAsLargeInt(9), DataSetError);
    data.cancel();
    data.removeObserver(&observer);
}

TEST(DataSetTypedStorage, typed_writes_land_in_the_rows_of_the_parent_the_nested_cursor_follows_now)
{
    DataSet data;
    data.setFieldDefs(everyKindDefs());
    data.createDataSet();
    DataSet notes;
    notes.setDataSetField(&data.fieldByName("NOTES"));
    // Each parent's nested rows are a table of their own; the nested cursor's fields write into the one of
    // the parent it stands under at the time of the write.
    for (qint64 id : {1, 2, 3}) {
        data.append();
        data.fieldByName("ID").setAsLargeInt(id);
        data.post();
    }
    const struct
    {
        int parent;
        int noteNo;
    } writes[] = {{1, 10}, {2, 20}, {1, 11}, {3, 30}, {2, 21}};
    for (const auto &write : writes) {
        data.setRecNo(write.parent);
        notes.append();
        notes.fieldByName("NOTENO").setAsInteger(write.noteNo);
        notes.post();
    }
    const QStringList expected[] = {{"10", "11"}, {"20", "21"}, {"30"}};
    for (int parent = 1; parent <= 3; ++parent) {
        SCOPED_TRACE(parent);
        data.setRecNo(parent);
        EXPECT_EQ(column(notes, "NOTENO"), expected[parent - 1]);
    }

    // A dataset made again writes into its new rows.
    data.close();
    data.createDataSet();
    data.append();
    data.fieldByName("ID").setAsLargeInt(4);
    data.post();
    EXPECT_EQ(column(data, "ID"), QStringList{"4"});
}

TEST(DataSetTypedStorage, required_and_unique_checks_see_the_values_of_the_row_being_added)
{
    DataSet people;
    FieldDefs defs;
    defs.add("ID", ftLargeint, 0, true);
    defs.add("NAME", ftString, 20);
    people.setFieldDefs(defs);
    people.createDataSet();
    people.addIndex("byId", "ID", IndexOption::Unique);
    appendPerson(people, 1, "Ann");

    people.append();
    people.fieldByName("NAME").setAsString("Bob");
    EXPECT_THROW(people.post(), DataSetError);
    people.fieldByName("ID").setAsLargeInt(1);
    EXPECT_THROW(people.post(), DataSetError);
    people.fieldByName("ID").setAsLargeInt(2);
    people.post();
    EXPECT_EQ(column(people, "NAME"), (QStringList{"Ann", "Bob"}));
}

TEST(DataSetTypedStorage, save_points_give_back_every_kind_of_value_exactly)
{
    DataSet data;
    data.setFieldDefs(everyKindDefs());
    data.createDataSet();
    for (int i = 0; i < 4; ++i) {
        data.append();
        fillRow(data, i + 1, i);
        data.post();
    }
    data.append();
    data.fieldByName("ID").setAsLargeInt(5); // every other field NULL
    data.post();
    data.mergeChangeLog();
    const std::vector<QVariantList> loaded = allRows(data);

    const int point = data.savePoint();
    // Values replaced by new ones, by NULLs, NULLs by values, and a row
    // edited twice, the second time back to its loaded values.
    data.first();
    data.edit();
    fillRow(data, 1, 9);
    data.post();
    data.next();
    data.edit();
    for (int i = 1; i < data.fieldCount(); ++i) {
        if (data.field(i).dataType() != ftDataSet)
            data.field(i).clear();
    }
    data.post();
    data.last();
    data.edit();
    fillRow(data, 5, 6);
    data.post();
    data.first();
    data.edit();
    fillRow(data, 1, 0);
    data.post();
    EXPECT_EQ(data.updateStatus(), UpdateStatus::Unmodified);
    const int middle = data.savePoint();
    data.setRecNo(3);
    data.edit();
    data.fieldByName("DATA").setValue(QByteArray("changed"));
    data.fieldByName("ANY").setValue(42);
    data.post();

    data.restoreSavePoint(middle);
    data.setRecNo(3);
    EXPECT_EQ(rowValues(data), loaded[2]);
    data.restoreSavePoint(point);
    EXPECT_EQ(allRows(data), loaded);
    EXPECT_EQ(data.changeCount(), 0);

    // Edits after the undo log their own replaced values again.
    data.first();
    data.edit();
    data.fieldByName("MEMO").setAsString("again");
    data.post();
    EXPECT_EQ(data.fieldByName("MEMO").oldValue(), loaded[0][4]);
    data.cancelUpdates();
    EXPECT_EQ(allRows(data), loaded);
}

TEST(DataSetTypedStorage, restoring_a_nested_level_keeps_later_changes_of_the_parent_level)
{
    DataSet data;
    data.setFieldDefs(everyKindDefs());
    data.createDataSet();
    data.append();
    fillRow(data, 1, 1);
    data.post();
    DataSet notes;
    notes.setDataSetField(&data.fieldByName("NOTES"));
    for (int i = 1; i <= 2; ++i) {
        notes.append();
        notes.fieldByName("NOTENO").setAsInteger(i);
        notes.fieldByName("BODY").setValue(QByteArray("body") + QByteArray::number(i));
        notes.post();
    }
    data.mergeChangeLog();

    const int point = notes.savePoint();
    // Parent and nested edits interleave in the log; the parent's binary and
    // untyped values must survive the nested level's undo.
    notes.first();
    notes.edit();
    notes.fieldByName("BODY").setValue(QByteArray("nested edit"));
    notes.post();
    data.edit();
    data.fieldByName("DATA").setValue(QByteArray("parent edit"));
    data.fieldByName("ANY").setValue(QDate(2020, 1, 2));
    data.post();
    notes.last();
    notes.edit();
    notes.fieldByName("BODY").clear();
    notes.post();
    data.edit();
    data.fieldByName("NAME").setAsString("Renamed");
    data.post();

    notes.restoreSavePoint(point);
    QList<QByteArray> bodies;
    for (notes.first(); !notes.eof(); notes.next())
        bodies << notes.fieldByName("BODY").value().toByteArray();
    EXPECT_EQ(bodies, (QList<QByteArray>{"body1", "body2"}));
    EXPECT_EQ(data.fieldByName("DATA").value(), QVariant(QByteArray("parent edit")));
    EXPECT_EQ(data.fieldByName("ANY").value(), QVariant(QDate(2020, 1, 2)));
    EXPECT_EQ(data.fieldByName("NAME").asString(), "Renamed");

    data.cancelUpdates();
    EXPECT_EQ(data.fieldByName("DATA").value(), QVariant(QByteArray("\x00\x01", 2) + "1"));
    EXPECT_EQ(data.fieldByName("ANY").value(), QVariant(QStringLiteral("any1")));
    EXPECT_EQ(data.fieldByName("NAME").asString(), "Name1");
}

TEST(DataSetTypedStorage, filter_parts_after_an_unknown_one_are_still_evaluated)
{
    // A row's AND goes on past an unknown part, so a later part that cannot
    // be evaluated raises even when no row could be accepted.
    DataSet data;
    FieldDefs defs;
    defs.add("CODE", ftSmallint);
    defs.add("ISACTIVE", ftBoolean);
    defs.add("CITY", ftString, 20);
    data.setFieldDefs(defs);
    data.createDataSet();
    for (const char *city : {"Oslo", "Rome"}) {
        data.append();
        data.fieldByName("ISACTIVE").setAsBoolean(true);
        data.fieldByName("CITY").setAsString(city);
        data.post();
    }
    data.setFilter("CODE = 6 AND CITY = 'Rome' AND ISACTIVE = 'maybe'");
    EXPECT_THROW(data.setFiltered(true), DataSetError);
    data.setFiltered(false);

    // A false part stops the row there, as before.
    data.setFilter("CITY = 'Paris' AND ISACTIVE = 'maybe'");
    data.setFiltered(true);
    EXPECT_EQ(data.recordCount(), 0);
    data.setFiltered(false);

    data.setFilter("CODE IS NULL AND ISACTIVE = 1 AND CITY <> 'Oslo'");
    data.setFiltered(true);
    EXPECT_EQ(column(data, "CITY"), (QStringList{"Rome"}));
}


TEST(DataSetTypedStorage, null_cells_stay_apart_from_set_ones_as_a_table_grows_and_reuses_its_slots)
{
    DataSet people;
    createPeople(people);
    // Every third row leaves NAME NULL; the rows run well past the slots a column first has room for.
    const auto nameOf = [](int id) { return id % 3 == 0 ? QString() : QStringLiteral("P%1").arg(id); };
    const auto expected = [&](const std::vector<int> &ids) {
        QStringList names;
        for (int id : ids)
            names << (id % 3 == 0 ? QStringLiteral("<null>") : nameOf(id));
        return names;
    };
    const auto names = [&] {
        QStringList shown;
        for (people.first(); !people.eof(); people.next()) {
            const Field &name = people.fieldByName("NAME");
            shown << (name.isNull() ? QStringLiteral("<null>") : name.asString());
        }
        return shown;
    };
    std::vector<int> ids;
    const auto appendPeople = [&](int first, int last) {
        for (int id = first; id <= last; ++id) {
            people.append();
            people.fieldByName("ID").setAsLargeInt(id);
            if (!nameOf(id).isNull())
                people.fieldByName("NAME").setAsString(nameOf(id));
            people.post();
            ids.push_back(id);
        }
    };
    appendPeople(1, 150);
    EXPECT_EQ(names(), expected(ids));

    // Rows removed for good free their slots; new rows taking them start NULL throughout.
    people.mergeChangeLog();
    for (people.first(); !people.eof();) {
        if (people.fieldByName("ID").asLargeInt() % 2 == 0)
            people.deleteRow();
        else
            people.next();
    }
    people.mergeChangeLog();
    std::erase_if(ids, [](int id) { return id % 2 == 0; });
    appendPeople(151, 230);
    EXPECT_EQ(names(), expected(ids));
    for (people.first(); !people.eof(); people.next())
        EXPECT_TRUE(people.fieldByName("AMOUNT").isNull());
}

TEST(DataSetTypedStorage, cells_of_a_long_table_filled_row_by_row_start_null_and_zero)
{
    // Columns get room ahead of the rows and give their cells out a stretch at a time; memory a large
    // table freed before is handed out again, so unwritten cells would show its values. At this many
    // rows the text column's block is a large one, which the next large table takes over as it was.
    constexpr int rows = 180'000;
    static_assert(rows * sizeof(QString) >= CellArray<QString>::LargeCellBytes);
    {
        DataSet before;
        createPeople(before);
        for (int id = 1; id <= rows; ++id) {
            before.append();
            before.fieldByName("ID").setAsLargeInt(id);
            before.fieldByName("NAME").setAsString(QStringLiteral("Before %1").arg(id));
            before.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(-1));
            before.post();
        }
    }
    DataSet people;
    createPeople(people);
    qint64 expectedSum = 0;
    for (int id = 1; id <= rows; ++id) {
        people.append();
        people.fieldByName("ID").setAsLargeInt(id);
        if (id % 7 == 0) {
            people.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(id));
            expectedSum += id;
        }
        if (id % 5 == 0)
            people.fieldByName("NAME").setAsString(QStringLiteral("P%1").arg(id));
        people.post();
    }
    int wrongCells = 0;
    int id = 0;
    for (people.first(); !people.eof(); people.next()) {
        ++id;
        const bool amountNull = people.fieldByName("AMOUNT").isNull();
        const Field &name = people.fieldByName("NAME");
        const QString expectedName = id % 5 == 0 ? QStringLiteral("P%1").arg(id) : QString();
        if (amountNull != (id % 7 != 0) || name.isNull() != expectedName.isNull() || name.asString() != expectedName)
            ++wrongCells;
    }
    EXPECT_EQ(id, rows);
    EXPECT_EQ(wrongCells, 0);
    const FieldHandle::Values amounts = people.fieldHandle("AMOUNT").values();
    qint64 sum = 0;
    for (int row = 0; row < amounts.count(); ++row)
        sum += amounts.asCurrency(row).raw();
    EXPECT_EQ(sum, expectedSum);
}
