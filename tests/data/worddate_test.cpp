/*
 * Checks dates kept as 16-bit day numbers, where 1 stands for 1 January 1980, and the reading and
 * writing of such dates as text. Text is read as separated parts, as a run of digits, as a day
 * with month letters, or as an expression starting with "=" that is worked out from today. The
 * locale and today's date are settings held outside the fixture; SetUp() fixes them for each test
 * and TearDown() replaces them again, so that they do not reach later tests.
 */
#include "data/worddate.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

const QDate wednesday(2024, 3, 13);

struct DateCase
{
    const char *name;
    QString text;
    // 0 follows the locale, 2 puts the day first for slashes, dashes and digit runs, and 1 puts
    // the year first for dashes. Slashes in mode 1 and dots in mode 2 keep the locale's order.
    int mode;
    QDate expected; // null: WordDateInvalid
};

class WordDate : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setWordDateLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        setToday(wednesday);
    }
    void TearDown() override
    {
        setWordDateToday({});
        setWordDateLocale(QLocale::system());
    }

    static void setToday(QDate date)
    {
        setWordDateToday([date] { return date; });
    }

    static void expectDates(const QList<DateCase> &cases)
    {
        for (const DateCase &c : cases) {
            SCOPED_TRACE(c.name);
            // A null date has to be turned into a refusal here, because dateToWordDate() would
            // make it WordDateNone, the result for an empty text.
            const quint16 expected = c.expected.isNull() ? WordDateInvalid : dateToWordDate(c.expected);
            EXPECT_EQ(TextToWordDate(c.text, c.mode), expected)
                << "read as " << wordDateToDate(TextToWordDate(c.text, c.mode)).toString(Qt::ISODate).toStdString();
        }
    }
};

} // namespace

TEST_F(WordDate, converts_between_day_numbers_and_dates)
{
    EXPECT_EQ(dateToWordDate(QDate(1980, 1, 1)), 1);
    EXPECT_EQ(dateToWordDate(QDate(1980, 1, 2)), 2);
    // Twenty years of 365 days are 7300, the leap days of 1980, 1984, 1988, 1992 and 1996 make
    // 7305, and counting starts at 1, not 0.
    EXPECT_EQ(dateToWordDate(QDate(2000, 1, 1)), 7306);
    EXPECT_EQ(dateToWordDate(QDate()), WordDateNone);
    EXPECT_EQ(dateToWordDate(QDate(1979, 12, 31)), WordDateInvalid);
    // 65534 is the last number that stands for a date; the day after it has none.
    EXPECT_EQ(dateToWordDate(QDate(1980, 1, 1).addDays(65533)), 65534);
    EXPECT_EQ(dateToWordDate(QDate(1980, 1, 1).addDays(65534)), WordDateInvalid);
    EXPECT_EQ(wordDateToDate(7306), QDate(2000, 1, 1));
    EXPECT_TRUE(wordDateToDate(WordDateNone).isNull());
    EXPECT_TRUE(wordDateToDate(WordDateInvalid).isNull());
    EXPECT_EQ(TodayWordDate(), dateToWordDate(wednesday));
}

TEST_F(WordDate, reads_separated_dates_in_the_locale_order_or_the_mode)
{
    EXPECT_EQ(TextToWordDate("", 0), WordDateNone);
    EXPECT_EQ(TextToWordDate("  ", 2), WordDateNone);
    // Just the last two digits of a year count: 80 to 99 mean 1980 to 1999 and 00 to 79 mean 2000
    // to 2079, so 1975 becomes 2075. The last row fails because 31 is read as the month.
    expectDates({
        {"first day", "1/1/80", 0, QDate(1980, 1, 1)},
        {"last two-digit year", "12/31/79", 0, QDate(2079, 12, 31)},
        {"year 00", "1/1/00", 0, QDate(2000, 1, 1)},
        {"leap day", "2/29/24", 0, QDate(2024, 2, 29)},
        {"no leap day", "2/29/23", 0, {}},
        {"31 April", "4/31/24", 0, {}},
        {"month 13", "13/1/24", 0, {}},
        {"day 0", "0/1/24", 0, {}},
        {"blanks inside", "1 2 / 5 / 2 4", 0, QDate(2024, 12, 5)},
        {"year from today", "12/5", 0, QDate(2024, 12, 5)},
        {"four-digit year keeps its last two digits", "12/5/1975", 0, QDate(2075, 12, 5)},
        {"three-digit year", "12/5/975", 0, {}},
        {"three-digit day", "12/100/24", 0, {}},
        {"letter in a part", "1A/2/24", 0, {}},
        {"dashes in locale order", "1-2-24", 0, QDate(2024, 1, 2)},
        {"dots in locale order", "1.2.24", 0, QDate(2024, 1, 2)},
        {"slashes day first", "31/12/24", 2, QDate(2024, 12, 31)},
        {"dashes day first", "31-12-24", 2, QDate(2024, 12, 31)},
        {"dashes year first", "2024-12-31", 1, QDate(2024, 12, 31)},
        {"slashes ignore year first", "2024/12/31", 1, {}},
        {"dots ignore day first", "31.12.24", 2, {}},
    });
}

TEST_F(WordDate, reads_digit_runs_and_month_letters)
{
    // The number of digits decides: one or two are a day, four add the month, six the year as
    // well, and three or five are refused. What is left out comes from today, so 31 passes because
    // March has 31 days. Month letters must be at least three and belong to one month: ANF occurs
    // where JAN and FEB meet but names neither.
    expectDates({
        {"day alone", "5", 0, QDate(2024, 3, 5)},
        {"two-digit day alone", "25", 0, QDate(2024, 3, 25)},
        {"day past the month's end", "31", 0, QDate(2024, 3, 31)},
        {"MMDD", "0502", 0, QDate(2024, 5, 2)},
        {"MMDDYY", "050299", 0, QDate(1999, 5, 2)},
        {"DDMM day first", "0502", 2, QDate(2024, 2, 5)},
        {"DDMMYY day first", "311224", 2, QDate(2024, 12, 31)},
        {"three digits", "123", 0, {}},
        {"five digits", "12345", 0, {}},
        {"day and month", "5MAR", 0, QDate(2024, 3, 5)},
        {"lower case", "05mar24", 0, QDate(2024, 3, 5)},
        {"four-digit year", "05MAR2024", 0, QDate(2024, 3, 5)},
        {"full month name", "5MARCH24", 0, QDate(2024, 3, 5)},
        {"unknown month", "5XYZ24", 0, {}},
        {"letters spanning two months", "5ANF24", 0, {}},
        {"two month letters", "5MA24", 0, {}},
        {"30 February", "30FEB24", 0, {}},
        {"junk after the year", "5MAR24X", 0, {}},
        {"letters first", "MAR5", 0, {}},
        {"other characters", "5+3", 0, {}},
    });
}

TEST_F(WordDate, evaluates_expressions_relative_to_today)
{
    // The fields after "=" are day, month and year. A sign makes a field an offset, no sign an
    // absolute value. The month is settled before a day offset is added: "=+1,5" goes to 13 May,
    // then to the 14th. Year 24 less 45 is -21, which wraps to 79. A weekday name means its latest
    // occurrence up to today, and a number after it moves by weeks: the last Friday is 8 March, so
    // "=FRI+1" gives the 15th.
    expectDates({
        {"today", "=", 0, wednesday},
        {"text without digits", "=ABC", 0, wednesday},
        {"days ahead", "=+7", 0, QDate(2024, 3, 20)},
        {"days back with blanks", "= - 13", 0, QDate(2024, 2, 29)},
        {"next month", "=,+1", 0, QDate(2024, 4, 13)},
        {"month letters count as not given", "=,JAN", 0, wednesday},
        {"next year", "=,,+1", 0, QDate(2025, 3, 13)},
        {"year below 00 wraps", "=,,-45", 0, QDate(2079, 3, 13)},
        {"absolute day", "=15", 0, QDate(2024, 3, 15)},
        {"absolute day and month", "=15,6", 0, QDate(2024, 6, 15)},
        {"absolute day clamped", "=31,4", 0, QDate(2024, 4, 30)},
        {"absolute date", "=1,1,25", 0, QDate(2025, 1, 1)},
        {"day offset in a set month", "=+1,5", 0, QDate(2024, 5, 14)},
        {"absolute day 0", "=0", 0, {}},
        {"absolute month 13", "=1,13", 0, {}},
        {"four fields", "=1,2,3,4", 0, {}},
        {"before the first day", "=-20000", 0, {}},
        {"last Monday", "=MON", 0, QDate(2024, 3, 11)},
        {"weekday of today", "=WED", 0, wednesday},
        {"Friday a week on", "=FRI+1", 0, QDate(2024, 3, 15)},
        {"two letters, a week back", "=TU-1", 0, QDate(2024, 3, 5)},
        {"long name", "=SUNDAY", 0, QDate(2024, 3, 10)},
        {"SA is Saturday", "=SA", 0, QDate(2024, 3, 9)},
        {"one-letter weekday", "=M", 0, {}},
        {"unknown weekday", "=FOO", 0, {}},
    });
}

TEST_F(WordDate, carries_month_offsets_into_years_and_clamps_the_day)
{
    // The 31st makes the clamp visible: one month on would be 31 February, which becomes the 29th
    // in 2024 and, thirteen months on, the 28th in 2025.
    setToday(QDate(2024, 1, 31));
    expectDates({
        {"into February of a leap year", "=,+1", 0, QDate(2024, 2, 29)},
        {"more than twelve months", "=,+13", 0, QDate(2025, 2, 28)},
        {"back over new year", "=,-1", 0, QDate(2023, 12, 31)},
        {"twenty-five months back", "=,-25", 0, QDate(2021, 12, 31)},
    });
    setToday(QDate(1999, 12, 15));
    expectDates({
        {"99 is followed by 00", "=,+1", 0, QDate(2000, 1, 15)},
        {"year offset over 99", "=,,+1", 0, QDate(2000, 12, 15)},
        {"missing year is today's", "1/2", 0, QDate(1999, 1, 2)},
    });
}

TEST_F(WordDate, writes_day_numbers_as_text)
{
    const quint16 march5 = dateToWordDate(QDate(2024, 3, 5));
    struct Case
    {
        quint16 day;
        int mode;
        QString expected;
    };
    // Mode 0 writes month, day and year here, mode 2 day, month and year, and mode 1 month
    // letters. An invalid number becomes empty text, which reads back as WordDateNone, so the
    // difference is lost on the way.
    const Case cases[] = {
        {1, 0, "010180"},      {1, 1, "01JAN80"},      {1, 2, "010180"},
        {march5, 0, "030524"}, {march5, 1, "05MAR24"}, {march5, 2, "050324"},
        {WordDateNone, 0, ""}, {WordDateNone, 1, ""},  {WordDateNone, 2, ""},
        {WordDateInvalid, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.day << " mode " << c.mode);
        EXPECT_EQ(WordDateToText(c.day, c.mode), c.expected);
    }
}

TEST_F(WordDate, takes_order_and_month_names_from_the_locale)
{
    setWordDateLocale(QLocale(QLocale::English, QLocale::UnitedKingdom));
    expectDates({
        {"day first", "5/12/24", 0, QDate(2024, 12, 5)},
        {"long abbreviation keeps three letters", "5SEP24", 0, QDate(2024, 9, 5)},
    });
    EXPECT_EQ(WordDateToText(dateToWordDate(QDate(2024, 9, 5)), 1), "05SEP24");

    setWordDateLocale(QLocale(QLocale::German, QLocale::Germany));
    expectDates({
        {"dots day first", "5.12.24", 0, QDate(2024, 12, 5)},
        {"German month", QString::fromUtf8("5mär24"), 0, QDate(2024, 3, 5)},
    });
    EXPECT_EQ(WordDateToText(dateToWordDate(QDate(2024, 3, 5)), 1), QString::fromUtf8("05MÄR24"));

    setWordDateLocale(QLocale(QLocale::Swedish, QLocale::Sweden));
    expectDates({{"year first", "24-12-05", 0, QDate(2024, 12, 5)}});
}

TEST(DaysInDateRange, counts_the_days_of_open_and_closed_ranges)
{
    // The later date comes first. A closed range counts both ends, so 1 to 31 January is 31 days.
    // An open side runs to 1 January 1980 or 31 December 2079 and gives the plain difference: 11
    // less 1 is 10, and 31 less 1 is 30.
    EXPECT_EQ(DaysInDateRange(QDate(2024, 1, 31), QDate(2024, 1, 1)), 31);
    EXPECT_EQ(DaysInDateRange(QDate(1980, 1, 11), QDate()), 10);
    EXPECT_EQ(DaysInDateRange(QDate(), QDate(2079, 12, 1)), 30);
    EXPECT_EQ(DaysInDateRange(QDate(), QDate()), 0);
}
