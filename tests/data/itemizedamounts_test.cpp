#include "data/itemizedamounts.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ItemizedAmounts, a_total_adds_amount_times_quantity_and_rounds_once_half_to_even)
{
    struct Row
    {
        qint64 cents;
        qint64 quantity;
        bool plus;
    };
    struct Case
    {
        const char *name;
        std::vector<Row> rows;
        qint64 total;
    };
    const Case cases[] = {
        {"no rows", {}, 0},
        {"one and a half times", {{1000, 150, true}}, 1500},
        {"a minus row", {{1000, 200, false}}, -2000},
        {"plus and minus", {{10000, 100, true}, {1000, 200, false}}, 8000},
        // 0.01 × 0.50 is half a hundredth: rounded to the even 0.00; 0.03 × 0.50 is 1.5 hundredths, to 0.02.
        {"half to even down", {{1, 50, true}}, 0},
        {"half to even up", {{3, 50, true}}, 2},
        // Rounded once per total, not per row: two halves make a whole hundredth.
        {"halves add up before rounding", {{1, 50, true}, {1, 50, true}}, 1},
        {"a quantity below one", {{999, 33, true}}, 330},
        {"large amounts stay exact", {{900000000000000LL, 10000, true}}, 90000000000000000LL},
    };
    for (const Case &c : cases) {
        ItemizedSum sum;
        for (const Row &row : c.rows)
            sum.add(row.cents, row.quantity, row.plus);
        EXPECT_EQ(sum.cents(), c.total) << c.name;
    }
}

TEST(ItemizedAmounts, amounts_with_four_decimals_round_once_to_hundredths)
{
    ItemizedSum sum(4);
    sum.add(1250, 100);   // 0.125: half a hundredth, to the even 0.12
    EXPECT_EQ(sum.cents(), 12);
    sum.add(50, 100);     // 0.005 more: 0.130
    EXPECT_EQ(sum.cents(), 13);
    ItemizedSum odd(4);
    odd.add(1350, 100);   // 0.135 to the even 0.14
    EXPECT_EQ(odd.cents(), 14);
}

TEST(ItemizedAmounts, percent_and_amount_convert_in_integers_half_to_even)
{
    EXPECT_EQ(PercentOfCents(10000, 750), 750);      // 7.50 % of 100.00
    EXPECT_EQ(PercentOfCents(1, 5000), 0);           // half a hundredth: to the even 0
    EXPECT_EQ(PercentOfCents(3, 5000), 2);           // 1.5 hundredths: to the even 2
    EXPECT_EQ(PercentOfCents(-3, 5000), -2);
    EXPECT_EQ(PercentFromCents(750, 10000), 750);    // 7.50 of 100.00 is 7.50 %
    EXPECT_EQ(PercentFromCents(100, 0), 0);
}

TEST(ItemizedAmounts, air_rail_and_miscellaneous_are_priced_per_unit)
{
    const struct
    {
        int category;
        bool perUnit;
    } cases[] = {{1, true}, {2, false}, {3, false}, {4, false}, {5, false}, {6, true}, {7, false}, {8, false}, {10, true}};
    for (const auto &c : cases)
        EXPECT_EQ(IsUnitPricedCategory(c.category), c.perUnit) << c.category;
}
