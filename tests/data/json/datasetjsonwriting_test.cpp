/*
 * Pins the exact JSON text that TDatasetJSONConverter writes for a dataset, along with its row
 * count, type name and value kind helpers. Each test builds an in-memory dataset, converts it and
 * compares the whole string, so a changed member order, separator or number format fails at once.
 * A document has one outer member, "dataset", which holds optional names and metadata and then the
 * rows under "data". Tests that concern values alone write without metadata and look at the row
 * array. Failures are checked by the message thrown and, in several tests, also by the last
 * message logged.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/dataset.h"
#include "data/json/jsonutils.h"
#include "data/velorfielddefs.h"
#include "jsontesthelpers.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using JsonTest::thrownMessage;

// Keeps the converter's argument order in one place. The empty argument between topRows and
// noMetaData is the cancel callback, so writes made through here are never asked to stop.
QString jsonOf(DataSet &dataSet, const QString &name = {}, bool fullFieldNames = true,
               bool includeNull = false, const QString &includeCols = {},
               const QString &excludeCols = {}, const TVelorFieldDefs *defs = nullptr,
               int topRows = 0, bool noMetaData = false)
{
    return JSONToString(TDatasetJSONConverter::DatasetToJSON(dataSet, name, fullFieldNames,
                                                             includeNull, includeCols,
                                                             excludeCols, defs, topRows, {},
                                                             noMetaData));
}

// The row array of a document written without metadata.
QString rowsOf(DataSet &dataSet, const TVelorFieldDefs *defs = nullptr)
{
    // Metadata is turned off here, which also lets a test write types that have no metadata name,
    // such as ftFMTBcd and ftTime.
    const JsonObject document = TDatasetJSONConverter::DatasetToJSON(dataSet, QString(), true,
                                                                     false, {}, {}, defs, 0, {},
                                                                     true);
    // Members are reached by position because the table name varies: the first member of the
    // document is "dataset", and the first member of its "data" object is the row array, whatever
    // its key.
    return JSONToString(document.at(0).value.object().value(u"data")->object().at(0).value);
}

// A client profile table as a server module declares it, with nested travelers.
struct ProfileTable
{
    TVelorFieldDefs defs;
    DataSet data;

    ProfileTable()
    {
        defs.SetTableName("PROFILE");
        defs.SetDescription("Client profiles");
        defs.SetFlags(TVelorDatasetFlagsSet(tdfInsert) | tdfUpdate);
        TVelorFieldDef &key = defs.AddGeneratorField("PROFILENO", "GEN_PROFILE");
        defs.AddString("NAME", 40, QString(), QString(), "Client name").SetDescription("Full name");
        defs.Add("KIND", ftInteger).SetCheckValueList("0,1,2");
        defs.AddYNField("ISACTIVE");
        defs.AddRelation("AGENT_LINKNO", "AGENT", "AGENTNO");
        defs.AddEncryptedField("CARDENCRYPT");
        TVelorFieldDefs &travelers = defs.AddChild("TravelersQuery");
        travelers.AddGeneratorField("TRAVELERNO", "GEN_TRAVELER");
        // Passing the parent's key definition makes this a nested link: its metadata names
        // PROFILE.PROFILENO as the linkField and carries the "nested" flag, unlike AGENT_LINKNO
        // above, which names an externalLinkField.
        travelers.AddRelation("PROFILENO", key);
        travelers.AddString("FIRSTNAME", 30);

        FieldDefs structure;
        // The table structure is derived from the definitions, nested travelers included, so both
        // must agree on field names. The nested field keeps its full name TravelersQuery in the
        // data; the shorter "Travelers" exists in the JSON alone.
        TVelorFieldDefs::PopulateFieldDefs(defs, structure, false);
        data.setFieldDefs(structure);
        data.createDataSet();
        data.append();
        data.fieldByName("PROFILENO").setAsLargeInt(7);
        data.fieldByName("NAME").setAsString("Ann Lee");
        data.fieldByName("KIND").setAsInteger(1);
        data.fieldByName("ISACTIVE").setAsString("Y");
        data.fieldByName("CARDENCRYPT").setValue(QByteArray("secret"));
        data.post();
        DataSet nested;
        // The nested cursor is bound after the profile is posted and edits the travelers of the
        // current profile. It is a local that ends with the constructor, while the rows it posted
        // stay in the profile's TravelersQuery field.
        nested.setDataSetField(&data.fieldByName("TravelersQuery"));
        nested.append();
        nested.fieldByName("TRAVELERNO").setAsLargeInt(70);
        nested.fieldByName("PROFILENO").setAsLargeInt(7);
        nested.fieldByName("FIRSTNAME").setAsString("Ann");
        nested.post();
    }
};

TEST(DatasetToJsonTest, FullNamesWriteTheDocumentInMemberOrder)
{
    DataSet places;
    JsonTest::createPlaces(places, {{"Ann", "Oslo"}, {"Bob", ""}});
    // Bob's empty city has no member at all, because nulls are left out unless includeNull is set.
    // A reader therefore has to take a missing member as NULL.
    EXPECT_EQ(jsonOf(places, "Places"),
              R"({"dataset":{"name":"Places","tableName":"Places","metaData":{"Places":)"
              R"({"NAME":{"type":"string","size":20},"CITY":{"type":"string","size":20}}},)"
              R"("data":{"Places":[{"NAME":"Ann","CITY":"Oslo"},{"NAME":"Bob"}]}}})");
    // The rows are written from the cursor, which ends past the last row.
    EXPECT_TRUE(places.eof());
}

TEST(DatasetToJsonTest, CompactModeNumbersFieldsByPosition)
{
    DataSet places;
    JsonTest::createPlaces(places, {{"Ann", "Oslo"}, {"Bob", ""}});
    // With fullFieldNames off, the metadata carries name and position together, as in "CITY[1]",
    // and the rows use the bare position "1" as their key. includeNull is on here, so Bob's empty
    // city is written as null instead of being dropped.
    EXPECT_EQ(jsonOf(places, "Places", false, true),
              R"({"dataset":{"name":"Places","tableName":"Places","metaData":{"Places":)"
              R"({"NAME[0]":{"type":"string","size":20},"CITY[1]":{"type":"string","size":20}}},)"
              R"("data":{"Places":[{"0":"Ann","1":"Oslo"},{"0":"Bob","1":null}]}}})");
}

TEST(DatasetToJsonTest, WithoutAnyNameTheSectionsHoldAnEmptyName)
{
    DataSet places;
    JsonTest::createPlaces(places, {{"Ann", ""}});
    // With neither a name nor definitions there is nothing to call the table, so "name" and
    // "tableName" are left out and the row array sits under an empty key. Readers that take the
    // first member of "data" by position still find it.
    EXPECT_EQ(jsonOf(places, {}, true, false, {}, {}, nullptr, 0, true),
              R"({"dataset":{"data":{"":[{"NAME":"Ann"}]}}})");
}

TEST(DatasetToJsonTest, DefinitionsDescribeTheFieldsAndHideHiddenOnes)
{
    ProfileTable table;
    // The table name comes from the definitions since no name is passed, and so "name" itself is
    // missing. CARDENCRYPT holds a value but appears in neither metadata nor rows. TravelersQuery
    // loses its suffix in both places, and childDatasetNameAppend records what was cut so the full
    // name can be rebuilt.
    EXPECT_EQ(
        jsonOf(table.data, {}, true, false, {}, {}, &table.defs),
        R"({"dataset":{"tableName":"PROFILE","description":"Client profiles","flags":["insert","update"],)"
        R"("metaData":{"PROFILE":{)"
        R"("PROFILENO":{"type":"largeInt","flags":["insertOnly","PKField","autoAssign"]},)"
        R"("NAME":{"type":"string","size":40,"displayName":"Client name","description":"Full name"},)"
        R"("KIND":{"type":"integer","checkValues":[0,1,2]},)"
        R"("ISACTIVE":{"type":"string","size":1,"checkValues":["N","Y"]},)"
        R"("AGENT_LINKNO":{"type":"largeInt","flags":["FKField"],"externalLinkField":"AGENT.AGENTNO"},)"
        R"("Travelers":{"TRAVELERNO":{"type":"largeInt","flags":["insertOnly","PKField","autoAssign"]},)"
        R"("PROFILENO":{"type":"largeInt","flags":["required","insertOnly","FKField","nested"],)"
        R"("linkField":"PROFILE.PROFILENO"},"FIRSTNAME":{"type":"string","size":30}}}},)"
        R"("data":{"PROFILE":[{"PROFILENO":7,"NAME":"Ann Lee","KIND":1,"ISACTIVE":"Y",)"
        R"("Travelers":[{"TRAVELERNO":70,"PROFILENO":7,"FIRSTNAME":"Ann"}]}]},)"
        R"("childDatasetNameAppend":"query"}})");
}

TEST(DatasetToJsonTest, CompactPositionsCountNestedFieldsToo)
{
    FieldDefs structure;
    structure.add("ID", ftInteger);
    structure.add("Items", ftDataSet).childDefs->add("SKU", ftString, 5);
    structure.add("NOTE", ftString, 10);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("ID").setAsInteger(1);
    data.fieldByName("NOTE").setAsString("x");
    DataSet items;
    items.setDataSetField(&data.fieldByName("Items"));
    items.append();
    items.fieldByName("SKU").setAsString("A");
    items.post();
    data.post();

    // A nested dataset uses up a position although it is written by name: ID is 0, Items takes 1,
    // and NOTE is therefore 2. Counting starts again at 0 inside the nested rows, so SKU is "0"
    // there.
    EXPECT_EQ(jsonOf(data, "T", false),
              R"({"dataset":{"name":"T","tableName":"T","metaData":{"T":{"ID[0]":{"type":"integer"},)"
              R"("Items":{"SKU[0]":{"type":"string","size":5}},"NOTE[2]":{"type":"string","size":10}}},)"
              R"("data":{"T":[{"0":1,"Items":[{"0":"A"}],"2":"x"}]}}})");
}

TEST(DatasetToJsonTest, EveryTypeHasItsValueForm)
{
    // Declared first so that it lives until the end of the test, covering both the write and the
    // look at the log after it.
    const JsonTest::LogEverything logEverything;
    FieldDefs structure;
    structure.add("S", ftString, 10);
    structure.add("SI", ftSmallint);
    structure.add("I", ftInteger);
    structure.add("L", ftLargeint);
    structure.add("B", ftBoolean);
    structure.add("F", ftFloat);
    structure.add("C", ftCurrency);
    structure.add("BCD", ftFMTBcd);
    structure.add("D", ftDate);
    structure.add("DT", ftDateTime);
    structure.add("TS", ftTimeStamp);
    structure.add("BL", ftBlob);
    structure.add("M", ftMemo);
    structure.add("T", ftTime);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("S").setAsString("x\"y");
    data.fieldByName("SI").setAsInteger(-5);
    data.fieldByName("I").setAsInteger(123);
    // This is 2^53 + 1, which a double cannot hold. If the value passed through floating point on
    // its way to text, the last digit would change and the comparison would fail.
    data.fieldByName("L").setAsLargeInt(Q_INT64_C(9007199254740993));
    data.fieldByName("B").setAsBoolean(true);
    data.fieldByName("F").setAsFloat(12.5);
    data.fieldByName("C").setAsCurrency(Currency::fromString("0.07"));
    data.fieldByName("BCD").setAsCurrency(Currency::fromString("12.34"));
    data.fieldByName("D").setValue(QDate(2024, 3, 5));
    const QDateTime stamp(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC);
    data.fieldByName("DT").setAsDateTime(stamp);
    data.fieldByName("TS").setAsDateTime(stamp);
    // The length is given because the first byte is zero; without it the literal would be taken as
    // an empty C string. The two bytes 00 FF become "AP8=" in Base64.
    data.fieldByName("BL").setValue(QByteArray("\x00\xFF", 2));
    data.fieldByName("M").setAsString("memo");
    data.fieldByName("T").setValue(QTime(10, 11, 12));
    data.post();

    // Only the row text is compared, since the BCD and time columns would make the metadata fail.
    // The 31 milliseconds are padded to ".031".
    EXPECT_EQ(rowsOf(data),
              R"([{"S":"x\"y","SI":-5,"I":123,"L":9007199254740993,"B":true,"F":12.5,"C":0.07,)"
              R"("BCD":12.34,"D":"2024-03-05","DT":"2024-03-05T14:07:09.031Z",)"
              R"("TS":"2024-03-05T14:07:09.031Z","BL":"AP8=","M":"memo","T":"10:11:12"}])");
    // A time value is still written, as "10:11:12", but the converter has no case of its own for
    // ftTime and logs the field name and type number. The write itself does not fail.
    EXPECT_TRUE(JsonTest::recentLogMessages().contains(
        "TDatasetJSONConverter.FixupValue, unknown Datatype: FieldName = T, DataType = "
        + QString::number(int(ftTime))));
}

TEST(DatasetToJsonTest, MoneyAndKeysKeepEveryDigit)
{
    FieldDefs structure;
    structure.add("KEY", ftLargeint);
    structure.add("AMOUNT", ftCurrency);
    structure.add("RATE", ftFloat);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("KEY").setAsLargeInt(std::numeric_limits<qint64>::max());
    // Currency counts in ten-thousandths, so the smallest 64-bit raw value, -9223372036854775808,
    // must appear as -922337203685477.5808. All nineteen digits survive only if the amount is
    // never turned into a double.
    data.fieldByName("AMOUNT").setAsCurrency(Currency::fromRaw(std::numeric_limits<qint64>::min()));
    data.fieldByName("RATE").setAsFloat(1.0 / 3.0);
    data.post();
    // The two integer-based types keep every digit, while the double is written with 15
    // significant digits, so one third ends after fifteen threes.
    EXPECT_EQ(rowsOf(data),
              R"([{"KEY":9223372036854775807,"AMOUNT":-922337203685477.5808,"RATE":0.333333333333333}])");
}

TEST(DatasetToJsonTest, AWholeNumberUnderAMoneyDefinitionInHundredthsIsWrittenAsItsAmount)
{
    // A query's rows written straight from its result hold a money column as it is stored.
    FieldDefs structure;
    structure.add("FARE", ftLargeint);
    structure.add("COUNT", ftLargeint);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("FARE").setAsLargeInt(9223372036854);
    data.fieldByName("COUNT").setAsLargeInt(9223372036854);
    data.post();

    TVelorFieldDefs defs;
    // Both columns store the same whole number, and only the definition tells them apart: FARE is
    // read as cents, so 9223372036854 becomes 92233720368.54, while COUNT is written unchanged.
    defs.Add("FARE", ftCurrency).setMoneyUnit(MoneyUnit::Cents);
    defs.Add("COUNT", ftLargeint);
    EXPECT_EQ(rowsOf(data, &defs), R"([{"FARE":92233720368.54,"COUNT":9223372036854}])");
}

TEST(DatasetToJsonTest, MemosAndBlobsTakeTheTextFormOfTheirDefinition)
{
    FieldDefs structure;
    structure.add("SHORTMEMO", ftMemo);
    structure.add("SHORTBLOB", ftBlob);
    structure.add("TEXTBLOB", ftBlob);
    structure.add("RAWBLOB", ftBlob);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("SHORTMEMO").setAsString("abcdef");
    // The byte E9 is "é" in Latin-1 and is not valid UTF-8 on its own here. The expected "café"
    // therefore shows that text blobs are read one byte per character.
    const QByteArray latte("caf\xe9 au lait");
    data.fieldByName("SHORTBLOB").setValue(latte);
    data.fieldByName("TEXTBLOB").setValue(latte);
    data.fieldByName("RAWBLOB").setValue(latte);
    data.post();

    // The definition, not the column's own type, picks the form. A string definition gives text
    // cut to its size, so "abcdef" becomes "abc" at size 3; a memo definition gives the whole
    // text; a blob definition keeps Base64, which needs no padding for these 12 bytes.
    TVelorFieldDefs defs;
    defs.AddString("SHORTMEMO", 3);
    defs.AddString("SHORTBLOB", 4);
    defs.Add("TEXTBLOB", ftMemo);
    defs.Add("RAWBLOB", ftBlob);
    EXPECT_EQ(rowsOf(data, &defs),
              QStringLiteral(R"([{"SHORTMEMO":"abc","SHORTBLOB":"café","TEXTBLOB":"café au lait",)"
                             R"("RAWBLOB":"Y2Fm6SBhdSBsYWl0"}])"));
}

TEST(DatasetToJsonTest, TypesWithoutATypeNameFailAndAreLogged)
{
    const JsonTest::LogEverything logEverything;
    for (FieldType type : {ftFMTBcd, ftTime}) {
        SCOPED_TRACE(int(type));
        FieldDefs structure;
        structure.add("X", type);
        DataSet data;
        data.setFieldDefs(structure);
        data.createDataSet();
        // No row is appended, so the failure comes from describing the field in the metadata and
        // not from writing a value. The exception carries the bare message, and the log entry puts
        // the method name in front of it.
        EXPECT_EQ(thrownMessage([&] { jsonOf(data, "T"); }), "Field Type Not Supported");
        EXPECT_EQ(JsonTest::recentLogMessages().last(),
                  "TDatasetJSONConverter.DatasetToJSON Error: Field Type Not Supported");
    }
}

TEST(DatasetToJsonTest, TopRowsLimitsTheTopLevelRows)
{
    DataSet places;
    JsonTest::createPlaces(places, {{"A", ""}, {"B", ""}, {"C", ""}});
    const JsonObject one = TDatasetJSONConverter::DatasetToJSON(places, "T", true, false, {}, {},
                                                                nullptr, 1);
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(&one), 1);
    // A limit of 0 means no limit, not no rows. The count is 3 even though the same dataset has
    // just been written once.
    const JsonObject all = TDatasetJSONConverter::DatasetToJSON(places, "T", true, false, {}, {},
                                                                nullptr, 0);
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(&all), 3);
}

TEST(DatasetToJsonTest, ColumnListsSelectFieldsAtEveryLevel)
{
    struct Case
    {
        const char *include;
        const char *exclude;
        const char *rows;
    };
    // The cases fix how a list is read: names match whatever their case, both spaces and commas
    // separate them, and empty entries are skipped, so " , CITY," means CITY alone. Two empty
    // lists select every column.
    const Case cases[] = {
        {"NAME", "NAME", R"([{"NAME":"Ann"}])"}, // an include list wins
        {"", "city", R"([{"NAME":"Ann"}])"},
        {"name city", "", R"([{"NAME":"Ann","CITY":"Oslo"}])"},
        {" , CITY,", "", R"([{"CITY":"Oslo"}])"},
        {"", "", R"([{"NAME":"Ann","CITY":"Oslo"}])"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.include) + " / " + c.exclude);
        DataSet places;
        JsonTest::createPlaces(places, {{"Ann", "Oslo"}});
        const JsonObject document = TDatasetJSONConverter::DatasetToJSON(
            places, QString(), true, false, QString::fromLatin1(c.include),
            QString::fromLatin1(c.exclude), nullptr, 0, {}, true);
        EXPECT_EQ(JSONToString(document.at(0).value.object().value(u"data")->object().at(0).value),
                  QString::fromLatin1(c.rows));
    }

    ProfileTable table;
    EXPECT_EQ(rowsOf(table.data), // no definitions: the hidden blob is written too
              R"([{"PROFILENO":7,"NAME":"Ann Lee","KIND":1,"ISACTIVE":"Y","CARDENCRYPT":"c2VjcmV0",)"
              R"("Travelers":[{"TRAVELERNO":70,"PROFILENO":7,"FIRSTNAME":"Ann"}]}])");
    // An exclude list applies to nested rows as well. PROFILENO is dropped from the traveler too,
    // though it is a field of both levels, and the Travelers array itself stays because its name
    // is not listed.
    const JsonObject nestedFiltered = TDatasetJSONConverter::DatasetToJSON(
        table.data, QString(), true, false, {}, "PROFILENO,NAME,KIND,ISACTIVE,CARDENCRYPT",
        &table.defs, 0, {}, true);
    EXPECT_EQ(JSONToString(
                  nestedFiltered.at(0).value.object().value(u"data")->object().at(0).value),
              R"([{"Travelers":[{"TRAVELERNO":70,"FIRSTNAME":"Ann"}]}])");
}

TEST(DatasetToJsonTest, TheFirstNestedFieldDecidesTheSuffixThatIsStripped)
{
    struct Case
    {
        const char *first;
        const char *second;
        const char *names; // nested member names written
        const char *suffix;
    };
    // One suffix serves the whole document, since childDatasetNameAppend holds a single value.
    // After TravelersQuery sets "query", NotesCDS keeps its full name; after ItemsCDS sets "CDS",
    // NotesCds loses its ending despite the different case. When the first nested field has no
    // suffix, nothing is stripped, not even from NotesQuery.
    const Case cases[] = {
        {"TravelersQuery", "NotesCDS", "Travelers,NotesCDS", "query"},
        {"ItemsCDS", "NotesCds", "Items,Notes", "CDS"},
        {"Items", "NotesQuery", "Items,NotesQuery", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        FieldDefs structure;
        structure.add("ID", ftInteger);
        structure.add(QString::fromLatin1(c.first), ftDataSet).childDefs->add("A", ftInteger);
        structure.add(QString::fromLatin1(c.second), ftDataSet).childDefs->add("B", ftInteger);
        DataSet data;
        data.setFieldDefs(structure);
        data.createDataSet();
        const JsonObject document = TDatasetJSONConverter::DatasetToJSON(data, "T");
        const JsonObject &body = document.at(0).value.object();
        const JsonObject &entries = body.value(u"metaData")->object().at(0).value.object();
        // ID is entry 0, so the two nested datasets are entries 1 and 2. The names are read from
        // the metadata, which lists nested datasets even when there are no rows.
        EXPECT_EQ(entries.at(1).name + u',' + entries.at(2).name, QString::fromLatin1(c.names));
        const JsonValue *suffix = body.value(u"childDatasetNameAppend");
        // The member is missing altogether when nothing was stripped; the null pointer is mapped
        // to an empty string to match the third case.
        EXPECT_EQ(suffix ? suffix->toString() : QString(), QString::fromLatin1(c.suffix));
    }
}

TEST(DatasetToJsonTest, NestedDatasetsWithoutRowsAreLeftOut)
{
    FieldDefs structure;
    structure.add("ID", ftInteger);
    structure.add("Items", ftDataSet).childDefs->add("SKU", ftString, 5);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    data.fieldByName("ID").setAsInteger(1);
    data.post();
    // The Items member is dropped entirely and not written as an empty array, so a reader must
    // treat its absence as no nested rows.
    EXPECT_EQ(rowsOf(data), R"([{"ID":1}])");
}

TEST(DatasetToJsonTest, CancelIsAskedBeforeEveryRowAndCanAbort)
{
    ProfileTable table;
    int calls = 0;
    // The converter passes neutral arguments: it reports no progress and no text, and the callback
    // serves only as a chance to stop by throwing.
    const TCheckCancelMethod count = [&](int progress, bool forceNotify, const QString &msg) {
        EXPECT_EQ(progress, 0);
        EXPECT_FALSE(forceNotify);
        EXPECT_TRUE(msg.isEmpty());
        ++calls;
    };
    TDatasetJSONConverter::DatasetToJSON(table.data, {}, true, false, {}, {}, nullptr, 0, count);
    EXPECT_EQ(calls, 2); // the profile and its traveler

    const TCheckCancelMethod abort = [](int, bool, const QString &) {
        throw Exception("Cancelled by the user");
    };
    // The first write left the cursor past the last row, yet the callback is reached again, so
    // each write starts over from the first row. The exception comes out with its own message,
    // without a converter prefix.
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::DatasetToJSON(table.data, {}, true, false, {}, {},
                                                       nullptr, 0, abort);
              }),
              "Cancelled by the user");
}

TEST(DatasetToJsonTest, AppendModeAddsRowsToAnExistingDocument)
{
    DataSet first;
    JsonTest::createPlaces(first, {{"Ann", "Oslo"}});
    DataSet second;
    JsonTest::createPlaces(second, {{"Bob", "Rome"}, {"Cy", ""}});
    JsonObject document = TDatasetJSONConverter::DatasetToJSON(first, "Places");
    // This overload adds to the document it is given and returns a reference to that same object.
    // The metadata stays as the first write made it, and topRows counts only the rows being added:
    // with a limit of 1, Bob is appended to Ann and Cy is left off.
    JsonObject &same = TDatasetJSONConverter::DatasetToJSON(second, document, true, false, {}, {},
                                                            nullptr, 1);
    EXPECT_EQ(&same, &document);
    EXPECT_EQ(JSONToString(document),
              R"({"dataset":{"name":"Places","tableName":"Places","metaData":{"Places":)"
              R"({"NAME":{"type":"string","size":20},"CITY":{"type":"string","size":20}}},)"
              R"("data":{"Places":[{"NAME":"Ann","CITY":"Oslo"},{"NAME":"Bob","CITY":"Rome"}]}}})");

    // An empty object has no "dataset" member to append to. The call fails instead of creating
    // one.
    JsonObject notADocument;
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::DatasetToJSON(second, notADocument); }),
              "Dataset Object Not Found");
}

TEST(DatasetToJsonTest, SizeIsCheckedEveryTenThousandRows)
{
    const JsonTest::LogEverything logEverything;
    FieldDefs structure;
    structure.add("ID", ftInteger);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    // One row more than two full blocks, so the checks at 10,000 and 20,000 rows both take place.
    for (int i = 0; i < 20001; ++i) {
        data.append();
        data.fieldByName("ID").setAsInteger(5);
        data.post();
    }
    const JsonObject document = TDatasetJSONConverter::DatasetToJSON(data, "T");
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(&document), 20001);
    // 1 + each row of {"ID":5} at 18 bytes plus a separator; the second check
    // carries the count of the first on rather than walking those rows again.
    const QStringList log = JsonTest::recentLogMessages().filter("ChildDatasetToJSONData");
    // Guards the index below. Only the last two matches are compared, so earlier matching entries
    // in the log do no harm.
    ASSERT_GE(log.size(), 2);
    EXPECT_EQ(log.mid(log.size() - 2), (QStringList{"ChildDatasetToJSONData: Rows so far=10000, size so far=190001",
                                "ChildDatasetToJSONData: Rows so far=20000, size so far=380001"}));
}

TEST(DatasetToJsonTest, AResultPastTheSizeLimitFailsWithoutText)
{
    const JsonTest::LogEverything logEverything;
    FieldDefs structure;
    structure.add("TEXT", ftMemo);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    // 10,000 rows of 4,500 characters estimate past 256 MiB (6 bytes a character).
    const QString wide(4500, u'x');
    for (int i = 0; i < 10001; ++i) {
        data.append();
        data.fieldByName("TEXT").setAsString(wide);
        data.post();
    }
    // Each row is estimated at 27,032 bytes with its separator, 27,000 of them for the text. Ten
    // thousand rows plus 1 give 270,320,001, above the 268,435,456 bytes of 256 MiB, so the first
    // check already stops the write.
    const QString expected = "ChildDatasetToJSONData Error: Result too large. Rows so far=10000, "
                             "size so far=270320001";
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::DatasetToJSON(data, "T"); }), expected);
    EXPECT_EQ(JsonTest::recentLogMessages().last(),
              "TDatasetJSONConverter.DatasetToJSON Error: " + expected);
}

TEST(DatasetToJsonTest, LocalDateTimesAreWrittenAsStoredWithZ)
{
    // Stored forms rely on the "Z" whatever zone a column's times are in, so
    // no zone conversion may happen on either side.
    FieldDefs structure;
    structure.add("AT", ftDateTime);
    DataSet data;
    data.setFieldDefs(structure);
    data.createDataSet();
    data.append();
    // Half past nine in New York in July is 13:30 UTC. A conversion while writing would show 13:30
    // in the text.
    data.fieldByName("AT").setAsDateTime(
        QDateTime(QDate(2024, 7, 1), QTime(9, 30), QTimeZone("America/New_York")));
    data.post();
    const QString rows = rowsOf(data);
    EXPECT_EQ(rows, R"([{"AT":"2024-07-01T09:30:00.000Z"}])");

    DataSet readBack;
    // The rows are wrapped in a minimal document by hand, with metadata for the one column,
    // because rowsOf returns the array alone. Reading must give 09:30 again, which fails if the
    // "Z" leads to a shift.
    TDatasetJSONConverter::JSONToDataset(
        R"({"dataset":{"metaData":{"T":{"AT":{"type":"dateTime"}}},"data":{"T":)" + rows + "}}}",
        readBack);
    EXPECT_EQ(readBack.fieldByName("AT").asDateTime().time(), QTime(9, 30));
}

TEST(DatasetToJsonTest, CheckIsJsonReportsTheWrongKind)
{
    const JsonValue number(12345678901234567LL);
    // Null passes through as null without an error, so callers can check an optional member and
    // test the pointer afterwards.
    EXPECT_EQ(TDatasetJSONConverter::CheckIsJsonObject(nullptr, "M"), nullptr);
    // Without a reason text the message quotes the value itself, cut to 15 characters: the 17
    // digits lose their last two. When a reason is given, as in the next check, it takes the place
    // of the value.
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::CheckIsJsonObject(&number, "M"); }),
              "M Error: Json Object expected, 123456789012345");
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::CheckIsJsonArray(&number, "M", "why"); }),
              "M Error: Json Array expected, why");
    // The braces matter: with JsonArray() this line would declare a function instead of a value.
    // The check below compares addresses, so the helper must return the array held inside the
    // value and not a copy.
    const JsonValue array(JsonArray{});
    EXPECT_EQ(TDatasetJSONConverter::CheckIsJsonArray(&array, "M"), &array.array());
}

TEST(DatasetToJsonTest, TypeNamesReadBackIgnoringCase)
{
    struct Case
    {
        const char *name;
        int size;
        FieldType type;
    };
    // The size matters for "string" alone among these cases: with a size it is ftString, with 0 it
    // becomes ftMemo. An empty name gives ftUnknown quietly, whereas an unknown name such as
    // "money" throws.
    const Case cases[] = {
        {"string", 20, ftString}, {"STRING", 0, ftMemo},     {"integer", 0, ftInteger},
        {"largeInt", 0, ftLargeint}, {"Boolean", 0, ftBoolean}, {"double", 0, ftFloat},
        {"currency", 0, ftCurrency}, {"date", 0, ftDate},      {"datetime", 0, ftDateTime},
        {"timeStamp", 0, ftTimeStamp}, {"blob", 0, ftBlob},    {"memo", 0, ftMemo},
        {"dataset", 0, ftDataSet},   {"", 0, ftUnknown},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TDatasetJSONConverter::StringToFieldType(QString::fromLatin1(c.name), c.size),
                  c.type);
    }
    EXPECT_EQ(thrownMessage([] { TDatasetJSONConverter::StringToFieldType("money"); }),
              "TDatasetJSONConverter.StringToFieldType: Field Type money not supported");
}

TEST(DatasetToJsonTest, RowCountOfPartialDocuments)
{
    const JsonTest::LogEverything logEverything;
    // A null document or one without "data" counts as zero rows. Only a member of the wrong kind
    // is an error.
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(nullptr), 0);
    const JsonObject noData = ParseJSONObject(R"({"dataset":{"metaData":{}}})");
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(&noData), 0);
    // Names are matched exactly here.
    const JsonObject otherCase = ParseJSONObject(R"({"Dataset":{"data":{"T":[{}]}}})");
    EXPECT_EQ(TDatasetJSONConverter::DatasetRowCount(&otherCase), 0);
    const JsonObject wrongKind = ParseJSONObject(R"({"dataset":{"data":{"T":"not an array"}}})");
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::DatasetRowCount(&wrongKind); }),
              "DatasetRowCount Error: Json Array expected, \"not an array\"");
    // The method name appears twice because the logged text is the full thrown message, which
    // already begins with "DatasetRowCount Error:", behind the log's own prefix.
    EXPECT_EQ(JsonTest::recentLogMessages().last(),
              "TDatasetJSONConverter.DatasetRowCount Error: DatasetRowCount Error: Json Array "
              "expected, \"not an array\"");
}

} // namespace
