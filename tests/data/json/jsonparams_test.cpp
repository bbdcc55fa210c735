/*
 * Checks how parameters are written as JSON and how JSON text sets them again, with and without
 * definitions that describe them. The three switches of ParamsToJSON leave out null parameters,
 * reduce the output to bare values, or describe parameters without their values. Plain parameters
 * come from sampleParams, while RequestDefs holds definitions together with the parameters made
 * from them, a nested group keeping its own set. Reading either creates parameters as the text
 * names them or fills only those already defined, and a final test joins both directions.
 */
#include "data/json/datasetjsonconverter.h"

#include "data/dataset/params.h"
#include "data/json/jsonutils.h"
#include "data/velorparamdefs.h"
#include "jsontesthelpers.h"

#include <gtest/gtest.h>

namespace {

using JsonTest::thrownMessage;

// Keeps "no object at all" apart from an object without members, which prints as "{}". The
// converter uses both results.
QString textOf(const std::optional<JsonObject> &object)
{
    return object ? JSONToString(*object) : QStringLiteral("(none)");
}

// One parameter of every written form; NAME and ON count as null.
Params sampleParams()
{
    Params params;
    params.createParam(ftInteger, "ID").setValue(5);
    // An empty text is a valid value, yet the converter treats it like NULL.
    params.createParam(ftString, "NAME").setValue(QString(""));
    // Day zero of the OLE date count, which is why this date is taken as no date.
    params.createParam(ftDate, "ON").setValue(QDate(1899, 12, 30));
    params.createParam(ftCurrency, "AMOUNT").setValue(QVariant::fromValue(Currency::fromString("12.5")));
    params.createParam(ftBoolean, "B").setValue(true);
    // The 31 milliseconds check the padding of the fraction, which must be written as ".031Z".
    params.createParam(ftDateTime, "AT").setValue(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC));
    params.createParam(ftFloat, "F").setValue(0.5);
    // Two to the 62nd power; its 19 digits have to be written out in full and not in exponent
    // form.
    params.createParam(ftLargeint, "K").setAsLargeInt(Q_INT64_C(4611686018427387904));
    return params;
}

// A request's definitions: a range, a value list, a compare mode, a hidden
// parameter and a nested group.
struct RequestDefs
{
    // Holds both the definitions and, once CreateParams has run, their parameters. A group's
    // parameters live in the child's definitions and are not found here.
    TVelorParamDefs defs;

    RequestDefs()
    {
        // The limits are given as text but come out as the numbers 1 and 99999, following the type
        // of the parameter.
        defs.AddInteger("ID", "1", "99999");
        defs.AddString("CODES", true);
        defs.AddStringCompare("MODE");
        defs.Add("KIND", ftInteger, {"0", "1", "2"}).SetFlags(tpfRequired | tpfDeprecated);
        defs.AddString("SECRET").SetFlags(tpfHidden);
        defs.AddChild("Filter").ChildDefs()->AddDate("FROM");
        // Has to follow the definitions, since the parameters are made from them and fill() looks
        // those parameters up by name.
        defs.CreateParams();
    }

    // Sets a value everywhere except in KIND, which stays null so that tests can see how a null
    // parameter is treated beside filled ones.
    void fill()
    {
        defs.Params().paramByName("ID").setValue(5);
        defs.Params().paramByName("CODES").setValue(QString("A,B"));
        defs.Params().paramByName("MODE").setValue(1);
        defs.Params().paramByName("SECRET").setValue(QString("x"));
        defs.ParamDefByName("Filter").ChildDefs()->Params().paramByName("FROM").setValue(
            QDateTime(QDate(2024, 1, 1), QTime(0, 0), Qt::UTC));
    }
};

// Runs the same parameters through three settings. Amounts are written as text to keep their
// decimals exact, and other numbers as JSON numbers.
TEST(ParamsToJsonTest, WithoutDefinitionsEachParameterWritesItsOwnType)
{
    const Params params = sampleParams();
    // Nulls are not left out here, so NAME and ON still appear with their type, but without a
    // value.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(params, false, false, false)),
              R"({"ID":{"type":"integer","value":5},"NAME":{"type":"string"},"ON":{"type":"date"},)"
              R"("AMOUNT":{"type":"currency","value":"12.5"},"B":{"type":"boolean","value":true},)"
              R"("AT":{"type":"dateTime","value":"2024-03-05T14:07:09.031Z"},)"
              R"("F":{"type":"double","value":0.5},"K":{"type":"largeInt","value":4611686018427387904}})");
    // In the bare form a null parameter has nothing to show and disappears, even though leaving
    // out nulls was not asked for.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(params, false, true, false)),
              R"({"ID":5,"AMOUNT":"12.5","B":true,"AT":"2024-03-05T14:07:09.031Z","F":0.5,)"
              R"("K":4611686018427387904})");
    // Nulls left out and values omitted: what remains is the type of each parameter that has a
    // value.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(params, true, false, true)),
              R"({"ID":{"type":"integer"},"AMOUNT":{"type":"currency"},"B":{"type":"boolean"},)"
              R"("AT":{"type":"dateTime"},"F":{"type":"double"},"K":{"type":"largeInt"}})");
}

TEST(ParamsToJsonTest, NothingWhenEveryParameterCountsAsNull)
{
    Params onlyEmpty;
    onlyEmpty.createParam(ftString, "NAME").setValue(QString(""));
    // When nulls are to be left out and nothing remains, the result is no object. With that switch
    // off, the next call returns an empty object instead.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(onlyEmpty, true, false, false)), "(none)");
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(onlyEmpty, false, true, false)), "{}");

    // The request is not filled, so its own parameters and those of the nested group are all null.
    RequestDefs request;
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), true, true, false,
                                                         &request.defs)),
              "(none)");
}

TEST(ParamsToJsonTest, DefinitionsDescribeEachParameter)
{
    RequestDefs request;
    request.fill();
    // SECRET has a value but is hidden, so it is missing here and in the bare form below. KIND is
    // null and is still described, with its flags and permitted values.
    EXPECT_EQ(
        textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), false, false, false,
                                                   &request.defs)),
        R"({"ID":{"type":"integer","minValue":1,"maxValue":99999,"value":5},)"
        R"("CODES":{"type":"string","flags":["valueList"],"value":"A,B"},)"
        R"("MODE":{"type":"integer","description":"0=Ignore, 1=Equal, 2=Not Equal, 3=Blank, )"
        R"(4=Not Blank, 5=Starting With, 6=Contains, 7=In, 8=Not In, 9=Not Starting With, )"
        R"(10=Not Containing","minValue":0,"maxValue":10,"value":1},)"
        R"("KIND":{"type":"integer","flags":["required","deprecated"],"checkValues":[0,1,2]},)"
        R"("Filter":{"FROM":{"type":"dateTime","value":"2024-01-01T00:00:00.000Z"}}})");
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), true, true, false,
                                                         &request.defs)),
              R"({"ID":5,"CODES":"A,B","MODE":1,"Filter":{"FROM":"2024-01-01T00:00:00.000Z"}})");
}

TEST(ParamsToJsonTest, NullParametersAndEmptyGroupsAreLeftOutOnRequest)
{
    RequestDefs request;
    request.defs.Params().paramByName("ID").setValue(5);
    // Values omitted: each definition is described, null or not, but a group
    // whose parameters are all null is still nothing.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), true, false, true,
                                                         &request.defs)),
              R"({"ID":{"type":"integer","minValue":1,"maxValue":99999},)"
              R"("CODES":{"type":"string","flags":["valueList"]},)"
              R"("MODE":{"type":"integer","description":"0=Ignore, 1=Equal, 2=Not Equal, 3=Blank, )"
              R"(4=Not Blank, 5=Starting With, 6=Contains, 7=In, 8=Not In, 9=Not Starting With, )"
              R"(10=Not Containing","minValue":0,"maxValue":10},)"
              R"("KIND":{"type":"integer","flags":["required","deprecated"],"checkValues":[0,1,2]}})");
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), true, true, false,
                                                         &request.defs)),
              R"({"ID":5})");
    // With nulls kept, the empty group survives as "{}", while null parameters such as CODES are
    // still absent from the bare form.
    EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(request.defs.Params(), false, true, false,
                                                         &request.defs)),
              R"({"ID":5,"Filter":{}})");
}

TEST(JsonToParamsTest, MembersCreateParametersOfTheTypeTheyName)
{
    // The text is a list of members without surrounding braces, which is accepted just like a
    // complete object.
    const std::unique_ptr<Params> params = TDatasetJSONConverter::JSONToParams(
        R"("ID":5,"NAME":{"type":"string","value":"x"},"DAY":{"type":"date","value":"2024-03-05"},)"
        R"("LIST":{"flags":["valueList"],"valueList":["A","B,C","it's,x"]},"PLAIN":[1,2],"X":{"value":1,"valueList":["a"]})");
    ASSERT_TRUE(params);
    ASSERT_EQ(params->count(), 6);
    // A bare value names no type, so the parameter stays untyped and its number is readable as
    // text.
    EXPECT_EQ(params->paramByName("ID").dataType(), ftUnknown);
    EXPECT_EQ(params->paramByName("ID").asString(), "5");
    EXPECT_EQ(params->paramByName("NAME").dataType(), ftMemo); // "string" without a size
    EXPECT_EQ(params->paramByName("NAME").asString(), "x");
    EXPECT_EQ(params->paramByName("DAY").value().toDate(), QDate(2024, 3, 5));
    EXPECT_EQ(params->paramByName("LIST").dataType(), ftMemo);
    // A value list becomes one comma-separated text. An element containing a comma is put in
    // single quotes, and a quote inside it is doubled: it's,x turns into 'it''s,x'.
    EXPECT_EQ(params->paramByName("LIST").asString(), "A,'B,C','it''s,x'");
    EXPECT_EQ(params->paramByName("PLAIN").asString(), "1,2");
    EXPECT_EQ(params->paramByName("X").asString(), "a"); // the last form given wins
    // An empty text gives no parameter set at all, not an empty one.
    EXPECT_EQ(TDatasetJSONConverter::JSONToParams(QString()), nullptr);
}

// The parameter exists before the text is read, so its own type decides how the value is
// understood, whether it arrives bare, quoted or in an object.
TEST(JsonToParamsTest, ValuesAreReadByTheParameterType)
{
    struct Case
    {
        FieldType type;
        const char *json;
        QVariant expected;
    };
    // Numbers are taken from their written digits: 12.50 keeps its last zero as a string, and the
    // largest money value arrives exact. A time with an offset is converted to UTC, so 10:00+02:00
    // becomes 8:00. For a boolean, "yes" does not count as true.
    const Case cases[] = {
        {ftBoolean, R"({"value":"TRUE"})", true},
        {ftBoolean, R"({"value":"yes"})", false},
        {ftBoolean, "true", true},
        {ftCurrency, "12.50", QVariant::fromValue(Currency::fromString("12.5"))},
        {ftCurrency, "922337203685477.5807", QVariant::fromValue(Currency::fromRaw(Q_INT64_C(9223372036854775807)))},
        {ftFloat, "\"0.25\"", 0.25},
        {ftLargeint, "9223372036854775807", QVariant::fromValue<qlonglong>(Q_INT64_C(9223372036854775807))},
        {ftInteger, "\"-42\"", -42},
        {ftDateTime, "\"2024-03-05T10:00:00+02:00\"", QDateTime(QDate(2024, 3, 5), QTime(8, 0), Qt::UTC)},
        {ftDate, "\"2024-03-05T10:00:00Z\"", QDate(2024, 3, 5)},
        {ftString, "12.50", QString("12.50")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.json);
        Params params;
        params.createParam(c.type, "P");
        TDatasetJSONConverter::JSONToParams(QStringLiteral("\"P\":") + QString::fromLatin1(c.json),
                                            params);
        EXPECT_EQ(params.paramByName("P").value(), c.expected);
    }
}

// An empty text for ID means no value was given, so its 7 stays. Text that cannot be read as the
// parameter's type raises a message quoting it.
TEST(JsonToParamsTest, EmptyTextsLeaveParametersAloneAndBadOnesRaise)
{
    Params params;
    params.createParam(ftInteger, "ID").setValue(7);
    params.createParam(ftCurrency, "AMOUNT");
    TDatasetJSONConverter::JSONToParams(R"({"ID":"","AMOUNT":null})", params);
    EXPECT_EQ(params.paramByName("ID").asInteger(), 7);
    EXPECT_TRUE(params.paramByName("AMOUNT").isNull());

    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONToParams(R"({"":5})", params); }),
              "TDatasetJSONConverter.JSONToParams Error: Param Name not specified, \"\":5");
    EXPECT_EQ(thrownMessage([&] {
                  // One more than the largest 64-bit integer, 9223372036854775807, so it is
                  // refused instead of wrapping round.
                  TDatasetJSONConverter::JSONToParams(R"({"ID":"9223372036854775808"})", params);
              }),
              "Invalid Int64 Format: 9223372036854775808");
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONToParams(R"({"AMOUNT":"1,5"})", params); }),
              "'1,5' is not a valid money value");
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONToParams(R"({"N":{"type":"money","value":1}})", params);
              }),
              "TDatasetJSONConverter.StringToFieldType: Field Type money not supported");
    // The text ends after six characters, so the value is missed at offset 6, just past the end.
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONToParams(R"({"ID":)", params); }),
              "Error parsing JSON string: value expected at offset 6 near \"{\"ID\":\"");
    // A number too large for the parameter is named as the request wrote it.
    EXPECT_EQ(thrownMessage([&] {
                  TDatasetJSONConverter::JSONToParams(R"({"ID":123456789012345678901234567890})", params);
              }),
              "Numeric Overflow: 123456789012345678901234567890");
    EXPECT_EQ(thrownMessage([&] { TDatasetJSONConverter::JSONToParams(R"({"AMOUNT":2.5e+300})", params); }),
              "'2.5e+300' is not a valid money value");
}

// A new parameter takes its type from the definition of the same name, so the text "12" becomes an
// integer. EXTRA has no definition but is created all the same, without a type.
TEST(JsonToParamsTest, DefinitionsGiveTheTypeOfNewParameters)
{
    RequestDefs request;
    Params params;
    TDatasetJSONConverter::JSONToParams(R"({"ID":"12","EXTRA":"x"})", params, &request.defs);
    EXPECT_EQ(params.paramByName("ID").dataType(), ftInteger);
    EXPECT_EQ(params.paramByName("ID").asInteger(), 12);
    EXPECT_EQ(params.paramByName("EXTRA").dataType(), ftUnknown);
}

TEST(JsonToParamDefsTest, SetsKnownDefinitionsAndIgnoresTheRest)
{
    RequestDefs request;
    // Filled beforehand so that values missing from the JSON can be seen to be cleared: SECRET had
    // "x" and must be null afterwards.
    request.fill();
    // Names match in any letter case, values may be bare or wrapped in an object, and Filter is
    // read into the group's own parameters. A date without a time becomes midnight UTC.
    TDatasetJSONConverter::JSONToParamDefs(
        R"({"id":{"value":"7"},"CODES":["A","B,C"],"MODE":[1,2],"UNKNOWN":5,)"
        R"("KIND":"","Filter":{"FROM":"2024-02-01"}})",
        request.defs);
    const Params &values = request.defs.Params();
    EXPECT_EQ(values.findParam("ID")->asInteger(), 7);
    EXPECT_EQ(values.findParam("CODES")->asString(), "A,'B,C'");
    EXPECT_TRUE(values.findParam("MODE")->isNull()); // a list only for a value-list definition
    EXPECT_TRUE(values.findParam("KIND")->isNull());
    EXPECT_TRUE(values.findParam("SECRET")->isNull()); // cleared before reading
    EXPECT_EQ(values.findParam("UNKNOWN"), nullptr);
    EXPECT_EQ(request.defs.ParamDefByName("Filter").ChildDefs()->Params().findParam("FROM")->asDateTime(),
              QDateTime(QDate(2024, 2, 1), QTime(0, 0), Qt::UTC));

    EXPECT_EQ(thrownMessage([&] {
                  // A group can only be read from an object, so a plain text in its place is
                  // refused.
                  TDatasetJSONConverter::JSONToParamDefs(R"("Filter":"2024")", request.defs);
              }),
              "JSONObjectToParamDefs Error: Json Object expected, \"2024\"");
}

// The bare form and the described form must carry the same values, so reading back either one has
// to give the same result.
TEST(JsonToParamDefsTest, ParamsWrittenFromDefinitionsReadBack)
{
    RequestDefs source;
    source.fill();
    const std::optional<JsonObject> compact = TDatasetJSONConverter::ParamsToJSON(
        source.defs.Params(), true, true, false, &source.defs);
    const std::optional<JsonObject> full = TDatasetJSONConverter::ParamsToJSON(
        source.defs.Params(), true, false, false, &source.defs);
    for (const JsonObject *form : {&*compact, &*full}) {
        // A new target for each form, so that values read from the first cannot hide a gap in the
        // second.
        RequestDefs target;
        TDatasetJSONConverter::JSONObjectToParamDefs(*form, target.defs);
        // Both results are compared in the bare form, whichever form was read. SECRET is never
        // written and so plays no part in the comparison.
        EXPECT_EQ(textOf(TDatasetJSONConverter::ParamsToJSON(target.defs.Params(), true, true,
                                                             false, &target.defs)),
                  textOf(compact));
    }
}

} // namespace
