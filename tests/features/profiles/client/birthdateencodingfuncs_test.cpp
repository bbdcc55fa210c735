/*
 * Checks how a birth date with unknown parts is read from columns, counted as an age, turned into
 * codes and shown as text. Year, month and day travel together in BirthDateParts, where 0 means
 * unknown and values out of range are treated as unknown in many places. Several tests run a table
 * of named cases, and the name is traced so a failure shows which case broke. Text containing
 * month names depends on Qt's default locale, which is shared by the whole process, so those tests
 * use a fixture that sets and restores it.
 */
#include "features/profiles/client/birthdateencodingfuncs.h"

#include "platform/exception.h"

#include <QLocale>

#include <gtest/gtest.h>

using namespace BirthDateEncodingFuncs;

namespace {

// Sets US English before each test and the C locale afterwards. Tests may therefore switch the
// default locale midway without changing the month names that later tests see.
class BirthDateTextTest : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
};

} // namespace

TEST(ReadBirthDateParts, reads_the_suffixed_columns_with_missing_and_null_as_zero)
{
    // Covers a null day, a year stored as text, and a second set of columns with no month at all.
    const QVariantMap row = {
        {"BIRTHMDYYEAR", 1980},
        {"BIRTHMDYMONTH", 7},
        {"BIRTHMDYDAY", QVariant()},
        {"BIRTHMDYYEAR2", QStringLiteral("1975")},
        {"BIRTHMDYDAY2", 3},
    };
    const BirthDateParts first = ReadBirthDateParts(row);
    EXPECT_EQ(first.year, 1980);
    EXPECT_EQ(first.month, 7);
    EXPECT_EQ(first.day, 0);

    // The suffix is appended to each column name, so "2" reads BIRTHMDYYEAR2 and its companions.
    const BirthDateParts second = ReadBirthDateParts(row, "2");
    EXPECT_EQ(second.year, 1975);
    EXPECT_EQ(second.month, 0);
    EXPECT_EQ(second.day, 3);

    // An empty reader stands for having no row, and it must not be called.
    const BirthDateParts noRow = ReadBirthDateParts(ColumnReader());
    EXPECT_EQ(noRow.year, 0);
    EXPECT_EQ(noRow.month, 0);
    EXPECT_EQ(noRow.day, 0);

    // The reader records the names it is asked for, which fixes the order year, month, day and
    // shows that each column is read once.
    QStringList asked;
    ReadBirthDateParts(
        [&asked](const QString &column) {
            asked << column;
            return QVariant();
        },
        "_SPOUSE");
    EXPECT_EQ(asked, QStringList({"BIRTHMDYYEAR_SPOUSE", "BIRTHMDYMONTH_SPOUSE", "BIRTHMDYDAY_SPOUSE"}));
}

TEST(AgeOf, counts_whole_years_from_the_known_parts)
{
    // A fixed day keeps the expected ages from changing as time passes.
    const QDate today(2024, 7, 15);
    const struct
    {
        const char *name;
        BirthDateParts parts;
        // An age of -1 means that it cannot be told, because the year is unknown or before 1900.
        int age;
    } cases[] = {
        {"birthday today", {1980, 7, 15}, 44},
        {"birthday tomorrow", {1980, 7, 16}, 43},
        {"birthday yesterday", {1980, 7, 14}, 44},
        {"unknown year", {0, 7, 15}, -1},
        {"year before 1900", {1899, 1, 1}, -1},
        {"year only counts from 1 January", {1980, 0, 0}, 44},
        {"invalid month counts as January 1st", {1980, 13, 20}, 44},
        {"unknown day counts as the 1st", {1980, 7, 0}, 44},
        // 30 February is no date: 1 February counts.
        {"day past the month's end", {1990, 2, 30}, 34},
        {"born on 29 February", {2000, 2, 29}, 24},
    };
    // An unusable month or day falls back to the first one instead of voiding the age. Month 13
    // makes 1980-13-20 count as 1 January 1980, which gives 44 on 15 July 2024.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AgeOf(c.parts, today), c.age);
    }
    // In a year without 29 February the birthday is reached on 1 March: 28 February 2023 still
    // gives 22, the day after gives 23.
    EXPECT_EQ(YearsBetween(QDate(2023, 2, 28), QDate(2000, 2, 29)), 22);
    EXPECT_EQ(YearsBetween(QDate(2023, 3, 1), QDate(2000, 2, 29)), 23);
    // Without a second argument the current day is used. A birthday on 1 January has been reached
    // on every day of the year, so the result is 30 whenever the test runs.
    EXPECT_EQ(AgeOf({QDate::currentDate().year() - 30, 1, 1}), 30);
}

TEST(BirthDateFrom, gives_a_date_only_for_complete_parts)
{
    EXPECT_EQ(BirthDateFrom({1980, 7, 15}), QDate(1980, 7, 15));
    // Unlike the age, which falls back to 1 February for these parts, a date is not made up from
    // them.
    EXPECT_TRUE(BirthDateFrom({1990, 2, 30}).isNull());
    EXPECT_TRUE(BirthDateFrom({0, 7, 15}).isNull());
    EXPECT_TRUE(BirthDateFrom({1980, 0, 0}).isNull());
    // QDate itself accepts negative years, so a valid QDate would be no sufficient test of the
    // parts.
    EXPECT_TRUE(BirthDateFrom({-5, 7, 15}).isNull());
}

TEST(BirthDateCode, marks_unknown_parts_with_question_marks)
{
    const struct
    {
        const char *name;
        BirthDateParts parts;
        const char *code;
        const char *monthDayCode;
    } cases[] = {
        {"complete", {1980, 7, 15}, "19800715", "0715"},
        {"no year", {0, 7, 15}, "????0715", "0715"},
        {"year only", {1980, 0, 0}, "1980????", ""},
        {"no day", {1980, 7, 0}, "198007??", "07??"},
        {"day out of range", {1980, 7, 32}, "198007??", "07??"},
        {"day without month", {1980, 0, 15}, "1980????", ""},
        {"only a day", {0, 0, 15}, "????????", ""},
        {"year before 1900", {1899, 7, 15}, "????0715", "0715"},
        {"nothing known", {0, 0, 0}, "", ""},
        {"nothing valid", {1500, 13, 40}, "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BirthDateCode(c.parts), c.code);
        EXPECT_EQ(BirthMonthDayCode(c.parts), c.monthDayCode);
    }
}

TEST_F(BirthDateTextTest, month_day_year_text_shows_the_valid_parts)
{
    const struct
    {
        const char *name;
        BirthDateParts parts;
        const char *longText;
        const char *shortText;
    } cases[] = {
        {"complete", {1980, 7, 15}, "July 15, 1980", "Jul 15, 1980"},
        {"single-digit day", {1980, 7, 5}, "July 05, 1980", "Jul 05, 1980"},
        {"no year", {0, 7, 15}, "July 15", "Jul 15"},
        {"month and year", {1980, 7, 0}, "July, 1980", "Jul, 1980"},
        {"year only", {1980, 0, 0}, "1980", "1980"},
        {"day without month", {1980, 0, 15}, " 15, 1980", " 15, 1980"},
        {"nothing known", {0, 0, 0}, "", ""},
    };
    // The day has two digits in both forms. A day without a month is shown here, with the blank
    // before it kept, while the codes drop it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PartialBirthDateText(c.parts), c.longText);
        EXPECT_EQ(ShortPartialBirthDateText(c.parts), c.shortText);
    }

    // Only the month name follows the locale; the order of the parts and the comma stay as in
    // English.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LongMonthDayYear(3, 1, 1980), "März 01, 1980");
}

TEST_F(BirthDateTextTest, partial_date_code_reads_as_text)
{
    const struct
    {
        const char *name;
        const char *monthDay;
        const char *code;
        const char *text;
    } cases[] = {
        {"complete", "", "19800715", "July 15, 1980"},
        {"no year", "", "????0715", "July 15"},
        {"no day", "", "198007??", "July, 1980"},
        {"year only", "", "1980????", "1980"},
        // Without a month a known day is not shown.
        {"day without month", "", "1980??15", "1980"},
        {"month-day alone", "0715", "", "July 15"},
        {"month-day without day", "07??", "", "July"},
        {"code wins over month-day", "0101", "19800715", "July 15, 1980"},
        {"month out of range", "", "19801315", "1980"},
        {"single day digit", "", "1980071", "July 01, 1980"},
        {"nothing", "", "", ""},
    };
    // The full code takes precedence and the month-day code is used when it is empty. Month 13 in
    // 19801315 is dropped and takes day 15 with it, leaving 1980.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatPartialDate(c.monthDay, c.code), c.text);
    }
    // Question marks stand for unknown parts, but other characters that are not digits raise an
    // exception instead of being skipped.
    EXPECT_THROW(FormatPartialDate("", "198007x5"), ConversionError);
    EXPECT_THROW(FormatPartialDate("07-1", ""), ConversionError);

    EXPECT_EQ(FormatPartialDateOf("", QDate(1980, 7, 5)), "July 05, 1980");
    // The year is filled up to four digits, so 812 reads 0812. A null date, as below, falls back
    // to the month-day code.
    EXPECT_EQ(FormatPartialDateOf("", QDate(812, 3, 9)), "March 09, 0812");
    EXPECT_EQ(FormatPartialDateOf("0715", QDate()), "July 15");
    EXPECT_EQ(FormatPartialDateOf("", QDate()), "");
}

TEST_F(BirthDateTextTest, birth_date_format_drops_unknown_parts_and_their_separators)
{
    const struct
    {
        const char *name;
        BirthDateParts parts;
        const char *format;
        const char *text;
    } cases[] = {
        {"complete", {1980, 7, 5}, "mm/dd/yyyy", "07/05/1980"},
        {"upper-case letters", {1980, 7, 5}, "MM/DD/YYYY", "07/05/1980"},
        {"short forms", {1980, 7, 5}, "m/d/yy", "7/5/80"},
        {"month names", {1980, 7, 5}, "mmmm d, yyyy", "July 5, 1980"},
        {"short month name and weekday", {1980, 7, 5}, "ddd mmm dd", "Sat Jul 05"},
        {"no year", {0, 7, 15}, "mm/dd/yyyy", "07/15"},
        {"no year with names", {0, 7, 15}, "mmmm d, yyyy", "July 15"},
        {"no day", {1980, 7, 0}, "mm/dd/yyyy", "07/1980"},
        {"no day with names", {1980, 7, 0}, "mmmm d, yyyy", "July, 1980"},
        {"day first, no day", {1980, 7, 0}, "dd/mm/yyyy", "07/1980"},
        {"month only", {0, 7, 0}, "mm/dd/yyyy", "07"},
        {"quoted text stays", {1980, 7, 5}, "'Born' mmmm yyyy", "Born July 1980"},
        {"apostrophe in double quotes", {1980, 7, 5}, "\"o'clock\" yyyy", "o'clock 1980"},
        {"other letters stay", {1980, 7, 5}, "yyyy-mm-dd (b)", "1980-07-05 (b)"},
        {"year only", {1980, 0, 0}, "mm/dd/yyyy", ""},
        {"not a date", {1990, 2, 30}, "mm/dd/yyyy", ""},
        {"no month, day and year known", {1980, 13, 5}, "mm/dd/yyyy", ""},
    };
    // An unknown part leaves along with a separator: with no day, mm/dd/yyyy gives 07/1980.
    // Without a valid month the text is empty even if the year is known, and so it is for three
    // parts that form no date, such as 30 February.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatBirthDate(c.parts, c.format), c.text);
    }

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatBirthDate({1980, 3, 5}, "d. mmmm yyyy"), "5. März 1980");
}
