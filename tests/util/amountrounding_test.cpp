/*
 * Pins down three ways of bringing an amount to whole units: halves away from zero, halves to the
 * even neighbour, and truncation. The tables send the same numbers through several of them, so the
 * rows where the results differ show which rule a function follows. Negative amounts are included
 * because the sign is where such rules are easily mixed up.
 */
#include "util/amountrounding.h"

#include <gtest/gtest.h>

#include <string>

using namespace AmountRounding;

TEST(AmountRoundingTest, round_amount_takes_halves_away_from_zero_on_both_sides)
{
    // 2.5 gives 3, so halves do not go to the even neighbour, and -0.5 gives -1, so they do not
    // simply go up.
    const std::pair<double, qint64> cases[] = {{0.5, 1}, {0.49, 0}, {-0.5, -1}, {-0.49, 0}, {-2.7, -3}, {2.5, 3}};
    for (const auto &[value, expected] : cases)
        EXPECT_EQ(RoundAmount(value), expected) << value;
}

TEST(AmountRoundingTest, a_rate_of_an_amount_rounds_by_the_rule_asked_for)
{
    struct Case
    {
        qint64 amount;
        // Hundredths of a percent: the result is amount * rate / 10000, so 15 * 1000 / 10000 =
        // 1.5, which both rules take to 2.
        qint64 rate;
        qint64 roundAmount;
        qint64 nearestEven;
    };
    // In the row with the largest amount the product is 9998999999990001, beyond the whole numbers
    // a double holds exactly, so a detour through floating point could lose units.
    const Case cases[] = {
        {10000, 1000, 1000, 1000},     // 100.00 at 10.00 %
        {5, 1000, 1, 0},               // 0.05 at 10.00 %: half a cent
        {15, 1000, 2, 2},              // 1.5 cents: the even neighbour is 2
        {100000, 1250, 12500, 12500},  // 1000.00 at 12.50 %
        {-10, 500, -1, 0},             // -0.10 at 5.00 %: -0.5 cent
        {10, 500, 1, 0},               // 0.10 at 5.00 %
        {-27, 1000, -3, -3},           // -2.7 cents
        {999999999999LL, 9999, 999899999999LL, 999899999999LL},
        {0, 1300, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.amount << " at " << c.rate);
        EXPECT_EQ(RateOfRoundAmount(c.amount, c.rate), c.roundAmount);
        EXPECT_EQ(RateOfNearest(c.amount, c.rate), c.nearestEven);
    }
}

TEST(AmountRoundingTest, division_keeps_exact_quotients_and_splits_halves_by_rule)
{
    EXPECT_EQ(DivideNearestEven(1130000, 11300), 100);
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbour each time.
    EXPECT_EQ(DivideNearestEven(25, 10), 2);
    EXPECT_EQ(DivideNearestEven(35, 10), 4);
    EXPECT_EQ(DivideNearestEven(-25, 10), -2);
    EXPECT_EQ(DivideRoundAmount(-25, 10), -3);
    EXPECT_EQ(DivideRoundAmount(24, 10), 2);
}

TEST(AmountRoundingTest, the_three_divisions_part_on_the_same_quotients)
{
    // 20.00 over three (the average of the close ratio reports) is where truncating and rounding differ.
    const struct
    {
        qint64 numerator, denominator;
        // Truncation drops the fraction towards zero: -19 / 10 gives -1, where both rounding rules
        // give -2.
        qint64 truncated, roundAmount, nearestEven;
    } cases[] = {
        {2000, 3, 666, 667, 667},   {-2000, 3, -666, -667, -667}, {25, 10, 2, 3, 2},   {-25, 10, -2, -3, -2},
        {19, 10, 1, 2, 2},          {-19, 10, -1, -2, -2},        {900, 1, 900, 900, 900}, {0, 7, 0, 0, 0},
        {9, 10, 0, 1, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::to_string(c.numerator) + " / " + std::to_string(c.denominator));
        EXPECT_EQ(DivideTruncate(c.numerator, c.denominator), c.truncated);
        EXPECT_EQ(DivideRoundAmount(c.numerator, c.denominator), c.roundAmount);
        EXPECT_EQ(DivideNearestEven(c.numerator, c.denominator), c.nearestEven);
    }
}
