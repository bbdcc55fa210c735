/*
 * Follows a batch of reminder templates from its design to stored activities and mailed calendars.
 * The first tests need no database: they date templates from a res card's dates and work out
 * whether mailing calendars is ticked by default. The fixture tests then run CreateBatchReminders
 * and its calendar variant through a connected client module and read the ACTIVITY and ACTDATETIME
 * rows back with SQL. A recording mailer stands in for real mail and inspects each calendar file
 * while it still exists. New York is set as the local time zone, so the expected UTC times hold on
 * any machine.
 */
#include "features/activities/client/batchreminders.h"

#include "client/tdmappserverclient.h"
#include "data/tbasedatabasedatamodule.h"
#include "data/userpermissions.h"
#include "features/activities/client/tdmactivityclient.h"
#include "platform/exception.h"
#include "platform/timezoneutils.h"
#include "util/stringfuncs.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "server/servermodulefixture.h"

#include <gtest/gtest.h>

namespace {

// The batch buffer carries its res card dates as text, so expected values and input must both use
// the application's short date format.
QString shortDate(int y, int m, int d)
{
    return QDate(y, m, d).toString(StringFuncs::ShortDateFormat());
}

// A template that still has to be dated: EventDate stays unset until PrepareBatchForRun fills it.
// In the cases below a plusMinus of 0 adds the days, while 1 and 2 subtract them.
TReminderBuffer fromBase(TReminderBuffer::DateBase base, int plusMinus, int days)
{
    TReminderBuffer reminder;
    reminder.Selected = true;
    reminder.ResDateUsing = base;
    reminder.DatePlusMinus = plusMinus;
    reminder.NumDays = days;
    return reminder;
}

} // namespace

/// Records what it sends and how the calendar file stood when it was sent.
class RecordingCalendarMailer final : public ReminderCalendarMailer
{
public:
    bool ConnectionValid(QString &) override { return true; }
    QString LoginEmail(const QString &login) override
    {
        // Records each lookup, so a test can see that a login used by several reminders is asked
        // for once.
        asked << login;
        // An empty address means the login gets no calendar; its reminder is still saved and
        // counted.
        return login == QLatin1String("BOB") ? QStringLiteral("bob@example.com") : QString();
    }
    QString CalendarText(const DataSet &row, QString &subject) override
    {
        // The subject goes back through the reference parameter, read like the UID from the row
        // handed in, so the test sees what the run passes on and not what the template held.
        subject = row.fieldByName(QStringLiteral("SUBJECT")).asString();
        return QStringLiteral("BEGIN:VCALENDAR\r\nUID:") + row.fieldByName(QStringLiteral("ICALUID")).asString()
               + QStringLiteral("\r\nEND:VCALENDAR\r\n");
    }
    void SendCalendar(const QString &address, const QString &subject, const QString &text, const QString &path) override
    {
        sent << address + u' ' + subject;
        QFile file(path);
        // One failure sticks, because the old value is and-ed in. A file that can't be opened
        // counts as a mismatch too. The bytes are compared as UTF-8, without text mode, so the
        // CRLF line ends must survive.
        fileMatches = fileMatches && file.open(QIODevice::ReadOnly) && file.readAll() == text.toUtf8();
        filePermissions << QFileInfo(path).permissions();
        // Permissions have to be taken during the send, since the file and its folder are gone
        // once the run returns.
        folderPermissions << QFileInfo(QFileInfo(path).absolutePath()).permissions();
        paths << path;
    }
    // Batches never cancel.
    QString CancellationText(const DataSet &, QString &) override { return {}; }
    void SendCancellation(const QString &, const QString &, const QString &, const QString &) override {}

    QStringList asked, sent, paths;
    QList<QFileDevice::Permissions> filePermissions, folderPermissions;
    // Stays true when nothing is sent, so it proves something only together with a check of the
    // sent list.
    bool fileMatches = true;
};

TEST(BatchReminderDates, EachTemplateIsDatedFromItsBaseAndUntickedWithoutOne)
{
    using Base = TReminderBuffer::DateBase;
    const struct
    {
        const char *name;
        const char *start;
        Base base;
        // Traced for the first case: 15 March 2023 less 30 days is 15 days back to 28 February and
        // 15 more to the 13th. In 2024 February has 29 days, which gives the 14th.
        int plusMinus, days;
        QDate expected;
    } cases[] = {
        {"start minus 30 days", "2023-03-15", Base::StartDate, 1, 30, QDate(2023, 2, 13)},
        {"start minus 30 days in a leap year", "2024-03-15", Base::StartDate, 1, 30, QDate(2024, 2, 14)},
        {"return plus 1 day", "2023-03-15", Base::ReturnDate, 0, 1, QDate(2023, 3, 25)},
        {"create date as it is", "2023-03-15", Base::CreateDate, 0, 0, QDate(2023, 1, 2)},
        {"today minus 2 days", "2023-03-15", Base::Today, 2, 2, QDate(2023, 6, 8)},
        {"no start date", "", Base::StartDate, 1, 30, QDate()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TBatchReminderBuffer batch;
        // An empty start string parses to an invalid date, which is passed on as empty text, the
        // form a res card without a start date takes.
        const QDate start = QDate::fromString(QLatin1String(c.start), Qt::ISODate);
        batch.ResCardStartDateStr = start.isValid() ? start.toString(StringFuncs::ShortDateFormat()) : QString();
        batch.ResCardReturnDateStr = shortDate(2023, 3, 24);
        batch.ResCardCreateDateStr = shortDate(2023, 1, 2);
        batch.Reminders.push_back(fromBase(c.base, c.plusMinus, c.days));
        batch.Reminders.back().EventDate = QDate(2000, 1, 1); // a date left from the design is cleared first
        batch.Reminders.back().EventDateText = QStringLiteral("=Today");
        // Today is an argument and not read from the clock, so "today minus 2 days" is 8 June 2023
        // whenever the test runs.
        PrepareBatchForRun(batch, QDate(2023, 6, 10));
        const TReminderBuffer &r = batch.Reminders.front();
        EXPECT_EQ(r.EventDate, c.expected);
        EXPECT_EQ(r.EventDateText, c.expected.isValid() ? c.expected.toString(StringFuncs::ShortDateFormat()) : QString());
        // A template that can't be dated is unticked instead of raising an error, so the rest of
        // the batch can still run.
        EXPECT_EQ(r.Selected, c.expected.isValid());
        EXPECT_EQ(r.OkToRun(), c.expected.isValid());
    }

    // A return-based template of a res card without an end date.
    TBatchReminderBuffer noEnd;
    // The return date is left empty on purpose; the start date alone must not be used in its
    // place.
    noEnd.ResCardStartDateStr = shortDate(2023, 3, 15);
    noEnd.Reminders.push_back(fromBase(Base::ReturnDate, 0, 1));
    PrepareBatchForRun(noEnd, QDate(2023, 6, 10));
    EXPECT_FALSE(noEnd.Reminders.front().Selected);
    EXPECT_FALSE(noEnd.Reminders.front().OkToRun());
}

TEST(BatchReminderDates, EmailCalendarDefaultFollowsTheLoginsSetting)
{
    // Two templates, because settings 2 and 3 depend on the whole batch: one timeless template, or
    // one without an alarm, is enough to turn the default off. The flags apply to the second
    // template; the first keeps its alarm and stays uncompleted.
    const auto batchOf = [](bool timeless, bool alarm, bool completed) {
        TBatchReminderBuffer batch;
        TReminderBuffer plain;
        plain.SetAlarm = true;
        TReminderBuffer other;
        other.Timeless = timeless;
        other.SetAlarm = alarm;
        other.Completed = completed;
        batch.Reminders = {plain, other};
        return batch;
    };
    const struct
    {
        const char *name;
        bool hasEmail;
        // 0 is off, 1 is on, 2 is on if no template is timeless, and 3 is on if each template has
        // an alarm. Another number, such as 7, counts as off, and without an address the setting
        // doesn't matter.
        int setting;
        bool timeless, alarm;
        bool expected;
    } cases[] = {
        {"no e-mail address", false, 1, false, true, false},
        {"0 never", true, 0, false, true, false},
        {"1 always", true, 1, true, false, true},
        {"2 without timeless", true, 2, false, false, true},
        {"2 with a timeless one", true, 2, true, true, false},
        {"3 all with alarms", true, 3, false, true, true},
        {"3 with one without alarm", true, 3, false, false, false},
        {"other values", true, 7, false, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EmailCalendarDefault(batchOf(c.timeless, c.alarm, false), c.hasEmail, c.setting), c.expected);
    }
    // Every template completed: nothing to send.
    TBatchReminderBuffer done = batchOf(false, true, true);
    // The helper completes just the second template, so the first is completed here. Even setting
    // 1 then gives false.
    done.Reminders.front().Completed = true;
    EXPECT_FALSE(EmailCalendarDefault(done, true, 1));
}

/// Reminders created for res card 700 of profile 100 by login AMY, read back from the database.
class CreateBatchRemindersTest : public ServerModuleFixture
{
protected:
    void SetUp() override
    {
        ServerModuleFixture::SetUp();
        // Starts from an empty table, since the tests compare total row counts.
        run("delete from ACTIVITY");
        // Update or insert lets the setup run again over rows left by an earlier test. The profile
        // comes first because the res card refers to it.
        run("update or insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) "
            "values (100, 'I', 'SMITH/ANN', 1) matching (PROFILENO)");
        run("update or insert into RESCARD (RESCARDNO, PROFILE_LINKNO, AGENCY_LINKNO) values (700, 100, 1) "
            "matching (RESCARDNO)");
        m_session = makeSession(1);
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        m_session->KSUserPermissions().SetReminderAccessRights(all);
        m_manager = std::make_unique<TDMAppServerClient>();
        m_manager->Connect();
        // The manager gets a plain pointer and doesn't own the session, so the session must
        // outlive it.
        m_manager->SetLocalDatabaseConnection(m_session.get());
        m_module = CreateClientDM<TdmActivityClient>(m_manager.get());
        // The offsets expected below come from this zone: UTC-5 before the change of 12 March 2023
        // and UTC-4 after it.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
    }

    void TearDown() override
    {
        // The zone is set through a static call and outlives the fixture object, so it is put back
        // for the tests that follow.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        // Reverse order of creation: the module was made from the manager, and the manager points
        // to the session.
        m_module.reset();
        m_manager.reset();
        m_session.reset();
    }

    // Reads one column of the activity with this subject, from either table by its alias A or AD.
    // Subjects must be unique within a test for the answer to be the intended row.
    static QVariant stored(const char *column, const char *subject)
    {
        return value(QStringLiteral("select %1 from ACTIVITY A join ACTDATETIME AD on AD.ACTIVITY_LINKNO = "
                                    "A.ACTIVITYNO where A.SUBJECT = '%2'")
                         .arg(QLatin1String(column), QLatin1String(subject)));
    }

    // A template that is already dated, as these tests skip PrepareBatchForRun; date and text are
    // therefore set together. The time counts minutes from midnight, so 10 * 60 is 10:00.
    static TReminderBuffer reminder(const char *subject, QDate date, int minutes)
    {
        TReminderBuffer r;
        r.Selected = true;
        r.Description = QLatin1String(subject);
        r.EventDate = date;
        r.EventDateText = date.toString(StringFuncs::ShortDateFormat());
        r.EventTimeMinutes = minutes;
        r.LoginName = QStringLiteral("BOB");
        return r;
    }

    std::unique_ptr<TBaseDatabaseDataModule> m_session;
    std::unique_ptr<TDMAppServerClient> m_manager;
    std::unique_ptr<TdmActivityClient> m_module;
};

TEST_F(CreateBatchRemindersTest, TickedTemplatesBecomeRemindersInUtcButToDosKeepTheirDate)
{
    TBatchReminderBuffer batch;
    // 12 March 2023 is the night New York moves its clocks forward.
    batch.Reminders.push_back(reminder("Before", QDate(2023, 3, 11), 10 * 60));
    batch.Reminders.back().SetAlarm = true;
    batch.Reminders.back().AlarmPriorMinutes = 30;
    batch.Reminders.back().Priority = 0;
    batch.Reminders.back().Private = true;
    batch.Reminders.back().ReminderType = QStringLiteral("Deposit");
    batch.Reminders.back().Details = {QStringLiteral("Call the client"), QStringLiteral("then the supplier")};
    batch.Reminders.push_back(reminder("After", QDate(2023, 3, 13), 10 * 60));
    batch.Reminders.push_back(reminder("ToDo", QDate(2023, 3, 12), 10 * 60));
    // The time of 10:00 and the alarm are set all the same, to show that a timeless template
    // ignores both.
    batch.Reminders.back().Timeless = true;
    batch.Reminders.back().SetAlarm = true;
    batch.Reminders.back().LoginName = QStringLiteral("=");
    batch.Reminders.push_back(reminder("Done", QDate(2023, 3, 14), 9 * 60));
    batch.Reminders.back().Completed = true;
    batch.Reminders.push_back(reminder("Unticked", QDate(2023, 3, 14), 9 * 60));
    batch.Reminders.back().Selected = false;

    // Five templates go in and four are created: the unticked one is skipped, while the completed
    // one still counts.
    EXPECT_EQ(CreateBatchReminders(*m_module, batch, 100, 700, QStringLiteral("AMY")), 4);

    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 4);
    // 10:00 local at UTC-5 is 15:00 UTC; two days later, at UTC-4, the same local time is 14:00
    // UTC. A single offset for the whole batch would get one of them wrong.
    EXPECT_EQ(stored("AD.ACTDATETIME", "Before").toDateTime(), QDateTime(QDate(2023, 3, 11), QTime(15, 0)));
    EXPECT_EQ(stored("AD.ACTDATETIME", "After").toDateTime(), QDateTime(QDate(2023, 3, 13), QTime(14, 0)));
    EXPECT_EQ(stored("AD.ALARMMINOFFSET", "Before").toInt(), 30);
    EXPECT_TRUE(stored("AD.ALARMMINOFFSET", "After").isNull());
    EXPECT_EQ(stored("A.PRIORITY", "Before").toInt(), 0);
    EXPECT_EQ(stored("A.PRIVATE", "Before").toString(), QStringLiteral("1"));
    EXPECT_EQ(stored("A.SUBCATEGORY", "Before").toString(), QStringLiteral("Deposit"));
    EXPECT_EQ(stored("A.REMARKS", "Before").toString(), QStringLiteral("Call the client\nthen the supplier"));
    EXPECT_EQ(stored("A.USERNAME", "Before").toString(), QStringLiteral("BOB"));
    // Their creator is the login the server saved them as.
    EXPECT_EQ(stored("A.CREATEUSER", "Before").toString(), QStringLiteral("AGENT1"));
    EXPECT_EQ(stored("A.PROFILE_LINKNO", "Before").toLongLong(), 100);
    EXPECT_EQ(stored("A.RESCARD_LINKNO", "Before").toLongLong(), 700);
    EXPECT_EQ(stored("A.ACTTYPE_LINKNO", "Before").toInt(), 0);
    EXPECT_EQ(stored("A.ISTODO", "Before").toString(), QStringLiteral("N"));

    // The to-do: its bare date, no alarm, the running login for "=".
    EXPECT_EQ(stored("A.ISTODO", "ToDo").toString(), QStringLiteral("Y"));
    // Converting local midnight would store 05:00 UTC. The bare date keeps the to-do on its day
    // whatever zone it is read in.
    EXPECT_EQ(stored("AD.ACTDATETIME", "ToDo").toDateTime(), QDateTime(QDate(2023, 3, 12), QTime(0, 0)));
    EXPECT_TRUE(stored("AD.ALARMMINOFFSET", "ToDo").isNull());
    EXPECT_EQ(stored("A.USERNAME", "ToDo").toString(), QStringLiteral("AMY"));

    // The completing agent is the reminder's own login, not AMY who runs the batch. The template
    // gives no completion date, yet one is stored.
    EXPECT_EQ(stored("AD.COMPLETEAGENT", "Done").toString(), QStringLiteral("BOB"));
    EXPECT_FALSE(stored("AD.COMPLETIONDATE", "Done").isNull());
    EXPECT_TRUE(stored("AD.COMPLETIONDATE", "After").isNull());
}

TEST_F(CreateBatchRemindersTest, AFailedSaveStopsTheRunWithTheServersReason)
{
    TBatchReminderBuffer batch;
    batch.Reminders.push_back(reminder("First", QDate(2023, 3, 11), 600));
    batch.Reminders.push_back(reminder("Second", QDate(2023, 3, 12), 600));
    try {
        // A profile that does not exist.
        CreateBatchReminders(*m_module, batch, 999, -1, QStringLiteral("AMY"));
        FAIL() << "a reminder of a missing profile should not save";
    } catch (const Exception &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("Error Saving Activity: "))) << qPrintable(error.message());
    }
    // Both templates name the missing profile, so no row may remain after the first one fails.
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);

    // The same buffer runs again with a valid profile, so the failed run must not have used up its
    // templates. A res card number of -1 means none and is stored as null.
    CreateBatchReminders(*m_module, batch, 100, -1, QStringLiteral("AMY"));
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 2);
    EXPECT_TRUE(stored("A.RESCARD_LINKNO", "First").isNull());
}

TEST_F(CreateBatchRemindersTest, CalendarsGoOutAsPrivateFilesThatAreGoneAfterTheRun)
{
    TBatchReminderBuffer batch;
    batch.Reminders.push_back(reminder("For Bob", QDate(2023, 3, 11), 600));
    batch.Reminders.push_back(reminder("Also Bob", QDate(2023, 3, 12), 600));
    batch.Reminders.push_back(reminder("For Amy", QDate(2023, 3, 13), 600));
    batch.Reminders.back().LoginName = QStringLiteral("=");
    RecordingCalendarMailer mailer;
    EXPECT_EQ(CreateBatchRemindersWithCalendar(*m_module, batch, 100, 700, QStringLiteral("AMY"), mailer), 3);

    // Bob has two reminders but is looked up once, and "=" is resolved to AMY before the lookup.
    EXPECT_EQ(mailer.asked, (QStringList{"BOB", "AMY"}));
    EXPECT_EQ(mailer.sent, (QStringList{"bob@example.com For Bob", "bob@example.com Also Bob"}));
    EXPECT_TRUE(mailer.fileMatches);
    // For a file owned by the current user Qt reports the owner and the user flags, so an exact
    // comparison needs both sets. Group or other access would make it fail.
    const auto ownerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                           | QFileDevice::WriteUser;
    // A folder also needs the execute bit, or its owner couldn't open the files in it.
    const auto ownerFolder = ownerFile | QFileDevice::ExeOwner | QFileDevice::ExeUser;
    for (int i = 0; i < mailer.paths.size(); ++i) {
        SCOPED_TRACE(qPrintable(mailer.paths[i]));
        EXPECT_TRUE(mailer.paths[i].endsWith(QStringLiteral(".ics")));
        EXPECT_EQ(mailer.filePermissions[i], ownerFile);
        EXPECT_EQ(mailer.folderPermissions[i], ownerFolder);
        EXPECT_FALSE(QFileInfo::exists(mailer.paths[i]));
        // The folder must go as well as the file, so a run leaves nothing behind on disk.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(mailer.paths[i]).absolutePath()));
    }
    EXPECT_FALSE(stored("A.ICALUID", "For Bob").toString().isEmpty());
    // No calendar went to Amy, so her activity has no calendar UID; null and empty text count as
    // the same.
    EXPECT_TRUE(stored("A.ICALUID", "For Amy").isNull() || stored("A.ICALUID", "For Amy").toString().isEmpty());
}
