// The workstation settings from the main menu: "Workstation Defaults > Environment" shows the administrator's
// settings of this workstation; she has the alarms checked every seven minutes and her e-mail sent by SMTP over
// SSL, which the settings file then holds; on a second visit she finds them again and turns the alarms off,
// which the status bar shows at once, and on a third puts the agency's alarms and her own e-mail back.

#include "agentsday.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>

using namespace journey;

namespace {

const QStringList EnvironmentMenu{QStringLiteral("Workstation Defaults"), QStringLiteral("Environment")};
const QString AdminWorkstation = QStringLiteral("SOFTWARE\\VELOR\\KSPLUS\\LOGINNAME\\ADMIN\\WORKSTATION");

// A value of the administrator's workstation settings as the settings file holds it, numbers as digits.
QString written(const QString &section, const QString &name)
{
    return userSetting(AdminWorkstation + u'\\' + section, name);
}

QString alarmPane(const QMainWindow &main)
{
    const auto *pane = main.findChild<QLabel *>(QStringLiteral("spAlarmType"));
    return pane ? pane->text() : QStringLiteral("<no pane>");
}

// What the dialog showed when it opened: the first page, the alarm choice and minutes, the e-mail client and port.
struct Shown
{
    QString page;
    QString alarms;
    int minutes = 0;
    QString client;
    QString port;
};

Shown shownBy(QWidget *dialog)
{
    auto *pages = child<QTabWidget>(dialog, QStringLiteral("PageControl1"));
    return {pages->tabText(pages->currentIndex()),
            child<QComboBox>(dialog, QStringLiteral("cbReminderAlarmSettings"))->currentText(),
            child<QSpinBox>(dialog, QStringLiteral("edPollInterval"))->value(),
            child<QComboBox>(dialog, QStringLiteral("cbEmailClient"))->currentText(),
            child<QLineEdit>(dialog, QStringLiteral("edSMTPPort"))->text()};
}

// Opens "Environment" from the menu, lets `act` work in it and waits until it is gone.
bool visitEnvironment(const QMainWindow &main, std::function<void(QWidget *dialog)> act)
{
    whenDialog(QStringLiteral("fmEnvironment"), std::move(act));
    choose(main, EnvironmentMenu);
    return waitForGone(QStringLiteral("fmEnvironment"));
}

} // namespace

TEST_F(Journey, the_environment_window_stores_the_workstations_alarm_and_email_settings_and_shows_them_again)
{
    Day day;
    const QString paneBefore = alarmPane(*day.main);
    Shown first;
    ASSERT_TRUE(visitEnvironment(*day.main, [&](QWidget *dialog) {
        first = shownBy(dialog);
        screenshot(dialog, QStringLiteral("environment_general_options"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbReminderAlarmSettings")),
                   QStringLiteral("Check for alarms every..."));
        auto *minutes = child<QSpinBox>(dialog, QStringLiteral("edPollInterval"));
        EXPECT_TRUE(minutes->isVisible());
        minutes->selectAll();
        typeInto(minutes, QStringLiteral("7"));
        auto *pages = child<QTabWidget>(dialog, QStringLiteral("PageControl1"));
        chooseTab(pages, QStringLiteral("E-mail Settings"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbEmailClient")), QStringLiteral("SMTP Client"));
        auto *port = child<QLineEdit>(dialog, QStringLiteral("edSMTPPort"));
        EXPECT_TRUE(port->isVisible());
        port->selectAll();
        typeInto(port, QStringLiteral("25"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSecConn")), QStringLiteral("SSL"));
        EXPECT_EQ(port->text(), QStringLiteral("465")) << "SSL proposes its port over the plain one";
        screenshot(dialog, QStringLiteral("environment_email_settings"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    })) << day.messages.seen().join(u'\n').toStdString();

    EXPECT_EQ(first.page, QStringLiteral("General Options"));
    EXPECT_TRUE(QFile::exists(userSettingsFile()));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS")), QStringLiteral("2"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN")), QStringLiteral("7"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("DEFEMAILTYPE")), QStringLiteral("S"));
    EXPECT_EQ(written(QStringLiteral("SMTP"), QStringLiteral("PORT")), QStringLiteral("465"));
    EXPECT_EQ(written(QStringLiteral("SMTP"), QStringLiteral("SMTPSSECCONN")), QStringLiteral("3"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("STRIPCRLFPNR")), QStringLiteral("0"));
    EXPECT_EQ(alarmPane(*day.main), QStringLiteral("Environment : Polling"));

    // The second visit shows what was stored; the alarms turned off show in the status bar at once.
    Shown second;
    ASSERT_TRUE(visitEnvironment(*day.main, [&](QWidget *dialog) {
        second = shownBy(dialog);
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbReminderAlarmSettings")), QStringLiteral("Disable Alarms"));
        EXPECT_FALSE(child<QSpinBox>(dialog, QStringLiteral("edPollInterval"))->isVisible());
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    }));
    EXPECT_EQ(second.alarms, QStringLiteral("Check for alarms every..."));
    EXPECT_EQ(second.minutes, 7);
    EXPECT_EQ(second.client, QStringLiteral("SMTP Client"));
    EXPECT_EQ(second.port, QStringLiteral("465"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS")), QStringLiteral("3"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMPOLLMIN")), QStringLiteral("7"))
        << "the minutes stay for the next time the workstation polls on its own";
    EXPECT_EQ(alarmPane(*day.main), QStringLiteral("Environment : Disabled"));

    // The third puts the agency's alarms and the user's own e-mail settings back.
    ASSERT_TRUE(visitEnvironment(*day.main, [&](QWidget *dialog) {
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbReminderAlarmSettings")),
                   QStringLiteral("Use Global Settings"));
        chooseTab(child<QTabWidget>(dialog, QStringLiteral("PageControl1")), QStringLiteral("E-mail Settings"));
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbSecConn")), QStringLiteral("<ignore>"));
        child<QLineEdit>(dialog, QStringLiteral("edSMTPPort"))->clear();
        chooseItem(child<QComboBox>(dialog, QStringLiteral("cbEmailClient")), QStringLiteral("<ignore>"));
        click(child<QPushButton>(dialog, QStringLiteral("btnOk")));
    }));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("REMINDERALARMSETTINGS")), QStringLiteral("0"));
    EXPECT_EQ(written(QStringLiteral("GLOBAL"), QStringLiteral("DEFEMAILTYPE")), QString());
    EXPECT_EQ(written(QStringLiteral("SMTP"), QStringLiteral("PORT")), QString());
    EXPECT_EQ(alarmPane(*day.main), paneBefore);
    EXPECT_EQ(day.messages.seen(), QStringList());
}
