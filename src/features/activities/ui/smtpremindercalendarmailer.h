#pragma once

#include "features/activities/client/batchreminders.h"

class TDMAppServerClient;
class TKSEnvironment;
class TLoginSecurity;
class TKSSMTPEmail;

/**
 * Sends reminders to their users' calendars through the SMTP account of the
 * user settings (the workstation's account when the login names no server),
 * over the application server's e-mail module: a password the program does
 * not hold is the workstation keyring's for the same account, else the one
 * the user settings stored, which the server deciphers and uses itself. A reminder goes as a calendar invitation
 * (METHOD REQUEST, the sender as organizer, the user as attendee, a raised
 * sequence) in the message's text/calendar body, beside a plain text saying
 * to open the attachment for readers without calendar support, and with the
 * reminder's ".ics" attached; a cancellation goes the same way with METHOD
 * CANCEL. The connection check connects, authenticates and disconnects.
 */
class SmtpReminderCalendarMailer final : public ReminderCalendarMailer
{
public:
    SmtpReminderCalendarMailer(TDMAppServerClient *connection, const TLoginSecurity &login,
                               const TKSEnvironment *workstation = nullptr);

    bool ConnectionValid(QString &reasons) override;
    QString LoginEmail(const QString &login) override;
    /// Raises the reminder's calendar sequence, then writes its calendar with its profile and res card.
    QString CalendarText(const DataSet &row, QString &subject) override;
    void SendCalendar(const QString &address, const QString &subject, const QString &calendarText,
                      const QString &icsPath) override;
    /// Raises the reminder's calendar sequence, then writes the cancellation with its profile and res card.
    QString CancellationText(const DataSet &row, QString &subject) override;
    void SendCancellation(const QString &address, const QString &subject, const QString &calendarText,
                          const QString &icsPath) override;

    /// The plain body of a calendar e-mail, for readers that show no calendar body.
    static QString AttachmentBody();
    /// The plain body of a cancellation, for readers that show no calendar body.
    static QString CancellationBody();

private:
    void configure(TKSSMTPEmail &mail) const;
    QString sender() const;
    QString calendarText(const DataSet &row, QString &subject, bool removal);
    void send(const QString &address, const QString &subject, const QString &body, const QString &calendarText,
              const QString &method, const QString &icsPath);

    TDMAppServerClient *m_connection;
    const TLoginSecurity &m_login;
    const TKSEnvironment *m_workstation;
};
