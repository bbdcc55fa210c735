#pragma once

#include "platform/smtpclient.h"

#include <QString>
#include <QStringList>

/**
 * One e-mail sent without a user interface (a password recovery's temporary
 * password, possibly inside the application server): subject, plain-text body,
 * recipients and attached files.
 */
class TBaseEmail
{
public:
    TBaseEmail();
    virtual ~TBaseEmail();
    TBaseEmail(const TBaseEmail &) = delete;
    TBaseEmail &operator=(const TBaseEmail &) = delete;

    QStringList &ToRecipients() { return m_toRecipients; }
    const QStringList &ToRecipients() const { return m_toRecipients; }
    /// Paths of the files to attach, in order.
    QStringList &Attachments() { return m_attachments; }
    const QStringList &Attachments() const { return m_attachments; }

    /// Not used by the SMTP sender.
    bool Review() const { return m_review; }
    void SetReview(bool review) { m_review = review; }
    /// True from construction: the attachment files are deleted from disk when
    /// the message is cleared or destroyed.
    bool DeleteAttachments() const { return m_deleteAttachments; }
    void SetDeleteAttachments(bool deleteAttachments) { m_deleteAttachments = deleteAttachments; }
    QString Subject() const { return m_subject; }
    void SetSubject(const QString &subject) { m_subject = subject; }
    QString Body() const { return m_body; }
    void SetBody(const QString &body) { m_body = body; }

    /// Empties the recipients, the attachments (deleting their files when
    /// DeleteAttachments) and the subject; the body stays.
    void Clear();

    virtual void Send() = 0;

private:
    QStringList m_toRecipients;
    QStringList m_attachments;
    bool m_review = false;
    bool m_deleteAttachments = true;
    QString m_subject;
    QString m_body;
};

/**
 * Sends the message through an SMTP server. A failure is written to the debug
 * log (host, port and user name, never the password) and thrown on as
 * SmtpError whose text names the failed step: "fIdSMTP.Connect: ",
 * "fIdSMTP.Authenticate: " or "fIdSMTP.Send ".
 */
class TSMTPEmail : public TBaseEmail
{
public:
    TSMTPEmail();

    QString Host() const { return m_host; }
    void SetHost(const QString &host) { m_host = host; }
    int Port() const { return m_port; }
    void SetPort(int port) { m_port = port; }
    QString Username() const { return m_username; }
    void SetUsername(const QString &username) { m_username = username; }
    QString Password() const { return m_password; }
    void SetPassword(const QString &password) { m_password = password; }
    QString Sender() const { return m_sender; }
    void SetSender(const QString &sender) { m_sender = sender; }

    /// 0 or less: no TLS. Any positive value: the connection must be upgraded
    /// with STARTTLS, to TLS 1.2 at least (the values 1 and 2, once TLS 1.0
    /// and 1.1, get TLS 1.2 or newer as well).
    int UseTLS() const { return m_useTLS; }
    void SetUseTLS(int useTLS) { m_useTLS = useTLS; }

    /// 0 none; 1 default (AUTH LOGIN with Username and Password when a user
    /// name is set); 2 SASL LOGIN with the user name and password set at the
    /// moment this is called, so set those first.
    int AuthType() const { return m_authType; }
    void SetAuthType(int authType);

    /// iCalendar text sent beside the plain body as its text/calendar
    /// alternative, so that a calendar program offers it as an invitation;
    /// empty (the default): the plain body alone.
    QString CalendarBody() const { return m_calendarBody; }
    /// `method` is the calendar's METHOD ("REQUEST", "CANCEL"), named again in the part's content type.
    void SetCalendarBody(const QString &calendar, const QString &method)
    {
        m_calendarBody = calendar;
        m_calendarMethod = method;
    }
    QString CalendarMethod() const { return m_calendarMethod; }

    /// Certificates to trust for the server instead of the system's.
    QString CAFile() const { return m_caFile; }
    void SetCAFile(const QString &caFile) { m_caFile = caFile; }

    /// Connects, authenticates and disconnects; throws what failed, with the
    /// step's prefix.
    void Test();
    void Send() override;

private:
    SmtpServer server() const;

    QString m_host;
    int m_port = 25;
    QString m_username;
    QString m_password;
    QString m_sender;
    int m_useTLS = 0;
    int m_authType = 0;
    QString m_saslUsername;
    QString m_saslPassword;
    QString m_caFile;
    QString m_calendarBody;
    QString m_calendarMethod;
};
