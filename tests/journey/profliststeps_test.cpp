// The profile 1 line summary from the Reports menu over the client the profile manager found: the profile report
// dialog kept on the current results, the list in the report window and its pages saved as a PDF.

#include "agentsday.h"

#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using namespace journey;

// The search has to come first, because the dialog's current results option takes what the profile
// manager has found. From there the test goes through the menu, the dialog, the report window and
// the PDF, and asserts stop it wherever a later step would use a null window or an unnamed file.
TEST_F(Journey, the_profile_1_line_summary_lists_the_found_client_and_the_result_count_in_its_saved_pdf)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);

    bool keptCurrent = false;
    // The handler is registered before the menu item is chosen, since choosing it brings up the
    // dialog. It writes to keptCurrent by reference, and that flag starts false, so it turns true
    // only if the handler ran and found the radio button checked.
    whenDialog(QStringLiteral("fmProfListDialog"), [&keptCurrent](QWidget *options) {
        keptCurrent = child<QRadioButton>(options, QStringLiteral("rbCurrentView"))->isChecked();
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(),
                  QStringLiteral("Profile 1 Line Summary Report"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Lists"),
                       QStringLiteral("1 Line Summary")});
    QWidget *report = waitForShown(QStringLiteral("fmProf1LineListRep"));
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(keptCurrent) << "the dialog offers the current results first";
    // A widget placed in an MDI area has its QMdiSubWindow as parent, so the cast gives null for a
    // report shown as a window of its own.
    auto *window = qobject_cast<QMdiSubWindow *>(report->parentWidget());
    ASSERT_NE(window, nullptr) << "the list opens in the main window's area";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile 1 Line Summary Report"));

    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-profile-1-line-summary"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    // The text is already in memory, so the file can go before the checks, which print that text
    // when they fail.
    QFile::remove(pdf);
    EXPECT_TRUE(text.contains(Client.lastName)) << text.toStdString();
    EXPECT_TRUE(text.contains(Client.address)) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Result Count: "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Profile 1 Line Summary Report"))) << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProf1LineListRep")));
}
