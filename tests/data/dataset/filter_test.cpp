/*
 * Checks which rows a dataset cursor shows, counts and finds when a filter text, filter options or
 * a row handler is set. Most tests start from the same five activity rows, change the filter and
 * read back row numbers, counts and the ID column. The text and options decide which rows pass,
 * but they take effect only while the filtered flag is on, so the tests set both. The remaining
 * tests use a parent-detail card, and a table of mixed values whose shown rows must match those
 * FilterExpression accepts when given the same values directly.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace DataSetTest;

namespace {

// Activities as the quick view filters them: ID, NAME, ACTTYPE_LINKNO, COMPLETIONDATE.
class Activities : public ::testing::Test
{
protected:
    // Runs before each test, and a test that closes the dataset also calls it by hand, so it must
    // be able to build `activities` a second time.
    void SetUp() override
    {
        FieldDefs defs;
        defs.add("ID", ftLargeint);
        defs.add("NAME", ftString, 20);
        defs.add("ACTTYPE_LINKNO", ftInteger);
        defs.add("COMPLETIONDATE", ftDateTime);
        activities.setFieldDefs(defs);
        activities.createDataSet();
        // The names mix capitals and small letters so that case matters. Capitals sort first,
        // which makes the NAME order CALL BOB, Mailer, call Ann, call Cy, visit, or IDs 3, 2, 1,
        // 5, 4.
        add(1, "call Ann", 0, false);
        add(2, "Mailer", 2, false);
        add(3, "CALL BOB", 0, true);
        add(4, "visit", 6, false);
        add(5, "call Cy", 0, false);
        // Merging makes the five inserts count as unmodified rows, so a later changeCount() covers
        // just the changes a test makes itself.
        activities.mergeChangeLog();
        activities.first();
    }

    // Posts one row under whatever filter is in force, so the row may be stored without being
    // shown. COMPLETIONDATE stays NULL unless `completed` is true.
    void add(qint64 id, const QString &name, int type, bool completed)
    {
        activities.append();
        activities.fieldByName("ID").setAsLargeInt(id);
        activities.fieldByName("NAME").setAsString(name);
        activities.fieldByName("ACTTYPE_LINKNO").setAsInteger(type);
        if (completed)
            activities.fieldByName("COMPLETIONDATE").setAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
        activities.post();
    }

    QStringList ids() { return column(activities, "ID"); }

    DataSet activities;
};

} // namespace

TEST_F(Activities, filter_text_and_options_choose_the_rows_shown)
{
    struct Case
    {
        const char *filter;
        FilterOptions options;
        QStringList ids; // in NAME order
    };
    // With case respected, 'Mailer' passes NAME<'d' because 'M' sorts before 'd'. Ignoring case it
    // compares as 'm' and drops out, which removes ID 2 from the list. The empty text shows all
    // five rows although filtering is on.
    const Case cases[] = {
        {"ACTTYPE_LINKNO in (0,6)", {}, {"3", "1", "5", "4"}},
        {"ACTTYPE_LINKNO<>6", {}, {"3", "2", "1", "5"}},
        {"ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL", {}, {"1", "5"}},
        {"1=1", {}, {"3", "2", "1", "5", "4"}},
        {"UPPER(NAME)='CALL BOB'", {}, {"3"}},
        {"NAME='call ann'", {}, {}},
        {"NAME='call ann'", FilterOption::CaseInsensitive, {"1"}},
        {"NAME<'d'", {}, {"3", "2", "1", "5"}},
        {"NAME<'d'", FilterOption::CaseInsensitive, {"3", "1", "5"}},
        {"id=-1", {}, {}},
        {"", {}, {"3", "2", "1", "5", "4"}},
    };
    activities.setIndexFieldNames("NAME");
    activities.setFiltered(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.filter);
        activities.setFilterOptions(c.options);
        activities.setFilter(c.filter);
        EXPECT_EQ(activities.recordCount(), c.ids.size());
        activities.setIndexFieldNames("ID");
        QStringList expected = c.ids;
        // Sorting the IDs as text gives their numeric order because they have one digit; an ID of
        // 10 would land before 2.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(ids(), expected);
        activities.setIndexFieldNames("NAME");
        EXPECT_EQ(ids(), c.ids) << "in index order";
    }
}

TEST_F(Activities, turning_the_filter_on_or_off_or_changing_it_moves_to_the_first_row_shown)
{
    activities.setFilter("ACTTYPE_LINKNO=0");
    activities.setRecNo(4);
    EXPECT_EQ(activities.recordCount(), 5) << "a filter that is off shows every row";

    activities.setFiltered(true);
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 1);
    EXPECT_TRUE(activities.bof());
    EXPECT_EQ(activities.recNo(), 1);
    // Rows 1, 3 and 5 have type 0. recNo() counts within the rows shown, so row 5 is number 3
    // below although it is stored fifth.
    EXPECT_EQ(activities.recordCount(), 3);
    activities.last();
    EXPECT_EQ(activities.recNo(), 3);
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 5);

    activities.setFilter("ACTTYPE_LINKNO=0 AND COMPLETIONDATE IS NULL");
    EXPECT_EQ(activities.recNo(), 1);
    activities.setRecNo(2);
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 5);

    // No row has type 9. An empty view is at its beginning and its end at once and has no current
    // row, which recNo() reports as -1.
    activities.setFilter("ACTTYPE_LINKNO=9");
    EXPECT_TRUE(activities.isEmpty());
    EXPECT_TRUE(activities.bof());
    EXPECT_TRUE(activities.eof());
    EXPECT_EQ(activities.recNo(), -1);

    activities.setFiltered(false);
    EXPECT_EQ(activities.recordCount(), 5);
    EXPECT_EQ(activities.recNo(), 1);
}

TEST_F(Activities, bad_filter_text_raises_and_keeps_the_filter_in_force)
{
    activities.setFilter("ACTTYPE_LINKNO=2");
    activities.setFiltered(true);
    // The first text names an unknown field, the second breaks the grammar. Both must fail before
    // the old filter is given up, so its text and its one row remain.
    EXPECT_THROW(activities.setFilter("NOSUCHFIELD=1"), DataSetError);
    EXPECT_THROW(activities.setFilter("ACTTYPE_LINKNO=("), DataSetError);
    EXPECT_EQ(activities.filter(), "ACTTYPE_LINKNO=2");
    EXPECT_EQ(ids(), QStringList{"2"});

    // A filter set while closed is compiled when the dataset opens.
    DataSet other;
    other.setFilter("NOSUCHFIELD=1");
    other.setFiltered(true);
    other.setFieldDefs(activities.fieldDefs());
    // A failed open must leave the dataset closed, so that the same object can take a corrected
    // text and be created again.
    EXPECT_THROW(other.createDataSet(), DataSetError);
    EXPECT_FALSE(other.isActive());
    other.setFilter("ACTTYPE_LINKNO=0");
    other.createDataSet();
    appendPerson(other, 7, "X");
    EXPECT_EQ(other.recordCount(), 0) << "the new row has no type";
}

TEST_F(Activities, record_filter_handler_sees_rows_in_index_order_after_the_text_filter)
{
    activities.addIndex("byIdDesc", "ID", IndexOption::Descending);
    activities.setIndexName("byIdDesc");
    QStringList asked;
    // The handler refers to the local `asked`, while the dataset is a fixture member that outlives
    // it, so the handler has to be replaced before the test ends.
    activities.setOnFilterRecord([&asked](DataSet &d) {
        asked << d.fieldByName("ID").asString();
        return true;
    });
    activities.setFilter("ACTTYPE_LINKNO=0");
    activities.setFiltered(true);
    // Rows 4 and 2 fail the text and never reach the handler. The exact list also proves a single
    // pass, as a second one would append 5, 3, 1 again.
    EXPECT_EQ(asked, QStringList({"5", "3", "1"}));
    EXPECT_EQ(ids(), QStringList({"5", "3", "1"}));

    // The row limit of the quick view: accept only while fewer than N rows are shown.
    const int limit = 2;
    // Inside the handler recordCount() is the number of rows accepted so far. Row 5 sees 0, row 3
    // sees 1, and row 1 sees 2 and is refused. `limit` needs no capture because just its constant
    // value is used.
    activities.setOnFilterRecord([](DataSet &d) { return d.recordCount() < limit; });
    EXPECT_EQ(ids(), QStringList({"5", "3"}));
    EXPECT_EQ(activities.recordCount(), limit);

    // A new row that sorts first takes one of the places; the limit still holds.
    activities.append();
    activities.fieldByName("ID").setAsLargeInt(9);
    activities.fieldByName("ACTTYPE_LINKNO").setAsInteger(0);
    // The result must equal a fresh pass from the top: 9 sees 0, 5 sees 1, and 3 now sees 2 and
    // drops out.
    activities.post();
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 9);
    EXPECT_EQ(ids(), QStringList({"9", "5"}));

    // Deleting a shown row lets the next one in.
    activities.first();
    activities.deleteRow();
    EXPECT_EQ(ids(), QStringList({"5", "3"}));

    // The handler alone, without a text.
    activities.setFilter("");
    // Without the text, row 4 reaches the handler too and takes the second place, ahead of 3 in
    // descending order.
    EXPECT_EQ(ids(), QStringList({"5", "4"}));
    activities.setOnFilterRecord({});
    EXPECT_EQ(activities.recordCount(), 5);
}

TEST_F(Activities, posted_rows_show_or_hide_by_the_filter_and_the_cursor_moves_on)
{
    struct Case
    {
        const char *name;
        const char *index;
    };
    const Case cases[] = {{"stored order", ""}, {"indexed", "NAME"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends by closing the dataset, so the second one needs fresh rows and an empty
        // change log.
        if (!activities.isActive())
            SetUp();
        activities.setIndexFieldNames(c.index);
        activities.setFilter("ACTTYPE_LINKNO=0");
        activities.setFiltered(true);
        ASSERT_TRUE(activities.locate("ID", {3}));

        // An edit that no longer passes hides the row; the cursor is on the next one.
        activities.edit();
        activities.fieldByName("ACTTYPE_LINKNO").setAsInteger(2);
        activities.post();
        EXPECT_EQ(activities.recordCount(), 2);
        EXPECT_FALSE(activities.locate("ID", {3}));

        // A new row that passes shows at its place and the cursor stays on it.
        activities.append();
        activities.fieldByName("ID").setAsLargeInt(6);
        activities.fieldByName("NAME").setAsString("call Al");
        activities.fieldByName("ACTTYPE_LINKNO").setAsInteger(0);
        activities.post();
        EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 6);
        EXPECT_EQ(activities.recordCount(), 3);
        // In stored order the new row follows 1 and 5 and is number 3. By NAME, 'call Al' sorts
        // before 'call Ann' and 'call Cy', so it is number 1.
        const int expectedRecNo = QString(c.index).isEmpty() ? 3 : 1;
        EXPECT_EQ(activities.recNo(), expectedRecNo);

        // One that does not pass is posted but not shown.
        add(7, "zz", 6, false);
        EXPECT_EQ(activities.recordCount(), 3);
        // The three changes are the edit of row 3 and the inserts of 6 and 7; rows the filter
        // hides are counted too.
        EXPECT_EQ(activities.changeCount(), 3);

        // An edit through another cursor is filtered too.
        DataSet clone;
        // Passing true leaves the clone without a filter, so it can reach row 7, which
        // `activities` hides. The cursors share their rows, so the clone's post must bring 7 into
        // the filtered view beside 1, 5 and 6.
        clone.cloneCursor(activities, true);
        ASSERT_TRUE(clone.locate("ID", {7}));
        clone.edit();
        clone.fieldByName("ACTTYPE_LINKNO").setAsInteger(0);
        clone.post();
        EXPECT_EQ(activities.recordCount(), 4);
        activities.close();
        // The filter is cleared so that the next round's SetUp() adds its rows with none in force.
        activities.setFiltered(false);
        activities.setFilter("");
    }
}

TEST_F(Activities, searches_see_only_rows_shown)
{
    activities.setIndexFieldNames("ID");
    activities.setFilter("ACTTYPE_LINKNO<>0");
    activities.setFiltered(true);
    EXPECT_FALSE(activities.locate("NAME", {"call Ann"}));
    EXPECT_FALSE(activities.findKey({1}));
    EXPECT_TRUE(activities.findKey({4}));
    EXPECT_EQ(activities.recNo(), 2);
    // Row 3 exists but is hidden, so the search must go on to the next key shown, which is 4.
    activities.findNearest({3});
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 4);

    // The delta view shows deleted rows after the others; a filter that hides
    // some of them must not cut the searched rows short.
    activities.setFiltered(false);
    for (qint64 id : {1, 2, 3}) {
        ASSERT_TRUE(activities.findKey({id}));
        activities.deleteRow();
    }
    activities.setStatusFilter(UpdateStatus::Unmodified | UpdateStatus::Deleted);
    activities.setFilter("ID>2");
    activities.setFiltered(true);
    // Rows 1 and 2 fail ID>2, which leaves 4 and 5 followed by the deleted 3. Key order holds just
    // for the first two, so the search must cover exactly those. Taking the two hidden rows off
    // that range as well would lose 5.
    EXPECT_EQ(ids(), QStringList({"4", "5", "3"}));
    EXPECT_TRUE(activities.findKey({5}));
    EXPECT_EQ(activities.recNo(), 2);
}

TEST_F(Activities, bookmarks_survive_filter_changes)
{
    ASSERT_TRUE(activities.locate("ID", {2}));
    const Bookmark mailer = activities.bookmark();
    ASSERT_TRUE(activities.locate("ID", {5}));
    const Bookmark call = activities.bookmark();

    activities.setFilter("ACTTYPE_LINKNO=0");
    activities.setFiltered(true);
    // The bookmark is invalid while its row is hidden but not lost: it works again below once
    // filtering is off.
    EXPECT_FALSE(activities.bookmarkValid(mailer));
    EXPECT_THROW(activities.gotoBookmark(mailer), DataSetError);
    activities.gotoBookmark(call);
    EXPECT_EQ(activities.recNo(), 3);

    activities.setFiltered(false);
    activities.gotoBookmark(mailer);
    EXPECT_EQ(activities.fieldByName("ID").asLargeInt(), 2);
    EXPECT_EQ(activities.compareBookmarks(mailer, call), -1);
}

TEST_F(Activities, clones_copy_the_filter_only_when_keeping_settings)
{
    activities.setFilter("name='call ann'");
    activities.setFilterOptions(FilterOption::CaseInsensitive);
    activities.setOnFilterRecord([](DataSet &d) { return d.recordCount() < 5; });
    activities.setFiltered(true);
    ASSERT_EQ(activities.recordCount(), 1);

    DataSet kept;
    kept.cloneCursor(activities, false, true);
    EXPECT_EQ(kept.filter(), activities.filter());
    EXPECT_TRUE(kept.filtered());
    EXPECT_EQ(kept.filterOptions(), FilterOptions(FilterOption::CaseInsensitive));
    EXPECT_TRUE(bool(kept.onFilterRecord()));
    // With case respected 'call ann' matches nothing, so the one row shown proves that the copied
    // option is in effect and not merely stored.
    EXPECT_EQ(kept.recordCount(), 1);

    DataSet reset;
    reset.setFilter("ID=4");
    reset.setFiltered(true);
    reset.cloneCursor(activities, true);
    EXPECT_FALSE(reset.filtered());
    EXPECT_TRUE(reset.filter().isEmpty());
    EXPECT_FALSE(bool(reset.onFilterRecord()));
    EXPECT_EQ(reset.recordCount(), 5);

    DataSet own;
    own.setFilter("ID=4");
    own.setFiltered(true);
    // With neither flag set the clone keeps the filter it already had and applies it to the shared
    // rows.
    own.cloneCursor(activities, false);
    EXPECT_EQ(column(own, "ID"), QStringList{"4"});

    // Each cursor then owns its filter.
    kept.setFilter("ID>3");
    EXPECT_EQ(kept.recordCount(), 2);
    EXPECT_EQ(activities.recordCount(), 1);
}

TEST(DataSetFilter, applies_within_the_parent_row_and_details_follow_the_move)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addSegment(2, "YYZ");
    card.addSegment(3, "YVR");
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    card.addSegment(4, "PAR");
    card.addSegment(5, "YVR");

    card.segments.setFilter("CITY='YVR'");
    card.segments.setFiltered(true);
    // The cursors are still on the last parents added, reservation 20 and provider 200. Their
    // segments are 4 and 5, and the filter leaves 5; segments 1 and 3 are also in YVR but belong
    // to another provider.
    EXPECT_EQ(column(card.segments, "SEGMENTNO"), QStringList{"5"});
    card.reservations.first();
    EXPECT_EQ(column(card.segments, "SEGMENTNO"), QStringList({"1", "3"}));

    // Filtering the reservations moves to the first one shown and the details follow.
    card.reservations.setFilter("RESERVATIONNO=20");
    card.reservations.setFiltered(true);
    EXPECT_EQ(card.reservations.recordCount(), 1);
    // The providers have no filter; they change because the reservation cursor moved from 10 to
    // 20. The segments follow one level further down and still apply their own filter, which
    // removes 4.
    EXPECT_EQ(card.providers.fieldByName("PROVIDERNO").asLargeInt(), 200);
    EXPECT_EQ(card.segments.fieldByName("SEGMENTNO").asInteger(), 5);
    EXPECT_EQ(card.segments.recordCount(), 1);
    card.reservations.setFiltered(false);
    EXPECT_EQ(card.providers.fieldByName("PROVIDERNO").asLargeInt(), 100);
    EXPECT_EQ(card.segments.recordCount(), 2);
}

// Stored rows are tested by reading their columns directly where the filter
// compares a number or flag field with whole numbers, a text field with a
// quoted text, or asks IS NULL; the rows shown must be exactly those the
// general evaluation accepts, NULLs, empty texts and case included.
TEST(DataSetFilter, stored_rows_are_accepted_exactly_as_the_general_evaluation_accepts_them)
{
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("CODE", ftSmallint);
    defs.add("ISACTIVE", ftBoolean);
    defs.add("CITY", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    DataSet data;
    data.setFieldDefs(defs);
    data.createDataSet();
    struct Row
    {
        QVariant code;
        QVariant active;
        QVariant city;
        QVariant amount;
    };
    const QVariant null;
    const Row rows[] = {
        {0, true, "Toronto", 5},    {6, false, "toronto", 20}, {null, true, "Toronto", 15},
        {6, null, null, null},      {-1, true, "", 0},         {3, false, "Montreal", null},
        {0, true, "TORONTO", 11},   {6, true, "Toronto ", 30}, {null, null, "", null},
        {32767, false, "Oslo", -2},
    };
    std::vector<QVariantList> stored;
    for (const Row &row : rows) {
        data.append();
        data.fieldByName("ID").setAsLargeInt(qint64(stored.size()) + 1);
        data.fieldByName("CODE").setValue(row.code);
        data.fieldByName("ISACTIVE").setValue(row.active);
        data.fieldByName("CITY").setValue(row.city);
        data.fieldByName("AMOUNT").setValue(row.amount);
        data.post();
        // Values are read back after the post, so the expected side judges what the fields hold
        // after conversion and not the literals above.
        QVariantList values;
        for (int column = 0; column < data.fieldCount(); ++column)
            values << data.field(column).value();
        stored.push_back(values);
    }

    // CODE IN (0,6) gives IDs 1, 2, 4, 7 and 8. Its negation gives 5, 6 and 10 but not 3 and 9,
    // whose NULL code makes both tests unknown. A constant on the left has to be mirrored and not
    // just swapped: 3 >= CODE means CODE <= 3.
    const char *const filters[] = {
        "CODE IN (0,6)",
        "CODE IN (0, -1, 32767)",
        "CODE = 6",
        "6 = CODE",
        "CODE < 3",
        "3 >= CODE",
        "CODE <> 0",
        "ISACTIVE = 1",
        "ISACTIVE <> 0",
        "CITY = 'Toronto'",
        "CITY <> 'Toronto'",
        "CITY = ''",
        "CITY <> ''",
        "'' = CITY",
        "CITY > 'M'",
        "'M' <= CITY",
        "CITY IS NULL",
        "CODE IS NOT NULL",
        "NOT (CODE IN (0,6))",
        "NOT (CITY = 'Toronto')",
        "CODE IN (0,6) AND CITY = 'Toronto'",
        "CODE = 0 OR CITY = 'toronto'",
        "NOT (CODE = 6 OR CITY IS NULL)",
        // Parts read as general expressions, alone and mixed with the others.
        "CODE IN (0,6) AND AMOUNT > 10",
        "CITY = 'Toronto' OR UPPER(CITY) = 'OSLO'",
        "CODE IN (0, 6.5)",
        "CODE = '6'",
        "ISACTIVE = 'T'",
        "AMOUNT IS NULL",
    };
    // A position in `defs` is also the position in a stored value list, because both follow the
    // same field order; the accessor passed to accepts() relies on that.
    const auto resolver = [&defs](const QString &name) { return defs.indexOf(name); };
    data.setFiltered(true);
    for (const FilterOptions options : {FilterOptions(), FilterOptions(FilterOption::CaseInsensitive)}) {
        data.setFilterOptions(options);
        const Qt::CaseSensitivity cs =
            options.testFlag(FilterOption::CaseInsensitive) ? Qt::CaseInsensitive : Qt::CaseSensitive;
        for (const char *filter : filters) {
            SCOPED_TRACE(std::string(filter) + (cs == Qt::CaseSensitive ? "" : ", ignoring case"));
            const FilterExpression general = FilterExpression::compile(filter, resolver, cs);
            QStringList expected;
            for (const QVariantList &values : stored) {
                if (general.accepts([&values](int column) { return values[column]; }))
                    expected << values[0].toString();
            }
            data.setFilter(filter);
            EXPECT_EQ(column(data, "ID"), expected);
        }
    }
}
