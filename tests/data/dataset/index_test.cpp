/*
 * Tests how a DataSet orders, searches and guards its rows through indexes, given either as a
 * plain field list or as a named definition. The fixture fills a small people table whose names
 * hold mixed case, a null and a tie, numbered so that ID equals stored position. Tests choose an
 * index, move or post through the cursor, and read the result back as a list of ids or as the
 * current row. Two tests build their own data instead, for nested and cloned cursors and for one
 * field list used over several structures.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

// Rows in stored order: (1 b), (2 A), (3 null), (4 a), (5 B), (6 a).
class Indexed : public ::testing::Test
{
protected:
    // Also called from inside a test, which first closes the dataset and clears its index, so that
    // the rows go in unsorted and stored order is again 1 to 6.
    void SetUp() override
    {
        createPeople(people);
        const QVariant names[] = {QString("b"), QString("A"), QVariant(), QString("a"), QString("B"), QString("a")};
        qint64 id = 0;
        for (const QVariant &name : names) {
            people.append();
            people.fieldByName("ID").setAsLargeInt(++id);
            people.fieldByName("NAME").setValue(name);
            people.post();
        }
        people.first();
    }

    // Ids in the cursor's current order, so the list shows directly which index is in force.
    QStringList ids() { return column(people, "ID"); }
    qint64 id() { return people.fieldByName("ID").asLargeInt(); }

    DataSet people;
};

} // namespace

TEST_F(Indexed, orders_rows_by_field_names_and_by_named_definitions)
{
    struct Case
    {
        const char *name;
        std::function<void(DataSet &)> choose;
        QStringList ids;
    };
    // Plain text order puts capitals before small letters: null, A, B, a, a, b gives 3 2 5 4 6 1.
    // The two-field case also shows that a list may differ in letter case and hold a space after
    // the semicolon.
    const Case cases[] = {
        {"stored order", [](DataSet &) {}, {"1", "2", "3", "4", "5", "6"}},
        {"field names: case-sensitive, null first, ties in stored order",
         [](DataSet &d) { d.setIndexFieldNames("NAME"); }, {"3", "2", "5", "4", "6", "1"}},
        {"two fields", [](DataSet &d) { d.setIndexFieldNames("name; ID"); }, {"3", "2", "5", "4", "6", "1"}},
        {"case-insensitive index", [](DataSet &d) {
             // Ignoring case makes A, a, a equal and b, B equal; stored order settles both groups,
             // giving 2 4 6 and then 1 5.
             d.addIndex("ci", "NAME", IndexOption::CaseInsensitive);
             d.setIndexName("ci");
         }, {"3", "2", "4", "6", "1", "5"}},
        {"descending field list, case-insensitive by field", [](DataSet &d) {
             // NAME runs down while ID, not listed as descending, still runs up: 1 5 come before 2
             // 4 6, and the null goes last.
             d.addIndex("2,-1,", "NAME;ID", {}, "NAME", "NAME");
             d.setIndexName("2,-1,");
         }, {"1", "5", "2", "4", "6", "3"}},
        {"descending option sorts every field down", [](DataSet &d) {
             // With the option instead of a list, ID runs down too: 5 1, then 6 4 2. Choosing it
             // as DOWN shows that index names match regardless of case.
             d.addIndex("down", "NAME;ID", IndexOption::Descending | IndexOption::CaseInsensitive);
             d.setIndexName("DOWN");
         }, {"5", "1", "6", "4", "2", "3"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both kinds of index are dropped before the refill; one left from the case before would
        // also order the stored-order case, which sets none.
        people.close();
        people.setIndexFieldNames(QString());
        people.clearIndexDefs();
        SetUp();
        c.choose(people);
        EXPECT_EQ(ids(), c.ids);
    }
}

TEST_F(Indexed, selecting_one_kind_of_index_clears_the_other)
{
    people.addIndex("byName", "NAME");
    people.setIndexFieldNames("ID");
    people.setIndexName("byName");
    EXPECT_EQ(people.indexFieldNames(), "");
    EXPECT_EQ(people.indexName(), "byName");
    people.setIndexFieldNames("NAME;ID");
    EXPECT_EQ(people.indexName(), "");

    // Clearing the definitions drops a named index in use: stored order again.
    people.setIndexName("byName");
    people.clearIndexDefs();
    EXPECT_EQ(people.indexName(), "");
    EXPECT_EQ(people.indexDefs().count(), 0);
    EXPECT_EQ(ids(), (QStringList{"1", "2", "3", "4", "5", "6"}));

    // A bad name or field is refused and the order stays.
    people.setIndexFieldNames("ID");
    EXPECT_THROW(people.setIndexName("missing"), DataSetError);
    EXPECT_THROW(people.setIndexFieldNames("ID;NOPE"), DataSetError);
    EXPECT_THROW(people.addIndex("bad", "NOPE"), DataSetError);
    // A successful setIndexName empties the field list, so a failed one must find the name missing
    // before it lets go of the old order.
    EXPECT_EQ(people.indexFieldNames(), "ID");
}

TEST_F(Indexed, keeps_the_current_row_and_bookmarks_across_index_changes)
{
    people.setRecNo(4);
    const Bookmark mark = people.bookmark();
    people.setIndexFieldNames("NAME");
    EXPECT_EQ(id(), 4);
    // Order by NAME is 3 2 5 4 6 1, where row 4 stands fourth, just as it does in stored order.
    EXPECT_EQ(people.recNo(), 4);
    people.setIndexFieldNames("ID");
    people.first();
    // The bookmark was taken without an index and is used under ID: it marks a row, not a place in
    // one order.
    people.gotoBookmark(mark);
    EXPECT_EQ(id(), 4);
    people.setIndexFieldNames(QString());
    EXPECT_TRUE(people.bookmarkValid(mark));
}

TEST_F(Indexed, moves_posted_rows_to_their_place_and_the_cursor_with_them)
{
    people.setIndexFieldNames("NAME;ID");
    people.append();
    people.fieldByName("ID").setAsLargeInt(7);
    people.fieldByName("NAME").setAsString("Aa");
    people.post();
    EXPECT_EQ(id(), 7);
    // Aa sorts after A and before B, so the order is 3 2 7 5 4 6 1 and the new row is third.
    EXPECT_EQ(people.recNo(), 3);

    people.edit();
    people.fieldByName("NAME").setAsString("c");
    people.post();
    EXPECT_EQ(id(), 7);
    // The name c goes past b, so the row moves from third to last of seven and the cursor stays on
    // it.
    EXPECT_EQ(people.recNo(), 7);
    EXPECT_EQ(people.fieldByName("NAME").asString(), "c");
    EXPECT_EQ(ids(), (QStringList{"3", "2", "5", "4", "6", "1", "7"}));

    // Deleting moves to the next row in index order.
    people.setRecNo(2);
    people.deleteRow();
    EXPECT_EQ(id(), 5);

    // Without an index, appended rows go last.
    people.setIndexFieldNames(QString());
    // Under NAME;ID the name 0 would come right after the null, so last place can come only from
    // stored order.
    appendPerson(people, 8, "0");
    EXPECT_EQ(ids().last(), "8");
}

TEST_F(Indexed, swaps_sort_numbers_by_edit_post_and_bookmark)
{
    // Renumbering runs in stored order (an index would move each row as it
    // is posted); then a row moves one place down under the index: read both
    // sort numbers and write each into the other row.
    int number = 0;
    for (people.first(); !people.eof(); people.next()) {
        people.edit();
        people.fieldByName("AMOUNT").setAsInteger(++number);
        people.post();
    }
    // ID settles the tie that arises halfway through the swap, when both rows hold the same
    // number.
    people.setIndexFieldNames("AMOUNT;ID");
    people.setRecNo(2);
    // Needed to get back to row 2, since the cursor stays with row 3 when that is posted.
    const Bookmark moving = people.bookmark();
    const Currency a = people.fieldByName("AMOUNT").asCurrency();
    people.next();
    const Currency b = people.fieldByName("AMOUNT").asCurrency();
    people.edit();
    // Row 3 takes 2 and ties with row 2, staying behind it by ID. Row 2 then takes 3 and drops
    // below, which gives 1 3 2.
    people.fieldByName("AMOUNT").setAsCurrency(a);
    people.post();
    people.gotoBookmark(moving);
    people.edit();
    people.fieldByName("AMOUNT").setAsCurrency(b);
    people.post();
    EXPECT_EQ(ids(), (QStringList{"1", "3", "2", "4", "5", "6"}));
}

TEST_F(Indexed, refuses_a_second_row_with_a_unique_key)
{
    // This index is never selected, yet posts are checked against it. Adding it succeeds although
    // rows 4 and 6 already share a name.
    people.addIndex("MARKETING_MARKETINGVALUE", "NAME", IndexOption::Unique);
    people.append();
    people.fieldByName("NAME").setAsString("A");
    try {
        people.post();
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_TRUE(error.message().toUpper().contains("KEY VIOLATION"));
    }
    // The refused row stays open with its values, so correcting the name and posting again is
    // enough.
    EXPECT_EQ(people.state(), DataSetState::Insert);
    people.fieldByName("NAME").setAsString("new");
    people.post();

    // Existing duplicates (a, a) do not block edits that leave the key alone.
    people.first();
    // The comparison heeds case, so it passes A and stops at row 4. The loop has no end check and
    // relies on the fixture holding such a name.
    while (people.fieldByName("NAME").asString() != "a")
        people.next();
    people.edit();
    people.fieldByName("AMOUNT").setAsInteger(5);
    people.post();
    people.edit();
    // Row 1 already has the name b. Changing the key brings the check back, unlike the edit of
    // AMOUNT above.
    people.fieldByName("NAME").setAsString("b");
    EXPECT_THROW(people.post(), DataSetError);
    people.cancel();
    EXPECT_EQ(people.fieldByName("NAME").asString(), "a");
}

TEST(DataSetIndex, belongs_to_each_cursor_and_follows_nested_rows)
{
    Rescard card;
    card.reservations.setIndexFieldNames("SORTNO;RESERVATIONNO");
    card.addReservation(30);
    card.addReservation(10);
    card.addReservation(20);
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"10", "20", "30"}));

    // A unique key on a nested cursor holds among one parent's rows.
    card.providers.addIndex("byNo", "PROVIDERNO", IndexOption::Unique);
    // The parent moves in index order, to 10 and then 20. Provider number 1 is accepted once under
    // each and refused the second time under 20.
    card.reservations.first();
    card.addProvider(1, "Air");
    card.reservations.next();
    card.addProvider(1, "Air");
    EXPECT_THROW(card.addProvider(1, "Rail"), DataSetError);
    card.providers.cancel();

    DataSet kept;
    // The flags decide what a clone does with the index: kept takes over the source's field list,
    // while fresh starts without one and sees stored order, 30 10 20.
    kept.cloneCursor(card.reservations, false, true);
    DataSet fresh;
    fresh.cloneCursor(card.reservations, true);
    EXPECT_EQ(kept.indexFieldNames(), "SORTNO;RESERVATIONNO");
    EXPECT_EQ(column(fresh, "RESERVATIONNO"), (QStringList{"30", "10", "20"}));
    kept.setIndexFieldNames("RESERVATIONNO");
    // By RESERVATIONNO the last row is 30. Clones share rows, so its new SORTNO of 0 moves it to
    // the front of card.reservations too, while that cursor keeps its own field list.
    kept.last();
    kept.edit();
    kept.fieldByName("SORTNO").setAsInteger(0);
    kept.post();
    EXPECT_EQ(card.reservations.indexFieldNames(), "SORTNO;RESERVATIONNO");
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"30", "10", "20"}));
}

TEST(DataSetIndex, a_field_list_orders_each_structure_by_its_own_columns)
{
    // One list over structures holding its fields at other positions, on two datasets and on one made
    // anew on another structure.
    struct Case
    {
        const char *name;
        int dataSet;
        QStringList fields;
        const char *index;
        QStringList ids;
    };
    // Cases run in this order on shared datasets, so the third meets one that has already sorted
    // by the same list. Field positions must be looked up anew: with NAME still at 1 and ID at 0,
    // it would sort by NOTE and then NAME, giving 4 3 2 1.
    const Case cases[] = {
        {"first structure", 0, {"ID", "NAME", "NOTE"}, "NAME;ID", {"2", "4", "1", "3"}},
        {"another dataset, fields moved", 1, {"NOTE", "NAME", "ID"}, "NAME;ID", {"2", "4", "1", "3"}},
        {"the first dataset made anew, fields moved", 0, {"NAME", "NOTE", "ID"}, "NAME;ID", {"2", "4", "1", "3"}},
        {"another list", 0, {"NOTE", "ID", "NAME"}, "NOTE", {"4", "3", "2", "1"}},
    };
    const struct
    {
        qint64 id;
        const char *name;
        const char *note;
    } rows[] = {{1, "b", "z"}, {2, "a", "y"}, {3, "b", "x"}, {4, "a", "w"}};
    DataSet dataSets[2];
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        DataSet &dataSet = dataSets[test.dataSet];
        FieldDefs defs;
        for (const QString &field : test.fields)
            defs.add(field, field == "ID" ? ftLargeint : ftString, field == "ID" ? 0 : 20);
        dataSet.close();
        dataSet.setFieldDefs(defs);
        dataSet.createDataSet();
        // Set while the dataset is empty, so the posts below have to put each row in its place.
        dataSet.setIndexFieldNames(test.index);
        for (const auto &row : rows) {
            dataSet.append();
            dataSet.fieldByName("ID").setAsLargeInt(row.id);
            dataSet.fieldByName("NAME").setAsString(row.name);
            dataSet.fieldByName("NOTE").setAsString(row.note);
            dataSet.post();
        }
        EXPECT_EQ(column(dataSet, "ID"), test.ids);
    }
}

TEST_F(Indexed, locate_finds_the_first_match_in_cursor_order_or_stays)
{
    struct Case
    {
        const char *name;
        QString fields;
        QVariantList values;
        LocateOptions options;
        bool found;
        qint64 id;
    };
    // The search begins at the first row, not at the cursor: cases start on row 2, yet the empty
    // prefix, which fits any text, finds row 1. A name must hold the whole prefix, so bb does not
    // match b.
    const Case cases[] = {
        {"exact text", "NAME", {"a"}, {}, true, 4},
        {"case ignored", "name", {"a"}, LocateOption::CaseInsensitive, true, 2},
        {"prefix of text", "NAME", {""}, LocateOption::PartialKey, true, 1},
        {"two fields", "NAME;ID", {"a", 6}, {}, true, 6},
        {"number given as text", "ID", {"5"}, {}, true, 5},
        {"null matches null", "NAME", {QVariant()}, {}, true, 3},
        {"not found", "NAME", {"zz"}, {}, false, 2},
        {"not found by prefix", "NAME", {"bb"}, LocateOption::PartialKey, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        people.setRecNo(2);
        EXPECT_EQ(people.locate(c.fields, c.values, c.options), c.found);
        EXPECT_EQ(id(), c.id);
    }
    people.setIndexFieldNames("NAME;ID");
    EXPECT_TRUE(people.locate("NAME", {"a"}, LocateOption::CaseInsensitive));
    EXPECT_EQ(id(), 2);
    EXPECT_THROW(people.locate("NOPE", {1}), DataSetError);
    // There must be a value for each field named; leading fields alone are not enough here, unlike
    // in findKey.
    EXPECT_THROW(people.locate("NAME;ID", {1}), DataSetError);
}

TEST_F(Indexed, find_key_searches_the_current_index_by_full_or_leading_keys)
{
    // No index is set yet, so there is no key to search by.
    EXPECT_THROW(people.findKey({1}), DataSetError);
    people.setIndexFieldNames("NAME;ID");
    struct Case
    {
        const char *name;
        QVariantList key;
        bool found;
        qint64 id;
    };
    // The cursor is not reset between cases: the last one expects row 1 because the case before it
    // ended there.
    const Case cases[] = {
        {"full key", {"a", 6}, true, 6},
        {"leading field takes the first in index order", {"a"}, true, 4},
        {"null key matches null", {QVariant()}, true, 3},
        {"case matters in a plain index", {"b", 1}, true, 1},
        {"missing key leaves the cursor", {"a", 5}, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(people.findKey(c.key), c.found);
        EXPECT_EQ(id(), c.id);
    }
    // A key may have fewer values than the index has fields, but not more.
    EXPECT_THROW(people.findKey({"a", 1, 2}), DataSetError);

    // Goes to the first row at or after the key. In the order null, A, B, a, a, b, AZ leads to B,
    // and a with 5 falls between rows 4 and 6 and leads to 6. Past the end, the cursor rests on
    // the last row with eof set.
    people.findNearest({"AZ"});
    EXPECT_EQ(id(), 5);
    people.findNearest({"a", 5});
    EXPECT_EQ(id(), 6);
    people.findNearest({"zzz"});
    EXPECT_EQ(id(), 1);
    EXPECT_TRUE(people.eof());

    people.addIndex("ci", "NAME;ID", IndexOption::CaseInsensitive);
    people.setIndexName("ci");
    EXPECT_TRUE(people.findKey({"A"}));
    EXPECT_EQ(id(), 2);
}
