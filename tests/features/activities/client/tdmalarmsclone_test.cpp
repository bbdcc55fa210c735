/*
 * Drives the alarm poller against a database with a fixed clock, so that which alarm is due,
 * coming or next can be worked out to the second. SetUp stores a user whose password hash is made
 * with the agency's key, logs a main session in as that user and creates a poller that is not yet
 * logged in. A test then seeds reminders, gives the poller its second session through dbLogin,
 * requeries and reads the due and coming lists. Snoozing and turning off are checked in the
 * database instead, and the remaining tests cover a session opened in the background, failed
 * openings and a dropped connection.
 */
#include "features/activities/client/tdmalarmsclone.h"

#include "features/activities/client/alarmsessionopening.h"

#include "data/dataset/field.h"
#include "data/passwordhash.h"
#include "data/tbasedatabasedatamodule.h"
#include "features/security/server/sessionlogin.h"

#include "server/sessiontestfixture.h"
#include "server/loadagencysettings.h"

#include <gtest/gtest.h>

#include <QTimeZone>

#include <atomic>
#include <memory>
#include <set>

namespace {

// The login, the user row and the seeded activities share this agency, so the agency condition
// never hides a seeded row by itself.
const qint64 Agency = 61;
const QString Password = QStringLiteral("Alarm#Pass6");
// The poller's clock: the seconds show where the comparisons cut to the minute.
const QDateTime Now(QDate(2026, 6, 1), QTime(12, 0, 30), QTimeZone::utc());

// Writes the digits of the time as they stand, without zone or milliseconds. The times passed in
// are built from Now and so are UTC, which is how the rows are meant to be read back.
QString sqlTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

} // namespace

/*
 * The alarm poller against a real agency database: the main session is a
 * real login of an application user, and the poller opens its second
 * session from it.
 */
class TdmAlarmsCloneTest : public SessionTestFixture
{
protected:
    void SetUp() override
    {
        SessionTestFixture::SetUp();
        // The user is inserted below under the fixed key 6101, so a row left by an earlier test
        // has to go first.
        run(QStringLiteral("delete from USERPROFILE where AGENCY_LINKNO=%1").arg(Agency));
        run("delete from ACTIVITY");
        // The agency's key, as a first login makes it.
        auto keySession = ServerModuleFixture::makeSession(Agency, QStringLiteral("/key"));
        // The connection has to be held while the settings are loaded. The key is then copied into
        // m_key, because this session ends with SetUp while the last test still needs the key for
        // a second password hash.
        keySession->GrabDatabaseConnection(QStringLiteral("Key"));
        loadAgencySettings(*keySession);
        m_key = keySession->CipherKey128();
        keySession->ReleaseDatabaseConnection(true);
        // The hash is made with the agency's key, the same one the login checks against; a hash
        // made with another key would turn the right password down.
        run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, CURRENTPASSWORDHASH, "
                           "PSWDLASTMOD, AGENCY_LINKNO) values (6101, 'ALICE', 1, '%1', CURRENT_TIMESTAMP, %2)")
                .arg(HashAndEncryptPassword(Password, m_key))
                .arg(Agency));

        // The main session logs in only after the user row exists. The poller is left without a
        // session here, because several tests need to see how it gets one or fails to.
        m_main = std::make_unique<TBaseDatabaseDataModule>();
        SessionLogin(*m_main).Login(loginRequest(Password));
        m_poller = std::make_unique<TdmAlarmsClone>();
        // With the clock pinned to 12:00:30, an alarm's distance does not depend on when or how
        // slowly the test runs.
        m_poller->SetUTCClock([] { return Now; });
    }

    void TearDown() override
    {
        // The poller goes first, with its own session, and the main session is logged out after
        // it. m_main can already be null, since the last test logs it out and destroys it itself.
        m_poller.reset();
        if (m_main && m_main->LoggedIn())
            m_main->Logout();
        m_main.reset();
    }

    // Builds the request for the main login and, in the last test, for a probe with the outdated
    // password. It can be called only while a test is running, because the alias is taken from the
    // current test's name.
    static TLoginRequest loginRequest(const QString &password)
    {
        TLoginRequest r;
        r.AliasName = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
        r.DatabasePath = databasePath();
        r.DBUsername = QStringLiteral("SYSDBA");
        // Lower case on purpose of the check: the row holds ALICE, and the first test expects the
        // session to report the stored spelling.
        r.AppUsername = QStringLiteral("alice");
        r.AppPassword = password;
        r.AppType = 2000;
        r.AppName = QStringLiteral("Kestrovane");
        r.AgencyNo = Agency;
        return r;
    }

    /// A reminder of `user` at `actDateTime` whose alarm fires `alarmMinOffset` minutes before (null: no alarm).
    static void seedReminder(qint64 activityNo, const QDateTime &actDateTime, const QVariant &alarmMinOffset,
                             const QString &user = QStringLiteral("ALICE"), int actType = 0,
                             const QString &completion = QStringLiteral("null"))
    {
        // The activity row goes in before its date row, which refers to it. One number serves as
        // the key of both, so a seeded activity has exactly one date.
        run(QStringLiteral("insert into ACTIVITY (ACTIVITYNO, ACTTYPE_LINKNO, USERNAME, SUBJECT, ISTODO, PRIVATE, "
                           "AGENCY_LINKNO) values (%1, %2, '%3', 'Reminder %1', 'N', '0', %4)")
                .arg(activityNo)
                .arg(actType)
                .arg(user)
                .arg(Agency));
        // The completion value is pasted in as SQL, so a caller passes either null or a literal
        // with its own quotes. An invalid offset becomes a database null, which stands for no
        // alarm; an offset of 0 would still be an alarm.
        run(QStringLiteral("insert into ACTDATETIME (ACTDATETIMENO, ACTIVITY_LINKNO, ACTDATETIME, ALARMMINOFFSET, "
                           "COMPLETIONDATE, AGENCY_LINKNO) values (%1, %1, '%2', %3, %4, %5)")
                .arg(activityNo)
                .arg(sqlTime(actDateTime))
                .arg(alarmMinOffset.isValid() ? alarmMinOffset.toString() : QStringLiteral("null"))
                .arg(completion)
                .arg(Agency));
    }

    // Collects into a set, so the order of the list plays no part in a comparison. The walk leaves
    // the dataset at its end, and a caller who wants a certain row must move there first.
    static std::set<qint64> keys(DataSet &alarms)
    {
        std::set<qint64> found;
        for (alarms.first(); !alarms.eof(); alarms.next())
            found.insert(alarms.fieldByName("activityNo").asLargeInt());
        return found;
    }

    // Reads the table and not the poller's lists, so it shows what was really saved, even before a
    // requery.
    static QVariant storedOffset(qint64 activityNo)
    {
        return value(QStringLiteral("select ALARMMINOFFSET from ACTDATETIME where ACTIVITY_LINKNO=%1").arg(activityNo));
    }

    CipherKey m_key{};
    std::unique_ptr<TBaseDatabaseDataModule> m_main;
    std::unique_ptr<TdmAlarmsClone> m_poller;
};

// The second session must match the main one in user, agency, profile and rights, but differ in
// session ID and database connection.
TEST_F(TdmAlarmsCloneTest, TheSecondSessionIsTheSameUserOnAConnectionOfItsOwn)
{
    m_poller->dbLogin(*m_main);

    ASSERT_TRUE(m_poller->Connected());
    const TBaseDatabaseDataModule *second = m_poller->DMAppServerClient().DatabaseDM();
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, m_main.get());
    EXPECT_TRUE(second->LoggedIn());
    EXPECT_EQ(second->AppUserName(), "ALICE");
    EXPECT_EQ(second->AgencyNo(), Agency);
    EXPECT_EQ(second->UserProfileNo(), 6101);
    EXPECT_EQ(second->UserAuthorization(), m_main->UserAuthorization());
    EXPECT_NE(second->SessionID(), m_main->SessionID());
    EXPECT_NE(second->DatabaseConnection(), m_main->DatabaseConnection());
    EXPECT_EQ(m_poller->DMAppServerClient().SessionID(), second->SessionID());
    // The session ID is part of the logged description, so counting the rows that contain it finds
    // this login alone and proves it was recorded exactly once.
    EXPECT_EQ(value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION='Login' and DESCRIPTION "
                                   "containing '%1'")
                        .arg(second->SessionID()))
                  .toInt(),
              1);
}

TEST_F(TdmAlarmsCloneTest, ASessionOpenedOnAnotherThreadBecomesThePollersSecondSession)
{
    // Atomic, because the callback may set it from the thread that opens the session while this
    // thread goes on.
    std::atomic<bool> ended = false;
    AlarmSessionOpening opening(*m_main, [&ended] { ended = true; });
    // Take hands the session over to the caller, and by the time it returns the end callback has
    // run, which the next check relies on.
    std::unique_ptr<TBaseDatabaseDataModule> session = opening.Take();
    EXPECT_TRUE(ended);
    ASSERT_TRUE(session && session->LoggedIn());
    // Kept as a copy because the move into dbLogin below leaves the pointer empty.
    const QString sessionID = session->SessionID();
    EXPECT_NE(sessionID, m_main->SessionID());
    EXPECT_NE(session->DatabaseConnection(), m_main->DatabaseConnection());

    // This form of dbLogin takes ownership of a finished session instead of opening one, so the
    // poller must show the very same session ID afterwards.
    m_poller->dbLogin(std::move(session));
    ASSERT_TRUE(m_poller->Connected());
    EXPECT_EQ(m_poller->DMAppServerClient().SessionID(), sessionID);
    seedReminder(1, Now.addSecs(10 * 60), 15); // alarm 5 minutes ago: due
    m_poller->RequeryAlarms();
    EXPECT_EQ(m_poller->GetAlarmCount(), 1);
}

TEST_F(TdmAlarmsCloneTest, AnOpeningThatFailsSaysWhyAndOneNeverTakenLogsItsSessionOut)
{
    const QString prefix = QStringLiteral("Unable to create secondary connection for alarms: ");
    const TBaseDatabaseDataModule loggedOut;
    // A session that is not logged in is refused in the constructor already, so no Take is needed
    // to see the error. The callback is empty, which the opening has to accept.
    EXPECT_EQ(failureOf<Exception>([&] { AlarmSessionOpening(loggedOut, {}); }),
              prefix + "TBaseDatabaseDataModule.Login: Session Not Logged In");

    const TDatabaseInfo kept = m_main->DatabaseInfo();
    TDatabaseInfo missing = kept;
    missing.fFilename = QStringLiteral("no-such-database.fdb");
    // Points the main session's connection data at a missing file. The opening is constructed
    // outside failureOf, so this error must wait for Take and not come out of the constructor.
    m_main->SetDatabaseInfo(missing);
    AlarmSessionOpening failing(*m_main, {});
    const QString failure = failureOf<Exception>([&] { failing.Take(); });
    EXPECT_TRUE(failure.startsWith(prefix)) << failure.toStdString();
    // The text after the prefix comes from the failed connection and is not fixed; the check asks
    // only that there is some.
    EXPECT_GT(failure.size(), prefix.size());
    // Needed before the last part, which has to open a working session from m_main again.
    m_main->SetDatabaseInfo(kept);

    const auto rowsOf = [](const char *action) {
        return value(QStringLiteral("select count(*) from CHANGELOG where LOGACTION='%1'").arg(QLatin1String(action)))
            .toInt();
    };
    // The main login and the setup may have logged rows already, so the counts are compared with
    // these starting values and not with 1.
    const int logins = rowsOf("Login");
    const int logouts = rowsOf("Logout");
    { AlarmSessionOpening untaken(*m_main, {}); }
    // The opening above lives just for its own braces. Its destructor must therefore have finished
    // with the session before it returns, leaving one more login and one more logout in the log.
    EXPECT_EQ(rowsOf("Login"), logins + 1);
    EXPECT_EQ(rowsOf("Logout"), logouts + 1);
}

TEST_F(TdmAlarmsCloneTest, RequerySplitsTheUsersOpenAlarmsIntoDueAndComing)
{
    seedReminder(1, Now.addSecs(10 * 60), 15);                       // alarm 5 minutes ago: due
    seedReminder(2, Now.addSecs(60 * 60), 30);                       // alarm in 30 minutes: coming
    seedReminder(3, Now.addSecs(70 * 60), 20);                       // alarm in 50 minutes: coming
    seedReminder(4, Now.addSecs(3 * 60 * 60), 10);                   // alarm beyond two hours
    seedReminder(5, Now.addSecs(10 * 60), 15, QStringLiteral("BOB")); // another user's
    // Completed at 11:00. With the same time and offset as reminder 1, the completion date alone
    // keeps it out of the lists.
    seedReminder(6, Now.addSecs(10 * 60), 15, QStringLiteral("ALICE"), 0, QStringLiteral("'2026-06-01 11:00:00'"));
    seedReminder(7, Now.addSecs(10 * 60), 15, QStringLiteral("ALICE"), 1); // a note
    seedReminder(8, Now.addSecs(10 * 60), QVariant());                 // no alarm
    int before = 0;
    int after = 0;
    // The two counters show that one requery calls each handler once.
    m_poller->SetBeforeAlarmRefresh([&](TdmAlarmsClone &) { ++before; });
    m_poller->SetAfterAlarmRefresh([&](TdmAlarmsClone &sender) {
        EXPECT_EQ(&sender, m_poller.get());
        ++after;
    });

    m_poller->dbLogin(*m_main);
    m_poller->RequeryAlarms();

    EXPECT_EQ(before, 1);
    EXPECT_EQ(after, 1);
    // The poller keeps the full clock time of the requery, with its 30 seconds, although the split
    // into due and coming goes by the minute.
    EXPECT_EQ(m_poller->CurrAlarmDateTimeUTC(), Now);
    EXPECT_EQ(m_poller->GetAlarmCount(), 1);
    EXPECT_EQ(keys(m_poller->cdActiveAlarms()), std::set<qint64>({1}));
    EXPECT_EQ(keys(m_poller->cdAllAlarms()), std::set<qint64>({2, 3}));
    // Reminder 2 is at 13:00:30 and fires 30 minutes before, at 12:30:30. Reminder 3 fires at
    // 12:50:30, so the earlier of the two coming alarms is the next one.
    EXPECT_EQ(m_poller->NextAlarmDateTimeUTC(), Now.addSecs(30 * 60));
    // 30 minutes and the added millisecond round up to 31.
    EXPECT_EQ(m_poller->GetNextAlarmTimeOffsetFromNowInMinutes(), 31);
}

TEST_F(TdmAlarmsCloneTest, AnAlarmLaterInTheCurrentMinuteCountsAsComingButNotAsTheNextAlarm)
{
    seedReminder(1, Now.addSecs(5 * 60 - 20), 5); // alarm at 12:00:10, before the requery at 12:00:30

    m_poller->dbLogin(*m_main);
    m_poller->RequeryAlarms();

    // The alarm at 12:00:10 and the clock at 12:00:30 lie in the same minute. The split does not
    // count that minute as past, so the reminder is listed as coming and not as due.
    EXPECT_EQ(m_poller->GetAlarmCount(), 0);
    EXPECT_EQ(keys(m_poller->cdAllAlarms()), std::set<qint64>({1}));
    // Only alarms after the requery count: none, so the next one stays a day ahead.
    EXPECT_EQ(m_poller->NextAlarmDateTimeUTC(), Now.addDays(1));
}

TEST_F(TdmAlarmsCloneTest, MinutesToTheNextAlarmRoundUpAndAreMinusOneWithoutAComingAlarm)
{
    m_poller->dbLogin(*m_main);
    seedReminder(1, Now.addSecs(10 * 60), 15); // due
    m_poller->RequeryAlarms();
    EXPECT_EQ(m_poller->GetAlarmCount(), 1);
    // A due alarm does not count here: the coming list is empty, and that gives -1 minutes.
    EXPECT_EQ(m_poller->GetNextAlarmTimeOffsetFromNowInMinutes(), -1);
    // An empty coming list gives a null time. This differs from a list whose alarms are all behind
    // the clock, which gives one day ahead.
    EXPECT_EQ(m_poller->NextAlarmDateTimeUTC(), QDateTime());

    seedReminder(2, Now.addSecs(25 * 60), 20); // exactly 5 minutes ahead
    seedReminder(3, Now.addSecs(90 * 60), 5);
    m_poller->RequeryAlarms();
    // Reminder 2 fires at 12:05:30 and reminder 3 only at 13:25:30. Five whole minutes plus the
    // added millisecond round up to 6.
    EXPECT_EQ(m_poller->GetNextAlarmTimeOffsetFromNowInMinutes(), 6);
    EXPECT_EQ(m_poller->NextAlarmDateTimeUTC(), Now.addSecs(5 * 60));
}

TEST_F(TdmAlarmsCloneTest, CalcNextAlarmIntervalMSecAnswersTheIntervalPlusOneWithinADayElseAnHour)
{
    struct Case
    {
        const char *name;
        qint64 targetMSec;
        int expected;
    };
    // One millisecond is added to the distance, so 30000 becomes 30001 and a target of now gives
    // 1, never 0. At the upper edge 86399999 becomes 86400000, still the real interval. A distance
    // of a full day or more, or a target in the past, falls back to one hour, 3600000.
    const Case cases[] = {
        {"30 s ahead", 30 * 1000, 30001},
        {"now", 0, 1},
        {"just under a day", 24 * 3600 * 1000LL - 1, 24 * 3600 * 1000},
        {"a day ahead", 24 * 3600 * 1000LL, 3600000},
        {"25 hours ahead", 25 * 3600 * 1000LL, 3600000},
        {"in the past", -1000, 3600000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TdmAlarmsClone::CalcNextAlarmIntervalMSec(Now, Now.addMSecs(c.targetMSec)), c.expected);
    }
}

TEST_F(TdmAlarmsCloneTest, SnoozeMovesTheAlarmToTheIntervalAfterNowAndTurnOffClearsIt)
{
    seedReminder(1, Now.addSecs(10 * 60), 15);  // 10 minutes ahead
    seedReminder(2, Now.addSecs(-30 * 60), 35); // 30 minutes past
    seedReminder(3, Now.addSecs(10 * 60), 15);
    // No requery follows the login, so snoozing and turning off have to work from the activity
    // number alone, without loaded lists.
    m_poller->dbLogin(*m_main);

    m_poller->SnoozeAlarmActivityNo(1, 15, Now);
    m_poller->SnoozeAlarmActivityNo(2, 15, Now);
    m_poller->TurnOffAlarmForActivityNo(3);

    // The offset counts minutes before the activity, so an alarm after it is negative. Snoozed by
    // 15 minutes, both alarms move to 12:15:30. Activity 1 is at 12:10:30, which gives -5, and
    // activity 2 at 11:30:30, which gives -45.
    EXPECT_EQ(storedOffset(1).toInt(), -5);
    EXPECT_EQ(storedOffset(2).toInt(), -45);
    EXPECT_TRUE(storedOffset(3).isNull());
    m_poller->RequeryAlarms();
    EXPECT_EQ(m_poller->GetAlarmCount(), 0);
    // Reminder 3 is in neither list, because its offset is now null.
    EXPECT_EQ(keys(m_poller->cdAllAlarms()), std::set<qint64>({1, 2}));
    EXPECT_EQ(m_poller->NextAlarmDateTimeUTC(), Now.addSecs(15 * 60));
}

TEST_F(TdmAlarmsCloneTest, SnoozingAnActivityDeletedMeanwhileSavesNothing)
{
    m_poller->dbLogin(*m_main);

    // Activity 99 was never stored, which looks to the poller like one deleted since its last
    // requery. The call must raise and must not insert a row in its place.
    EXPECT_EQ(failureOf<Exception>([&] { m_poller->SnoozeAlarmActivityNo(99, 15, Now); }), "Record Not Found.");
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);
}

TEST_F(TdmAlarmsCloneTest, ASecondConnectionThatCannotBeOpenedSaysWhy)
{
    const QString prefix = QStringLiteral("Unable to create secondary connection for alarms: ");
    TBaseDatabaseDataModule loggedOut;
    // The poller reports the same prefix and reason as the background opening, so both ways of
    // getting a session fail alike.
    EXPECT_EQ(failureOf<Exception>([&] { m_poller->dbLogin(loggedOut); }),
              prefix + "TBaseDatabaseDataModule.Login: Session Not Logged In");

    TDatabaseInfo missing = m_main->DatabaseInfo();
    missing.fFilename = QStringLiteral("no-such-database.fdb");
    m_main->SetDatabaseInfo(missing);
    const QString failure = failureOf<Exception>([&] { m_poller->dbLogin(*m_main); });
    EXPECT_TRUE(failure.startsWith(prefix)) << failure.toStdString();
    EXPECT_GT(failure.size(), prefix.size());
    EXPECT_FALSE(m_poller->Connected());

    // Nothing to poll on: the lists stay as they were.
    m_poller->RequeryAlarms();
    // The login never succeeded, so the requery returns without raising and without opening the
    // lists. The count has to answer 0 on a list that is not open.
    EXPECT_FALSE(m_poller->cdAllAlarms().isActive());
    EXPECT_EQ(m_poller->GetAlarmCount(), 0);
}

TEST_F(TdmAlarmsCloneTest, ThePollerKeepsNoPasswordAndReLogsInAfterTheUsersPasswordChanged)
{
    seedReminder(1, Now.addSecs(10 * 60), 15);
    m_poller->dbLogin(*m_main);
    // With the main session logged out and destroyed, anything the poller does from here on must
    // come from its own session.
    m_main->Logout();
    m_main.reset();
    // The password the user logged in with is no longer valid anywhere.
    run(QStringLiteral("update USERPROFILE set CURRENTPASSWORDHASH='%1' where USERPROFILENO=6101")
            .arg(HashAndEncryptPassword(QStringLiteral("Other#Pass7"), m_key)));
    // Proves that the old password is really refused now. Without this, the reconnection below
    // could have succeeded by using it again.
    TBaseDatabaseDataModule probe;
    EXPECT_EQ(failureOf<Exception>([&] { SessionLogin(probe).Login(loginRequest(Password)); }), "Invalid Username/Password");

    // A dropped second connection is made again from the poller's own session.
    m_poller->DMAppServerClient().Disconnect();
    ASSERT_FALSE(m_poller->Connected());
    // The requery makes the missing connection again by itself before it reads, so the due
    // reminder is found without another dbLogin.
    m_poller->RequeryAlarms();
    EXPECT_TRUE(m_poller->Connected());
    EXPECT_EQ(m_poller->GetAlarmCount(), 1);

    m_poller->DMAppServerClient().Reconnect();
    EXPECT_TRUE(m_poller->Connected());
    // A write after the explicit reconnection shows that the renewed session can save as well as
    // read.
    m_poller->TurnOffAlarmForActivityNo(1);
    EXPECT_TRUE(storedOffset(1).isNull());
}
