/*
 * Checks that scaled whole numbers are shown with the separators of the current locale and that
 * typed amounts are read back under the same rules. The functions take no locale argument, so the
 * tests set QLocale's process-wide default before each group of calls. Both tests end by setting
 * the C locale again.
 */
#include "data/numberformat.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <limits>

TEST(NumberFormat, formats_hundredths_with_locale_separators)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(FormatCents(123456), "1,234.56");
    EXPECT_EQ(FormatCents(5), "0.05");
    EXPECT_EQ(FormatCents(-100), "-1.00");
    EXPECT_EQ(FormatCents(0), "0.00");
    EXPECT_EQ(FormatScaled(12345678, 4), "1,234.5678");
    // The magnitude of the lowest qint64 does not fit a qint64, so code that simply negated the
    // value would overflow here.
    EXPECT_EQ(FormatScaled(std::numeric_limits<qint64>::min(), 2), "-92,233,720,368,547,758.08");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatCents(123456), "1.234,56");
    QLocale::setDefault(QLocale::c());
}

TEST(NumberFormat, reads_money_as_the_locale_shows_and_types_it)
{
    struct Case
    {
        QLocale locale;
        const char *text;
        // Hundredths expected from toCents; nullopt marks text that must be refused.
        std::optional<qint64> cents;
    };
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale france(QLocale::French, QLocale::France);
    const QLocale germany(QLocale::German, QLocale::Germany);
    // Under US rules the comma only groups digits, wherever it stands, so "12,50" is 1250.00 or
    // 125000 cents. "0.005" is half a cent and rounds up to 1.
    const Case cases[] = {
        {us, "1,234.50", 123450},
        {us, "1234.5", 123450},
        {us, " -12 ", -1200},
        {us, "0.005", 1},
        {us, "12,50", 125000},
        {us, "", std::nullopt},
        {us, "12.3.4", std::nullopt},
        {us, "abc", std::nullopt},
        {france, "1234,50", 123450},
        {france, "-0,75", -75},
        {germany, "1.234,50", 123450},
        {germany, "1234,5", 123450},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QLocale::setDefault(c.locale);
        const std::optional<Currency> read = ReadCurrency(QString::fromUtf8(c.text));
        ASSERT_EQ(read.has_value(), c.cents.has_value());
        EXPECT_EQ(read.value_or(Currency::fromCents(-1)).toCents(), c.cents.value_or(-1));
    }
    // What FormatCents shows is read back as the same amount, the French narrow blanks included.
    for (const QLocale &locale : {us, france, germany}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());
        // The fallback of -1 cent is none of these amounts, so a refused read cannot pass as a
        // match.
        for (const qint64 cents : {qint64(0), qint64(5), qint64(-100), qint64(123456789)})
            EXPECT_EQ(ReadCurrency(FormatCents(cents)).value_or(Currency::fromCents(-1)).toCents(), cents);
    }
    QLocale::setDefault(QLocale::c());
}
