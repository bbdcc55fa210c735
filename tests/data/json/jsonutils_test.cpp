/*
 * Pins down what callers of the JSON helper functions can rely on: which text parses to an object,
 * how pairs are looked up and read as typed values, and how new pairs are written. The tests parse
 * a literal or build an object, then compare results or, through thrownMessage, the exact wording
 * of an error. The last test replaces the local time zone, which outlives a single call, so it has
 * to be put back at the end.
 */
#include "data/json/jsonutils.h"

#include "jsontesthelpers.h"
#include "platform/timezoneutils.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace {

using JsonTest::thrownMessage;

TEST(JsonUtilsTest, ParseJsonObjectAcceptsOnlyObjects)
{
    const JsonObject object = ParseJSONObject(R"( {"a":true,"b":false} )");
    EXPECT_TRUE(object.value(u"a")->toBool());
    EXPECT_TRUE(object.value(u"b")->isBool());
    EXPECT_EQ(thrownMessage([] { ParseJSONObject("{'a':1}"); }),
              "Error parsing JSON string: member name expected at offset 1 near \"{'a':1}\"");
    // Well-formed JSON that is not an object fails differently from bad syntax: "[1]" parses, and
    // the step to an object then raises the typecast message, with no offset or excerpt.
    EXPECT_THROW(ParseJSONObject("[1]"), ConversionError);
    EXPECT_EQ(thrownMessage([] { ParseJSONObject("[1]"); }), "Invalid class typecast");
}

TEST(JsonUtilsTest, PairsAreFoundIgnoringTheCaseOfPlainLetters)
{
    const JsonObject object = ParseJSONObject(
        QStringLiteral(R"({"Name":1,"NAME":2,"été":3,"İD":4})"));
    // "name" matches both "Name" and "NAME"; document order decides, so the value is 1 and not 2.
    EXPECT_EQ(FindJSONPair(object, "name")->value.toInteger(), 1); // the first match
    EXPECT_EQ(GetJSONPairValue(object, "nAmE")->toInteger(), 1);
    EXPECT_EQ(GetJSONPairValue(object, QStringLiteral("été"))->toInteger(), 3);
    // Only a-z fold: accented and dotted capitals are other letters.
    EXPECT_EQ(GetJSONPairValue(object, QStringLiteral("ÉTÉ")), nullptr);
    // "İD" starts with a dotted capital I, which full Unicode case folding could bring close to
    // "id"; here it must stay a different name.
    EXPECT_EQ(GetJSONPairValue(object, "id"), nullptr);
    EXPECT_EQ(FindJSONPair(object, "missing"), nullptr);
}

TEST(JsonUtilsTest, TypedReadsOfPairs)
{
    const JsonObject object = ParseJSONObject(
        R"({"s":"text","n":12.50,"big":9223372036854775807,"quoted":"42","t":true,"f":false,)"
        R"("tt":"true","frac":12.5,"at":"2024-03-05T14:07:09.031+01:00","null":null})");
    EXPECT_EQ(GetJSONPairValueAsString(object, "s", false), "text");
    // A number read as a string keeps its written form, so the trailing zero of 12.50 survives.
    EXPECT_EQ(GetJSONPairValueAsString(object, "n", false), "12.50");
    EXPECT_EQ(GetJSONPairValueAsString(object, "t", false), "true");
    // A pair that is present but null reads as an empty string even with the last argument false;
    // that argument matters only when the pair is absent.
    EXPECT_EQ(GetJSONPairValueAsString(object, "null", false), "");
    EXPECT_EQ(GetJSONPairValueAsInteger(object, "big", false), Q_INT64_C(9223372036854775807));
    EXPECT_EQ(GetJSONPairValueAsInteger(object, "quoted", false), 42);
    // A fraction raises instead of being cut to 12, unlike JsonValue::toInteger, which drops it.
    // The quoted "42" above is accepted because its text is a whole number.
    EXPECT_THROW(GetJSONPairValueAsInteger(object, "frac", false), ConversionError);
    EXPECT_TRUE(GetJSONPairValueAsBoolean(object, "t", false));
    EXPECT_FALSE(GetJSONPairValueAsBoolean(object, "f", false));
    EXPECT_FALSE(GetJSONPairValueAsBoolean(object, "tt", false)); // only JSON true is true
    // The offset is applied and the result is in UTC: 14:07:09.031 at +01:00 becomes 13:07:09.031.
    EXPECT_EQ(GetJSONPairValueAsDateTime(object, "at", false),
              QDateTime(QDate(2024, 3, 5), QTime(13, 7, 9, 31), Qt::UTC));
}

TEST(JsonUtilsTest, MissingPairsGiveDefaultsOrNameTheRoutine)
{
    const JsonObject object;
    EXPECT_EQ(GetJSONPairValueAsString(object, "X", true), "");
    EXPECT_EQ(GetJSONPairValueAsInteger(object, "X", true), 0);
    EXPECT_FALSE(GetJSONPairValueAsBoolean(object, "X", true));
    EXPECT_FALSE(GetJSONPairValueAsDateTime(object, "X", true).isValid());
    EXPECT_EQ(thrownMessage([&] { GetJSONPairValueAsString(object, "X", false); }),
              "JSONUtils.GetJSONPairValueAsString: Pair Not Found, X");
    EXPECT_EQ(thrownMessage([&] { GetJSONPairValueAsInteger(object, "X", false); }),
              "JSONUtils.GetJSONPairValueAsInteger: Pair Not Found, X");
    EXPECT_EQ(thrownMessage([&] { GetJSONPairValueAsBoolean(object, "X", false); }),
              "JSONUtils.GetJSONPairValueAsBoolean: Pair Not Found, X");
    // A date is reported under the name of the string read, not its own, so this message differs
    // in pattern from the three above.
    EXPECT_EQ(thrownMessage([&] { GetJSONPairValueAsDateTime(object, "X", false); }),
              "JSONUtils.GetJSONPairValueAsString: Pair Not Found, X");
}

TEST(JsonUtilsTest, NewPairsWriteTheirValueForms)
{
    JsonObject object;
    object.append(NewJSONPairStr("s", "x"));
    // The lowest 64-bit value is built as -9223372036854775807 - 1 because the literal
    // 9223372036854775808 does not fit a signed 64-bit integer before the minus is applied.
    object.append(NewJSONPairInt("i", Q_INT64_C(-9223372036854775807) - 1));
    object.append(NewJSONPairBool("b", true));
    object.append(NewJSONPairFloat("f", 0.1));
    object.append(NewJSONPair("v", JsonValue(JsonArray{JsonValue(1), JsonValue::null()})));
    object.append(NewJSONPairDateTime(
        "at", true, QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9, 31), Qt::UTC)));
    EXPECT_EQ(JSONToString(object),
              R"({"s":"x","i":-9223372036854775808,"b":true,"f":0.1,"v":[1,null],)"
              R"("at":"2024-03-05T14:07:09.031Z"})");
    // The cast chooses the pointer overload; a null pointer gives empty text rather than "null".
    EXPECT_EQ(JSONToString(static_cast<const JsonValue *>(nullptr)), "");
}

TEST(JsonUtilsTest, LocalDateTimesCarryTheLocalOffsetOfTheirDate)
{
    struct Case
    {
        const char *zone;
        QDate date;
        const char *text;
    };
    // Oslo appears in March and July to show that the offset follows the date being written, not
    // today's: +01:00 in winter, +02:00 in summer. St. John's covers an offset with a half hour,
    // and a zero offset is written as Z.
    const Case cases[] = {
        {"Europe/Oslo", QDate(2024, 3, 5), "2024-03-05T14:07:09.031+01:00"},
        {"Europe/Oslo", QDate(2024, 7, 5), "2024-07-05T14:07:09.031+02:00"},
        {"America/St_Johns", QDate(2024, 1, 5), "2024-01-05T14:07:09.031-03:30"},
        {"UTC", QDate(2024, 1, 5), "2024-01-05T14:07:09.031Z"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.zone);
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(c.zone));
        // With the flag false the clock time is taken as local time and only labelled:
        // 14:07:09.031 stays 14:07:09.031 in each zone, although the QDateTime itself is marked
        // UTC.
        const JsonMember member = NewJSONPairDateTime(
            "at", false, QDateTime(c.date, QTime(14, 7, 9, 31), Qt::UTC));
        EXPECT_EQ(member.value.toString(), QString::fromLatin1(c.text));
    }
    // Hands back a default-constructed zone so that tests running later do not inherit the last
    // zone of the table.
    TimeZoneUtils::SetLocalTimeZone(QTimeZone());
}

} // namespace
