/*
 * Takes reminder windows from opening through saving to the calendar e-mail, and checks the boxes
 * shown, the rows stored and the messages a local SMTP server receives. ReminderWindowTest seeds
 * the users and a trip and fills the context from which the opener makes its windows; the tests
 * then work the widgets and compare the presenter's record and the database.
 * ReminderCalendarMailTest adds the server and the mailer, which must be in place before a window
 * opens. ReminderInvitationRead parses the calendar text received, so it is judged by its content
 * and not by its spelling.
 */
#include "features/activities/client/activitywindowrules.h"
#include "features/activities/ui/activitywindows.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/activities/ui/tfmreminderdsp.h"
#include "features/query/ui/tintervalcombobox.h"
#include "features/reference/client/manditoryfields.h"
#include "data/databasequery.h"
#include "platform/timezoneutils.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"

#include "features/profiles/ui/profilewindowfixture.h"
#include "common/loopbacksmtpserver.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>
#include <libical/ical.h>

#include <functional>
#include <optional>

/**
 * Reminder windows over a fresh agency database in New York time, opened as
 * the program opens them (the activity windows' opener), logged in as AGENT1
 * with every right. Profile 10 "Smith, Anna" with her res card 500 "Rome";
 * the logins AGENT1 (agent1@agency.example), ANN (ann@agency.example) and
 * BOB (no address) are the agency's users.
 */
class ReminderWindowTest : public ProfileWindowFixture
{
protected:
    void SetUp() override
    {
        ProfileWindowFixture::SetUp();
        // Fixes the zone, so that 9:00 on 10 March 2026 is stored as 13:00 UTC whatever zone the
        // machine runs in.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        // Rows left by a run that stopped early would clash with the two inserted below.
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB')");
        seed(10, "I", QStringLiteral("Smith, Anna"), QStringLiteral(", FIRSTNAME, LASTNAME"),
             QStringLiteral(", 'Anna', 'Smith'"));
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (500, 10, 'Rome', 1)");
        // The address is written as a finished SQL literal with its own quotes, because BOB needs
        // a bare null and the insert puts %3 in unquoted.
        const char *const users[][3] = {{"9101", "ANN", "'ann@agency.example'"}, {"9102", "BOB", "null"}};
        for (const auto &user : users)
            run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, "
                               "USERPROFEMAIL, AGENCY_LINKNO) values (%1, '%2', 1, 'X', %3, 1)")
                    .arg(QLatin1String(user[0]), QLatin1String(user[1]), QLatin1String(user[2])));

        // AGENT1's address is set on the login itself, unlike the other two, whose addresses stand
        // in USERPROFILE. Tests can therefore change it without touching the database.
        login.SetLoginName(QStringLiteral("AGENT1"));
        login.SetUserProfileEmail(QStringLiteral("agent1@agency.example"));
        area = std::make_unique<QMdiArea>();
        area->resize(1100, 800);
        area->show();
        menu = std::make_unique<QMenu>();
        activityContext.connection = m_manager.get();
        activityContext.login = &login;
        // The order given here is the order of the checklist, which makes AGENT1 item 0.
        activityContext.loginNames = [] {
            return QStringList{QStringLiteral("AGENT1"), QStringLiteral("ANN"), QStringLiteral("BOB")};
        };
        // Hands out a pointer to the fixture's own rules, so a test changes the fields of rules
        // and the next window follows them.
        activityContext.reminderRules = [this] { return &rules; };
        activityContext.alarmDefault = [this] { return alarmDefault; };
        activityContext.checkForActiveAlarms = [this] { ++alarmChecks; };
        // The opener gets a function and not a finished context, so it can ask for the context
        // when it needs it.
        activityWindows = std::make_unique<ActivityWindows>([this] { return activityContext; }, area.get(), menu.get());
    }

    void TearDown() override
    {
        // The opener holds the area and the menu, so it goes before both of them.
        activityWindows.reset();
        area.reset();
        menu.reset();
        mailer.reset();
        // The zone is a static setting and would otherwise carry New York over into the tests that
        // follow.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB')");
        ProfileWindowFixture::TearDown();
        for (const char *table : {"ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
    }

    /// The program's SMTP calendar mailer on the login's account, installed as the program installs it.
    void installMailer(quint16 port)
    {
        login.SetSMTPHostAddr(QStringLiteral("127.0.0.1"));
        login.SetSMTPPort(QString::number(port));
        login.SetSMTPLoginName(QStringLiteral("desk"));
        login.SetSMTPLoginPassword(QStringLiteral("Sm7p#pass"));
        login.SetAgentEmail(QStringLiteral("desk@agency.example"));
        // The tests change login and environment after this call and expect the mailer to follow,
        // so both must stay the fixture's own objects.
        mailer.emplace(m_manager.get(), login, &environment);
        previousMailer = ReminderCalendarMailer::SetInstance(&*mailer);
        // A shared_ptr calls its deleter even for a null pointer, which a unique_ptr does not. It
        // serves here as a guard that puts the previous mailer back when the fixture's members are
        // destroyed.
        mailerGuard = std::shared_ptr<void>(nullptr, [this](void *) { ReminderCalendarMailer::SetInstance(previousMailer); });
    }

    /// A new reminder for Anna's Rome trip on 10 March 2026 at 9:05, opened through the program's opener.
    TfmReminderDSP &newReminder()
    {
        // Five past nine lies between two entries of the time list; the window is expected to
        // settle on 9:00 AM.
        activityWindows->CreateNewReminder(10, 500, QDateTime(QDate(2026, 3, 10), QTime(9, 5)));
        // A new reminder has no number to look it up by, so the window is taken as the active one,
        // right after opening it.
        auto *window = qobject_cast<TfmReminderDSP *>(area->activeSubWindow()->widget());
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // Opens a stored reminder and finds its window by number, which works however many other
    // windows are open.
    TfmReminderDSP &shown(qint64 activityNo)
    {
        activityWindows->ShowActivity(activityNo, 0);
        auto *window = qobject_cast<TfmReminderDSP *>(activityWindows->OpenWindow(activityNo));
        EXPECT_NE(window, nullptr);
        return *window;
    }

    // The login must be one of the names in the list, since its position there is what gets
    // checked.
    static void check(TfmReminderDSP &window, const QString &login, bool checked)
    {
        window.clLogins->SetChecked(window.clLogins->Items().indexOf(login), checked);
    }

    static void seedReminder(qint64 activityNo, const char *user, const char *when, const char *isToDo,
                             const char *alarm, const char *uid = "null")
    {
        // alarm and uid go in as raw SQL, so "null" stores no value and a real uid needs its own
        // quotes. user, isToDo and when are quoted by the statements. The time in when is UTC.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, PROFILE_LINKNO, RESCARD_LINKNO, USERNAME, "
                           "SUBJECT, PRIVATE, ISTODO, DURATION, PRIORITY, ICALUID, AGENCY_LINKNO) values "
                           "(%1, 0, 10, 500, '%2', 'Final payment', '0', '%3', 30, 1, %4, 1)")
                .arg(activityNo)
                .arg(QLatin1String(user), QLatin1String(isToDo), QLatin1String(uid)));
        // The date row's key is derived from the activity's: activity 801 gets date row 5801, so
        // several seeded reminders do not collide.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', %4, 1)")
                .arg(activityNo + 5000)
                .arg(activityNo)
                .arg(QLatin1String(when), QLatin1String(alarm)));
    }

    // Puts every stored reminder into one text, fields parted by "/" and rows by ",", so that one
    // comparison covers them all. The inner select sorts by user to give the rows a fixed order. A
    // null in a concatenation makes the whole text null, so a missing duration or alarm is written
    // as -1, which also tells it from a stored 0.
    static QString storedRows()
    {
        return value("select list(A.USERNAME || '/' || A.SUBJECT || '/' || cast(A.REMARKS as varchar(100)) || '/' || "
                     "D.ACTDATETIME || '/' || A.ISTODO || '/' || coalesce(A.DURATION, -1) || '/' || "
                     "coalesce(D.ALARMMINOFFSET, -1), ',') from (select * from ACTIVITY order by USERNAME) A "
                     "join ACTDATETIME D on D.ACTIVITY_LINKNO = A.ACTIVITYNO")
            .toString();
    }

    ActivityFormContext activityContext;
    TActMandatoryField rules{TManActType::matReminder};
    bool alarmDefault = true;
    // Counts how often a window asks for a check of active alarms.
    int alarmChecks = 0;
    std::unique_ptr<QMdiArea> area;
    std::unique_ptr<QMenu> menu;
    std::unique_ptr<ActivityWindows> activityWindows;
    // Empty until installMailer is called, so tests that do not call it run without this mailer.
    std::optional<SmtpReminderCalendarMailer> mailer;
    ReminderCalendarMailer *previousMailer = nullptr;
    // Declared last and therefore destroyed first, while previousMailer can still be read.
    std::shared_ptr<void> mailerGuard;
};

// A new reminder shows a checklist of logins, and each checked login gets a reminder of its own.
// The three rows must differ in user and number and agree in all else that is compared.
TEST_F(ReminderWindowTest, ThreeCheckedLoginsAreSavedAsThreeRemindersAndApplyWaitsForOne)
{
    TfmReminderDSP &window = newReminder();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("New Reminder"));
    EXPECT_TRUE(window.clLogins->isVisibleTo(&window));
    EXPECT_FALSE(window.cbLoginName->isVisibleTo(&window));
    EXPECT_EQ(window.clLogins->Items(), (QStringList{"AGENT1", "ANN", "BOB"}));
    EXPECT_TRUE(window.clLogins->GetChecked(0));
    EXPECT_EQ(window.edDate->Date(), QDate(2026, 3, 10));
    EXPECT_EQ(window.cbStartTime->currentText(), QStringLiteral("9:00 AM"));
    EXPECT_EQ(window.icDuration->currentText(), QStringLiteral("15 minutes"));
    EXPECT_EQ(window.cbPriority->currentText(), QStringLiteral("Medium"));
    EXPECT_TRUE(window.ckSetAlarm->isChecked());
    EXPECT_EQ(window.ResCardNo(), 500);
    // Apply keeps the window open on the reminder it saved, so it is offered while at most one
    // login is checked. With a second one checked OK remains, which closes the window after
    // saving.
    EXPECT_TRUE(window.btnApply->isEnabled());

    check(window, QStringLiteral("ANN"), true);
    EXPECT_FALSE(window.btnApply->isEnabled());
    check(window, QStringLiteral("BOB"), true);
    EXPECT_FALSE(window.btnApply->isEnabled());
    EXPECT_TRUE(window.btnOk->isEnabled());
    window.cbSubject->setEditText(QStringLiteral("Final payment"));
    QTest::keyClicks(window.mmDetails, "Call Anna");
    saveScreenshot(area.get(), QStringLiteral("reminderwindow"));

    QTest::mouseClick(window.btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    // 9:00 in New York (summer time from 8 March) is 13:00 UTC; the alarm offset of a checked "Set Alarm" starts at 0 minutes.
    EXPECT_EQ(storedRows(), QStringLiteral("AGENT1/Final payment/Call Anna/2026-03-10 13:00:00.0000/N/15/0,"
                                           "ANN/Final payment/Call Anna/2026-03-10 13:00:00.0000/N/15/0,"
                                           "BOB/Final payment/Call Anna/2026-03-10 13:00:00.0000/N/15/0"));
    EXPECT_EQ(value("select count(distinct ACTIVITYNO) from ACTIVITY where ACTTYPE_LINKNO = 0 and "
                    "RESCARD_LINKNO = 500 and CREATEDATE is not null and CREATEUSER = 'AGENT1'")
                  .toInt(),
              3);
    // The check runs once for the save as a whole, not once for each of the three reminders.
    EXPECT_EQ(alarmChecks, 1);
}

// With no login checked one reminder is still saved, with a null USERNAME; the user who made it is
// recorded in CREATEUSER all the same.
TEST_F(ReminderWindowTest, AReminderWithoutALoginIsSavedUnassigned)
{
    TfmReminderDSP &window = newReminder();
    check(window, QStringLiteral("AGENT1"), false);
    EXPECT_TRUE(window.btnApply->isEnabled());
    QTest::mouseClick(window.btnApply, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    EXPECT_EQ(value("select count(*) from ACTIVITY where USERNAME is null and CREATEUSER = 'AGENT1' and "
                    "CREATEDATE is not null")
                  .toInt(),
              1);
    // Applied, the reminder is an existing one: its login shows in the combo.
    EXPECT_FALSE(window.IsNewRecord());
    EXPECT_TRUE(window.cbLoginName->isVisibleTo(&window));
    EXPECT_FALSE(window.clLogins->isVisibleTo(&window));
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Reminder (Smith, Anna)"));
}

// Follows the boxes that depend on each other: the alarm's offset, the to-do that has no time of
// day, and the completion that ends both the alarm and the calendar e-mail.
TEST_F(ReminderWindowTest, ToDoAlarmAndCompletionRulesShowHideAndClearTheirBoxes)
{
    // The setting and the mailer come before the window, because the calendar box takes its first
    // state from them. Nothing is sent in this test, so the port need not lead to a server.
    login.SetExportToEmailCalendar(1);
    installMailer(1);
    TfmReminderDSP &window = newReminder();
    EXPECT_TRUE(window.ckUpdateCalendar->isChecked());
    // isVisibleTo asks whether the box would show if the window did, so the result does not depend
    // on whether the window itself is on screen.
    EXPECT_TRUE(window.icAlarmOffset->isVisibleTo(&window));
    EXPECT_EQ(window.icAlarmOffset->currentText(), QStringLiteral("0 minutes"));

    window.ckSetAlarm->setChecked(false);
    EXPECT_FALSE(window.icAlarmOffset->isVisibleTo(&window));
    EXPECT_FALSE(window.lblAlarmPrior->isVisibleTo(&window));
    window.ckSetAlarm->setChecked(true);
    // Ticking the alarm again starts it at 0 minutes.
    EXPECT_EQ(window.icAlarmOffset->currentText(), QStringLiteral("0 minutes"));
    EXPECT_TRUE(window.lblAlarmPrior->isVisibleTo(&window));

    window.ckToDo->setChecked(true);
    // A to-do clears the alarm box and also locks it; unticking the to-do below unlocks it.
    EXPECT_FALSE(window.ckSetAlarm->isChecked());
    EXPECT_FALSE(window.ckSetAlarm->isEnabled());
    // The boxes are of different classes, and a braced list in a loop needs one common type, hence
    // the casts.
    for (QWidget *hidden : {static_cast<QWidget *>(window.cbStartTime), static_cast<QWidget *>(window.lblStartTime),
                            static_cast<QWidget *>(window.icDuration), static_cast<QWidget *>(window.lblDuration)})
        EXPECT_FALSE(hidden->isVisibleTo(&window)) << hidden->objectName().toStdString();
    window.ckToDo->setChecked(false);
    EXPECT_TRUE(window.cbStartTime->isVisibleTo(&window));
    EXPECT_TRUE(window.ckSetAlarm->isEnabled());

    // Ticked here by hand, so that the completion below has an alarm to clear.
    window.ckSetAlarm->setChecked(true);
    EXPECT_FALSE(window.edCompletionDate->isVisibleTo(&window));
    window.ckCompleted->setChecked(true);
    EXPECT_TRUE(window.edCompletionDate->isVisibleTo(&window));
    EXPECT_EQ(window.edCompletionDate->Date(), QDate::currentDate());
    EXPECT_FALSE(window.ckSetAlarm->isChecked());
    EXPECT_FALSE(window.ckSetAlarm->isEnabled());
    EXPECT_FALSE(window.ckUpdateCalendar->isChecked());
}

// Loads stored reminders and saves them again. A date or an offset that shifted on the way in or
// out would show either in the window or in the row written back.
TEST_F(ReminderWindowTest, StoredRemindersShowTheirTimeOffsetAndKindAsSaved)
{
    // An empty time means that the time box is not compared, and offset counts only where setAlarm
    // is true.
    struct Case
    {
        const char *name;
        const char *stored;
        const char *isToDo;
        const char *alarm;
        QDate date;
        QString time;
        bool toDo;
        bool setAlarm;
        QString offset;
    };
    // The midnight of a to-do stands for a bare date and must not be converted: taken as UTC,
    // 00:00 on 11 March would be 20:00 on 10 March in New York, a day early. The last case also
    // shows that loading a to-do keeps its stored alarm, although ticking the to-do box in a
    // window clears it.
    const Case cases[] = {
        // 22:00 in New York (summer time) is 02:00 UTC the next day.
        {"timed with a 90-minute alarm", "2026-03-11 02:00:00", "N", "90", QDate(2026, 3, 10), "10:00 PM", false, true,
         "90 minutes"},
        {"a to-do keeps its bare date", "2026-03-11 00:00:00", "Y", "null", QDate(2026, 3, 11), QString(), true, false,
         QString()},
        {"a to-do's stored alarm stays", "2026-03-11 00:00:00", "Y", "15", QDate(2026, 3, 11), QString(), true, true,
         "15 minutes"},
    };
    // Raised before each use, so the cases take the numbers 801, 802 and 803.
    qint64 key = 800;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        seedReminder(++key, "AGENT1", c.stored, c.isToDo, c.alarm);
        TfmReminderDSP &window = shown(key);
        EXPECT_EQ(window.edDate->Date(), c.date);
        if (!c.time.isEmpty()) {
            EXPECT_EQ(window.cbStartTime->currentText(), c.time);
        }
        EXPECT_EQ(window.ckToDo->isChecked(), c.toDo);
        EXPECT_EQ(window.ckSetAlarm->isChecked(), c.setAlarm);
        if (c.setAlarm) {
            EXPECT_EQ(window.icAlarmOffset->currentText(), c.offset);
        }
        EXPECT_EQ(window.icDuration->currentText(), QStringLiteral("30 minutes"));
        EXPECT_TRUE(window.cbLoginName->isVisibleTo(&window));
        EXPECT_EQ(window.cbLoginName->currentText(), QStringLiteral("AGENT1"));

        // Saving again writes what was loaded back unchanged.
        const QString before = value(QStringLiteral("select ACTDATETIME || '/' || coalesce(ALARMMINOFFSET, -1) from "
                                                    "ACTDATETIME where ACTIVITY_LINKNO = %1")
                                         .arg(key))
                                   .toString();
        // Gives the window something to save that leaves date and alarm alone. The stored PRIVATE
        // turning from 0 to 1 proves that the row was really written, so the equal date and offset
        // are not just an untouched row.
        window.ckPrivate->setChecked(true);
        QTest::mouseClick(window.btnApply, Qt::LeftButton);
        EXPECT_EQ(presenter.shown, QStringList());
        EXPECT_EQ(value(QStringLiteral("select ACTDATETIME || '/' || coalesce(ALARMMINOFFSET, -1) from ACTDATETIME "
                                       "where ACTIVITY_LINKNO = %1")
                            .arg(key))
                      .toString(),
                  before);
        EXPECT_EQ(value(QStringLiteral("select PRIVATE from ACTIVITY where ACTIVITYNO = %1").arg(key)).toString(),
                  QStringLiteral("1"));
    }
}

// "M" stops the save with a message, "O" asks and saves on Yes, and other letters, lower case
// included, have no effect.
TEST_F(ReminderWindowTest, MandatoryRulesStopOrAskBeforeSaving)
{
    // shown and asked are the exact texts expected, empty for none. focused names the box that
    // must have the focus afterwards, and null leaves the focus unchecked.
    struct Case
    {
        const char *name;
        QString typeRule, subjectRule, remarksRule;
        QString subject;
        QMessageBox::StandardButton answer;
        QString shown;
        QString asked;
        const char *focused;
        bool saved;
    };
    const QString mandatory = QStringLiteral(" field is mandatory and must be completed before saving this record.");
    const QString optional = QStringLiteral(" field is not completed. Save Reminder anyway?");
    // In the first case type and subject are both required and both empty, yet one message is
    // expected: the type is checked first and the save stops there. A recommended field answered
    // Yes still takes the focus, though the reminder is saved.
    const Case cases[] = {
        {"reminder type required", "M", "M", "", "", QMessageBox::Yes, "Reminder Type" + mandatory, {},
         "cbReminderType", false},
        {"subject required after a typed reminder type", "", "M", "", "", QMessageBox::Yes, "Subject" + mandatory, {},
         "cbSubject", false},
        {"subject recommended, answered No", "", "O", "", "", QMessageBox::No, {}, "Subject" + optional, "cbSubject",
         false},
        {"remarks recommended, answered Yes", "", "", "O", "Final payment", QMessageBox::Yes, {}, "Remarks" + optional,
         "mmDetails", true},
        {"a filled field passes its rule", "", "M", "", "Final payment", QMessageBox::Yes, {}, {}, nullptr, true},
        {"a lower-case flag is no rule", "m", "m", "m", "", QMessageBox::Yes, {}, {}, nullptr, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the count below is 0 or 1 for that case alone.
        run("delete from ACTIVITY");
        presenter.shown.clear();
        presenter.asked.clear();
        presenter.answer = c.answer;
        // Changed before the window is opened, so that it works under this case's rules.
        rules.ReminderType = c.typeRule;
        rules.Subject = c.subjectRule;
        rules.Remarks = c.remarksRule;
        TfmReminderDSP &window = newReminder();
        window.activateWindow();
        window.cbSubject->setEditText(c.subject);
        QTest::mouseClick(window.btnApply, Qt::LeftButton);
        EXPECT_EQ(presenter.shown, c.shown.isEmpty() ? QStringList() : QStringList{c.shown});
        EXPECT_EQ(presenter.asked, c.asked.isEmpty() ? QStringList() : QStringList{c.asked});
        if (c.focused) {
            EXPECT_EQ(window.focusWidget() ? window.focusWidget()->objectName() : QString(),
                      QLatin1String(c.focused));
        }
        EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), c.saved ? 1 : 0);
        // A stopped save must leave the window on a new record; a completed one turns it into an
        // existing record.
        EXPECT_EQ(window.IsNewRecord(), !c.saved);
        // A case that was not saved still holds changes. The window is marked unchanged before it
        // closes, so the next case starts without it.
        window.SetRecordChanged(false);
        window.close();
    }
}

// Tests the rule on its own, without a window or a database.
TEST(ReminderCalendarDefault, FollowsTheUsersSettingForTheirOwnUncompletedReminders)
{
    struct Case
    {
        bool own;
        bool completed;
        int setting;
        bool toDo;
        bool alarm;
        bool expected;
    };
    // The columns run own, completed, setting, to-do, alarm, expected. Setting 1 says yes even to
    // a to-do without an alarm. Setting 2 takes a timed reminder without an alarm but no to-do.
    // Setting 3 wants a timed reminder with an alarm. Settings 0 and 4 say no. With setting 1, a
    // completed reminder or another user's is refused all the same.
    const Case cases[] = {
        {true, false, 0, false, true, false},  {true, false, 1, true, false, true},   {true, false, 2, false, false, true},
        {true, false, 2, true, true, false},   {true, false, 3, false, true, true},   {true, false, 3, false, false, false},
        {true, false, 3, true, true, false},   {true, false, 4, false, true, false},  {true, true, 1, false, true, false},
        {false, false, 1, false, true, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ActivityWindowRules::CalendarEmailDefault(c.own, c.completed, c.setting, c.toDo, c.alarm), c.expected)
            << c.own << c.completed << c.setting << c.toDo << c.alarm;
}

/// The calendar e-mail against the tests' SMTP sink.
class ReminderCalendarMailTest : public ReminderWindowTest
{
protected:
    void SetUp() override
    {
        ReminderWindowTest::SetUp();
        // The port is asked for further down, so the server has to be listening first.
        ASSERT_TRUE(server.waitUntilListening());
        // Setting 1 has the calendar box ticked when a reminder of one's own is opened.
        login.SetExportToEmailCalendar(1);
        installMailer(server.port());
        // Questions before a save are answered Yes unless a test sets another answer.
        presenter.answer = QMessageBox::Yes;
    }

    // Messages count from 1 in the order received; a number beyond the last gives an empty object.
    QJsonObject message(int n) const { return server.message(n); }

    // Set up with the account that installMailer puts on the login, so the mailer can sign in.
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
};

// Three reminders are saved but two are mailed, because BOB has no address. A second save of
// AGENT1's reminder must then update the same calendar entry and not make a new one.
TEST_F(ReminderCalendarMailTest, EachAssignedUserWithAnAddressGetsTheCalendarAttachedAndAResendKeepsItsUid)
{
    TfmReminderDSP &window = newReminder();
    EXPECT_TRUE(window.ckUpdateCalendar->isEnabled());
    EXPECT_TRUE(window.ckUpdateCalendar->isChecked());
    check(window, QStringLiteral("ANN"), true);
    check(window, QStringLiteral("BOB"), true);
    window.cbSubject->setEditText(QStringLiteral("Final payment"));
    QTest::mouseClick(window.btnOk, Qt::LeftButton);

    // One question about BOB is asked for the whole save, and the Yes lets all three reminders
    // through.
    EXPECT_EQ(presenter.asked, QStringList{"BOB does not have an E-mail address in User Settings.\r\n\r\n"
                                           "Do you wish to continue?"});
    EXPECT_EQ(presenter.shown, QStringList());
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 3);
    // BOB has no address: his reminder gets no calendar UID and no e-mail.
    EXPECT_EQ(value("select list(USERNAME) from (select USERNAME from ACTIVITY where ICALUID is not null "
                    "order by USERNAME)")
                  .toString(),
              QStringLiteral("AGENT1,ANN"));
    QStringList recipients;
    for (int n = 1; n <= 2; ++n) {
        const QJsonObject sent = message(n);
        recipients << sent.value("to").toArray().at(0).toString();
        EXPECT_EQ(sent.value("from").toString(), QStringLiteral("desk@agency.example"));
        EXPECT_EQ(sent.value("subject").toString(), QStringLiteral("Kestrovane Reminder: [Smith, Anna] Final payment"));
        EXPECT_EQ(sent.value("body").toString().trimmed(),
                  QStringLiteral("Please open the attachment to save the Kestrovane Reminder to your calendar."));
        const QJsonArray attachments = sent.value("attachments").toArray();
        ASSERT_EQ(attachments.size(), 1);
        EXPECT_TRUE(attachments.at(0).toObject().value("filename").toString().endsWith(QStringLiteral(".ics")));
    }
    // Sorted, because the test does not rely on which user is mailed first.
    recipients.sort();
    EXPECT_EQ(recipients, (QStringList{"agent1@agency.example", "ann@agency.example"}));
    // A third message here would mean that BOB was mailed too.
    EXPECT_TRUE(message(3).isEmpty());

    const qint64 own = value("select ACTIVITYNO from ACTIVITY where USERNAME = 'AGENT1'").toLongLong();
    const QString uid = value(QStringLiteral("select ICALUID from ACTIVITY where ACTIVITYNO = %1").arg(own)).toString();
    const QByteArray firstIcs =
        QByteArray::fromBase64(message(1).value("attachments").toArray().at(0).toObject().value("data").toString().toLatin1());
    // Either of the two messages may be AGENT1's, so the uid is looked for in both.
    EXPECT_TRUE(firstIcs.contains(uid.toUtf8()) || QByteArray::fromBase64(message(2)
                                                                              .value("attachments")
                                                                              .toArray()
                                                                              .at(0)
                                                                              .toObject()
                                                                              .value("data")
                                                                              .toString()
                                                                              .toLatin1())
                                                       .contains(uid.toUtf8()));
    // Taken between the two saves as the base for the comparison below. A null sequence counts as
    // 0, so the next one must be 1.
    const int sequence =
        value(QStringLiteral("select coalesce(ICALSEQUENCE, 0) from ACTIVITY where ACTIVITYNO = %1").arg(own)).toInt();

    // Saved again with the calendar box, the reminder keeps its UID and its calendar sequence goes up.
    TfmReminderDSP &again = shown(own);
    EXPECT_TRUE(again.ckUpdateCalendar->isChecked());
    again.cbSubject->setEditText(QStringLiteral("Final payment due"));
    QTest::mouseClick(again.btnOk, Qt::LeftButton);
    EXPECT_EQ(presenter.shown, QStringList());
    EXPECT_EQ(value(QStringLiteral("select ICALUID from ACTIVITY where ACTIVITYNO = %1").arg(own)).toString(), uid);
    EXPECT_EQ(value(QStringLiteral("select ICALSEQUENCE from ACTIVITY where ACTIVITYNO = %1").arg(own)).toInt(),
              sequence + 1);
    // Two messages came from the first save, so the resend is the third.
    const QJsonObject resent = message(3);
    EXPECT_EQ(resent.value("to").toArray().at(0).toString(), QStringLiteral("agent1@agency.example"));
    EXPECT_TRUE(QByteArray::fromBase64(resent.value("attachments").toArray().at(0).toObject().value("data").toString().toLatin1())
                    .contains(uid.toUtf8()));
}

/// A calendar text read back by libical, the reader calendar programs build on.
struct ReminderInvitationRead
{
    // The parser gives null for a text it cannot read, so a test checks calendar before it asks
    // for anything else.
    explicit ReminderInvitationRead(const QString &text)
        : calendar(icalparser_parse_string(text.toUtf8().constData()))
    {
    }
    // Frees the whole tree, so a pointer got from event() is good only as long as this object
    // lives.
    ~ReminderInvitationRead() { icalcomponent_free(calendar); }
    // A copy would hold the same pointer and free it a second time.
    ReminderInvitationRead(const ReminderInvitationRead &) = delete;
    ReminderInvitationRead &operator=(const ReminderInvitationRead &) = delete;

    icalcomponent *event() const { return icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); }
    // Looks at the event's own properties; the method belongs to the calendar around it and is
    // read separately. The text libical returns sits in its own temporary memory, so it is copied
    // into a QString at once. A missing property gives an empty text.
    QString property(icalproperty_kind kind) const
    {
        icalproperty *found = icalcomponent_get_first_property(event(), kind);
        return found ? QString::fromUtf8(icalproperty_get_value_as_string(found)) : QString();
    }
    /// What libical finds wrong, RFC 5546's rules for the method included.
    QStringList errors() const
    {
        // The check writes what it finds into the calendar itself as X-LIC-ERROR properties, so
        // the calendar is turned back into text and searched for those lines.
        icalrestriction_check(calendar);
        QStringList found;
        // This variant hands the buffer over to the caller, who must release it through libical's
        // own function.
        char *written = icalcomponent_as_ical_string_r(calendar);
        for (const QString &line : QString::fromUtf8(written).split(QStringLiteral("\r\n"))) {
            if (line.startsWith(QLatin1String("X-LIC-ERROR")))
                found << line;
        }
        icalmemory_free_buffer(written);
        return found;
    }

    // Owned by this object, and null when the text could not be parsed.
    icalcomponent *calendar;
};

// Reads the message as a calendar program would, first for a new reminder and then for the same
// one saved again. Uid, people, start and alarm must hold in both; the subject and the sequence
// change.
TEST_F(ReminderCalendarMailTest, TheCalendarGoesAsAnInvitationInTheBodyBesideThePlainTextAndTheFile)
{
    TfmReminderDSP &window = newReminder();
    window.cbSubject->setEditText(QStringLiteral("Final payment"));
    // The alarm check at the end of the loop counts on an alarm set at the start time itself, so
    // the window's defaults are made sure of first.
    ASSERT_TRUE(window.ckSetAlarm->isChecked());
    ASSERT_EQ(window.icAlarmOffset->currentText(), QStringLiteral("0 minutes"));
    QTest::mouseClick(window.btnOk, Qt::LeftButton);
    ASSERT_EQ(presenter.shown, QStringList());
    const qint64 own = value("select ACTIVITYNO from ACTIVITY where USERNAME = 'AGENT1'").toLongLong();
    const QString uid = value(QStringLiteral("select ICALUID from ACTIVITY where ACTIVITYNO = %1").arg(own)).toString();
    const QDateTime startUtc(QDate(2026, 3, 10), QTime(13, 0), QTimeZone::utc()); // 9:00 in New York

    // The first round reads the message of the save above; the second saves again and reads the
    // message that this sends.
    for (int sent = 1; sent <= 2; ++sent) {
        SCOPED_TRACE(sent);
        if (sent == 2) {
            // Saved again, the same calendar item is updated: same UID, a higher sequence.
            TfmReminderDSP &again = shown(own);
            again.cbSubject->setEditText(QStringLiteral("Final payment due"));
            QTest::mouseClick(again.btnOk, Qt::LeftButton);
            ASSERT_EQ(presenter.shown, QStringList());
        }
        const QJsonObject message = server.message(sent);
        ASSERT_FALSE(message.isEmpty());
        const QJsonObject body = message.value("calendar").toObject();
        EXPECT_EQ(body.value("method").toString(), QStringLiteral("REQUEST"));
        // In a multipart/alternative body the last part is the preferred one, so the calendar has
        // to come after the plain text.
        EXPECT_EQ(body.value("alternatives").toArray(), QJsonArray({"text/plain", "text/calendar"}));
        EXPECT_EQ(message.value("body").toString().trimmed(), SmtpReminderCalendarMailer::AttachmentBody());
        // The file attached is the same calendar, for readers that only open attachments.
        const QString text = body.value("text").toString();
        EXPECT_EQ(QString::fromUtf8(QByteArray::fromBase64(
                      message.value("attachments").toArray().at(0).toObject().value("data").toString().toLatin1())),
                  text);

        const ReminderInvitationRead read(text);
        ASSERT_NE(read.calendar, nullptr);
        ASSERT_NE(read.event(), nullptr);
        // Checked before the properties, so that an invitation libical objects to is reported as
        // such.
        EXPECT_EQ(read.errors(), QStringList());
        EXPECT_EQ(icalcomponent_get_method(read.calendar), ICAL_METHOD_REQUEST);
        EXPECT_EQ(read.property(ICAL_UID_PROPERTY), uid);
        // Lower-cased because the spelling of "mailto" may differ in case without a change in
        // meaning.
        EXPECT_EQ(read.property(ICAL_ORGANIZER_PROPERTY).toLower(), QStringLiteral("mailto:desk@agency.example"));
        EXPECT_EQ(read.property(ICAL_ATTENDEE_PROPERTY).toLower(), QStringLiteral("mailto:agent1@agency.example"));
        // Compared with the row as it stands after this round's save, so the message must carry
        // the sequence that was stored.
        EXPECT_EQ(read.property(ICAL_SEQUENCE_PROPERTY),
                  value(QStringLiteral("select ICALSEQUENCE from ACTIVITY where ACTIVITYNO = %1").arg(own)).toString());
        EXPECT_EQ(QString::fromUtf8(icalcomponent_get_summary(read.event())),
                  sent == 1 ? QStringLiteral("Kestrovane Reminder: [Smith, Anna] Final payment")
                            : QStringLiteral("Kestrovane Reminder: [Smith, Anna] Final payment due"));
        const icaltimetype start = icalcomponent_get_dtstart(read.event());
        // The start may be written in another zone, so it is converted to UTC first; both sides
        // then read 20260310T130000Z.
        EXPECT_EQ(QString::fromUtf8(icaltime_as_ical_string(icaltime_convert_to_zone(start, icaltimezone_get_utc_timezone()))),
                  startUtc.toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")));
        // An alarm at the start time rings at that moment, written as a date-time.
        icalcomponent *alarm = icalcomponent_get_first_component(read.event(), ICAL_VALARM_COMPONENT);
        ASSERT_NE(alarm, nullptr);
        const icaltriggertype trigger =
            icalproperty_get_trigger(icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY));
        // A trigger is either a moment or a span relative to the event. A null time would mean
        // that the span was used.
        EXPECT_FALSE(icaltime_is_null_time(trigger.time));
        EXPECT_EQ(icaltime_as_timet(trigger.time), startUtc.toSecsSinceEpoch());
    }
    // Reads the sequence out of the messages themselves, so the rise by one is proved for what the
    // recipient gets and not just for the database.
    const auto sequenceOf = [this](int n) {
        return ReminderInvitationRead(server.message(n).value("calendar").toObject().value("text").toString())
            .property(ICAL_SEQUENCE_PROPERTY)
            .toInt();
    };
    EXPECT_EQ(sequenceOf(2), sequenceOf(1) + 1);
}

// The connection and the addresses are looked at before anything is saved. No leaves the table
// empty; Yes saves the reminders without mailing those that cannot be sent.
TEST_F(ReminderCalendarMailTest, TheQuestionsBeforeSavingDecideWhetherItIsSavedAndMailed)
{
    // arrange changes the login or the window after it has opened. askedStart is the beginning of
    // the question, or empty when none may be asked, and saved is the number of reminders stored.
    struct Case
    {
        const char *name;
        std::function<void(TfmReminderDSP &)> arrange;
        QMessageBox::StandardButton answer;
        QString askedStart;
        int saved;
        bool mailed;
    };
    // Port 1 is not the server's port, so the connection test fails. The reason after "Reason: "
    // depends on the system, which is why the start of the question is all that is compared.
    const Case cases[] = {
        {"invalid connection, No", [this](TfmReminderDSP &) { login.SetSMTPPort(QStringLiteral("1")); },
         QMessageBox::No, "Your E-mail connection settings are invalid.\r\nReason: ", 0, false},
        {"invalid connection, Yes saves without e-mail",
         [this](TfmReminderDSP &) { login.SetSMTPPort(QStringLiteral("1")); }, QMessageBox::Yes,
         "Your E-mail connection settings are invalid.\r\nReason: ", 1, false},
        {"one user without an address, No",
         [](TfmReminderDSP &w) {
             // AGENT1 is unchecked so that BOB is the one user left, which gives the wording for a
             // single user.
             check(w, QStringLiteral("AGENT1"), false);
             check(w, QStringLiteral("BOB"), true);
         },
         QMessageBox::No, "BOB does not have an E-mail address in User Settings.\r\n\r\nDo you wish to continue?", 0,
         false},
        {"you without an address",
         [this](TfmReminderDSP &) { login.SetUserProfileEmail(QString()); }, QMessageBox::No,
         "You do not have an E-mail address in User Settings.\r\n\r\nDo you wish to continue?", 0, false},
        {"several without an address",
         [this](TfmReminderDSP &w) {
             // AGENT1 is still checked, so two users lack an address; the question lists both, and
             // Yes stores two reminders.
             login.SetUserProfileEmail(QString());
             check(w, QStringLiteral("BOB"), true);
         },
         QMessageBox::Yes,
         "The following users do not have an E-mail address in User Settings.\r\n\r\nAGENT1\r\nBOB\r\n\r\n"
         "Do you wish to continue?",
         2, false},
        {"the box unticked asks nothing", [](TfmReminderDSP &w) { w.ckUpdateCalendar->setChecked(false); },
         QMessageBox::Yes, {}, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        run("delete from ACTIVITY");
        presenter.asked.clear();
        presenter.shown.clear();
        // The cases change the port and the address on the shared login, so both are put back
        // before each one.
        login.SetSMTPPort(QString::number(server.port()));
        login.SetUserProfileEmail(QStringLiteral("agent1@agency.example"));
        TfmReminderDSP &window = newReminder();
        window.ckUpdateCalendar->setChecked(true);
        c.arrange(window);
        presenter.answer = c.answer;
        QTest::mouseClick(window.btnOk, Qt::LeftButton);
        if (c.askedStart.isEmpty()) {
            EXPECT_EQ(presenter.asked, QStringList());
        } else {
            // value(0) gives an empty text when nothing was asked, so the check fails with a
            // message where at(0) would stop the program.
            EXPECT_TRUE(presenter.asked.value(0).startsWith(c.askedStart)) << presenter.asked.value(0).toStdString();
        }
        EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), c.saved);
        // None of these cases may mail anything, so the first message must still be missing after
        // each. A case that did mail would shift the numbers for those after it.
        EXPECT_EQ(!message(1).isEmpty(), c.mailed);
        window.SetRecordChanged(false);
        window.close();
    }
}

// The reminder is saved before it is mailed, so a failed send must neither undo the save nor leave
// the calendar's temporary folder behind.
TEST_F(ReminderCalendarMailTest, AFailedSendIsReportedTheReminderStaysAndTheTemporaryFolderGoes)
{
    QTemporaryDir temp;
    // Temporary folders go below a folder of the test's own, where anything left over can be
    // found.
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", temp.path().toLocal8Bit());
    // Declared after temp, so the old setting is back before that folder is removed.
    const auto restore = qScopeGuard([&previousTemp] { qputenv("TMPDIR", previousTemp); });
    // An address the mail library refuses makes the send fail after the save.
    login.SetUserProfileEmail(QStringLiteral("agent one@@agency"));
    TfmReminderDSP &window = newReminder();
    ASSERT_TRUE(window.ckUpdateCalendar->isChecked());
    QTest::mouseClick(window.btnOk, Qt::LeftButton);

    ASSERT_EQ(presenter.shown.size(), 1);
    // The uid was stored with the reminder although the message did not go out.
    EXPECT_EQ(value("select count(*) from ACTIVITY where ICALUID is not null").toInt(), 1);
    EXPECT_EQ(area->subWindowList().size(), 1);
    // The window stays open after the failure, but holds no unsaved changes.
    EXPECT_FALSE(window.RecordChanged());
    EXPECT_EQ(alarmChecks, 1);
    QStringList left;
    // Searches all levels and picks the names that start with "ics", so other temporary entries do
    // not disturb the result.
    for (QDirIterator it(temp.path(), QDir::AllEntries | QDir::NoDotAndDotDot, QDirIterator::Subdirectories); it.hasNext();)
        if (const QString entry = it.next(); QFileInfo(entry).fileName().startsWith(QStringLiteral("ics")))
            left << entry;
    EXPECT_EQ(left, QStringList());
}

// With a server in the user settings the workstation supplies what is missing there; without one
// it supplies host, port, name and password together.
TEST_F(ReminderCalendarMailTest, TheWorkstationsKeyringSuppliesThePasswordTheUserSettingsDoNotHold)
{
    // The server never sends the user settings' SMTP password to the program.
    login.SetSMTPLoginPassword(QString());
    environment.SMTPLoginName = QStringLiteral("desk");
    environment.SMTPLoginPassword = QStringLiteral("Sm7p#pass");
    QString reasons;
    EXPECT_TRUE(mailer->ConnectionValid(reasons)) << reasons.toStdString();
    // A wrong password must make the same check fail, which shows that the success above came from
    // the workstation's password and that the check really signs in.
    environment.SMTPLoginPassword = QStringLiteral("not it");
    EXPECT_FALSE(mailer->ConnectionValid(reasons));
    EXPECT_FALSE(reasons.isEmpty());
    // Without a server in the user settings the workstation's account is used whole.
    login.SetSMTPHostAddr(QString());
    environment.SMTPHostAddr = QStringLiteral("127.0.0.1");
    environment.SMTPPort = QString::number(server.port());
    // Put right again after the wrong one above, so the last check can succeed on the
    // workstation's account.
    environment.SMTPLoginPassword = QStringLiteral("Sm7p#pass");
    EXPECT_TRUE(mailer->ConnectionValid(reasons)) << reasons.toStdString();
}

// Shows that the mail can go out with a password known from the user's row alone. The test writes
// that row through the session, makes both other sources useless and then sends a reminder as
// usual.
TEST_F(ReminderCalendarMailTest, TheLoginsStoredPasswordAuthenticatesTheCalendarTheProgramHoldsNoPasswordFor)
{
    // The login's account as the user settings store it: enciphered in its row, deciphered by the server alone.
    const qint64 mailLogin = 9103;
    // Stored without a mail name or password at first; both are added below in enciphered form.
    run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, SMTPHOSTADDR, "
                       "AGENCY_LINKNO) values (%1, 'DESKMAIL', 1, 'X', '127.0.0.1', 1)")
            .arg(mailLogin));
    // TearDown removes ANN and BOB but not this login, so the test clears it up itself, also when
    // an assertion ends it early.
    const auto cleanUp = qScopeGuard(
        [&] { run(QStringLiteral("delete from USERPROFILE where USERPROFILENO = %1").arg(mailLogin)); });
    // Makes the session act for this login, so that its row is the one the mail account is taken
    // from.
    m_session->SetUserProfileNo(mailLogin);
    m_session->GrabDatabaseConnection(QStringLiteral("Settings"));
    m_session->StartDBTransaction(false);
    {
        // The block ends the query before the commit. Grabbing the connection and starting the
        // transaction come first, because the query is built on both.
        DatabaseQuery update(*m_session->DBConnection(), *m_session->ReadWriteTransaction(),
                             "update USERPROFILE set SMTP_USERNAME_ENCRYPT = :U, SMTP_PASSWORD_ENCRYPT = :P "
                             "where USERPROFILENO = :N");
        update.statement().bindValue("N", mailLogin);
        // Binds the value enciphered under the given parameter name, where bindValue would store
        // it as plain text.
        m_session->EncryptParam(QStringLiteral("desk"), update.statement(), "U");
        m_session->EncryptParam(QStringLiteral("Sm7p#pass"), update.statement(), "P");
        update.execute(*m_session->ReadWriteTransaction());
    }
    m_session->CommitDBTransaction();
    m_session->ReleaseDatabaseConnection(false);
    // Neither the program nor the workstation's keyring holds the password.
    login.SetSMTPLoginPassword(QString());
    // The workstation holds another name and password, so a sign-in as "desk" below can have come
    // from neither the program nor the keyring.
    environment.SMTPLoginName = QStringLiteral("someone else");
    environment.SMTPLoginPassword = QStringLiteral("not it");

    TfmReminderDSP &window = newReminder();
    ASSERT_TRUE(window.ckUpdateCalendar->isChecked());
    window.cbSubject->setEditText(QStringLiteral("Final payment"));
    QTest::mouseClick(window.btnOk, Qt::LeftButton);

    EXPECT_EQ(presenter.shown, QStringList());
    const QJsonObject sent = message(1);
    ASSERT_FALSE(sent.isEmpty());
    // The name the server saw at sign-in is the one enciphered in the row.
    EXPECT_EQ(sent.value("login").toString(), QStringLiteral("desk"));
    EXPECT_EQ(sent.value("to").toArray().at(0).toString(), QStringLiteral("agent1@agency.example"));
    EXPECT_EQ(sent.value("calendar").toObject().value("method").toString(), QStringLiteral("REQUEST"));
    const QJsonArray attachments = sent.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_TRUE(attachments.at(0).toObject().value("filename").toString().endsWith(QStringLiteral(".ics")));
    EXPECT_TRUE(QByteArray::fromBase64(attachments.at(0).toObject().value("data").toString().toLatin1())
                    .contains("BEGIN:VCALENDAR"));
}
