#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

struct Position
{
    int recNo;
    bool bof;
    bool eof;
    bool operator==(const Position &) const = default;
};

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
        std::function<void(DataSet &)> moves;
        Position expected;
    };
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
    for (people.first(); !people.eof(); people.next()) {
    }
    people.gotoBookmark(second);
    people.enableControls();
    EXPECT_EQ(people.fieldByName("ID").asLargeInt(), 2);
    EXPECT_FALSE(people.bof());

    EXPECT_EQ(people.compareBookmarks(second, fourth), -1);
    EXPECT_EQ(people.compareBookmarks(fourth, second), 1);
    EXPECT_EQ(people.compareBookmarks(second, second), 0);
    EXPECT_EQ(people.compareBookmarks(Bookmark(), second), -1);

    // Rows inserted before it do not disturb a bookmark; deleting its row does.
    people.first();
    people.insert();
    people.fieldByName("ID").setAsLargeInt(0);
    people.post();
    people.gotoBookmark(second);
    EXPECT_EQ(people.recNo(), 3);
    people.deleteRow();
    EXPECT_FALSE(people.bookmarkValid(second));
    EXPECT_TRUE(people.bookmarkValid(fourth));
    try {
        people.gotoBookmark(second);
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
    EXPECT_EQ(people.fieldCount(), 0);
    EXPECT_THROW(people.open(), DataSetError);
}
