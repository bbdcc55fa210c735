#include "features/activities/client/tksactivitydeleter.h"
#include "features/activities/ui/activityopeningfixture.h"
#include "features/activities/ui/smtpremindercalendarmailer.h"

#include "common/loopbacksmtpserver.h"

#include <QJsonArray>

#include <gtest/gtest.h>

#include <optional>

namespace {

// The text carries no time zone, so callers pass moments that are already UTC.
QString stamp(const QDateTime &moment)
{
    return moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Decodes the first attachment only. Without an attachment the JSON lookups fall through to empty
// values and the result is an empty array, so a contains check on it fails instead of crashing.
QByteArray attachmentOf(const QJsonObject &message)
{
    return QByteArray::fromBase64(
        message.value("attachments").toArray().at(0).toObject().value("data").toString().toLatin1());
}

/// The program's SMTP mailer whose sending fails once the connection test passed.
class FailingSendMailer final : public ReminderCalendarMailer
{
public:
    // Keeps only a reference, so the real mailer must outlive this object.
    explicit FailingSendMailer(ReminderCalendarMailer &real) : m_real(real) {}
    bool ConnectionValid(QString &reasons) override { return m_real.ConnectionValid(reasons); }
    QString LoginEmail(const QString &login) override { return m_real.LoginEmail(login); }
    QString CalendarText(const DataSet &row, QString &subject) override { return m_real.CalendarText(row, subject); }
    void SendCalendar(const QString &, const QString &, const QString &, const QString &) override {}
    QString CancellationText(const DataSet &row, QString &subject) override
    {
        return m_real.CancellationText(row, subject);
    }
    // Notes the path before throwing, so the test can look for the file after the deleter has
    // cleaned up.
    void SendCancellation(const QString &, const QString &, const QString &, const QString &path) override
    {
        attached = path;
        throw Exception(QStringLiteral("550 mailbox unavailable"));
    }
    QString attached;

private:
    ReminderCalendarMailer &m_real;
};

} // namespace

/// Deletions through the program's deleter, with the calendar mailer on a loopback SMTP sink.
class ActivityDeleterTest : public ActivityOpeningFixture
{
protected:
    // The order matters: the base set-up comes first because the mailer needs m_manager, and the
    // server must be listening before its port is read into the login.
    void SetUp() override
    {
        ActivityOpeningFixture::SetUp();
        ASSERT_TRUE(server.waitUntilListening());
        login.SetExportToEmailCalendar(1);
        useSmtpPassword(QStringLiteral("Sm7p#pass"));
    }

    // The mailer is built after the login has been filled in. A second call replaces it, which
    // ends the life of the previous one, so a wrapper around the old mailer must not be used
    // afterwards.
    void useSmtpPassword(const QString &password)
    {
        login.SetSMTPHostAddr(QStringLiteral("127.0.0.1"));
        login.SetSMTPPort(QString::number(server.port()));
        login.SetSMTPLoginName(QStringLiteral("desk"));
        login.SetSMTPLoginPassword(password);
        login.SetAgentEmail(QStringLiteral("desk@agency.example"));
        mailer.emplace(m_manager.get(), login, nullptr);
    }

    // A null mailer selects the fixture's own SMTP mailer. Refusals and failed cancellations leave
    // as exceptions, so the bool covers only the remaining outcomes.
    bool remove(qint64 activityNo, ReminderCalendarMailer *through = nullptr)
    {
        TKSActivityDeleter deleter(m_manager.get(), login, through ? through : &*mailer);
        return deleter.DeleteActivity(activityNo);
    }

    static int stored(qint64 activityNo)
    {
        return value(QStringLiteral("select count(*) from ACTIVITY where ACTIVITYNO = %1").arg(activityNo)).toInt();
    }

    // Taken through the program's own zone conversion, because near midnight the local day can
    // differ from the UTC day.
    static QDate localToday() { return TimeZoneUtils::UTCToLocal(QDateTime::currentDateTimeUtc()).date(); }

    // Accepts just this account; any other password makes the connection test fail. Declared
    // before the mailer, so it is destroyed after it.
    LoopbackSmtpServer server{QStringLiteral("desk"), QStringLiteral("Sm7p#pass")};
    std::optional<SmtpReminderCalendarMailer> mailer;
};

TEST_F(ActivityDeleterTest, only_an_open_e_mailed_reminder_still_ahead_is_cancelled_in_its_users_calendar)
{
    const QDateTime nowUtc = QDateTime::currentDateTimeUtc();
    const QString uid = QStringLiteral(", ICALUID, ICALSEQUENCE");
    const struct
    {
        const char *name;
        int actType;
        const char *user;
        // A UTC timestamp for reminders, a bare local date for to-dos.
        QString when;
        const char *isToDo;
        bool completed;
        int calendarSetting;
        bool cancelled;
    } cases[] = {
        {"completed reminder", 0, "AGENT1", stamp(nowUtc.addDays(2)), "N", true, 1, false},
        {"past reminder", 0, "AGENT1", stamp(nowUtc.addDays(-2)), "N", false, 1, false},
        {"note", 1, "AGENT1", stamp(nowUtc.addDays(2)), "N", false, 1, false},
        {"mailer", 2, "AGENT1", stamp(nowUtc.addDays(2)), "N", false, 1, false},
        {"open future reminder", 0, "AGENT1", stamp(nowUtc.addDays(2)), "N", false, 1, true},
        {"to-do tomorrow", 0, "ANN", localToday().addDays(1).toString(Qt::ISODate), "Y", false, 1, true},
        {"to-do today", 0, "ANN", localToday().toString(Qt::ISODate), "Y", false, 1, false},
        {"calendar setting Never", 0, "AGENT1", stamp(nowUtc.addDays(2)), "N", false, 0, false},
        {"user without an address", 0, "BOB", stamp(nowUtc.addDays(2)), "N", false, 1, false},
    };
    // Counts the mails of earlier cases. The server keeps its messages and numbers them from 1, so
    // the next one is sent + 1: after the two cancelled cases, message 3 must stay empty for the
    // remaining ones.
    int sent = 0;
    qint64 activityNo = 100;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ++activityNo;
        const QString calendarUid = QStringLiteral("uid-%1@kestrovane").arg(activityNo);
        // The two extra columns give the row a calendar identity, for example uid-101@kestrovane
        // for the first case, with sequence 4.
        seedActivity(activityNo, c.actType, c.user, c.when, c.isToDo, uid,
                     QStringLiteral(", '%1', 4").arg(calendarUid));
        if (c.completed)
            run(QStringLiteral("update ACTDATETIME set COMPLETIONDATE = current_date, COMPLETEAGENT = 'AGENT1' "
                               "where ACTIVITY_LINKNO = %1")
                    .arg(activityNo));
        // Set in every case because the login outlives the loop; otherwise the 0 of one case would
        // also silence the next.
        login.SetExportToEmailCalendar(c.calendarSetting);

        // The deletion succeeds whether or not a cancellation is due.
        EXPECT_TRUE(remove(activityNo));
        EXPECT_EQ(stored(activityNo), 0);
        const QJsonObject next = server.message(sent + 1);
        EXPECT_EQ(!next.isEmpty(), c.cancelled);
        if (next.isEmpty())
            continue;
        ++sent;
        EXPECT_EQ(next.value("to").toArray().at(0).toString(),
                  QLatin1String(c.user) == u"ANN" ? QStringLiteral("ann@agency.example")
                                                  : QStringLiteral("agent1@agency.example"));
        EXPECT_EQ(next.value("body").toString().trimmed(),
                  QStringLiteral("Please open the attachment to remove the Kestrovane Reminder from your calendar."));
        // The cancellation is the body's calendar alternative too, the file beside it the same text.
        const QJsonObject body = next.value("calendar").toObject();
        EXPECT_EQ(body.value("method").toString(), QStringLiteral("CANCEL"));
        EXPECT_EQ(body.value("alternatives").toArray(), QJsonArray({"text/plain", "text/calendar"}));
        const QByteArray ics = attachmentOf(next);
        EXPECT_EQ(QString::fromUtf8(ics), body.value("text").toString());
        EXPECT_TRUE(ics.contains("METHOD:CANCEL")) << ics.constData();
        EXPECT_TRUE(ics.contains("UID:" + calendarUid.toUtf8())) << ics.constData();
        // Four calendars went out before: the cancellation is the fifth.
        EXPECT_TRUE(ics.contains("SEQUENCE:5")) << ics.constData();
    }
    EXPECT_EQ(sent, 2);
    // An unknown number gives false, not an exception.
    EXPECT_FALSE(remove(99999)) << "no such activity";
}

TEST_F(ActivityDeleterTest, refusals_delete_nothing_and_send_nothing)
{
    const QString future = stamp(QDateTime::currentDateTimeUtc().addDays(2));
    seedActivity(201, 2, "AGENT1", future);
    seedActivity(202, 0, "AGENT1", future, "N", QStringLiteral(", ICALUID"), QStringLiteral(", 'uid-202'"));

    // Read and write without delete: the client refuses activity 201, a mailer, before anything
    // reaches the database.
    login.SetAccess(TLoginSecurity::AccessKind::Mailer, TSecAccessType::atRead | TSecAccessType::atWrite);
    try {
        remove(201);
        ADD_FAILURE() << "deleted without the right";
    } catch (const std::exception &error) {
        EXPECT_EQ(messageOf(error), QStringLiteral("You do not have adequate rights to delete this record."));
    }
    EXPECT_EQ(stored(201), 1);

    // The server refuses on its own what the session may not delete: the prepared cancellation is not sent.
    m_session->KSUserPermissions().SetReminderAccessRights(TSecAccessType::atRead | TSecAccessType::atWrite);
    // The login's reminder rights were left alone, so the client's check lets 202 through and the
    // refusal has to come from the session.
    try {
        remove(202);
        ADD_FAILURE() << "the server deleted it";
    } catch (const std::exception &error) {
        EXPECT_TRUE(messageOf(error).contains(QStringLiteral("ACTIVITY delete permissions denied")))
            << qPrintable(messageOf(error));
    }
    EXPECT_EQ(stored(202), 1);
    // Covers both refusals at once, since no earlier step of this test sent a mail.
    EXPECT_TRUE(server.message(1).isEmpty());
}

TEST_F(ActivityDeleterTest, a_calendar_that_cannot_be_cancelled_still_lets_the_reminder_go_and_says_why)
{
    const QString future = stamp(QDateTime::currentDateTimeUtc().addDays(2));
    const QString uid = QStringLiteral(", ICALUID");
    seedActivity(301, 0, "AGENT1", future, "N", uid, QStringLiteral(", 'uid-301'"));
    seedActivity(302, 0, "AGENT1", future, "N", uid, QStringLiteral(", 'uid-302'"));

    // Sending fails after the connection test passed: deleted, and the reason follows two blanks.
    FailingSendMailer failing(*mailer);
    try {
        remove(301, &failing);
        ADD_FAILURE() << "the failed send was not reported";
    } catch (const std::exception &error) {
        EXPECT_EQ(messageOf(error),
                  QStringLiteral("Error trying to send E-mail calendar deletion.  Reason: 550 mailbox unavailable"));
    }
    EXPECT_EQ(stored(301), 0);
    // Needed before the next check: with an empty path that one would pass even if
    // SendCancellation had never been called.
    ASSERT_FALSE(failing.attached.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(failing.attached)) << "the .ics file goes with its folder";

    // The sink refuses the account: the connection test fails, the reminder is deleted all the same.
    useSmtpPassword(QStringLiteral("wrong"));
    try {
        remove(302);
        ADD_FAILURE() << "the lost cancellation was not reported";
    } catch (const std::exception &error) {
        // Only the beginning is compared, because the rest is the reason reported by the failed
        // connection.
        EXPECT_TRUE(messageOf(error).startsWith(QStringLiteral("The E-mail calendar entry could not be removed: ")))
            << qPrintable(messageOf(error));
    }
    EXPECT_EQ(stored(302), 0);
    // Neither deletion delivered a mail: the first threw in place of sending, the second was
    // refused at login.
    EXPECT_TRUE(server.message(1).isEmpty());
}
