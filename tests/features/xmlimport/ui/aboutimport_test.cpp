/*
 * Checks the function that turns four version numbers into text, and the about box that displays
 * it. The box's labels are found by object name, and a click on OK must close it.
 */
#include "features/xmlimport/ui/tfmaboutimport.h"

#include "ui/screenshot.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

TEST(AboutImport, TheVersionTextNamesTheBuildOrTheReleaseBeforeIt)
{
    // With a build number, the release and the build are both shown. With build 0 the release
    // before is named, so {2, 7, 5, 0} gives Release 04. Parts below ten get a leading zero,
    // except the first.
    const struct
    {
        FileVersionParts version;
        const char *text;
    } cases[] = {
        {{2, 7, 5, 3}, "2.07 Release 05 (Build 03)"},
        {{2, 7, 5, 0}, "2.07 Release 04"},
        {{4, 5, 0, 30}, "4.05 Release 00 (Build 30)"},
        {{10, 12, 11, 0}, "10.12 Release 10"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetVersionText(c.version), QLatin1String(c.text));
    }
}

TEST(AboutImport, TheBoxShowsTheProgramsVersionTheFormatAndTheDatabaseVersions)
{
    TfmAboutImport about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    // Called without an argument, the function uses the program's own version, so this line
    // survives a version change, but the date is fixed.
    EXPECT_EQ(about.VersionText(), QStringLiteral("Version ") + GetVersionText() + QStringLiteral(", 10/3/2006"));
    const struct
    {
        const char *label;
        const char *text;
    } labels[] = {
        {"lblProductName", "XML to VELOR Database"},
        {"lblFormat", "0.10 or higher"},
        {"lblMinimumVersion", "KSP 115, VQZ 115"},
        {"lblBasedOn", "KSP 2.07.00, VQZ 2.00.00"},
    };
    for (const auto &l : labels)
        EXPECT_EQ(about.findChild<QLabel *>(QLatin1String(l.label))->text(), QLatin1String(l.text)) << l.label;
    saveScreenshot(&about, QStringLiteral("aboutimport"));
    QTest::mouseClick(about.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
    EXPECT_FALSE(about.isVisible());
}
