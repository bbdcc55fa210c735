/*
 * Pins the date helpers to fixed dates, so no check hangs on today's date. The tests share no
 * state; each calls free functions and compares what they return. Longer tests walk a table and
 * name the current row with SCOPED_TRACE. Odd input is expected to give an ordinary return value,
 * such as month 1, an empty text or an invalid date.
 */
#include "util/dateroutines.h"

#include <gtest/gtest.h>

using namespace DateRoutines;

TEST(DateRoutines, month_from_abbrev_matches_upper_case_exactly)
{
    EXPECT_EQ(MonthFromAbbrev("FEB"), 2);
    EXPECT_EQ(MonthFromAbbrev("DEC"), 12);
    // Text without an exact match gives 1, so the result alone does not tell it from January.
    EXPECT_EQ(MonthFromAbbrev("Feb"), 1);
    EXPECT_EQ(MonthFromAbbrev(""), 1);
    EXPECT_EQ(MonthAbbreviations[0], u"JAN");
}

TEST(DateRoutines, names_days_and_pnr_rules)
{
    EXPECT_EQ(DayName(QDate(2024, 3, 10)), "Sunday");
    EXPECT_EQ(DayName(QDate(2024, 3, 16)), "Saturday");
    EXPECT_EQ(DayName(QDate()), "");

    EXPECT_EQ(GetPNRRuleText(0), "Use Global PNR Rule");
    EXPECT_EQ(GetPNRRuleText(1), "Always");
    EXPECT_EQ(GetPNRRuleText(2), "Optional");
    EXPECT_EQ(GetPNRRuleText(3), "");
    EXPECT_EQ(GetPNRRuleText(-1), "");
}

TEST(DateRoutines, month_bounds_and_times_of_day)
{
    EXPECT_EQ(MonthStart(QDate(2023, 12, 15)), QDate(2023, 12, 1));
    EXPECT_EQ(MonthEnd(QDate(2023, 12, 15)), QDate(2023, 12, 31));
    EXPECT_EQ(MonthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_FALSE(MonthEnd(QDate()).isValid());

    EXPECT_EQ(EndOfDayTime(QDate(2024, 5, 1)), QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59)));
    EXPECT_EQ(TimePart(QDateTime(QDate(2024, 5, 1), QTime(7, 8, 9))), QTime(7, 8, 9));
    // Seconds are cut off, not rounded: 14:35:50.999 becomes 14:35:00, not 14:36.
    EXPECT_EQ(CombineDateAndTime(QDate(2024, 5, 1), QTime(14, 35, 50, 999)),
              QDateTime(QDate(2024, 5, 1), QTime(14, 35)));
    // An invalid time counts as midnight.
    EXPECT_EQ(CombineDateAndTime(QDate(2024, 5, 1), QTime()), QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
}

TEST(DateRoutines, week_day_date_finds_the_day_in_the_same_week)
{
    // Days are numbered from Sunday as 0 to Saturday as 6, and the week is the seven days from
    // firstDay that hold the given date. With firstDay 4, 13 March lies in the week of 7 to 13
    // March, so Tuesday is the 12th.
    const QDate wednesday(2024, 3, 13);
    const struct
    {
        const char *name;
        int firstDay;
        int day;
        QDate expected;
    } cases[] = {
        {"Monday week, Sunday ends it", 1, 0, QDate(2024, 3, 17)},
        {"Monday week, its Monday", 1, 1, QDate(2024, 3, 11)},
        {"Monday week, same day", 1, 3, wednesday},
        {"Sunday week, its Sunday", 0, 0, QDate(2024, 3, 10)},
        {"Sunday week, its Saturday", 0, 6, QDate(2024, 3, 16)},
        {"Thursday week, its Tuesday", 4, 2, QDate(2024, 3, 12)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekDayDate(c.firstDay, c.day, wednesday), c.expected);
    }

    const QDateTime sundayEvening(QDate(2024, 3, 17), QTime(20, 15));
    EXPECT_EQ(WeekDayDate(1, 1, sundayEvening), QDateTime(QDate(2024, 3, 11), QTime(20, 15)));
}

TEST(DateRoutines, expand_year_completes_short_years)
{
    // One or two digits take the century of the second argument, so "5" with 2031 gives 2005;
    // three digits are only padded with a zero.
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"5", "2005"}, {"24", "2024"}, {"987", "0987"}, {"1999", "1999"}, {"20245", "20245"}, {"", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ExpandYear(c.text, 2031), c.expected);
    }
    EXPECT_EQ(ExpandYear("7", 1999), "1907");
    // Only the length is checked, as the century to fill in is not given here.
    EXPECT_EQ(ExpandYear("24").size(), 4);
}

TEST(DateRoutines, date_range_keys_leave_open_parts_to_sort_last)
{
    const struct
    {
        const char *name;
        const char *year1;
        int month1;
        const char *day1;
        const char *year2;
        int month2;
        const char *day2;
        const char *lower;
        const char *upper;
    } cases[] = {
        {"whole year", "2024", 0, "", "2024", 0, "", "20240000", "2024????"},
        {"whole month", "2024", 3, "", "2024", 3, "", "20240300", "202403??"},
        {"exact days padded", "2024", 3, "5", "2024", 4, "7", "20240305", "20240407"},
        {"month without year", "", 3, "", "", 3, "", "0300", "03??"},
        {"nothing given", "", 0, "", "", 0, "", "0000", "0000"},
        {"day without year or month", "", 0, "9", "", 0, "9", "0009", "0009"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const DateRangeKeys keys = MakeDateRangeKeys(c.year1, c.month1, c.day1, c.year2, c.month2, c.day2);
        EXPECT_EQ(keys.lower, c.lower);
        EXPECT_EQ(keys.upper, c.upper);
    }
    // A date of that year falls between the whole-year keys.
    const DateRangeKeys year = MakeDateRangeKeys("2024", 0, "", "2024", 0, "");
    // The question mark sorts after the digits, so the fifth character decides: 0 before 1 before
    // ?.
    EXPECT_LT(year.lower, QString("20241231"));
    EXPECT_GT(year.upper, QString("20241231"));
}
