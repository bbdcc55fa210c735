// The agent opens Windows > At A Glance, adds a timeless reminder from it, sees it listed among her to-do
// items once saved, and ticks it: Yes at the question completes it today in her name.

#include "agentsday.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeWidget>

using namespace journey;

namespace {

// Follows one to-do from the reminder window to the list, through the three views and on to its
// completion. These remarks are its key throughout: they are typed once, then used to find the row
// in the list and the record in ACTIVITY. The record's number is read while the to-do is still
// open, and the completion is later looked up by that number.
const QString ToDoRemarks = QStringLiteral("Send the visa forms to the consulate");

} // namespace

TEST_F(Journey, the_agent_completes_a_to_do_from_her_reminders_at_a_glance)
{
    Day day(AgentLogin, AgentFirstPassword);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("At A Glance")});
    QWidget *glance = waitForShown(QStringLiteral("fmAtAGlance"));
    ASSERT_NE(glance, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(child<QAbstractButton>(glance, QStringLiteral("btnDayGlance"))->isChecked());
    EXPECT_TRUE(child<QGroupBox>(glance, QStringLiteral("pnToDo"))->title().startsWith(QStringLiteral("Timeless Reminders  (")));
    screenshot(glance, QStringLiteral("at_a_glance_day"));

    // Add Timeless Reminder opens the reminder window with To Do ticked.
    click(child<QAbstractButton>(glance, QStringLiteral("btnRem2")));
    QWidget *window = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    EXPECT_TRUE(child<QAbstractButton>(window, QStringLiteral("ckToDo"))->isChecked());
    activate(window);
    pickProfile(child<QLineEdit>(window, QStringLiteral("edProfile")), Client.lastName.left(4));
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), ToDoRemarks);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << day.messages.seen().join(u'\n').toStdString();

    // The saved reminder is listed at once.
    auto *toDos = child<QTreeWidget>(glance, QStringLiteral("lvToDo"));
    // The reminder window was the active one until it closed, so the glance window is made active
    // again before its list is used.
    activate(glance);
    const int row = waitForRow(toDos, ToDoRemarks);
    ASSERT_GE(row, 0) << day.messages.seen().join(u'\n').toStdString();
    // The row number is used as a top level index, which holds because the to-dos are looked up as
    // a flat list.
    EXPECT_TRUE(toDos->topLevelItem(row)->text(0).contains(QStringLiteral("** ") + Client.lastName));
    EXPECT_TRUE(child<QLabel>(glance, QStringLiteral("lbHeader"))->text().contains(QStringLiteral("Timeless Reminders")));
    // REMARKS is cast to a plain varchar so that it can be compared with the bound text. The
    // conditions on agent and ISTODO also show that the to-do was stored under her login.
    const QVariant activityNo = value(QStringLiteral("select ACTIVITYNO from ACTIVITY where USERNAME = :AGENT and "
                                                     "ISTODO = 'Y' and cast(REMARKS as varchar(200)) = :REMARKS"),
                                      {{QStringLiteral("AGENT"), AgentLogin}, {QStringLiteral("REMARKS"), ToDoRemarks}});
    ASSERT_TRUE(activityNo.isValid());

    // The to-do has no fixed day, so the week and the month must list it too. mid(3) drops "btn"
    // for the picture's name: btnWeekGlance gives at_a_glance_WeekGlance.
    for (const char *mode : {"btnWeekGlance", "btnMonthGlance"}) {
        click(child<QAbstractButton>(glance, QLatin1String(mode)));
        EXPECT_GE(waitForRow(toDos, ToDoRemarks), 0) << mode;
        screenshot(glance, QStringLiteral("at_a_glance_") + QLatin1String(mode).mid(3));
    }
    click(child<QAbstractButton>(glance, QStringLiteral("btnDayGlance")));

    // Ticking it asks; Yes completes it today in her name and takes it off the list.
    day.messages.answerWith(QStringLiteral("Complete the To Do item for today?"), QMessageBox::Yes);
    // The row is looked up again because the list may have been refilled while the views were
    // switched.
    const int shown = waitForRow(toDos, ToDoRemarks);
    ASSERT_GE(shown, 0);
    clickRow(toDos, shown);
    // Space toggles the check box of the current item in a Qt item view, so the row is clicked
    // first to make it current.
    QTest::keyClick(toDos->viewport(), Qt::Key_Space);
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Complete the To Do item for today?")));
    EXPECT_TRUE(waitUntil([&] { return rowHolding(toDos, ToDoRemarks) < 0; }));
    const QList<QVariantList> completed =
        rows(QStringLiteral("select COMPLETIONDATE, COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = :NO"),
             {{QStringLiteral("NO"), activityNo}});
    // Exactly one completion is expected; a second row would mean that one tick was recorded
    // twice.
    ASSERT_EQ(completed.size(), 1);
    EXPECT_EQ(completed[0][0].toDate(), QDate::currentDate());
    EXPECT_EQ(completed[0][1].toString(), AgentLogin);
}
