/*
 * Exercises the conversion between a dataset's pending changes and their JSON delta in both
 * directions, comparing results as plain text. PlacesTable supplies the definitions and the
 * matching structure, and loadPlaces fills a client whose rows count as unchanged until a test
 * edits them. From there replay() writes the client's delta, sends it through text and rebuilds it
 * in an empty server dataset, while other tests feed handwritten deltas straight to the server.
 * changes() renders the outcome, descending into nested rows, and it moves the cursor of the
 * dataset it reads. Refused deltas are checked twice: for their message and for leaving the
 * dataset as it was.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/dataset.h"
#include "data/json/deltaroutines.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "jsontesthelpers.h"

#include <gtest/gtest.h>

namespace {

using JsonTest::thrownMessage;

// Names all four statuses so that changes() walks unchanged and deleted rows as well as edited and
// inserted ones.
UpdateStatuses everyStatus()
{
    return UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted
           | UpdateStatus::Deleted;
}

// Renders one value for comparison. An old or new value is passed in separately from the field,
// which only decides how the value is read.
QString valueText(const Field &field, const QVariant &value)
{
    // An invalid variant stands for NULL. An empty text is still valid and prints as nothing, so
    // the two stay distinguishable in expected lines.
    if (!value.isValid())
        return QStringLiteral("<null>");
    // Latin-1 maps each byte to one character, so the bytes 1 and 2 of a photo can be compared
    // with "\x01\x02" in a literal.
    if (field.dataType() == ftBlob)
        return QString::fromLatin1(value.toByteArray());
    return value.toString();
}

/// The pending changes of a dataset, one line per changed row: the action and
/// the values, "old>new" for an assigned field of an update; nested rows indented.
QStringList changes(DataSet &dataSet, const QString &indent = {})
{
    // The filter must be set before the walk starts, or the loop would depend on whatever view the
    // caller had left. The walk also ends with the cursor past the last row, so a caller that
    // needs a current row has to position it again.
    dataSet.setStatusFilter(everyStatus());
    QStringList lines;
    for (dataSet.first(); !dataSet.eof(); dataSet.next()) {
        static const QHash<UpdateStatus, QString> words = {
            {UpdateStatus::Unmodified, "none"},
            {UpdateStatus::Modified, "update"},
            {UpdateStatus::Inserted, "insert"},
            {UpdateStatus::Deleted, "delete"},
        };
        const UpdateStatus status = dataSet.updateStatus();
        QStringList values;
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            const Field &field = dataSet.field(i);
            // A nested dataset has no text of its own. Its rows are written by the second loop,
            // after the parent's line, so they appear below their parent.
            if (field.dataType() == ftDataSet)
                continue;
            QString text = valueText(field, field.value());
            // Only an assigned field shows both values: CITY changed from Oslo to Bergen gives
            // "CITY=Oslo>Bergen", while the untouched NAME of the same row stays "NAME=Ann". An
            // assigned NULL shows as "Cy><null>".
            if (status == UpdateStatus::Modified && field.isAssigned())
                text = valueText(field, field.oldValue()) + u'>' + text;
            values << field.fieldName() + u'=' + text;
        }
        lines << indent + words.value(status) + u' ' + values.join(u' ');
        for (int i = 0; i < dataSet.fieldCount(); ++i) {
            // The nested rows of a deleted parent are not listed; its own line has to suffice.
            if (dataSet.field(i).dataType() != ftDataSet || status == UpdateStatus::Deleted)
                continue;
            DataSet nested;
            // The nested dataset is tied to the field of the row the outer loop stands on, so the
            // recursive call sees that parent's rows. Each level adds two spaces of indent.
            nested.setDataSetField(&dataSet.field(i));
            lines << changes(nested, indent + "  ");
        }
    }
    // Clears the filter again, so that later counts and searches by the caller do not run with the
    // widened view. The recursive calls do the same for their nested datasets.
    dataSet.setStatusFilter({});
    return lines;
}

// The PLACES table as a server module declares it, with nested visits.
struct PlacesTable
{
    // The definitions are handed to the converter, which checks flags and old values against them;
    // the structure only shapes datasets. Tests that pass no definitions still use the structure.
    TVelorFieldDefs defs;
    FieldDefs structure;

    // The default permits inserts, updates and deletes. Tests of refused changes pass a smaller
    // set, which applies to PLACES and not to the nested visits.
    explicit PlacesTable(TVelorDatasetFlagsSet flags = TVelorDatasetFlagsSet(tdfInsert) | tdfUpdate
                                                       | tdfDelete)
    {
        defs.SetTableName("PLACES");
        defs.SetFlags(flags);
        // As a key set only on insert, this column is exempt when updates are checked for missing
        // old values.
        defs.AddGeneratorField("PLACENO", "GEN_PLACE");
        defs.AddString("NAME", 10);
        defs.AddString("CITY", 20);
        defs.Add("NOTES", ftMemo);
        defs.Add("PHOTO", ftBlob);
        // The default flag exempts RATING from the old value check made against these definitions.
        // A whole-row receiver does not grant that exemption.
        defs.Add("RATING", ftInteger, tffDefault);
        // VisitsQuery is the name of the nested field and so the key in the JSON, whereas VISITS
        // is the table name that appears in messages about refused changes.
        TVelorFieldDefs &visits = defs.AddChild("VisitsQuery");
        visits.SetTableName("VISITS");
        visits.AddString("ON", 10);
        // Has to come after the fields and the child are added, because the structure is derived
        // from the definitions as they stand here. Flags may still be changed later, since the
        // converter reads them from the definitions.
        TVelorFieldDefs::PopulateFieldDefs(defs, structure, false);
    }

    // Gives the dataset the columns of the table and no rows. It can be called for several
    // datasets, which then share the same shape.
    void open(DataSet &dataSet) const
    {
        dataSet.setFieldDefs(structure);
        dataSet.createDataSet();
    }
};

// Appends and posts one row and leaves it current. Callers rely on that to add visits to the place
// just made.
void addPlace(DataSet &places, qint64 number, const QString &name, const QString &city)
{
    places.append();
    places.fieldByName("PLACENO").setAsLargeInt(number);
    places.fieldByName("NAME").setAsString(name);
    // An empty city is left unassigned, so the column stays NULL instead of holding an empty text.
    if (!city.isEmpty())
        places.fieldByName("CITY").setAsString(city);
    places.post();
}

// Loaded rows Ann/Oslo, Bob/Rome and Cy (no city), with a visit of Ann's.
void loadPlaces(const PlacesTable &table, DataSet &places)
{
    table.open(places);
    addPlace(places, 1, "Ann", "Oslo");
    // The visit is added while Ann is still the current row. Moved below the next addPlace call,
    // it would belong to Bob.
    DataSet visits;
    visits.setDataSetField(&places.fieldByName("VisitsQuery"));
    visits.append();
    visits.fieldByName("ON").setAsString("May");
    visits.post();
    addPlace(places, 2, "Bob", "Rome");
    addPlace(places, 3, "Cy", "");
    // Folds the inserts into the base data, so the rows count as unmodified. Without this step a
    // delta would report three inserted places before a test had changed anything.
    places.mergeChangeLog();
}

// Moves the cursor to the row with that name and tells whether it was found. Tests assert the
// result, because an edit or delete after a failed search would hit whichever row happened to be
// current.
bool locateName(DataSet &places, const QString &name)
{
    return places.locate("NAME", {name});
}

// Writes the pending changes as JSON text, or "(none)" when the converter returns no member at
// all. The name becomes the key of the array of entries.
QString deltaText(DataSet &dataSet, const QString &name = "PLACES")
{
    const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(dataSet, name);
    if (!delta)
        return QStringLiteral("(none)");
    // The converter returns a name with its value, which is not a JSON document by itself; the
    // holder object supplies the outer braces around "deltaDataset".
    JsonObject holder;
    holder.append(*delta);
    return JSONToString(holder);
}

// Sends the client's changes as the update method receives them and rebuilds them on the server.
QStringList replay(DataSet &client, DataSet &server, const TVelorFieldDefs *defs)
{
    // Needs a client with at least one pending change, since the delta is dereferenced directly.
    // The server should be open and is filled from the delta alone.
    const std::optional<JsonMember> delta = TDatasetJSONConverter::DeltaDatasetToJSON(client, "PLACES");
    // Only the value under "deltaDataset" is sent, an object such as {"PLACES":[...]}. Writing and
    // parsing it again makes the comparison cover the text form too.
    const JsonObject sent = ParseJSONObject(JSONToString(delta->value));
    // A delta that was applied returns the very dataset it was given; a null result would mean
    // that there was nothing to apply.
    EXPECT_EQ(TDatasetJSONConverter::JSONObjectToDeltaDataset(&sent, server, defs), &server);
    return changes(server);
}

// Covers the three kinds of change in one delta. An update lists its columns with their old values
// and adds "newValue" only for assigned ones, so a NAME set to NULL differs from a NAME left
// alone.
TEST(DeltaToJsonTest, EachChangedRowBecomesOneEntry)
{
    const PlacesTable table;
    DataSet places;
    loadPlaces(table, places);
    EXPECT_EQ(deltaText(places), "(none)");

    ASSERT_TRUE(locateName(places, "Ann"));
    places.edit();
    places.fieldByName("CITY").setAsString("Bergen");
    places.fieldByName("NOTES").setAsString("n");
    places.post();
    ASSERT_TRUE(locateName(places, "Bob"));
    places.deleteRow();
    ASSERT_TRUE(locateName(places, "Cy"));
    places.edit();
    places.fieldByName("NAME").clear(); // an assigned NULL
    places.post();
    addPlace(places, -1, "Dee", "Paris");

    // Updates spell out NULL old values, while inserts and deletes leave NULL columns out. Bob's
    // delete comes last although it was made before Dee was added, and Ann's unchanged visit is
    // not mentioned.
    EXPECT_EQ(deltaText(places),
              R"({"deltaDataset":{"PLACES":[)"
              R"({"update":{"PLACENO":{"oldValue":1},"NAME":{"oldValue":"Ann"},)"
              R"("CITY":{"oldValue":"Oslo","newValue":"Bergen"},"NOTES":{"oldValue":null,"newValue":"n"},)"
              R"("PHOTO":{"oldValue":null},"RATING":{"oldValue":null}}},)"
              R"({"update":{"PLACENO":{"oldValue":3},"NAME":{"oldValue":"Cy","newValue":null},)"
              R"("CITY":{"oldValue":null},"NOTES":{"oldValue":null},"PHOTO":{"oldValue":null},)"
              R"("RATING":{"oldValue":null}}},)"
              R"({"insert":{"PLACENO":-1,"NAME":"Dee","CITY":"Paris"}},)"
              R"({"delete":{"PLACENO":2,"NAME":"Bob","CITY":"Rome"}}]}})");
}

// A change in a nested row alone still needs its parent in the delta, to say where the row
// belongs. The parent is written as "none" with its non-NULL values, and the places without any
// change are absent.
TEST(DeltaToJsonTest, ANestedChangeIsWrittenUnderItsUnchangedParent)
{
    const PlacesTable table;
    DataSet places;
    loadPlaces(table, places);
    ASSERT_TRUE(locateName(places, "Bob"));
    DataSet visits;
    visits.setDataSetField(&places.fieldByName("VisitsQuery"));
    visits.append();
    visits.fieldByName("ON").setAsString("June");
    visits.post();
    // No dataset name is passed here, so the array of entries stands under an empty key.
    EXPECT_EQ(deltaText(places, {}),
              R"({"deltaDataset":{"":[{"none":{"PLACENO":2,"NAME":"Bob","CITY":"Rome",)"
              R"("VisitsQuery":[{"insert":{"ON":"June"}}]}}]}})");
}

// Takes updates, inserts and a delete, with nested changes under an updated and an inserted
// parent, through the whole trip from client to server.
TEST(DeltaReplayTest, TheServerSeesTheClientsChanges)
{
    const PlacesTable table;
    DataSet client;
    loadPlaces(table, client);
    ASSERT_TRUE(locateName(client, "Ann"));
    client.edit();
    client.fieldByName("CITY").setAsString("Bergen");
    client.fieldByName("PHOTO").setValue(QByteArray("\x01\x02", 2));
    client.post();
    DataSet visits;
    visits.setDataSetField(&client.fieldByName("VisitsQuery"));
    // May is the only visit of Ann's, so it is the current row and the one that becomes April.
    visits.edit();
    visits.fieldByName("ON").setAsString("April");
    visits.post();
    visits.append();
    visits.fieldByName("ON").setAsString("July");
    visits.post();
    ASSERT_TRUE(locateName(client, "Bob"));
    client.deleteRow();
    addPlace(client, -1, "Dee", "Paris");
    // The visits dataset is still tied to the client's field and follows the client's cursor. Dee
    // is current after addPlace, so this visit goes under her and not under Ann.
    visits.append();
    visits.fieldByName("ON").setAsString("Dec");
    visits.post();

    DataSet server;
    // The server starts without rows. Old values, deleted rows and unchanged parents therefore
    // have to come out of the delta itself.
    table.open(server);
    EXPECT_EQ(replay(client, server, &table.defs),
              (QStringList{
                  "update PLACENO=1 NAME=Ann CITY=Oslo>Bergen NOTES=<null> PHOTO=<null>>\x01\x02 "
                  "RATING=<null>",
                  "  update ON=May>April",
                  "  insert ON=July",
                  "insert PLACENO=-1 NAME=Dee CITY=Paris NOTES=<null> PHOTO=<null> RATING=<null>",
                  "  insert ON=Dec",
                  "delete PLACENO=2 NAME=Bob CITY=Rome NOTES=<null> PHOTO=<null> RATING=<null>",
              }));
    // Loads the client's pending changes without JSON in between. Cy was never touched and is in
    // neither dataset, so comparing with the client itself would not do.
    DataSet clientDelta;
    clientDelta.loadDelta(client);
    EXPECT_EQ(changes(server), changes(clientDelta));
}

// A delete may carry fewer values than the row has columns; those left out are rebuilt as NULL. No
// old value check stops it even though definitions are passed.
TEST(DeltaReplayTest, ADeleteMatchesByTheValuesItCarries)
{
    const PlacesTable table;
    DataSet server;
    table.open(server);
    const JsonObject delta = ParseJSONObject(
        R"({"PLACES":[{"delete":{"PLACENO":3,"NAME":"Cy"}},{"none":{"PLACENO":1,"VisitsQuery":[{"delete":{"ON":"May"}}]}}]})");
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, &table.defs);
    // The deleted place is listed after the unchanged parent although its entry came first in the
    // delta.
    EXPECT_EQ(changes(server),
              (QStringList{"none PLACENO=1 NAME=<null> CITY=<null> NOTES=<null> PHOTO=<null> RATING=<null>",
                           "  delete ON=May",
                           "delete PLACENO=3 NAME=Cy CITY=<null> NOTES=<null> PHOTO=<null> RATING=<null>"}));
}

TEST(DeltaReplayTest, EachEntryTakesItsOwnRowWhenAnEarlierEntrysRowMatchesItToo)
{
    // Entries carrying fewer values (none at all: a row whose columns are all NULL) match every row
    // holding those values; each must still take the row rebuilt for it, not an earlier entry's.
    const struct
    {
        const char *name;
        const char *delta;
    } cases[] = {
        {"a delete of a row without values after an unchanged parent",
         R"({"PLACES":[{"none":{"PLACENO":0,"VisitsQuery":[{"delete":{"ON":"May"}}]}},{"delete":{}}]})"},
        {"an update of a row like an unchanged parent's",
         R"({"PLACES":[{"none":{"NAME":"Bo","VisitsQuery":[{"insert":{"ON":"June"}}]}},)"
         R"({"update":{"NAME":{"oldValue":"Bo","newValue":"Cy"}}}]})"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const PlacesTable table;
        DataSet server;
        table.open(server);
        const JsonObject delta = ParseJSONObject(QString::fromUtf8(c.delta));
        // No definitions are passed, so the entries may leave out values that an update or delete
        // would otherwise be expected to carry.
        TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server);
        // Had an entry taken another's row, the changes written would rebuild to other changes.
        const std::optional<JsonMember> written = TDatasetJSONConverter::DeltaDatasetToJSON(server, "PLACES");
        ASSERT_TRUE(written);
        const JsonObject resent = ParseJSONObject(JSONToString(written->value));
        DataSet again;
        table.open(again);
        TDatasetJSONConverter::JSONObjectToDeltaDataset(&resent, again);
        EXPECT_EQ(changes(again), changes(server));
        // Three lines in both cases: the unchanged parent, its nested change and the second entry.
        // An entry that had taken the parent's row would leave a different set.
        EXPECT_EQ(changes(server).size(), 3);
    }
}

// An update is found by its old values, so a column left out could make it match the wrong row.
// The converter names the missing columns instead of applying the update.
TEST(DeltaReplayTest, UpdatesMustCarryEveryMatchableOldValue)
{
    const PlacesTable table;
    DataSet server;
    table.open(server);
    // PLACENO (insert-only key), RATING (database default), NOTES and PHOTO
    // (blob types) need no old value; NAME and CITY do.
    const JsonObject missing = ParseJSONObject(
        R"({"PLACES":[{"update":{"NAME":{"oldValue":"Ann","newValue":"Anna"}}}]})");
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONObjectToDeltaDataset(&missing, server, &table.defs);
              }),
              "Error applying updates for PLACES. The following columns oldvalues need to be "
              "included even if the values have not changed: CITY");

    // Field names match in any letter case, and an old value of null counts as given. CITY
    // therefore passes here, where leaving it out was refused above.
    const JsonObject complete = ParseJSONObject(
        R"({"PLACES":[{"update":{"name":{"oldValue":"Ann","newValue":"Anna"},"CITY":{"oldValue":null}}}]})");
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&complete, server, &table.defs);
    // One row only, so the refused delta left nothing behind in the same dataset. Columns the
    // delta did not name, such as PLACENO, read as NULL.
    EXPECT_EQ(changes(server),
              QStringList{"update PLACENO=<null> NAME=Ann>Anna CITY=<null> NOTES=<null> "
                          "PHOTO=<null> RATING=<null>"});

    // Without definitions nothing is checked.
    DataSet unchecked;
    table.open(unchecked);
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&missing, unchecked);
    EXPECT_EQ(changes(unchecked).size(), 1);
}

// Without definitions, the receiver states for itself which columns may be missing. Large objects
// pass with their new value alone, but CITY with only a new value is refused, and RATING is
// required here.
TEST(DeltaReplayTest, AWholeRowReceiverRefusesAnUpdateThatLeavesAColumnOut)
{
    struct Case
    {
        const char *name;
        const char *json;
        const char *refusal; // empty: replayed
    };
    // The text thrownMessage returns when the call finishes without an exception, so accepted and
    // refused cases can share one comparison.
    const QString replayed = QStringLiteral("(nothing thrown)");
    // A whole-row writer would store every column an update leaves out as empty; PLACENO is set by the server.
    const Case cases[] = {
        {"the changed column alone", R"({"PLACES":[{"update":{"NAME":{"oldValue":"Ann","newValue":"Anna"}}}]})",
         "Error applying updates for PLACE. The following columns oldvalues need to be included even if the "
         "values have not changed: CITY,NOTES,PHOTO,RATING"},
        {"a column with only its new value",
         R"({"PLACES":[{"update":{"NAME":{"oldValue":"Ann","newValue":"Anna"},"CITY":{"newValue":"Bergen"},)"
         R"("NOTES":{"oldValue":null},"PHOTO":{"oldValue":null},"RATING":{"oldValue":null}}}]})",
         "Error applying updates for PLACE. The following columns oldvalues need to be included even if the "
         "values have not changed: CITY"},
        {"a nested update leaving out its column",
         R"({"PLACES":[{"none":{"PLACENO":1,"VisitsQuery":[{"update":{}}]}}]})",
         "Error applying updates for VisitsQuery. The following columns oldvalues need to be included even if "
         "the values have not changed: ON"},
        {"large objects with their new value alone, any letter case",
         R"({"PLACES":[{"update":{"name":{"oldValue":"Ann","newValue":"Anna"},"city":{"oldValue":"Oslo"},)"
         R"("NOTES":{"newValue":"seen"},"PHOTO":{"newValue":null},"RATING":{"oldValue":4}}}]})",
         ""},
        {"inserts and deletes name what they like",
         R"({"PLACES":[{"insert":{"NAME":"Dee"}},{"delete":{"PLACENO":3}}]})", ""},
    };
    const PlacesTable table;
    // The first member replaces the delta's dataset name in refusals, hence PLACE and not PLACES
    // in the messages. The second lists the columns an update may omit, matched in any letter
    // case. A nested refusal uses the name of its own field.
    const TDatasetJSONConverter::WholeRowUpdates wholeRows{"PLACE", {"placeno"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet server;
        table.open(server);
        const JsonObject delta = ParseJSONObject(QString::fromLatin1(c.json));
        const QString message =
            thrownMessage([&] { TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, nullptr, wholeRows); });
        // An empty text has the terminating zero as its first character, which marks a case that
        // must be applied.
        const bool refused = *c.refusal != 0;
        EXPECT_EQ(message, refused ? QString::fromLatin1(c.refusal) : replayed);
        // A refused delta leaves the dataset as it was.
        EXPECT_EQ(server.changeCount() > 0, !refused);
    }

    // Without a name the refusal names the delta's dataset.
    DataSet unnamed;
    table.open(unnamed);
    const JsonObject partial = ParseJSONObject(R"({"PLACES":[{"update":{"NAME":{"oldValue":"Ann"}}}]})");
    EXPECT_TRUE(thrownMessage([&] {
                    TDatasetJSONConverter::JSONObjectToDeltaDataset(&partial, unnamed, nullptr,
                                                                    {{}, {"PLACENO"}});
                }).startsWith("Error applying updates for PLACES."));
}

// The old values serve as the search key, so the message repeats them to show which row was looked
// for. The visit's parent is newly inserted and has no visit of May that the update could find.
TEST(DeltaReplayTest, AnUpdateThatMatchesNoRowNamesItsOldValues)
{
    const PlacesTable table;
    DataSet server;
    table.open(server);
    const JsonObject delta = ParseJSONObject(
        R"({"PLACES":[{"insert":{"PLACENO":-1,"NAME":"Dee","VisitsQuery":[)"
        R"({"update":{"ON":{"oldValue":"May","newValue":"June"}}}]}}]})");
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server); }),
              R"(TDatasetJSONConverter.JSONObjectToDeltaDataset.FindRecord: Record Not Found, {"ON":"May"})");

    // An old value the column cannot hold is refused, naming the column, and never cut into one that matches.
    const JsonObject truncated = ParseJSONObject(
        R"({"PLACES":[{"update":{"NAME":{"oldValue":"Annabel-Lee","newValue":"A"}}}]})");
    // "Annabel-Lee" has 11 characters and NAME holds 10. Cut to fit, it would become "Annabel-Le"
    // and could match a row the client never meant.
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONObjectToDeltaDataset(&truncated, server);
              }),
              QStringLiteral("A text of 11 characters is too long for field 'NAME', which holds at most 10"));
}

TEST(DeltaReplayTest, TableFlagsRefuseChanges)
{
    // Kept alive for the whole test, because refused inserts raise nothing and can only be seen in
    // the log.
    const JsonTest::LogEverything logEverything;
    const QString entries =
        R"({"PLACES":[{"insert":{"PLACENO":-1,"NAME":"Dee","CITY":"Paris"}},)"
        R"({"update":{"NAME":{"oldValue":"Ann","newValue":"Anna"},"CITY":{"oldValue":"Oslo"}}},)"
        R"({"delete":{"NAME":"Bob","CITY":"Rome"}}]})";
    // One delta with an insert, an update and a delete, in that order, is replayed under different
    // flags. What is refused first depends on the flags alone.
    const JsonObject delta = ParseJSONObject(entries);

    // Only updates allowed: the insert is logged and passed over, the delete refused.
    const PlacesTable updateOnly(tdfUpdate);
    DataSet server;
    updateOnly.open(server);
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, &updateOnly.defs);
              }),
              "Attempt to delete row in non-deleteable table; TableName=PLACES");
    EXPECT_TRUE(JsonTest::recentLogMessages().contains(
        "Attempt to insert row in non-insertable table; TableName=PLACES"));
    EXPECT_TRUE(server.isEmpty()); // a failed delta leaves the dataset as it was

    // The insert is again passed over, but now the update and the delete go through, which leaves
    // two changes.
    const PlacesTable updateAndDelete(TVelorDatasetFlagsSet(tdfUpdate) | tdfDelete);
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, &updateAndDelete.defs);
    EXPECT_EQ(changes(server),
              (QStringList{"update PLACENO=<null> NAME=Ann>Anna CITY=Oslo NOTES=<null> PHOTO=<null> RATING=<null>",
                           "delete PLACENO=<null> NAME=Bob CITY=Rome NOTES=<null> PHOTO=<null> RATING=<null>"}));

    const PlacesTable insertOnly(tdfInsert);
    // The insert is allowed and the update after it is refused. The insert must be undone as well,
    // so the two changes from the previous delta are what remains.
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, &insertOnly.defs);
              }),
              "Attempt to update row in non-updateable table; TableName=PLACES");
    EXPECT_EQ(changes(server).size(), 2); // still the delta applied before

    // Nested tables are checked against their own definitions.
    PlacesTable nestedLocked;
    // Only the visits are restricted. PLACES keeps its full flags, so a refusal here can only come
    // from the child's definitions.
    nestedLocked.defs.FindField("VisitsQuery")->ChildDefs()->SetFlags(tdfUpdate);
    DataSet nestedServer;
    nestedLocked.open(nestedServer);
    const JsonObject nestedInsert = ParseJSONObject(
        R"({"PLACES":[{"none":{"PLACENO":1,"VisitsQuery":[{"insert":{"ON":"Dec"}}]}}]})");
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&nestedInsert, nestedServer, &nestedLocked.defs);
    EXPECT_TRUE(JsonTest::recentLogMessages().contains(
        "Attempt to insert row in non-insertable table; TableName=VISITS"));
    // With its nested insert passed over, the unchanged parent is not kept either.
    EXPECT_TRUE(nestedServer.isEmpty());
}

// A client may send a large object's new value without the old one. When the new value is null,
// both sides would be NULL and the clearing would look like no change.
TEST(DeltaReplayTest, ClearingABlobSentWithoutItsOldValueIsAChange)
{
    const PlacesTable table;
    DataSet server;
    table.open(server);
    const JsonObject delta = ParseJSONObject(
        R"({"PLACES":[{"update":{"NAME":{"oldValue":"Ann"},"CITY":{"oldValue":"Oslo"},)"
        R"("PHOTO":{"newValue":null},"NOTES":{"newValue":null,"oldValue":"kept?"}}}]})");
    TDatasetJSONConverter::JSONObjectToDeltaDataset(&delta, server, &table.defs);
    // The old value reads as the text "NULL", which differs from the "<null>" of a real NULL.
    // NOTES shows it too, although the delta carried "kept?" as its old value. NAME and CITY have
    // no new value and so stay unassigned.
    EXPECT_EQ(changes(server),
              QStringList{"update PLACENO=<null> NAME=Ann CITY=Oslo NOTES=NULL><null> "
                          "PHOTO=NULL><null> RATING=<null>"});
    // changes() has left the cursor past the last row, and the checks below look at the current
    // one.
    server.first();
    EXPECT_TRUE(DeltaFieldChanged(server, "PHOTO"));
    EXPECT_TRUE(DeltaFieldChanged(server, "NOTES"));
    EXPECT_TRUE(TDatasetJSONConverter::DatasetFieldsModified(server));
}

// Each case breaks the delta in a different place: the action, the list of entries, a field name,
// a value or a nested table. The failure must surface as a message and undo what the delta had
// already done.
TEST(DeltaReplayTest, MalformedDeltasRaiseAndLeaveTheDatasetAsItWas)
{
    struct Case
    {
        const char *name;
        const char *json;
        const char *message;
    };
    const Case cases[] = {
        {"unknown action", R"({"PLACES":[{"upsert":{"NAME":"x"}}]})",
         "TDatasetJSONConverter.JSONObjectToDeltaDataset error: Expected none, insert, update or "
         "delete; found: upsert"},
        {"action without an object", R"({"PLACES":[{"insert":5}]})",
         "TDatasetJSONConverter.JSONObjectToDeltaDataset error: Expected none, insert, update or "
         "delete; found: insert"},
        {"entries not an array", R"({"PLACES":{"insert":{}}})",
         R"(JSONObjectToDeltaDataset Error: Json Array expected, {"insert":{}})"},
        {"unknown field", R"({"PLACES":[{"insert":{"STREET":"x"}}]})",
         "TDatasetJSONConverter.FindField Error: Field STREET not found"},
        {"wrong type", R"({"PLACES":[{"insert":{"NAME":"x"}},{"insert":{"PLACENO":"one"}}]})",
         "'one' is not a valid integer value"},
        {"update value not an object", R"({"PLACES":[{"update":{"NAME":"Ann"}}]})",
         R"(JSONObjectToDeltaDataset Error: Json Object expected, "Ann")"},
        {"nested not an array", R"({"PLACES":[{"none":{"PLACENO":1,"VisitsQuery":{"ON":"x"}}}]})",
         R"(JSONObjectToDeltaDataset Error: Json Array expected, after "VisitsQuery")"},
    };
    const PlacesTable table;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet server;
        table.open(server);
        // Puts one pending insert in place first, so that a failed delta has earlier work it could
        // damage.
        const JsonObject good = ParseJSONObject(R"({"PLACES":[{"insert":{"NAME":"Kept"}}]})");
        TDatasetJSONConverter::JSONObjectToDeltaDataset(&good, server);
        const QStringList before = changes(server);
        const JsonObject bad = ParseJSONObject(QString::fromLatin1(c.json));
        EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONObjectToDeltaDataset(&bad, server); }),
                  QString::fromLatin1(c.message));
        // In the "wrong type" case the first entry is valid and the second fails, so this also
        // shows that entries applied before the failure are taken back.
        EXPECT_EQ(changes(server), before);
    }
}

// A missing delta and an empty one both return null and are not errors. The loaded rows stay,
// which the count of 3 confirms.
TEST(DeltaReplayTest, NoDeltaIsNothing)
{
    const PlacesTable table;
    DataSet server;
    loadPlaces(table, server);
    const JsonObject empty;
    EXPECT_EQ(TDatasetJSONConverter::JSONObjectToDeltaDataset(nullptr, server), nullptr);
    EXPECT_EQ(TDatasetJSONConverter::JSONObjectToDeltaDataset(&empty, server), nullptr);
    EXPECT_EQ(server.recordCount(), 3);
}

} // namespace
