/*
 * Drives the at-a-glance window over reminders seeded in a database and checks both what it shows
 * and what it stores. A test usually seeds rows, calls open(), acts through a widget or a method
 * of the window, and then compares the lists, titles and colours or reads the row back with SQL.
 * The window's questions go to a recording presenter, which answers them from a field the test can
 * set and keeps their texts. Two further groups check the date, text and ordering rules without a
 * window, and the calendar e-mail against a local SMTP server.
 */
#include "features/activities/client/ataglanceitems.h"
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/activities/ui/tfmataglance.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmactivityclient.h"
#include "common/loopbacksmtpserver.h"

#include "ui/recordingmessagepresenter.h"

#include <QCalendarWidget>
#include <QContextMenuEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QWheelEvent>
#include <QGroupBox>
#include <QJsonArray>
#include <QLabel>
#include <QMimeData>
#include <QTableWidget>
#include <QTreeWidget>
#include <QDropEvent>
#include <QApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

/// The at-a-glance window of AGENT1 (New York time) over reminders seeded around today.
class AtAGlanceTest : public ActivityOpeningFixture
{
protected:
    // The date in the login's zone, not the UTC date: late in a New York evening UTC is already a
    // day further.
    static QDate today() { return TimeZoneUtils::UTCToLocal(QDateTime::currentDateTimeUtc()).date(); }

    // Writes the date and time as they stand, without conversion. A caller that wants UTC must
    // convert first.
    static QString stamp(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

    /// A timed reminder at `local` (stored in UTC).
    static void seedTimed(qint64 activityNo, const QDateTime &local, int priority = 1)
    {
        // The time is converted before it is written, so a reminder at 9:00 in New York is stored
        // as 13:00 or 14:00, depending on daylight saving.
        seedActivity(activityNo, 0, "AGENT1", stamp(TimeZoneUtils::LocalToUTC(local)));
        setPriority(activityNo, priority);
    }

    // A to-do has a day but no time. Its date is stored bare and must not go through LocalToUTC,
    // or it could land on another day.
    static void seedToDo(qint64 activityNo, const QDate &date, int priority, const QString &remarks = {})
    {
        // The "Y" marks the row as a to-do.
        seedActivity(activityNo, 0, "AGENT1", date.toString(Qt::ISODate), "Y");
        setPriority(activityNo, priority);
        if (!remarks.isEmpty())
            run(QStringLiteral("update ACTIVITY set REMARKS = '%1' where ACTIVITYNO = %2").arg(remarks).arg(activityNo));
    }

    static void setPriority(qint64 activityNo, int priority)
    {
        run(QStringLiteral("update ACTIVITY set PRIORITY = %1 where ACTIVITYNO = %2").arg(priority).arg(activityNo));
    }

    // Reads the database rather than the window, so it proves that a change was saved. The result
    // has the form of stamp() and compares as text.
    static QString storedDate(qint64 activityNo)
    {
        return stamp(value(QStringLiteral("select ACTDATETIME from ACTDATETIME where ACTIVITY_LINKNO = %1")
                               .arg(activityNo))
                         .toDateTime());
    }

    // Opens the window over what has been seeded so far; rows added later appear after a refresh.
    // It is given a fixed size and shown because the drop, wheel and layout tests need real cell
    // positions.
    void open()
    {
        glance = std::make_unique<TfmAtAGlance>(m_manager.get(), login);
        glance->resize(1000, 700);
        glance->show();
    }

    // The position of the activity in the window's list at this moment, or -1 when it isn't there.
    // Look it up again after anything that reloads the list.
    int itemIndex(qint64 activityNo) const
    {
        for (int i = 0; i < glance->Items().size(); ++i)
            if (glance->Items().at(i).activityNo == activityNo)
                return i;
        return -1;
    }

    // The activity numbers in the order shown, read from the third column.
    QStringList listedToDos() const
    {
        QStringList listed;
        for (int row = 0; row < glance->lvToDo->topLevelItemCount(); ++row)
            listed << glance->lvToDo->topLevelItem(row)->text(2);
        return listed;
    }

    void TearDown() override
    {
        // The window was built on the fixture's connection and login, so it goes before the base
        // class tears down.
        glance.reset();
        ActivityOpeningFixture::TearDown();
    }

    // Set `answer` before an action and read `questions` and `errors` after it. Questions pile up
    // until cleared. Declared before the window, so it is destroyed after it.
    RecordingMessagePresenter messages;
    std::unique_ptr<TfmAtAGlance> glance;
};

TEST_F(AtAGlanceTest, shows_the_days_reminders_and_every_open_to_do_up_to_it_in_priority_order)
{
    // Long enough to pass the limit on a to-do's text, which the checks below put at 250
    // characters.
    const QString longRemarks = QString(300, u'x');
    // The seeds are picked so that age and priority disagree: 102 is the oldest but has priority
    // 2, so it must come last, after 104 with 0 and 105 with 1.
    seedTimed(101, QDateTime(today(), QTime(9, 0)), 1);
    seedToDo(102, today().addDays(-35), 2);
    seedToDo(103, today(), 0);
    // 103 is due today at the highest priority, so only its completion can keep it off the list.
    run("update ACTDATETIME set COMPLETIONDATE = current_date, COMPLETEAGENT = 'AGENT1' where ACTIVITY_LINKNO = 103");
    seedToDo(104, today().addDays(-1), 0, longRemarks);
    seedToDo(105, today(), 1);
    seedTimed(106, QDateTime(today().addDays(1), QTime(10, 0)), 0);
    open();

    EXPECT_EQ(glance->ActionDisplay(), GlanceMode::Day);
    // Last month's open to-do stays; the completed one and tomorrow's reminder are not there.
    EXPECT_EQ(listedToDos(), (QStringList{"104", "105", "102"}));
    EXPECT_EQ(itemIndex(103), -1);
    EXPECT_EQ(itemIndex(106), -1);
    const QTreeWidgetItem *cut = glance->lvToDo->topLevelItem(0);
    // 250 characters of text and three dots.
    EXPECT_EQ(cut->text(0).size(), 253);
    EXPECT_TRUE(cut->text(0).endsWith(QStringLiteral("xxx...")));
    EXPECT_TRUE(cut->text(0).contains(QStringLiteral("** Smith, Anna ** Final payment")));
    EXPECT_FALSE(glance->lvToDo->topLevelItem(2)->icon(0).isNull());
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->checkState(0), Qt::Unchecked);

    // The time was stored in UTC and must come back as 9:00 local. Blue belongs to priority 1.
    const GlanceItem &timed = glance->Items().at(itemIndex(101));
    EXPECT_EQ(timed.colour, Qt::blue);
    EXPECT_EQ(timed.when.date(), today());
    EXPECT_EQ(timed.when.time(), QTime(9, 0));
    EXPECT_EQ(timed.text, QStringLiteral("9:00 AM ** Smith, Anna ** Final payment"));
    EXPECT_EQ(glance->Items().at(itemIndex(102)).colour, Qt::gray);
    // The day view has four rows an hour, so 9:00 is row 36.
    const QTableWidgetItem *nine = glance->dvDayGlance->item(9 * 4, 0);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->text(), timed.text);
    // 101 is the scheduled one; 102, 104 and 105 are the timeless ones. The completed 103 is not
    // counted.
    EXPECT_EQ(glance->lbHeader->text(), QStringLiteral("(1 Scheduled Reminders\n3 Timeless Reminders)"));

    // The week lists the to-dos up to its Sunday, which the panel names; the month names its first day.
    glance->SetActionDisplay(GlanceMode::Week);
    // dayOfWeek() runs from 1 for Monday to 7 for Sunday: a Wednesday adds 4 days, a Sunday none.
    const QDate sunday = today().addDays(7 - today().dayOfWeek());
    // Asking for the title in Day mode prints exactly the date given, which lets the test name the
    // Sunday itself.
    EXPECT_EQ(glance->pnToDo->title(), AtAGlance::ToDoPanelTitle(GlanceMode::Day, sunday));
    // Tomorrow belongs to the week shown except when today is a Sunday, so the expectation follows
    // the day of the run.
    EXPECT_EQ(itemIndex(106) >= 0, sunday >= today().addDays(1));
    glance->SetActionDisplay(GlanceMode::Month);
    EXPECT_EQ(glance->pnToDo->title(),
              AtAGlance::ToDoPanelTitle(GlanceMode::Day, QDate(today().year(), today().month(), 1)));
    EXPECT_TRUE(glance->pnToDo->title().startsWith(QStringLiteral("Timeless Reminders  (")));
}

TEST_F(AtAGlanceTest, a_moved_reminder_keeps_its_local_time_in_utc_and_a_to_do_its_bare_date)
{
    // A local time; it is converted to UTC for each comparison with the database.
    const QDateTime nine(today(), QTime(9, 0));
    seedTimed(201, nine);
    seedToDo(202, today(), 1);
    open();

    // Its own day asks nothing and changes nothing.
    EXPECT_FALSE(glance->MoveItem(itemIndex(201), today()));
    // A move to the same day is turned down before anything is asked.
    EXPECT_TRUE(messages.questions.isEmpty());

    messages.answer = QMessageBox::No;
    EXPECT_FALSE(glance->MoveItem(itemIndex(201), today().addDays(1)));
    // After No the stored time must still be the old one.
    EXPECT_EQ(storedDate(201), stamp(TimeZoneUtils::LocalToUTC(nine)));

    messages.answer = QMessageBox::Yes;
    // Removes the question that was answered No, so that the comparison below sees one text only.
    messages.questions.clear();
    // The local hour is what stays. Should the clocks change between the two days, the stored UTC
    // hour differs while the reminder remains at 9:00.
    const QDateTime tomorrowNine(today().addDays(1), QTime(9, 0));
    EXPECT_TRUE(glance->MoveItem(itemIndex(201), today().addDays(1)));
    EXPECT_EQ(messages.questions,
              QStringList{QStringLiteral("Smith, Anna: Move Reminder from ") + AtAGlance::ShortDateTime(nine)
                          + QStringLiteral(" to ") + AtAGlance::ShortDateTime(tomorrowNine) + u'?'});
    EXPECT_EQ(storedDate(201), stamp(TimeZoneUtils::LocalToUTC(tomorrowNine)));

    EXPECT_TRUE(glance->MoveItem(itemIndex(202), today().addDays(2)));
    // Stored as midnight of the new day without conversion. Midnight in New York turned into UTC
    // would show 4 or 5 o'clock.
    EXPECT_EQ(storedDate(202), stamp(QDateTime(today().addDays(2), QTime(0, 0))));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

// Setting the box in code takes the same path as a user's click, so the question comes up within
// setCheckState().
TEST_F(AtAGlanceTest, checking_a_to_do_completes_it_today_by_the_login_only_after_yes)
{
    seedToDo(301, today().addDays(-3), 1);
    open();
    ASSERT_EQ(listedToDos(), QStringList{"301"});

    messages.answer = QMessageBox::No;
    glance->lvToDo->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // Exactly one question: taking the tick back after No must not ask again.
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Complete the To Do item for today?")});
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->checkState(0), Qt::Unchecked);
    // The database must be untouched as well, not just the box.
    EXPECT_TRUE(value("select COMPLETIONDATE from ACTDATETIME where ACTIVITY_LINKNO = 301").isNull());

    messages.answer = QMessageBox::Yes;
    glance->lvToDo->topLevelItem(0)->setCheckState(0, Qt::Checked);
    // A completed to-do leaves the list at once.
    EXPECT_EQ(glance->lvToDo->topLevelItemCount(), 0);
    // The completion date is the login's local day, not the day the to-do was due, which was three
    // days earlier.
    EXPECT_EQ(value("select COMPLETIONDATE from ACTDATETIME where ACTIVITY_LINKNO = 301").toDate(), today());
    EXPECT_EQ(value("select COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = 301").toString(),
              QStringLiteral("AGENT1"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(AtAGlanceTest, without_write_access_there_are_no_check_boxes_and_no_moves)
{
    seedTimed(401, QDateTime(today(), QTime(9, 0)));
    seedToDo(402, today(), 1);
    // Set before the window opens, because the list decides on its check boxes while it is filled.
    login.SetAccess(TLoginSecurity::AccessKind::Reminder, TSecAccessTypes(TSecAccessType::atRead));
    open();

    ASSERT_EQ(listedToDos(), QStringList{"402"});
    // An invalid variant means that no box is drawn at all; an empty box would give Qt::Unchecked.
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->data(0, Qt::CheckStateRole), QVariant());
    EXPECT_FALSE(glance->MoveItem(itemIndex(401), today().addDays(1)));
    // The move is refused without a question, so the user isn't asked about something that can't
    // happen.
    EXPECT_TRUE(messages.questions.isEmpty());
}

/// Drops calendar item `index` on `target` of `view`, as a drag from another view ends there; answers whether it was taken.
bool dropOn(QAbstractItemView *view, const QPoint &target, int index)
{
    QMimeData data;
    // The payload is the item's index as decimal text under the window's own type.
    data.setData(TfmAtAGlance::ItemMimeType, QByteArray::number(index));
    // Qt sends an enter before a drop, and a target that refuses the enter gets no drop. The
    // events go to the viewport, whose coordinates the item rectangles use.
    QDragEnterEvent enter(target, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(target), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &drop);
    return drop.isAccepted();
}

TEST_F(AtAGlanceTest, a_reminder_dropped_on_another_day_of_the_week_moves_there_after_the_question)
{
    // The offset is 0 on a Monday and -6 on a Sunday, so the result is never after today.
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    seedTimed(801, QDateTime(monday, QTime(9, 0)));
    open();
    // Puts the window on a known day, so the rows of the week don't depend on the weekday of the
    // run.
    glance->SetDateDisplayed(monday);
    glance->SetActionDisplay(GlanceMode::Week);
    const int index = itemIndex(801);
    ASSERT_GE(index, 0);
    QTableWidget *week = glance->wvWeekGlance;
    // Row 0 of the first column is Monday.
    ASSERT_TRUE(week->item(0, 0)->text().contains(QStringLiteral("Final payment")));

    // Its own day asks nothing.
    EXPECT_FALSE(dropOn(week, week->visualItemRect(week->item(0, 0)).center(), index));
    EXPECT_TRUE(messages.questions.isEmpty());

    // Row 1 is Tuesday. The presenter's initial answer lets the move go ahead.
    EXPECT_TRUE(dropOn(week, week->visualItemRect(week->item(1, 0)).center(), index));
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_TRUE(messages.questions.front().startsWith(QStringLiteral("Smith, Anna: Move Reminder from ")));
    // The drop changes the day only; the time of 9:00 is kept.
    EXPECT_EQ(storedDate(801), stamp(TimeZoneUtils::LocalToUTC(QDateTime(monday.addDays(1), QTime(9, 0)))));
    EXPECT_TRUE(week->item(1, 0)->text().contains(QStringLiteral("Final payment")));
    EXPECT_FALSE(week->item(0, 0)->text().contains(QStringLiteral("Final payment")));

    // Without write access the drop is refused silently.
    login.SetAccess(TLoginSecurity::AccessKind::Reminder, TSecAccessTypes(TSecAccessType::atRead));
    // Row 3 is Thursday. The count of questions stays at 1 and the stored day at Tuesday.
    EXPECT_FALSE(dropOn(week, week->visualItemRect(week->item(3, 0)).center(), index));
    EXPECT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(storedDate(801), stamp(TimeZoneUtils::LocalToUTC(QDateTime(monday.addDays(1), QTime(9, 0)))));
}

TEST_F(AtAGlanceTest, a_reminder_of_the_day_dropped_on_the_small_calendar_moves_to_that_date)
{
    seedTimed(811, QDateTime(today(), QTime(9, 0)));
    open();
    // A day in the middle of the month that is not today, since a drop on its own day does
    // nothing.
    const int target = today().day() == 15 ? 16 : 15;
    // The object name Qt gives the table inside a QCalendarWidget, which has no public accessor.
    auto *days = glance->fcMiniCalendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(days, nullptr);
    QModelIndex cell;
    // The middle rows hold only days of the month shown.
    for (int row = 2; row < 5 && !cell.isValid(); ++row)
        for (int column = 0; column < days->model()->columnCount(); ++column)
            if (days->model()->index(row, column).data().toInt() == target)
                cell = days->model()->index(row, column);
    ASSERT_TRUE(cell.isValid());

    EXPECT_TRUE(dropOn(days, days->visualRect(cell).center(), itemIndex(811)));
    const QDate moved(today().year(), today().month(), target);
    EXPECT_EQ(storedDate(811), stamp(TimeZoneUtils::LocalToUTC(QDateTime(moved, QTime(9, 0)))));
    // Row 36 is the 9:00 row, which is left without an item.
    EXPECT_EQ(glance->dvDayGlance->item(9 * 4, 0), nullptr) << "it left the day shown";
}

TEST_F(AtAGlanceTest, deleting_a_to_do_asks_and_removes_the_activity)
{
    seedToDo(501, today(), 1);
    open();
    messages.answer = QMessageBox::Yes;
    // Takes the row in the list, not the activity number.
    glance->DeleteToDo(0);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete selected To Do Item?")});
    EXPECT_EQ(glance->lvToDo->topLevelItemCount(), 0);
    // The activity itself is gone, not merely marked as completed.
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 501").toInt(), 0);
}

/// Turns the mouse wheel one notch over `viewport`: towards the user when `towardsUser`.
void turnWheel(QWidget *viewport, bool towardsUser)
{
    const QPointF at = QRectF(viewport->rect()).center();
    // 120 units are one notch of an ordinary wheel. A negative value turns towards the user, which
    // scrolls down or goes on to the next day.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, towardsUser ? -120 : 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
}

/// A right click on `widget`, as the window system hands it over.
void rightClick(QWidget *widget)
{
    // The position lies just inside the corner. The event is sent to the widget directly, so
    // nothing that covers it can take the click.
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(2, 2), widget->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget, &click);
}

TEST_F(AtAGlanceTest, the_view_type_menu_of_the_header_today_panel_and_navigator_switches_and_refreshes)
{
    open();
    // Qt's own name for the bar with the month and year above the calendar.
    QWidget *navigator = glance->fcMiniCalendar->findChild<QWidget *>(QStringLiteral("qt_calendar_navigationbar"));
    ASSERT_NE(navigator, nullptr);
    QStringList captions;
    for (const QAction *action : glance->pmActViewTypes->actions())
        captions << action->text();
    EXPECT_EQ(captions, (QStringList{"Day at a Glance", "Week at a Glance", "Month at a Glance", "Refresh Glance"}));

    // Each click asks for a mode other than the current one: from Day to Week, then Month, then
    // back to Day. An action that did nothing would be noticed.
    const struct
    {
        QWidget *clicked;
        int action;
        GlanceMode mode;
    } clicks[] = {{glance->lbHeader, 1, GlanceMode::Week},
                  {glance->stTodayDate, 2, GlanceMode::Month},
                  {navigator, 0, GlanceMode::Day}};
    for (const auto &c : clicks) {
        SCOPED_TRACE(c.clicked->objectName().toStdString());
        rightClick(c.clicked);
        // The menu is shown without blocking, so the test carries on, triggers an action by its
        // place and hides the menu itself.
        ASSERT_TRUE(glance->pmActViewTypes->isVisible());
        glance->pmActViewTypes->actions().at(c.action)->trigger();
        glance->pmActViewTypes->hide();
        EXPECT_EQ(glance->ActionDisplay(), c.mode);
    }
    // The views keep menus of their own.
    glance->SetActionDisplay(GlanceMode::Week);
    // Clicked on the viewport, where the mouse lands on a grid; its own menu must open instead of
    // the shared one.
    rightClick(glance->wvWeekGlance->viewport());
    EXPECT_FALSE(glance->pmActViewTypes->isVisible());
    EXPECT_TRUE(glance->pmPeriodGlance->isVisible());
    glance->pmPeriodGlance->hide();

    // Refresh Glance reads what another window saved meanwhile.
    seedToDo(901, today(), 1);
    EXPECT_TRUE(listedToDos().isEmpty());
    rightClick(glance->lbHeader);
    glance->pmActViewTypes->actions().at(3)->trigger();
    glance->pmActViewTypes->hide();
    EXPECT_EQ(listedToDos(), QStringList{"901"});
}

TEST_F(AtAGlanceTest, maximized_in_a_narrow_main_window_the_today_panel_still_shows_its_whole_date)
{
    // As the main window shows it: maximized in its window area, here narrower than every button of the day.
    QMdiArea area;
    area.resize(760, 560);
    area.show();
    // Made with new because addSubWindow() hands it to the area, which deletes it at the end of
    // the test.
    auto *window = new TfmAtAGlance(m_manager.get(), login);
    QMdiSubWindow *frame = area.addSubWindow(window);
    frame->showMaximized();
    // A Wednesday in September, both long names, so a panel that is too narrow would cut the text.
    window->SetDateDisplayed(QDate(2026, 9, 30));
    // The new layout takes effect through posted events, so they must run before the width is
    // read.
    QApplication::processEvents();
    EXPECT_GE(window->stTodayDate->width(), window->stTodayDate->sizeHint().width())
        << window->stTodayDate->text().toStdString();
}

TEST_F(AtAGlanceTest, the_wheel_steps_the_calendars_a_day_and_the_day_view_a_row_and_the_caption_names_the_day)
{
    open();
    const QDate newYearsEve(2026, 12, 31); // a Thursday: its week ends on 3 January
    glance->SetDateDisplayed(newYearsEve);
    auto *miniDays = glance->fcMiniCalendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview"));
    ASSERT_NE(miniDays, nullptr);
    // Each view is paired with the mode in which it is tried. The small calendar appears twice,
    // since it works beside the day and the week.
    const struct
    {
        GlanceMode mode;
        QWidget *viewport;
    } views[] = {{GlanceMode::Day, miniDays->viewport()},
                 {GlanceMode::Week, glance->wvWeekGlance->viewport()},
                 {GlanceMode::Week, miniDays->viewport()},
                 {GlanceMode::Month, glance->fcMonthGlance->viewport()}};
    for (const auto &v : views) {
        SCOPED_TRACE(int(v.mode));
        glance->SetActionDisplay(v.mode);
        turnWheel(v.viewport, true);
        // From 31 December the wheel leads to 1 January, so the month and the year have to turn
        // over as well.
        EXPECT_EQ(glance->DateDisplayed(), newYearsEve.addDays(1));
        // The small calendar follows, whichever view the wheel was turned over.
        EXPECT_EQ(glance->fcMiniCalendar->selectedDate(), newYearsEve.addDays(1));
        // In Week mode both days name 3 January, as they share a week; in Month mode the title
        // goes from 1 December to 1 January.
        EXPECT_EQ(glance->pnToDo->title(), AtAGlance::ToDoPanelTitle(v.mode, newYearsEve.addDays(1)));
        // Turning back also returns to the starting day, so that each view begins from the same
        // date.
        turnWheel(v.viewport, false);
        EXPECT_EQ(glance->DateDisplayed(), newYearsEve);
        EXPECT_EQ(glance->pnToDo->title(), AtAGlance::ToDoPanelTitle(v.mode, newYearsEve));
    }
    // The selected day is the current cell of the week and the month, and a click there chooses the day.
    glance->SetActionDisplay(GlanceMode::Week);
    // Counted from Monday as row 0, Thursday is row 3.
    EXPECT_EQ(glance->wvWeekGlance->currentRow(), 3);
    // Row 5 is the Saturday, 2 January 2027.
    glance->wvWeekGlance->setCurrentCell(5, 0);
    // Gives any handling that was queued a chance to run before the date is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(glance->DateDisplayed(), QDate(2027, 1, 2));
    // The week's to-do list runs to its Sunday, which the title names.
    EXPECT_EQ(glance->pnToDo->title(), AtAGlance::ToDoPanelTitle(GlanceMode::Day, QDate(2027, 1, 3)));
    glance->SetActionDisplay(GlanceMode::Month);
    const QTableWidgetItem *current = glance->fcMonthGlance->currentItem();
    ASSERT_NE(current, nullptr);
    // Each cell of the month keeps its date under Qt::UserRole, so a cell can be told from one
    // with the same day number in a neighbouring month.
    EXPECT_EQ(current->data(Qt::UserRole).toDate(), QDate(2027, 1, 2));

    // Over the day view the wheel scrolls a row and leaves the day.
    glance->SetActionDisplay(GlanceMode::Day);
    QScrollBar *rows = glance->dvDayGlance->verticalScrollBar();
    // The starting row is remembered, not assumed. The steps below need a free row above it and
    // one below.
    const int top = rows->value();
    turnWheel(glance->dvDayGlance->viewport(), true);
    EXPECT_EQ(rows->value(), top + 1);
    turnWheel(glance->dvDayGlance->viewport(), false);
    turnWheel(glance->dvDayGlance->viewport(), false);
    // One notch down and two up end one row above the start.
    EXPECT_EQ(rows->value(), top - 1);
    // The same gesture that changes the day in the other views must leave it alone here.
    EXPECT_EQ(glance->DateDisplayed(), QDate(2027, 1, 2));
}

TEST_F(AtAGlanceTest, a_views_selected_cell_shows_the_highlight_colours_only_while_it_has_the_focus)
{
    open();
    glance->SetActionDisplay(GlanceMode::Week);
    glance->activateWindow();
    // A widget gets the keyboard focus only in an active window, so the test waits for the window
    // system.
    ASSERT_TRUE(QTest::qWaitForWindowActive(glance.get()));
    const QPalette &system = QApplication::palette();
    const QColor highlight = system.color(QPalette::Active, QPalette::Highlight);
    const QColor away = system.color(QPalette::Active, QPalette::Midlight);
    // If the two colours were equal, the comparisons below would pass whatever the view did.
    ASSERT_NE(highlight, away);
    QTableWidget *week = glance->wvWeekGlance;
    // Before the view has had the focus, its selected cell already shows the muted colour.
    EXPECT_EQ(week->palette().color(QPalette::Highlight), away);

    week->setFocus();
    ASSERT_TRUE(week->hasFocus());
    // The palette changes with the focus event itself, so no event loop is needed in between.
    EXPECT_EQ(week->palette().color(QPalette::Highlight), highlight);
    EXPECT_EQ(week->palette().color(QPalette::HighlightedText), system.color(QPalette::Active, QPalette::HighlightedText));

    glance->lvToDo->setFocus();
    EXPECT_EQ(week->palette().color(QPalette::Highlight), away);
    // The text colour must change along with the background, or the highlight's text would stand
    // on the muted colour.
    EXPECT_EQ(week->palette().color(QPalette::HighlightedText), system.color(QPalette::Active, QPalette::WindowText));
    EXPECT_EQ(glance->lvToDo->palette().color(QPalette::Highlight), highlight) << "the to-do list keeps its own";
}

TEST_F(AtAGlanceTest, the_small_calendar_fills_its_panel_and_keeps_its_navigator_only_while_it_fits)
{
    open();
    QApplication::processEvents();
    QCalendarWidget *calendar = glance->fcMiniCalendar;
    // Measured while the navigator is visible, since hiding it lowers the hint. It is the height
    // from which the calendar fits whole.
    const int full = calendar->minimumSizeHint().height();
    EXPECT_TRUE(calendar->isNavigationBarVisible());
    // The panel keeps 8 pixels of its height for itself, and the sums below add or subtract them.
    EXPECT_EQ(calendar->height(), glance->pnMiniCalendar->height() - 8);
    // The heights of both parts of the splitter, so that the sizes set below always add up to the
    // space there is.
    const int total = glance->spSide->sizes().at(0) + glance->spSide->sizes().at(1);

    // Lowered as far as it goes, the calendar drops its navigator and still fills the panel.
    glance->spSide->setSizes({1, total - 1});
    EXPECT_LT(glance->pnMiniCalendar->height() - 8, full);
    EXPECT_FALSE(calendar->isNavigationBarVisible());
    EXPECT_EQ(calendar->height(), glance->pnMiniCalendar->height() - 8);

    // The exact limit: the full height and the 8 pixels are just enough for the navigator to
    // return.
    glance->spSide->setSizes({full + 8, total - full - 8});
    EXPECT_EQ(glance->pnMiniCalendar->height(), full + 8);
    EXPECT_TRUE(calendar->isNavigationBarVisible());
    EXPECT_EQ(calendar->height(), full);

    glance->SetActionDisplay(GlanceMode::Month);
    // The month view fills that role itself, so the whole panel is hidden.
    EXPECT_FALSE(glance->pnMiniCalendar->isVisible());
}

TEST_F(AtAGlanceTest, the_delete_key_deletes_the_focused_views_reminder_in_day_mode_and_the_focused_to_do_else)
{
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    seedTimed(951, QDateTime(monday, QTime(9, 0)));
    // Different priorities fix the order of the list: 952 with 0 comes before 953 with 1.
    seedToDo(952, monday, 0);
    seedToDo(953, monday, 1);
    open();
    glance->SetDateDisplayed(monday);
    messages.answer = QMessageBox::Yes;
    // Asks the database, so a row that merely vanished from the view still counts as existing.
    const auto exists = [](int activityNo) {
        return value(QStringLiteral("select count(*) from ACTIVITY where ACTIVITYNO = %1").arg(activityNo)).toInt() == 1;
    };
    QTreeWidget *toDos = glance->lvToDo;
    ASSERT_EQ(listedToDos(), (QStringList{"952", "953"}));
    // A to-do stays current from here on. If the key went by the current to-do and not by the
    // view, 952 would go instead of 951.
    toDos->setCurrentItem(toDos->topLevelItem(0));

    // Day mode: the key works on the view it is typed in; the small calendar deletes nothing.
    glance->dvDayGlance->setCurrentCell(9 * 4, 0);
    QTest::keyClick(glance->fcMiniCalendar->findChild<QAbstractItemView *>(QStringLiteral("qt_calendar_calendarview")),
                    Qt::Key_Delete);
    // The calendar gets the key while a reminder and a to-do are both selected, and still nothing
    // is asked.
    EXPECT_TRUE(messages.questions.isEmpty());
    QTest::keyClick(glance->dvDayGlance, Qt::Key_Delete);
    EXPECT_EQ(messages.questions, QStringList{"Delete selected Reminder?"});
    EXPECT_FALSE(exists(951));
    EXPECT_TRUE(exists(952));
    // The cell may have no item or an empty one; either counts as cleared.
    EXPECT_EQ(glance->dvDayGlance->item(9 * 4, 0) ? glance->dvDayGlance->item(9 * 4, 0)->text() : QString(), QString());

    messages.questions.clear();
    messages.answer = QMessageBox::No;
    // Still in Day mode, but typed in the list, so the question is about the to-do.
    QTest::keyClick(toDos, Qt::Key_Delete);
    EXPECT_EQ(messages.questions, QStringList{"Delete selected To Do Item?"});
    EXPECT_TRUE(exists(952));
    messages.answer = QMessageBox::Yes;
    QTest::keyClick(toDos, Qt::Key_Delete);
    EXPECT_FALSE(exists(952));
    EXPECT_EQ(listedToDos(), QStringList{"953"});
    // Compared from the line break on, since only the number of timeless reminders matters here.
    EXPECT_TRUE(glance->lbHeader->text().endsWith(QStringLiteral("\n1 Timeless Reminders)")))
        << glance->lbHeader->text().toStdString();
    // The column title carries the count as well and must follow the deletion.
    EXPECT_EQ(toDos->headerItem()->text(0), AtAGlance::ToDoColumnTitle(1));

    // Week mode: the focused to-do item, whichever view the key is typed in.
    glance->SetActionDisplay(GlanceMode::Week);
    // Selected again, because the change of mode fills the list anew.
    toDos->setCurrentItem(toDos->topLevelItem(0));
    messages.questions.clear();
    // Typed in the week view, yet it is the to-do that goes; only Day mode deletes from the view.
    QTest::keyClick(glance->wvWeekGlance, Qt::Key_Delete);
    EXPECT_EQ(messages.questions, QStringList{"Delete selected To Do Item?"});
    EXPECT_FALSE(exists(953));
    EXPECT_TRUE(listedToDos().isEmpty());
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

// Works on plain values without a window or a database.
TEST(AtAGlanceItems, priorities_colour_the_items_and_order_the_to_do_list)
{
    // 0, 1 and 2 have colours of their own; anything else, a negative number included, is yellow.
    const struct
    {
        int priority;
        Qt::GlobalColor colour;
    } colours[] = {{0, Qt::red}, {1, Qt::blue}, {2, Qt::gray}, {3, Qt::yellow}, {5, Qt::yellow}, {-1, Qt::yellow}};
    for (const auto &c : colours) {
        EXPECT_EQ(AtAGlance::PriorityColour(c.priority), c.colour) << c.priority;
    }

    // Priority first (High = 0), then the day; a later row of the same day and priority goes first.
    QList<GlanceToDo> listed;
    // Added out of order on purpose. 5 has the day and priority of 2 and comes later, so it must
    // go before it; 7 comes last but precedes 1, as its day is earlier.
    const struct
    {
        qint64 activityNo;
        int priority;
        qint64 day;
    } added[] = {{1, 5, 10}, {2, 1, 20}, {3, 0, 30}, {4, 1, 10}, {5, 1, 20}, {6, 2, 5}, {7, 5, 1}};
    for (const auto &a : added) {
        GlanceToDo item;
        item.activityNo = a.activityNo;
        item.priority = a.priority;
        item.dayNumber = a.day;
        // The position is right only in a list that is already sorted, which holds because each
        // item goes in at its own place.
        listed.insert(AtAGlance::ToDoInsertPosition(listed, item), item);
    }
    QList<qint64> order;
    for (const GlanceToDo &item : listed)
        order << item.activityNo;
    EXPECT_EQ(order, (QList<qint64>{3, 4, 5, 2, 6, 7, 1}));
}

TEST(AtAGlanceItems, texts_are_made_one_line_and_periods_follow_the_mode)
{
    // Line ends, tabs and runs of blanks each become a single blank. The one at the very end is
    // kept.
    EXPECT_EQ(AtAGlance::OneLine({QStringLiteral("9:00 AM ** A **\r"), QStringLiteral("Call\tback\r\n"),
                                  QStringLiteral("two  blanks\r")}),
              QStringLiteral("9:00 AM ** A ** Call back two blanks "));
    const QDate wednesday(2026, 12, 16);
    // A week runs from Monday to Sunday and a month from its first to its last day, both ends
    // included.
    EXPECT_EQ(AtAGlance::Period(GlanceMode::Week, wednesday), qMakePair(QDate(2026, 12, 14), QDate(2026, 12, 20)));
    EXPECT_EQ(AtAGlance::Period(GlanceMode::Month, wednesday), qMakePair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    // The day names itself, the week its last day and the month its first.
    const struct
    {
        GlanceMode mode;
        QDate named;
    } titles[] = {{GlanceMode::Day, wednesday}, {GlanceMode::Week, QDate(2026, 12, 20)}, {GlanceMode::Month, QDate(2026, 12, 1)}};
    for (const auto &title : titles) {
        EXPECT_EQ(AtAGlance::ToDoPanelTitle(title.mode, wednesday),
                  QStringLiteral("Timeless Reminders  (") + AtAGlance::ShortDateTime(QDateTime(title.named, QTime(0, 0)))
                      + u')')
            << int(title.mode);
    }
    // Without a mode there is no date to name, so the title ends before the brackets.
    EXPECT_EQ(AtAGlance::ToDoPanelTitle(GlanceMode::None, wednesday), QStringLiteral("Timeless Reminders"));
    // New data is needed only when the date leaves the period shown: 20 December is the last day
    // of the Wednesday's week, the 21st begins the next.
    const struct
    {
        GlanceMode mode;
        QDate to;
        bool requery;
    } moves[] = {{GlanceMode::Day, wednesday, false},           {GlanceMode::Day, wednesday.addDays(1), true},
                 {GlanceMode::Week, QDate(2026, 12, 20), false}, {GlanceMode::Week, QDate(2026, 12, 21), true},
                 {GlanceMode::Month, QDate(2026, 12, 31), false}, {GlanceMode::Month, QDate(2027, 1, 1), true}};
    for (const auto &m : moves) {
        EXPECT_EQ(AtAGlance::NeedsRequery(m.mode, wednesday, m.to), m.requery) << m.to.toString(Qt::ISODate).toStdString();
    }
}

/// The calendar e-mail of a moved reminder, on a loopback SMTP sink.
class AtAGlanceCalendarTest : public AtAGlanceTest
{
protected:
    // The base class comes first, as it prepares the login and the connection used here. The
    // server must be listening before its port is asked for.
    void SetUp() override
    {
        AtAGlanceTest::SetUp();
        ASSERT_TRUE(server.waitUntilListening());
        login.SetSMTPHostAddr(QStringLiteral("127.0.0.1"));
        login.SetSMTPPort(QString::number(server.port()));
        // The name and password must equal those the server was made with below.
        login.SetSMTPLoginName(QStringLiteral("desk"));
        login.SetSMTPLoginPassword(QStringLiteral("Sm7p#pass"));
        login.SetAgentEmail(QStringLiteral("desk@agency.example"));
        mailer.emplace(m_manager.get(), login, nullptr);
        // The instance is shared by the whole process, so the former one is kept for TearDown.
        previous = ReminderCalendarMailer::SetInstance(&*mailer);
    }

    void TearDown() override
    {
        // Put back before the mailer is destroyed; otherwise the shared pointer would refer to a
        // dead object.
        ReminderCalendarMailer::SetInstance(previous);
        AtAGlanceTest::TearDown();
    }

    // Declared before the mailer, so the server is still there while the mailer is destroyed.
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
    std::optional<SmtpReminderCalendarMailer> mailer;
    ReminderCalendarMailer *previous = nullptr;
};

TEST_F(AtAGlanceCalendarTest, only_the_logins_own_open_reminders_of_its_calendar_setting_may_be_e_mailed)
{
    // Setting 0 wants nothing, 1 takes reminders and to-dos, 2 leaves out to-dos, 3 asks for an
    // alarm as well, and 4 wants nothing. Under setting 1 a reminder of another user is still
    // refused.
    const struct
    {
        int setting;
        const char *isToDo;
        bool alarm;
        const char *user;
        bool wanted;
    } cases[] = {
        {0, "N", true, "AGENT1", false}, {1, "N", false, "AGENT1", true}, {1, "Y", false, "AGENT1", true},
        {2, "N", false, "AGENT1", true}, {2, "Y", false, "AGENT1", false}, {3, "N", true, "AGENT1", true},
        {3, "N", false, "AGENT1", false}, {3, "Y", true, "AGENT1", false}, {1, "N", true, "ANN", false},
        {4, "N", true, "AGENT1", false},
    };
    qint64 activityNo = 600;
    for (const auto &c : cases) {
        // Raised before use, so the cases get 601 onwards, and 602 is the second of them.
        ++activityNo;
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " to-do " << c.isToDo << " alarm " << c.alarm
                                        << " user " << c.user);
        // Each row gets an ICALUID of its own and lies three days ahead, so that the columns under
        // test alone decide.
        seedActivity(activityNo, 0, c.user, stamp(QDateTime::currentDateTimeUtc().addDays(3)), c.isToDo,
                     QStringLiteral(", ICALUID"), QStringLiteral(", 'uid-%1'").arg(activityNo));
        if (c.alarm)
            run(QStringLiteral("update ACTDATETIME set ALARMMINOFFSET = 15 where ACTIVITY_LINKNO = %1").arg(activityNo));
        // Set anew for each case, before the login's values are gathered into `ics`.
        login.SetExportToEmailCalendar(c.setting);
        std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(m_manager.get());
        module->LoadActivity(activityNo);
        const AtAGlance::IcsLogin ics{login.LoginName(), login.UserProfileEmail(), login.ExportToEmailCalendar()};
        // The rule is asked on its own first and then through the check that works with a mailer;
        // both must agree.
        EXPECT_EQ(AtAGlance::CalendarWanted(module->GetMainQueryDataset(), ics), c.wanted);
        GlanceCalendarCheck check(login);
        EXPECT_EQ(check.CanSendICS(module->GetMainQueryDataset(), &*mailer), c.wanted);
    }
    // Without an address of its own the login's calendar is never updated.
    login.SetExportToEmailCalendar(1);
    // An address of blanks counts as none.
    login.SetUserProfileEmail(QStringLiteral("  "));
    std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(m_manager.get());
    // 602 was allowed under setting 1 above, so the missing address is the only reason for the
    // refusal.
    module->LoadActivity(602);
    GlanceCalendarCheck check(login);
    EXPECT_FALSE(check.CanSendICS(module->GetMainQueryDataset(), &*mailer));
}

TEST_F(AtAGlanceCalendarTest, yes_at_update_e_mail_calendar_sends_the_moved_reminder)
{
    login.SetExportToEmailCalendar(1);
    const QDateTime nine(today().addDays(1), QTime(9, 0));
    // The reminder is given a calendar identifier, as the rows above that may be e-mailed are.
    seedActivity(701, 0, "AGENT1", stamp(TimeZoneUtils::LocalToUTC(nine)), "N", QStringLiteral(", ICALUID"),
                 QStringLiteral(", 'uid-701@kestrovane'"));
    open();
    // The reminder is for tomorrow and the window opens on today, so it isn't loaded until that
    // day is shown.
    glance->SetDateDisplayed(today().addDays(1));
    ASSERT_GE(itemIndex(701), 0);

    EXPECT_TRUE(glance->MoveItem(itemIndex(701), today().addDays(2)));
    // The first question is about the move, the second about the calendar. value(1) gives an empty
    // string if the second was never asked.
    EXPECT_EQ(messages.questions.value(1), QStringLiteral("Update E-mail Calendar?"));
    // Taken from the server's side, so it shows what was really sent.
    const QJsonObject sent = server.firstMessage();
    ASSERT_FALSE(sent.isEmpty()) << messages.errors.join(u'\n').toStdString();
    // The recipient is not the agent address set in SetUp.
    EXPECT_EQ(sent.value("to").toArray().at(0).toString(), QStringLiteral("agent1@agency.example"));
    // The move is stored as well, at the same local time; the e-mail comes on top of it.
    EXPECT_EQ(storedDate(701), stamp(TimeZoneUtils::LocalToUTC(QDateTime(today().addDays(2), QTime(9, 0)))));
}
