/*
 * Checks that rows and structure written as JSON by TDatasetJSONConverter come back intact, and
 * that hand-written JSON loads or fails in a defined way. The round-trip tests build a source
 * DataSet, pass it through roundTrip into a target, and compare the two through dump, which
 * renders rows and nested rows as text. The other tests feed literal documents to the reader and
 * check the resulting fields, rows, cursor and index. Metadata in a document rebuilds the target's
 * structure; without it the target must already be open and keeps its own fields. A load that
 * throws has to leave an open target with its old rows, fields and position.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/json/jsonutils.h"
#include "jsontesthelpers.h"
#include "data/dataset/datasettesthelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using JsonTest::dump;
using JsonTest::thrownMessage;

QStringList fieldNames(const DataSet &dataSet)
{
    QStringList names;
    for (int i = 0; i < dataSet.fieldCount(); ++i)
        names << dataSet.field(i).fieldName();
    return names;
}

// Writes source under the table name "T" and loads the text into target, so the tests can search
// for "T" in the result. The text carries metadata, which is why a target that was never opened
// will do. The text is returned so that a caller can check the written form as well as the loaded
// rows.
QString roundTrip(DataSet &source, DataSet &target, bool fullFieldNames = true)
{
    const QString text = JSONToString(TDatasetJSONConverter::DatasetToJSON(source, "T",
                                                                           fullFieldNames, false));
    TDatasetJSONConverter::JSONToDataset(text, target);
    return text;
}

// Every type the format names, nested two levels deep, with extreme and NULL values.
FieldDefs everyTypeDefs()
{
    FieldDefs defs;
    defs.add("S", ftString, 20);
    defs.add("WS", ftWideString, 20);
    defs.add("SI", ftSmallint);
    defs.add("I", ftInteger);
    defs.add("L", ftLargeint);
    defs.add("B", ftBoolean);
    defs.add("F", ftFloat);
    defs.add("C", ftCurrency);
    defs.add("D", ftDate);
    defs.add("DT", ftDateTime);
    defs.add("TS", ftTimeStamp);
    defs.add("BL", ftBlob);
    defs.add("M", ftMemo);
    defs.add("WM", ftWideMemo);
    defs.add("OC", ftOraClob);
    // The reference points at the child definitions of the field just added, so the adds below go
    // into the nested structure and not into defs itself. PartsQuery is reached the same way, one
    // level further down.
    FieldDefs &lines = *defs.add("LinesQuery", ftDataSet).childDefs;
    lines.add("NO", ftInteger);
    lines.add("AMOUNT", ftCurrency);
    FieldDefs &parts = *lines.add("PartsQuery", ftDataSet).childDefs;
    parts.add("CODE", ftString, 3);
    parts.add("AT", ftDateTime);
    return defs;
}

// Needs an open dataset built from everyTypeDefs. It leaves two rows, the extreme values first and
// NULLs second, with the cursor on the second. OC is not assigned, so it is NULL in both rows.
void fillExtremes(DataSet &data)
{
    data.append();
    data.fieldByName("S").setAsString(QStringLiteral("q\"\\\n\tü€😀"));
    data.fieldByName("WS").setAsString(QStringLiteral("Ωmega"));
    data.fieldByName("SI").setAsInteger(-32768);
    data.fieldByName("I").setAsInteger(std::numeric_limits<qint32>::min());
    // 9223372036854775807 has more digits than a double can hold. A reader that went through a
    // double would end up at 9223372036854775808, so this value shows that whole numbers keep all
    // 64 bits.
    data.fieldByName("L").setAsLargeInt(std::numeric_limits<qint64>::max());
    data.fieldByName("B").setAsBoolean(false);
    data.fieldByName("F").setAsFloat(-1.25e-300);
    data.fieldByName("C").setAsCurrency(Currency::fromRaw(std::numeric_limits<qint64>::max()));
    data.fieldByName("D").setValue(QDate(1, 1, 1));
    data.fieldByName("DT").setAsDateTime(QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC));
    data.fieldByName("TS").setAsDateTime(QDateTime(QDate(1899, 12, 30), QTime(0, 0), Qt::UTC));
    // The explicit length is needed because the first byte is zero. Without it the constructor
    // would stop there and give an empty array.
    data.fieldByName("BL").setValue(QByteArray("\x00\xFF\x10", 3));
    data.fieldByName("M").setAsString(QString(3000, u'm'));
    // An empty text, as opposed to a NULL. The round-trip test relies on the two staying distinct.
    data.fieldByName("WM").setAsString(QString());
    data.post();
    // The nested datasets are attached while data stands on its first row, so the lines and parts
    // belong to that row. This must come before the append of the NULL row, which moves the cursor
    // on.
    DataSet lines;
    lines.setDataSetField(&data.fieldByName("LinesQuery"));
    DataSet parts;
    parts.setDataSetField(&lines.fieldByName("PartsQuery"));
    for (int no = 1; no <= 2; ++no) {
        lines.append();
        lines.fieldByName("NO").setAsInteger(no);
        lines.fieldByName("AMOUNT").setAsCurrency(Currency::fromString("-0.0001"));
        lines.post();
        parts.append();
        parts.fieldByName("CODE").setAsString("P" + QString::number(no));
        parts.fieldByName("AT").setAsDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC));
        parts.post();
    }
    data.append(); // a row of NULLs
    data.fieldByName("S").clear();
    data.post();
}

TEST(JsonToDatasetTest, EveryTypeSurvivesARoundTripNestedIncluded)
{
    // Full and compact names are two spellings of the same document, and both must load to the
    // same result.
    for (bool fullFieldNames : {true, false}) {
        SCOPED_TRACE(fullFieldNames ? "full names" : "compact");
        DataSet source;
        source.setFieldDefs(everyTypeDefs());
        source.createDataSet();
        fillExtremes(source);
        DataSet target;
        roundTrip(source, target, fullFieldNames);

        // Types read back as the type table says.
        const QStringList expectedTypes = {"String", "String", "Integer", "Integer", "Largeint",
                                           "Boolean", "Float", "Currency", "Date", "DateTime",
                                           "TimeStamp", "Blob", "Memo", "Memo", "Memo", "DataSet"};
        QStringList types;
        for (int i = 0; i < target.fieldCount(); ++i)
            types << fieldTypeName(target.field(i).dataType());
        EXPECT_EQ(types, expectedTypes);
        // The nested names come back with the suffix as the document spells it.
        EXPECT_EQ(fieldNames(target).last(), "Linesquery");
        EXPECT_EQ(target.fieldByName("S").size(), 20);

        // The nested field names appear in the dump, and the suffix comes back in lower case. The
        // source's names are therefore respelled before comparing, LinesQuery as Linesquery and
        // PartsQuery as Partsquery.
        EXPECT_EQ(dump(target).join(u'\n'),
                  dump(source).join(u'\n').replace("LinesQuery", "Linesquery")
                      .replace("PartsQuery", "Partsquery"));
        // Both cursors must be on the first row for the field checks below, because fillExtremes
        // leaves the source on its NULL row.
        target.first();
        source.first();
        // Compared for exact equality, so the written number needs enough digits to give back the
        // same double.
        EXPECT_EQ(target.fieldByName("F").asFloat(), -1.25e-300);
        EXPECT_EQ(target.fieldByName("C").asCurrency(), source.fieldByName("C").asCurrency());
        EXPECT_EQ(target.fieldByName("BL").value().toByteArray(), QByteArray("\x00\xFF\x10", 3));
        EXPECT_EQ(target.fieldByName("DT").asDateTime(), source.fieldByName("DT").asDateTime());
        EXPECT_FALSE(target.fieldByName("WM").isNull()); // an empty text is not NULL
        // The second row holds the NULLs. The loop stops one short of the field count to leave out
        // the last field, the nested dataset.
        target.last();
        for (int i = 0; i < target.fieldCount() - 1; ++i)
            EXPECT_TRUE(target.field(i).isNull()) << target.field(i).fieldName().toStdString();
    }
}

// A field defined through addMoney is written as a plain JSON number and read back as ftCurrency,
// with no digit lost on the way.
TEST(JsonToDatasetTest, MoneyFieldsComeBackAsExactCurrencyFields)
{
    FieldDefs defs;
    defs.addMoney("AMOUNT", MoneyUnit::Cents);
    DataSet source;
    source.setFieldDefs(defs);
    source.createDataSet();
    // The null pointer stands for a row whose amount stays NULL. -0.0001 is finer than a cent and
    // still has to survive, although the field is defined in cents.
    const char *const amounts[] = {"92233720368.54", "-0.0001", nullptr};
    for (const char *amount : amounts) {
        source.append();
        if (amount)
            source.fieldByName("AMOUNT").setAsCurrency(Currency::fromString(QString::fromLatin1(amount)));
        source.post();
    }
    DataSet target;
    const QString text = roundTrip(source, target);

    // The amounts are written as unquoted numbers, and the NULL row becomes an empty object with
    // no AMOUNT key.
    EXPECT_TRUE(text.contains(QLatin1String(R"([{"AMOUNT":92233720368.54},{"AMOUNT":-0.0001},{}])")))
        << text.toStdString();
    EXPECT_EQ(target.fieldByName("AMOUNT").dataType(), ftCurrency);
    // The target is walked in step with the amounts, so row order is checked along with the
    // values.
    target.first();
    for (const char *amount : amounts) {
        SCOPED_TRACE(amount ? amount : "NULL");
        EXPECT_EQ(target.fieldByName("AMOUNT").isNull(), amount == nullptr);
        if (amount) {
            EXPECT_EQ(target.fieldByName("AMOUNT").asCurrency(), Currency::fromString(QString::fromLatin1(amount)));
        }
        target.next();
    }
}

// Loading goes through the same dataset that logs user edits, yet the loaded rows must not count
// as changes. The cursor must also end on the first row, not on the last one added.
TEST(JsonToDatasetTest, LoadedRowsAreUnchangedDataOnTheFirstRow)
{
    DataSet source;
    JsonTest::createPlaces(source, {{"Ann", "Oslo"}, {"Bob", ""}});
    DataSet target;
    roundTrip(source, target);
    EXPECT_EQ(target.changeCount(), 0);
    EXPECT_EQ(target.recNo(), 1);
    EXPECT_TRUE(target.bof());
    // The change log is on again for what follows.
    target.edit();
    target.fieldByName("CITY").setAsString("Rome");
    target.post();
    // One edited row gives a count of one, so the loaded rows have not slipped into the log
    // afterwards.
    EXPECT_EQ(target.changeCount(), 1);
}

// Replacing the structure and adding two rows must reach observers as a single "data" notice, not
// as one notice per row.
TEST(JsonToDatasetTest, ViewsHearOneRefreshForAWholeLoad)
{
    DataSet source;
    JsonTest::createPlaces(source, {{"Ann", "Oslo"}, {"Bob", ""}});
    const QString text = JSONToString(TDatasetJSONConverter::DatasetToJSON(source, "T"));
    DataSet target;
    JsonTest::createPlaces(target, {});
    DataSetTest::RecordingObserver observer;
    // Registered after createPlaces, so the notices from opening the target are not recorded.
    target.addObserver(&observer);
    TDatasetJSONConverter::JSONToDataset(text, target);
    EXPECT_EQ(observer.notices, QStringList{"data"});
    // The observer is declared after the target and so is destroyed first. Removing it here keeps
    // the target from holding a pointer to a dead object.
    target.removeObserver(&observer);
}

TEST(JsonToDatasetTest, NullsLeftOutStayNull)
{
    DataSet source;
    JsonTest::createPlaces(source, {{"Bob", ""}});
    DataSet target;
    const QString text = roundTrip(source, target);
    // createPlaces turns the empty city into NULL, and the writer leaves NULLs out, so Bob's row
    // has no CITY key. The field itself still exists in the target because the metadata names it.
    EXPECT_TRUE(text.contains(R"("data":{"T":[{"NAME":"Bob"}]})"));
    EXPECT_TRUE(target.fieldByName("CITY").isNull());
}

// Text without a zone is taken as UTC, and text with an offset is moved to UTC. 14:07:09.031+02:00
// becomes 12:07:09.031, and 01:00:00-0330 becomes 04:30.
TEST(JsonToDatasetTest, DateTimesReadAsWrittenOrMovedToUtc)
{
    struct Case
    {
        const char *text;
        QDateTime expected;
    };
    // The forms also vary in precision: milliseconds, seconds, minutes or a date alone, with
    // missing parts read as zero. 02:30 on 2024-03-10 does not exist in United States zones that
    // switch to daylight saving time, so a reader that passed through local time there would shift
    // it.
    const Case cases[] = {
        {"2024-03-05T14:07:09.031Z", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC)},
        {"2024-03-05T14:07:09", QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9), Qt::UTC)},
        {"2024-03-05", QDateTime(QDate(2024, 3, 5), QTime(0, 0), Qt::UTC)},
        {"2024-03-05T14:07:09.031+02:00", QDateTime(QDate(2024, 3, 5), QTime(12, 7, 9, 31), Qt::UTC)},
        {"2024-03-05T01:00:00-0330", QDateTime(QDate(2024, 3, 5), QTime(4, 30), Qt::UTC)},
        {"2024-03-05 14:07", QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC)},
        {"2024-03-10T02:30:00", QDateTime(QDate(2024, 3, 10), QTime(2, 30), Qt::UTC)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // arg replaces both %1 markers, so the same text goes into a dateTime field and a date
        // field. The date field must accept a text with a time part and keep just the date.
        const JsonObject document = ParseJSONObject(
            QStringLiteral(R"({"dataset":{"metaData":{"T":{"AT":{"type":"dateTime"},"ON":{"type":"date"}}},)"
                           R"("data":{"T":[{"AT":"%1","ON":"%1"}]}}})")
                .arg(QString::fromLatin1(c.text)));
        DataSet target;
        TDatasetJSONConverter::JSONObjectToDataset(document, target);
        EXPECT_EQ(target.fieldByName("AT").asDateTime(), c.expected);
        EXPECT_EQ(target.fieldByName("ON").value().toDate(), c.expected.date());
    }
}

// The writer strips the suffix from nested names and records it once as childDatasetNameAppend;
// the reader puts it back. TravelersQuery is written as "Travelers" and read as "Travelersquery",
// because the suffix is recorded in lower case.
TEST(JsonToDatasetTest, NestedSuffixIsRestoredOnRead)
{
    FieldDefs defs;
    defs.add("ID", ftInteger);
    defs.add("TravelersQuery", ftDataSet).childDefs->add("NAME", ftString, 10);
    DataSet source;
    source.setFieldDefs(defs);
    source.createDataSet();
    source.append();
    source.fieldByName("ID").setAsInteger(1);
    source.post();
    DataSet travelers;
    // The parent row has to be posted and current by now, since the nested rows are stored under
    // it.
    travelers.setDataSetField(&source.fieldByName("TravelersQuery"));
    travelers.append();
    travelers.fieldByName("NAME").setAsString("Ann");
    travelers.post();

    DataSet target;
    const QString text = roundTrip(source, target);
    EXPECT_TRUE(text.contains(R"("Travelers":[{"NAME":"Ann"}])"));
    EXPECT_TRUE(text.contains(R"("childDatasetNameAppend":"query")"));
    EXPECT_EQ(fieldNames(target), (QStringList{"ID", "Travelersquery"}));
    EXPECT_EQ(dump(target), QStringList{"1|Travelersquery[Ann]"});

    // Rows without metadata find "Travelers" through the suffix, "query" by default.
    TDatasetJSONConverter::JSONToDataset(
        R"("dataset":{"data":{"T":[{"ID":2,"Travelers":[{"NAME":"Bo"}]}]}})", target);
    // The earlier row with ID 1 is gone, so a load replaces rows and does not add to them. The
    // text above also has no outer braces, and its dataset member is found all the same.
    EXPECT_EQ(dump(target), QStringList{"2|Travelersquery[Bo]"});
}

// Here a nested field is declared with the type "dataset" and its own metaData member, where the
// newer form lists the child fields directly under the field's name. The name "Items" is taken as
// it stands, with no suffix added.
TEST(JsonToDatasetTest, TheOlderNestedFormIsRead)
{
    DataSet target;
    TDatasetJSONConverter::JSONToDataset(
        R"({"dataset":{"metaData":{"T":{"ID":{"type":"integer"},)"
        R"("Items":{"type":"dataset","metaData":{"SKU":{"type":"string","size":5}}}}},)"
        R"("data":{"T":[{"ID":1,"Items":[{"SKU":"A"},{"SKU":"B"}]}]}}})",
        target);
    EXPECT_EQ(dump(target), QStringList{"1|Items[A;B]"});
}

// A key made up of digits is a zero-based position, while a key that merely starts with a digit is
// a name. "1" therefore means CITY, but "1NAME" means the first field. Reading the leading digit
// as a position would put Bob into CITY.
TEST(JsonToDatasetTest, AFieldWhoseNameBeginsWithADigitIsFoundByItsNameAndWritesBackAsItWasRead)
{
    DataSet target;
    TDatasetJSONConverter::JSONToDataset(
        R"({"dataset":{"metaData":{"T":{"1NAME":{"type":"string","size":20},"CITY":{"type":"string","size":20}}},)"
        R"("data":{"T":[{"0":"Ann","1":"Oslo"},{"1NAME":"Bob","CITY":"Rome"}]}}})",
        target);
    EXPECT_EQ(dump(target), (QStringList{"Ann|Oslo", "Bob|Rome"}));

    // The rows are written by name this time, so "1NAME" has to be found as a name in a fresh
    // dataset too.
    const QString written = TDatasetJSONConverter::DatasetToJSON(target).toJson();
    DataSet again;
    TDatasetJSONConverter::JSONToDataset(written, again);
    EXPECT_EQ(dump(again), (QStringList{"Ann|Oslo", "Bob|Rome"}));
}

// The table name "X" need not match anything in the target. Fields are matched by name or by
// position, and the two may be mixed between rows.
TEST(JsonToDatasetTest, WithoutMetadataAnOpenDatasetKeepsItsStructure)
{
    DataSet target;
    JsonTest::createPlaces(target, {{"Old", "Row"}});
    target.addIndex("BYCITY", "CITY");
    target.setIndexName("BYCITY");
    TDatasetJSONConverter::JSONToDataset(
        R"({"dataset":{"data":{"X":[{"NAME":"Zed","CITY":"B"},{"0":"Amy","1":"A"}]}}})", target);
    EXPECT_EQ(fieldNames(target), (QStringList{"NAME", "CITY"}));
    // Zed comes first in the text, but the kept index orders by CITY, so Amy with "A" is now ahead
    // of Zed with "B". The old row is gone.
    EXPECT_EQ(dump(target), (QStringList{"Amy|A", "Zed|B"}));
    EXPECT_EQ(target.indexName(), "BYCITY");

    // Metadata rebuilds the structure and clears the index name.
    TDatasetJSONConverter::JSONToDataset(
        R"({"dataset":{"metaData":{"X":{"CITY":{"type":"string","size":9}}},"data":{"X":[]}}})",
        target);
    EXPECT_EQ(fieldNames(target), QStringList{"CITY"});
    EXPECT_EQ(target.indexName(), "");
    EXPECT_TRUE(target.isEmpty());
}

// The final argument true asks for the structure alone, so a document without a data section is
// accepted. The same kind of document raises "Data section not found" in the error cases below.
TEST(JsonToDatasetTest, MetaDataOnlyBuildsTheStructure)
{
    DataSet target;
    TDatasetJSONConverter::JSONObjectToDataset(
        ParseJSONObject(R"({"dataset":{"metaData":{"T":{"ID":{"type":"largeInt"},"N":{"type":"string"}}}}})"),
        target, true);
    EXPECT_TRUE(target.isActive());
    EXPECT_TRUE(target.isEmpty());
    EXPECT_EQ(fieldTypeName(target.fieldByName("N").dataType()), "Memo"); // "string" without size
}

// A failed load must be all or nothing, even when the fault shows up after good rows have been
// read. Several cases put the bad value in the second row for that reason, such as 1 followed by
// "abc".
TEST(JsonToDatasetTest, BadInputRaisesAndLeavesTheDatasetAsItWas)
{
    struct Case
    {
        const char *name;
        const char *text;
        const char *message;
    };
    // Messages are compared in full, so any rewording has to be repeated here. In "malformed",
    // offset 19 is the length of the text, the point where a value was still due. 4294967296 is
    // two to the power of 32 and would turn into 0 if cut to 32 bits. "A" beside "a" is a
    // duplicate because field names ignore case. Cases without metadata run against NAME and CITY,
    // so position 7 and STREET cannot be found.
    const Case cases[] = {
        {"malformed", R"({"dataset":{"data":)",
         R"(Error parsing JSON string: value expected at offset 19 near "{"dataset":{"data":")"},
        {"no dataset", R"({"data":{"T":[]}})", "Dataset Object Not Found"},
        {"metaData array", R"({"dataset":{"metaData":[1,2],"data":{"T":[]}}})",
         "JSONObjectToDataset Error: Json Object expected, after metaData tag, found [1,2]"},
        {"data string", R"({"dataset":{"data":"rows"}})",
         R"(JSONObjectToDataset Error: Json Object expected, after data tag, found "rows")"},
        {"no data", R"({"dataset":{"metaData":{"T":{"A":{"type":"integer"}}}}})", "Data section not found"},
        {"empty data", R"({"dataset":{"data":{}}})", "Data section not found"},
        {"rows not an array", R"({"dataset":{"data":{"T":{"NAME":"x"}}}})",
         R"(JSONObjectToDataset Error: Json Array expected, after "T")"},
        {"unknown type", R"({"dataset":{"metaData":{"T":{"A":{"type":"money"}}},"data":{"T":[]}}})",
         "TDatasetJSONConverter.StringToFieldType: Field Type money not supported"},
        {"wrong value type", R"({"dataset":{"metaData":{"T":{"A":{"type":"integer"}}},"data":{"T":[{"A":1},{"A":"abc"}]}}})",
         "'abc' is not a valid integer value"},
        {"value out of range", R"({"dataset":{"metaData":{"T":{"A":{"type":"integer"}}},"data":{"T":[{"A":4294967296}]}}})",
         "4294967296 is not a valid value for field 'A'. The allowed range is -2147483648 to 2147483647"},
        {"number too large for a double", R"({"dataset":{"metaData":{"T":{"A":{"type":"double"}}},"data":{"T":[{"A":-1E400}]}}})",
         "'-1E400' is not a finite number"},
        {"not-a-number text", R"({"dataset":{"metaData":{"T":{"A":{"type":"double"}}},"data":{"T":[{"A":"NaN"}]}}})",
         "'NaN' is not a valid floating point value"},
        {"infinity text", R"({"dataset":{"metaData":{"T":{"A":{"type":"double"}}},"data":{"T":[{"A":1},{"A":" inf"}]}}})",
         "' inf' is not a valid floating point value"},
        {"bare NaN", R"({"dataset":{"metaData":{"T":{"A":{"type":"double"}}},"data":{"T":[{"A":NaN}]}}})",
         R"(Error parsing JSON string: value expected at offset 71 near "…},"data":{"T":[{"A":NaN}]}}}")"},
        {"whole number beyond 64 bits",
         R"({"dataset":{"metaData":{"T":{"A":{"type":"largeInt"}}},"data":{"T":[{"A":123456789012345678901234567890}]}}})",
         "'123456789012345678901234567890' is not a valid integer value"},
        {"whole number with an exponent beyond 64 bits",
         R"({"dataset":{"metaData":{"T":{"A":{"type":"largeInt"}}},"data":{"T":[{"A":1.5E+30}]}}})",
         "'1.5E+30' is not a valid integer value"},
        {"money beyond its range",
         R"({"dataset":{"metaData":{"T":{"A":{"type":"currency"}}},"data":{"T":[{"A":123456789012345678901234567890}]}}})",
         "'123456789012345678901234567890' is not a valid money value"},
        {"money with too many digits for a double",
         R"({"dataset":{"metaData":{"T":{"A":{"type":"currency"}}},"data":{"T":[{"A":-98765432109876543210.125}]}}})",
         "'-98765432109876543210.125' is not a valid money value"},
        {"bad base64", R"({"dataset":{"metaData":{"T":{"A":{"type":"BLOB"}}},"data":{"T":[{"A":"@@@"}]}}})",
         "'@@@' is not a valid base64 value for field 'A'"},
        {"bad date", R"({"dataset":{"metaData":{"T":{"A":{"type":"date"}}},"data":{"T":[{"A":"2024-02-30"}]}}})",
         "'2024-02-30' is not a valid date and time"},
        {"position past the fields", R"({"dataset":{"data":{"T":[{"7":"x"}]}}})",
         "TDatasetJSONConverter.FindField Error: Field 7 not found"},
        {"unknown field", R"({"dataset":{"data":{"T":[{"NAME":"x","STREET":"y"}]}}})",
         "TDatasetJSONConverter.FindField Error: Field STREET not found"},
        {"row not an object", R"({"dataset":{"data":{"T":[{"NAME":"x"},3]}}})",
         "JSONObjectToDataset Error: Json Object expected, 3"},
        {"nested not an array", R"({"dataset":{"metaData":{"T":{"I":{"SKU":{"type":"string","size":5}}}},"data":{"T":[{"I":{"SKU":"A"}}]}}})",
         R"(JSONObjectToDataset Error: Json Array expected, after "I")"},
        {"duplicate field", R"({"dataset":{"metaData":{"T":{"A":{"type":"integer"},"a":{"type":"date"}}},"data":{"T":[]}}})",
         "Duplicate field name 'a'"},
        {"negative size", R"({"dataset":{"metaData":{"T":{"A":{"type":"string","size":-1}}},"data":{"T":[{"A":"x"}]}}})",
         R"(Field "A" has the invalid size -1)"},
        {"empty type", R"({"dataset":{"metaData":{"T":{"A":{"type":""}}},"data":{"T":[{"A":1}]}}})",
         R"(Field "A" has no type)"},
        {"nested suffix that no field entry can name",
         R"({"dataset":{"metaData":{"T":{"I":{"SKU":{"type":"string","size":5}}}},"data":{"T":[]},"childDatasetNameAppend":"q[x"}})",
         R"(The nested dataset suffix "q[x" is not a valid field name part)"},
        {"no fields", R"({"dataset":{"metaData":{"T":{}},"data":{"T":[]}}})",
         "No fields defined; cannot create the dataset"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DataSet target;
        JsonTest::createPlaces(target, {{"Ann", "Oslo"}, {"Bob", ""}});
        // Moves to the second row, because a successful load ends on the first. A record number
        // still at 2 afterwards shows that the cursor was not disturbed.
        target.next();
        // Both texts are decoded as UTF-8, which matters for the message that contains an ellipsis
        // character.
        EXPECT_EQ(thrownMessage([&] {
                      TDatasetJSONConverter::JSONToDataset(QString::fromUtf8(c.text), target);
                  }),
                  QString::fromUtf8(c.message));
        EXPECT_TRUE(target.isActive());
        EXPECT_EQ(target.recNo(), 2);
        EXPECT_EQ(fieldNames(target), (QStringList{"NAME", "CITY"}));
        EXPECT_EQ(dump(target), (QStringList{"Ann|Oslo", "Bob|<null>"}));
    }
}

// Callers can tell the missing section from the exception class. With a closed target, missing
// metadata is an error, because there is no existing structure to fall back on.
TEST(JsonToDatasetTest, MissingSectionsRaiseTheirOwnClasses)
{
    DataSet closed;
    const auto load = [&](const char *text) { TDatasetJSONConverter::JSONToDataset(text, closed); };
    EXPECT_THROW(load(R"({"other":{}})"), TJSONObjectToDatasetExceptionNoDatasetOjbect);
    EXPECT_THROW(load(R"({"dataset":{"data":{"T":[]}}})"), TJSONObjectToDatasetExceptionNoMetadata);
    EXPECT_THROW(load(R"({"dataset":{"metaData":{"T":{"A":{"type":"date"}}}}})"),
                 TJSONObjectToDatasetExceptionNoData);
    EXPECT_EQ(thrownMessage([&] { load(R"({"dataset":{"data":{"T":[]}}})"); }),
              "Metadata section not found");
    // The same dataset went through all the loads, including one with valid metadata but no data.
    // None of them may leave it open.
    EXPECT_FALSE(closed.isActive());
}

// Section names are matched without regard to case, and a later one replaces an earlier one
// instead of merging with it, so field B does not appear. The same holds for values in a row:
// "a":2 overrides "A":1. Field names repeated inside one metadata table are different and raise an
// error.
TEST(JsonToDatasetTest, LaterMembersOfTheSameNameWin)
{
    DataSet target;
    TDatasetJSONConverter::JSONToDataset(
        R"({"DATASET":{"metadata":{"T":{"B":{"type":"date"}}},"METADATA":{"T":{"A":{"type":"integer"}}},"Data":{"T":[{"A":1,"a":2}]}}})",
        target);
    EXPECT_EQ(dump(target), QStringList{"2"});
}

// The second row has no ID, which the open dataset marks as required, so the whole load fails. The
// valid row with ID 2 is dropped as well.
TEST(JsonToDatasetTest, RequiredFieldsOfAnOpenDatasetMustBeFilled)
{
    FieldDefs defs;
    defs.add("ID", ftInteger, 0, true);
    defs.add("NAME", ftString, 10);
    DataSet target;
    target.setFieldDefs(defs);
    target.createDataSet();
    target.append();
    target.fieldByName("ID").setAsInteger(1);
    target.post();
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONToDataset(
                      R"({"dataset":{"data":{"T":[{"ID":2},{"NAME":"x"}]}}})", target);
              }),
              "Field 'ID' must have a value");
    // The row from before the load is still there, with its unassigned NAME shown as NULL.
    EXPECT_EQ(dump(target), QStringList{"1|<null>"});
}

} // namespace
