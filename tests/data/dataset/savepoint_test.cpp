/*
 * Checks savePoint() and restoreSavePoint(), which take a dataset back to an earlier moment of its
 * change log. The tests follow one pattern: merge the log so that the rows count as loaded, take a
 * point and a copy of the values, make changes, restore, and compare with the copy. Points are
 * restored from the newest to the oldest, because a point at or past the end of the log does
 * nothing. In the nested tests a restore covers the dataset it is called on and the levels below
 * it, while its parent and sibling levels keep their changes. changeCount() returning to 0 shows
 * that nothing is left in the log.
 */
#include "data/currency.h"
#include "data/dataset/datasetcopy.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

using namespace DataSetTest;

namespace {

QStringList segmentCities(Rescard &card)
{
    // Covers the segments of the current provider only, so the result depends on where the
    // reservation and provider cursors stand.
    return column(card.segments, "CITY");
}

QStringList travelerNames(Rescard &card)
{
    return column(card.travelers, "PASSNAME");
}

// A loaded res card: reservation 10 with provider 100 (segments YVR, YYZ;
// traveler Ann) and reservation 20 with provider 200.
QVariantList personValues(DataSet &people)
{
    // Values are kept as variants and not as display text, so a NULL that comes back as an empty
    // text would be noticed.
    return {people.fieldByName("ID").value(), people.fieldByName("NAME").value(),
            people.fieldByName("AMOUNT").value()};
}

// The order of the calls places the rows, since each goes under the row added last one level up.
// The merge makes the rows count as loaded, so the tests start with no changes, and the cursor
// ends on reservation 10 with provider 100 current.
void loadRescard(Rescard &card)
{
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addSegment(2, "YYZ");
    card.addTraveler("Ann");
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    card.main.mergeChangeLog();
    card.reservations.first();
}

} // namespace

TEST(DataSetSavePoint, undoes_every_later_change_and_nothing_before)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    people.mergeChangeLog();
    // A point is a position in the change log, which is empty after the merge.
    EXPECT_EQ(people.savePoint(), 0);

    people.first();
    people.edit();
    people.fieldByName("NAME").setAsString("A1");
    people.post();
    const int point = people.savePoint();
    EXPECT_EQ(point, 1);

    // Edits a row that is already modified. The earlier edit lies before the point and this one
    // after it, so the restore has to stop at A1 and not go back to the loaded A.
    people.edit();
    people.fieldByName("NAME").setAsString("A2");
    people.post();
    people.last();
    people.deleteRow();
    people.first();
    people.insert();
    people.fieldByName("NAME").setAsString("Z");
    people.post();
    appendPerson(people, 9, "Y");
    // A1 became A2, B was deleted, Z was inserted before the first row and Y was appended.
    EXPECT_EQ(column(people, "NAME"), (QStringList{"Z", "A2", "Y"}));

    // At or past the end, or negative ("none"), nothing happens.
    people.restoreSavePoint(people.savePoint());
    people.restoreSavePoint(people.savePoint() + 5);
    people.restoreSavePoint(-1);
    EXPECT_EQ(people.recordCount(), 3);

    // Takes back four changes: the append, the insert, the delete of B and the second edit of A.
    people.restoreSavePoint(point);
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A1", "B"}));
    people.first();
    // The edit made before the point still stands, so the row stays modified, with the loaded name
    // as its old value.
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(people.fieldByName("NAME").oldValue(), QVariant(QString("A")));
    EXPECT_EQ(people.changeCount(), 1);

    people.restoreSavePoint(0);
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "B"}));
    EXPECT_EQ(people.changeCount(), 0);
}

TEST(DataSetSavePoint, gives_a_row_edited_field_by_field_back_as_it_was_at_each_point)
{
    // Each edit changes one field, to NULL, from NULL or between values; an
    // undo must leave the other field as the later edits found it.
    struct Edit
    {
        const char *field;
        QVariant value;
    };
    // Starting from Ann and no amount, the row goes through NULL/NULL, NULL/5, Bea/5, Bea/NULL,
    // Bea/7 and Ann/7. The last edit brings the loaded name back by hand, so an undo that only
    // compared with the loaded values would miss it.
    const Edit edits[] = {
        {"NAME", QVariant()},
        {"AMOUNT", QVariant::fromValue(Currency::fromUnits(5))},
        {"NAME", QString("Bea")},
        {"AMOUNT", QVariant()},
        {"AMOUNT", QVariant::fromValue(Currency::fromUnits(7))},
        {"NAME", QString("Ann")},
    };
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    people.mergeChangeLog();

    std::vector<int> points;
    std::vector<QVariantList> rows;
    for (const Edit &edit : edits) {
        // The point and the values are both taken before the edit, so points[i] and rows[i]
        // describe the same moment.
        points.push_back(people.savePoint());
        rows.push_back(personValues(people));
        people.edit();
        people.fieldByName(edit.field).setValue(edit.value);
        people.post();
    }
    // Counts down without letting the unsigned index fall below zero: the test compares first and
    // lowers afterwards, so six points are visited as 5 to 0. Going upwards would undo everything
    // at the first step and leave the later points past the end of the log.
    for (size_t i = points.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        people.restoreSavePoint(points[i]);
        EXPECT_EQ(personValues(people), rows[i]);
    }
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
    EXPECT_EQ(people.changeCount(), 0);
}

TEST(DataSetSavePoint, gives_rows_edited_in_turns_back_as_they_were_at_each_point_undone_at_once)
{
    // Rows edited in turns, fields twice and through NULL; each restore undoes
    // several edits of several rows and fields in one go.
    struct Edit
    {
        int row;
        const char *field;
        QVariant value;
    };
    const Edit edits[] = {
        {2, "NAME", QString("Bea")},
        {1, "AMOUNT", QVariant::fromValue(Currency::fromUnits(5))},
        {2, "NAME", QVariant()},
        {1, "AMOUNT", QVariant::fromValue(Currency::fromUnits(7))},
        {3, "NAME", QVariant()},
        {2, "NAME", QString("Cy")},
        {3, "NAME", QString("Di")},
        {2, "AMOUNT", QVariant()},
    };
    DataSet people;
    createPeople(people);
    // Each row gets its ID as amount, so no cell starts as NULL and a value restored into the
    // wrong row shows up.
    for (int id = 1; id <= 3; ++id) {
        appendPerson(people, id, QString("P%1").arg(id));
        people.edit();
        people.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(id));
        people.post();
    }
    people.mergeChangeLog();
    const auto everyRow = [&people] {
        QList<QVariantList> rows;
        // Reads by moving the cursor and leaves it on row 3. The edit loop sets its row again
        // after calling this.
        for (int row = 1; row <= 3; ++row) {
            people.setRecNo(row);
            rows.push_back(personValues(people));
        }
        return rows;
    };

    std::vector<int> points;
    std::vector<QList<QVariantList>> states;
    for (size_t i = 0; i < std::size(edits); ++i) {
        // A point is taken before edits 0 and 4 only, so each restore undoes four edits at once.
        // At the second point the rows hold P1 with 7, NULL with 2 and P3 with 3.
        if (i % 4 == 0) {
            points.push_back(people.savePoint());
            states.push_back(everyRow());
        }
        people.setRecNo(edits[i].row);
        people.edit();
        people.fieldByName(edits[i].field).setValue(edits[i].value);
        people.post();
    }
    // Counts changed rows and not edits: eight edits on three rows give 3.
    EXPECT_EQ(people.changeCount(), 3);
    for (size_t i = points.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        people.restoreSavePoint(points[i]);
        EXPECT_EQ(everyRow(), states[i]);
    }
    for (int row = 1; row <= 3; ++row) {
        people.setRecNo(row);
        EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
    }
    EXPECT_EQ(people.changeCount(), 0);
}

TEST(DataSetSavePoint, undoing_a_logged_edit_overrides_a_later_edit_made_without_logging)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    people.mergeChangeLog();
    const int point = people.savePoint();
    people.edit();
    people.fieldByName("NAME").setAsString("Bea");
    people.post();

    // With logging off, the NULL below is written to the row but leaves no entry that a restore
    // could undo.
    people.setLogChanges(false);
    people.edit();
    people.fieldByName("NAME").clear();
    people.post();
    people.setLogChanges(true);

    // The one logged edit went from Ann to Bea. Undoing it writes Ann over whatever the cell holds
    // now, here the unlogged NULL.
    people.restoreSavePoint(point);
    EXPECT_EQ(people.fieldByName("NAME").value(), QVariant(QString("Ann")));
    EXPECT_EQ(people.updateStatus(), UpdateStatus::Unmodified);
}

TEST(DataSetSavePoint, a_row_undone_to_unmodified_then_deleted_or_edited_reports_its_loaded_values)
{
    // The undo leaves the row's place for loaded values linked but unused.
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "Ann");
    appendPerson(people, 2, "Bea");
    people.mergeChangeLog();
    const int point = people.savePoint();
    people.first();
    people.edit();
    people.fieldByName("NAME").setAsString("Ada");
    people.post();
    people.next();
    people.edit();
    people.fieldByName("NAME").setAsString("Bo");
    people.post();
    people.restoreSavePoint(point);
    EXPECT_EQ(people.changeCount(), 0);

    people.first();
    // The old value must be the loaded one, not the undone Ada, although the row was modified in
    // between.
    EXPECT_EQ(people.fieldByName("NAME").oldValue(), QVariant(QString("Ann")));
    people.deleteRow();
    DataSet snapshot;
    snapshotDataSet(people, snapshot);
    EXPECT_EQ(snapshot.savePoint(), 1); // the delete only: no edit of Ann is carried
    // With Ann deleted the cursor rests on Bea. Only the amount is edited, so the old name has to
    // come from the loaded values and the old amount is NULL.
    people.edit();
    people.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(3));
    people.post();
    EXPECT_EQ(people.fieldByName("NAME").oldValue(), QVariant(QString("Bea")));
    EXPECT_EQ(people.fieldByName("AMOUNT").oldValue(), QVariant());
    // One deleted row and one modified row.
    EXPECT_EQ(people.changeCount(), 2);

    // The same point is used a second time. It stays usable because the log has only grown again
    // behind it.
    people.restoreSavePoint(point);
    EXPECT_EQ(column(people, "NAME"), (QStringList{"Ann", "Bea"}));
    EXPECT_EQ(people.changeCount(), 0);
    // Merging makes the current values the loaded ones. The undone names Ada and Bo must not come
    // back through it.
    people.mergeChangeLog();
    EXPECT_EQ(column(people, "NAME"), (QStringList{"Ann", "Bea"}));
}

TEST(DataSetSavePoint, rolling_back_reservations_removes_an_added_insurance_with_its_nested_rows)
{
    Rescard card;
    loadRescard(card);
    // Taken on the reservations, so the restore covers them with their providers, segments and
    // travelers.
    const int beforeInsurance = card.reservations.savePoint();

    card.addReservation(30);
    card.addProvider(300, "Insurance");
    card.addSegment(1, "LAX");
    card.addTraveler("Ann");
    // A change of an existing reservation's provider made meanwhile.
    card.reservations.first();
    card.providers.edit();
    card.providers.fieldByName("NAME").setAsString("Air Canada");
    card.providers.post();

    // Removes reservation 30 together with its nested rows and also undoes the provider edit,
    // which lies one level lower under another reservation.
    card.reservations.restoreSavePoint(beforeInsurance);
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"10", "20"}));
    card.reservations.first();
    EXPECT_EQ(card.providers.fieldByName("NAME").asString(), "Air");
    EXPECT_EQ(card.main.changeCount(), 0);
}

TEST(DataSetSavePoint, restores_one_level_and_leaves_sibling_levels_alone)
{
    // The provider page takes the itinerary save point, then the travelers'
    // one; Insert gives the provider its travelers back first and only then
    // copies the segments, which must still hold the edits made since.
    Rescard card;
    loadRescard(card);
    const int itineraryPoint = card.segments.savePoint();
    card.segments.first();
    card.segments.deleteRow();
    // Taken after a segment was deleted, so the two points stand at different moments and the log
    // between and after them holds changes of both levels.
    const int travelerPoint = card.travelers.savePoint();
    card.travelers.first();
    card.travelers.deleteRow();
    card.addTraveler("Bob");
    card.addSegment(3, "SFO");
    // YVR is deleted, so the first segment is YYZ, and it becomes YUL.
    card.segments.first();
    card.segments.edit();
    card.segments.fieldByName("CITY").setAsString("YUL");
    card.segments.post();

    // Removes Bob and brings Ann back. The segment changes logged after the same point stay,
    // because the segments are a sibling level.
    card.travelers.restoreSavePoint(travelerPoint);
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
    EXPECT_EQ(segmentCities(card), (QStringList{"YUL", "SFO"}));

    // Goes back behind the delete of YVR, the added SFO and the rename to YUL. Ann must stay,
    // although the travelers' changes were taken out of the log in between.
    card.segments.restoreSavePoint(itineraryPoint);
    EXPECT_EQ(segmentCities(card), (QStringList{"YVR", "YYZ"}));
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
    EXPECT_EQ(card.main.changeCount(), 0);
}

TEST(DataSetSavePoint, edits_of_a_level_logged_around_a_sibling_level_restored_still_come_back_at_each_point)
{
    // Runs of like edits of the segments sit on both sides of the travelers'
    // edits; undoing only the travelers must leave the later segment edits
    // whole, and those must go on taking edits and come back point by point.
    Rescard card;
    loadRescard(card);
    // The row is a record number within the current provider. The cursors above are not moved in
    // this test, so row 1 is YVR and row 2 is YYZ.
    const auto editCity = [&card](int row, const QString &city) {
        card.segments.setRecNo(row);
        card.segments.edit();
        card.segments.fieldByName("CITY").setAsString(city);
        card.segments.post();
    };
    const int loaded = card.main.savePoint();
    editCity(1, "S1");
    editCity(2, "S2");
    const int travelerPoint = card.travelers.savePoint();
    card.travelers.first();
    card.travelers.edit();
    card.travelers.fieldByName("PASSNAME").setAsString("Tom");
    card.travelers.post();
    // Changes S1 to S3 after the travelers' edit, so the log holds segment edits before and after
    // it.
    editCity(1, "S3");

    card.travelers.restoreSavePoint(travelerPoint);
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
    EXPECT_EQ(segmentCities(card), (QStringList{"S3", "S2"}));

    // Taken when the travelers' edits are already gone from the log. The point must fit the log as
    // it is now, and the restore to it undoes S4 and S5 only.
    const int beforeLast = card.main.savePoint();
    editCity(2, "S4");
    editCity(1, "S5");
    EXPECT_EQ(segmentCities(card), (QStringList{"S5", "S4"}));
    card.main.restoreSavePoint(beforeLast);
    EXPECT_EQ(segmentCities(card), (QStringList{"S3", "S2"}));
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
    // This point is older than the earlier restore and must still lead back to the loaded rows.
    card.main.restoreSavePoint(loaded);
    EXPECT_EQ(segmentCities(card), (QStringList{"YVR", "YYZ"}));
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
    EXPECT_EQ(card.main.changeCount(), 0);
}

TEST(DataSetSavePoint, restoring_a_parent_level_covers_its_nested_rows_across_parents)
{
    // The reservation editor's "No" restores the reservations dataset: edits
    // of segments under any reservation go back too, the res card row stays.
    Rescard card;
    loadRescard(card);
    const int start = card.reservations.savePoint();
    // The main row is edited after the point was taken, yet it lies above the reservations and so
    // is not covered by their restore.
    card.main.edit();
    card.main.fieldByName("NAME").setAsString("Smith trip");
    card.main.post();
    card.addSegment(3, "SFO");
    // The two additions lie under different reservations. The restore must reach both, not only
    // the rows under the current one.
    card.reservations.last();
    card.addProvider(201, "Car");

    card.reservations.restoreSavePoint(start);
    EXPECT_EQ(card.main.fieldByName("NAME").asString(), "Smith trip");
    // The one change left is the edit of the main row.
    EXPECT_EQ(card.main.changeCount(), 1);
    card.reservations.first();
    EXPECT_EQ(segmentCities(card), (QStringList{"YVR", "YYZ"}));
    card.reservations.last();
    EXPECT_EQ(column(card.providers, "NAME"), (QStringList{"Hotel"}));
}

TEST(DataSetSavePoint, undoes_changes_made_through_clones_and_brings_deleted_parents_back)
{
    Rescard card;
    loadRescard(card);
    // Taken on the main dataset but handed to the reservations below; both levels understand the
    // same point.
    const int point = card.main.savePoint();

    DataSet reservations;
    reservations.cloneCursor(card.reservations, true);
    // The clone has a position of its own, so it has to go to reservation 10 itself.
    reservations.first();
    reservations.deleteRow();
    // The original cursor stood on the deleted row and has moved on to the next one.
    EXPECT_EQ(card.reservations.fieldByName("RESERVATIONNO").asLargeInt(), 20);

    card.reservations.restoreSavePoint(point);
    // Read through the clone, which made the delete and must see the row again at its old place.
    // The checks that follow show that its nested rows came back too.
    EXPECT_EQ(column(reservations, "RESERVATIONNO"), (QStringList{"10", "20"}));
    card.reservations.first();
    EXPECT_EQ(segmentCities(card), (QStringList{"YVR", "YYZ"}));
    EXPECT_EQ(travelerNames(card), (QStringList{"Ann"}));
}

TEST(DataSetSavePoint, restoring_the_traveler_editor_points_removes_a_new_traveler_entirely)
{
    // Four save points taken together on the traveler, communication, card
    // and PNR levels; a new traveler typed through clones; "No" restores them.
    FieldDefs defs;
    // A field of type ftDataSet carries its own child definitions, so one definition tree
    // describes the profile, its passengers and three levels side by side below them.
    defs.add("PROFILENO", ftLargeint);
    FieldDefs &travelers = *defs.add("PassengerQuery", ftDataSet).childDefs;
    travelers.add("PASSENGERNO", ftLargeint);
    travelers.add("NAME", ftString, 40);
    travelers.add("PassengerCommQuery", ftDataSet).childDefs->add("COMMNO", ftLargeint);
    travelers.add("PassengerCardQuery", ftDataSet).childDefs->add("CCNO", ftLargeint);
    travelers.add("PassengerPNREntryQuery", ftDataSet).childDefs->add("ENTRYNO", ftLargeint);

    DataSet profile;
    profile.setFieldDefs(defs);
    profile.createDataSet();
    // The row has to be there before passengers can be added, since a nested row needs a parent
    // row.
    profile.append();
    profile.fieldByName("PROFILENO").setAsLargeInt(7);
    profile.post();
    DataSet passengers;
    passengers.setDataSetField(&profile.fieldByName("PassengerQuery"));
    DataSet comms;
    comms.setDataSetField(&passengers.fieldByName("PassengerCommQuery"));
    DataSet cards;
    cards.setDataSetField(&passengers.fieldByName("PassengerCardQuery"));
    DataSet entries;
    entries.setDataSetField(&passengers.fieldByName("PassengerPNREntryQuery"));
    passengers.append();
    passengers.fieldByName("PASSENGERNO").setAsLargeInt(1);
    passengers.post();
    profile.mergeChangeLog();

    // The log is empty at this moment, so none of the four points has an earlier change in front
    // of it.
    const int passengerPoint = passengers.savePoint();
    const int commPoint = comms.savePoint();
    const int cardPoint = cards.savePoint();
    const int entryPoint = entries.savePoint();

    DataSet passengerClone;
    passengerClone.cloneCursor(passengers, false, true);
    DataSet commClone;
    // Bound to the clone's field and not to the original's, so it follows the traveler that is
    // current in the clone.
    commClone.setDataSetField(&passengerClone.fieldByName("PassengerCommQuery"));
    passengerClone.append();
    passengerClone.fieldByName("PASSENGERNO").setAsLargeInt(-2);
    passengerClone.post();
    commClone.append();
    commClone.fieldByName("COMMNO").setAsLargeInt(-3);
    commClone.post();
    EXPECT_EQ(passengers.recordCount(), 2);

    // The first restore already removes the new traveler with its communication row. The other
    // three then have nothing left to undo and must do no harm, which lets a caller restore a set
    // of points without knowing how they nest.
    passengers.restoreSavePoint(passengerPoint);
    comms.restoreSavePoint(commPoint);
    cards.restoreSavePoint(cardPoint);
    entries.restoreSavePoint(entryPoint);
    EXPECT_EQ(column(passengers, "PASSENGERNO"), (QStringList{"1"}));
    EXPECT_EQ(profile.changeCount(), 0);
    // The clone stood on the removed row. It must end on the remaining traveler, and the cursor
    // bound to it shows that traveler's empty communications.
    EXPECT_EQ(passengerClone.recordCount(), 1);
    EXPECT_EQ(passengerClone.fieldByName("PASSENGERNO").asLargeInt(), 1);
    EXPECT_TRUE(commClone.isEmpty());
}

TEST(DataSetSavePoint, runs_of_like_edits_broken_by_inserts_deletes_and_restores_come_back_as_at_each_point)
{
    // Edits of the same fields run on until another kind of change, another
    // field set, or a restore to a point inside them; each point must still
    // give back exactly what it held.
    enum class Step { EditName, EditNameAndAmount, Append, Delete, RestoreLast };
    struct Action
    {
        Step step;
        // The record number to act on at that moment; steps that do not use it have 0.
        int row;
    };
    // The first three edits form one run, and RestoreLast goes back to the point before the third:
    // rows 1 and 2 keep E1 and E2, and row 3 is P3 again. The next edit then continues from inside
    // the shortened run. Later steps break the run with an append, a change from one field to two,
    // a delete and a second restore.
    const Action actions[] = {
        {Step::EditName, 1},          {Step::EditName, 2},     {Step::EditName, 3},
        {Step::RestoreLast, 0},       {Step::EditName, 2},     {Step::Append, 0},
        {Step::EditName, 4},          {Step::EditName, 1},     {Step::EditNameAndAmount, 2},
        {Step::EditNameAndAmount, 1}, {Step::Delete, 3},       {Step::EditNameAndAmount, 4},
        {Step::RestoreLast, 0},       {Step::EditNameAndAmount, 1}, {Step::EditName, 1},
    };
    DataSet people;
    createPeople(people);
    for (int id = 1; id <= 3; ++id)
        appendPerson(people, id, QString("P%1").arg(id));
    people.mergeChangeLog();
    const auto everyRow = [&people] {
        QList<QVariantList> rows;
        // The walk ends on the last row, so each edit or delete sets its row afterwards.
        for (people.first(); !people.eof(); people.next())
            rows.push_back(personValues(people));
        return rows;
    };

    std::vector<int> points;
    std::vector<QList<QVariantList>> states;
    std::vector<int> changeCounts;
    // Gives each edit its own name and amount, and is not turned back by a restore. A value
    // written again after a restore can therefore not be mistaken for the undone one.
    int edits = 0;
    for (const Action &action : actions) {
        if (action.step == Step::RestoreLast) {
            people.restoreSavePoint(points.back());
            // Stops the test on failure, because the remaining steps build on this state.
            ASSERT_EQ(everyRow(), states.back());
            // The log now ends at this point, so it is used up. Dropping its entry from the three
            // lists together keeps their indexes in step.
            points.pop_back();
            states.pop_back();
            changeCounts.pop_back();
            continue;
        }
        points.push_back(people.savePoint());
        states.push_back(everyRow());
        changeCounts.push_back(people.changeCount());
        if (action.step == Step::Append) {
            appendPerson(people, 4, "P4");
            continue;
        }
        people.setRecNo(action.row);
        if (action.step == Step::Delete) {
            people.deleteRow();
            continue;
        }
        ++edits;
        people.edit();
        people.fieldByName("NAME").setAsString(QString("E%1").arg(edits));
        if (action.step == Step::EditNameAndAmount)
            people.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(edits));
        people.post();
    }
    for (size_t i = points.size(); i-- > 0;) {
        SCOPED_TRACE(i);
        people.restoreSavePoint(points[i]);
        EXPECT_EQ(everyRow(), states[i]);
        // The rows alone could look right while the log still counted an undone change, so the
        // count at each point is compared too.
        EXPECT_EQ(people.changeCount(), changeCounts[i]);
    }
    EXPECT_EQ(people.changeCount(), 0);
}

TEST(DataSetSavePoint, runs_of_edits_of_one_to_five_fields_come_back_as_at_each_point)
{
    // Numbers, texts, money, doubles and flags, one text starting NULL and
    // edits that leave cells NULL; rows edited more than once within a run.
    FieldDefs defs;
    defs.add("ID", ftLargeint);
    defs.add("NAME", ftString, 20);
    defs.add("AMOUNT", ftCurrency);
    defs.add("RATE", ftFloat);
    defs.add("NOTE", ftString, 20);
    defs.add("ISACTIVE", ftBoolean);
    // Rows 2 and 4 are edited twice, first and last, and rows 1 and 3 once in between.
    const int editedRows[] = {2, 4, 1, 3, 2, 4};
    // Each width starts with a new dataset and edits the columns from 1 up to that width, so the
    // number of fields in an edit is the only difference between the rounds.
    for (int width = 1; width <= 5; ++width) {
        SCOPED_TRACE(width);
        DataSet rows;
        rows.setFieldDefs(defs);
        rows.createDataSet();
        for (int id = 1; id <= 4; ++id) {
            appendPerson(rows, id, QString("P%1").arg(id));
            rows.edit();
            rows.fieldByName("AMOUNT").setAsCurrency(Currency::fromUnits(id));
            // Eighths have an exact binary form, so the doubles can be compared for equality. NOTE
            // is not set here and starts as NULL.
            rows.fieldByName("RATE").setAsFloat(id / 8.0);
            rows.fieldByName("ISACTIVE").setAsBoolean(id % 2 == 0);
            rows.post();
        }
        rows.mergeChangeLog();
        const auto everyRow = [&rows] {
            QList<QVariantList> values;
            for (rows.first(); !rows.eof(); rows.next()) {
                QVariantList row;
                for (int column = 0; column < rows.fieldCount(); ++column)
                    row.push_back(rows.field(column).value());
                // The status is compared along with the values, so a row that gets its values back
                // but still counts as modified fails.
                row.push_back(int(rows.updateStatus()));
                values.push_back(row);
            }
            return values;
        };
        const auto editRow = [&rows, width](int row, int edit) {
            rows.setRecNo(row);
            rows.edit();
            // Starts at 1 because column 0 is the ID, which stays unchanged and identifies the
            // row.
            for (int column = 1; column <= width; ++column) {
                Field &field = rows.field(column);
                // Clears a different set of columns in successive edits: edit 0 clears column 3,
                // edit 1 clears 1 and 4, edit 2 clears 2 and 5, as far as the width reaches. The
                // other cells get a value made of edit and column, so edit 4 writes 42 to AMOUNT.
                // The digits are given as text and suit the text, money and double fields alike;
                // the flag in column 5 needs a branch of its own.
                if (edit % 3 == column % 3)
                    field.clear();
                else if (column == 5)
                    field.setAsBoolean(edit % 2 == 0);
                else
                    field.setAsString(QString::number(edit * 10 + column));
            }
            rows.post();
        };

        std::vector<int> points;
        std::vector<QList<QVariantList>> states;
        for (int edit = 0; edit < int(std::size(editedRows)); ++edit) {
            // Points stand before edits 0, 2 and 4, so each restore undoes two edits, which may
            // lie in the middle of a longer run.
            if (edit % 2 == 0) {
                points.push_back(rows.savePoint());
                states.push_back(everyRow());
            }
            // The row is set again inside, because copying the states has moved the cursor to the
            // end.
            editRow(editedRows[edit], edit);
        }
        EXPECT_GT(rows.changeCount(), 0);
        while (!points.empty()) {
            rows.restoreSavePoint(points.back());
            EXPECT_EQ(everyRow(), states.back());
            points.pop_back();
            states.pop_back();
        }
        EXPECT_EQ(rows.changeCount(), 0);
    }
}
