/*
 * Checks how TDSCopyList maps the fields of one dataset to another and copies records through that
 * map. The usual path is to open both datasets, build the map with MatchFields, mark some items
 * with Ignore, place the original on a row and call CopyRecord. Its last argument chooses between
 * appending a row and overwriting the current one at the top level. Results are compared as text
 * dumps or as columns read through linked cursors, so many tests move a parent cursor before
 * reading its children.
 */
#include "copytesthelpers.h"
#include "data/dataset/dscopylist.h"
#include "datasettesthelpers.h"

#include <QObject>

#include <gtest/gtest.h>

using namespace CopyTest;
using namespace DataSetTest;

namespace {

void createWith(DataSet &dataSet, const FieldDefs &defs)
{
    dataSet.setFieldDefs(defs);
    dataSet.createDataSet();
}

// Gives the number by which a copy list finds the item of a field of the original.
int columnOf(const DataSet &dataSet, const QString &name)
{
    return dataSet.fieldByName(name).column();
}

// A res card: reservation 10 with provider 100 (segments YVR, YYZ and
// traveler Ann) and reservation 20 with provider 200.
void loadRescard(Rescard &card, const QString &name)
{
    // Edits the row made by the constructor rather than appending, so the card keeps a single main
    // row.
    card.main.edit();
    card.main.fieldByName("NAME").setAsString(name);
    card.main.post();
    card.addReservation(10);
    card.addProvider(100, "Air");
    card.addSegment(1, "YVR");
    card.addSegment(2, "YYZ");
    card.addTraveler("Ann");
    // From here on reservation 20 is the current one, which puts provider 200 under it and not
    // under 10.
    card.addReservation(20);
    card.addProvider(200, "Hotel");
    // Brings the change count to zero, so a test can tell from changeCount() whether copying wrote
    // to the source.
    card.main.mergeChangeLog();
}

// The map a res card copy uses: keys, links and sort numbers are left to the
// target's new-row defaults, travelers are not copied.
void matchRescards(TDSCopyList &list, const Rescard &from, const Rescard &to)
{
    // Matching comes first because it creates the items that are ignored below.
    list.MatchFields(from.main, to.main);
    list.Items(columnOf(from.main, "RESCARDNO")).Ignore();
    // The item of a nested dataset field is itself a copy list for the nested fields, so the map
    // is walked down level by level.
    TDSCopyList &reservations = list.Items(columnOf(from.main, "ResvtnQuery"));
    reservations.Items(columnOf(from.reservations, "RESERVATIONNO")).Ignore();
    reservations.Items(columnOf(from.reservations, "SORTNO")).Ignore();
    TDSCopyList &providers = reservations.Items(columnOf(from.reservations, "ResvtnProvQuery"));
    // PROVIDERNO stays matched, so provider numbers such as 100 are copied while reservation
    // numbers are not.
    providers.Items(columnOf(from.providers, "ProvPassQuery")).Ignore();
}

// Gives new rows of the target what a res card module gives them.
void setInsertDefaults(Rescard &card)
{
    // The handler runs for rows inserted from now on; the row the card already has keeps its
    // number 1.
    card.main.setAfterInsert([](DataSet &dataSet) { dataSet.fieldByName("RESCARDNO").setAsLargeInt(-1); });
    // Shared ownership keeps the counter alive after this function returns, and copies of the
    // handler go on counting together. The first reservation gets -2, the next -3.
    auto nextKey = std::make_shared<qint64>(-2);
    card.reservations.setAfterInsert([nextKey](DataSet &dataSet) {
        dataSet.fieldByName("RESERVATIONNO").setAsLargeInt((*nextKey)--);
        dataSet.fieldByName("SORTNO").setAsInteger(99);
    });
}

} // namespace

TEST(TDSCopyList, matching_refuses_datasets_of_another_shape)
{
    FieldDefs base;
    base.add("ID", ftLargeint);
    base.add("NAME", ftString, 20);
    base.add("Details", ftDataSet).childDefs->add("CITY", ftString, 3);

    FieldDefs extraField = base;
    extraField.add("EXTRA", ftInteger);
    // The renamed and retyped structures keep three fields, so they pass the count check and reach
    // the check they are meant for.
    FieldDefs renamed;
    renamed.add("ID", ftLargeint);
    renamed.add("TITLE", ftString, 20);
    renamed.add("Details", ftDataSet).childDefs->add("CITY", ftString, 3);
    FieldDefs retyped;
    retyped.add("ID", ftInteger);
    retyped.add("NAME", ftString, 20);
    retyped.add("Details", ftDataSet).childDefs->add("CITY", ftString, 3);
    // Relies on a copied FieldDefs having nested structures of its own. If they were shared, ZIP
    // would appear in base too and the nested counts would agree.
    FieldDefs nestedExtra = base;
    nestedExtra.childDefs(2)->add("ZIP", ftString, 9);

    struct Case
    {
        const char *name;
        FieldDefs copy;
        QString message;
    };
    const Case cases[] = {
        {"field count", extraField, "Original and Copy Datasets do not have the same number of fields"},
        {"missing name", renamed, "Copy Dataset does not have matching field: NAME"},
        {"other type", retyped, "Copy Dataset Field does not have matching DataType: ID"},
        {"nested field count", nestedExtra, "Original and Copy Datasets do not have the same number of fields"},
    };
    DataSet original;
    createWith(original, base);
    QObject owner;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new copy and list for each case keep a refused match from affecting the next one.
        DataSet copy;
        createWith(copy, c.copy);
        TDSCopyList list(&owner);
        EXPECT_EQ(errorOf([&] { list.MatchFields(original, copy); }), c.message);
    }
}

TEST(TDSCopyList, matches_by_name_whatever_the_field_order)
{
    FieldDefs reversed;
    reversed.add("Details", ftDataSet).childDefs->add("CITY", ftString, 3);
    reversed.add("NAME", ftString, 20);
    reversed.add("ID", ftLargeint);
    FieldDefs ordered;
    ordered.add("ID", ftLargeint);
    // Names differ from the other structure in case as well as in order, so matching must ignore
    // case.
    ordered.add("name", ftString, 20);
    ordered.add("DETAILS", ftDataSet).childDefs->add("CITY", ftString, 3);
    DataSet original;
    createWith(original, ordered);
    DataSet copy;
    createWith(copy, reversed);

    QObject owner;
    TDSCopyList list(&owner);
    list.MatchFields(original, copy);
    ASSERT_EQ(list.Count(), 3);
    // Items follow the original's order and CopyIndex gives the place in the copy: ID is field 0
    // in the original and field 2 in the copy.
    EXPECT_EQ(list.Items(0).CopyIndex(), 2);
    EXPECT_EQ(list.Items(1).CopyIndex(), 1);
    EXPECT_EQ(list.Items(2).CopyIndex(), 0);
    EXPECT_EQ(list.Items(2).Count(), 1);
    // The nested list has the same owner as the list it was made in.
    EXPECT_EQ(list.Items(2).Owner(), &owner);

    // Matching again rebuilds; appending adds a second set of items.
    list.MatchFields(original, copy);
    EXPECT_EQ(list.Count(), 3);
    list.AppendMatchFields(original, copy);
    EXPECT_EQ(list.Count(), 6);
}

TEST(TDSCopyList, copy_refusals_leave_the_copy_untouched)
{
    // The rows leave FLAG and ACTIVE unset, so the refusal comes from the type of the field and
    // not from a value in it.
    FieldDefs withFlag = everyTypeDefs(false);
    withFlag.add("FLAG", ftBoolean);
    FieldDefs nestedFlag = everyTypeDefs(false);
    nestedFlag.childDefs(nestedFlag.indexOf("DetailCDS"))->add("ACTIVE", ftBoolean);
    FieldDefs retypedAfterMatch = everyTypeDefs(false);
    retypedAfterMatch.at(retypedAfterMatch.indexOf("I")).type = ftLargeint;

    struct Case
    {
        const char *name;
        FieldDefs original;
        FieldDefs copy;
        bool owner;
        bool match;
        QString message;
    };
    // The case without an owner also has a boolean field, which shows that the missing owner is
    // reported first.
    const Case cases[] = {
        {"boolean field", withFlag, withFlag, true, true,
         "FLAG (ClassName=BooleanField) (DataType=6) is not supported."},
        {"boolean nested field", nestedFlag, nestedFlag, true, true,
         "ACTIVE (ClassName=BooleanField) (DataType=6) is not supported."},
        {"no owner", withFlag, withFlag, false, true, "Owner Not Assigned"},
        {"not matched", everyTypeDefs(false), everyTypeDefs(false), true, false,
         "Original/Copy Datasets do not have the same number of fields or the fields have not been matched"},
        {"copy changed since matching", everyTypeDefs(false), retypedAfterMatch, true, true,
         "Copy Dataset Field does not have matching DataType: I"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet original;
        createWith(original, c.original);
        fillEveryType(original);
        // Filling leaves the cursor on the row of NULLs; this goes back to "Ann", which has values
        // and nested rows.
        original.first();
        DataSet copy;
        createWith(copy, c.copy);
        fillEveryType(copy);
        // Taken before the attempt, with rows already in the copy, so a changed, added or lost row
        // or nested row would show.
        const QStringList before = dump(copy);

        QObject owner;
        TDSCopyList list(c.owner ? &owner : nullptr);
        // The original is matched with itself, so matching succeeds in every case that uses it. A
        // copy of another shape is then first met by CopyRecord, which has to check it again.
        if (c.match)
            list.MatchFields(original, original);
        EXPECT_EQ(errorOf([&] { list.CopyRecord(original, copy, false); }), c.message);
        // A refusal after append() or edit() would leave the copy in another state.
        EXPECT_EQ(copy.state(), DataSetState::Browse);
        EXPECT_EQ(dump(copy), before);
    }
}

TEST(TDSCopyList, copies_nothing_from_an_empty_original_even_without_owner)
{
    DataSet original;
    createPeople(original);
    DataSet copy;
    createPeople(copy);
    appendPerson(copy, 1, "A");
    // No owner is given, yet the copy below must not throw: an original without rows ends the call
    // before the owner is asked for.
    TDSCopyList list;
    list.MatchFields(original, copy);
    EXPECT_NO_THROW(list.CopyRecord(original, copy, false));
    EXPECT_EQ(copy.recordCount(), 1);
}

TEST(TDSCopyList, copies_every_supported_kind_exactly_into_fields_in_another_order)
{
    const FieldDefs defs = everyTypeDefs(false);
    FieldDefs reversed;
    // Reverses the top level; nested structures keep their field order.
    for (int index = defs.count() - 1; index >= 0; --index) {
        const FieldDef &def = defs.at(index);
        FieldDef &added = reversed.add(def.name, def.type, def.size, def.required);
        // add() has already made an empty nested structure, which is filled here by value.
        if (def.childDefs)
            *added.childDefs = *def.childDefs;
    }
    DataSet original;
    createWith(original, defs);
    fillEveryType(original);
    DataSet copy;
    createWith(copy, reversed);

    QObject owner;
    TDSCopyList list(&owner);
    list.MatchFields(original, copy);
    original.first();
    list.CopyRecord(original, copy, false);
    // The second row holds NULLs and no details. Copying it after the first gives the copy the
    // same two rows in the same order.
    original.last();
    list.CopyRecord(original, copy, false);

    const QStringList expected = dump(original);
    // The copy shows its fields in its own order: compare it seen through the original's order.
    for (int index = 0; index < copy.fieldCount(); ++index)
        copy.fieldByName(defs.at(index).name).setIndex(index);
    // The dumps hold types, exact numbers and the rows of both nested levels, so a value converted
    // on the way or a detail under the wrong parent makes them differ.
    EXPECT_EQ(dump(copy), expected);
}

TEST(TDSCopyList, appended_copy_keeps_new_row_values_in_ignored_fields_and_gets_all_nested_rows)
{
    Rescard source;
    loadRescard(source, "Trip");
    Rescard target;
    setInsertDefaults(target);

    QObject owner;
    TDSCopyList list(&owner);
    matchRescards(list, source, target);
    source.main.first();
    // With false a row is appended, although the target already has the current row 1.
    list.CopyRecord(source.main, target.main, false);

    ASSERT_EQ(target.main.recordCount(), 2);
    // RESCARDNO is ignored by the map, so the -1 from the insert handler stays and the source's 1
    // is not written.
    EXPECT_EQ(target.main.fieldByName("RESCARDNO").asLargeInt(), -1);
    EXPECT_EQ(target.main.fieldByName("NAME").asString(), "Trip");
    // The target's cursor is on the appended row, so its reservations are listed. They have
    // handler numbers in place of 10 and 20.
    EXPECT_EQ(column(target.reservations, "RESERVATIONNO"), (QStringList{"-2", "-3"}));
    EXPECT_EQ(column(target.reservations, "SORTNO"), (QStringList{"99", "99"}));
    // column() left the cursor on the last reservation; moving to the first brings provider 100
    // into view.
    target.reservations.first();
    EXPECT_EQ(column(target.providers, "PROVIDERNO"), (QStringList{"100"}));
    target.providers.first();
    EXPECT_EQ(column(target.segments, "CITY"), (QStringList{"YVR", "YYZ"}));
    // Provider 100 has the traveler Ann in the source, so an empty list shows that ignoring a
    // nested dataset leaves out its rows.
    EXPECT_TRUE(target.travelers.isEmpty());
    // Moving the parent shows the provider of the second reservation, which proves that each
    // provider went under its own reservation.
    target.reservations.last();
    EXPECT_EQ(column(target.providers, "NAME"), (QStringList{"Hotel"}));

    // The source is as it was.
    EXPECT_EQ(source.main.changeCount(), 0);
    EXPECT_EQ(source.main.recordCount(), 1);
}

TEST(TDSCopyList, new_top_record_overwrites_the_current_row_and_appends_nested_rows_under_it)
{
    Rescard source;
    loadRescard(source, "Trip");
    Rescard target;
    setInsertDefaults(target);
    target.main.edit();
    target.main.fieldByName("NAME").setAsString("new card");
    target.main.post();

    QObject owner;
    TDSCopyList list(&owner);
    matchRescards(list, source, target);
    source.main.first();
    // With true the values go into the current row of the target and no main row is added.
    list.CopyRecord(source.main, target.main, true);

    ASSERT_EQ(target.main.recordCount(), 1);
    // No main row was inserted, so its handler did not run and the number stays 1 instead of -1.
    EXPECT_EQ(target.main.fieldByName("RESCARDNO").asLargeInt(), 1);
    EXPECT_EQ(target.main.fieldByName("NAME").asString(), "Trip");
    // Nested rows are appended in this mode too, so their insert handler runs and numbers them.
    EXPECT_EQ(column(target.reservations, "RESERVATIONNO"), (QStringList{"-2", "-3"}));
}

TEST(TDSCopyList, copies_a_record_within_its_own_dataset)
{
    Rescard card;
    loadRescard(card, "Trip");
    // Set after loading, so it gives the number 2 to the row the copy appends and leaves row 1
    // alone.
    card.main.setAfterInsert([](DataSet &dataSet) { dataSet.fieldByName("RESCARDNO").setAsLargeInt(2); });
    QObject owner;
    TDSCopyList list(&owner);
    // Travelers and reservation numbers stay matched here, unlike in matchRescards, and so are
    // expected in both rows.
    list.MatchFields(card.main, card.main);
    list.Items(columnOf(card.main, "RESCARDNO")).Ignore();

    card.main.first();
    // Appending moves the cursor of the very dataset being read, so the values and nested rows
    // must still come from row 1.
    list.CopyRecord(card.main, card.main, false);

    EXPECT_EQ(column(card.main, "RESCARDNO"), (QStringList{"1", "2"}));
    // Both rows are checked: the new one must have all nested rows, and the old one must have
    // neither lost nor gained any.
    for (card.main.first(); !card.main.eof(); card.main.next()) {
        SCOPED_TRACE(card.main.fieldByName("RESCARDNO").asString().toStdString());
        EXPECT_EQ(column(card.reservations, "RESERVATIONNO"), (QStringList{"10", "20"}));
        // Back to reservation 10, since column() stopped at 20, whose provider has no segments.
        card.reservations.first();
        card.providers.first();
        EXPECT_EQ(column(card.segments, "CITY"), (QStringList{"YVR", "YYZ"}));
        EXPECT_EQ(column(card.travelers, "PASSNAME"), (QStringList{"Ann"}));
    }
}

TEST(TDSCopyList, table_copy_appends_only_the_rows_there_at_the_start)
{
    DataSet people;
    createPeople(people);
    appendPerson(people, 1, "A");
    appendPerson(people, 2, "B");
    DataSet clone;
    // The clone is a second cursor over the rows of people, so rows appended during the copy could
    // turn up in the walk.
    clone.cloneCursor(people, true);

    QObject owner;
    TDSCopyList list(&owner);
    // The map is made from people alone and also serves the clone, which has the same fields.
    list.MatchFields(people, people);
    list.CopyDataSetTable(clone, people, true);

    // Two rows become four; a copy that also took its own new rows would go beyond that.
    EXPECT_EQ(column(people, "NAME"), (QStringList{"A", "B", "A", "B"}));
}

TEST(TDSCopyList, max_field_value_walks_quietly_and_returns_to_the_row)
{
    DataSet people;
    createPeople(people);
    EXPECT_EQ(TDSCopyList::GetMaxFieldValue(people, 0), 0);
    appendPerson(people, -7, "A");
    appendPerson(people, -3, "B");
    // With -7 and -3 the result is 0, as for an empty dataset, so the search does not go below 0.
    EXPECT_EQ(TDSCopyList::GetMaxFieldValue(people, 0), 0);
    appendPerson(people, 12, "C");
    appendPerson(people, 5, "D");
    // Not the last row, so a walk that failed to come back would show in recNo().
    people.setRecNo(2);

    RecordingObserver observer;
    // Added after the rows, so the list holds just what the search below causes.
    people.addObserver(&observer);
    EXPECT_EQ(TDSCopyList::GetMaxFieldValue(people, 0), 12);
    EXPECT_EQ(people.recNo(), 2);
    // The search holds notices back while it walks and must release them again before it returns.
    EXPECT_FALSE(people.controlsDisabled());
    // One "data" takes the place of a "moved" for each row visited.
    EXPECT_EQ(observer.notices, QStringList{"data"});
}
