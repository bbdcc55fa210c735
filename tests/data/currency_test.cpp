#include "data/currency.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

#include <limits>

TEST(Currency, reads_decimal_text_rounding_past_four_decimals_away_from_zero)
{
    struct Case
    {
        const char *name;
        QString text;
        bool ok;
        qint64 raw;
    };
    const Case cases[] = {
        {"whole", "12", true, 120000},
        {"one decimal", "12.5", true, 125000},
        {"four decimals", "-0.0001", true, -1},
        {"blanks around", " 7 ", true, 70000},
        {"leading point", ".5", true, 5000},
        {"plus sign", "+3.25", true, 32500},
        {"fifth decimal half up", "1.00005", true, 10001},
        {"fifth decimal half away below zero", "-1.00005", true, -10001},
        {"fifth decimal below half", "1.00004999", true, 10000},
        {"empty", "", false, 0},
        {"sign alone", "-", false, 0},
        {"grouping", "1,000", false, 0},
        {"exponent", "1e3", false, 0},
        {"letters", "abc", false, 0},
        {"two points", "1.2.3", false, 0},
        {"overflow", "922337203685478", false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        bool ok = !c.ok;
        const Currency value = Currency::fromString(c.text, &ok);
        EXPECT_EQ(ok, c.ok);
        EXPECT_EQ(value.raw(), c.raw);
    }
}

TEST(Currency, rounds_to_cents_halves_away_from_zero)
{
    struct Case
    {
        qint64 raw;
        qint64 cents;
    };
    const Case cases[] = {
        {123450, 1235}, {-123450, -1235}, {123449, 1234}, {-123449, -1234}, {50, 1}, {-50, -1}, {49, 0}, {0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(Currency::fromRaw(c.raw).toCents(), c.cents);
        EXPECT_EQ(Currency::fromRaw(c.raw).roundedToCents().raw(), c.cents * 100);
    }
}

TEST(Currency, converts_cents_units_doubles_and_text)
{
    EXPECT_EQ(Currency::fromCents(1250).raw(), 125000);
    EXPECT_EQ(Currency::fromUnits(-3).raw(), -30000);
    EXPECT_THROW(Currency::fromCents(std::numeric_limits<qint64>::max()), ConversionError);

    // The double's decimal form is rounded, not its binary approximation.
    EXPECT_EQ(Currency::fromDouble(1.00005).raw(), 10001);
    EXPECT_EQ(Currency::fromDouble(-2.675).raw(), -26750);
    EXPECT_EQ(Currency::fromDouble(0.1 + 0.2).raw(), 3000);
    bool ok = true;
    Currency::fromDouble(std::numeric_limits<double>::quiet_NaN(), &ok);
    EXPECT_FALSE(ok);
    Currency::fromDouble(1e300, &ok);
    EXPECT_FALSE(ok);

    EXPECT_EQ(Currency::fromRaw(125000).toString(), "12.5");
    EXPECT_EQ(Currency::fromRaw(1000000).toString(), "100");
    EXPECT_EQ(Currency::fromRaw(-1).toString(), "-0.0001");
    EXPECT_EQ(Currency::fromRaw(std::numeric_limits<qint64>::min()).toString(),
              "-922337203685477.5808");
    EXPECT_DOUBLE_EQ(Currency::fromRaw(125000).toDouble(), 12.5);
}

TEST(Currency, adds_and_compares_exactly)
{
    Currency sum;
    for (int i = 0; i < 10; ++i)
        sum += Currency::fromString("0.1");
    EXPECT_EQ(sum, Currency::fromUnits(1));
    EXPECT_LT(Currency::fromRaw(-1), Currency());
    EXPECT_EQ((Currency::fromCents(150) * 3 - Currency::fromCents(50)).toCents(), 400);
}
