// The agent keeps At A Glance open: a right click on its header switches it to the week and back, the mouse
// wheel over the week steps to the next day and back (the to-do panel naming the day chosen), and the Delete
// key on the to-do list deletes the to-do she added from it, after the question.

#include "agentsday.h"

#include "util/stringfuncs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWheelEvent>

using namespace journey;

namespace {

const QString GlanceToDo = QStringLiteral("Ask the hotel for a late check-out");

// Right-clicks `widget` and chooses `caption` of the menu that pops up, as a user does.
void chooseFromGlanceMenu(QWidget *widget, const QString &caption)
{
    bool chosen = false;
    auto *timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, caption, &chosen] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || !menu->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        for (QAction *action : menu->actions())
            if (action->text() == caption) {
                menu->setActiveAction(action);
                QTest::keyClick(menu, Qt::Key_Return);
                chosen = true;
                return;
            }
        menu->close();
    });
    timer->start();
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4), widget->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(widget, &rightClick);
    EXPECT_TRUE(waitUntil([&chosen] { return chosen; })) << "the menu offers \"" << caption.toStdString() << '"';
}

// One notch of the mouse wheel over `viewport`, towards the user when `towardsUser`.
void turnGlanceWheel(QWidget *viewport, bool towardsUser)
{
    const QPointF at = QRectF(viewport->rect()).center();
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, towardsUser ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

/// The week view's to-do title: the list runs to the Sunday ending the chosen day's week.
QString weekToDoTitle(const QDate &day)
{
    const QDate sunday = day.addDays(7 - day.dayOfWeek());
    return QStringLiteral("Timeless Reminders  (") + QLocale().toString(sunday, StringFuncs::ShortDateFormat()) + u')';
}

} // namespace

TEST_F(Journey, at_a_glance_switches_views_from_its_menu_steps_days_with_the_wheel_and_deletes_a_to_do_with_delete)
{
    Day day(AgentLogin, AgentFirstPassword);
    choose(*day.main, {QStringLiteral("Windows"), QStringLiteral("At A Glance")});
    QWidget *glance = waitForShown(QStringLiteral("fmAtAGlance"));
    ASSERT_NE(glance, nullptr) << day.messages.seen().join(u'\n').toStdString();

    // A to-do of today, added from the window itself.
    click(child<QAbstractButton>(glance, QStringLiteral("btnRem2")));
    QWidget *window = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    activate(window);
    pickProfile(child<QLineEdit>(window, QStringLiteral("edProfile")), Client.lastName.left(4));
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), GlanceToDo);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    ASSERT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << day.messages.seen().join(u'\n').toStdString();
    const QVariant activityNo = value(QStringLiteral("select ACTIVITYNO from ACTIVITY where USERNAME = :AGENT and "
                                                     "ISTODO = 'Y' and cast(REMARKS as varchar(200)) = :REMARKS"),
                                      {{QStringLiteral("AGENT"), AgentLogin}, {QStringLiteral("REMARKS"), GlanceToDo}});
    ASSERT_TRUE(activityNo.isValid());
    activate(glance);
    auto *toDos = child<QTreeWidget>(glance, QStringLiteral("lvToDo"));
    ASSERT_GE(waitForRow(toDos, GlanceToDo), 0);

    // The header's menu shows the week.
    auto *header = child<QLabel>(glance, QStringLiteral("lbHeader"));
    chooseFromGlanceMenu(header, QStringLiteral("Week at a Glance"));
    EXPECT_TRUE(child<QAbstractButton>(glance, QStringLiteral("btnWeekGlance"))->isChecked());
    auto *calendar = child<QCalendarWidget>(glance, QStringLiteral("fcMiniCalendar"));
    auto *panel = child<QGroupBox>(glance, QStringLiteral("pnToDo"));
    const QDate today = calendar->selectedDate();
    EXPECT_EQ(panel->title(), weekToDoTitle(today));

    // The wheel over the week goes a day on and back; the panel names the Sunday of the day's week.
    auto *week = child<QTableWidget>(glance, QStringLiteral("wvWeekGlance"));
    turnGlanceWheel(week->viewport(), true);
    EXPECT_EQ(calendar->selectedDate(), today.addDays(1));
    EXPECT_EQ(panel->title(), weekToDoTitle(today.addDays(1)));
    settle(); // the today panel's new date laid out
    screenshot(glance, QStringLiteral("at_a_glance_week_a_day_on"));
    turnGlanceWheel(week->viewport(), false);
    EXPECT_EQ(calendar->selectedDate(), today);

    chooseFromGlanceMenu(header, QStringLiteral("Day at a Glance"));
    EXPECT_TRUE(child<QAbstractButton>(glance, QStringLiteral("btnDayGlance"))->isChecked());

    // Delete on the to-do list asks, and Yes deletes the to-do.
    day.messages.answerWith(QStringLiteral("Delete selected To Do Item?"), QMessageBox::Yes);
    const int row = waitForRow(toDos, GlanceToDo);
    ASSERT_GE(row, 0);
    clickRow(toDos, row);
    QTest::keyClick(toDos, Qt::Key_Delete);
    EXPECT_TRUE(day.messages.waitFor(QStringLiteral("Delete selected To Do Item?")));
    EXPECT_TRUE(waitUntil([&] { return rowHolding(toDos, GlanceToDo) < 0; }));
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ACTIVITYNO = :NO"),
                    {{QStringLiteral("NO"), activityNo}})
                  .toInt(),
              0);

    click(child<QAbstractButton>(glance, QStringLiteral("btnClose")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmAtAGlance")));
}
