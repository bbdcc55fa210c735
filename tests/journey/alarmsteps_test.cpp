// The administrator's due reminders ring in the alarm window after her login: she snoozes one for four
// days, dismisses the other, and opens the window again from the Windows menu.

#include "agentsday.h"

#include <QDateTime>
#include <QLabel>
#include <QTimeZone>

using namespace journey;

namespace {

const QString AirFrance = QStringLiteral("Call Air France about the group fare");
const QString Hotel = QStringLiteral("Confirm the hotel block in Lisbon");

QVariant alarmColumn(const char *column, const QString &subject)
{
    return value(QStringLiteral("select t.%1 from ACTDATETIME t join ACTIVITY a on a.ACTIVITYNO = t.ACTIVITY_LINKNO "
                                "where a.SUBJECT = :SUBJECT")
                     .arg(QString::fromLatin1(column)),
                 {{QStringLiteral("SUBJECT"), subject}});
}

} // namespace

TEST_F(Journey, the_due_reminders_ring_in_the_alarm_window_and_are_snoozed_or_dismissed)
{
    HomeInUse home;
    // The reminder of the step before still rings; a second one rang five minutes ago.
    seedReminder(AdminLogin, Hotel, 5);
    Day day;
    QWidget *alarms = waitForShown(QStringLiteral("fmActiveAlarms"), 15000);
    ASSERT_NE(alarms, nullptr) << "the alarm window comes up by itself with the due alarms";
    auto *grid = child<QAbstractItemView>(alarms, QStringLiteral("gActiveAlarms"));
    ASSERT_NE(grid, nullptr);
    ASSERT_GE(waitForRow(grid, AirFrance), 0);
    const int hotel = waitForRow(grid, Hotel);
    ASSERT_GE(hotel, 0);
    EXPECT_TRUE(cellOf(grid, hotel, QStringLiteral("Due in")).startsWith(QStringLiteral("Overdue ")))
        << cellOf(grid, hotel, QStringLiteral("Due in")).toStdString();
    EXPECT_EQ(child<QLabel>(alarms, QStringLiteral("lblAlarmCount"))->text(), QStringLiteral("2"));
    EXPECT_EQ(alarms->windowTitle(), QStringLiteral("2 Kestrovane Alarms"));
    auto *pane = day.main->findChild<QLabel *>(QStringLiteral("pnAlarms"));
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->text(), QStringLiteral("2 Alarms"));
    screenshot(alarms, QStringLiteral("alarm window"));

    // Snoozed for four days, the Air France alarm leaves the list; the box goes back to five minutes.
    clickRow(grid, rowHolding(grid, AirFrance));
    auto *interval = child<QComboBox>(alarms, QStringLiteral("cbSnoozeInterval"));
    chooseItem(interval, QStringLiteral("4 days"));
    const QDateTime snoozedAt = QDateTime::currentDateTimeUtc();
    click(button(alarms, QStringLiteral("Snooze")));
    EXPECT_TRUE(waitUntil([grid] { return grid->model()->rowCount() == 1; }));
    EXPECT_EQ(interval->currentText(), QStringLiteral("5 minutes"));
    EXPECT_TRUE(alarms->isVisible());
    QDateTime ringsAgain = alarmColumn("ALARMDATETIME", AirFrance).toDateTime();
    ringsAgain = QDateTime(ringsAgain.date(), ringsAgain.time(), QTimeZone::utc());
    EXPECT_LE(qAbs(snoozedAt.addDays(4).secsTo(ringsAgain)), 120) << ringsAgain.toString(Qt::ISODate).toStdString();

    // Dismissing the last alarm hides the window and clears the count.
    clickRow(grid, rowHolding(grid, Hotel));
    click(button(alarms, QStringLiteral("Dismiss")));
    EXPECT_TRUE(waitUntil([alarms] { return !alarms->isVisible(); }));
    EXPECT_TRUE(alarmColumn("ALARMMINOFFSET", Hotel).isNull());
    EXPECT_TRUE(waitUntil([pane] { return pane->text() == QLatin1String("0 Alarms"); })) << pane->text().toStdString();

    // Windows -> Alarms checks again and shows the window, now empty.
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("Alarms")});
    EXPECT_TRUE(waitUntil([alarms] { return alarms->isVisible(); }));
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(alarms, QStringLiteral("lblAlarmCount"))->text(), QStringLiteral("0"));
    alarms->close();
    EXPECT_TRUE(waitUntil([alarms] { return !alarms->isVisible(); })) << "closing only hides the window";
    EXPECT_EQ(day.messages.seen(), QStringList());
}
