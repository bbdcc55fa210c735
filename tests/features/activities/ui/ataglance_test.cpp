#include "features/activities/client/ataglanceitems.h"
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/activities/ui/tfmataglance.h"

#include "client/tdmbaselocaldatasnap.h"
#include "features/activities/client/tdmactivityclient.h"
#include "common/loopbacksmtpserver.h"

#include "ui/recordingmessagepresenter.h"

#include <QCalendarWidget>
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
    static QDate today() { return TimeZoneUtils::UTCToLocal(QDateTime::currentDateTimeUtc()).date(); }

    static QString stamp(const QDateTime &moment) { return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")); }

    /// A timed reminder at `local` (stored in UTC).
    static void seedTimed(qint64 activityNo, const QDateTime &local, int priority = 1)
    {
        seedActivity(activityNo, 0, "AGENT1", stamp(TimeZoneUtils::LocalToUTC(local)));
        setPriority(activityNo, priority);
    }

    static void seedToDo(qint64 activityNo, const QDate &date, int priority, const QString &remarks = {})
    {
        seedActivity(activityNo, 0, "AGENT1", date.toString(Qt::ISODate), "Y");
        setPriority(activityNo, priority);
        if (!remarks.isEmpty())
            run(QStringLiteral("update ACTIVITY set REMARKS = '%1' where ACTIVITYNO = %2").arg(remarks).arg(activityNo));
    }

    static void setPriority(qint64 activityNo, int priority)
    {
        run(QStringLiteral("update ACTIVITY set PRIORITY = %1 where ACTIVITYNO = %2").arg(priority).arg(activityNo));
    }

    static QString storedDate(qint64 activityNo)
    {
        return stamp(value(QStringLiteral("select ACTDATETIME from ACTDATETIME where ACTIVITY_LINKNO = %1")
                               .arg(activityNo))
                         .toDateTime());
    }

    void open()
    {
        glance = std::make_unique<TfmAtAGlance>(m_manager.get(), login);
        glance->resize(1000, 700);
        glance->show();
    }

    int itemIndex(qint64 activityNo) const
    {
        for (int i = 0; i < glance->Items().size(); ++i)
            if (glance->Items().at(i).activityNo == activityNo)
                return i;
        return -1;
    }

    QStringList listedToDos() const
    {
        QStringList listed;
        for (int row = 0; row < glance->lvToDo->topLevelItemCount(); ++row)
            listed << glance->lvToDo->topLevelItem(row)->text(2);
        return listed;
    }

    void TearDown() override
    {
        glance.reset();
        ActivityOpeningFixture::TearDown();
    }

    RecordingMessagePresenter messages;
    std::unique_ptr<TfmAtAGlance> glance;
};

TEST_F(AtAGlanceTest, shows_the_days_reminders_and_every_open_to_do_up_to_it_in_priority_order)
{
    const QString longRemarks = QString(300, u'x');
    seedTimed(101, QDateTime(today(), QTime(9, 0)), 1);
    seedToDo(102, today().addDays(-35), 2);
    seedToDo(103, today(), 0);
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
    EXPECT_EQ(cut->text(0).size(), 253);
    EXPECT_TRUE(cut->text(0).endsWith(QStringLiteral("xxx...")));
    EXPECT_TRUE(cut->text(0).contains(QStringLiteral("** Smith, Anna ** Final payment")));
    EXPECT_FALSE(glance->lvToDo->topLevelItem(2)->icon(0).isNull());
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->checkState(0), Qt::Unchecked);

    const GlanceItem &timed = glance->Items().at(itemIndex(101));
    EXPECT_EQ(timed.colour, Qt::blue);
    EXPECT_EQ(timed.when.date(), today());
    EXPECT_EQ(timed.when.time(), QTime(9, 0));
    EXPECT_EQ(timed.text, QStringLiteral("9:00 AM ** Smith, Anna ** Final payment"));
    EXPECT_EQ(glance->Items().at(itemIndex(102)).colour, Qt::gray);
    const QTableWidgetItem *nine = glance->dvDayGlance->item(9 * 4, 0);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(nine->text(), timed.text);
    EXPECT_EQ(glance->lbHeader->text(), QStringLiteral("(1 Scheduled Reminders\n3 Timeless Reminders)"));

    glance->SetActionDisplay(GlanceMode::Week);
    const QDate sunday = today().addDays(7 - today().dayOfWeek());
    EXPECT_EQ(glance->pnToDo->title(), AtAGlance::ToDoPanelTitle(GlanceMode::Day, sunday));
    EXPECT_EQ(itemIndex(106) >= 0, sunday >= today().addDays(1));
    glance->SetActionDisplay(GlanceMode::Month);
    EXPECT_EQ(glance->pnToDo->title(),
              AtAGlance::ToDoPanelTitle(GlanceMode::Day, QDate(today().year(), today().month(), 1)));
    EXPECT_TRUE(glance->pnToDo->title().startsWith(QStringLiteral("Timeless Reminders  (")));
}

TEST_F(AtAGlanceTest, a_moved_reminder_keeps_its_local_time_in_utc_and_a_to_do_its_bare_date)
{
    const QDateTime nine(today(), QTime(9, 0));
    seedTimed(201, nine);
    seedToDo(202, today(), 1);
    open();

    // Its own day asks nothing and changes nothing.
    EXPECT_FALSE(glance->MoveItem(itemIndex(201), today()));
    EXPECT_TRUE(messages.questions.isEmpty());

    messages.answer = QMessageBox::No;
    EXPECT_FALSE(glance->MoveItem(itemIndex(201), today().addDays(1)));
    EXPECT_EQ(storedDate(201), stamp(TimeZoneUtils::LocalToUTC(nine)));

    messages.answer = QMessageBox::Yes;
    messages.questions.clear();
    const QDateTime tomorrowNine(today().addDays(1), QTime(9, 0));
    EXPECT_TRUE(glance->MoveItem(itemIndex(201), today().addDays(1)));
    EXPECT_EQ(messages.questions,
              QStringList{QStringLiteral("Smith, Anna: Move Reminder from ") + AtAGlance::ShortDateTime(nine)
                          + QStringLiteral(" to ") + AtAGlance::ShortDateTime(tomorrowNine) + u'?'});
    EXPECT_EQ(storedDate(201), stamp(TimeZoneUtils::LocalToUTC(tomorrowNine)));

    EXPECT_TRUE(glance->MoveItem(itemIndex(202), today().addDays(2)));
    EXPECT_EQ(storedDate(202), stamp(QDateTime(today().addDays(2), QTime(0, 0))));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(AtAGlanceTest, checking_a_to_do_completes_it_today_by_the_login_only_after_yes)
{
    seedToDo(301, today().addDays(-3), 1);
    open();
    ASSERT_EQ(listedToDos(), QStringList{"301"});

    messages.answer = QMessageBox::No;
    glance->lvToDo->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Complete the To Do item for today?")});
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->checkState(0), Qt::Unchecked);
    EXPECT_TRUE(value("select COMPLETIONDATE from ACTDATETIME where ACTIVITY_LINKNO = 301").isNull());

    messages.answer = QMessageBox::Yes;
    glance->lvToDo->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(glance->lvToDo->topLevelItemCount(), 0);
    EXPECT_EQ(value("select COMPLETIONDATE from ACTDATETIME where ACTIVITY_LINKNO = 301").toDate(), today());
    EXPECT_EQ(value("select COMPLETEAGENT from ACTDATETIME where ACTIVITY_LINKNO = 301").toString(),
              QStringLiteral("AGENT1"));
    EXPECT_TRUE(messages.errors.isEmpty()) << messages.errors.join(u'\n').toStdString();
}

TEST_F(AtAGlanceTest, without_write_access_there_are_no_check_boxes_and_no_moves)
{
    seedTimed(401, QDateTime(today(), QTime(9, 0)));
    seedToDo(402, today(), 1);
    login.SetAccess(TLoginSecurity::AccessKind::Reminder, TSecAccessTypes(TSecAccessType::atRead));
    open();

    ASSERT_EQ(listedToDos(), QStringList{"402"});
    EXPECT_EQ(glance->lvToDo->topLevelItem(0)->data(0, Qt::CheckStateRole), QVariant());
    EXPECT_FALSE(glance->MoveItem(itemIndex(401), today().addDays(1)));
    EXPECT_TRUE(messages.questions.isEmpty());
}

/// Drops calendar item `index` on `target` of `view`, as a drag from another view ends there; answers whether it was taken.
bool dropOn(QAbstractItemView *view, const QPoint &target, int index)
{
    QMimeData data;
    data.setData(TfmAtAGlance::ItemMimeType, QByteArray::number(index));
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
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    seedTimed(801, QDateTime(monday, QTime(9, 0)));
    open();
    glance->SetDateDisplayed(monday);
    glance->SetActionDisplay(GlanceMode::Week);
    const int index = itemIndex(801);
    ASSERT_GE(index, 0);
    QTableWidget *week = glance->wvWeekGlance;
    ASSERT_TRUE(week->item(0, 0)->text().contains(QStringLiteral("Final payment")));

    // Its own day asks nothing.
    EXPECT_FALSE(dropOn(week, week->visualItemRect(week->item(0, 0)).center(), index));
    EXPECT_TRUE(messages.questions.isEmpty());

    EXPECT_TRUE(dropOn(week, week->visualItemRect(week->item(1, 0)).center(), index));
    ASSERT_EQ(messages.questions.size(), 1);
    EXPECT_TRUE(messages.questions.front().startsWith(QStringLiteral("Smith, Anna: Move Reminder from ")));
    EXPECT_EQ(storedDate(801), stamp(TimeZoneUtils::LocalToUTC(QDateTime(monday.addDays(1), QTime(9, 0)))));
    EXPECT_TRUE(week->item(1, 0)->text().contains(QStringLiteral("Final payment")));
    EXPECT_FALSE(week->item(0, 0)->text().contains(QStringLiteral("Final payment")));

    // Without write access the drop is refused silently.
    login.SetAccess(TLoginSecurity::AccessKind::Reminder, TSecAccessTypes(TSecAccessType::atRead));
    EXPECT_FALSE(dropOn(week, week->visualItemRect(week->item(3, 0)).center(), index));
    EXPECT_EQ(messages.questions.size(), 1);
    EXPECT_EQ(storedDate(801), stamp(TimeZoneUtils::LocalToUTC(QDateTime(monday.addDays(1), QTime(9, 0)))));
}

TEST_F(AtAGlanceTest, a_reminder_of_the_day_dropped_on_the_small_calendar_moves_to_that_date)
{
    seedTimed(811, QDateTime(today(), QTime(9, 0)));
    open();
    const int target = today().day() == 15 ? 16 : 15;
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
    EXPECT_EQ(glance->dvDayGlance->item(9 * 4, 0), nullptr) << "it left the day shown";
}

TEST_F(AtAGlanceTest, deleting_a_to_do_asks_and_removes_the_activity)
{
    seedToDo(501, today(), 1);
    open();
    messages.answer = QMessageBox::Yes;
    glance->DeleteToDo(0);
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Delete selected To Do Item?")});
    EXPECT_EQ(glance->lvToDo->topLevelItemCount(), 0);
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTIVITYNO = 501").toInt(), 0);
}

TEST(AtAGlanceItems, priorities_colour_the_items_and_order_the_to_do_list)
{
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
        listed.insert(AtAGlance::ToDoInsertPosition(listed, item), item);
    }
    QList<qint64> order;
    for (const GlanceToDo &item : listed)
        order << item.activityNo;
    EXPECT_EQ(order, (QList<qint64>{3, 4, 5, 2, 6, 7, 1}));
}

TEST(AtAGlanceItems, texts_are_made_one_line_and_periods_follow_the_mode)
{
    EXPECT_EQ(AtAGlance::OneLine({QStringLiteral("9:00 AM ** A **\r"), QStringLiteral("Call\tback\r\n"),
                                  QStringLiteral("two  blanks\r")}),
              QStringLiteral("9:00 AM ** A ** Call back two blanks "));
    const QDate wednesday(2026, 12, 16);
    EXPECT_EQ(AtAGlance::Period(GlanceMode::Week, wednesday), qMakePair(QDate(2026, 12, 14), QDate(2026, 12, 20)));
    EXPECT_EQ(AtAGlance::Period(GlanceMode::Month, wednesday), qMakePair(QDate(2026, 12, 1), QDate(2026, 12, 31)));
    EXPECT_EQ(AtAGlance::TitleDate(GlanceMode::Week, wednesday), QDate(2026, 12, 20));
    EXPECT_EQ(AtAGlance::TitleDate(GlanceMode::Month, wednesday), QDate(2026, 12, 1));
    EXPECT_EQ(AtAGlance::ToDoPanelTitle(GlanceMode::None, wednesday), QStringLiteral("Timeless Reminders"));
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
    void SetUp() override
    {
        AtAGlanceTest::SetUp();
        ASSERT_TRUE(server.waitUntilListening());
        login.SetSMTPHostAddr(QStringLiteral("127.0.0.1"));
        login.SetSMTPPort(QString::number(server.port()));
        login.SetSMTPLoginName(QStringLiteral("desk"));
        login.SetSMTPLoginPassword(QStringLiteral("Sm7p#pass"));
        login.SetAgentEmail(QStringLiteral("desk@agency.example"));
        mailer.emplace(m_manager.get(), login, nullptr);
        previous = ReminderCalendarMailer::SetInstance(&*mailer);
    }

    void TearDown() override
    {
        ReminderCalendarMailer::SetInstance(previous);
        AtAGlanceTest::TearDown();
    }

    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
    std::optional<SmtpReminderCalendarMailer> mailer;
    ReminderCalendarMailer *previous = nullptr;
};

TEST_F(AtAGlanceCalendarTest, only_the_logins_own_open_reminders_of_its_calendar_setting_may_be_e_mailed)
{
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
        ++activityNo;
        SCOPED_TRACE(testing::Message() << "setting " << c.setting << " to-do " << c.isToDo << " alarm " << c.alarm
                                        << " user " << c.user);
        seedActivity(activityNo, 0, c.user, stamp(QDateTime::currentDateTimeUtc().addDays(3)), c.isToDo,
                     QStringLiteral(", ICALUID"), QStringLiteral(", 'uid-%1'").arg(activityNo));
        if (c.alarm)
            run(QStringLiteral("update ACTDATETIME set ALARMMINOFFSET = 15 where ACTIVITY_LINKNO = %1").arg(activityNo));
        login.SetExportToEmailCalendar(c.setting);
        std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(m_manager.get());
        module->LoadActivity(activityNo);
        const AtAGlance::IcsLogin ics{login.LoginName(), login.UserProfileEmail(), login.ExportToEmailCalendar()};
        EXPECT_EQ(AtAGlance::CalendarWanted(module->GetMainQueryDataset(), ics), c.wanted);
        GlanceCalendarCheck check(login);
        EXPECT_EQ(check.CanSendICS(module->GetMainQueryDataset(), &*mailer), c.wanted);
    }
    // Without an address of its own the login's calendar is never updated.
    login.SetExportToEmailCalendar(1);
    login.SetUserProfileEmail(QStringLiteral("  "));
    std::unique_ptr<TdmActivityClient> module = CreateClientDM<TdmActivityClient>(m_manager.get());
    module->LoadActivity(602);
    GlanceCalendarCheck check(login);
    EXPECT_FALSE(check.CanSendICS(module->GetMainQueryDataset(), &*mailer));
}

TEST_F(AtAGlanceCalendarTest, yes_at_update_e_mail_calendar_sends_the_moved_reminder)
{
    login.SetExportToEmailCalendar(1);
    const QDateTime nine(today().addDays(1), QTime(9, 0));
    seedActivity(701, 0, "AGENT1", stamp(TimeZoneUtils::LocalToUTC(nine)), "N", QStringLiteral(", ICALUID"),
                 QStringLiteral(", 'uid-701@kestrovane'"));
    open();
    glance->SetDateDisplayed(today().addDays(1));
    ASSERT_GE(itemIndex(701), 0);

    EXPECT_TRUE(glance->MoveItem(itemIndex(701), today().addDays(2)));
    EXPECT_EQ(messages.questions.value(1), QStringLiteral("Update E-mail Calendar?"));
    const QJsonObject sent = server.firstMessage();
    ASSERT_FALSE(sent.isEmpty()) << messages.errors.join(u'\n').toStdString();
    EXPECT_EQ(sent.value("to").toArray().at(0).toString(), QStringLiteral("agent1@agency.example"));
    EXPECT_EQ(storedDate(701), stamp(TimeZoneUtils::LocalToUTC(QDateTime(today().addDays(2), QTime(9, 0)))));
}
