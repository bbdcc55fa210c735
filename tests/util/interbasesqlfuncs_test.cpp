/*
 * Checks that date literals for SQL are written with English month names and can be read back
 * whatever the workstation's locale. SQLDateTimeLiteral writes the text with its quotes, while
 * SQLDateLiteralToDate expects the text after the opening quote and returns only the date.
 * ShortMonthNameToMonth looks up names of the current locale. The tests switch the default
 * QLocale, which the whole process shares, so the fixture sets it back to C after each one.
 */
#include "util/interbasesqlfuncs.h"

#include "platform/exception.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

class InterBaseSQLFuncs : public ::testing::Test
{
protected:
    void TearDown() override { QLocale::setDefault(QLocale::c()); }

    // French and German spell some short months differently from English, so a routine that
    // wrongly followed the locale would show up.
    static const QList<QLocale> &workstationLocales()
    {
        static const QList<QLocale> locales{QLocale(QLocale::English, QLocale::UnitedStates),
                                            QLocale(QLocale::French, QLocale::France),
                                            QLocale(QLocale::German, QLocale::Germany)};
        return locales;
    }
};

TEST_F(InterBaseSQLFuncs, literal_uses_english_months_whatever_the_locale)
{
    // The day has two digits, the hour has no leading zero, and minutes and seconds have two
    // digits.
    const struct
    {
        const char *name;
        QDateTime value;
        const char *expected;
    } cases[] = {
        {"hour without leading zero", QDateTime(QDate(2024, 1, 5), QTime(9, 7, 3)), "'05-JAN-2024 9:07:03'"},
        {"last second of a year", QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59)), "'31-DEC-2023 23:59:59'"},
        {"midnight, milliseconds dropped", QDateTime(QDate(2021, 3, 1), QTime(0, 0, 0, 999)),
         "'01-MAR-2021 0:00:00'"},
        {"year below 1000 keeps four digits", QDateTime(QDate(987, 5, 6), QTime(12, 0)), "'06-MAY-0987 12:00:00'"},
        {"invalid is the zero date-time", QDateTime(), "'30-DEC-1899 0:00:00'"},
    };
    for (const QLocale &locale : workstationLocales()) {
        QLocale::setDefault(locale);
        for (const auto &c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + ": " + c.name);
            EXPECT_EQ(SQLDateTimeLiteral(c.value), c.expected);
        }
    }
}

TEST_F(InterBaseSQLFuncs, literal_reads_back_to_its_date_in_every_locale)
{
    // What follows the year is ignored, be it a time or a closing quote, and the case of the month
    // does not matter.
    const struct
    {
        const char *text;
        QDate expected;
    } cases[] = {
        {"05-JAN-2024 9:07:03", QDate(2024, 1, 5)},
        {"05-Jan-2024'", QDate(2024, 1, 5)},
        {"31-dec-2023", QDate(2023, 12, 31)},
        {"29-FEB-2024 0:00:00'", QDate(2024, 2, 29)},
    };
    for (const QLocale &locale : workstationLocales()) {
        QLocale::setDefault(locale);
        for (const auto &c : cases) {
            SCOPED_TRACE(locale.name().toStdString() + ": " + c.text);
            EXPECT_EQ(SQLDateLiteralToDate(c.text), c.expected);
        }
        // Every month written by the literal routine reads back.
        for (int month = 1; month <= 12; ++month) {
            SCOPED_TRACE(locale.name().toStdString() + ": month " + std::to_string(month));
            // Day 28 exists in every month, so one day serves all twelve.
            const QDateTime value(QDate(2025, month, 28), QTime(17, 45, 1));
            const QString literal = SQLDateTimeLiteral(value);
            // Both quotes are cut off, since an opening quote raises an error: the 22 characters
            // of '28-JAN-2025 17:45:01' become 20.
            EXPECT_EQ(SQLDateLiteralToDate(literal.mid(1, literal.size() - 2)), value.date());
        }
    }
}

TEST_F(InterBaseSQLFuncs, literal_also_reads_the_workstations_own_month_names)
{
    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    // The name is taken from Qt because its spelling comes from the locale data.
    const QString decembre = QLocale().monthName(12, QLocale::ShortFormat);
    EXPECT_EQ(SQLDateLiteralToDate("24-" + decembre + "-2024 10:00:00"), QDate(2024, 12, 24));
}

TEST_F(InterBaseSQLFuncs, unreadable_literals_raise_a_conversion_error)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Every row must raise an error; no invalid date is returned for the caller to check.
    const char *cases[] = {
        "05-XYZ-2024 9:07:03", // not a month name
        "31-FEB-2024",         // day out of range
        "00-JAN-2024",         // day zero
        "AB-JAN-2024",         // day not a number
        "05-JAN-20X4",         // year not a number
        "05-JAN-0000",         // no year zero
        "'05-JAN-2024'",       // the text must start with the day
        "05 JAN 2024",         // no hyphens
        "",
    };
    for (const char *text : cases) {
        SCOPED_TRACE(text);
        EXPECT_THROW(SQLDateLiteralToDate(text), ConversionError);
    }
}

TEST_F(InterBaseSQLFuncs, short_month_names_follow_the_workstation)
{
    // Unlike the literal reader, this lookup knows no English names under another locale. It
    // ignores case, refuses full names and returns -1 for no match.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(ShortMonthNameToMonth("jan"), 1);
    EXPECT_EQ(ShortMonthNameToMonth("DEC"), 12);
    EXPECT_EQ(ShortMonthNameToMonth("January"), -1);
    EXPECT_EQ(ShortMonthNameToMonth(""), -1);

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // A default-constructed QLocale copies the current default, so it has to come after
    // setDefault.
    const QLocale german;
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE(month);
        EXPECT_EQ(ShortMonthNameToMonth(german.monthName(month, QLocale::ShortFormat).toLower()), month);
    }
    // "Okt." is October only in German; the English "OCT" is not a German short name.
    EXPECT_EQ(ShortMonthNameToMonth("OCT"), -1);
}

} // namespace
