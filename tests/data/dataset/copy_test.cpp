/*
 * Tests the functions that copy, move, empty, refill and snapshot datasets. The record copies map
 * target fields to source fields, convert the values and append one row to the target. The
 * whole-dataset functions differ in what becomes of the change log and of other cursors: a client
 * copy turns the shown rows into unchanged data, a snapshot carries the log along, and a move
 * closes its source. Most tests therefore check the rows, the change count and which cursors are
 * still active, often on both sides.
 */
#include "copytesthelpers.h"
#include "data/dataset/datasetcopy.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/loadedrows.h"
#include "data/dataset/table.h"
#include "data/parsestr.h"
#include "datasettesthelpers.h"

#include <QMutex>

#include <gtest/gtest.h>

#include <thread>

using namespace CopyTest;
using namespace DataSetTest;

namespace {

// Leaves the dataset open and empty. The definitions have to be set first, because createDataSet
// builds the fields from them.
void createWith(DataSet &dataSet, const FieldDefs &defs)
{
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

// People 1 A, 2 B, 3 C loaded, then: A renamed A1, B deleted, 4 D appended.
void changedPeople(DataSet &people)
{
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    appendPerson(people, 3, "C");
    // Merging here makes A, B and C the loaded rows, so exactly three changes follow: one modify,
    // one delete and one insert.
    people.mergeChangeLog();
    people.first();
    people.edit();
    people.fieldByName("NAME").setAsString("A1");
    people.post();
    // The post leaves the cursor on A1, so one step reaches B, which is then deleted.
    people.next();
    people.deleteRow();
    appendPerson(people, 4, "D");
}

} // namespace

// The prefix loses one character at a time from its end: for PX the names tried are PX_NAME, then
// P_NAME, then NAME.
TEST(CopyDatasetRecord, finds_a_prefixed_source_field_by_shortening_the_prefix)
{
    struct Case
    {
        const char *name;
        QStringList sourceFields;
        QString prefix;
        QString copiedFrom; // empty: the field is not found
    };
    const Case cases[] = {
        {"full prefix first", {"NAME", "P_NAME", "PX_NAME"}, "PX", "PX_NAME"},
        {"shortened prefix", {"NAME", "P_NAME"}, "PX", "P_NAME"},
        {"plain name last", {"NAME"}, "PX", "NAME"},
        {"no prefix", {"NAME", "PX_NAME"}, "", "NAME"},
        {"names ignore case", {"px_name"}, "PX", "px_name"},
        {"not found", {"PXNAME", "X_NAME"}, "PX", ""},
        {"not found without prefix", {"PX_NAME"}, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FieldDefs sourceDefs;
        for (const QString &name : c.sourceFields)
            sourceDefs.add(name, ftString, 20);
        DataSet source;
        createWith(source, sourceDefs);
        source.append();
        // Each field holds its own name as its value, so the copied text tells which field was
        // picked.
        for (const QString &name : c.sourceFields)
            source.fieldByName(name).setAsString(name);
        source.post();
        FieldDefs targetDefs;
        targetDefs.add("NAME", ftString, 20);
        DataSet target;
        createWith(target, targetDefs);

        const QString error = errorOf([&] { CopyDatasetRecord(source, target, nullptr, {}, false, false, c.prefix); });
        if (c.copiedFrom.isEmpty()) {
            // The prefix and the field name are joined by a space, so with an empty prefix the
            // message has two spaces before NAME.
            EXPECT_EQ(error, "CopyDatasetRecord: Field Not Found: " + c.prefix + " NAME");
            // The fields are resolved before a row is appended, so a failed lookup leaves no
            // half-filled record.
            EXPECT_TRUE(target.isEmpty());
        } else {
            EXPECT_EQ(error, "");
            EXPECT_EQ(target.fieldByName("NAME").asString(), c.copiedFrom);
        }
    }
}

TEST(CopyDatasetRecord, builds_the_field_map_once_from_include_and_exclude_lists)
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    defs.add("NOTE", ftMemo);
    // A nested dataset is not a value that can be copied, so this field gets -1 in each map built
    // here.
    defs.add("Details", ftDataSet).childDefs->add("X", ftInteger);
    DataSet source;
    createWith(source, defs);
    source.append();
    source.fieldByName("ID").setAsLargeInt(7);
    source.fieldByName("NAME").setAsString("Ann");
    source.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(3));
    source.fieldByName("NOTE").setAsString("note");
    source.post();
    DataSet target;
    createWith(target, defs);

    ParseStr exclude;
    exclude.Parse(" note ,AMOUNT", u',');
    // Passed in empty, it is filled by the first call and can then be handed to later calls to
    // skip the name lookup.
    std::vector<int> map;
    CopyDatasetRecord(source, target, &exclude, " id, Name ,AMOUNT", false, false, {}, &map);
    // Both sides have the same fields, so a copied field maps to its own number. ID and NAME match
    // in spite of the spaces and letter case in the list; AMOUNT is in both lists and the
    // exclusion wins.
    EXPECT_EQ(map, (std::vector<int>{0, 1, -1, -1, -1}));
    EXPECT_EQ(target.fieldByName("ID").asLargeInt(), 7);
    EXPECT_EQ(target.fieldByName("NAME").asString(), "Ann");
    EXPECT_TRUE(target.fieldByName("AMOUNT").isNull());
    EXPECT_TRUE(target.fieldByName("NOTE").isNull());

    // A kept map is used as it is; a new one without lists leaves out only the nested field.
    CopyDatasetRecord(source, target, nullptr, {}, false, false, {}, &map);
    EXPECT_TRUE(target.fieldByName("NOTE").isNull());
    std::vector<int> everything;
    CopyDatasetRecord(source, target, nullptr, {}, false, false, {}, &everything);
    EXPECT_EQ(everything, (std::vector<int>{0, 1, 2, 3, -1}));
    EXPECT_EQ(target.fieldByName("NOTE").asString(), "note");
    // Two entries for five fields: a map that does not cover the whole record is refused instead
    // of being taken as partial.
    std::vector<int> shortMap{0, 1};
    EXPECT_EQ(errorOf([&] { CopyDatasetRecord(source, target, nullptr, {}, false, false, {}, &shortMap); }),
              "CopyDatasetRecord: Invalid FieldMap");
    // The columns run from 0 to 4, so 9 points past the end.
    std::vector<int> outOfRange{0, 1, 2, 3, 9};
    EXPECT_EQ(errorOf([&] { CopyDatasetRecord(source, target, nullptr, {}, false, false, {}, &outOfRange); }),
              "CopyDatasetRecord: Invalid FieldMap");
    // Three calls succeeded with one row each; the two refused maps appended nothing.
    EXPECT_EQ(target.recordCount(), 3);
}

// Whether a record counts as empty is decided from the values to be copied, so a single amount is
// enough to have it appended.
TEST(CopyDatasetRecord, appends_an_all_null_record_only_when_forced_or_nulls_count_as_empty)
{
    struct Case
    {
        const char *name;
        bool sourceHasValue;
        bool force;
        bool nullsAsEmpty;
        bool appended;
    };
    const Case cases[] = {
        {"all null", false, false, false, false},
        {"all null, forced", false, true, false, true},
        {"all null, nulls as empty", false, false, true, true},
        {"one value", true, false, false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet source;
        createPeople(source);
        source.append();
        if (c.sourceHasValue)
            source.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(1));
        source.post();
        DataSet target;
        createPeople(target);
        // The result is true even where no row is appended, so callers cannot use it to tell
        // whether the target grew.
        EXPECT_TRUE(CopyDatasetRecord(source, target, nullptr, {}, c.force, c.nullsAsEmpty));
        EXPECT_EQ(target.recordCount(), c.appended ? 1 : 0);
    }
}

// The source and target types differ on purpose in nearly every column. Both passes must give the
// same values and differ only in whether missing text arrives as null or as empty.
TEST(CopyDatasetRecord, converts_each_value_by_the_target_type)
{
    FieldDefs sourceDefs;
    sourceDefs.add("TEXT", ftInteger);
    sourceDefs.add("NULLTEXT", ftString, 5);
    sourceDefs.add("MEMO", ftString, 5);
    sourceDefs.add("BIG", ftString, 30);
    sourceDefs.add("REAL", ftString, 5);
    sourceDefs.add("NOREAL", ftDate);
    sourceDefs.add("NULLREAL", ftFloat);
    sourceDefs.add("WHEN", ftDateTime);
    FieldDefs targetDefs;
    targetDefs.add("TEXT", ftString, 10);
    targetDefs.add("NULLTEXT", ftWideString, 10);
    targetDefs.add("MEMO", ftMemo);
    targetDefs.add("BIG", ftLargeint);
    targetDefs.add("REAL", ftFloat);
    targetDefs.add("NOREAL", ftFloat);
    targetDefs.add("NULLREAL", ftFloat);
    targetDefs.add("WHEN", ftDate);
    DataSet source;
    createWith(source, sourceDefs);
    source.append();
    source.fieldByName("TEXT").setAsInteger(42);
    // This is 2 to the power of 53 plus 1, which a double cannot hold: a conversion through
    // floating point would end in 992.
    source.fieldByName("BIG").setAsString("9007199254740993");
    source.fieldByName("REAL").setAsString("2.5");
    source.fieldByName("NOREAL").setAsDateTime(QDateTime(QDate(2024, 1, 2), QTime(), Qt::UTC));
    source.fieldByName("WHEN").setAsDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8), Qt::UTC));
    source.post();

    for (const bool nullsAsEmpty : {false, true}) {
        SCOPED_TRACE(nullsAsEmpty ? "nulls as empty" : "nulls stay null");
        DataSet target;
        createWith(target, targetDefs);
        CopyDatasetRecord(source, target, nullptr, {}, false, nullsAsEmpty);
        EXPECT_EQ(target.fieldByName("TEXT").asString(), "42");
        EXPECT_EQ(target.fieldByName("NULLTEXT").isNull(), !nullsAsEmpty);
        // Null text also reads as an empty string, so only the isNull checks tell the two passes
        // apart.
        EXPECT_EQ(target.fieldByName("NULLTEXT").asString(), "");
        EXPECT_EQ(target.fieldByName("MEMO").isNull(), !nullsAsEmpty);
        EXPECT_EQ(target.fieldByName("BIG").asLargeInt(), 9007199254740993LL);
        EXPECT_EQ(target.fieldByName("REAL").asFloat(), 2.5);
        // A date has no conversion to a float here: the result is 0.0 and not null, although the
        // source holds a real date.
        EXPECT_FALSE(target.fieldByName("NOREAL").isNull());
        EXPECT_EQ(target.fieldByName("NOREAL").asFloat(), 0.0);
        // Treating nulls as empty applies to text and memo fields; a null number stays null in
        // both passes.
        EXPECT_TRUE(target.fieldByName("NULLREAL").isNull());
        // A date target keeps 6 May and drops the time 07:08.
        EXPECT_EQ(target.fieldByName("WHEN").value(), QVariant(QDate(2024, 5, 6)));
    }
}

TEST(CopyDatasetRecord, copies_values_of_the_same_type_unchanged_and_nulls_as_null)
{
    FieldDefs defs;
    defs.add("KEY", ftLargeint);
    defs.add("WHEN", ftDateTime);
    defs.add("DAY", ftDate);
    defs.add("FLAG", ftBoolean);
    defs.add("AMOUNT", ftCurrency);
    defs.add("NAME", ftString, 10);
    defs.add("NOTE", ftString, 10);
    DataSet source;
    createWith(source, defs);
    source.append();
    source.fieldByName("KEY").setAsLargeInt(9007199254740993LL);
    // Includes milliseconds, so a copy that went through a coarser format would show a difference.
    source.fieldByName("WHEN").setAsDateTime(QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9, 10)));
    source.fieldByName("DAY").setValue(QDate(1899, 12, 30));
    source.fieldByName("FLAG").setAsBoolean(true);
    source.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(-12345));
    source.fieldByName("NAME").setAsString("Ann Smith");
    source.post();
    // A second row with no values at all, to check that a null of each type stays null.
    source.append();
    source.post();

    DataSet target;
    createWith(target, defs);
    // The copy is forced because the second row is entirely null and would otherwise be left out,
    // making the count 1.
    for (source.first(); !source.eof(); source.next())
        CopyDatasetRecord(source, target, nullptr, {}, true, false);
    ASSERT_EQ(target.recordCount(), 2);
    source.first();
    target.first();
    // Both cursors advance together, so row n of the target is compared with row n of the source.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < defs.count(); ++column) {
            SCOPED_TRACE(QStringLiteral("row %1, %2").arg(row).arg(defs.at(column).name).toStdString());
            EXPECT_EQ(target.fieldOfColumn(column).isNull(), source.fieldOfColumn(column).isNull());
            EXPECT_EQ(target.fieldOfColumn(column).value(), source.fieldOfColumn(column).value());
        }
        source.next();
        target.next();
    }
}

TEST(CopyDatasetRecord, a_null_clears_what_the_new_row_was_given_and_observers_hear_of_every_copied_field)
{
    DataSet source;
    createPeople(source);
    appendPerson(source, 7, QString());
    source.edit();
    // Cleared explicitly, so the name is null and does not depend on how a null QString was
    // stored.
    source.fieldByName("NAME").clear();
    source.post();
    // Runs with and without an observer, since the rows must come out the same whether or not
    // anyone listens.
    for (const bool observed : {false, true}) {
        SCOPED_TRACE(observed ? "observed" : "not observed");
        DataSet target;
        createPeople(target);
        // Gives each new row a name before the values are copied. A copy that skipped nulls would
        // leave this default in place.
        target.setAfterInsert([](DataSet &row) { row.fieldByName("NAME").setAsString("default"); });
        RecordingObserver observer;
        if (observed)
            target.addObserver(&observer);
        // Filled by the first copy and then turned into the list of copied pairs for the second,
        // so the two calls cannot be swapped.
        std::vector<int> map;
        CopyDatasetRecord(source, target, nullptr, {}, false, false, {}, &map);
        // The kept map and its list of copied pairs go the same way.
        CopyMappedRecord(source, target, CopiedFields(map, source.fieldCount()));

        ASSERT_EQ(target.recordCount(), 2);
        for (target.first(); !target.eof(); target.next()) {
            EXPECT_EQ(target.fieldByName("ID").asLargeInt(), 7);
            EXPECT_TRUE(target.fieldByName("NAME").isNull());
            EXPECT_TRUE(target.fieldByName("AMOUNT").isNull());
        }
        // Two rows with one notice for the default name and three for the copied fields make 8.
        // Nulls are announced too; without an observer nothing is recorded.
        EXPECT_EQ(observer.notices.filter("edited:").size(), observed ? 2 * (1 + 3) : 0);
    }
}

// Fills text, bytes and date-time columns, empties the dataset, then adds as many rows again with
// just a key. A value showing up in another column can only come from a freed row.
TEST(EmptyDataSet, leaves_no_value_of_the_freed_rows_in_rows_added_after)
{
    FieldDefs defs;
    defs.add("KEY", ftLargeint);
    defs.add("NAME", ftString, 10);
    defs.add("BLOB", ftBlob);
    defs.add("WHEN", ftDateTime);
    DataSet rows;
    createWith(rows, defs);
    for (int key = 1; key <= 3; ++key) {
        rows.append();
        rows.fieldByName("KEY").setAsLargeInt(key);
        rows.fieldByName("NAME").setAsString(QStringLiteral("N%1").arg(key));
        rows.fieldByName("BLOB").setValue(QByteArray("bytes"));
        rows.fieldByName("WHEN").setAsDateTime(QDateTime(QDate(2024, 1, key), QTime(8, 0)));
        rows.post();
    }
    // Settles the inserts first, so the rows are emptied as loaded data and not as pending
    // changes.
    rows.mergeChangeLog();
    emptyDataSet(rows);
    EXPECT_TRUE(rows.isEmpty());
    for (int key = 1; key <= 3; ++key) {
        rows.append();
        rows.fieldByName("KEY").setAsLargeInt(10 + key);
        rows.post();
    }
    ASSERT_EQ(rows.recordCount(), 3);
    for (rows.first(); !rows.eof(); rows.next()) {
        EXPECT_TRUE(rows.fieldByName("NAME").isNull());
        EXPECT_TRUE(rows.fieldByName("BLOB").isNull());
        EXPECT_TRUE(rows.fieldByName("WHEN").isNull());
    }
}

TEST(EmptyDataSet, bookmarks_do_not_find_the_rows_added_after_and_a_clones_pending_insert_stays)
{
    FieldDefs defs;
    defs.add("KEY", ftLargeint);
    DataSet rows;
    createWith(rows, defs);
    const auto addRow = [&rows](qint64 key) {
        rows.append();
        rows.fieldByName("KEY").setAsLargeInt(key);
        rows.post();
    };
    for (qint64 key = 1; key <= 3; ++key)
        addRow(key);
    rows.setRecNo(2);
    // Marks the row with key 2. After refilling, key 12 is in that position, and the bookmark must
    // not be taken for it.
    const Bookmark second = rows.bookmark();
    emptyDataSet(rows);
    for (qint64 key = 11; key <= 13; ++key)
        addRow(key);
    EXPECT_FALSE(rows.bookmarkValid(second));
    EXPECT_EQ(column(rows, "KEY"), (QStringList{"11", "12", "13"}));

    DataSet clone;
    clone.cloneCursor(rows, true);
    // The insert is still pending in the clone when the rows are emptied through the other cursor.
    // It belongs to no stored row yet, so it survives and its post adds the only row.
    clone.append();
    clone.fieldByName("KEY").setAsLargeInt(20);
    emptyDataSet(rows);
    EXPECT_TRUE(rows.isEmpty());
    clone.post();
    EXPECT_EQ(column(rows, "KEY"), QStringList{"20"});
}

TEST(CopyToClientDataset, gives_the_target_the_rows_shown_as_unchanged_data)
{
    DataSet source;
    changedPeople(source);
    source.setIndexFieldNames("NAME");
    // Moves off the first row so that the check of the record number below means something: the
    // copy leaves the source on record 1, not where it was.
    source.last();
    DataSet target;
    int opened = 0;
    target.setAfterOpen([&](DataSet &) { ++opened; });

    EXPECT_EQ(&CopyToClientDataset(source, target), &target);

    EXPECT_EQ(source.recNo(), 1);
    // The source keeps its own log; the copy does not merge it.
    EXPECT_EQ(source.changeCount(), 3);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(target.recNo(), 1);
    // The rows as shown, in index order: A1 with its changed name, no B because it is deleted, and
    // D.
    EXPECT_EQ(column(target, "NAME"), (QStringList{"A1", "C", "D"}));
    EXPECT_EQ(target.changeCount(), 0);
    target.first();
    EXPECT_EQ(target.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(target.fieldByName("NAME").oldValue(), QVariant(QString("A1")));
    // There is nothing to cancel, as A1, C and D are the loaded data of the target. Had D arrived
    // as an insert, this would remove it.
    target.cancelUpdates();
    EXPECT_EQ(target.recordCount(), 3);
}

TEST(CopyToClientDataset, copies_every_nested_row_and_onto_itself_rebases)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addReservation(20);
    // Kept open to show that copying a dataset onto itself does not close the cursors that share
    // its rows.
    DataSet clone;
    clone.cloneCursor(card.main, false);

    DataSet copy;
    CopyToClientDataset(card.main, copy);
    EXPECT_EQ(dump(copy), dump(card.main));
    EXPECT_EQ(copy.changeCount(), 0);
    // The top row, two reservations, a provider and a segment are all still inserts in the source.
    EXPECT_EQ(card.main.changeCount(), 5);

    // With the same dataset on both sides the rows stay where they are and just the log is
    // settled, so nested cursors and clones remain usable.
    CopyToClientDataset(card.main, card.main);
    EXPECT_EQ(card.main.changeCount(), 0);
    EXPECT_EQ(dump(card.main), dump(copy));
    EXPECT_TRUE(clone.isActive());
    EXPECT_TRUE(card.reservations.isActive());
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"10", "20"}));
}

TEST(MoveToClientDataset, hands_over_the_rows_as_a_copy_would_leave_them_and_closes_the_source)
{
    // Shown in stored order, plainly or through an index that keeps it: the rows move whole; through an
    // index of another order: they are copied in its order.
    enum class Shown { Stored, IndexedAsStored, IndexedOtherwise };
    for (const Shown shown : {Shown::Stored, Shown::IndexedAsStored, Shown::IndexedOtherwise}) {
        SCOPED_TRACE(int(shown));
        Rescard card;
        card.addReservation(10);
        card.addProvider(100, "Air");
        card.addSegment(1, "YVR");
        card.addReservation(20);
        // Adds number 0 behind number 1, so the index shows 0, 1 while the stored order is 1, 0.
        // Without this row both orders would be the same.
        if (shown == Shown::IndexedOtherwise) {
            card.main.append();
            card.main.fieldByName("RESCARDNO").setAsLargeInt(0);
            card.main.post();
        }
        if (shown != Shown::Stored)
            card.main.setIndexFieldNames("RESCARDNO");
        DataSet expected;
        // Has to be made before the move, since the source is closed afterwards. The copy itself
        // leaves the source as it was.
        CopyToClientDataset(card.main, expected);
        DataSet clone;
        clone.cloneCursor(card.main, false);
        DataSet target;
        int opened = 0;
        target.setAfterOpen([&](DataSet &) { ++opened; });

        EXPECT_EQ(&moveToClientDataset(card.main, target), &target);

        EXPECT_EQ(dump(target), dump(expected));
        EXPECT_EQ(target.changeCount(), 0);
        EXPECT_EQ(opened, 1);
        EXPECT_FALSE(card.main.isActive());
        // The rows have left the source, so the clone and the nested cursors that showed them are
        // closed with it.
        EXPECT_FALSE(clone.isActive());
        EXPECT_FALSE(card.reservations.isActive());
        // The moved rows take edits like any loaded data, and the log starts with this one change.
        target.edit();
        target.fieldByName("RESCARDNO").setAsLargeInt(7);
        target.post();
        EXPECT_EQ(target.changeCount(), 1);
    }
}

TEST(TakeRows, only_the_dataset_that_owns_the_rows_hands_them_over)
{
    Rescard card;
    card.addReservation(10);
    // A nested cursor shows part of its parent's data and a clone shares that of its source, so
    // neither may give it away. The refusal leaves the owner open.
    EXPECT_THROW(card.reservations.takeRows(), DataSetError);
    DataSet clone;
    clone.cloneCursor(card.main, false);
    EXPECT_THROW(clone.takeRows(), DataSetError);
    EXPECT_TRUE(card.main.isActive());

    DataSet target;
    // The rows pass directly from one dataset to the other, with the structure, so the target
    // needs no field definitions of its own.
    target.adoptStructureAndRows(card.main.takeRows());
    EXPECT_EQ(column(target, "RESCARDNO"), QStringList{"1"});
    EXPECT_FALSE(card.main.isActive());
}

TEST(EmptyDataSet, top_level_drops_every_row_and_the_change_log_and_keeps_cursors)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    DataSet clone;
    clone.cloneCursor(card.main, true);
    // Leaves an edit pending on a nested row that is about to vanish. Emptying must drop it and
    // put the cursor back into browse state.
    card.reservations.edit();
    card.reservations.fieldByName("SORTNO").setAsInteger(5);

    emptyDataSet(card.main);

    EXPECT_TRUE(card.main.isEmpty());
    EXPECT_EQ(card.main.changeCount(), 0);
    EXPECT_EQ(card.main.savePoint(), 0);
    EXPECT_EQ(card.main.fieldCount(), 3);
    EXPECT_TRUE(clone.isActive());
    EXPECT_TRUE(clone.isEmpty());
    EXPECT_EQ(card.reservations.state(), DataSetState::Browse);
    EXPECT_TRUE(card.reservations.isEmpty());

    // Filling the dataset again shows that the clone and the nested cursors, opened before the
    // emptying, follow the new rows without being bound again.
    card.main.append();
    card.main.fieldByName("RESCARDNO").setAsLargeInt(2);
    card.main.post();
    card.addReservation(30);
    EXPECT_EQ(column(clone, "RESCARDNO"), QStringList{"2"});
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), QStringList{"30"});
}

TEST(EmptyDataSet, nested_rows_filled_again_show_only_the_new_rows_and_old_bookmarks_find_none)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(5, "YVR");
    card.addSegment(3, "YYZ");
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    // Moving back to reservation 10 brings its provider and segments into view, so the bookmark
    // lands on YYZ, the second segment.
    card.reservations.first();
    card.segments.last();
    const Bookmark segment = card.segments.bookmark();

    emptyDataSet(card.main);
    card.main.append();
    card.main.fieldByName("RESCARDNO").setAsLargeInt(2);
    card.main.post();
    card.addReservation(30);
    // The name is left unset on purpose. It must read as null and not as Air or Hotel from the
    // emptied rows.
    card.providers.append();
    card.providers.fieldByName("PROVIDERNO").setAsLargeInt(300);
    card.providers.post();
    card.addSegment(7, "MTL");
    // Gets no provider, so a provider shown under it would be a leftover from before the emptying.
    card.addReservation(40);

    DataSet copy;
    CopyToClientDataset(card.main, copy);
    DataSet reservations;
    reservations.setDataSetField(&copy.fieldByName("ResvtnQuery"));
    DataSet providers;
    providers.setDataSetField(&reservations.fieldByName("ResvtnProvQuery"));
    DataSet segments;
    segments.setDataSetField(&providers.fieldByName("ProvItinQuery"));
    // The same checks run on the refilled record and on a copy of it, because a copy must not
    // bring back nested rows that the original no longer shows.
    for (DataSet *main : {&card.main, &copy}) {
        SCOPED_TRACE(main == &copy ? "client copy" : "emptied record");
        DataSet &resvs = main == &copy ? reservations : card.reservations;
        DataSet &provs = main == &copy ? providers : card.providers;
        DataSet &segs = main == &copy ? segments : card.segments;
        EXPECT_EQ(column(*main, "RESCARDNO"), QStringList{"2"});
        EXPECT_EQ(column(resvs, "RESERVATIONNO"), (QStringList{"30", "40"}));
        resvs.first();
        EXPECT_EQ(column(provs, "PROVIDERNO"), QStringList{"300"});
        provs.first();
        EXPECT_TRUE(provs.fieldByName("NAME").isNull());
        EXPECT_EQ(column(segs, "CITY"), QStringList{"MTL"});
        resvs.last();
        EXPECT_TRUE(provs.isEmpty());
    }
    // Goes to reservation 30, where MTL is in view, and the old bookmark must not match it.
    card.reservations.first();
    EXPECT_FALSE(card.segments.bookmarkValid(segment));
}

TEST(RefillDataSet, replaces_the_rows_keeping_the_fields_and_stands_on_the_first_row)
{
    DataSet people;
    changedPeople(people);
    // The address is kept to show that a refill reuses the field objects, so pointers held by
    // callers stay good.
    Field *name = &people.fieldByName("NAME");
    // Builds a fill function. The returned lambda holds its own copy of the rows, because the list
    // passed in is a temporary that is gone by the time the dataset calls it.
    const auto fillWith = [](const std::vector<std::pair<qint64, QString>> &rows) {
        return [rows](Table &table) {
            for (const auto &[id, text] : rows) {
                // A slot is allocated first, then put into the row order, then given its values;
                // column 0 is ID and column 1 is NAME. The unmodified state is what keeps the
                // change count at 0.
                const quint32 slot = table.allocate(RowState::Unmodified);
                table.append(slot);
                table.setValue(slot, 0, QVariant(id));
                table.setValue(slot, 1, QVariant(text));
            }
        };
    };

    refillDataSet(people, fillWith({{7, "G"}, {8, "H"}}));

    EXPECT_EQ(&people.fieldByName("NAME"), name);
    EXPECT_EQ(people.changeCount(), 0);
    EXPECT_TRUE(people.bof());
    EXPECT_EQ(people.recNo(), 1);
    EXPECT_EQ(name->asString(), "G");
    EXPECT_EQ(column(people, "NAME"), (QStringList{"G", "H"}));

    refillDataSet(people, fillWith({}));
    EXPECT_TRUE(people.isEmpty());
    EXPECT_TRUE(people.eof());

    // A failing fill leaves no half of its rows behind.
    EXPECT_THROW(refillDataSet(people,
                               [&](Table &table) {
                                   // One complete row is in the table before the failure, so the
                                   // dataset is empty afterwards only if that row is thrown away.
                                   fillWith({{9, "I"}})(table);
                                   throw DataSetError(QStringLiteral("fetch failed"));
                               }),
                 DataSetError);
    EXPECT_TRUE(people.isEmpty());

    Rescard card;
    card.addReservation(10);
    // A nested cursor does not own its rows and a closed dataset has no structure to fill, so both
    // are refused, even with nothing to add.
    EXPECT_THROW(refillDataSet(card.reservations, fillWith({})), DataSetError);
    DataSet closed;
    EXPECT_THROW(refillDataSet(closed, fillWith({})), DataSetError);
}

// Unlike emptying the top level, which clears the log, this deletes row by row. The deletes are
// logged, can be cancelled and reach only the reservations under the current parent.
TEST(EmptyDataSet, nested_cursor_deletes_its_parent_rows_as_changes)
{
    Rescard card;
    card.addReservation(10);
    card.addReservation(20);
    card.main.append();
    card.main.fieldByName("RESCARDNO").setAsLargeInt(2);
    card.main.post();
    card.addReservation(30);
    card.main.mergeChangeLog();
    card.main.first();

    emptyDataSet(card.reservations);

    EXPECT_TRUE(card.reservations.isEmpty());
    // Two deletes, for reservations 10 and 20; reservation 30 belongs to the other top row.
    EXPECT_EQ(card.main.changeCount(), 2);
    card.main.last();
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), QStringList{"30"});
    card.main.cancelUpdates();
    card.main.first();
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"10", "20"}));
}

TEST(SnapshotDataSet, copies_rows_and_change_log_without_touching_the_source)
{
    DataSet source;
    changedPeople(source);
    // Parks the cursor in the middle so that a move during the snapshot would be noticed. The
    // observer added below would hear of one as well.
    source.setRecNo(2);
    RecordingObserver observer;
    source.addObserver(&observer);

    DataSet copy;
    snapshotDataSet(source, copy);

    EXPECT_TRUE(observer.notices.isEmpty());
    EXPECT_EQ(source.recNo(), 2);
    EXPECT_EQ(dump(copy), dump(source));
    EXPECT_EQ(copy.changeCount(), 3);
    copy.first();
    EXPECT_EQ(copy.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(copy.fieldByName("NAME").oldValue(), QVariant(QString("A")));
    // The deleted row is copied too, with its values, although the dump compares only what is
    // shown.
    copy.setStatusFilter(UpdateStatus::Deleted);
    EXPECT_EQ(column(copy, "NAME"), QStringList{"B"});
    copy.setStatusFilter({});

    // Independent both ways.
    copy.first();
    copy.edit();
    copy.fieldByName("NAME").setAsString("copy");
    copy.post();
    source.first();
    EXPECT_EQ(source.fieldByName("NAME").asString(), "A1");

    copy.cancelUpdates();
    // In the snapshot the cancelled delete brings B back at the end, after C, and not in its
    // former place between A and C.
    EXPECT_EQ(column(copy, "NAME"), (QStringList{"A", "C", "B"}));
    EXPECT_EQ(copy.changeCount(), 0);
    EXPECT_EQ(source.changeCount(), 3);
}

// The lock covers taking the copy and each edit of the source. It is not held while the copy is
// worked on, which works only if the two datasets share no data that changes.
TEST(SnapshotDataSet, can_be_taken_under_a_lock_while_another_thread_edits_the_source)
{
    DataSet cache;
    createPeople(cache);
    for (int id = 1; id <= 200; ++id)
        appendPerson(cache, id, QString("name %1").arg(id));
    cache.mergeChangeLog();
    QMutex lock;

    QStringList seen;
    std::thread reader([&] {
        DataSet local;
        {
            // Held just for this block, so the main thread can go on editing while the reader
            // works through its 200 rows.
            QMutexLocker locker(&lock);
            snapshotDataSet(cache, local);
        }
        // The copy is the reader's alone: edit it without the lock.
        for (local.first(); !local.eof(); local.next()) {
            local.edit();
            local.fieldByName("NAME").setAsString(local.fieldByName("NAME").asString() + " local");
            local.post();
        }
        seen = column(local, "NAME");
    });
    for (int round = 0; round < 50; ++round) {
        // Taken anew in each round, which gives the reader a chance to get its snapshot between
        // two edits.
        QMutexLocker locker(&lock);
        cache.first();
        cache.edit();
        cache.fieldByName("NAME").setAsString(QString("round %1").arg(round));
        cache.post();
    }
    // The list is written by the reader thread, so it may be read only after the join.
    reader.join();

    ASSERT_EQ(seen.size(), 200);
    // Either outcome is valid: the snapshot may come before the first round or after one of them.
    // The last row is never edited here, so its text is known.
    EXPECT_TRUE(seen.first() == "name 1 local" || seen.first().startsWith("round "));
    EXPECT_EQ(seen.last(), "name 200 local");
    cache.first();
    // The reader's edits stayed in its own copy; otherwise this name could end in local.
    EXPECT_EQ(cache.fieldByName("NAME").asString(), "round 49");
}

TEST(CopyQueryToDataSet, makes_a_writable_flat_copy_and_stops_where_asked)
{
    FieldDefs defs;
    defs.add("KEY", ftString, 1, true);
    defs.add("AGENT_LINKNO", ftLargeint);
    defs.add("Details", ftDataSet).childDefs->add("X", ftInteger);
    DataSet query;
    createWith(query, defs);
    const QString keys = "AABCDEEF";
    for (int row = 0; row < keys.size(); ++row) {
        query.append();
        query.fieldByName("KEY").setAsString(keys.mid(row, 1));
        query.fieldByName("AGENT_LINKNO").setAsLargeInt(row);
        query.post();
    }
    // Set on the source field to show that the copy does not take it over.
    query.fieldByName("KEY").setReadOnly(true);
    query.setRecNo(3);

    // Top 5: the copy stops once five distinct keys are in, so the second E stays out.
    QStringList distinct;
    // Asked before each row is copied. The count is checked before the new key is added, so the
    // row that brings the fifth key still goes in: A, A, B, C, D, E are copied and the second E
    // stops it.
    const auto topFive = [&](const DataSet &rows) {
        if (distinct.size() >= 5)
            return true;
        const QString key = rows.fieldByName("KEY").asString();
        if (!distinct.contains(key))
            distinct << key;
        return false;
    };
    // Changes a definition before the copy is created from it, so the column can hold an agent's
    // name where the query has a number.
    const auto agentName = [](FieldDef &def) {
        if (def.name == "AGENT_LINKNO") {
            def.type = ftString;
            def.size = 80;
        }
    };
    DataSet copy;
    // The copy starts out with another structure, which must be replaced as a whole and not merged
    // with the new one.
    createPeople(copy);
    copyQueryToDataSet(query, copy, agentName, topFive);

    // The nested field is left out, which is what makes the copy flat.
    EXPECT_EQ(structureOf(copy.fieldDefs()), (QStringList{"KEY String(1)", "AGENT_LINKNO String(80)"}));
    EXPECT_EQ(column(copy, "KEY"), (QStringList{"A", "A", "B", "C", "D", "E"}));
    copy.first();
    EXPECT_EQ(copy.recNo(), 1);
    EXPECT_FALSE(copy.fieldByName("KEY").isReadOnly());
    copy.edit();
    copy.fieldByName("AGENT_LINKNO").setAsString("Agent Smith");
    copy.post();
    // The query is walked from its first row but ends up on the record where it stood before.
    EXPECT_EQ(query.recNo(), 3);
}
