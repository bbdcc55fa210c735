/*
 * Checks the settings of a duplicate search: the state after a reset, the cap on records, the rule
 * for grouping two profile types and the JSON round trip. Every test builds its own object, so
 * none depends on another, and failureOf supplies the text of a thrown Exception for comparison.
 */
#include "features/profiles/server/tdupecheckparams.h"

#include "platform/exception.h"

#include "common/failureof.h"

#include <gtest/gtest.h>

TEST(TDupeCheckParamsTest, reset_chooses_nothing_and_keeps_the_filters_on)
{
    TDupeCheckParams p;
    // These values differ from the ones expected after Reset, such as 12 records against 5000, so
    // the checks see what Reset did and not what construction left.
    p.SetIndvType(true);
    p.SetVendType(true);
    p.SetZipLen(-4);
    p.SetEmailLen(7);
    p.SetActiveProfOnly(false);
    p.SetIgnoreBlanks(false);
    p.SetMaxRecords(12);
    p.Reset();
    EXPECT_FALSE(p.IndvType() || p.CommType() || p.VendType() || p.OtherType());
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(p.LengthOf(i), 0) << i;
    EXPECT_TRUE(p.ActiveProfOnly());
    EXPECT_TRUE(p.GroupICTypes());
    EXPECT_TRUE(p.DoNotFilter());
    EXPECT_TRUE(p.IgnoreBlanks());
    EXPECT_EQ(p.MaxRecords(), TDupeCheckParams::HardMaxLimit);
    EXPECT_EQ(TDupeCheckParams::HardMaxLimit, 5000);
}

TEST(TDupeCheckParamsTest, max_records_is_bounded_by_the_hard_limit)
{
    struct Case
    {
        int value;
        int stored;
        const char *error;
    };
    // Going over the limit both throws and stores the limit: 5001 reports an error and still
    // leaves 5000. A negative count raises nothing and becomes 0.
    const Case cases[] = {
        {5001, 5000, "5001 Exceeds Max Allowed Value of 5000"},
        {-3, 0, nullptr},
        {0, 0, nullptr},
        {5000, 5000, nullptr},
        {250, 250, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TDupeCheckParams p;
        if (c.error) {
            EXPECT_EQ(failureOf<Exception>([&] { p.SetMaxRecords(c.value); }), QString::fromLatin1(c.error));
        } else {
            p.SetMaxRecords(c.value);
        }
        EXPECT_EQ(p.MaxRecords(), c.stored);
    }
}

TEST(TDupeCheckParamsTest, leisure_and_corporate_are_grouped_only_when_both_are_searched_and_grouping_is_on)
{
    struct Case
    {
        bool indv, comm, group, grouped;
    };
    const Case cases[] = {
        {true, true, true, true},   {true, true, false, false}, {true, false, true, false},
        {false, true, true, false}, {false, false, true, false},
    };
    for (const Case &c : cases) {
        TDupeCheckParams p;
        p.SetIndvType(c.indv);
        p.SetCommType(c.comm);
        p.SetGroupICTypes(c.group);
        EXPECT_EQ(p.ICTypesGrouped(), c.grouped) << c.indv << c.comm << c.group;
    }
}

TEST(TDupeCheckParamsTest, the_wire_form_carries_every_value)
{
    TDupeCheckParams p;
    p.SetCommType(true);
    p.SetOtherType(true);
    // Each slot gets its own number with alternating sign, from 1, -2, 3 up to 9, so a swapped
    // slot or a lost sign shows. Slot 7 holds -8, which PhoneLen must return.
    for (int i = 0; i < 9; ++i)
        p.SetLengthOf(i, i % 2 ? -(i + 1) : i + 1);
    p.SetActiveProfOnly(false);
    p.SetGroupICTypes(false);
    p.SetDoNotFilter(false);
    p.SetIgnoreBlanks(false);
    p.SetMaxRecords(321);
    const TDupeCheckParams back = TDupeCheckParams::FromJson(p.ToJson());
    EXPECT_EQ(back.ToJson(), p.ToJson());
    EXPECT_EQ(back.PhoneLen(), -8);
    EXPECT_EQ(back.MaxRecords(), 321);
    // Loading from JSON keeps the same limit as the setter, with the same message.
    EXPECT_EQ(failureOf<Exception>([] {
                  TDupeCheckParams::FromJson(QJsonObject{{QStringLiteral("MaxRecords"), 9000}});
              }),
              QStringLiteral("9000 Exceeds Max Allowed Value of 5000"));
}
