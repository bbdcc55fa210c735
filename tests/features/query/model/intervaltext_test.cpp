/*
 * Checks the conversion between intervals, held as fractions of a day, and their text in days,
 * hours or minutes. Writing picks the largest unit that gives a whole number, while reading
 * accepts one number with one unit and throws ConversionError for anything else. The last test
 * covers the small integer list, TIntList.
 */
#include "features/query/model/intervaltext.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

TEST(IntervalTextTest, intervals_are_written_in_the_largest_whole_unit)
{
    // 1.5 days is no whole number of days, so it becomes 36 hours; 50 days and one minute only
    // fits minutes, 50 * 1440 + 1 = 72001. Ten seconds is less than half a minute and gives 0
    // minutes. The unsigned form turns negative intervals into 0 minutes.
    const struct
    {
        double interval;
        const char *boxText;
        const char *objectText;
    } cases[] = {
        {0, "0 minutes", "0 minutes"},
        {1.5, "36 hours", "36 hours"},
        {90.0 / 1440, "90 minutes", "90 minutes"},
        {2, "2 days", "2 days"},
        {1, "1 day", "1 day"},
        {2.5, "60 hours", "60 hours"},
        {1.0 / 1440, "1 minute", "1 minute"},
        {50 + 1.0 / 1440, "72001 minutes", "72001 minutes"},
        {10.0 / 86400, "0 minutes", "0 minutes"},
        {-2, "-2 days", "0 minutes"},
        {-1.5, "-36 hours", "0 minutes"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.interval);
        EXPECT_EQ(Intcbox::IntervalToText(c.interval), QLatin1String(c.boxText));
        EXPECT_EQ(Intcbox::IntervalToTextUnsigned(c.interval), QLatin1String(c.objectText));
    }
}

TEST(IntervalTextTest, texts_are_read_with_carry_and_invalid_ones_refused)
{
    // Case and leading blanks don't matter, but a sign, an unknown unit, a missing unit or
    // trailing words make the text invalid.
    const struct
    {
        const char *text;
        double minutes; // -1: invalid
    } cases[] = {
        {"2 DAYS", 2880},
        {"  15 minutes", 15},
        {"90 minutes", 90},
        {"3 hours", 180},
        {"1 Day", 1440},
        {"2 days later", -1},
        {"-2 days", -1},
        {"2 weeks", -1},
        {"5", -1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        if (c.minutes < 0) {
            try {
                Intcbox::TextToInterval(QLatin1String(c.text));
                ADD_FAILURE() << "accepted";
            } catch (const ConversionError &error) {
                EXPECT_EQ(error.message(), QStringLiteral("Invalid time interval \"%1\"").arg(QLatin1String(c.text)));
            }
        } else {
            // The result is a fraction of a day, so multiplying back by 1440 may be off by a
            // rounding error; hence the tolerance.
            EXPECT_NEAR(Intcbox::TextToInterval(QLatin1String(c.text)) * 1440, c.minutes, 1e-6);
        }
    }
}

TEST(IntervalTextTest, int_list_comma_text_and_copy)
{
    TIntList list{3, 14, 15};
    EXPECT_EQ(list.GetCommaText(), QStringLiteral("3,14,15"));
    TIntList copy{9};
    // CopyList replaces the old contents: the 9 must be gone afterwards.
    copy.CopyList(list);
    EXPECT_EQ(copy, list);
    EXPECT_EQ(TIntList().GetCommaText(), QString());
}
