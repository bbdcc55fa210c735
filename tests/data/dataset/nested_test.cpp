/*
 * Checks datasets whose rows live inside a field of a parent row, using the Rescard helper with
 * reservations under a main row, providers under reservations and segments under providers. A
 * nested cursor shows just the rows of its parent's current row, so moving one level changes what
 * the levels below it show. The tests follow that link through walks, inserts, edits, deletes and
 * closing, and check when pending nested edits are posted. Rows are added from the top down,
 * because a nested row needs a current parent row.
 */
#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace DataSetTest;

namespace {

// Two reservations, each with providers and segments, four levels deep.
void fill(Rescard &card)
{
    // Each call adds under the row that is current one level up, which is the one added last. The
    // order of the calls therefore decides the tree: provider 101 belongs to reservation 10
    // because reservation 20 does not exist yet.
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(5, "YVR");
    card.addSegment(3, "YYZ");
    card.addProvider(101, "Rail");
    card.addSegment(9, "MTL");
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    card.addSegment(1, "PAR");
}

} // namespace

TEST(DataSetNested, detail_cursors_show_the_rows_of_the_current_parent_four_levels_deep)
{
    Rescard card;
    fill(card);
    struct Case
    {
        int reservation;
        int provider;
        QStringList segments;
    };
    // The cases go to reservation 2 and back to 1, so a detail cursor that kept the rows of an
    // earlier parent would be noticed. Provider numbers are record numbers within the current
    // reservation.
    const Case cases[] = {
        {1, 1, {"YVR", "YYZ"}},
        {2, 1, {"PAR"}},
        {1, 2, {"MTL"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("reservation %1 provider %2").arg(c.reservation).arg(c.provider).toStdString());
        card.reservations.setRecNo(c.reservation);
        // Moving the parent puts the detail cursor on its first row, wherever it stood before.
        EXPECT_TRUE(card.providers.bof());
        card.providers.setRecNo(c.provider);
        EXPECT_EQ(column(card.segments, "CITY"), c.segments);
    }
    EXPECT_EQ(card.reservations.recordCount(), 2);
    EXPECT_EQ(card.main.recordCount(), 1);
}

TEST(DataSetNested, details_follow_a_walk_made_with_controls_disabled)
{
    // The res card's after-open walk: maxima over every level.
    Rescard card;
    fill(card);
    int maxSegment = 0;
    int providersSeen = 0;
    // Disabling controls silences the notices to views, but the detail cursors must still follow
    // the parent, or the inner loops would see the wrong rows.
    card.reservations.disableControls();
    for (card.reservations.first(); !card.reservations.eof(); card.reservations.next()) {
        // The detail is already on the new parent's rows; first() makes the inner loop start at
        // the top. A parent without details would give eof at once and skip the loop.
        for (card.providers.first(); !card.providers.eof(); card.providers.next()) {
            ++providersSeen;
            for (card.segments.first(); !card.segments.eof(); card.segments.next())
                maxSegment = std::max(maxSegment, card.segments.fieldByName("SEGMENTNO").asInteger());
        }
    }
    card.reservations.first();
    card.reservations.enableControls();
    // The segment numbers are 5, 3, 9 and 1. The 9 sits under the second provider of the first
    // reservation, so the maximum is right only if each level was walked completely.
    EXPECT_EQ(maxSegment, 9);
    EXPECT_EQ(providersSeen, 3);
}

TEST(DataSetNested, binding_opens_the_cursor_and_runs_its_after_open_handler)
{
    Rescard card;
    fill(card);
    DataSet reservations;
    DataSet providers;
    int opened = 0;
    // As the reservations' after-open handler binds the providers.
    reservations.setAfterOpen([&](DataSet &dataSet) {
        ++opened;
        // The parent is open when this handler runs, so its field exists and can be bound. Setting
        // the handler before the binding below is what makes it run.
        providers.setDataSetField(&dataSet.fieldByName("ResvtnProvQuery"));
    });
    // The field name is written in another case than in the check below, and both must find the
    // same field.
    reservations.setDataSetField(&card.main.fieldByName("resvtnquery"));
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(reservations.isActive());
    EXPECT_TRUE(reservations.bof());
    EXPECT_EQ(reservations.dataSetField(), &card.main.fieldByName("ResvtnQuery"));
    EXPECT_EQ(column(providers, "NAME"), (QStringList{"Air", "Rail"}));

    const std::vector<DataSet *> nested = card.main.nestedDataSets();
    // One is the helper's own reservations cursor, the other the local one. Several cursors may be
    // bound to the same field, each with its own position.
    EXPECT_EQ(nested.size(), 2u);
    EXPECT_NE(std::find(nested.begin(), nested.end(), &reservations), nested.end());

    // NAME holds text and no rows, so binding to it is refused.
    EXPECT_THROW(reservations.setDataSetField(&card.main.fieldByName("NAME")), DataSetError);
}

TEST(DataSetNested, rows_can_be_added_under_a_parent_still_being_inserted)
{
    // A new res card: the main row stays in insert state while reservations are added.
    Rescard card;
    card.main.append();
    card.main.fieldByName("RESCARDNO").setAsLargeInt(-2);
    card.addReservation(-3);
    card.addProvider(-4, "Air");
    EXPECT_EQ(card.main.state(), DataSetState::Insert);
    // The detail follows the row being inserted although it has not been posted.
    EXPECT_EQ(card.reservations.recordCount(), 1);
    card.main.post();
    EXPECT_EQ(card.main.recordCount(), 2);
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"-3"}));
    // The first main row was there before and got no reservations. Going to it and back shows that
    // the new rows belong to the second main row.
    card.main.first();
    EXPECT_TRUE(card.reservations.isEmpty());
    card.main.last();
    EXPECT_EQ(card.reservations.recordCount(), 1);
    // The new main row, its reservation and its provider account for three of the four changes.
    EXPECT_EQ(card.main.changeCount(), 4);

    // Cancelling the parent's insert takes its nested rows with it.
    card.main.append();
    card.addReservation(-5);
    card.main.cancel();
    // Both counts return to what they were before the append, so neither the cancelled row nor its
    // reservation is left in the change log.
    EXPECT_EQ(card.main.recordCount(), 2);
    EXPECT_EQ(card.main.changeCount(), 4);
    EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"-3"}));
}

TEST(DataSetNested, nested_rows_can_be_added_while_the_parent_is_edited)
{
    Rescard card;
    fill(card);
    card.main.edit();
    card.main.fieldByName("NAME").setAsString("Trip");
    // Adding a nested row must not post the parent's own pending edit; the state check below
    // relies on that.
    card.addReservation(30);
    EXPECT_EQ(card.main.state(), DataSetState::Edit);
    card.main.post();
    EXPECT_EQ(card.reservations.recordCount(), 3);
    EXPECT_EQ(card.main.fieldByName("NAME").asString(), "Trip");
}

TEST(DataSetNested, deleting_a_parent_removes_its_nested_rows)
{
    Rescard card;
    fill(card);
    // Empties the change log, so that the count after the delete shows the delete alone.
    card.main.mergeChangeLog();
    card.reservations.first();
    card.reservations.deleteRow();
    // The cursor rests on the row that followed the deleted one, and the provider cursor follows
    // it there.
    EXPECT_EQ(card.reservations.fieldByName("RESERVATIONNO").asLargeInt(), 20);
    EXPECT_EQ(column(card.providers, "NAME"), (QStringList{"Hotel"}));
    // The nested providers and segments go with the reservation but are not counted as changes of
    // their own.
    EXPECT_EQ(card.main.changeCount(), 1);

    card.main.deleteRow();
    EXPECT_TRUE(card.main.isEmpty());
    EXPECT_TRUE(card.reservations.isEmpty());
    // The emptiness reaches down the levels: without a main row there is no reservation, provider
    // or segment to be current.
    EXPECT_TRUE(card.segments.isEmpty());
    try {
        card.reservations.append();
        ADD_FAILURE() << "no error";
    } catch (const DataSetError &error) {
        EXPECT_EQ(error.message(), "Cannot add a nested row without a parent row");
    }
}

TEST(DataSetNested, moving_a_parent_posts_the_pending_nested_edit)
{
    Rescard card;
    fill(card);
    card.reservations.first();
    // The edit is left pending on purpose. Moving the reservation would take the provider row out
    // of view, so it has to be posted first or the typed name would be lost.
    card.providers.edit();
    card.providers.fieldByName("NAME").setAsString("Air Canada");
    card.reservations.next();
    EXPECT_EQ(card.providers.state(), DataSetState::Browse);
    card.reservations.first();
    EXPECT_EQ(card.providers.fieldByName("NAME").asString(), "Air Canada");

    // Posting the parent posts the nested rows first.
    card.main.edit();
    // The segment goes under the first provider of the first reservation, which already has YVR
    // and YYZ.
    card.segments.append();
    card.segments.fieldByName("CITY").setAsString("SEA");
    card.main.post();
    EXPECT_EQ(card.segments.state(), DataSetState::Browse);
    EXPECT_EQ(column(card.segments, "CITY"), (QStringList{"YVR", "YYZ", "SEA"}));
}

TEST(DataSetNested, closing_the_parent_closes_and_unbinds_its_nested_cursors)
{
    Rescard card;
    fill(card);
    // Closing a nested cursor itself keeps its binding, so open() works again. Closing the parent
    // removes the binding, and from then on open() throws until the cursor is bound anew.
    card.reservations.close();
    EXPECT_FALSE(card.providers.isActive());
    card.reservations.open(); // still bound: reopens on the res card's rows
    EXPECT_EQ(card.reservations.recordCount(), 2);

    card.main.close();
    EXPECT_FALSE(card.reservations.isActive());
    EXPECT_EQ(card.reservations.dataSetField(), nullptr);
    EXPECT_THROW(card.reservations.open(), DataSetError);
}

TEST(DataSetNested, a_row_without_nested_rows_is_told_apart_without_a_cursor)
{
    Rescard card;
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(5, "YVR");
    card.addProvider(101, "Rail");
    // The field belongs to the dataset and not to a row, so one reference serves for both
    // providers below.
    Field &segmentsField = card.providers.fieldByName("ProvItinQuery");

    card.providers.setRecNo(1);
    // A true answer only says that rows may exist, and false is a firm no. Callers can skip
    // opening a cursor on false but must still look on true, as the deleted row and the foreign
    // field below show.
    EXPECT_TRUE(card.providers.mayHaveNestedRows(segmentsField));
    card.providers.setRecNo(2);
    EXPECT_FALSE(card.providers.mayHaveNestedRows(segmentsField));
    EXPECT_FALSE(card.providers.mayHaveNestedRows(card.providers.fieldByName("ProvPassQuery")));

    // A deleted nested row still counts: the changes walk must see it.
    card.providers.setRecNo(1);
    card.segments.first();
    card.segments.deleteRow();
    EXPECT_TRUE(card.providers.mayHaveNestedRows(segmentsField));
    // A field of another dataset is never ruled out.
    EXPECT_TRUE(card.reservations.mayHaveNestedRows(segmentsField));
}
