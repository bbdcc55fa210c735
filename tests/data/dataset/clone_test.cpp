#include "data/dataset/dataseterror.h"
#include "datasettesthelpers.h"

#include <gtest/gtest.h>

using namespace DataSetTest;

namespace {

class Cloned : public ::testing::Test
{
protected:
    void SetUp() override
    {
        createPeople(source);
        for (const char *name : {"A", "B", "C"})
            appendPerson(source, source.recordCount() + 1, name);
        source.mergeChangeLog();
        source.setRecNo(2);
    }

    DataSet source;
};

} // namespace

TEST_F(Cloned, shares_rows_and_log_but_moves_on_its_own)
{
    DataSet clone;
    clone.cloneCursor(source, false);
    EXPECT_EQ(clone.fieldByName("NAME").asString(), "B");
    EXPECT_FALSE(clone.bof());

    // Searching through the clone leaves the bound cursor where it is.
    for (clone.first(); !clone.eof() && clone.fieldByName("NAME").asString() != "C"; clone.next()) {
    }
    EXPECT_EQ(clone.recNo(), 3);
    EXPECT_EQ(source.recNo(), 2);

    clone.edit();
    clone.fieldByName("NAME").setAsString("Cee");
    clone.post();
    appendPerson(clone, 4, "D");
    EXPECT_EQ(source.changeCount(), 2);
    EXPECT_EQ(source.recordCount(), 4);
    source.setRecNo(3);
    EXPECT_EQ(source.fieldByName("NAME").asString(), "Cee");
    EXPECT_EQ(source.updateStatus(), UpdateStatus::Modified);
    EXPECT_EQ(source.savePoint(), clone.savePoint());

    // A row deleted through the clone moves the source off it.
    clone.setRecNo(3);
    clone.deleteRow();
    EXPECT_EQ(source.fieldByName("NAME").asString(), "D");
    EXPECT_EQ(source.recordCount(), 3);
}

TEST_F(Cloned, copies_settings_when_kept_drops_them_when_reset_else_keeps_its_own)
{
    source.setStatusFilter(UpdateStatus::Unmodified);
    struct Case
    {
        const char *name;
        bool reset;
        bool keepSettings;
        UpdateStatuses own;
        UpdateStatuses expected;
    };
    const Case cases[] = {
        {"keep settings", false, true, {}, UpdateStatus::Unmodified},
        {"reset", true, true, UpdateStatus::Deleted, {}},
        {"neither keeps the clone's own", false, false, UpdateStatus::Deleted, UpdateStatus::Deleted},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet clone;
        clone.setStatusFilter(c.own);
        clone.cloneCursor(source, c.reset, c.keepSettings);
        EXPECT_EQ(clone.statusFilter(), c.expected);
        // Each cursor then owns its settings.
        clone.setStatusFilter(UpdateStatus::Modified);
        EXPECT_EQ(source.statusFilter(), UpdateStatuses(UpdateStatus::Unmodified));
    }
}

TEST_F(Cloned, takes_display_settings_and_text_handler_but_not_events)
{
    Field &name = source.fieldByName("NAME");
    name.setVisible(false);
    name.setDisplayLabel("Name");
    name.setDisplayWidth(7);
    name.setAlignment(Qt::AlignCenter);
    name.setOnGetText([](const Field &sender, QString &text, bool) { text = '<' + sender.asString() + '>'; });
    int inserts = 0;
    source.setAfterInsert([&](DataSet &) { ++inserts; });

    DataSet clone;
    clone.cloneCursor(source, true);
    const Field &copy = clone.fieldByName("NAME");
    EXPECT_FALSE(copy.isVisible());
    EXPECT_EQ(copy.displayLabel(), "Name");
    EXPECT_EQ(copy.displayWidth(), 7);
    EXPECT_EQ(copy.alignment(), Qt::AlignCenter);
    EXPECT_EQ(copy.displayText(), "<B>");
    EXPECT_NE(&copy, &name);

    clone.append();
    clone.cancel();
    EXPECT_EQ(inserts, 0);
}

TEST_F(Cloned, are_closed_when_their_source_reloads)
{
    DataSet clone;
    clone.cloneCursor(source, false);
    DataSet cloneOfClone;
    cloneOfClone.cloneCursor(clone, false);

    // A reload replaces the data: old clones must not keep editing it.
    source.close();
    createPeople(source);
    EXPECT_FALSE(clone.isActive());
    EXPECT_FALSE(cloneOfClone.isActive());
    EXPECT_THROW(clone.edit(), DataSetError);

    clone.cloneCursor(source, false);
    EXPECT_TRUE(clone.isEmpty());
    appendPerson(clone, 1, "new");
    EXPECT_EQ(source.recordCount(), 1);

    // Closing a clone leaves the source and the other clones alone.
    cloneOfClone.cloneCursor(source, false);
    clone.close();
    EXPECT_TRUE(source.isActive());
    EXPECT_TRUE(cloneOfClone.isActive());
}

TEST_F(Cloned, edit_of_a_row_another_cursor_deleted_fails_and_can_be_cancelled)
{
    DataSet clone;
    clone.cloneCursor(source, false);
    source.edit();
    source.fieldByName("NAME").setAsString("Bee");
    clone.deleteRow();
    // The source's pending edit lost its row and was dropped; it stands on C.
    EXPECT_EQ(source.state(), DataSetState::Browse);
    EXPECT_EQ(source.fieldByName("NAME").asString(), "C");
    EXPECT_EQ(source.recordCount(), 2);
}

TEST_F(Cloned, edits_of_other_columns_of_the_row_by_another_cursor_are_kept_by_a_post)
{
    DataSet clone;
    clone.cloneCursor(source, false);
    clone.setRecNo(2);
    source.edit();
    source.fieldByName("NAME").setAsString("Bee");
    // While the source edits the name, the clone writes the amount of the same row.
    clone.edit();
    clone.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(125000));
    clone.post();
    const int amountWritten = source.savePoint();
    EXPECT_EQ(source.fieldByName("AMOUNT").asCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(source.fieldByName("NAME").asString(), "Bee");
    source.post();

    EXPECT_EQ(source.fieldByName("NAME").asString(), "Bee");
    EXPECT_EQ(source.fieldByName("AMOUNT").asCurrency(), Currency::fromRaw(125000));
    EXPECT_EQ(source.fieldByName("ID").asLargeInt(), 2);
    // Undone newest first, each edit gives back only what it changed.
    source.restoreSavePoint(amountWritten);
    EXPECT_EQ(source.fieldByName("NAME").asString(), "B");
    EXPECT_EQ(source.fieldByName("AMOUNT").asCurrency(), Currency::fromRaw(125000));
    source.restoreSavePoint(0);
    EXPECT_TRUE(source.fieldByName("AMOUNT").isNull());
    EXPECT_EQ(source.updateStatus(), UpdateStatus::Unmodified);
}

TEST(DataSetClone, nested_cursors_of_a_clone_share_the_nested_rows)
{
    // The traveler clone: a clone of the nested traveler cursor, with the
    // communications bound on the clone.
    FieldDefs defs;
    defs.add("PROFILENO", ftLargeint);
    FieldDefs &travelers = *defs.add("PassengerQuery", ftDataSet).childDefs;
    travelers.add("PASSENGERNO", ftLargeint);
    travelers.add("PassengerCommQuery", ftDataSet).childDefs->add("COMMNO", ftLargeint);
    DataSet profile;
    profile.setFieldDefs(defs);
    profile.createDataSet();
    profile.append();
    profile.post();
    DataSet passengers;
    passengers.setDataSetField(&profile.fieldByName("PassengerQuery"));
    DataSet comms;
    comms.setDataSetField(&passengers.fieldByName("PassengerCommQuery"));
    for (qint64 number : {1, 2}) {
        passengers.append();
        passengers.fieldByName("PASSENGERNO").setAsLargeInt(number);
        passengers.post();
    }
    passengers.first();

    DataSet passengerClone;
    passengerClone.cloneCursor(passengers, false, true);
    DataSet commClone;
    commClone.setDataSetField(&passengerClone.fieldByName("PassengerCommQuery"));
    EXPECT_EQ(passengerClone.fieldByName("PASSENGERNO").asLargeInt(), 1);

    // The first communication of a traveler reaches the bound cursor too.
    commClone.append();
    commClone.fieldByName("COMMNO").setAsLargeInt(-2);
    commClone.post();
    EXPECT_EQ(column(comms, "COMMNO"), (QStringList{"-2"}));

    // The clone follows the profile row like its source, and moves on its own.
    passengerClone.next();
    EXPECT_TRUE(commClone.isEmpty());
    EXPECT_EQ(passengers.recNo(), 1);
    EXPECT_EQ(comms.recordCount(), 1);
}
