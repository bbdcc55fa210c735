/*
 * Checks how a DataSet cursor moves: record numbers, bof and eof, bookmarks, and the scroll and
 * open handlers. The tests build a small people table with createPeople and appendPerson, put the
 * cursor on a known row, run a few moves and compare where it rests. Record numbers start at 1,
 * and -1 stands for no current row. The flags tell what the last move did and not merely which row
 * is current, so the same row can be seen with or without eof. Handlers are set only after the
 * starting position is reached, so that the setup moves are not counted.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

// The three values are compared as one, so a move that lands on the right row with a wrong flag
// still fails. The defaulted comparison covers a member added later as well.
struct Position
{
    // Counted from 1; the empty cases below expect -1.
    int recNo;
    bool bof;
    bool eof;
    bool operator==(const Position &) const = default;
};

// GoogleTest finds this operator through the namespace of Position and uses it to print both sides
// of a failed comparison. Without it the message would show raw bytes. A flag is named only when
// set, as in "recNo 3 eof".
std::ostream &operator<<(std::ostream &out, const Position &p)
{
    return out << "recNo " << p.recNo << (p.bof ? " bof" : "") << (p.eof ? " eof" : "");
}

Position positionOf(const DataSet &dataSet)
{
    return {dataSet.recNo(), dataSet.bof(), dataSet.eof()};
}

} // namespace

TEST(DataSetNavigation, sets_bof_and_eof_as_loops_expect)
{
    struct Case
    {
        const char *name;
        int rows;
        // Runs after the cursor was put on the first row, so the expected position is relative to
        // that start.
        std::function<void(DataSet &)> moves;
        Position expected;
    };
    // Arriving on the last row does not set eof; only trying to go beyond it, or last(), does. In
    // "next on the last row stays there" the cursor goes to 3 with eof, prior() gives 2, the first
    // next() gives 3 without eof and the second stays on 3 and sets eof. With one row, a single
    // next() is already such an attempt, so the row stays 1 while bof goes and eof comes. An empty
    // dataset holds both flags whatever is called.
    const Case cases[] = {
        {"after open", 3, [](DataSet &) {}, {1, true, false}},
        {"after first", 3, [](DataSet &d) { d.last(); d.first(); }, {1, true, false}},
        {"after last", 3, [](DataSet &d) { d.last(); }, {3, false, true}},
        {"next clears bof", 3, [](DataSet &d) { d.next(); }, {2, false, false}},
        {"next on the last row stays there", 3, [](DataSet &d) { d.last(); d.prior(); d.next(); d.next(); }, {3, false, true}},
        {"next past the end again", 3, [](DataSet &d) { d.last(); d.next(); d.next(); }, {3, false, true}},
        {"prior on the first row", 3, [](DataSet &d) { d.next(); d.prior(); d.prior(); }, {1, true, false}},
        {"prior from eof", 3, [](DataSet &d) { d.last(); d.prior(); }, {2, false, false}},
        {"set recNo", 3, [](DataSet &d) { d.setRecNo(2); }, {2, false, false}},
        {"recNo out of range is ignored", 3, [](DataSet &d) { d.setRecNo(2); d.setRecNo(7); d.setRecNo(-1); }, {2, false, false}},
        {"one row: next", 1, [](DataSet &d) { d.next(); }, {1, false, true}},
        {"empty after open", 0, [](DataSet &) {}, {-1, true, true}},
        {"empty after next", 0, [](DataSet &d) { d.next(); d.prior(); }, {-1, true, true}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet people;
        createPeople(people);
        for (int i = 1; i <= c.rows; ++i)
            appendPerson(people, i, QStringLiteral("P%1").arg(i));
        // Appending leaves the cursor on the new row, so it has to be brought back. With zero rows
        // this call must also work and not throw.
        people.first();
        c.moves(people);
        EXPECT_EQ(positionOf(people), c.expected);
        EXPECT_EQ(people.recordCount(), c.rows);
        EXPECT_EQ(people.isEmpty(), c.rows == 0);
    }
}

TEST(DataSetNavigation, failed_search_loop_ends_on_the_last_row_with_eof)
{
    DataSet people;
    createPeople(people);
    for (int i = 1; i <= 4; ++i)
        appendPerson(people, i, QStringLiteral("P%1").arg(i));
    people.first();
    // The test for eof comes first. On row 4 the ID is still not 99, next() cannot move and sets
    // eof, and the loop stops with row 4 current. A caller must therefore look at eof to learn
    // that the search failed, because the fields stay readable and show the last row.
    while (!people.eof() && people.fieldByName("ID").asLargeInt() != 99)
        people.next();
    EXPECT_TRUE(people.eof());
    EXPECT_EQ(people.fieldByName("ID").asLargeInt(), 4);
    EXPECT_EQ(people.recNo(), 4);
}

TEST(DataSetNavigation, returns_to_bookmarks_that_still_exist)
{
    DataSet people;
    createPeople(people);
    for (int i = 1; i <= 4; ++i)
        appendPerson(people, i, QStringLiteral("P%1").arg(i));
    people.setRecNo(2);
    const Bookmark second = people.bookmark();
    people.setRecNo(4);
    const Bookmark fourth = people.bookmark();

    // The walk idiom: disable, bookmark, walk, return, enable.
    people.disableControls();
    // The walk ends on row 4 with eof set, so returning to the bookmark has to change the row and
    // the flags.
    for (people.first(); !people.eof(); people.next()) {
    }
    people.gotoBookmark(second);
    people.enableControls();
    EXPECT_EQ(people.fieldByName("ID").asLargeInt(), 2);
    EXPECT_FALSE(people.bof());

    // The sign follows row order: row 2 against row 4 gives -1, the reverse 1, the same row 0. A
    // null bookmark sorts before a real one.
    EXPECT_EQ(people.compareBookmarks(second, fourth), -1);
    EXPECT_EQ(people.compareBookmarks(fourth, second), 1);
    EXPECT_EQ(people.compareBookmarks(second, second), 0);
    EXPECT_EQ(people.compareBookmarks(Bookmark(), second), -1);

    // Rows inserted before it do not disturb a bookmark; deleting its row does.
    people.first();
    // The new row goes before row 1, so the bookmarked row moves from record number 2 to 3 while
    // the bookmark itself stays the same.
    people.insert();
    people.fieldByName("ID").setAsLargeInt(0);
    people.post();
    people.gotoBookmark(second);
    EXPECT_EQ(people.recNo(), 3);
    // The cursor is on the bookmarked row here, so this deletes exactly that row and leaves the
    // other bookmark valid.
    people.deleteRow();
    EXPECT_FALSE(people.bookmarkValid(second));
    EXPECT_TRUE(people.bookmarkValid(fourth));
    try {
        people.gotoBookmark(second);
        // Reached only if nothing was thrown. The try block is used in place of EXPECT_THROW
        // because the message is checked too.
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Record not found");
    }

    // A bookmark belongs to its dataset.
    DataSet others;
    createPeople(others);
    appendPerson(others, 1, "X");
    EXPECT_FALSE(others.bookmarkValid(fourth));
    EXPECT_TRUE(Bookmark().isNull());
}

TEST(DataSetNavigation, refuses_to_work_while_closed)
{
    DataSet people;
    EXPECT_FALSE(people.isActive());
    // Questions about size and position have an answer on a closed dataset, 0 and -1, while moves
    // and inserts throw.
    EXPECT_EQ(people.recordCount(), 0);
    EXPECT_EQ(people.recNo(), -1);
    try {
        people.first();
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Cannot perform this operation on a closed dataset");
    }
    EXPECT_THROW(people.append(), DataSetError);
    createPeople(people);
    appendPerson(people, 1, "A");
    people.close();
    EXPECT_EQ(people.state(), DataSetState::Inactive);
    // The fields go away with the close, so references to them must not be kept across it. A bare
    // open() is refused afterwards.
    EXPECT_EQ(people.fieldCount(), 0);
    EXPECT_THROW(people.open(), DataSetError);
}

TEST(DataSetNavigation, scroll_events_surround_every_move_and_see_where_it_started)
{
    struct Case
    {
        const char *name;
        std::function<void(DataSet &)> move;
        // Filled by the before-scroll handler, one entry for each move. The bookmark case makes
        // two moves, last() from 3 and the return from 4, hence {3, 4}. Taking the bookmark is not
        // a move.
        std::vector<int> before; // the record number each move starts from
        int restsOn;
    };
    const Case cases[] = {
        {"first", [](DataSet &d) { d.first(); }, {3}, 1},
        {"last", [](DataSet &d) { d.last(); }, {3}, 4},
        {"next", [](DataSet &d) { d.next(); }, {3}, 4},
        {"prior", [](DataSet &d) { d.prior(); }, {3}, 2},
        {"record number", [](DataSet &d) { d.setRecNo(1); }, {3}, 1},
        {"locate", [](DataSet &d) { d.locate("ID", {2}); }, {3}, 2},
        {"locate that finds nothing", [](DataSet &d) { d.locate("ID", {99}); }, {3}, 3},
        {"bookmark",
         [](DataSet &d) {
             const Bookmark mark = d.bookmark();
             d.last();
             d.gotoBookmark(mark);
         },
         {3, 4}, 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet people;
        createPeople(people);
        for (int i = 1; i <= 4; ++i)
            appendPerson(people, i, QStringLiteral("P%1").arg(i));
        // Done before the handlers are set, otherwise this move would be recorded as well. A
        // locate that finds nothing still counts as a scroll: it starts from 3 and rests on 3.
        people.setRecNo(3);
        std::vector<int> before;
        std::vector<int> after;
        people.setBeforeScroll([&before](DataSet &d) { before.push_back(d.recNo()); });
        people.setAfterScroll([&after](DataSet &d) { after.push_back(d.recNo()); });
        c.move(people);
        EXPECT_EQ(before, c.before);
        // Each before must have its after. This is an assertion that stops the test, because
        // back() on an empty vector is undefined.
        ASSERT_EQ(after.size(), before.size());
        EXPECT_EQ(after.back(), c.restsOn);
    }
}

TEST(DataSetNavigation, a_move_that_fails_still_ends_its_scroll_and_a_closed_dataset_has_none)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    // The cursor is on the row just appended, ID 2. Deleting it next leaves a bookmark that can no
    // longer be reached.
    const Bookmark gone = people.bookmark();
    people.deleteRow();
    int before = 0;
    int after = 0;
    people.setBeforeScroll([&before](DataSet &) { ++before; });
    people.setAfterScroll([&after](DataSet &) { ++after; });
    // The handlers are called in pairs even when the move throws, so a view that suspends work in
    // the first can rely on the second to resume it.
    EXPECT_THROW(people.gotoBookmark(gone), DataSetError);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);

    // Editing rows moves nothing by navigation.
    appendPerson(people, 3, "C");
    EXPECT_EQ(before, 1);

    // On a closed dataset the call is refused before the first handler runs, so both counters keep
    // their value.
    people.close();
    EXPECT_THROW(people.next(), DataSetError);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
}

TEST(DataSetNavigation, before_open_runs_while_closed_and_its_refusal_keeps_the_dataset_closed)
{
    DataSet people;
    std::vector<QString> calls;
    // Records whether the dataset is already active at the time of the call. The expected list
    // shows that it is not, and that the after-open handler follows.
    people.setBeforeOpen([&calls](DataSet &d) {
        calls.push_back(d.isActive() ? QStringLiteral("before, open") : QStringLiteral("before, closed"));
    });
    people.setAfterOpen([&calls](DataSet &) { calls.push_back(QStringLiteral("after")); });
    createPeople(people);
    EXPECT_EQ(calls, (std::vector<QString>{QStringLiteral("before, closed"), QStringLiteral("after")}));

    people.close();
    // Only the before-open handler is replaced. The after-open handler still appends to the list,
    // so the empty list at the end proves that it was not reached.
    people.setBeforeOpen([](DataSet &) { throw DataSetError(QStringLiteral("not now")); });
    calls.clear();
    EXPECT_THROW(createPeople(people), DataSetError);
    EXPECT_FALSE(people.isActive());
    EXPECT_TRUE(calls.empty());
}
