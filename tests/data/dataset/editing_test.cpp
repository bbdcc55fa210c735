/*
 * Exercises how rows are inserted, appended, edited, posted, cancelled and deleted, and where the
 * cursor, the state and the record count stand afterwards. The fixture starts a test with the rows
 * A, B and C. Tests driven by a table of cases close the dataset and call SetUp again, so that one
 * case does not see the rows of another. Cursor moves count as editing steps here, because leaving
 * an unposted row settles it by posting or dropping it.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

class People : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createPeople(people);
        // The ID is taken from the record count before the row is added, so A, B and C get 1, 2
        // and 3, the same as their record numbers.
        for (const char *name : {"A", "B", "C"})
            appendPerson(people, people.recordCount() + 1, name);
    }

    QStringList names() { return column(people, "NAME"); }
    QString current() { return people.fieldByName("NAME").asString(); }

    DataSet people;
};

} // namespace

TEST_F(People, places_new_rows_and_keeps_the_cursor_on_them)
{
    struct Case
    {
        const char *name;
        std::function<void(DataSet &)> prepare;
        bool append;
        QStringList order;
        int recNo;
    };
    // The last case shows that eof is not a place of its own: last() then next() sets the flag but
    // leaves the cursor on C, so insert() puts N before C, at record 3. Only append() puts it
    // behind C.
    const Case cases[] = {
        {"insert before the current row", [](DataSet &d) { d.setRecNo(2); }, false, {"A", "N", "B", "C"}, 2},
        {"insert on the first row", [](DataSet &d) { d.first(); }, false, {"N", "A", "B", "C"}, 1},
        {"append from the first row", [](DataSet &d) { d.first(); }, true, {"A", "B", "C", "N"}, 4},
        {"insert at eof", [](DataSet &d) { d.last(); d.next(); }, false, {"A", "B", "N", "C"}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp gives the dataset its structure and rows anew, so it has to be closed first.
        people.close();
        SetUp();
        c.prepare(people);
        c.append ? people.append() : people.insert();
        EXPECT_EQ(people.state(), DataSetState::Insert);
        // An unposted row has no place among the records yet; recNo() gives -1 until post()
        // assigns one.
        EXPECT_EQ(people.recNo(), -1);
        EXPECT_TRUE(people.fieldByName("NAME").isNull());
        people.fieldByName("NAME").setAsString("N");
        people.post();
        EXPECT_EQ(people.state(), DataSetState::Browse);
        EXPECT_EQ(current(), "N");
        EXPECT_EQ(people.recNo(), c.recNo);
        // Both flags are down even where N became the first or last row: they tell of a move that
        // ran into an end, not of standing on the end row.
        EXPECT_FALSE(people.bof());
        EXPECT_FALSE(people.eof());
        EXPECT_EQ(names(), c.order);
    }
}

TEST_F(People, cancel_and_moving_end_an_unposted_row)
{
    people.setRecNo(2);
    people.insert();
    people.cancel();
    EXPECT_EQ(current(), "B");
    EXPECT_EQ(people.recordCount(), 3);

    // Cancelling an append lands on the last row, C, and not on B, where the cursor stood before.
    people.append();
    people.cancel();
    EXPECT_EQ(current(), "C");

    // Moving posts a row that was written to and drops one that was not.
    people.insert();
    people.next();
    EXPECT_EQ(people.recordCount(), 3);
    people.insert();
    people.fieldByName("NAME").setAsString("D");
    // The write to NAME makes this move post D, so the count goes from 3 to 4, whereas the
    // untouched row above vanished.
    people.first();
    EXPECT_EQ(people.recordCount(), 4);

    // Deleting an unposted row cancels it.
    people.append();
    people.fieldByName("NAME").setAsString("X");
    people.deleteRow();
    EXPECT_EQ(people.state(), DataSetState::Browse);
    EXPECT_EQ(people.recordCount(), 4);
}

TEST_F(People, edit_cancel_and_errors_leave_the_row_to_the_caller)
{
    people.setRecNo(2);
    people.edit();
    people.fieldByName("NAME").setAsString("Bee");
    EXPECT_TRUE(people.isModified());
    EXPECT_EQ(current(), "Bee");
    people.cancel();
    EXPECT_EQ(current(), "B");
    EXPECT_FALSE(people.isModified());

    // A failed write keeps the edit open; the caller cancels it.
    people.edit();
    people.fieldByName("NAME").setAsString("Bea");
    EXPECT_THROW(people.fieldByName("ID").setAsString("two"), ConversionError);
    EXPECT_EQ(people.state(), DataSetState::Edit);
    people.cancel();
    EXPECT_EQ(current(), "B");
    // Cancelling drops the accepted write "Bea" and ends the edit without moving the cursor off
    // record 2.
    EXPECT_EQ(people.recNo(), 2);

    // Editing an empty dataset starts a new row, as modules expect.
    DataSet empty;
    createPeople(empty);
    empty.edit();
    EXPECT_EQ(empty.state(), DataSetState::Insert);
    empty.fieldByName("NAME").setAsString("first");
    empty.post();
    EXPECT_EQ(empty.recordCount(), 1);
}

TEST_F(People, delete_leaves_the_cursor_on_the_next_row_or_the_new_last)
{
    struct Case
    {
        const char *name;
        int recNo;
        QString next;
        int nextRecNo;
    };
    // Deleting record 1 or 2 pulls the next row into its number. Deleting record 3 leaves nothing
    // behind it, so the cursor falls back to B at record 2.
    const Case cases[] = {
        {"first", 1, "B", 1},
        {"middle", 2, "C", 2},
        {"last", 3, "B", 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        people.close();
        SetUp();
        people.setRecNo(c.recNo);
        people.deleteRow();
        EXPECT_EQ(current(), c.next);
        EXPECT_EQ(people.recNo(), c.nextRecNo);
        EXPECT_EQ(people.recordCount(), 2);
        EXPECT_FALSE(people.eof());
    }

    people.close();
    SetUp();
    // The cursor lands on a remaining row after a delete, so repeated calls without a move empty
    // the dataset.
    people.deleteRow();
    people.deleteRow();
    people.deleteRow();
    EXPECT_TRUE(people.isEmpty());
    EXPECT_TRUE(people.bof());
    EXPECT_TRUE(people.eof());
    try {
        people.deleteRow();
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Cannot perform this operation on an empty dataset");
    }
}

TEST_F(People, loops_that_delete_without_next_visit_every_row)
{
    for (const char *name : {"B", "D", "B"})
        appendPerson(people, people.recordCount() + 1, name);
    people.first();
    // Over A, B, C, B, D, B the last delete puts the cursor back on D with eof still false. D is
    // then visited a second time, and next() from there ends the loop.
    while (!people.eof()) {
        if (current() == "B")
            people.deleteRow();
        else
            people.next();
    }
    EXPECT_EQ(names(), (QStringList{"A", "C", "D"}));
}

TEST_F(People, edit_write_post_next_renumbers_every_row_once)
{
    int number = 0;
    for (people.first(); !people.eof(); people.next()) {
        people.edit();
        people.fieldByName("ID").setAsLargeInt(++number * 10);
        people.post();
    }
    EXPECT_EQ(column(people, "ID"), (QStringList{"10", "20", "30"}));
    // The next() that raises eof leaves the cursor on the last row, hence 3 and not 4.
    EXPECT_EQ(people.recNo(), 3);
}

TEST_F(People, the_after_edit_hook_runs_once_a_browsed_row_enters_edit_and_may_set_fields)
{
    int edits = 0;
    // The hook runs when the dataset is already in edit state, so it may write fields. A second
    // call would turn "A*" into "A**".
    people.setAfterEdit([&](DataSet &d) {
        ++edits;
        d.fieldByName("NAME").setAsString(d.fieldByName("NAME").asString() + "*");
    });
    people.first();
    people.edit();
    people.edit(); // already editing: no second call
    people.post();
    EXPECT_EQ(edits, 1);
    EXPECT_EQ(names(), QStringList({"A*", "B", "C"}));
    // A new row, and an edit of an empty dataset that starts one, are inserts: the hook is for edits only.
    people.append();
    people.fieldByName("ID").setAsLargeInt(9);
    people.post();
    DataSet empty;
    createPeople(empty);
    empty.setAfterEdit([&](DataSet &) { ++edits; });
    empty.edit();
    empty.cancel();
    EXPECT_EQ(edits, 1);
}
