/*
 * Checks the JSON value type and its reader and writer as a pair: text is parsed into a JsonValue,
 * then inspected, converted or written again. Successful parses mostly go through parsed(), while
 * the refusal tests call parseJson or parseJsonUtf8 directly to see the result, the error and the
 * state of the output value. Error texts and offsets are compared exactly, so a change in wording
 * or in where a fault is detected shows up here. Offsets count UTF-16 units for QString input and
 * bytes for UTF-8 input.
 */
#include "data/json/jsonvalue.h"

#include <gtest/gtest.h>

namespace {

// Uses EXPECT rather than ASSERT because the function returns a value; after a failed parse the
// test carries on with whatever parseJson left, and the reader's error is added to the failure
// output.
JsonValue parsed(const QString &text)
{
    JsonValue value;
    QString error;
    EXPECT_TRUE(parseJson(text, value, &error)) << error.toStdString();
    return value;
}

TEST(JsonValueTest, ObjectsKeepMemberOrderAndRepeatedNames)
{
    const JsonValue value = parsed(QStringLiteral(R"({"z":1,"a":2,"m":{"y":true,"b":null},"a":3})"));
    ASSERT_TRUE(value.isObject());
    const JsonObject &object = value.object();
    // ASSERT stops the test here if the count is wrong, so the indexed reads below never go past
    // the end.
    ASSERT_EQ(object.count(), 4);
    EXPECT_EQ(object.at(0).name, "z");
    EXPECT_EQ(object.at(1).name, "a");
    EXPECT_EQ(object.at(3).name, "a");
    EXPECT_EQ(object.value(u"a")->toInteger(), 2); // the first of a repeated name
    EXPECT_EQ(value.toJson(), R"({"z":1,"a":2,"m":{"y":true,"b":null},"a":3})");
}

TEST(JsonValueTest, NumbersKeepTheirExactText)
{
    struct Case
    {
        const char *text;
        // What toJson gives, which can differ from the text read: exponent forms are written out
        // where they fit, as 1e3 becomes 1000.
        const char *written;
        JsonValue::Type type;
    };
    // Plain decimals such as 12.50 and both ends of the signed 64-bit range come back digit for
    // digit. 12345678901234567890 is beyond that range and is written as a double with 15
    // significant digits, so ...34567890 rounds up to 1.23456789012346e+19. A number too small for
    // a double, 1e-400, becomes 0 and is not an error.
    const Case cases[] = {
        {"0", "0", JsonValue::Type::Number},
        {"-7", "-7", JsonValue::Type::Number},
        {"12.50", "12.50", JsonValue::Type::Number},
        {"0.07", "0.07", JsonValue::Type::Number},
        {"-0.0001", "-0.0001", JsonValue::Type::Number},
        {"9223372036854775807", "9223372036854775807", JsonValue::Type::Number},
        {"-9223372036854775808", "-9223372036854775808", JsonValue::Type::Number},
        {"922337203685477.5807", "922337203685477.5807", JsonValue::Type::Number},
        {"1e3", "1000", JsonValue::Type::Number},
        {"2.5E-3", "0.0025", JsonValue::Type::Number},
        {"12345678901234567890", "1.23456789012346e+19", JsonValue::Type::Number},
        {"1e-400", "0", JsonValue::Type::Number},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const JsonValue value = parsed(QString::fromLatin1(c.text));
        EXPECT_EQ(value.type(), c.type);
        EXPECT_EQ(value.toJson(), QString::fromLatin1(c.written));
    }
}

TEST(JsonValueTest, NumbersConvertWithoutLosingDigits)
{
    EXPECT_EQ(parsed("9223372036854775807").toInteger(), Q_INT64_C(9223372036854775807));
    EXPECT_TRUE(parsed("42").isInteger());
    // The written form decides: 42.0 has a whole value but is not counted as an integer.
    EXPECT_FALSE(parsed("42.0").isInteger());
    EXPECT_EQ(parsed("12.50").toDouble(), 12.5);
    EXPECT_EQ(parsed("0.1").toDouble(), 0.1);
    EXPECT_EQ(parsed("-12.99").toInteger(), -12); // toward zero

    bool ok = false;
    // Currency holds ten-thousandths in 64 bits, so 922337203685477.5807 is its largest amount and
    // its raw value is the largest qint64.
    EXPECT_EQ(parsed("922337203685477.5807").toCurrency(&ok).raw(), Q_INT64_C(9223372036854775807));
    EXPECT_TRUE(ok);
    // 1.00005 is 10000.5 ten-thousandths, a tie that goes to 10001; the negative case mirrors it.
    EXPECT_EQ(parsed("1.00005").toCurrency(&ok).raw(), 10001); // halves away from zero
    EXPECT_EQ(parsed("-1.00005").toCurrency(&ok).raw(), -10001);
    // 922337203685478 times 10000 is 9223372036854780000, just above the largest qint64, so ok
    // turns false.
    parsed("922337203685478").toCurrency(&ok);
    EXPECT_FALSE(ok);
    // A string holding digits is not converted to currency, unlike the integer read of a quoted
    // number in GetJSONPairValueAsInteger.
    parsed("\"12\"").toCurrency(&ok);
    EXPECT_FALSE(ok);

    // Raw 125000 is 12.5000; trailing zeros are dropped, and for 100 the decimal point goes too.
    EXPECT_EQ(JsonValue::fromCurrency(Currency::fromRaw(125000)).toJson(), "12.5");
    EXPECT_EQ(JsonValue::fromCurrency(Currency::fromRaw(1000000)).toJson(), "100");
    EXPECT_EQ(JsonValue::fromCurrency(Currency::fromRaw(-1)).toJson(), "-0.0001");
    EXPECT_EQ(JsonValue(0.07).toJson(), "0.07");
    EXPECT_EQ(JsonValue(1.0 / 3.0).toJson(), "0.333333333333333");
}

TEST(JsonValueTest, StringsEscapeWhatJsonRequiresAndNothingElse)
{
    const QString text = QStringLiteral("a\"b\\c\n\t\x01/é") + QChar(0xD83D) + QChar(0xDE00);
    const QString json = JsonValue(text).toJson();
    EXPECT_EQ(json, QStringLiteral("\"a\\\"b\\\\c\\n\\t\\u0001/é") + QChar(0xD83D) + QChar(0xDE00)
                        + u'"');
    EXPECT_EQ(parsed(json).toString(), text);

    // Half a surrogate pair has no UTF-8 form and the reader refuses it: it is written as the replacement
    // character, so what is written reads back.
    const QString lone = QString(QChar(0xD800)) + u'x' + QChar(0xDC00);
    EXPECT_EQ(JsonValue(lone).toJson(), QStringLiteral("\"\uFFFDx\uFFFD\""));
    EXPECT_EQ(parsed(JsonValue(lone).toJson()).toString(), QStringLiteral("\uFFFDx\uFFFD"));

    EXPECT_EQ(parsed(R"("\u00e9\/\b\f\r")").toString(), QStringLiteral("é/\b\f\r"));
}

TEST(JsonValueTest, MalformedTextIsRefused)
{
    const char *const cases[] = {
        "",
        "{",
        "{\"a\":}",
        "{\"a\" 1}",
        "{\"a\":1,}",
        "[1,]",
        "[1 2]",
        "{a:1}",
        "'a'",
        "01",
        "1.",
        "-",
        ".5",
        "1e",
        "tru",
        "nul",
        "\"abc",
        "\"a\\x\"",
        "\"\\u12G4\"",
        "\"tab\there\"",
        "{} {}",
        "[1]]",
        "NaN",
        "-Infinity",
        "[1e400]",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        // Starts as a number so that the isUndefined check proves a failed parse clears the old
        // content instead of leaving it in place.
        JsonValue value(1);
        QString error;
        EXPECT_FALSE(parseJson(QString::fromLatin1(text), value, &error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_TRUE(value.isUndefined());
    }
}

TEST(JsonValueTest, AParseErrorNamesTheReasonAndThePlaceAndQuotesOnlyAFewCharacters)
{
    struct Case
    {
        const char *name;
        QString text;
        QString error;
    };
    // A document of a megabyte with its fault in the middle.
    const QString rows = QStringLiteral("{\"n\":1},").repeated(60000);
    // In the long case the opening bracket takes 1 character, the rows 60000 times 8, the {"n":2}
    // object 7 and the blank 1, so the fault is at 480009, the first character that should have
    // been a comma. The excerpt shows 20 characters on either side, with an ellipsis where text
    // was cut. In the last case the newline and tab between tokens are legal; the newline inside
    // the string, at offset 9, is the fault.
    const Case cases[] = {
        {"empty text", QString(), R"(value expected at offset 0 near "")"},
        {"member name", QStringLiteral("{'a':1}"), R"(member name expected at offset 1 near "{'a':1}")"},
        {"missing comma",
         QStringLiteral("[") + rows + QStringLiteral("{\"n\":2} {\"n\":3},") + rows + QStringLiteral("{}]"),
         R"(',' or ']' expected at offset 480009 near "…:1},{"n":1},{"n":2} {"n":3},{"n":1},{"n"…")"},
        {"control characters shown as blanks", QStringLiteral("{\"a\":\n\t\"x\ny\"}"),
         R"(control character in string at offset 9 near "{"a":  "x y"}")"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JsonValue value;
        QString error;
        EXPECT_FALSE(parseJson(c.text, value, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(JsonValueTest, HalfASurrogatePairIsRefusedEscapedOrNot)
{
    struct Case
    {
        const char *name;
        QString text;
        QString error;
    };
    const QChar high(0xD83D);
    const QChar low(0xDE00);
    const Case cases[] = {
        {"escaped high half alone", QStringLiteral(R"(["ab\ud83dcd"])"),
         R"(\u escape of half a surrogate pair at offset 4 near "["ab\ud83dcd"]")"},
        {"escaped low half alone", QStringLiteral(R"({"a":"\uDE00"})"),
         R"(\u escape of half a surrogate pair at offset 6 near "{"a":"\uDE00"}")"},
        {"escaped high half before another escape", QStringLiteral(R"("\ud83d\u0041")"),
         R"(\u escape of half a surrogate pair at offset 1 near ""\ud83d\u0041"")"},
        {"escaped high half at the end", QStringLiteral(R"("\ud83d")"),
         R"(\u escape of half a surrogate pair at offset 1 near ""\ud83d"")"},
        {"high half alone", QStringLiteral("\"a") + high + QStringLiteral("b\""),
         QStringLiteral("half of a surrogate pair in string at offset 2 near \"\"a\uFFFDb\"\"")},
        {"low half alone after an escape", QStringLiteral("\"\\n") + low + QStringLiteral("\""),
         QStringLiteral("half of a surrogate pair in string at offset 3 near \"\"\\n\uFFFD\"\"")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JsonValue value;
        QString error;
        EXPECT_FALSE(parseJson(c.text, value, &error));
        EXPECT_EQ(error, c.error);
    }
    // Whole pairs, escaped or not, are one character.
    const QString smile = QString(high) + low;
    EXPECT_EQ(parsed(QStringLiteral(R"("\ud83d\ude00")")).toString(), smile);
    EXPECT_EQ(parsed(u'"' + smile + u'"').toString(), smile);
    // An escape earlier in the string must not make the reader split or refuse the pair that
    // follows.
    EXPECT_EQ(parsed(QStringLiteral("\"\\t") + smile + u'"').toString(), u'\t' + smile);
}

TEST(JsonValueTest, Utf8TextIsRefusedWhereItIsNotValid)
{
    struct Case
    {
        const char *name;
        QByteArray bytes;
        const char *error;
    };
    // The byte named is the first of the bad sequence, not the one where decoding gave up: in the
    // cut sequence e2 82 it is e2, at byte 2 after the bracket and the quote.
    const Case cases[] = {
        {"byte that begins nothing", QByteArray("{\"a\":\"x\xff\"}"), "text that is not valid UTF-8 at byte 7"},
        {"overlong slash", QByteArray("[\"\xc0\xaf\"]"), "text that is not valid UTF-8 at byte 2"},
        {"encoded surrogate half", QByteArray("[\"\xed\xa0\x80\"]"), "text that is not valid UTF-8 at byte 2"},
        {"beyond U+10FFFF", QByteArray("[\"\xf4\x90\x80\x80\"]"), "text that is not valid UTF-8 at byte 2"},
        {"cut sequence", QByteArray("[\"\xe2\x82\"]"), "text that is not valid UTF-8 at byte 2"},
        {"cut at the end", QByteArray("[\"abcdefgh\xe2\x82"), "text that is not valid UTF-8 at byte 10"},
        {"continuation byte alone", QByteArray("[\"0123456789\x80\"]"), "text that is not valid UTF-8 at byte 12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        JsonValue value(1);
        QString error;
        EXPECT_FALSE(parseJsonUtf8(c.bytes, value, &error));
        EXPECT_EQ(error, QString::fromLatin1(c.error));
        EXPECT_TRUE(value.isUndefined());
    }
    JsonValue value;
    ASSERT_TRUE(parseJsonUtf8(QStringLiteral("[\"é€😀 plain ASCII of some length\"]").toUtf8(), value));
    EXPECT_EQ(value.array().at(0).toString(), QStringLiteral("é€😀 plain ASCII of some length"));
    // The error pointer may be null; the parse still fails normally.
    EXPECT_FALSE(parseJsonUtf8("[1,]", value, nullptr));
}

TEST(JsonValueTest, ANumberTooLargeForADoubleIsRefusedQuotedAsWritten)
{
    JsonValue value;
    QString error;
    EXPECT_FALSE(parseJson(QStringLiteral("{\"F\": -12E+999}"), value, &error));
    // The number is quoted with its own capital E and plus sign, and the message carries no
    // offset.
    EXPECT_EQ(error, QStringLiteral("number out of range: -12E+999"));
}

TEST(JsonValueTest, DeepNestingIsRefusedInsteadOfExhaustingTheStack)
{
    JsonValue value;
    // 500 levels must parse and 600 must not, so the limit lies somewhere between. The 100000
    // unclosed brackets check that the reader returns false instead of recursing until the stack
    // runs out.
    EXPECT_TRUE(parseJson(QString(500, u'[') + QString(500, u']'), value));
    EXPECT_FALSE(parseJson(QString(100000, u'['), value));
    EXPECT_FALSE(parseJson(QString(600, u'[') + QString(600, u']'), value));
}

TEST(JsonValueTest, CopiesAreDeep)
{
    JsonValue original = parsed(R"({"a":[1,{"b":2}]})");
    JsonValue copy = original;
    // Writes through the mutable accessors two levels down; if any level were shared, the 9 would
    // show up in the original as well.
    copy.object().at(0).value.array().at(0) = JsonValue(9);
    EXPECT_EQ(original.toJson(), R"({"a":[1,{"b":2}]})");
    EXPECT_EQ(copy.toJson(), R"({"a":[9,{"b":2}]})");
}

TEST(JsonValueTest, TextGivesTheFormsTheReadersUse)
{
    EXPECT_EQ(parsed("\"abc\"").text(), "abc");
    EXPECT_EQ(parsed("12.50").text(), "12.50");
    // A number read as a double keeps the text it was written with.
    EXPECT_EQ(parsed("123456789012345678901234567890").text(), "123456789012345678901234567890");
    EXPECT_EQ(parsed("1.5E+30").text(), "1.5E+30");
    // text() returns what was read, while toJson() writes the double anew, hence the small e here
    // and the capital above.
    EXPECT_EQ(parsed("1.5E+30").toJson(), "1.5e+30");
    EXPECT_EQ(JsonValue(0.25).text(), "0.25");
    EXPECT_EQ(parsed("true").text(), "true");
    EXPECT_EQ(parsed("null").text(), "");
    EXPECT_EQ(JsonValue().text(), "");
    EXPECT_EQ(parsed("[1,\"a\"]").text(), "[1,\"a\"]");
}

TEST(JsonValueTest, EstimatedSizeIsTheSumOfItsParts)
{
    // Strings 6 bytes a character plus 2; numbers their text; containers 1 plus each part and 1.
    EXPECT_EQ(parsed("\"ab\"").estimatedByteSize(), 14);
    EXPECT_EQ(parsed("-12.5").estimatedByteSize(), 5);
    EXPECT_EQ(parsed("[]").estimatedByteSize(), 2);
    EXPECT_EQ(parsed("{}").estimatedByteSize(), 2);
    // 1 for the container, then true 4 + 1, false 5 + 1 and null 4 + 1, which makes 17.
    EXPECT_EQ(parsed("[true,false,null]").estimatedByteSize(), 1 + 5 + 6 + 5);
    // {"ID":5}: 1 + ("ID" 14 + 1 + 1) + 1
    EXPECT_EQ(parsed(R"({"ID":5})").estimatedByteSize(), 18);
    const JsonValue sample = parsed(R"({"name":"Ann \"A\"","rows":[{"n":1.25},{"n":-3}],"ok":false})");
    EXPECT_GE(sample.estimatedByteSize(), sample.toJson().toUtf8().size());
}

} // namespace
