// The agent's reminders reach her calendar as invitations: with her address, her SMTP account and "All Reminders "
// in My Login, a reminder of the client saved from her profile arrives at the agency's mail server (a local one here) with its
// calendar in the body as a request beside the plain text; deleting it sends the cancellation the same way. Her
// mail settings are put back as they were afterwards.

#include "agentsday.h"

#include "common/loopbacksmtpserver.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTabWidget>

using namespace journey;

namespace {

const QString MailAccount = QStringLiteral("mtravis.mail");
const QString MailPassword = QStringLiteral("Mail#7788");
const QString AgentAddress = QStringLiteral("maria.travis@agency.example");
const QString InvitationRemarks = QStringLiteral("Check the invitation reached the calendar");
const QString InvitationSubject = QStringLiteral("Calendar invitation check");

// The calendar the server received in the body of message `n`, unfolded, and its method and alternatives.
struct CalendarBody
{
    QString method;
    QJsonArray alternatives;
    QString text;
};

CalendarBody calendarOf(const QJsonObject &message)
{
    const QJsonObject calendar = message.value("calendar").toObject();
    QString text = calendar.value("text").toString();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QStringLiteral("\n "), QString());
    return {calendar.value("method").toString(), calendar.value("alternatives").toArray(), text};
}

// The line of `text` that starts with `name` followed by ':' or ';'; empty when none.
QString lineOf(const QString &text, const QString &name)
{
    // Long lines come folded (a line break and a blank); a reader joins them again.
    QString unfolded = text;
    unfolded.replace(QStringLiteral("\r\n "), QString()).replace(QStringLiteral("\n "), QString());
    for (const QString &line : unfolded.split(u'\n')) {
        if (line.startsWith(name) && line.size() > name.size() && (line[name.size()] == u':' || line[name.size()] == u';'))
            return line.trimmed();
    }
    return {};
}

} // namespace

TEST_F(Journey, a_reminder_e_mailed_to_the_agents_calendar_is_an_invitation_in_the_body_and_its_deletion_a_cancellation)
{
    LoopbackSmtpServer mailServer(MailAccount, MailPassword);
    ASSERT_TRUE(mailServer.waitUntilListening());
    Day day(AgentLogin, AgentFirstPassword);
    const MailSettings before = setMyMail(*day.main,
                                          {AgentAddress, QStringLiteral("All Reminders "), QStringLiteral("SMTP Client"),
                                           AgentAddress, QStringLiteral("127.0.0.1"),
                                           QString::number(mailServer.port()), MailAccount},
                                          MailPassword);
    ASSERT_EQ(day.messages.seen(), QStringList());

    QWidget *profile = openClient(day);
    ASSERT_NE(profile, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Remind on the client's profile opens her new reminder.
    click(child<QAbstractButton>(profile, QStringLiteral("btnCreateReminder")));
    QWidget *window = waitForShown(QStringLiteral("fmReminderDSP"));
    ASSERT_NE(window, nullptr) << day.messages.seen().join(u'\n').toStdString();
    // Her own reminder with her address and "All Reminders ": the calendar box comes ticked.
    EXPECT_TRUE(child<QCheckBox>(window, QStringLiteral("ckUpdateCalendar"))->isChecked());
    activate(window);
    // A month ahead, so that the deletion still takes it out of her calendar.
    typeInto(child<QLineEdit>(window, QStringLiteral("edDate")),
             QLocale().toString(QDate::currentDate().addDays(30), QLocale::ShortFormat));
    typeInto(child<QComboBox>(window, QStringLiteral("cbSubject"))->lineEdit(), InvitationSubject);
    typeInto(child<QPlainTextEdit>(window, QStringLiteral("mmDetails")), InvitationRemarks);
    click(child<QAbstractButton>(window, QStringLiteral("btnOk")));
    EXPECT_TRUE(waitForGone(QStringLiteral("fmReminderDSP"))) << day.messages.seen().join(u'\n').toStdString();

    const QList<QVariantList> stored =
        rows(QStringLiteral("select ACTIVITYNO, ICALUID, ICALSEQUENCE from ACTIVITY where ACTTYPE_LINKNO = 0 and "
                            "cast(REMARKS as varchar(100)) = :REMARKS"),
             {{QStringLiteral("REMARKS"), InvitationRemarks}});
    ASSERT_EQ(stored.size(), 1) << day.messages.seen().join(u'\n').toStdString();
    const QString uid = stored[0][1].toString();
    EXPECT_FALSE(uid.isEmpty());
    ASSERT_TRUE(waitUntil([&mailServer] { return !mailServer.message(1).isEmpty(); }))
        << day.messages.seen().join(u'\n').toStdString();
    const QJsonObject sent = mailServer.message(1);
    EXPECT_EQ(sent.value("to").toArray(), QJsonArray({AgentAddress}));
    EXPECT_EQ(sent.value("login").toString(), MailAccount);
    EXPECT_EQ(sent.value("body").toString().trimmed(),
              QStringLiteral("Please open the attachment to save the Kestrovane Reminder to your calendar."));
    EXPECT_EQ(sent.value("attachments").toArray().size(), 1) << "the .ics stays attached";
    const CalendarBody invitation = calendarOf(sent);
    EXPECT_EQ(invitation.method, QStringLiteral("REQUEST"));
    EXPECT_EQ(invitation.alternatives, QJsonArray({"text/plain", "text/calendar"}));
    EXPECT_EQ(lineOf(invitation.text, QStringLiteral("METHOD")), QStringLiteral("METHOD:REQUEST"));
    EXPECT_EQ(lineOf(invitation.text, QStringLiteral("UID")), QStringLiteral("UID:") + uid);
    EXPECT_TRUE(lineOf(invitation.text, QStringLiteral("ORGANIZER")).endsWith(u':' + AgentAddress, Qt::CaseInsensitive))
        << invitation.text.toStdString();
    EXPECT_TRUE(lineOf(invitation.text, QStringLiteral("ATTENDEE")).endsWith(u':' + AgentAddress, Qt::CaseInsensitive))
        << invitation.text.toStdString();
    EXPECT_TRUE(lineOf(invitation.text, QStringLiteral("SUMMARY")).endsWith(InvitationSubject))
        << invitation.text.toStdString();
    EXPECT_EQ(lineOf(invitation.text, QStringLiteral("SEQUENCE")),
              QStringLiteral("SEQUENCE:") + QString::number(stored[0][2].toInt()));

    // Deleted from the profile's Activities tab, the reminder leaves her calendar by a cancellation in the body.
    activate(profile);
    chooseTab(child<QTabWidget>(profile, QStringLiteral("pcNotebook")), QStringLiteral("Activities"));
    QWidget *activities = waitForShown(QStringLiteral("frProfActivityDSP"));
    ASSERT_NE(activities, nullptr);
    auto *list = child<QAbstractItemView>(activities, QStringLiteral("listview"));
    auto *remove = child<QAbstractButton>(activities, QStringLiteral("btnDelete"));
    ASSERT_NE(list, nullptr);
    ASSERT_NE(remove, nullptr);
    // The tab lists the reminder once it is saved; the agent picks its row.
    ASSERT_TRUE(waitUntil([list, remove] {
        const int row = rowHolding(list, InvitationSubject);
        if (row >= 0 && !remove->isEnabled())
            clickRow(list, row);
        return remove->isEnabled();
    })) << "the reminder is listed and can be deleted";
    day.messages.answerWith(QStringLiteral("Delete Activity?"), QMessageBox::Yes);
    click(remove);
    ASSERT_TRUE(waitUntil([&mailServer] { return !mailServer.message(2).isEmpty(); }))
        << day.messages.seen().join(u'\n').toStdString();
    // The reminder picked is the one deleted, though the tab refreshed its list meanwhile.
    EXPECT_EQ(value(QStringLiteral("select count(*) from ACTIVITY where ICALUID = :UID"), {{QStringLiteral("UID"), uid}})
                  .toInt(),
              0);
    const CalendarBody cancellation = calendarOf(mailServer.message(2));
    EXPECT_EQ(cancellation.method, QStringLiteral("CANCEL"));
    EXPECT_EQ(cancellation.alternatives, QJsonArray({"text/plain", "text/calendar"}));
    EXPECT_EQ(lineOf(cancellation.text, QStringLiteral("UID")), QStringLiteral("UID:") + uid);
    EXPECT_EQ(day.messages.seen(), QStringList{QStringLiteral("Delete Activity?")});

    day.messages.clear();
    setMyMail(*day.main, before, QString());
    EXPECT_EQ(value(QStringLiteral("select coalesce(SMTPHOSTADDR, '') from USERPROFILE where LOGINNAME = :LOGIN"),
                    {{QStringLiteral("LOGIN"), AgentLogin}})
                  .toString(),
              before.server);
}
