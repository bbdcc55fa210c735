/*
 * Checks what a DataSet tells its observers and event handlers, and in which order. A
 * RecordingObserver writes each notice down as a short text, and the tests compare the whole list,
 * so an extra or missing notice fails as much as a wrong one. Observers are registered after the
 * rows are prepared, since earlier changes would be recorded too. While controls are disabled,
 * notices are held back and replaced by a single "data" when the last level is enabled. Changes
 * made through another cursor on the same rows also arrive as "data".
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace DataSetTest;

namespace {

// A type of its own, so that expecting it proves the handler's exception reaches the caller
// unchanged. It carries an empty message.
class Silent : public Exception
{
public:
    Silent()
        : Exception(QString())
    {
    }
};

} // namespace

TEST(DataSetNotifications, tell_views_what_changed)
{
    struct Case
    {
        const char *name;
        std::function<void(DataSet &)> action;
        // Compared in order. An empty list means that the action must stay silent, as first() on
        // the first row does.
        QStringList notices;
    };
    // Row positions in the notices count from 0, unlike recNo, which counts from 1. The two
    // starting rows are 0 and 1, so an appended row is reported as "inserted:2-2". Where a row
    // disappears, "moved" comes before "removed", so the cursor has already left the row when the
    // view drops it.
    const Case cases[] = {
        {"move", [](DataSet &d) { d.next(); }, {"moved"}},
        {"move that stays", [](DataSet &d) { d.first(); }, {}},
        {"edit and post", [](DataSet &d) {
             d.edit();
             d.fieldByName("NAME").setAsString("X");
             d.post();
         }, {"edit", "edited:NAME", "browse", "edited"}},
        {"edit and cancel", [](DataSet &d) { d.edit(); d.cancel(); }, {"edit", "browse", "edited"}},
        {"append and post", [](DataSet &d) {
             d.append();
             d.post();
         }, {"insert", "moved", "data", "browse", "inserted:2-2"}},
        {"insert and post", [](DataSet &d) {
             // The cursor goes to the second row and the new row is put before it, at position 1.
             d.next();
             d.insert();
             d.post();
         }, {"moved", "insert", "moved", "data", "browse", "inserted:1-1"}},
        {"delete", [](DataSet &d) { d.deleteRow(); }, {"moved", "removed:0-0"}},
        {"post that moves the row in the index", [](DataSet &d) {
             // Sorted by name the rows are A, B. Renaming A to Z puts it behind B, and the view is
             // told of one row going from 0 to 1 instead of a full refresh.
             d.setIndexFieldNames("NAME");
             d.edit();
             d.fieldByName("NAME").setAsString("Z");
             d.post();
         }, {"data", "edit", "edited:NAME", "browse", "row:0>1"}},
        {"post that leaves the filter", [](DataSet &d) {
             // A and B pass the filter. Z does not, so posting the rename takes the row out of
             // view and is reported like a delete.
             d.setFilter("NAME<'X'");
             d.setFiltered(true);
             d.edit();
             d.fieldByName("NAME").setAsString("Z");
             d.post();
         }, {"data", "edit", "edited:NAME", "browse", "moved", "removed:0-0"}},
        {"delete while deleted rows show", [](DataSet &d) {
             // A deleted row stays visible under this status filter, so there is no "removed"
             // notice and the view is asked to refresh as a whole.
             d.setStatusFilter(UpdateStatus::Unmodified | UpdateStatus::Inserted
                               | UpdateStatus::Deleted);
             d.deleteRow();
         }, {"data", "moved", "data"}},
        {"close", [](DataSet &d) { d.close(); }, {"inactive", "data"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet people;
        createPeople(people);
        appendPerson(people, 1, "A");
        appendPerson(people, 2, "B");
        // The cursor was on the last appended row. Moving it before the observer is added keeps
        // the move out of the list.
        people.first();
        RecordingObserver observer;
        people.addObserver(&observer);
        c.action(people);
        EXPECT_EQ(observer.notices, c.notices);
    }
}

TEST(DataSetNotifications, reach_a_view_that_registers_while_a_row_is_being_appended)
{
    // An append nobody hears at its start is heard from the moment a view registers: the view learns of
    // the write and of the posted row it has to show.
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    // The "insert", "moved" and "data" notices of an append belong to this call, when nobody is
    // listening. The list below therefore starts with the field write.
    people.append();
    RecordingObserver observer;
    people.addObserver(&observer);
    people.fieldByName("NAME").setAsString("N");
    people.post();
    EXPECT_EQ(observer.notices, QStringList({"edited:NAME", "browse", "inserted:2-2"}));
    EXPECT_EQ(column(people, "NAME"), QStringList({"A", "B", "N"}));

    // Controls disabled while an append is pending are refreshed once when enabled again.
    observer.notices.clear();
    people.disableControls();
    people.append();
    people.fieldByName("NAME").setAsString("O");
    people.post();
    people.enableControls();
    EXPECT_EQ(observer.notices, QStringList{"data"});
    // Removed before the next append, so the list keeps its single entry from before.
    people.removeObserver(&observer);

    // The last view gone, appends are quiet again and still placed.
    people.append();
    people.fieldByName("NAME").setAsString("P");
    people.post();
    EXPECT_EQ(observer.notices, QStringList{"data"});
    // The rows are now A, B, N, O and P, so the quiet append must leave the cursor on the fifth.
    EXPECT_EQ(people.recNo(), 5);
    EXPECT_EQ(people.fieldByName("NAME").asString(), "P");
}

TEST(DataSetNotifications, count_disable_levels_and_refresh_once_when_enabled)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    RecordingObserver observer;
    people.addObserver(&observer);

    // The usual way to restore the earlier state: enable at the end only if the controls were
    // enabled at the start. The value is false here, so the second enable below does run.
    const bool wasDisabled = people.controlsDisabled();
    people.disableControls();
    people.disableControls();
    appendPerson(people, 2, "B");
    people.first();
    // Two disables need two enables. This first one leaves one level, so nothing is sent yet
    // although a row was added and the cursor moved.
    people.enableControls();
    EXPECT_TRUE(people.controlsDisabled());
    EXPECT_TRUE(observer.notices.isEmpty());
    if (!wasDisabled)
        people.enableControls();
    EXPECT_FALSE(people.controlsDisabled());
    EXPECT_EQ(observer.notices, QStringList{"data"});
    // The count does not go below zero. Otherwise the next disableControls() would fail to silence
    // the views.
    people.enableControls(); // one too many changes nothing
    EXPECT_EQ(observer.notices.size(), 1);
}

TEST(DataSetNotifications, reach_other_cursors_when_shared_rows_change)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    DataSet clone;
    clone.cloneCursor(people, true);
    RecordingObserver observer;
    people.addObserver(&observer);
    // The clone inserts, fills and posts, yet a cursor that only shares the rows hears a single
    // refresh.
    appendPerson(clone, 2, "B");
    EXPECT_EQ(observer.notices, QStringList{"data"});
    EXPECT_EQ(people.recordCount(), 2);
}

TEST(DataSetNotifications, survive_either_side_going_first)
{
    // Held by pointer so that its end can be placed exactly: the dataset dies first, and the
    // observer's destructor then must not reach for it.
    auto observer = std::make_unique<RecordingObserver>();
    {
        DataSet people;
        createPeople(people);
        people.addObserver(observer.get());
    }
    observer.reset();

    DataSet people;
    createPeople(people);
    {
        // The other order. The observer ends while the dataset lives on, and the append that
        // follows would call a dead object if it were still registered.
        RecordingObserver shortLived;
        people.addObserver(&shortLived);
    }
    appendPerson(people, 1, "A");
    EXPECT_EQ(people.recordCount(), 1);
}

TEST(DataSetEvents, give_inserted_rows_defaults_and_run_after_post_and_before_delete)
{
    DataSet people;
    createPeople(people);
    qint64 tempKey = -1;
    // The key is lowered before use, so the first inserted row gets -2 and the second -3. The
    // handler runs inside append() and insert(), before the caller sets fields, so callers may
    // overwrite the default.
    people.setAfterInsert([&](DataSet &d) { d.fieldByName("ID").setAsLargeInt(--tempKey); });
    int posted = 0;
    people.setAfterPost([&](DataSet &) { ++posted; });
    people.append();
    EXPECT_EQ(people.fieldByName("ID").asLargeInt(), -2);
    people.post();
    // insert() places the row before the current one, so -3 comes ahead of -2 in the check below.
    people.insert();
    people.post();
    EXPECT_EQ(column(people, "ID"), (QStringList{"-3", "-2"}));
    EXPECT_EQ(posted, 2);

    // A check after post may abort silently: the row stays posted.
    people.setAfterPost([](DataSet &) { throw Silent(); });
    people.edit();
    people.fieldByName("NAME").setAsString("kept");
    EXPECT_THROW(people.post(), Silent);
    EXPECT_EQ(people.state(), DataSetState::Browse);
    EXPECT_EQ(people.fieldByName("NAME").asString(), "kept");

    // A failing before-delete handler keeps the row; handlers are swapped at run time.
    const DataSet::Handler previous = people.beforeDelete();
    people.setBeforeDelete([](DataSet &) { throw DataSetError("in use"); });
    EXPECT_THROW(people.deleteRow(), DataSetError);
    EXPECT_EQ(people.recordCount(), 2);
    people.setBeforeDelete(previous);
    people.deleteRow();
    EXPECT_EQ(people.recordCount(), 1);
}

TEST(DataSetEvents, run_after_open_for_new_clones_and_after_insert_on_the_inserting_cursor)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    DataSet clone;
    int opened = 0;
    int cloneInserts = 0;
    // Set before cloneCursor(), because cloning opens the cursor and the handler would otherwise
    // come too late.
    clone.setAfterOpen([&](DataSet &) { ++opened; });
    clone.setAfterInsert([&](DataSet &d) { ++cloneInserts; d.fieldByName("NAME").setAsString("default"); });
    clone.cloneCursor(people, true);
    EXPECT_EQ(opened, 1);
    // This row gets the default name first and then its own. The row appended next is posted
    // untouched and keeps the default, which the original cursor reads at the end.
    appendPerson(clone, 2, "B");
    clone.append();
    clone.post();
    EXPECT_EQ(cloneInserts, 2);
    people.last();
    EXPECT_EQ(people.fieldByName("NAME").asString(), "default");
}

TEST(DataSetNotifications, stay_quiet_in_a_whole_nested_tree_while_it_is_disabled)
{
    // The load idiom: collect the dataset and its nested datasets, disable
    // each, work, and enable each again.
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addReservation(20);
    RecordingObserver reservationView;
    RecordingObserver providerView;
    card.reservations.addObserver(&reservationView);
    card.providers.addObserver(&providerView);

    std::vector<DataSet *> tree{&card.main};
    // Goes by index because the vector grows inside the loop; iterators would become invalid when
    // it reallocates. Each dataset found is visited in turn, so the loop collects the levels from
    // the top down and ends when the deepest has nothing nested.
    for (size_t i = 0; i < tree.size(); ++i) {
        for (DataSet *nested : tree[i]->nestedDataSets())
            tree.push_back(nested);
    }
    // The main dataset, reservations, providers, segments and travelers.
    EXPECT_EQ(tree.size(), 5u);
    for (DataSet *dataSet : tree)
        dataSet->disableControls();
    // Goes to reservation 10, so the provider is added there, and then on to 20. Both actions
    // change what the provider view shows, yet it gets one refresh at the end.
    card.reservations.first();
    card.addProvider(101, "Rail");
    card.reservations.last();
    EXPECT_TRUE(reservationView.notices.isEmpty());
    EXPECT_TRUE(providerView.notices.isEmpty());
    for (DataSet *dataSet : tree)
        dataSet->enableControls();
    EXPECT_EQ(reservationView.notices, QStringList{"data"});
    EXPECT_EQ(providerView.notices, QStringList{"data"});
}

TEST(DataSetNotifications, let_a_view_read_rows_without_moving_the_cursor)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    people.first();
    people.edit();
    people.fieldByName("NAME").setAsString("typing");
    RecordingObserver observer;
    people.addObserver(&observer);
    // The row argument counts from 0. The row being edited gives the typed text that is not yet
    // posted, the other its stored value, and neither read may post the edit or move the cursor.
    EXPECT_EQ(people.displayTextAt(0, people.fieldByName("NAME")), "typing");
    EXPECT_EQ(people.displayTextAt(1, people.fieldByName("NAME")), "B");
    EXPECT_EQ(people.state(), DataSetState::Edit);
    EXPECT_EQ(people.recNo(), 1);
    EXPECT_TRUE(observer.notices.isEmpty());
}
