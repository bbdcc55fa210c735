/*
 * Runs the merge dialog against real tables: rows go into an in-memory result, OK is clicked, and
 * the created activities, the counts and the messages are read back. A test adds its rows first,
 * because open() takes the row count, then adjusts the dialog and calls ok(). The dialog works on
 * the fixture's own login, rows and reminder rules through pointers, so a test can steer it by
 * changing those. The calendar tests add a mailer, registered as the global instance, that sends
 * to a local mail server. TearDown takes things down in the reverse order of their use.
 */
#include "features/activities/ui/tfmmergetoactivity.h"

#include "client/tdmappserverclient.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/batchreminders.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"
#include "features/reference/client/manditoryfields.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/timezoneutils.h"
#include "ui/veloredits.h"
#include "ui/vlcombochecklist.h"
#include "util/ksenvironment.h"

#include "client/clientmodulefixture.h"
#include "common/loopbacksmtpserver.h"
#include "ui/recordingmessagepresenter.h"
#include "ui/screenshot.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

/**
 * The merge-to-activities dialog over a fresh agency database in New York
 * time, as AGENT1 with the rights to add reminders, notes and mailers, on an
 * in-memory result of profile and res card keys. Profiles 10 "Smith, Anna"
 * (res card 500) and 11 "Jones, Carl"; users AGENT1, ANN (ann@agency.example),
 * BOB and CAL (no address).
 */
class MergeToActivityTest : public ClientModuleFixture
{
protected:
    void SetUp() override
    {
        // Fixes the offset between the time entered and the stored one, which the test of timed
        // and timeless moments depends on.
        TimeZoneUtils::SetLocalTimeZone(QTimeZone("America/New_York"));
        // ACTDATETIME points at ACTIVITY through ACTIVITY_LINKNO, so its rows are deleted first.
        // RESCARD likewise has to be empty before the profiles it points at are deleted below.
        for (const char *table : {"ACTDATETIME", "ACTIVITY", "RESCARD"})
            run(QStringLiteral("delete from ") + QLatin1String(table));
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB', 'CAL')");
        run("delete from PROFILE where PROFILENO in (10, 11)");
        run("insert into PROFILE (PROFILENO, NAME, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (10, 'Smith, Anna', 'I', 1)");
        run("insert into PROFILE (PROFILENO, NAME, PROFILETYPE_LINKCODE, AGENCY_LINKNO) values (11, 'Jones, Carl', 'I', 1)");
        run("insert into RESCARD (RESCARDNO, PROFILE_LINKNO, TRIPTITLE, AGENCY_LINKNO) values (500, 10, 'Rome', 1)");
        // The third entry goes into the statement as it stands, so an address brings its own
        // quotes and null stays an SQL null.
        const char *const users[][3] = {
            {"9101", "ANN", "'ann@agency.example'"}, {"9102", "BOB", "null"}, {"9103", "CAL", "null"}};
        for (const auto &user : users)
            run(QStringLiteral("insert into USERPROFILE (USERPROFILENO, LOGINNAME, AUTHORIZATION, KSPENABLED, "
                               "USERPROFEMAIL, AGENCY_LINKNO) values (%1, '%2', 1, 'X', %3, 1)")
                    .arg(QLatin1String(user[0]), QLatin1String(user[1]), QLatin1String(user[2])));
        connectClient(1);
        login.SetLoginName(QStringLiteral("AGENT1"));
        const TSecAccessTypes all = TSecAccessType::atRead | TSecAccessType::atWrite | TSecAccessType::atDelete;
        // Full rights for the three kinds are the starting point. A test that needs less takes the
        // right away before it calls open().
        for (auto kind : {TLoginSecurity::AccessKind::Reminder, TLoginSecurity::AccessKind::Note,
                          TLoginSecurity::AccessKind::Mailer})
            login.SetAccess(kind, all);
        FieldDefs defs;
        defs.add(QStringLiteral("PROFILENO"), ftLargeint);
        defs.add(QStringLiteral("RESCARDNO"), ftLargeint);
        // The fields have to be defined before createDataSet, and the data set has to exist before
        // addRow can append to it.
        rows.setFieldDefs(defs);
        rows.createDataSet();
    }

    void TearDown() override
    {
        // First to go, since it holds pointers to the connection, the login and the rows.
        dialog.reset();
        // The global instance is cleared if it is the mailer of this fixture, so no pointer to a
        // destroyed object stays behind. Without a mailer both sides may be null, and clearing
        // then changes nothing.
        if (ReminderCalendarMailer::Instance() == mailer.get())
            ReminderCalendarMailer::SetInstance(nullptr);
        // Built on the connection manager, so it has to go before the client is disconnected.
        mailer.reset();
        disconnectClient();
        TimeZoneUtils::SetLocalTimeZone(QTimeZone());
        run("delete from USERPROFILE where LOGINNAME in ('ANN', 'BOB', 'CAL')");
    }

    /// A result row; a key below 0 is null.
    void addRow(qint64 profileNo, qint64 rescardNo)
    {
        // A field left unset between append and post stays null, which is how -1 turns into a
        // missing key.
        rows.append();
        if (profileNo >= 0)
            rows.fieldByName(QStringLiteral("PROFILENO")).setAsLargeInt(profileNo);
        if (rescardNo >= 0)
            rows.fieldByName(QStringLiteral("RESCARDNO")).setAsLargeInt(rescardNo);
        rows.post();
    }

    /// The dialog of `kind` over the rows, shown as the manager shows it, on 10 March 2026 at 9:00 AM.
    TfmMergeToActivity &open(TMergeActType kind)
    {
        // The pointers and the captured this refer to the fixture, which outlives the dialog.
        ActivityFormContext context;
        context.connection = m_manager.get();
        context.login = &login;
        context.loginNames = [] { return QStringList{"AGENT1", "ANN", "BOB", "CAL"}; };
        context.reminderRules = [this] { return &reminderRules; };
        context.checkForActiveAlarms = [this] { ++alarmChecks; };
        // In a test that opens twice, the former dialog is destroyed here, once the new one has
        // been built.
        dialog = std::make_unique<TfmMergeToActivity>(context);
        dialog->SetDataset(&rows);
        // The count is handed over and not followed: rows added later need another SetCurCount and
        // UpdateCount.
        dialog->SetCurCount(rows.recordCount());
        dialog->SetManager(TManager::mProfile);
        dialog->SetMergeAct(kind);
        dialog->dpEventDate->SetDate(QDate(2026, 3, 10));
        // findText gives -1 for a text not in the list, which would leave no time selected, so the
        // text has to match an entry exactly.
        dialog->teEventTime->setCurrentIndex(dialog->teEventTime->findText(QStringLiteral("9:00 AM")));
        dialog->cbDescription->setEditText(QStringLiteral("Spring offers"));
        // Brings the shown count in line with the rows and the kind set above.
        dialog->UpdateCount();
        // The dialog has to be visible for tests to tell from isVisible whether OK closed it.
        dialog->show();
        return *dialog;
    }

    // Checks exactly the given users and unchecks the others; a name not in the list has no
    // effect. The count is renewed because the number of users multiplies the number of reminders.
    void checkUsers(const QStringList &users)
    {
        const QStringList items = dialog->cbLoginNameList->Items();
        for (int at = 0; at < items.size(); ++at)
            dialog->cbLoginNameList->SetChecked(at, users.contains(items.at(at)));
        dialog->UpdateCount();
    }

    // A real click rather than a direct call, so a disabled button would do nothing here.
    void ok() { QTest::mouseClick(dialog->btnOK, Qt::LeftButton); }

    static QString list(const char *sql) { return value(sql).toString(); }

    TLoginSecurity login;
    TKSEnvironment environment;
    // Handed out by pointer, so a rule changed after open() still applies at the next OK.
    TActMandatoryField reminderRules{TManActType::matReminder};
    DataSet rows;
    RecordingMessagePresenter messages;
    // The dialog and the mailer are declared after the objects they use, so they would be
    // destroyed first even without TearDown.
    std::unique_ptr<TfmMergeToActivity> dialog;
    std::unique_ptr<SmtpReminderCalendarMailer> mailer;
    int alarmChecks = 0;
};

// The rows are (10, 500) twice and (11, null). The question announces 3, one for each row, as the
// repeat is found during the pass: the second row counts as ignored and 2 notes are written.
TEST_F(MergeToActivityTest, a_profile_and_res_card_pair_done_earlier_in_the_pass_is_ignored_once_per_row)
{
    addRow(10, 500);
    addRow(10, 500);
    addRow(11, -1);
    TfmMergeToActivity &merge = open(TMergeActType::mgaNote);
    // An estimate from the row count, made before repeats are known.
    EXPECT_EQ(merge.lbNumCount->text(), QStringLiteral("3"));
    ok();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Merge Current results to 3 Notes?")});
    EXPECT_EQ(value("select count(*) from ACTIVITY where ACTTYPE_LINKNO = 1").toInt(), 2);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.\n\nActual: 2\nIgnored: 1\nSkipped: 0")});
    EXPECT_EQ(merge.lbIgnored->text(), QStringLiteral("1"));
    EXPECT_FALSE(merge.isVisible());
}

// Reminders multiply by user: 2 rows times 3 checked users make 6. The same row for another user
// is not taken as a repeat.
TEST_F(MergeToActivityTest, three_users_over_two_rows_make_six_reminders_each_with_its_user)
{
    addRow(10, 500);
    addRow(11, -1);
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    checkUsers({"ANN", "BOB", "CAL"});
    EXPECT_EQ(merge.Estimate(), 6);
    EXPECT_EQ(merge.lbNumCount->text(), QStringLiteral("6"));
    ok();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Merge Current results to 6 Reminders?")});
    // The inner query fixes the order of the joined list. A null res card is turned into 0,
    // because joining text with null gives null and the entry would drop out of the list.
    EXPECT_EQ(list("select list(USERNAME || ':' || PROFILE_LINKNO || ':' || coalesce(RESCARD_LINKNO, 0)) from "
                   "(select * from ACTIVITY order by PROFILE_LINKNO, USERNAME)"),
              QStringLiteral("ANN:10:500,BOB:10:500,CAL:10:500,ANN:11:0,BOB:11:0,CAL:11:0"));
    // The test leaves duration, priority and to-do alone, so these are the values the dialog
    // starts with.
    EXPECT_EQ(value("select count(*) from ACTIVITY where CREATEUSER = 'AGENT1' and ISTODO = 'N' and DURATION = 15 "
                    "and PRIORITY = 1 and ACTTYPE_LINKNO = 0")
                  .toInt(),
              6);
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.\n\nActual: 6\nIgnored: 0\nSkipped: 0")});
}

TEST_F(MergeToActivityTest, a_timed_moment_is_stored_in_utc_and_a_timeless_date_as_it_is_without_duration)
{
    struct Case
    {
        const char *name;
        bool timeless;
        const char *stored;
        const char *duration;
    };
    // On 10 March 2026 New York is on summer time, 4 hours behind UTC, so 9:00 AM is stored as
    // 13:00. The to-do keeps midnight of its date: converted the same way it would read 04:00.
    const Case cases[] = {
        {"9:00 AM in New York", false, "2026-03-10 13:00:00", "15"},
        {"to do", true, "2026-03-10 00:00:00", "null"},
    };
    addRow(10, 500);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The queries below read a single value, so the activity of the former case has to go. Its
        // ACTDATETIME rows go first.
        run("delete from ACTDATETIME");
        run("delete from ACTIVITY");
        TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
        merge.chTimeless->setChecked(c.timeless);
        EXPECT_EQ(merge.teEventTime->isVisibleTo(&merge), !c.timeless);
        ok();
        // 19 characters hold the date and the time down to the second; the fraction behind them is
        // cut off.
        EXPECT_EQ(list("select cast(AD.ACTDATETIME as varchar(24)) from ACTDATETIME AD").left(19),
                  QLatin1String(c.stored));
        EXPECT_EQ(list("select coalesce(cast(DURATION as varchar(12)), 'null') from ACTIVITY"), QLatin1String(c.duration));
        EXPECT_EQ(list("select ISTODO from ACTIVITY"), c.timeless ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    // A single row makes a single reminder: no question, no summary.
    EXPECT_EQ(messages.shown, QStringList());
}

// Row (null, null) has nothing to attach an activity to and counts as skipped, while row (11,
// null) is enough on its own. Skipped is kept apart from ignored, which counts repeats and
// profiles outside the list.
TEST_F(MergeToActivityTest, a_note_or_mailer_without_profile_and_res_card_is_skipped)
{
    for (TMergeActType kind : {TMergeActType::mgaNote, TMergeActType::mgaMailer}) {
        SCOPED_TRACE(int(kind));
        // Both kinds run in one test, so the rows, messages and activities of the first are
        // cleared before the second.
        emptyDataSet(rows);
        addRow(-1, -1);
        addRow(11, -1);
        messages.shown.clear();
        messages.informations.clear();
        run("delete from ACTIVITY");
        open(kind);
        ok();
        EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 1);
        EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.\n\nActual: 1\nIgnored: 0\nSkipped: 1")});
    }
}

// With the list {10}, both rows of profile 11 count as ignored, with or without a res card, and
// one mailer remains.
TEST_F(MergeToActivityTest, rows_of_profiles_outside_the_profile_list_are_ignored)
{
    addRow(10, 500);
    addRow(11, -1);
    addRow(11, 600);
    TfmMergeToActivity &merge = open(TMergeActType::mgaMailer);
    // Set after open() and still before OK, as the list is applied during the pass. The row count
    // is not renewed here.
    merge.SetProfileNoList({10});
    ok();
    EXPECT_EQ(list("select list(PROFILE_LINKNO) from ACTIVITY"), QStringLiteral("10"));
    EXPECT_EQ(messages.informations, QStringList{QStringLiteral("Done.\n\nActual: 1\nIgnored: 2\nSkipped: 0")});
}

TEST_F(MergeToActivityTest, a_mailer_records_its_type_id_link_and_response_for_the_login_in_capitals)
{
    addRow(10, 500);
    TfmMergeToActivity &merge = open(TMergeActType::mgaMailer);
    EXPECT_FALSE(merge.chkEmailiCal->isVisibleTo(&merge));
    // Entered in small letters on purpose: the stored user name is expected as ANN.
    merge.cbLoginName->setEditText(QStringLiteral("ann"));
    merge.cbMailerType->setEditText(QStringLiteral("Postcard"));
    // Sent as key presses, because the capitals are expected from typing. The check that follows
    // reads the box before OK.
    QTest::keyClicks(merge.edMailerID, QStringLiteral("spring-26"));
    EXPECT_EQ(merge.edMailerID->text(), QStringLiteral("SPRING-26")) << "the mailer ID is typed in capitals";
    merge.edLink->setText(QStringLiteral("/home/agent/spring.pdf"));
    merge.chResponse->setChecked(true);
    merge.dpResponseDate->SetDate(QDate(2026, 3, 20));
    merge.mmDetails->setPlainText(QStringLiteral("Brochure"));
    ok();
    // The columns are joined into one string, so a single null would make the whole result null
    // and fail the comparison. The completing agent is AGENT1, the login, and not the user ANN,
    // and the cast to date drops the time of day.
    EXPECT_EQ(list("select USERNAME || '|' || SUBCATEGORY || '|' || MAILERID || '|' || LINKDETAILS || '|' || PRIVATE "
                   "|| '|' || SUBJECT || '|' || REMARKS || '|' || AD.COMPLETEAGENT || '|' || "
                   "cast(cast(AD.COMPLETIONDATE as date) as varchar(10)) || '|' || ACTTYPE_LINKNO from ACTIVITY A "
                   "join ACTDATETIME AD on AD.ACTIVITY_LINKNO = A.ACTIVITYNO"),
              QStringLiteral("ANN|Postcard|SPRING-26|/home/agent/spring.pdf|0|Spring offers|Brochure|AGENT1|2026-03-20|2"));
}

// Three attempts on one open dialog: no date, an unreadable date, then a valid date with an empty
// mandatory subject. Each has to stop before a row is written.
TEST_F(MergeToActivityTest, a_missing_date_or_a_mandatory_field_stops_ok_before_anything_is_created)
{
    addRow(10, 500);
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    // An empty date is answered with an information, whereas the unreadable one below is reported
    // as an error.
    merge.dpEventDate->clear();
    ok();
    EXPECT_EQ(messages.informations, QStringList{TfmMergeToActivity::NoDateText});
    // A date that cannot be read is said so; the dialog stays.
    merge.dpEventDate->setText(QStringLiteral("99/99/9999"));
    ok();
    EXPECT_EQ(messages.errors.size(), 1);
    merge.dpEventDate->SetDate(QDate(2026, 3, 10));
    // Marks the subject as mandatory. The dialog is already open, and the rule reaches it through
    // the pointer in its context.
    reminderRules.Subject = QStringLiteral("M");
    merge.cbDescription->setEditText(QString());
    // The next comparison covers the whole list, so the message about the missing date has to go
    // first.
    messages.informations.clear();
    ok();
    EXPECT_EQ(messages.informations,
              QStringList{QStringLiteral("Subject field is mandatory and must be completed before saving this record.")});
    // An editable combo box can pass the focus on to its line edit, so either of the two counts as
    // the subject field.
    EXPECT_TRUE(merge.focusWidget() == merge.cbDescription || merge.focusWidget() == merge.cbDescription->lineEdit());
    // Checked once at the end, which covers all three attempts.
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);
    EXPECT_TRUE(merge.isVisible());
}

TEST_F(MergeToActivityTest, a_kind_the_login_may_not_add_is_not_offered)
{
    addRow(10, 500);
    // Read access alone is not enough to add a note. It replaces the full rights from SetUp,
    // before the dialog is built.
    login.SetAccess(TLoginSecurity::AccessKind::Note, TSecAccessType::atRead);
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    QStringList offered;
    for (int row = 0; row < merge.lbActType->count(); ++row)
        offered << merge.lbActType->item(row)->text();
    EXPECT_EQ(offered, (QStringList{"Reminder", "Mailer"}));
    // Limited to a kind the login may not add, nothing is left to offer, so the call has to return
    // Rejected by itself: no one is there to close a dialog in this test.
    EXPECT_EQ(merge.ShowMergeLimitAct(TMergeActType::mgaNote), int(QDialog::Rejected));
    EXPECT_EQ(merge.lbActType->count(), 0);
}

// The box depends on two conditions, and each is broken on its own: first the kind, then the
// number of rows.
TEST_F(MergeToActivityTest, the_calendar_box_shows_only_for_a_reminder_of_at_most_one_row)
{
    addRow(10, 500);
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    EXPECT_TRUE(merge.chkEmailiCal->isVisibleTo(&merge));
    merge.SetMergeAct(TMergeActType::mgaNote);
    EXPECT_FALSE(merge.chkEmailiCal->isVisibleTo(&merge));
    // Back to a reminder first, so that the next check depends on the row count alone.
    merge.SetMergeAct(TMergeActType::mgaReminder);
    addRow(11, -1);
    // Adding a row to the data set does not tell the dialog; the new count takes effect through
    // these two calls.
    merge.SetCurCount(2);
    merge.UpdateCount();
    EXPECT_FALSE(merge.chkEmailiCal->isVisibleTo(&merge));
    saveScreenshot(&merge, QStringLiteral("merge_to_activity"));
}

/// The same with the program's SMTP calendar mailer at the test mail server on 127.0.0.1, AGENT1 having an address.
class MergeToActivityCalendarTest : public MergeToActivityTest
{
protected:
    void SetUp() override
    {
        MergeToActivityTest::SetUp();
        // The port is read from the server further down, so the server has to be listening by
        // then. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(server.waitUntilListening());
        // Gives BOB an address, which leaves CAL as the one user without. The test with two users
        // can then pass without the question about a missing address.
        run("update USERPROFILE set USERPROFEMAIL = 'bob@agency.example' where LOGINNAME = 'BOB'");
        login.SetUserProfileEmail(QStringLiteral("agent1@agency.example"));
        login.SetExportToEmailCalendar(1);
        login.SetSMTPHostAddr(QStringLiteral("127.0.0.1"));
        login.SetSMTPPort(QString::number(server.port()));
        login.SetSMTPLoginName(QStringLiteral("desk"));
        login.SetSMTPLoginPassword(QStringLiteral("Sm7p#pass"));
        login.SetAgentEmail(QStringLiteral("desk@agency.example"));
        // Made after the mail settings are in the login and the client is connected.
        mailer = std::make_unique<SmtpReminderCalendarMailer>(m_manager.get(), login, &environment);
        // The dialog is not handed the mailer directly; it is found through the global instance,
        // which TearDown clears again.
        ReminderCalendarMailer::SetInstance(mailer.get());
        // A single row, since the calendar box is offered for a reminder of at most one row.
        addRow(10, 500);
    }

    /// Whether a second calendar reader takes `ics` as one event or to-do with `uid`.
    static bool icalendarReads(const QByteArray &ics, const QString &uid)
    {
        // The folder is deleted when the function returns, by which time the reader has been
        // waited for.
        QTemporaryDir folder;
        QFile file(folder.filePath(QStringLiteral("reminder.ics")));
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(ics);
        // Writes out what is still buffered before the other process opens the file.
        file.close();
        QProcess python;
        // The system's interpreter, which the distribution's calendar module is installed for.
        python.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import sys, icalendar\n"
                                     "cal = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())\n"
                                     "items = [c for c in cal.walk() if c.name in ('VEVENT', 'VTODO')]\n"
                                     "print(len(items), items[0].get('UID'))\n"),
                      file.fileName()});
        // Waits up to 30 seconds for the interpreter to start and finish.
        python.waitForFinished(30000);
        const QString out = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
        EXPECT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
        // A file with two events would print "2 ..." and fail, as would another UID. The line end
        // that print adds is trimmed before the comparison.
        return out == QStringLiteral("1 ") + uid;
    }

    // The name and password have to agree with the SMTP login set in SetUp.
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
};

// One row and one user make one reminder, the case in which the mail goes out. It is followed from
// the stored activity to the attachment.
TEST_F(MergeToActivityCalendarTest, a_single_reminder_goes_to_its_users_calendar_with_a_readable_ics)
{
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    checkUsers({"ANN"});
    ASSERT_TRUE(merge.chkEmailiCal->isVisibleTo(&merge));
    merge.chkEmailiCal->setChecked(true);
    ok();
    // With a single reminder there is neither a question nor a summary, and the sending has to
    // stay silent too.
    EXPECT_EQ(messages.shown, QStringList());
    // The ID is read from the database and then looked for in the attachment, which ties the
    // calendar entry to the stored activity.
    const QString uid = list("select ICALUID from ACTIVITY where USERNAME = 'ANN'");
    EXPECT_FALSE(uid.isEmpty());
    const QJsonObject sent = server.firstMessage();
    EXPECT_EQ(sent.value("to").toArray().at(0).toString(), QStringLiteral("ann@agency.example"));
    EXPECT_EQ(sent.value("body").toString().trimmed(),
              QStringLiteral("Please open the attachment to save the Kestrovane Reminder to your calendar."));
    const QJsonArray attachments = sent.value("attachments").toArray();
    ASSERT_EQ(attachments.size(), 1);
    EXPECT_TRUE(attachments.at(0).toObject().value("filename").toString().endsWith(QStringLiteral(".ics")));
    // The attachment data comes as Base64 text inside the JSON record of the message and is
    // decoded back to the bytes of the file.
    const QByteArray ics = QByteArray::fromBase64(attachments.at(0).toObject().value("data").toString().toLatin1());
    EXPECT_TRUE(icalendarReads(ics, uid));
    // No second message, so the reminder was mailed once.
    EXPECT_TRUE(server.message(2).isEmpty());
}

// One row for two users makes 2 reminders. Each gets an ID of its own, but mail is sent for a
// single reminder, so the server receives nothing.
TEST_F(MergeToActivityCalendarTest, two_users_get_calendar_ids_but_no_message_goes_out)
{
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    checkUsers({"ANN", "BOB"});
    merge.chkEmailiCal->setChecked(true);
    ok();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("Merge Current results to 2 Reminders?")});
    EXPECT_EQ(value("select count(distinct ICALUID) from ACTIVITY").toInt(), 2);
    EXPECT_TRUE(server.firstMessage().isEmpty());
}

// The addresses are looked at before anything is written, so answering No leaves the table empty
// and the dialog open for a correction.
TEST_F(MergeToActivityCalendarTest, a_user_without_an_address_is_named_and_no_ends_the_ok)
{
    TfmMergeToActivity &merge = open(TMergeActType::mgaReminder);
    checkUsers({"CAL"});
    merge.chkEmailiCal->setChecked(true);
    // Set before the click, because the question is asked and answered while OK is being handled.
    messages.answer = QMessageBox::No;
    ok();
    EXPECT_EQ(messages.questions, QStringList{QStringLiteral("CAL does not have an E-mail address in User Settings.\r\n\r\n"
                                                             "Do you wish to continue?")});
    EXPECT_EQ(value("select count(*) from ACTIVITY").toInt(), 0);
    EXPECT_TRUE(merge.isVisible());
}
