// The profile detail report from the Reports menu over the client the profile manager found: the profile report
// dialog, the section choice kept for the login, and the client's sheet saved as a PDF.

#include "agentsday.h"

#include "platform/registry.h"

#include <QCheckBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QToolButton>

using namespace journey;

namespace {

const QString AdminDetailedSections = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\ADMIN\\REPORTS\\PROFILE\\LISTS\\DETAILED");

QString storedSection(const QString &name)
{
    const auto value = Registry::readValue(HKEY_CURRENT_USER, AdminDetailedSections, name);
    return value ? value->text : QStringLiteral("<absent>");
}

} // namespace

TEST_F(Journey, the_profile_detail_report_keeps_the_chosen_sections_for_the_login_and_saves_the_clients_sheet_as_pdf)
{
    Day day;
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    ASSERT_GE(findClientInLevel1(manager), 0);

    whenDialog(QStringLiteral("fmProfListDialog"), [](QWidget *options) {
        EXPECT_EQ(child<QLabel>(options, QStringLiteral("lRepName"))->text(), QStringLiteral("Profile Detail Report"));
        click(child<QPushButton>(options, QStringLiteral("bOK")));
        whenDialog(QStringLiteral("fmProfDetailRepOptions"), [](QWidget *sections) {
            bool allChecked = true;
            for (QCheckBox *box : sections->findChildren<QCheckBox *>())
                allChecked = allChecked && box->isChecked();
            EXPECT_TRUE(allChecked) << "the first run offers every section";
            click(child<QCheckBox>(sections, QStringLiteral("chkMarketing")));
            click(child<QCheckBox>(sections, QStringLiteral("chkGroups")));
            click(child<QPushButton>(sections, QStringLiteral("btnOK")));
        });
    });
    choose(*day.main, {QStringLiteral("Reports"), QStringLiteral("Profile Reports"), QStringLiteral("Lists"),
                       QStringLiteral("Detailed")});
    QWidget *report = waitForShown(QStringLiteral("fmProfDetailRep"));
    ASSERT_NE(report, nullptr);
    auto *window = qobject_cast<QMdiSubWindow *>(report->parentWidget());
    ASSERT_NE(window, nullptr) << "the report opens in the main window's area";
    EXPECT_EQ(report->windowTitle(), QStringLiteral("Profile Detail Report"));
    EXPECT_EQ(storedSection(QStringLiteral("PRINTMARKETING")), QStringLiteral("N"));
    EXPECT_EQ(storedSection(QStringLiteral("PRINTGROUPS")), QStringLiteral("N"));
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
    EXPECT_FALSE(text.contains(QStringLiteral("Marketing Information"))) << text.toStdString();

    click(child<QToolButton>(report, QStringLiteral("SBDone")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmProfDetailRep")));
}
