/*
 * Checks how a dataset logs changes against its loaded rows: the status and old value a row
 * reports, what a merge, a cancel or a restored save point leaves behind, and what a delta built
 * from the log holds. The tests on the fixture start from three rows with a freshly merged log, so
 * the changes they count are their own. The nested tests build a tree of cursors, merge it, then
 * change single levels. A nested cursor shows the rows below its parent's current row, so the
 * order of moves and edits decides where a change lands.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <functional>

using namespace DataSetTest;

namespace {

// Three loaded rows: 1 A, 2 B, 3 C, as a server answer leaves them.
class Loaded : public ::testing::Test
{
public:
    // Public, like the other members, because the case lambdas below reach them through a Loaded
    // reference, which protected access from a derived test class would not allow. The table test
    // also calls this by hand for fresh rows.
    void SetUp() override
    {
        createPeople(people);
        // The ID is the record count plus one, so A gets 1, B gets 2 and C gets 3. Until the merge
        // after the loop, these rows still count as inserted.
        for (const char *name : {"A", "B", "C"})
            appendPerson(people, people.recordCount() + 1, name);
        people.mergeChangeLog();
    }

    // Leaves the cursor on the edited row, so callers can read its status or delete it without
    // moving again. The record number is one-based, and a null QVariant sets the field to null.
    void edit(int recNo, const QVariant &name)
    {
        people.setRecNo(recNo);
        people.edit();
        people.fieldByName("NAME").setValue(name);
        people.post();
    }

    // Looked up anew on each call, so no reference has to outlive the close and reopen in the
    // table test. The value read is that of the row the cursor stands on at that moment.
    Field &name() { return people.fieldByName("NAME"); }

    DataSet people;
};

} // namespace

TEST_F(Loaded, keeps_status_old_value_and_assigned_flag_per_row)
{
    struct Case
    {
        const char *name;
        std::function<void(Loaded &)> change;
        UpdateStatus status;
        // The value before the first change since the load; null for an inserted row, which never
        // had one.
        QVariant oldName;
        QVariant newName;
        // Whether the field itself was written. The ID is checked beside it to show that a change
        // to one field does not mark its neighbours.
        bool nameAssigned;
        bool idAssigned;
    };
    const Case cases[] = {
        {"unchanged row", [](Loaded &) {}, UpdateStatus::Unmodified, QString("B"), QString("B"), false, false},
        {"modified field", [](Loaded &t) { t.edit(2, QString("Bee")); }, UpdateStatus::Modified,
         QString("B"), QString("Bee"), true, false},
        {"set to null is a change", [](Loaded &t) { t.edit(2, QVariant()); }, UpdateStatus::Modified,
         QString("B"), QVariant(), true, false},
        {"set to empty is a change", [](Loaded &t) { t.edit(2, QString("")); }, UpdateStatus::Modified,
         QString("B"), QString(""), true, false},
        {"edited twice keeps the loaded value", [](Loaded &t) { t.edit(2, QString("X")); t.edit(2, QString("Y")); },
         UpdateStatus::Modified, QString("B"), QString("Y"), true, false},
        {"inserted row", [](Loaded &t) {
             // The insert goes in before B, so the new row becomes record 2, the one the checks
             // below read. Its ID is never written and must therefore stay unassigned.
             t.people.setRecNo(2);
             t.people.insert();
             t.name().setAsString("N");
             t.people.post();
         }, UpdateStatus::Inserted, QVariant(), QString("N"), true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The framework has already run SetUp once, and the previous case left its changes behind,
        // so the dataset is closed and rebuilt before each case.
        people.close();
        SetUp();
        c.change(*this);
        // Each case has its subject in record 2, wherever the change left the cursor.
        people.setRecNo(2);
        EXPECT_EQ(people.updateStatus(), c.status);
        EXPECT_EQ(name().oldValue(), c.oldName);
        // Null and empty text are told apart here: the case that sets null expects a null variant,
        // the case after it an empty string, and both count as modified.
        EXPECT_EQ(name().newValue(), c.newName);
        EXPECT_EQ(name().isAssigned(), c.nameAssigned);
        EXPECT_EQ(people.fieldByName("ID").isAssigned(), c.idAssigned);
    }
}

TEST_F(Loaded, forgets_edits_that_change_nothing_or_return_to_the_loaded_values)
{
    // An unchanged save point shows that posting B over B writes nothing to the log, which the
    // status alone could not prove.
    const int before = people.savePoint();
    edit(2, QString("B"));
    EXPECT_EQ(people.savePoint(), before);
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);

    edit(2, QString("X"));
    EXPECT_EQ(people.changeCount(), 1);
    // Going from X back to B takes the row out of the count, from 1 to 0, and also clears the
    // assigned flag, so nothing is left to send for it.
    edit(2, QString("B"));
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(people.changeCount(), 0);
    EXPECT_FALSE(name().isAssigned());
}

TEST_F(Loaded, shows_deleted_rows_with_their_loaded_values_only_when_asked)
{
    people.append();
    people.post();
    people.deleteRow(); // inserted and deleted again: no change at all
    EXPECT_FALSE(people.hasDeletedRows());
    // The edit comes before the delete on purpose: the row was Bee when it was deleted, yet its
    // old value must still be the loaded B.
    edit(2, QString("Bee"));
    people.deleteRow();
    EXPECT_TRUE(people.hasDeletedRows());
    people.append();
    name().setAsString("D");
    people.post();
    // One delete and one insert. The edit to Bee is absorbed by the delete of the same row, and
    // the row added and removed at the start counts for nothing.
    EXPECT_EQ(people.changeCount(), 2);

    // The filter moves the cursor onto the only matching row. It can be read there but not edited.
    people.setStatusFilter(UpdateStatus::Deleted);
    EXPECT_EQ(people.recordCount(), 1);
    EXPECT_TRUE(people.bof());
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Deleted);
    EXPECT_EQ(name().oldValue(), QVariant(QString("B")));
    EXPECT_THROW(people.edit(), DataSetError);

    // Bee was modified before it was deleted, but deleted is its status now, so D alone matches.
    people.setStatusFilter(UpdateStatus::Inserted | UpdateStatus::Modified);
    EXPECT_EQ(column(people, "NAME"), (QStringList{"D"}));
    // An empty filter shows the live rows of any status and keeps deleted ones hidden.
    people.setStatusFilter({});
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "C", "D"}));
}

TEST_F(Loaded, merge_makes_the_current_data_the_loaded_data)
{
    // One change of each kind, a modify, a delete and an insert, so the merge has to settle all
    // three.
    edit(1, QString("Ann"));
    people.setRecNo(2);
    people.deleteRow();
    appendPerson(people, 4, "D");
    people.mergeChangeLog();

    EXPECT_EQ(people.changeCount(), 0);
    // The merge empties the log, so save points start again from 0 and the earlier values can no
    // longer be restored.
    EXPECT_EQ(people.savePoint(), 0);
    EXPECT_FALSE(people.hasDeletedRows());
    EXPECT_EQ(column(people, "NAME"), (QStringList{"Ann", "C", "D"}));
    people.first();
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(name().oldValue(), QVariant(QString("Ann")));
    people.setStatusFilter(UpdateStatus::Deleted);
    EXPECT_TRUE(people.isEmpty());
}

TEST_F(Loaded, cancel_updates_restores_the_loaded_rows_in_their_order)
{
    // The delete in the middle, the edit of A and the insert in front of it all shift or alter
    // rows, so the loaded order comes back only if B returns between A and C and Z goes away.
    people.setRecNo(2);
    people.deleteRow();
    edit(1, QString("Ann"));
    people.first();
    people.insert();
    name().setAsString("Z");
    people.post();
    people.cancelUpdates();

    EXPECT_EQ(people.changeCount(), 0);
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "B", "C"}));
    people.first();
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
}

TEST_F(Loaded, rows_edited_after_an_undo_report_their_own_loaded_values)
{
    // The undo gives back the places where A's and B's loaded values were kept;
    // later edits of other rows (and of A again) must not see those values.
    const int point = people.savePoint();
    edit(1, QString("Ann"));
    edit(2, QString("Bea"));
    people.restoreSavePoint(point);
    // Edited in the order 3, 2, 1, while the undone edits ran 1, 2. If a kept value were reused by
    // mistake, it would turn up under another row, for example A as the old value of C.
    edit(3, QString("Cy"));
    edit(2, QString("Bo"));
    edit(1, QString("Al"));

    const char *loaded[] = {"A", "B", "C"};
    // Record numbers start at 1 and the array at 0, hence the subtraction below.
    for (int recNo = 1; recNo <= 3; ++recNo) {
        SCOPED_TRACE(recNo);
        people.setRecNo(recNo);
        EXPECT_EQ(people.updateStatus(), UpdateStatus::Modified);
        EXPECT_EQ(name().oldValue(), QVariant(QString(loaded[recNo - 1])));
    }
    people.cancelUpdates();
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "B", "C"}));
}

// The segment and the traveler both sit below the provider and beside each other, so each of their
// cursors counts 1 while the levels above count both.
TEST(DataSetChangeCount, covers_nested_levels_below_the_cursor)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addTraveler("Ann");
    card.main.mergeChangeLog();
    EXPECT_EQ(card.main.changeCount(), 0);

    card.segments.edit();
    card.segments.fieldByName("CITY").setAsString("YYZ");
    card.segments.post();
    card.addTraveler("Bob");
    EXPECT_EQ(card.main.changeCount(), 2);
    EXPECT_EQ(card.reservations.changeCount(), 2);
    EXPECT_EQ(card.segments.changeCount(), 1);
    EXPECT_EQ(card.travelers.changeCount(), 1);

    // Changes under a deleted parent go with it: only the delete counts.
    card.providers.deleteRow();
    EXPECT_EQ(card.main.changeCount(), 1);
    // The only provider is gone, so the segment cursor has no parent row left and nothing to
    // count, although its edit was logged before.
    EXPECT_EQ(card.segments.changeCount(), 0);
    EXPECT_EQ(card.providers.changeCount(), 1);
}

// Follows a delta from client edits through to key changes on the delta side. Five changes are
// made: a renamed provider, an added segment, a deleted reservation, and an added reservation with
// its provider.
TEST(DataSetDelta, holds_changed_rows_with_nested_changes_under_their_parents)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addReservation(20);
    card.addReservation(30);
    card.main.mergeChangeLog();

    // Reservation 10 unchanged, its provider renamed and a segment added;
    // reservation 20 deleted; reservation 40 added with a provider.
    card.reservations.first();
    card.providers.edit();
    card.providers.fieldByName("NAME").setAsString("Rail");
    card.providers.post();
    card.addSegment(2, "SEA");
    // Moves from reservation 10 to 20, so the delete hits 20. Reservation 30 is never touched and
    // must be missing from the delta.
    card.reservations.next();
    card.reservations.deleteRow();
    card.addReservation(40);
    card.addProvider(400, "Car");

    DataSet delta;
    delta.loadDelta(card.main);
    EXPECT_EQ(delta.changeCount(), card.main.changeCount());
    // The top row was not changed itself; it is there to carry the changes below it.
    ASSERT_EQ(delta.recordCount(), 1);
    EXPECT_EQ(delta.updateStatus(), UpdateStatus::Unmodified); // "none": unchanged parent

    DataSet reservations;
    DataSet providers;
    DataSet segments;
    // Each cursor is bound to a field of the one above, so the bindings have to be made from the
    // top down.
    reservations.setDataSetField(&delta.fieldByName("ResvtnQuery"));
    providers.setDataSetField(&reservations.fieldByName("ResvtnProvQuery"));
    segments.setDataSetField(&providers.fieldByName("ProvItinQuery"));

    // Deleted rows alone first, then the rest in order, as the apply walks them.
    EXPECT_TRUE(reservations.hasDeletedRows());
    EXPECT_FALSE(providers.hasDeletedRows());
    reservations.setStatusFilter(UpdateStatus::Deleted);
    EXPECT_EQ(column(reservations, "RESERVATIONNO"), (QStringList{"20"}));
    reservations.setStatusFilter({});
    EXPECT_EQ(column(reservations, "RESERVATIONNO"), (QStringList{"10", "40"}));

    reservations.first();
    EXPECT_EQ(reservations.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(providers.recordCount(), 1);
    EXPECT_EQ(providers.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(providers.fieldByName("NAME").oldValue(), QVariant(QString("Air")));
    EXPECT_TRUE(providers.fieldByName("NAME").isAssigned());
    EXPECT_FALSE(providers.fieldByName("PROVIDERNO").isAssigned());
    // Segment YVR was not changed, so it stays out although its parent provider is in the delta.
    EXPECT_EQ(column(segments, "CITY"), (QStringList{"SEA"}));
    EXPECT_EQ(segments.updateStatus(), UpdateStatus::Inserted);

    // The nested provider cursor follows this move, which is why it now shows the provider of
    // reservation 40.
    reservations.last();
    EXPECT_EQ(reservations.updateStatus(), UpdateStatus::Inserted);
    EXPECT_EQ(column(providers, "NAME"), (QStringList{"Car"}));

    // The server may fill keys in the delta without touching the client's rows.
    reservations.edit();
    reservations.fieldByName("RESERVATIONNO").setAsLargeInt(41);
    reservations.post();
    // Editing an inserted row must not turn it into a modified one, or it would no longer be
    // applied as an insert.
    EXPECT_EQ(reservations.updateStatus(), UpdateStatus::Inserted);
    card.reservations.last();
    EXPECT_EQ(card.reservations.fieldByName("RESERVATIONNO").asLargeInt(), 40);
}

TEST(DataSetDelta, tells_the_rows_with_changes_below_them_and_whether_any_row_is_inserted)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addReservation(20);
    card.addProvider(200, "Sea");
    card.main.mergeChangeLog();
    EXPECT_FALSE(card.main.hasNestedChanges());

    // Only a provider of reservation 10 renamed, and one of reservation 20 deleted.
    card.reservations.first();
    card.providers.edit();
    card.providers.fieldByName("NAME").setAsString("Rail");
    card.providers.post();
    card.reservations.next();
    card.providers.deleteRow();
    // Walks the delta from parent to child and collects one flag for the top row, each reservation
    // and each provider shown. Deleted providers are hidden by the default filter, so they add no
    // flag of their own but still set that of their reservation.
    const auto nestedChanges = [](DataSet &delta) {
        DataSet reservations;
        reservations.setDataSetField(&delta.fieldByName("ResvtnQuery"));
        DataSet providers;
        providers.setDataSetField(&reservations.fieldByName("ResvtnProvQuery"));
        QList<bool> below{delta.hasNestedChanges()};
        for (reservations.first(); !reservations.eof(); reservations.next()) {
            below << reservations.hasNestedChanges();
            for (providers.first(); !providers.eof(); providers.next())
                below << providers.hasNestedChanges();
        }
        return below;
    };

    DataSet delta;
    delta.loadDelta(card.main);
    EXPECT_FALSE(delta.mayHaveInsertedRows());
    // the top row; reservation 10 and its renamed provider; reservation 20, whose provider is deleted
    EXPECT_EQ(nestedChanges(delta), (QList<bool>{true, true, false, true}));

    // Both moves are needed to put the new segment under provider 100. That turns the third flag
    // from false to true, since the provider now has a change below it and not just its own new
    // name.
    card.reservations.first();
    card.providers.first();
    card.addSegment(2, "SEA");
    DataSet withInsert;
    withInsert.loadDelta(card.main);
    EXPECT_TRUE(withInsert.mayHaveInsertedRows());
    EXPECT_EQ(nestedChanges(withInsert), (QList<bool>{true, true, true, true}));
}

TEST(DataSetDelta, is_empty_without_changes)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    people.mergeChangeLog();
    DataSet delta;
    delta.loadDelta(people);
    EXPECT_TRUE(delta.isEmpty());
    EXPECT_EQ(delta.changeCount(), 0);
    // Without changes the delta still takes over the structure: ID, NAME and AMOUNT.
    EXPECT_EQ(delta.fieldCount(), 3);
}

TEST_F(Loaded, rows_added_one_after_another_come_back_out_one_save_point_at_a_time)
{
    // Appends and inserts into the next free slots log together; a point
    // between any two of them, a point restored among them and the rows added
    // after that must each still be undone exactly.
    enum class Step { Append, InsertAtSecond, DeleteLast, EditFirst, RestoreLast };
    // Traced through, this leaves N10, N6, B, C, N1, N2, N4, N5, N9, N11, N13. N3 and N12 are
    // undone, and N7 is deleted again by the step that uses up number 8.
    const Step steps[] = {Step::Append,         Step::Append, Step::Append,      Step::RestoreLast,
                          Step::Append,         Step::Append, Step::InsertAtSecond, Step::Append,
                          Step::DeleteLast,     Step::Append, Step::EditFirst,   Step::Append,
                          Step::Append,         Step::RestoreLast, Step::Append};
    // Three lists kept in step: entry i holds the save point, the names and the change count from
    // just before the step it belongs to.
    std::vector<int> points;
    std::vector<QStringList> names;
    std::vector<int> changeCounts;
    int added = 0;
    for (const Step step : steps) {
        if (step == Step::RestoreLast) {
            people.restoreSavePoint(points.back());
            ASSERT_EQ(column(people, "NAME"), names.back());
            points.pop_back();
            names.pop_back();
            changeCounts.pop_back();
            continue;
        }
        points.push_back(people.savePoint());
        names.push_back(column(people, "NAME"));
        changeCounts.push_back(people.changeCount());
        // The number goes up on each step except a restore and is never reused, so a row that
        // wrongly survives an undo shows under a name no later row has.
        const QString name = QString("N%1").arg(++added);
        if (step == Step::Append) {
            appendPerson(people, 10 + added, name);
        } else if (step == Step::InsertAtSecond) {
            people.setRecNo(2);
            people.insert();
            people.fieldByName("NAME").setAsString(name);
            people.post();
        } else if (step == Step::DeleteLast) {
            people.last();
            people.deleteRow();
        } else {
            edit(1, name);
        }
    }
    // Built before the unwinding, so the loop below also shows that loading a delta leaves the
    // source's log intact.
    DataSet delta;
    delta.loadDelta(people);
    EXPECT_EQ(delta.changeCount(), people.changeCount());
    // Runs from the newest point to the oldest, since going back to a point drops the log after
    // it. The test happens before the decrement, which lets the unsigned index reach 0 and stop.
    for (size_t i = points.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        people.restoreSavePoint(points[i]);
        EXPECT_EQ(column(people, "NAME"), names[i]);
        EXPECT_EQ(people.changeCount(), changeCounts[i]);
    }
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(people.changeCount(), 0);
}
