/*
 * Pins how the TeskarWsValues helpers and LetterCase turn texts from a reservation into amounts,
 * dates, names and numbers. The checks call free functions directly and need no fixture.
 * Unreadable amounts give 0 and unreadable dates a null QDate, while SafeStrToInt throws on a
 * word.
 */
#include "features/pnrimport/server/tparsepnrfuncs.h"
#include "util/lettercase.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace TeskarWsValues;

TEST(TeskarWsValues, amounts_read_alike_under_every_locale)
{
    const QLocale saved;
    // German swaps the roles of comma and point, so a parser that used the default locale would
    // misread "$1,234.50" in the second pass.
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        EXPECT_EQ(AmountToHundredths(QStringLiteral("$1,234.50")), 123450);
        // Without a decimal point the digits already count as hundredths, unlike AmountToCents,
        // which reads "12" as 1200.
        EXPECT_EQ(AmountToHundredths(QStringLiteral("10")), 10);
        // Ties go to the even neighbour: 12.5 hundredths become 12, and 13.5 become 14.
        EXPECT_EQ(AmountToHundredths(QStringLiteral("0.125")), 12);
        EXPECT_EQ(AmountToHundredths(QStringLiteral("0.135")), 14);
        EXPECT_EQ(AmountToHundredths(QStringLiteral("-5.00")), 0);
        EXPECT_EQ(AmountToHundredths(QStringLiteral("abc.1")), 0);
        EXPECT_EQ(AmountToHundredths(QString()), 0);
    }
    // The default locale is process-wide, so it is put back for the tests that run afterwards.
    QLocale::setDefault(saved);
    EXPECT_EQ(DigitsToCents(QStringLiteral("123.45")), 12345);
    EXPECT_EQ(DigitsToCents(QStringLiteral("123")), 12300);
    EXPECT_EQ(DigitsToCents(QStringLiteral("USD")), 0);
    EXPECT_EQ(AmountToCents(QStringLiteral("-12.50")), -1250);
    EXPECT_EQ(AmountToCents(QStringLiteral("12")), 1200);
    EXPECT_EQ(AmountToCents(QStringLiteral("12.5")), 1250);
    EXPECT_EQ(AmountToCents(QStringLiteral("x")), 0);
}

TEST(TeskarWsValues, dates_and_times)
{
    const QDate created(2027, 3, 1);
    EXPECT_EQ(ParseItinDate(QStringLiteral("2026-12-24T10:00"), created), QDate(2026, 12, 24));
    // Without a year: the first year in which the day is not before the PNR was created.
    EXPECT_EQ(ParseItinDate(QStringLiteral("05-14"), created), QDate(2027, 5, 14));
    // 14 February 2027 lies before 1 March 2027, so the year moves on to 2028.
    EXPECT_EQ(ParseItinDate(QStringLiteral("02-14"), created), QDate(2028, 2, 14));
    EXPECT_EQ(ParseItinDate(QStringLiteral("1405"), created), QDate());
    EXPECT_EQ(ParseItinDate(QStringLiteral("ab-cd"), created), QDate());
    EXPECT_EQ(ParseItinTime(QStringLiteral("2027-05-14T10:30")), QTime(10, 30));
    EXPECT_EQ(ParseItinTime(QStringLiteral("05-14T07:05")), QTime(7, 5));
    EXPECT_EQ(ParseItinTime(QStringLiteral("16:00")), QTime(16, 0));
    EXPECT_EQ(ParseItinTime(QStringLiteral("2027-05-14")), QTime());

    // 14 May is a Tuesday (weekday 2) in 2024, the first tried year of a clock in 2025.
    const auto [start, end] =
        ItemDates(QStringLiteral("2"), QStringLiteral("05-14T10:30"), QStringLiteral("05-16"), QDate(2025, 3, 1), created);
    EXPECT_EQ(start, QDate(2024, 5, 14));
    // The next check also walks the years: 30 December is a Monday in 2024 and a Tuesday in 2025,
    // so the start is in 2025 and the end in 2026.
    EXPECT_EQ(end, QDate(2024, 5, 16));
    // An end month before the start month is in the next year.
    EXPECT_EQ(ItemDates(QStringLiteral("2"), QStringLiteral("12-30"), QStringLiteral("01-02"), QDate(2025, 3, 1), created)
                  .second,
              QDate(2026, 1, 2));
    // No year on which the day falls on the weekday: nothing is set.
    EXPECT_EQ(ItemDates(QStringLiteral("1"), QStringLiteral("02-30"), {}, QDate(2025, 3, 1), created).first, QDate());
    // Without a weekday the end follows its start.
    const auto [from, to] = ItemDates({}, QStringLiteral("2026-12-28"), QStringLiteral("01-03"), QDate(2025, 3, 1), created);
    EXPECT_EQ(from, QDate(2026, 12, 28));
    EXPECT_EQ(to, QDate(2027, 1, 3));
}

TEST(TeskarWsValues, names_and_remarks)
{
    EXPECT_EQ(LetterCase::PersonName(QStringLiteral("SMITH IV")), QStringLiteral("Smith IV"));
    EXPECT_EQ(LetterCase::PersonName(QStringLiteral("JONES III")), QStringLiteral("Jones III"));
    EXPECT_EQ(LetterCase::Capitalized(QStringLiteral("o'NEIL-ST JOHN")), QStringLiteral("O'Neil-St John"));
    QString remarks;
    AddRemark(remarks, QStringLiteral("A"));
    AddRemark(remarks, QStringLiteral("B"));
    // The separator is the four characters backslash, r, backslash, n, not a real line break, and
    // the first remark gets none.
    EXPECT_EQ(remarks, QStringLiteral("A\\r\\nB"));
    EXPECT_EQ(NameNumbers(QStringLiteral("2.1")), std::pair(2, 1));
    // A lone number fills the second part and leaves the first at 0.
    EXPECT_EQ(NameNumbers(QStringLiteral("3")), std::pair(0, 3));
    EXPECT_EQ(SafeStrToInt(QString()), 0);
    EXPECT_THROW(SafeStrToInt(QStringLiteral("two")), std::exception);
}
