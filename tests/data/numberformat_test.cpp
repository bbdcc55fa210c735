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
    EXPECT_EQ(FormatScaled(std::numeric_limits<qint64>::min(), 2), "-92,233,720,368,547,758.08");

    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(FormatCents(123456), "1.234,56");
    QLocale::setDefault(QLocale::c());
}
