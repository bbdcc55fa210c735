/*
 * Builds calendar requests and cancellations for reminders and sends them by SMTP. calendarText
 * turns an activity row, with its profile and res card, into iCalendar text and a subject; send
 * then mails that text with a plain body and the attached file. The connection check and the
 * sending both set up their mail object through configure, so what ConnectionValid tests is the
 * account the mails go out with. No mail object is kept between calls.
 */
#include "features/activities/ui/smtpremindercalendarmailer.h"

#include "client/tdmbaselocaldatasnap.h"
#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/activities/client/activitytoicalendaradapter.h"
#include "features/activities/client/tdmlocalactivitycalendar.h"
#include "features/activities/model/activitiescolumns.h"
#include "features/merge/client/ksemailsmtp.h"
#include "features/profiles/client/tdmselectprofileclient.h"
#include "features/rescards/client/tdmselectrescardclient.h"
#include "features/security/client/tdmselectuserprofileclient.h"
#include "features/security/client/tloginsecurity.h"
#include "platform/exception.h"
#include "util/ksenvironment.h"

#include <QCoreApplication>

namespace {

QString mailerText(const char *text)
{
    return QCoreApplication::translate("TfmReminderDSP", text);
}

// A missing column and a null value both give empty text, which the number conversions further
// down turn into 0.
QString rowText(const DataSet &row, QStringView name)
{
    const Field *field = row.findField(name);
    return field && !field->isNull() ? field->asString() : QString();
}

/// The one row of `module` for `key`.
void lookUp(TDMBaseLocalDatasnap &module, qint64 key)
{
    // The query has to be prepared before its LookupValue parameter can be set, and run before its
    // first row can be read.
    module.PrepareQuery();
    module.GetParams().paramByName(QStringLiteral("LookupValue")).setAsLargeInt(key);
    module.RunQuery();
    module.GetMainQueryDataset().first();
}

} // namespace

SmtpReminderCalendarMailer::SmtpReminderCalendarMailer(TDMAppServerClient *connection, const TLoginSecurity &login,
                                                       const TKSEnvironment *workstation)
    : m_connection(connection)
    , m_login(login)
    , m_workstation(workstation)
{
}

QString SmtpReminderCalendarMailer::AttachmentBody()
{
    return mailerText("Please open the attachment to save the Kestrovane Reminder to your calendar.");
}

// The agent's address comes first and the user profile's is the fallback; if both are blank the
// result is empty, which ConnectionValid reports as a missing sender.
QString SmtpReminderCalendarMailer::sender() const
{
    const QString sender = m_login.AgentEmail().trimmed();
    return sender.isEmpty() ? m_login.UserProfileEmail().trimmed() : sender;
}

void SmtpReminderCalendarMailer::configure(TKSSMTPEmail &mail) const
{
    // The user settings' account, else the workstation's.
    const bool ownAccount = !m_login.SMTPHostAddr().trimmed().isEmpty() || !m_workstation;
    // The account is chosen as a whole, by whether the user settings name a host, so one account's
    // host is never combined with the other's port or login. Without a workstation the user
    // settings are used even when their host is blank.
    const QString host = ownAccount ? m_login.SMTPHostAddr().trimmed() : m_workstation->SMTPHostAddr.trimmed();
    const QString port = ownAccount ? m_login.SMTPPort().trimmed() : m_workstation->SMTPPort.trimmed();
    const QString account = ownAccount ? m_login.SMTPLoginName() : m_workstation->SMTPLoginName;
    // The server never hands out the user settings' password: the workstation's keyring may keep one of the
    // same account; without it the server uses the stored one.
    QString password = ownAccount ? m_login.SMTPLoginPassword() : m_workstation->SMTPLoginPassword;
    // The names must match exactly, case included, before the workstation's password is used for
    // the account.
    if (password.isEmpty() && m_workstation && m_workstation->SMTPLoginName == account)
        password = m_workstation->SMTPLoginPassword;
    const QString loginType = ownAccount ? m_login.SMTPLoginType() : m_workstation->SMTPLoginType;
    mail.SetHost(host);
    mail.SetSecureConnectionType(ownAccount ? m_login.SMTPSecConnection() : m_workstation->SMTPSecConnection);
    // Blank or non-numeric text converts to 0 and leaves the mail object's own port in place.
    if (port.toInt() > 0)
        mail.SetPort(port.toInt());
    // Comes after both the connection type and the port are set, since it works from the two
    // together.
    mail.AdjustPortToSecurity();
    mail.SetUserName(account);
    mail.SetPassword(password);
    // "N" is no authentication; the default logs in when an account is named.
    mail.SetAuthType(loginType == u'N' || account.trimmed().isEmpty() ? 1 : 0);
    mail.Reset();
    mail.SetFromAddress(sender());
}

// Host and sender are checked first and reported together, one reason per line; the connection
// itself is tried only when both are there. On success any earlier text in reasons is cleared.
bool SmtpReminderCalendarMailer::ConnectionValid(QString &reasons)
{
    QStringList missing;
    TKSSMTPEmail mail(m_connection);
    configure(mail);
    if (mail.Host().isEmpty())
        missing << mailerText("No SMTP server is set in User Settings.");
    if (mail.FromAddress().isEmpty())
        missing << mailerText("No sender E-mail address is set in User Settings.");
    if (!missing.isEmpty()) {
        reasons = missing.join(QStringLiteral("\r\n"));
        return false;
    }
    QStringList lines;
    if (!mail.IsConnectionValid(lines)) {
        reasons = lines.join(QStringLiteral("\r\n"));
        return false;
    }
    reasons.clear();
    return true;
}

QString SmtpReminderCalendarMailer::LoginEmail(const QString &login)
{
    if (login.trimmed().isEmpty())
        return {};
    // The user's own address comes from the session without a query, whatever the letter case of
    // the login.
    if (login.compare(m_login.LoginName(), Qt::CaseInsensitive) == 0)
        return m_login.UserProfileEmail().trimmed();
    auto users = CreateClientDM<TdmSelectUserProfileClient>(m_connection);
    // Other logins are looked up in upper case.
    return users->GetLoginEmail(login.toUpper());
}

QString SmtpReminderCalendarMailer::CancellationBody()
{
    return mailerText("Please open the attachment to remove the Kestrovane Reminder from your calendar.");
}

// The subject is an output here: it is filled from the same adapter that produces the text, so the
// two belong together in the later send call.
QString SmtpReminderCalendarMailer::CalendarText(const DataSet &row, QString &subject)
{
    return calendarText(row, subject, false);
}

QString SmtpReminderCalendarMailer::CancellationText(const DataSet &row, QString &subject)
{
    return calendarText(row, subject, true);
}

// Builds the text for both requests and cancellations; removal is the only difference between
// them.
QString SmtpReminderCalendarMailer::calendarText(const DataSet &row, QString &subject, bool removal)
{
    DataSet &activity = const_cast<DataSet &>(row);
    auto calendar = CreateClientDM<TDMLocalActivityCalendar>(m_connection);
    // Building a text has a side effect: each call asks for a raised sequence number, even if the
    // text is never sent. Call it once per mail.
    const int sequence = calendar->RaiseICalSequence(rowText(row,
        ActivitiesTables::ActivityCols::ActivityNo).toLongLong());
    auto profile = CreateClientDM<TdmSelectProfileClient>(m_connection);
    lookUp(*profile, rowText(row, ActivitiesTables::ActivityCols::Profile_LinkNo).toLongLong());
    auto rescard = CreateClientDM<TdmSelectRescardClient>(m_connection);
    // The res card is optional. With a blank number its lookup is skipped, and the adapter is
    // given a null data set below instead of an empty one.
    const QString rescardNo = rowText(row, ActivitiesTables::ActivityCols::ResCard_LinkNo);
    if (!rescardNo.isEmpty())
        lookUp(*rescard, rescardNo.toLongLong());
    TKSActivityToiCalendarAdapter adapter;
    // SMTP carries the calendar as the message's text/calendar body: a request or cancellation that names its
    // sender and recipient and outranks every calendar sent before it.
    adapter.SetIsEmailEmebbed(true);
    adapter.SetIsRemoval(removal);
    adapter.ResetCalendar();
    adapter.setOrganizerEmail(sender());
    adapter.setAttendeeEmail(LoginEmail(rowText(row, ActivitiesTables::ActivityCols::UserName)));
    adapter.setSequence(sequence);
    // The adapter is given pointers, not copies: the caller's own row, and the data sets of the
    // profile and res card modules, which stay alive until this method returns.
    adapter.SetActivityDataSet(&activity);
    adapter.SetProfileDataSet(&profile->GetMainQueryDataset());
    adapter.SetResCardDataSet(rescardNo.isEmpty() ? nullptr : &rescard->GetMainQueryDataset());
    // Turns the data sets set above into the calendar component, so the lines and the subject can
    // only be read after it.
    adapter.PushCurrentDataToiCalendarComponent();
    QStringList lines;
    adapter.GetData(lines);
    subject = adapter.GetEmailSubjectLine();
    return lines.join(QStringLiteral("\r\n"));
}

void SmtpReminderCalendarMailer::SendCalendar(const QString &address, const QString &subject,
                                              const QString &calendarText, const QString &icsPath)
{
    send(address, subject, AttachmentBody(), calendarText, QStringLiteral("REQUEST"), icsPath);
}

void SmtpReminderCalendarMailer::SendCancellation(const QString &address, const QString &subject,
                                                  const QString &calendarText, const QString &icsPath)
{
    send(address, subject, CancellationBody(), calendarText, QStringLiteral("CANCEL"), icsPath);
}

// Sends one mail over a connection of its own, which is closed again afterwards. The method is
// written into the text only if the text does not name one itself.
void SmtpReminderCalendarMailer::send(const QString &address, const QString &subject, const QString &body,
                                      const QString &calendarText, const QString &method, const QString &icsPath)
{
    TKSSMTPEmail mail(m_connection);
    configure(mail);
    mail.ToAddresses().Add(address);
    mail.SetSubject(subject);
    // The plain text is what a reader without calendar support shows; the file stays attached for it.
    mail.Body().SetText(body);
    QStringList calendar = calendarText.split(QStringLiteral("\r\n"));
    // The line goes in right after the first one: BEGIN:VCALENDAR, VERSION:2.0 becomes
    // BEGIN:VCALENDAR, METHOD:REQUEST, VERSION:2.0. The minimum keeps the index within the list
    // should it be empty.
    if (!calendarText.contains(QLatin1String("METHOD:")))
        calendar.insert(qMin<qsizetype>(1, calendar.size()), QStringLiteral("METHOD:") + method);
    mail.CalendarBody().SetText(calendar.join(QStringLiteral("\r\n")));
    mail.Attachments().Add(icsPath);
    mail.Send();
    mail.Disconnect();
}
