// The profile detail report from the Reports menu over the client the profile manager found: the profile report
// dialog, the section choice kept for the login, and the client's sheet saved as a PDF; then from her profile
// window with a change not saved: the report choice, and her sheet alone with the change left unsaved.

#include "agentsday.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QRadioButton>
#include <QTabWidget>
#include <QPushButton>
#include <QToolButton>

using namespace journey;

namespace {

// The path names the login ADMIN itself, so choices kept for another login would not be seen
// through it. The doubled backslashes are single ones in the stored key.
const QString AdminDetailedSections = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\ADMIN\\REPORTS\\PROFILE\\LISTS\\DETAILED");

// Answers the stored flag of one report section, compared below as Y for printed and N for left
// out.
QString storedSection(const QString &name)
{
    return userSetting(AdminDetailedSections, name);
}

} // namespace

// The choice is checked in two places: as the flags stored for the login, and as the headings in
// the saved PDF. The test needs a login with no sections stored yet, because it expects every box
// checked at first, and it leaves Marketing and Groups switched off for the test that follows.
TEST_F(Journey, the_profile_detail_report_keeps_the_chosen_sections_for_the_login_and_saves_the_clients_sheet_as_pdf)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);

    whenDialog(QStringLiteral("fmProfListDialog"), [](QWidget *options) {
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Profile Detail Report"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
        // The handler for the sections is set from inside the first one, after its OK, because
        // that dialog follows the first.
        whenDialog(QStringLiteral("fmProfDetailRepOptions"), [](QWidget *sections) {
            // One unchecked box turns the flag false for good, so the loop gives a single verdict
            // over however many sections there are.
            bool allChecked = true;
            for (QCheckBox *box : sections->findChildren<QCheckBox *>())
                allChecked = allChecked && box->isChecked();
            EXPECT_TRUE(allChecked) << "the first run offers every section";
            // A click toggles the box. As both were checked, these two clicks switch the sections
            // off, which is what the N values below confirm.
            click(child<QCheckBox>(sections, QStringLiteral("chkMarketing")));
            click(child<QCheckBox>(sections, QStringLiteral("chkGroups")));
            click(child<QPushButton>(sections, QStringLiteral("btnOK")));
        });
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Lists"),
                       QStringLiteral("Detailed")});
    QWidget *report = waitForShown(QStringLiteral("fmProfDetailRep"));
    ASSERT_NE(report, nullptr);
    // The cast gives null when the parent is not an MDI subwindow, so it tells a report placed in
    // the main window's area from one in a window of its own.
    auto *window = qobject_cast<QMdiSubWindow *>(report->parentWidget());
    ASSERT_NE(window, nullptr) << "the report opens in the main window's area";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile Detail Report"));
    EXPECT_EQ(storedSection(QStringLiteral("PRINTMARKETING")), QStringLiteral("N"));
    EXPECT_EQ(storedSection(QStringLiteral("PRINTGROUPS")), QStringLiteral("N"));
    // Two sections left alone are read as well, to show that a checked box is stored as Y and not
    // merely left out.
    EXPECT_EQ(storedSection(QStringLiteral("PRINTGENERAL")), QStringLiteral("Y"));
    EXPECT_EQ(storedSection(QStringLiteral("PRINTCARDS")), QStringLiteral("Y"));

    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-profile-detail"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    for (const QString &expected : {Client.lastName, Client.address, QStringLiteral("General Information"),
                                    QStringLiteral("Communication Information"), QStringLiteral("Traveler Information"),
                                    QStringLiteral("Cards"), QStringLiteral("Res Cards")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    // The heading of a section switched off must be missing from the sheet, which shows that the
    // choice reaches the printout and not just the settings.
    EXPECT_FALSE(text.contains(QStringLiteral("Marketing Information"))) << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfDetailRep")));
}

// The middle name is changed but never saved, and the database value from before is compared with
// the one after the report. The test runs after the one above, whose choice to leave out Marketing
// it expects to find again.
TEST_F(Journey, the_clients_detail_report_from_her_profile_window_asks_about_her_change_and_prints_her_alone)
{
    Day day;
    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // The number found by last name serves twice: it picks the row for the middle initial, and it
    // is looked for in the printed sheet.
    const QVariant profileNo =
        value(QStringLiteral("select PROFILENO from PROFILE where LASTNAME = :LAST"), {{QStringLiteral("LAST"), Client.lastName}});
    ASSERT_TRUE(profileNo.isValid());
    // Read before anything is typed, so that it holds the stored value to compare with after No.
    const QVariant middleBefore = value(QStringLiteral("select MIDDLEINIT from PROFILE where PROFILENO = :NO"),
                                        {{QStringLiteral("NO"), profileNo}});
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("General Info"));
    typeInto(child<QLineEdit>(profile, QStringLiteral("edMiddleName")), QStringLiteral("Q"));

    // The answer and the handlers are all set before the print button is clicked, since that click
    // starts the whole chain: the question, the report choice, the sections, then the report.
    day.messages.answerWith(QStringLiteral("Save changes to profile?"), QMessageBox::No);
    whenDialog(QStringLiteral("fmSelectProfRep"), [](QWidget *choice) {
        // The survey comes first where the login may run it; the agent takes the detail report.
        EXPECT_TRUE(child<QRadioButton>(choice, QStringLiteral("rbClientSurvey"))->isChecked());
        click(child<QRadioButton>(choice, QStringLiteral("rbDetailedProfile")));
        EXPECT_TRUE(child<QRadioButton>(choice, QStringLiteral("rbDetailedProfile"))->isChecked());
        click(child<QPushButton>(choice, QStringLiteral("btnOk")));
        whenDialog(QStringLiteral("fmProfDetailRepOptions"), [](QWidget *sections) {
            // The login's choice of the step before comes back.
            EXPECT_FALSE(child<QCheckBox>(sections, QStringLiteral("chkMarketing"))->isChecked());
            click(child<QPushButton>(sections, QStringLiteral("btnOK")));
        });
    });
    auto *print = child<QAbstractButton>(profile, QStringLiteral("btnPrintProfDet"));
    // The button is waited for after the edit, so the click does not fall on a disabled button and
    // do nothing.
    ASSERT_TRUE(waitUntil([print] { return print->isEnabled(); }));
    click(print);
    QWidget *report = waitForShown(QStringLiteral("fmProfDetailRep"));
    ASSERT_NE(report, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(day.messages.seen().contains(QStringLiteral("Save changes to profile?")))
        << day.messages.seen().join(u'\n').toStdString();
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile Detail Report"));
    EXPECT_EQ(value(QStringLiteral("select MIDDLEINIT from PROFILE where PROFILENO = :NO"), {{QStringLiteral("NO"), profileNo}}),
              middleBefore)
        << "No prints without saving";

    const QString pdf = saveReportAsPdf(report, QStringLiteral("kv-journey-profile-detail-one"));
    ASSERT_FALSE(pdf.isEmpty());
    const QString text = pdfText(pdf);
    QFile::remove(pdf);
    // The label and the number are matched together, so a profile 1042 has to appear as "Profile
    // No.=1042" and not just as digits somewhere on the sheet.
    EXPECT_TRUE(text.contains(QStringLiteral("Profile No.=") + profileNo.toString())) << text.toStdString();
    EXPECT_TRUE(text.contains(Client.lastName)) << text.toStdString();
    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfDetailRep")));
    // The profile window still holds the typed Q, so the No is set ready for the question that
    // closing it at the end of the day can raise.
    day.messages.answerWith(QStringLiteral("Save changes"), QMessageBox::No);
}
