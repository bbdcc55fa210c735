/*
 * Sends values through RemoteWire's two encodings and back: the channel's JSON array and the
 * application's own JSON members. Each round trip goes through serialised text, so number
 * formatting and parsing are covered along with the conversion functions. A first table pins the
 * exact text and the value read back, a second pins what fromChannel reports when it refuses a
 * value, and the last test covers the more lenient fromJson, which throws instead of returning an
 * empty optional.
 */
#include "remote/remotewire.h"

#include "common/failureof.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <functional>

namespace {

/// The value as the channel's array carries it, read back from that text.
template <typename T>
std::pair<QString, std::optional<T>> overTheChannel(const T &value)
{
    // The one-element array supplies the container that a JSON document needs at its top level, so
    // the expected channel texts carry square brackets.
    const QByteArray text = QJsonDocument(QJsonArray{RemoteWire<T>::toChannel(value)}).toJson(QJsonDocument::Compact);
    // fromChannel fills this in when it refuses a value. The round trips can ignore it, because a
    // refusal comes back as an empty optional and fails the comparison.
    const char *expected = "";
    return {QString::fromUtf8(text),
            RemoteWire<T>::fromChannel(QJsonDocument::fromJson(text).array().at(0), expected)};
}

/// The value as a JSON member carries it, read back from that text.
template <typename T>
std::pair<QString, T> asJsonMember(const T &value)
{
    const QString text = RemoteWire<T>::toJson(value).toJson();
    JsonValue parsed;
    parseJson(text, parsed);
    return {text, RemoteWire<T>::fromJson(parsed)};
}

// Holding the check as a plain function hides the value's type, so cases for different types fit
// in one array.
struct RoundTrip
{
    const char *name;
    std::function<void()> check;
};

// The type under test is deduced from value, which is why the table writes qint64(...) or int(...)
// explicitly. The closure copies the value but keeps only the pointers to the texts, so these must
// be string literals.
template <typename T>
RoundTrip roundTrip(const char *name, T value, const char *channel, const char *json)
{
    return {name, [value, channel, json] {
                const auto [sent, back] = overTheChannel(value);
                EXPECT_EQ(sent, QString::fromUtf8(channel));
                // When T is itself optional, this is a filled outer optional around an empty inner
                // one. A null that was read therefore stays distinct from a refused value.
                EXPECT_EQ(back, std::optional<T>(value));
                const auto [member, read] = asJsonMember(value);
                EXPECT_EQ(member, QString::fromUtf8(json));
                EXPECT_EQ(read, value);
            }};
}

template <typename T>
QString refusal(const QJsonValue &sent)
{
    const char *expected = "";
    // A value that was accepted gives "read", which matches none of the expected phrases and so
    // fails its case clearly.
    return RemoteWire<T>::fromChannel(sent, expected) ? QStringLiteral("read") : QString::fromLatin1(expected);
}

} // namespace

TEST(RemoteWire, every_declared_type_reads_back_what_it_sent_on_both_paths)
{
    // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; passing through
    // one would give ...992. Currency counts ten-thousandths, so raw 12345 is 1.2345, sent as text
    // on the channel but as a bare number in JSON. Dates carry a Z only in JSON, and a missing
    // date is null on the channel but an empty text in JSON.
    const RoundTrip cases[] = {
        roundTrip("key beyond 2^53", qint64(9007199254740993), "[9007199254740993]", "9007199254740993"),
        roundTrip("negative key", qint64(-5000000000), "[-5000000000]", "-5000000000"),
        roundTrip("smallest Integer", int(-2147483647 - 1), "[-2147483648]", "-2147483648"),
        roundTrip("flag", true, "[true]", "true"),
        roundTrip("text", QStringLiteral("Zürich – 01"), "[\"Zürich – 01\"]", "\"Zürich – 01\""),
        roundTrip("amount with four decimals", Currency::fromRaw(12345), "[\"1.2345\"]", "1.2345"),
        roundTrip("amount beyond a double's digits", Currency::fromRaw(922337203685477581), "[\"92233720368547.7581\"]",
                  "92233720368547.7581"),
        roundTrip("negative amount", Currency::fromRaw(-1), "[\"-0.0001\"]", "-0.0001"),
        roundTrip("date", QDate(2026, 3, 31), "[\"2026-03-31T00:00:00.000\"]", "\"2026-03-31T00:00:00.000Z\""),
        roundTrip("no date", QDate(), "[null]", "\"\""),
        roundTrip("date and time", QDateTime(QDate(2026, 3, 31), QTime(14, 5, 6, 7)), "[\"2026-03-31T14:05:06.007\"]",
                  "\"2026-03-31T14:05:06.007Z\""),
        roundTrip("no date and time", QDateTime(), "[null]", "\"\""),
        roundTrip("NULL key", std::optional<qint64>(), "[null]", "null"),
        roundTrip("key that may be NULL", std::optional<qint64>(5000000000), "[5000000000]", "5000000000"),
        roundTrip("NULL amount", std::optional<Currency>(), "[null]", "null"),
        roundTrip("key list", QList<qint64>{5, 9007199254740993}, "[[5,9007199254740993]]", "[5,9007199254740993]"),
    };
    for (const RoundTrip &c : cases) {
        // The expectations sit in one shared lambda, so only this trace tells which case failed.
        SCOPED_TRACE(c.name);
        c.check();
    }
}

TEST(RemoteWire, a_channel_value_of_another_kind_is_refused_naming_what_was_wanted)
{
    struct Case
    {
        const char *name;
        QString refused;
        const char *expected;
    };
    // The refusals are computed while this table is built. 5000000000 is a valid qint64 but
    // exceeds the int maximum of 2147483647, and one text element is enough to refuse a whole key
    // list.
    const Case cases[] = {
        {"fraction for a key", refusal<qint64>(1.5), "an integer"},
        {"text for a key", refusal<qint64>(QStringLiteral("12")), "an integer"},
        {"key beyond an Integer", refusal<int>(qint64(5000000000)), "a 32-bit integer"},
        {"number for a flag", refusal<bool>(1), "true or false"},
        {"number for a text", refusal<QString>(5), "a text"},
        {"decimal comma", refusal<Currency>(QStringLiteral("1,5")), "an amount"},
        {"date in another form", refusal<QDate>(QStringLiteral("31/03/2026")), "a date and time"},
        {"text in a key list", refusal<QList<qint64>>(QJsonArray{5, QStringLiteral("6")}), "a list of integers"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.refused, QLatin1String(c.expected));
    }
}

TEST(RemoteWire, a_json_member_reads_numbers_written_as_text_and_refuses_what_does_not_fit)
{
    const auto read = [](const char *text) {
        JsonValue value;
        parseJson(QString::fromUtf8(text), value);
        return value;
    };
    // Digits inside a text are accepted here, although fromChannel refuses the same form for a
    // key.
    EXPECT_EQ(RemoteWire<qint64>::fromJson(read("\"5000000000\"")), 5000000000);
    EXPECT_EQ(RemoteWire<qint64>::fromJson(JsonValue()), 0) << "a member left out";
    // 12.5 times 10000 is the raw amount 125000.
    EXPECT_EQ(RemoteWire<Currency>::fromJson(read("\"12.5\"")), Currency::fromRaw(125000));
    EXPECT_EQ(failureOf<ConversionError>([&] { RemoteWire<int>::fromJson(read("5000000000")); }),
              "5000000000 is not a 32-bit integer");
    EXPECT_EQ(failureOf<ConversionError>([&] { RemoteWire<Currency>::fromJson(read("\"lots\"")); }),
              "'lots' is not a valid amount");
    EXPECT_EQ(failureOf<ConversionError>([&] { RemoteWire<QList<qint64>>::fromJson(read("\"5\"")); }),
              "'5' is not a list of integers");
}
