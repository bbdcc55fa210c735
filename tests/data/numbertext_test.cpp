/*
 * Fixes the behaviour of the lenient number readers and of the integer writers and rounding that
 * go with them. The readers skip characters they do not know instead of refusing them, so errors
 * arise from size alone, and the tests compare the exact message through errorOf. The checked
 * variants add narrower limits with messages of their own. Much of the data sits at the edges of
 * 64 bits, where the positive and negative ranges differ by one.
 */
#include "data/numbertext.h"
#include "platform/exception.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

constexpr qint64 int64Min = std::numeric_limits<qint64>::min();
constexpr qint64 int64Max = std::numeric_limits<qint64>::max();

// The message of the ConversionError `read` throws, or "no error".
template<typename Read>
QString errorOf(Read read)
{
    // Only ConversionError is turned into text; an exception of another type passes through and
    // fails the test.
    try {
        read();
    } catch (const ConversionError &error) {
        return error.message();
    }
    return QStringLiteral("no error");
}

} // namespace

TEST(StrToNum, reads_the_digits_and_a_leading_or_trailing_minus)
{
    struct Case
    {
        const char *name;
        QString text;
        qint64 expected;
    };
    // Everything but 0-9 is dropped, the decimal point included, so "$1,000.50" gives 100050 and
    // not 1000. A minus counts only as the very first or very last character: in "1-2" and " -12"
    // it is skipped like any other. Text without digits gives 0 and no error.
    const Case cases[] = {
        {"empty", "", 0},
        {"lone minus", "-", 0},
        {"money typed on screen", "$1,000.50", 100050},
        {"letter after digits", "12a", 12},
        {"lower-case hex letters skipped", "1f2", 12},
        {"leading minus", "-12", -12},
        {"trailing minus", "12-", -12},
        {"minus inside is skipped", "1-2", 12},
        {"blank before minus hides it", " -12", 12},
        {"largest", "9223372036854775807", int64Max},
        {"lowest", "-9223372036854775808", int64Min},
        {"wide digits are no digits", QString::fromUtf8("１２3"), 3},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StrToNum(c.text), c.expected);
    }
}

TEST(StrToNum, raises_numeric_overflow_beyond_the_signed_range)
{
    // The first two are one step outside the signed range. 18446744073709551616 is 2^64, which
    // wraps to 0 in unsigned 64-bit arithmetic, so testing only the finished sum would miss it.
    const QString cases[] = {"9223372036854775808", "-9223372036854775809",
                             "18446744073709551615", "18446744073709551616",
                             "99999999999999999999999"};
    for (const QString &text : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(errorOf([&] { StrToNum(text); }), "Numeric Overflow: " + text);
    }
}

TEST(StrToIntChecked, refuses_magnitudes_beyond_its_width_with_its_own_message)
{
    struct Case
    {
        const char *name;
        QString text;
        QString error;
    };
    // The size of the number selects the message: above the int limit it is the Integer one, above
    // the signed 64-bit limit the Int64 one, and from 2^64 on the Numeric Overflow of StrToNum.
    // The check is on the magnitude, so -2147483648 is refused although an int can hold it.
    const Case cases[] = {
        {"int above range", "2147483648", "Invalid Integer Format: 2147483648"},
        {"int lowest is refused too", "-2147483648", "Invalid Integer Format: -2147483648"},
        {"beyond 64 bits", "9223372036854775808", "Invalid Int64 Format: 9223372036854775808"},
        {"beyond unsigned 64 bits", "18446744073709551616", "Numeric Overflow: 18446744073709551616"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { StrToIntChecked(c.text); }), c.error);
    }
    EXPECT_EQ(StrToIntChecked("2147483647"), 2147483647);
    EXPECT_EQ(StrToIntChecked("-2147483647"), -2147483647);
    EXPECT_EQ(StrToIntChecked("1,234"), 1234);
}

TEST(StrToInt64Checked, refuses_a_magnitude_above_the_largest_value)
{
    EXPECT_EQ(StrToInt64Checked("9223372036854775807"), int64Max);
    EXPECT_EQ(StrToInt64Checked("-9223372036854775807"), -int64Max);
    // StrToNum accepts this value; the checked form does not, because its magnitude is one above
    // the largest qint64.
    EXPECT_EQ(errorOf([] { StrToInt64Checked("-9223372036854775808"); }),
              "Invalid Int64 Format: -9223372036854775808");
    EXPECT_EQ(errorOf([] { StrToInt64Checked("18446744073709551615"); }),
              "Invalid Int64 Format: 18446744073709551615");
}

TEST(HexToNum, reads_upper_case_hex_digits_only)
{
    EXPECT_EQ(HexToNum("FF"), 255);
    EXPECT_EQ(HexToNum("ff"), 0);
    // The lower-case a is skipped and not taken as a digit, which leaves 1B, or 27.
    EXPECT_EQ(HexToNum("1aB"), 0x1B);
    EXPECT_EQ(HexToNum("-7FFFFFFFFFFFFFFF"), -int64Max);
    // A magnitude of 2^63 is allowed only with a minus, here a trailing one.
    EXPECT_EQ(HexToNum("8000000000000000-"), int64Min);
    // Sixteen F digits fit 64 unsigned bits but raise an error; they are not read as -1.
    EXPECT_EQ(errorOf([] { HexToNum("FFFFFFFFFFFFFFFF"); }), "Numeric Overflow: FFFFFFFFFFFFFFFF");
    EXPECT_EQ(errorOf([] { HexToNum("10000000000000000"); }), "Numeric Overflow: 10000000000000000");
}

TEST(IntToBase, writes_digits_in_bases_2_to_16)
{
    struct Case
    {
        const char *name;
        int base;
        bool blankIfZero;
        qint64 value;
        QString expected;
    };
    // The lowest value has the magnitude 2^63, 8000000000000000 in hex, which a qint64 cannot hold
    // as a positive number. A base outside 2 to 16 gives an empty string, the same result as a
    // zero with blankIfZero set.
    const Case cases[] = {
        {"hex byte", 16, false, 255, "FF"},
        {"binary", 2, false, 5, "101"},
        {"negative decimal", 10, false, -42, "-42"},
        {"zero", 16, false, 0, "0"},
        {"zero blank", 16, true, 0, ""},
        {"lowest value", 16, false, int64Min, "-8000000000000000"},
        {"largest value base 2", 2, false, int64Max, QString(63, u'1')},
        {"base too small", 1, false, 5, ""},
        {"base too large", 17, false, 5, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IntToBase(c.base, c.blankIfZero, c.value), c.expected);
    }
}

TEST(LargeIntToStr, keeps_15_digits_exact_and_rounds_longer_values_to_exponent_form)
{
    struct Case
    {
        qint64 value;
        QString expected;
    };
    // From 16 digits on, 15 significant digits are kept: 1234567890123449 ends in 49, so it rounds
    // to ...345. Trailing zeros are cut, which turns 1000000000000000 into 1E15, and in
    // 9999999999999999 the carry runs through every digit and raises the exponent to 16.
    const Case cases[] = {
        {0, "0"},
        {-5, "-5"},
        {999999999999999, "999999999999999"},
        {-123456789012345, "-123456789012345"},
        {1234567890123456, "1.23456789012346E15"},
        {1234567890123449, "1.23456789012345E15"},
        {1000000000000000, "1E15"},
        {9999999999999999, "1E16"},
        {-1500000000000000000, "-1.5E18"},
        {int64Max, "9.22337203685478E18"},
        {int64Min, "-9.22337203685478E18"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(LargeIntToStr(c.value), c.expected);
    }
}

TEST(RoundHalfAway, rounds_halves_away_from_zero)
{
    struct Case
    {
        double x;
        double expected;
    };
    // The halves rule out rounding to even, which would turn 2.5 into 2 and 0.5 into 0.
    const Case cases[] = {
        {2.5, 3}, {-2.5, -3}, {2.4999, 2}, {-2.4999, -2}, {0.5, 1}, {-0.5, -1}, {7, 7},
        // the largest double below 0.5: adding 0.5 to it would round the sum up to 1
        {0.49999999999999994, 0},
        // above 2^52 every double is whole; x + 0.5 would land on the next even one
        {4503599627370497.0, 4503599627370497.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        // The comparison is exact, without a tolerance, because each expected result is a whole
        // number that a double holds precisely.
        EXPECT_EQ(RoundHalfAway(c.x), c.expected);
    }
}
