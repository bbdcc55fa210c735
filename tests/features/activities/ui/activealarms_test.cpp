/*
 * Drives the active alarms window against a real database with a clock the tests set by hand, and
 * checks when it queries again, when it shows itself and beeps, and what snoozing, dismissing and
 * viewing do. The fixture logs a user in, builds the window on that session and counts its
 * refreshes; tests seed reminders, then either call CheckForAlarms() directly or step the poll
 * timer with tick(). No test waits for real time: the clock reads m_now, so the time must be moved
 * before the timer handler is called. The last test needs no database and checks only the due
 * texts.
 */
#include "features/activities/ui/tfmbaseactivealarms.h"

#include "data/dataset/dataset.h"
#include "data/passwordhash.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/activities/client/tdmalarmsclone.h"
#include "features/security/server/sessionlogin.h"
#include "features/settings/client/settingscache.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"

#include "server/loadagencysettings.h"
#include "server/sessiontestfixture.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

const qint64 Agency = 62;
const QString Password = QStringLiteral("Alarm#Pass7");
// The window's clock starts half a minute past noon: the seconds show where the timing cuts to the minute.
const int TimerLateMs = 3;
const QDateTime Start(QDate(2026, 6, 1), QTime(12, 0, 30), QTimeZone::utc());

QString sqlTime(const QDateTime &time)
{
    // The text carries no zone and no milliseconds. The times passed in derive from Start, so what
    // reaches the database is UTC to the second.
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

/// The window with the alarm type and poll minutes a test gives it.
class TestAlarms final : public TfmBaseActiveAlarms
{
public:
    // The two members are set only after the base constructor has run, so the overrides below can
    // serve the base class only from then on.
    TestAlarms(const TBaseDatabaseDataModule &session, Clock clock, TAlarmType type, int pollMinutes)
        : TfmBaseActiveAlarms(session, std::move(clock))
        , m_type(type)
        , m_pollMinutes(pollMinutes)
    {
    }

protected:
    TAlarmType GetAlarmType() override { return m_type; }
    // Both poll settings return the same number, so the test's value applies whichever of them the
    // window reads.
    int GetGlobalPollMinutes() override { return m_pollMinutes; }
    int GetLocalPollMinutes() override { return m_pollMinutes; }

private:
    TAlarmType m_type;
    int m_pollMinutes;
};

/*
 * The alarm window over a real agency database: the main session is a real
 * login of BETTY, the window's alarm module opens its second session from it,
 * and the window's clock is the test's.
 */
class ActiveAlarmsTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // Clears the agency's users and all activities first, so that only rows seeded by the test
        // can turn up as alarms.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        run("delete from ACTIVITY");
        // The stored password hash needs the agency's key. This session exists to load the
        // settings and read that key, and gives its connection back before the real login starts.
        auto keySession = ServerModuleFixture::makeSession(Agency, QStringLiteral("/key"));
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        const CipherKey key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, AGENCY_LINKNO) values (6201, 'BETTY', 1, '%1', CURRENT_TIMESTAMP, %2)")
                .arg(HashAndEncryptPassword(Password, key))
                .arg(Agency));
        m_main = std::make_unique<TBaseDatabaseDataModule>();
        TLoginRequest r;
        // The name of the running test serves as the alias, which keeps the tests' connections
        // apart.
        r.AliasName = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        r.DatabasePath = databasePath();
        r.DBUsername = QStringLiteral("SYSDBA");
        // Lower case on purpose against the stored BETTY: the login has to find the user
        // regardless of case.
        r.AppUsername = QStringLiteral("betty");
        r.AppPassword = Password;
        r.AppType = 2000;
        r.AppName = QStringLiteral("Kestrovane");
        r.AgencyNo = Agency;
        SessionLogin(*m_main).Login(r);
        m_now = Start;
    }

    void TearDown() override
    {
        // The window goes first because it was built on the main session, which must outlive it.
        // The null check covers a SetUp() that failed before the session was made.
        m_window.reset();
        if (m_main && m_main->LoggedIn())
            m_main->Logout();
        m_main.reset();
    }

    TestAlarms &window(TAlarmType type = TAlarmType::atGlobalPolling, int pollMinutes = 60)
    {
        // The clock reads m_now at each call, so a test moves the window's time by assigning to
        // it. A second call to window() destroys the earlier window and leaves references to it
        // dangling.
        m_window = std::make_unique<TestAlarms>(*m_main, [this] { return m_now; }, type, pollMinutes);
        m_window->SetAfterAlarmRefresh([this](TdmAlarmsClone &) { ++m_refreshes; });
        return *m_window;
    }

    /// A reminder of BETTY at `actDateTime` whose alarm fires `alarmMinOffset` minutes before.
    static void seedReminder(qint64 activityNo, const QDateTime &actDateTime, int alarmMinOffset)
    {
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, PRIORITY, ISTODO, "
                           "PRIVATE, AGENCY_LINKNO) values (%1, 0, 'BETTY', 'Call back %1', 0, 'N', '0', %2)")
                .arg(activityNo)
                .arg(Agency));
        // ALARMDATETIME is left out, since a database trigger derives it from the time and the
        // offset. An activity at 12:05:30 with offset 10 gets its alarm at 11:55:30, already due
        // at Start; a negative offset puts the alarm after the activity.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET, "
                           "AGENCY_LINKNO) values (%1, %1, '%2', %3, %4)")
                .arg(activityNo)
                .arg(sqlTime(actDateTime))
                .arg(alarmMinOffset)
                .arg(Agency));
    }

    static QVariant stored(const char *column, qint64 activityNo)
    {
        // A NULL column comes back as a null QVariant, which the dismiss test relies on.
        return value(QStringLiteral("select %1 from ACTDATETIME where ACTIVITY_LINKNO=%2")
                         .arg(QString::fromLatin1(column))
                         .arg(activityNo));
    }

    /// What the poll timer does when it fires: the clock passes its interval (a timer fires a little late), then the tick.
    void tick()
    {
        // The interval is read before the handler runs, because the handler sets the next one.
        m_now = m_now.addMSecs(m_window->tmPollAlarm().interval() + TimerLateMs);
        m_window->PollAlarmTimer();
    }

    std::set<qint64> listed() const
    {
        // Walks the window's own dataset and leaves its cursor at the end. The set drops the
        // order, so tests that care about order read the grid instead.
        std::set<qint64> found;
        DataSet &alarms = m_window->dmAlarms().cdActiveAlarms();
        for (alarms.first(); !alarms.eof(); alarms.next())
            found.insert(alarms.fieldByName(QStringLiteral("ActivityNo")).asLargeInt());
        return found;
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_main;
    // Null until window() is called, so tick() and listed() must not be used before that.
    std::unique_ptr<TestAlarms> m_window;
    QDateTime m_now;
    int m_refreshes = 0;
};

TEST_F(ActiveAlarmsTest, TheFirstTickRequeriesUnderASixtyMinuteIntervalAndTheNextOnesOnlyRepaint)
{
    TestAlarms &alarms = window(TAlarmType::atGlobalPolling, 60);
    alarms.UpdateAlarmRegister();
    EXPECT_TRUE(alarms.tmPollAlarm().isActive());
    EXPECT_EQ(alarms.tmPollAlarm().interval(), TfmBaseActiveAlarms::FirstPollMs);
    EXPECT_EQ(m_refreshes, 0);

    // The time is set by hand here, without the few milliseconds of delay that tick() adds, so
    // that the next interval can be compared with an exact value.
    m_now = Start.addMSecs(TfmBaseActiveAlarms::FirstPollMs);
    alarms.PollAlarmTimer();
    EXPECT_EQ(m_refreshes, 1);
    // Sixty poll minutes become sixty cycles, counted down by one a tick. The interval below comes
    // from whole seconds: 60 - 33 = 27 seconds, which lands the next tick at 12:01:00.5, just
    // after the minute and not before it.
    EXPECT_EQ(alarms.PollCycles(), 60);
    // 12:00:33.5: the next tick falls on the whole minute.
    EXPECT_EQ(alarms.tmPollAlarm().interval(), 27000);
    EXPECT_TRUE(alarms.tmPollAlarm().isActive());

    // The clock now stands at about 12:01:00.5, no whole second past the minute, so the next
    // interval is a full 60 seconds. The tick lowers the count to 59 and leaves the refresh count
    // alone.
    tick();
    EXPECT_EQ(m_refreshes, 1);
    EXPECT_EQ(alarms.PollCycles(), 59);
    EXPECT_EQ(alarms.tmPollAlarm().interval(), 60000);
}

TEST_F(ActiveAlarmsTest, ATenMinutePollWithAnAlarmInThreeMinutesRequeriesAtThatMinute)
{
    seedReminder(1, Start.addSecs(3 * 60 + 30), 0); // the alarm at 12:04:00
    TestAlarms &alarms = window(TAlarmType::atGlobalPolling, 10);
    alarms.UpdateAlarmRegister();
    // This first tick queries at about 12:00:33.5. The alarm is still ahead, so the list is empty,
    // yet the window must not wait out its ten minutes.
    tick();
    ASSERT_EQ(m_refreshes, 1);
    EXPECT_TRUE(listed().empty());

    const QDateTime alarmTime = Start.addSecs(3 * 60 + 30);
    // With ticks just after 12:01, 12:02, 12:03 and 12:04, the loop ends about half a second past
    // the alarm time, within the one second allowed below.
    while (m_now < alarmTime)
        tick();
    EXPECT_LT(m_now, alarmTime.addSecs(1)) << "the re-query came after the alarm's minute";
    EXPECT_EQ(listed(), std::set<qint64>({1}));
    // Far fewer than a re-query a minute, and none after the ten minutes the poll would have waited.
    EXPECT_LE(m_refreshes, 4);
}

TEST_F(ActiveAlarmsTest, ANewDueAlarmShowsTheWindowWithABeepAndAnUnchangedSetDoesNot)
{
    seedReminder(1, Start.addSecs(5 * 60), 10);
    TestAlarms &alarms = window();
    // The spy must exist before the first check, as it records only signals sent after it was
    // made.
    QSignalSpy beeps(&alarms, &TfmBaseActiveAlarms::beeped);

    alarms.CheckForAlarms();
    EXPECT_TRUE(alarms.isVisible());
    ASSERT_EQ(beeps.count(), 1);
    // The signal's argument is true for a new alarm; a refused view, tested further down, sends
    // false.
    EXPECT_TRUE(beeps.at(0).at(0).toBool());
    EXPECT_EQ(alarms.AlarmCount(), 1);
    EXPECT_TRUE(alarms.TrayEnabled());

    // The set of due alarms is the same after closing, so the second check must neither bring the
    // window back nor beep.
    alarms.close();
    EXPECT_FALSE(alarms.isVisible()) << "closing only hides";
    alarms.CheckForAlarms();
    EXPECT_FALSE(alarms.isVisible());
    EXPECT_EQ(beeps.count(), 1);

    // A new alarm of an earlier activity comes first; the one the user selected stays selected.
    auto *grid = alarms.findChild<TCDSListView *>(QStringLiteral("gActiveAlarms"));
    grid->SelectRow(0);
    // This activity is at 12:01:30 with its alarm at 11:56:30, so it is due as well and sorts
    // before activity 1.
    seedReminder(2, Start.addSecs(60), 5);
    alarms.CheckForAlarms();
    EXPECT_TRUE(alarms.isVisible());
    EXPECT_EQ(beeps.count(), 2);
    EXPECT_EQ(listed(), std::set<qint64>({1, 2}));
    // Activity 1 has moved from row 0 to row 1 and the selection has moved with it; the subject
    // text below confirms which row that is.
    EXPECT_EQ(grid->SelectedRows(), QList<int>({1}));
    EXPECT_EQ(grid->model()->index(1, 5).data().toString(), QStringLiteral("Call back 1"));
}

TEST_F(ActiveAlarmsTest, SnoozingAnAlarmOfAPastActivityMovesItTheIntervalAfterNow)
{
    seedReminder(1, Start.addSecs(-60 * 60), 0); // the activity was an hour ago
    TestAlarms &alarms = window();
    alarms.CheckForAlarms();
    ASSERT_EQ(alarms.AlarmCount(), 1);
    auto *grid = alarms.findChild<TCDSListView *>(QStringLiteral("gActiveAlarms"));
    ASSERT_NE(grid, nullptr);
    grid->SelectRow(0);

    alarms.SnoozeSelected();

    // The activity was at 11:00:30 and the alarm moves to 12:05:30, which is 65 minutes after it,
    // hence -65. Counting from the activity's time instead would give an alarm that is still in
    // the past.
    EXPECT_EQ(stored("ALARMMINOFFSET", 1).toInt(), -65);
    // The trigger keeps the alarm time the poll compares: five minutes after now.
    EXPECT_EQ(stored("ALARMDATETIME", 1).toDateTime().toString(Qt::ISODate),
              Start.addSecs(5 * 60).toString(QStringLiteral("yyyy-MM-ddThh:mm:ss")));
    // The snoozed alarm is no longer due, so the list is empty and the window hides by itself.
    EXPECT_EQ(alarms.AlarmCount(), 0);
    EXPECT_FALSE(alarms.isVisible());
}

TEST_F(ActiveAlarmsTest, DismissingTheLastAlarmsHidesTheWindowAndDisablesTheTray)
{
    seedReminder(1, Start.addSecs(5 * 60), 10);
    seedReminder(2, Start.addSecs(2 * 60), 15);
    TestAlarms &alarms = window();
    std::set<qint64> dismissed;
    // The callback gets one activity number per call; the set is compared whole because the order
    // of dismissal does not matter here.
    alarms.OnAfterDismissReminderAlarm = [&](qint64 activityNo) { dismissed.insert(activityNo); };
    alarms.CheckForAlarms();
    ASSERT_TRUE(alarms.isVisible());
    ASSERT_TRUE(alarms.TrayEnabled());

    alarms.DismissAll();

    EXPECT_EQ(dismissed, std::set<qint64>({1, 2}));
    EXPECT_FALSE(alarms.isVisible());
    EXPECT_FALSE(alarms.TrayEnabled());
    for (qint64 activity : {1, 2}) {
        // Dismissing clears the offset, and the alarm time goes with it, so a later poll has
        // nothing left to compare.
        EXPECT_TRUE(stored("ALARMMINOFFSET", activity).isNull());
        EXPECT_TRUE(stored("ALARMDATETIME", activity).isNull());
    }
}

TEST_F(ActiveAlarmsTest, ViewUnderAModalWindowOpensNothingAndBeeps)
{
    seedReminder(1, Start.addSecs(5 * 60), 10);
    TestAlarms &alarms = window();
    std::vector<qint64> opened;
    alarms.OnDoOpenReminderAlarm = [&](qint64 activityNo) { opened.push_back(activityNo); };
    alarms.CheckForAlarms();
    alarms.findChild<TCDSListView *>(QStringLiteral("gActiveAlarms"))->SelectRow(0);
    // Made after CheckForAlarms(), so the beep for the new alarm is not counted and the one
    // expected below can only come from the refused view.
    QSignalSpy beeps(&alarms, &TfmBaseActiveAlarms::beeped);

    QDialog modal;
    modal.setWindowModality(Qt::ApplicationModal);
    modal.show();
    // Without an active modal window the view would simply open, so the test stops here if the
    // dialog did not take effect.
    ASSERT_EQ(QApplication::activeModalWidget(), &modal);
    alarms.ViewSelected();
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(beeps.count(), 1);
    EXPECT_FALSE(beeps.at(0).at(0).toBool());

    modal.hide();
    alarms.ViewSelected();
    // Exactly one entry also shows that the refused request was dropped and not carried out once
    // the dialog closed.
    EXPECT_EQ(opened, std::vector<qint64>({1}));
}

TEST_F(ActiveAlarmsTest, AFailedSecondLoginRaisesTheAlarmConnectionMessage)
{
    // A session that never logged in gives the window's alarm module nothing to open its second
    // session from, so the constructor throws.
    const TBaseDatabaseDataModule notLoggedIn;
    try {
        TestAlarms alarms(notLoggedIn, [this] { return m_now; }, TAlarmType::atGlobalPolling, 1);
        FAIL() << "the window was made";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Unable to create secondary connection for alarms: ")))
            << error.message().toStdString();
        // Text must follow the fixed prefix, so the reason for the failure reaches the user.
        EXPECT_GT(error.message().size(), QStringLiteral("Unable to create secondary connection for alarms: ").size());
    }
}

TEST_F(ActiveAlarmsTest, TheWindowListsTheDueAlarmsWithTheirDueTexts)
{
    // Both alarms are due at 12:00:30: the first from 11:51:10, the second from 10:55:30, the time
    // of its activity. The later number is the earlier activity, so the rows come in the reverse
    // of the seeding order.
    seedReminder(1, Start.addSecs(40), 10);
    seedReminder(2, Start.addSecs(-(60 + 5) * 60), 0);
    TestAlarms &alarms = window();
    alarms.resize(900, 460);
    alarms.CheckForAlarms();
    auto *grid = alarms.findChild<TCDSListView *>(QStringLiteral("gActiveAlarms"));
    ASSERT_NE(grid, nullptr);
    ASSERT_EQ(grid->ItemCount(), 2);
    QStringList due;
    for (int row = 0; row < 2; ++row)
        due << grid->model()->index(row, 2).data().toString();
    // The soonest activity first.
    EXPECT_EQ(due, QStringList({QStringLiteral("Overdue 1 hour 5 minutes"), QStringLiteral("1 minute")}));
    EXPECT_EQ(alarms.findChild<QLabel *>(QStringLiteral("lblAlarmCount"))->text(), QStringLiteral("2"));

    // The picture goes to the folder named by the environment variable, or to "shots" under the
    // current directory. mkpath() comes first because save() does not create folders.
    const QString shots = qEnvironmentVariable("KV_SCREENSHOT_DIR", QDir::current().filePath(QStringLiteral("shots")));
    QDir().mkpath(shots);
    EXPECT_TRUE(alarms.grab().save(QDir(shots).filePath(QStringLiteral("active-alarms.png"))));
}

TEST(ActiveAlarmsDueText, CountsFromTheActivityTime)
{
    struct Case
    {
        const char *name;
        qint64 secondsAhead;
        const char *expected;
    };
    // Time ahead is rounded up to the minute (40 seconds give "1 minute"), while overdue time is
    // cut down (the extra 20 seconds vanish). Less than a minute past reads "now", and exactly
    // zero gives an empty text. Hours are still shown next to one day, but from two days ahead
    // they are dropped.
    const Case cases[] = {
        {"passed 30 seconds ago", -30, "now"},
        {"passed 1 hour 5 minutes ago", -(3600 + 5 * 60), "Overdue 1 hour 5 minutes"},
        {"passed 1 day 2 hours 20 seconds ago", -(86400 + 7200 + 20), "Overdue 1 day 2 hours"},
        {"40 seconds ahead", 40, "1 minute"},
        {"exactly now", 0, ""},
        {"2 hours 1 minute ahead", 7200 + 60, "2 hours 1 minute"},
        {"1 day 1 hour ahead", 86400 + 3600, "1 day 1 hour"},
        {"2 days 3 hours ahead", 2 * 86400 + 3 * 3600, "2 days"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TfmBaseActiveAlarms::DueText(Start.addSecs(c.secondsAhead), Start), QString::fromLatin1(c.expected));
    }
}
