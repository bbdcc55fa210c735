/*
 * Exercises the res card client module against a database in three areas: payment reminders, files
 * handed to a desktop program, and the remarks printed with a report. Set-up replaces the user's
 * dialogs and the neighbouring modules with doubles; a test then calls the module and compares the
 * prompts shown, the module's datasets and caches, and rows read back with SQL. Reminders for an
 * unsaved card wait in a cache until ApplyUpdates, LoadResCard and ApplyCachedReminders have run
 * in that order, while a saved card gets its activities directly. The doubles are reached through
 * plain pointers, so their lifetimes follow the set-up and tear-down order of the fixtures.
 */
#include "features/rescards/client/rescardclientservices.h"
#include "features/activities/client/activitiesclientregistration.h"
#include "features/rescards/client/rescardprompts.h"
#include "features/rescards/client/rescardreminderactivities.h"
#include "features/reference/client/referencecache.h"
#include "features/reference/client/tdmnewrescarddefaultclient.h"
#include "features/settings/client/tresinvsettings.h"
#include "client/tkscache.h"

#include "platform/desktopopen.h"
#include "platform/timezoneutils.h"
#include "features/profiles/client/attachmentfiles.h"
#include "util/filefuncs.h"

#include "common/desktophandlersandbox.h"
#include "common/failureof.h"
#include "rescardclientfixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <deque>
#include <functional>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

/// The user at the dialogs: answers from a queue (No when it runs dry) and keeps what was shown.
class RecordingPrompts : public RescardPrompts
{
public:
    bool confirm(const QString &text) override
    {
        // The question is recorded before the queue is looked at, so one that a test did not
        // foresee is answered No and still shows up in the comparison with the expected list.
        questions << text;
        if (answers.empty())
            return false;
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void inform(const QString &text) override { notices << text; }

    // Used from the front, one per question: {false, true} says No to the first and Yes to the
    // second.
    std::deque<bool> answers;
    QStringList questions;
    QStringList notices;
};

/**
 * The neighbouring modules as the program wires them: an existing reminder is looked up in the agency's
 * activities as the reminder would be stored; the defaults, the login and the branch's print defaults are
 * fixed here.
 */
class AgencyServices : public RescardClientServices
{
public:
    // The query runner is handed in as a callback, so this class needs no database access of its
    // own; the fixture supplies one built on its `value` helper.
    explicit AgencyServices(std::function<qint64(const QString &)> count)
        : m_count(std::move(count))
    {
    }

    // Works out the date-time the activity would be stored under, then counts rows with the same
    // card, subject and date-time. With an absolute alarm, 1 May and 09:30:45 in Toronto become
    // 2027-05-01 13:30:00; without one, ActDateTime is compared unchanged. The unnamed flag plays
    // no part.
    bool RescardReminderExists(qint64 RescardNo, const QDateTime &ActDateTime, const QString &Subject, bool,
                               bool EnableAbsoluteAlarm, const QTime &AbsoluteAlarmTime) override
    {
        // The time is rebuilt from hour and minute alone because stored reminders carry no
        // seconds. Keeping them would look for 13:30:45, miss the stored 13:30:00, and let a
        // repeat through without a question.
        const QDateTime stored =
            EnableAbsoluteAlarm
                ? TimeZoneUtils::LocalToUTC(QDateTime(ActDateTime.date(),
                                                      QTime(AbsoluteAlarmTime.hour(), AbsoluteAlarmTime.minute())))
                : ActDateTime;
        // Subject and date go in through one two-argument arg call, which fills %2 and %3 in a
        // single pass, so a percent sequence inside the subject is not taken for a placeholder.
        return m_count(QStringLiteral("select count(*) from ACTIVITY a join ACTDATETIME d on d.ACTIVITY_LINKNO = "
                                      "a.ACTIVITYNO where a.RESCARD_LINKNO = %1 and a.SUBJECT = '%2' and "
                                      "d.ACTDATETIME = '%3'")
                           .arg(RescardNo)
                           .arg(Subject, stored.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))))
               > 0;
    }
    // Dereferences without a check: `defaults` must be set before the module asks for it, which
    // SetUp does.
    TdmNewRescardDefaultClient &dmNewRescardDefault() override { return *defaults; }
    QString LoginName() override { return QStringLiteral("AGENT1"); }
    // Writes the document kind into the remark text so a test can see which kind reached this
    // call: kind 1 gives "Branch kind 1". It appends without emptying the dataset, so a second
    // call ends with a single row just when the caller cleared it first.
    void GetBranchItinInvoiceDefaults(int SetupInd, qint64 BranchNo, TResInvSettings &InvSettings,
                                      DataSet &BranchRemarks) override
    {
        InvSettings.BranchNo = int(BranchNo);
        BranchRemarks.append();
        BranchRemarks.fieldByName(QStringLiteral("BRANCH_LINKNO")).setAsLargeInt(BranchNo);
        BranchRemarks.fieldByName(QStringLiteral("REMARKS")).setAsString(QStringLiteral("Branch kind %1").arg(SetupInd));
        BranchRemarks.post();
    }

    // Borrowed, not owned. It points at the fixture's own defaults module, or for a while at one
    // held by a cache inside a test.
    TdmNewRescardDefaultClient *defaults = nullptr;

private:
    std::function<qint64(const QString &)> m_count;
};

// Both dates are at midnight. A reminder without an alarm is stored with the date-time as given,
// so 00:00:00 in the database shows that no conversion to UTC took place.
const QDateTime May1(QDate(2027, 5, 1), QTime(0, 0));
const QDateTime June1(QDate(2027, 6, 1), QTime(0, 0));

// Builds the exact text the module is expected to show. The %1 placeholder occurs twice and both
// are filled with the subject; the date comes in the American short form, such as 5/1/2027.
QString question(const QString &subject, const QString &date)
{
    return QStringLiteral("A %1 reminder for %2 already exist for this Res Card. Continue creating %1 reminder?")
        .arg(subject, date);
}

/// Waits, running the event loop, until `condition` holds; false after 30 seconds.
bool waitUntil(const std::function<bool()> &condition)
{
    const QDeadlineTimer deadline(30000);
    while (!condition()) {
        // The condition is tested before the deadline, so one that already holds returns at once,
        // without running the event loop.
        if (deadline.hasExpired())
            return false;
        // Runs an event loop in slices of 5 ms instead of sleeping, so that timers and queued
        // events are delivered while the test waits; a plain sleep would hold back anything that
        // depends on them.
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

} // namespace

// Base for the reminder and remark tests, and for the attachment fixture further down. Each test
// starts with no stored res card defaults, a fresh profile 50, American date formats and Toronto
// as the local zone.
class TdmRescardClientRemindersTest : public RescardClientFixture
{
protected:
    static void SetUpTestSuite()
    {
        RescardClientFixture::SetUpTestSuite();
        // The reminders are saved as activities through what the activities feature installs, as the program
        // registers it.
        RegisterActivitiesClient();
    }

    void SetUp() override
    {
        // Goes first, because everything below relies on m_module and m_manager from the base
        // fixture.
        RescardClientFixture::SetUp();
        // The expected texts and times depend on these two settings: the locale gives 5/1/2027 in
        // the questions, and the zone gives the four or five hours between reminder time and
        // stored UTC time.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        TimeZoneUtils::SetLocalTimeZone(QTimeZone(QByteArrayLiteral("America/Toronto")));
        // The module is given the addresses of members of this test, so a test may change or
        // reassign m_prompts and m_services and the module sees the new content.
        m_module->SetPrompts(&m_prompts);
        m_module->SetServices(&m_services);
        m_defaults = CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get());
        m_services.defaults = m_defaults.get();
        // Rows left by an earlier test are removed first: a stored default could change how
        // reminders are made, and profile 50 could not be inserted twice under the same number.
        run("delete from NEWRESCARDDEFAULT");
        run("delete from PROFILE where PROFILENO = 50");
        run("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values (50, 'I', 'Client', 1)");
    }

    void TearDown() override
    {
        // The zone and the default locale are set for the whole process, so they are put back
        // here; otherwise later suites would go on formatting dates in the American way.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        QLocale::setDefault(QLocale::c());
        // The borrowed pointer is cleared before its owner lets go of the module, so m_services is
        // not left pointing at a destroyed object.
        m_services.defaults = nullptr;
        m_defaults.reset();
        RescardClientFixture::TearDown();
    }

    /// A new res card of profile 50, not saved yet.
    qint64 newRescard()
    {
        const qint64 key = m_module->NewResCard();
        // The profile set here is carried over to the reminder activities, which is why the
        // expected rows end in 50.
        setNumber(m_module->GetMainQueryDataset(), "PROFILE_LINKNO", 50);
        return key;
    }

    /// "subject|activity date-time|to-do|alarm offset" of the res card's activities, by subject and date.
    QStringList activities(qint64 rescardNo)
    {
        // Counts the activities first and then fetches them one at a time, as `value` yields a
        // single value per query. Behind the alarm offset each text also holds the user name and
        // the profile number, as in "Deposit Due|2027-05-01 00:00:00.0000|Y|-|AGENT1|50". A null
        // offset is turned into "-", since joining a null would make the whole text null.
        QStringList rows;
        const qint64 count = value(QStringLiteral("select count(*) from ACTIVITY where RESCARD_LINKNO = %1")
                                       .arg(rescardNo))
                                 .toLongLong();
        // ROWS counts from 1, so index 0 asks for "rows 1 to 1". The fixed sort order keeps the
        // pages from overlapping and the result comparable, even with two equal reminders.
        for (qint64 i = 0; i < count; ++i)
            rows << value(QStringLiteral(
                              "select a.SUBJECT || '|' || cast(d.ACTDATETIME as varchar(24)) || '|' || a.ISTODO || "
                              "'|' || coalesce(cast(d.ALARMMINOFFSET as varchar(5)), '-') || '|' || a.USERNAME || "
                              "'|' || a.PROFILE_LINKNO from ACTIVITY a join ACTDATETIME d on d.ACTIVITY_LINKNO = "
                              "a.ACTIVITYNO where a.RESCARD_LINKNO = %1 order by a.SUBJECT, d.ACTDATETIME "
                              "rows %2 to %2")
                              .arg(rescardNo)
                              .arg(i + 1))
                        .toString();
        return rows;
    }

    RecordingPrompts m_prompts;
    std::unique_ptr<TdmNewRescardDefaultClient> m_defaults;
    AgencyServices m_services{[](const QString &sql) { return value(sql).toLongLong(); }};
};

// Follows a card from creation to save. Both calls to CreateRescardReminders end in the cache
// although their third and fourth flags differ, and a repeat is noticed there without any row in
// ACTIVITY.
TEST_F(TdmRescardClientRemindersTest, ANewResCardCachesItsRemindersUntilItIsSaved)
{
    const qint64 key = newRescard();
    TdmRescardClient &rc = *m_module;
    rc.CreateRescardReminders(key, true, true, false, QStringLiteral("AGENT1"), May1, June1);
    EXPECT_EQ(m_prompts.questions, QStringList{});
    EXPECT_EQ(m_prompts.notices, QStringList{"Reminder(s) created."});
    ASSERT_EQ(rc.CachedReminderList().size(), 2);
    EXPECT_EQ(rc.CachedReminderList()[0].Subject, "Deposit Due");
    EXPECT_EQ(rc.CachedReminderList()[1].ReminderDate, June1);
    // A cached reminder matches on date and subject together. June 1 is in the cache too, but for
    // the final payment, so asking for a deposit on that date finds nothing.
    EXPECT_TRUE(rc.CheckReminderCached(May1, QStringLiteral("Deposit Due")));
    EXPECT_FALSE(rc.CheckReminderCached(May1, QStringLiteral("deposit due"))) << "case counts";
    EXPECT_FALSE(rc.CheckReminderCached(June1, QStringLiteral("Deposit Due")));

    // The same dates again: each is asked about; No skips the deposit, Yes caches the final payment again.
    m_prompts.answers = {false, true};
    rc.CreateRescardReminders(key, true, false, true, QStringLiteral("AGENT1"), May1, June1);
    EXPECT_EQ(m_prompts.questions,
              (QStringList{question("Deposit Due", "5/1/2027"), question("Final Payment Due", "6/1/2027")}));
    // One notice covers the whole call: it appears although the deposit was declined, because the
    // final payment was made.
    EXPECT_EQ(m_prompts.notices, (QStringList{"Reminder(s) created.", "Reminder(s) created."}));
    // Two from the first call plus the repeated final payment. The cache keeps duplicates once the
    // user has agreed, so the save below yields two equal final payment activities.
    ASSERT_EQ(rc.CachedReminderList().size(), 3);
    EXPECT_EQ(value("select count(*) from ACTIVITY").toLongLong(), 0) << "nothing is created before the save";

    // After the save the cached reminders become to-do activities on their dates, and the cache empties.
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    // Takes no card number, so it works on the card the module holds; that is why the saved card
    // is loaded first.
    rc.ApplyCachedReminders(QStringLiteral("AGENT1"));
    EXPECT_TRUE(rc.CachedReminderList().isEmpty());
    EXPECT_EQ(activities(key), (QStringList{"Deposit Due|2027-05-01 00:00:00.0000|Y|-|AGENT1|50",
                                            "Final Payment Due|2027-06-01 00:00:00.0000|Y|-|AGENT1|50",
                                            "Final Payment Due|2027-06-01 00:00:00.0000|Y|-|AGENT1|50"}));

    // A new res card that is abandoned drops its reminders.
    rc.CacheReminder(QStringLiteral("Deposit Due"), May1);
    rc.ClearCacheReminders();
    EXPECT_TRUE(rc.CachedReminderList().isEmpty());
}

// Starts from a saved card that already has one deposit activity, made directly and without a
// dialog. The cases then run in order on that same card, so each count includes what earlier cases
// created: deposits go 1, 1, 2, 2 and final payments stay at 1 after the first case.
TEST_F(TdmRescardClientRemindersTest, ASavedResCardAsksBeforeRepeatingAReminderItAlreadyHas)
{
    const qint64 key = newRescard();
    TdmRescardClient &rc = *m_module;
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    const qint64 activityNo =
        rc.CreateReminderActivity(QStringLiteral("Deposit Due"), QStringLiteral("AGENT1"), May1, true, false, {});
    EXPECT_EQ(value(QStringLiteral("select ACTIVITYNO from ACTIVITY where RESCARD_LINKNO = %1").arg(key)).toLongLong(),
              activityNo);

    // The first case expects a single question because no final payment exists yet; that reminder
    // is made without asking, and from the second case on it is a repeat as well.
    const struct
    {
        const char *name;
        QDateTime deposit, finalPayment;
        std::deque<bool> answers;
        QStringList questions, notices;
        int deposits, finals; // activities afterwards
    } cases[] = {
        {"No to the deposit; the final payment is made and announced", May1, June1, {false},
         {question("Deposit Due", "5/1/2027")}, {"Reminder(s) created."}, 1, 1},
        {"No to both: nothing made, nothing announced", May1, June1, {false, false},
         {question("Deposit Due", "5/1/2027"), question("Final Payment Due", "6/1/2027")}, {}, 1, 1},
        {"Yes to the deposit, no final date", May1, QDateTime(), {true}, {question("Deposit Due", "5/1/2027")},
         {"Reminder(s) created."}, 2, 1},
        {"no dates: nothing at all", QDateTime(), QDateTime(), {}, {}, {}, 2, 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Assigned in place, so the address the module holds stays valid while the questions and
        // notices of the previous case are dropped.
        m_prompts = RecordingPrompts();
        m_prompts.answers = c.answers;
        rc.CreateRescardReminders(key, true, false, false, QStringLiteral("AGENT1"), c.deposit, c.finalPayment);
        EXPECT_EQ(m_prompts.questions, c.questions);
        EXPECT_EQ(m_prompts.notices, c.notices);
        EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where SUBJECT = 'Deposit Due'")).toLongLong(),
                  c.deposits);
        EXPECT_EQ(
            value(QStringLiteral("select count(*) from ACTIVITY where SUBJECT = 'Final Payment Due'")).toLongLong(),
            c.finals);
    }
    EXPECT_TRUE(rc.CachedReminderList().isEmpty()) << "a saved res card caches nothing";
}

TEST_F(TdmRescardClientRemindersTest, RemindersWithAlarmsAreDueAtTheReminderTimeInUtc)
{
    // GetNewRescardDefaults answers a reference, so these assignments change the very values the
    // module reads through m_services. The 45 seconds are there to be dropped: the stored times
    // end in :00.
    TNewRescardDefaults &defaults = m_services.defaults->GetNewRescardDefaults();
    defaults.CreatePaymentRemindersWithAlarms = true;
    defaults.PaymentReminderTime = QTime(9, 30, 45);
    const qint64 key = newRescard();
    TdmRescardClient &rc = *m_module;
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    // 1 May 09:30 in Toronto (daylight time, UTC-4), 1 December 09:30 (standard time, UTC-5).
    rc.CreateRescardReminders(key, false, false, false, QStringLiteral("AGENT1"), May1,
                              QDateTime(QDate(2027, 12, 1), QTime(0, 0)));
    EXPECT_EQ(m_prompts.notices, QStringList{}) << "no notice without Prompt";
    // The dates lie on both sides of the clock change, so a conversion with one fixed offset would
    // get one of them wrong: 09:30 becomes 13:30 in May and 14:30 in December. With an alarm the
    // activity is no to-do (N) and has offset 0, where the plain form has Y and none.
    EXPECT_EQ(activities(key), (QStringList{"Deposit Due|2027-05-01 13:30:00.0000|N|0|AGENT1|50",
                                            "Final Payment Due|2027-12-01 14:30:00.0000|N|0|AGENT1|50"}));
    // The stored form is what the look-up finds: asked again, the user is questioned.
    rc.CreateRescardReminders(key, false, false, false, QStringLiteral("AGENT1"), May1, QDateTime());
    // The look-up turns 1 May and 09:30:45 into 13:30:00 UTC and finds the row made above. No
    // answer is queued, so the reply is No.
    EXPECT_EQ(m_prompts.questions, QStringList{question("Deposit Due", "5/1/2027")});
}

TEST_F(TdmRescardClientRemindersTest, TheAgencysStoredReminderTimeReachesTheResCardThroughTheCache)
{
    // Nothing in this test switches alarms on; the row holds just a number and a time, and the
    // reminder still comes out in its alarm form (N with offset 0).
    run("insert into NEWRESCARDDEFAULT (NEWRESCARDDEFAULTNO, PAYMENTREMINDERTIME) values (1, '14:30:00')");
    // The defaults load as the reference feature prepares them.
    RegisterReferenceCacheEntries();
    TKSCache cache({{TKSCache::Item::NewRescardDefault, [this] {
                         return TKSCache::made<TdmNewRescardDefaultClient>(
                             CreateClientDM<TdmNewRescardDefaultClient>(m_manager.get()));
                     }}});
    // From here the module reads its defaults from the cache instead of m_defaults, so a reminder
    // at 14:30 shows that the stored row was loaded.
    m_services.defaults = &cache.dmNewRescardDefault();
    const qint64 key = newRescard();
    TdmRescardClient &rc = *m_module;
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    rc.CreateRescardReminders(key, false, false, false, QStringLiteral("AGENT1"), May1, QDateTime());
    // The cache is local and is destroyed when the test body ends, so the services are pointed
    // back at the fixture's module before that.
    m_services.defaults = m_defaults.get();
    // 14:30 in Toronto on 1 May is 18:30 UTC.
    EXPECT_EQ(activities(key), QStringList{"Deposit Due|2027-05-01 18:30:00.0000|N|0|AGENT1|50"});
}

TEST_F(TdmRescardClientRemindersTest, WithoutTheActivitiesFeatureAReminderIsRefusedAndNothingIsSaved)
{
    const qint64 key = newRescard();
    TdmRescardClient &rc = *m_module;
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    rc.LoadResCard(key);
    // A program that installed no activities feature.
    RescardReminderActivities *installed = RescardReminderActivities::SetInstance(nullptr);
    const QString refusal = failureOf<Exception>([&] {
        rc.CreateReminderActivity(QStringLiteral("Deposit Due"), QStringLiteral("AGENT1"), May1, true, false, {});
    });
    // SetInstance answered the previous instance, and it is put back before the checks, so the
    // tests that follow have the activities feature again whatever the outcome here.
    RescardReminderActivities::SetInstance(installed);
    EXPECT_EQ(refusal, QStringLiteral("Error Saving Activity: the activities are not available."));
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where RESCARD_LINKNO = %1").arg(key)).toInt(), 0);
}

// Caching a reminder needs no prompts, but asking about a repeat does, even with the Prompt flag
// off. The reminder cached first is what makes the later call want to ask.
TEST_F(TdmRescardClientRemindersTest, ReminderDialogsNeedThePromptsOfTheOwner)
{
    const qint64 key = newRescard();
    m_module->SetPrompts(nullptr);
    m_module->CacheReminder(QStringLiteral("Deposit Due"), May1);
    EXPECT_EQ(failureOf<Exception>([&] {
                  m_module->CreateRescardReminders(key, false, true, false, QStringLiteral("AGENT1"), May1, {});
              }),
              "TdmRescardClient: no prompts were handed in for the reminders");
    // Still just the one cached by hand: the call failed before it added anything.
    EXPECT_EQ(m_module->CachedReminderList().size(), 1);
}

// ---------------------------------------------------------------------------
// Attachment files opened for editing

class TdmRescardClientAttachmentFilesTest : public TdmRescardClientRemindersTest
{
protected:
    void SetUp() override
    {
        TdmRescardClientRemindersTest::SetUp();
        // A fatal failure here skips the test body but not TearDown, which may then find m_handler
        // empty; resetting an empty optional does nothing.
        ASSERT_TRUE(m_dir.isValid());
        // The desktop's program: ends at once, or when the test writes to the file's pipe if it has one.
        m_handler.emplace(m_dir.path(), "#!/bin/sh\n[ -p \"$1.fifo\" ] && read line < \"$1.fifo\"\nexit 0\n");
    }

    void TearDown() override
    {
        m_handler.reset();
        TdmRescardClientRemindersTest::TearDown();
    }

    // Replaces the whole content, so a shorter text leaves nothing of the old one behind. The file
    // is closed when `file` goes out of scope, so the content is written out before the caller
    // goes on to change the file's time.
    static void writeFile(const QString &path, const QByteArray &content)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
    }

    /// A saved res card with one uncompressed attachment made from `fileName`; answers its number.
    qint64 savedAttachment(const QString &fileName)
    {
        const qint64 key = newRescard();
        AddAttachment(m_module->cdsAttach(), 1, fileName, {}, false,
                      QStringLiteral("Tickets"));
        m_module->ApplyUpdates(QStringLiteral("Res Card"));
        m_module->LoadResCard(key);
        // Read after the save and reload, so the number is that of the stored row.
        return m_module->cdsAttach().fieldByName(QStringLiteral("ATTACHNO")).asLargeInt();
    }

    // Reads the table and not the dataset, so it shows what was really saved. The attachment is
    // stored uncompressed, which lets the bytes be compared directly with the file's text.
    QByteArray storedData(qint64 attachNo)
    {
        return value(QStringLiteral("select DATA from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toByteArray();
    }

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it, as the handler is set up inside that
    // directory.
    std::optional<DesktopHandlerSandbox> m_handler;
};

// Two changes are read back. The first has a new size and replaces the content; the second keeps
// the size and the row claims a later file time, so the row is updated and the content stays.
TEST_F(TdmRescardClientAttachmentFilesTest, AnAttachmentSavedByItsProgramIsReadBackOncePerChange)
{
    const QString file = m_dir.filePath(QStringLiteral("Tickets.txt"));
    writeFile(file, "first version");
    const qint64 attachNo = savedAttachment(file);
    ASSERT_GT(attachNo, 0);
    TdmRescardClient &rc = *m_module;

    QObject receiver;
    EXPECT_EQ(rc.ExecuteAttachment(file, qint32(attachNo), &receiver), TExecuteStatus::esSuccess);
    // No pipe was made for this file, so the program ends by itself; waiting through the event
    // loop lets the module learn of it.
    ASSERT_TRUE(waitUntil([&] { return !rc.AnyAttachmentsOpen(); })) << "the program never ended";
    EXPECT_FALSE(rc.AnyAttachmentsChanged());

    // The program saved the file: new content, a later time.
    writeFile(file, "second, longer version");
    // Both writes may fall so close together that the file time does not differ, so it is moved
    // two minutes ahead to make the change visible.
    SetFileDateTime(file, GetFileDateTime(file).addSecs(120));
    EXPECT_TRUE(rc.AnyAttachmentsChanged());
    rc.UpdateModifiedAttachments();
    // Reading the file back also settles the change: the same file time does not count as changed
    // a second time.
    EXPECT_FALSE(rc.AnyAttachmentsChanged());
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(value(QStringLiteral("select MODIFIEDBY from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toString(),
              "AGENT1");
    EXPECT_EQ(storedData(attachNo), QByteArray("second, longer version"));
    // 22 is the length of "second, longer version"; "first version" had 13 bytes.
    EXPECT_EQ(value(QStringLiteral("select ORIGINALSIZE from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toLongLong(),
              22);

    // Only the time changed, and the row's own file time is not older: the row is rewritten without
    // new content (a same-sized rewrite of the file is not taken).
    rc.LoadResCard(rc.RescardNo());
    rc.cdsAttach().edit();
    // The year 2099 puts the row's file time well after the file's own. MODIFIEDBY is set to
    // another name so that its return to AGENT1 proves the row was rewritten.
    rc.cdsAttach().fieldByName(QStringLiteral("FILEDATETIME")).setAsDateTime(QDateTime(QDate(2099, 1, 1), QTime(0, 0)));
    rc.cdsAttach().fieldByName(QStringLiteral("MODIFIEDBY")).setAsString(QStringLiteral("SOMEONE"));
    rc.cdsAttach().post();
    // The same 22 bytes in capitals, so the size gives no sign of the change; the lower-case text
    // still in the table at the end shows that the content was not taken.
    writeFile(file, "SECOND, LONGER VERSION");
    // Further ahead than the 120 seconds used before, so the new time cannot coincide with the one
    // already read back.
    SetFileDateTime(file, GetFileDateTime(file).addSecs(240));
    ASSERT_TRUE(rc.AnyAttachmentsChanged());
    rc.UpdateModifiedAttachments();
    rc.ApplyUpdates(QStringLiteral("Res Card"));
    EXPECT_EQ(value(QStringLiteral("select MODIFIEDBY from ATTACHMENT where ATTACHNO = %1").arg(attachNo)).toString(),
              "AGENT1");
    EXPECT_EQ(storedData(attachNo), QByteArray("second, longer version"));
}

TEST_F(TdmRescardClientAttachmentFilesTest, ReadingBackNeedsTheFileAndItsRow)
{
    const QString file = m_dir.filePath(QStringLiteral("Visa.txt"));
    writeFile(file, "visa");
    const qint64 attachNo = savedAttachment(file);
    TdmRescardClient &rc = *m_module;
    const QDateTime later = GetFileDateTime(file).addSecs(60);

    // A missing file is answered with false, while an attachment number without a row raises an
    // exception, as LocateAttachment does for the same number.
    EXPECT_FALSE(rc.UpdateAttachmentFromFile(MakeFileInfoRec(m_dir.filePath("missing.txt"), qint32(attachNo), later)));
    EXPECT_EQ(failureOf<Exception>([&] { rc.UpdateAttachmentFromFile(MakeFileInfoRec(file, 4242, later)); }),
              "Attachment file not found saved to drive. ATTACHNO=4242");
    EXPECT_EQ(failureOf<Exception>([&] { rc.LocateAttachment(4242); }),
              "Attachment file not found saved to drive. ATTACHNO=4242");
    rc.LocateAttachment(attachNo);
    EXPECT_EQ(number(rc.cdsAttach(), "ATTACHNO"), attachNo);

    // An empty file is refused by the attachment routine and the row keeps its content.
    writeFile(file, "");
    EXPECT_ANY_THROW(rc.UpdateAttachmentFromFile(MakeFileInfoRec(file, qint32(attachNo), later)));
    // After the exception the dataset is out of edit mode, so the module can go on using it; the
    // size is still 4, the length of "visa".
    EXPECT_EQ(rc.cdsAttach().state(), DataSetState::Browse);
    EXPECT_EQ(number(rc.cdsAttach(), "ORIGINALSIZE"), 4);
}

TEST_F(TdmRescardClientAttachmentFilesTest, OnlyClosedInvoiceReportsAreDeleted)
{
    // A program may leave its pipe between our open and write.
    ::signal(SIGPIPE, SIG_IGN);
    TdmRescardClient &rc = *m_module;
    const QString closed = m_dir.filePath(QStringLiteral("Invoice 1.pdf"));
    const QString gone = m_dir.filePath(QStringLiteral("Invoice 2.pdf"));
    const QString open = m_dir.filePath(QStringLiteral("Invoice 3.pdf"));
    for (const QString &file : {closed, gone, open})
        writeFile(file, "%PDF");
    // The program of the third report runs until the test writes to its pipe.
    ASSERT_EQ(::mkfifo(QFile::encodeName(open + ".fifo").constData(), 0600), 0);
    QObject receiver;
    EXPECT_EQ(rc.ExecuteInvoiceReport(closed, 1, &receiver), TExecuteStatus::esSuccess);
    EXPECT_EQ(rc.ExecuteInvoiceReport(gone, 2, &receiver), TExecuteStatus::esSuccess);
    // The pipe has to exist before this call, because the program looks for it on starting and
    // would otherwise end at once.
    EXPECT_EQ(rc.ExecuteInvoiceReport(open, 3, &receiver), TExecuteStatus::esSuccess);
    // Removed while the module still keeps track of it: the clean-up calls below have to cope with
    // a report that is already gone and still deal with the other two.
    QFile::remove(gone);

    // The clean-up is repeated on each pass because a report can be deleted only after the end of
    // its program has been noticed, and that may take a few turns of the event loop.
    ASSERT_TRUE(waitUntil([&] {
        rc.DeleteClosedInvoiceReport();
        return !QFile::exists(closed);
    }));
    EXPECT_TRUE(QFile::exists(open)) << "a report still open in its program stays";

    int fd = -1;
    // Opening a pipe for writing without blocking fails until a reader has it open, so this
    // retries until the program has reached its read. A blocking open would hang the test if the
    // program never got there.
    ASSERT_TRUE(waitUntil([&] {
        fd = ::open(QFile::encodeName(open + ".fifo").constData(), O_WRONLY | O_NONBLOCK);
        return fd >= 0;
    }));
    // The newline matters: the program's `read` waits for a complete line, and after it the
    // program exits.
    ASSERT_EQ(::write(fd, "x\n", 2), 2);
    ::close(fd);
    ASSERT_TRUE(waitUntil([&] {
        rc.DeleteClosedInvoiceReport();
        return !QFile::exists(open);
    }));
}

// ---------------------------------------------------------------------------
// Print remarks

TEST_F(TdmRescardClientRemindersTest, VendorsAreListedOnceInReservationOrder)
{
    newRescard();
    DataSet &res = m_module->cdsResvtn();
    EXPECT_TRUE(m_module->GetResVendorNos().isEmpty());
    // Covers a repeated vendor and a reservation without one: 0 means the field is left unset. The
    // result is 5 and 9, with the second 5 and the empty one left out.
    for (const int vendor : {5, 9, 5, 0}) {
        res.insert();
        if (vendor != 0)
            setNumber(res, "VENDOR_LINKNO", vendor);
        res.post();
    }
    // The cursor is moved to the second reservation, away from both ends, so that a scan which
    // failed to restore it would be noticed.
    res.first();
    res.next();
    EXPECT_EQ(m_module->GetResVendorNos(), (QList<qint64>{5, 9}));
    EXPECT_EQ(number(res, "SORTNO"), 2) << "the cursor is back on its reservation";
}

TEST_F(TdmRescardClientRemindersTest, ReportDefaultsFillTheFourRemarkListsForTheDocumentKind)
{
    for (const char *profile : {"(60, 'A', 'Agent Ann', 1)", "(61, 'V', 'Sky Air', 1)", "(62, 'V', 'Sea Line', 1)"}) {
        // Cuts the profile number out of the values text: two characters from index 1 of "(60,
        // 'A', ..." give 60.
        run(QStringLiteral("delete from PROFILE where PROFILENO = %1").arg(QString::fromLatin1(profile).mid(1, 2)));
        run(QStringLiteral("insert into PROFILE (PROFILENO, PROFILETYPE_LINKCODE, NAME, AGENCY_LINKNO) values ")
            + QLatin1String(profile));
    }
    // Remarks for the itinerary (kind 1) and one for the invoice only.
    const struct
    {
        int key, profile;
        const char *text, *always;
        int kind;
    } remarks[] = {
        {701, 60, "Agent itinerary", "Y", 1}, {702, 50, "Client itinerary", "N", 1}, {703, 61, "Sky itinerary", "N", 1},
        {704, 62, "Sea itinerary", "N", 1},   {705, 50, "Client invoice", "Y", 0},
    };
    for (const auto &r : remarks) {
        // Each remark takes two rows, this one for the text and a second that ties it to a
        // document kind. The first arg call fills every %1, so remark 701 also gets the
        // description R701.
        run(QStringLiteral("insert into ITININVREMARKS (ITININVREMARKSNO, DESCRIPTION, ALWAYSINCLUDE, REMARKS, SORTNO, "
                           "PROFILE_LINKNO, AGENCY_LINKNO) values (%1, 'R%1', '%2', '%3', 1, %4, 1)")
                .arg(r.key)
                .arg(QLatin1String(r.always), QLatin1String(r.text))
                .arg(r.profile));
        run(QStringLiteral("insert into ITININVREMINSTANCE (ITININVREMARKS_LINKNO, RESREMARKSTYPE_LINKNO, "
                           "AGENCY_LINKNO) values (%1, %2, 1)")
                .arg(r.key)
                .arg(r.kind));
    }
    newRescard();
    DataSet &res = m_module->cdsResvtn();
    // Vendor 61 alone gets a reservation. Vendor 62 has an itinerary remark too, so its absence
    // from the result shows that the list follows the reservations.
    res.insert();
    setNumber(res, "VENDOR_LINKNO", 61);
    res.post();

    TdmRescardClient &rc = *m_module;
    // A leftover row is planted here to show that GetReportDefaults empties the list before
    // filling it.
    rc.cdsVendorRemarks().append();
    setText(rc.cdsVendorRemarks(), "REMARKS", "stale");
    rc.cdsVendorRemarks().post();
    TResInvSettings settings;
    // Asks for document kind 1, branch 3, agent 60 and client 50.
    rc.GetReportDefaults(1, 3, 60, 50, settings);
    EXPECT_EQ(column(rc.cdsBranchRemarks(), "REMARKS"), QStringList{"Branch kind 1"});
    EXPECT_EQ(settings.BranchNo, 3);
    EXPECT_EQ(column(rc.cdsAgentRemarks(), "REMARKS"), QStringList{"Agent itinerary"});
    // ALWAYSINCLUDE does not decide what is listed: this remark has N and the agent's has Y, and
    // both appear.
    EXPECT_EQ(column(rc.cdsClientRemarks(), "REMARKS"), QStringList{"Client itinerary"});
    // Only the vendors of the res card's reservations.
    EXPECT_EQ(column(rc.cdsVendorRemarks(), "REMARKS"), QStringList{"Sky itinerary"});
    EXPECT_EQ(column(rc.cdsVendorRemarks(), "PROFILENAME"), QStringList{"Sky Air"});
    EXPECT_EQ(settings.FAgentRemarks, QStringList{"Agent itinerary"});

    // Asked again for the invoice, the lists start empty.
    rc.GetReportDefaults(0, 3, 60, 50, settings);
    EXPECT_EQ(column(rc.cdsBranchRemarks(), "REMARKS"), QStringList{"Branch kind 0"});
    // Of the five remarks just number 705, the client's, belongs to kind 0, so the agent and
    // vendor lists end up empty instead of keeping their itinerary rows.
    EXPECT_EQ(column(rc.cdsAgentRemarks(), "REMARKS"), QStringList{});
    EXPECT_EQ(column(rc.cdsClientRemarks(), "REMARKS"), QStringList{"Client invoice"});
    EXPECT_EQ(column(rc.cdsVendorRemarks(), "REMARKS"), QStringList{});
}
