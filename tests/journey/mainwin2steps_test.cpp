// What the main window does for the logged-in user without being asked: it counts her due reminders in the
// status bar, opens a supplier's web site on the Internet tab, and shows the agency bulletin as the
// administrator changes it.

#include "agentsday.h"

#include <QDateTime>
#include <QCheckBox>
#include <QLabel>
#include <QTextBrowser>
#include <QTime>

using namespace journey;

namespace {

// The web site of the airline the agent entered.
const QString VendorSite = QStringLiteral("https://www.airfrance.example/");

} // namespace

// The administrator's reminder rang a while ago: after her login the status bar counts it among her alarms.
TEST_F(Journey, the_status_bar_counts_the_due_reminders_after_the_login)
{
    HomeInUse home;
    // The reminder window comes with the activity windows; until then the reminder is saved as that window
    // saves it, before the day's program starts.
    seedReminder(AdminLogin, QStringLiteral("Call Air France about the group fare"), 30);
    Day day;
    auto *pane = day.main->findChild<QLabel *>(QStringLiteral("pnAlarms"));
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(waitUntil([pane] { return pane->text() == QLatin1String("1 Alarms"); }, 10000)) << pane->text().toStdString();
    auto *indicator = day.main->findChild<QLabel *>(QStringLiteral("pnAlarmsGlyph"));
    ASSERT_NE(indicator, nullptr);
    EXPECT_TRUE(indicator->isVisible()) << "the alarm indicator shows beside the count";
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The agent gives the airline its web site on the profile window's Communications tab; its Website button
// opens the site on the Internet tab of the Query Manager.
TEST_F(Journey, the_vendors_website_opens_on_the_internet_tab)
{
    Day day(AgentLogin, AgentFirstPassword);
    QWidget *manager = profileManager();
    ASSERT_NE(manager, nullptr);
    chooseTab(child<QTabWidget>(manager, QStringLiteral("pcFilterLevels")), QStringLiteral("Level 1"));
    auto *fields = child<QComboBox>(manager, QStringLiteral("cbProfFields1"));
    chooseItem(fields, QStringLiteral("Profile Name/Company"));
    typeInto(child<QLineEdit>(manager, QStringLiteral("edProfField1")), VendorName.left(5));
    auto *results = child<QAbstractItemView>(manager, QStringLiteral("gResults"));
    const int row = waitForRow(results, VendorName);
    ASSERT_GE(row, 0) << "the vendor is found by its name";
    clickRow(results, row);
    click(button(day.main, QStringLiteral("Go To")));
    QWidget *vendor = waitForShown(QStringLiteral("fmProfileDSP"));
    ASSERT_NE(vendor, nullptr) << day.messages.seen().join(u'\n').toStdString();

    chooseTab(child<QTabWidget>(vendor, QStringLiteral("pcNotebook")), QStringLiteral("Communications"));
    QWidget *communications = waitForShown(QStringLiteral("frProfCommunications"));
    ASSERT_NE(communications, nullptr);
    whenDialog(QStringLiteral("fmCommunEntry"), [](QWidget *entry) {
        chooseItem(child<QComboBox>(entry, QStringLiteral("cbType")), QStringLiteral("Web Site"));
        typeInto(child<QWidget>(entry, QStringLiteral("edEntry")), VendorSite);
        auto *primary = child<QCheckBox>(entry, QStringLiteral("chPrimary"));
        if (primary && !primary->isChecked())
            click(primary);
        click(child<QAbstractButton>(entry, QStringLiteral("btnOk")));
    });
    click(child<QAbstractButton>(communications, QStringLiteral("btnAdd")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmCommunEntry")));
    click(child<QAbstractButton>(vendor, QStringLiteral("btnApply")));
    EXPECT_EQ(day.messages.seen(), QStringList());
    EXPECT_EQ(value(QStringLiteral("select c.COMMVALUE from COMMUNICATION c join PROFILE p on p.PROFILENO = "
                                   "c.PROFILE_LINKNO where p.NAME = :NAME and c.COMMTYPE_LINKNO = 4 and c.ISPRIMARY = 'Y'"),
                    {{QStringLiteral("NAME"), VendorName}})
                  .toString(),
              VendorSite);

    click(child<QAbstractButton>(vendor, QStringLiteral("btnLaunchWebsite")));
    auto *pages = qobject_cast<QTabWidget *>(waitForShown(QStringLiteral("pcMain")));
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(waitUntil([pages] { return pages->currentWidget()->objectName() == QLatin1String("tabInternet"); }))
        << pages->currentWidget()->objectName().toStdString();
    auto *address = child<QComboBox>(pages->window(), QStringLiteral("cbInternetAddr"));
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->currentText(), VendorSite);
    screenshot(day.main, QStringLiteral("19_vendor_website"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}

// The administrator changes the agency bulletin while the dashboard shows it; on the dashboard's next
// refresh, a minute later at most, the new text shows.
TEST_F(Journey, the_dashboard_shows_the_bulletin_as_the_administrator_changes_it)
{
    Day day;
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Dashboard")});
    auto *bulletin = qobject_cast<QTextBrowser *>(waitForShown(QStringLiteral("wbBulletin")));
    ASSERT_NE(bulletin, nullptr);
    const QString before = bulletin->toPlainText();
    // The dashboard settings window comes with its own issue; meanwhile the bulletin is saved as that window
    // saves it, from another workstation: the text with the time of the save by that workstation's clock.
    const QString news = QStringLiteral("Cruise seminar on Friday at %1").arg(QTime::currentTime().toString(u"hh:mm:ss"));
    ASSERT_NE(before, news);
    execute(QStringLiteral("update or insert into DASHSETTINGS (DASHSETTINGSNO, AGENCYBULLETIN, MODIFYDATETIME, "
                           "AGENCY_LINKNO) values (1, :TEXT, :SAVED, 1) matching (DASHSETTINGSNO)"),
            {{QStringLiteral("TEXT"), QStringLiteral("<h3>Agency news</h3><p>%1</p>").arg(news)},
             {QStringLiteral("SAVED"), QDateTime::currentDateTime()}});
    EXPECT_TRUE(waitUntil([&] { return bulletin->toPlainText().contains(news); }, 75000)) << bulletin->toPlainText().toStdString();
    screenshot(day.main, QStringLiteral("20_dashboard_bulletin"));
    EXPECT_EQ(day.messages.seen(), QStringList());
}
