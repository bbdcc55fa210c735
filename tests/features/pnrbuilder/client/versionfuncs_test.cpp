/*
 * Checks how version numbers are padded, split and joined with the database version and date, and
 * how the version date is set and read back.
 */
#include "features/pnrbuilder/client/versionfuncs.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>

#include <gtest/gtest.h>

TEST(VersionFuncsTest, VersionPartsArePaddedAndTheFullTextCarriesTheDatabaseVersionAndDate)
{
    // The second and third parts are padded to two digits and the build to three, so 5, 0 and 30
    // become 05, 00 and 030. Longer numbers such as 1234 are never cut.
    EXPECT_EQ(VersionFuncs::FormatVersionParts({4, 5, 0, 30}), "4.05.00 (Build 030)");
    EXPECT_EQ(VersionFuncs::FormatVersionParts({12, 10, 3, 1234}), "12.10.03 (Build 1234)");
    EXPECT_EQ(VersionFuncs::PadZeros("7", 3), "007");
    EXPECT_EQ(VersionFuncs::PadZeros("1234", 3), "1234");
    EXPECT_EQ(VersionFuncs::SplitAtDots("4.5.0.30"), (QStringList{"4", "5", "0", "30"}));
    EXPECT_EQ(VersionFuncs::SplitAtDots("4"), QStringList{"4"});

    // The program file answers with the version it was built as (4.5.0.30); other files have none.
    VersionFuncs::SetVersionDate("12/20/2026");
    EXPECT_EQ(VersionFuncs::GetFullVersionText(), "4.05.00 (Build 030) - (DB version 117   12/20/2026)");
    // These four characters hold the major and padded minor version.
    EXPECT_EQ(VersionFuncs::GetFullVersionText().left(4), "4.05");
    EXPECT_EQ(VersionFuncs::GetFileVersionText(QCoreApplication::applicationDirPath()), "<none>");

    VersionFuncs::SetVersionDateToday();
    EXPECT_EQ(VersionFuncs::VersionDate(), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_FALSE(VersionFuncs::GetOSVersionText().isEmpty());
}
