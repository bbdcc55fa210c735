#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

/** The step of a mail transfer that failed. */
enum class SmtpStage { Connect, Authenticate, Send };

/** A failed mail transfer; message() is the mail library's own text. */
class SmtpError : public Exception
{
public:
    SmtpError(SmtpStage stage, QString message, QString detail = {});

    SmtpStage stage() const noexcept { return m_stage; }

private:
    SmtpStage m_stage;
};

/** Where and how to reach an SMTP server. */
struct SmtpServer
{
    QString host;
    int port = 25;
    /// AUTH LOGIN with these credentials (empty ones included) when set.
    bool authenticate = false;
    QString username;
    QString password;
    /// STARTTLS is then required (a server that does not offer it is an
    /// error) and nothing below TLS 1.2 is accepted.
    bool requireTls = false;
    /// Certificates to trust instead of the system's; the server's certificate
    /// and name are always checked.
    QString caFile;
    int connectTimeoutSeconds = 30;
};

/** One plain-text message, optionally with a calendar beside the text, with attached files. */
struct SmtpMessage
{
    /// Envelope sender and From address.
    QString from;
    /// "address" or "Display Name <address>".
    QStringList to;
    QString subject;
    QString body;
    /// iCalendar text sent as the text/calendar alternative of the body (a
    /// calendar program shows it as an invitation, a plain reader the body);
    /// empty: the body alone.
    QString calendar;
    /// The calendar's METHOD ("REQUEST", "CANCEL"), repeated in its content type.
    QString calendarMethod;
    /// Paths of files attached in this order, under their file names.
    QStringList attachmentPaths;
};

/**
 * Sends mail through an SMTP server with libcurl: connect, optional STARTTLS,
 * optional AUTH LOGIN, send, disconnect. Nothing it does is logged, so no
 * credential can leak through it.
 */
class SmtpClient
{
public:
    explicit SmtpClient(SmtpServer server);

    /// Connects, upgrades, authenticates and disconnects.
    void test() const;
    /// Sends one message; throws SmtpError naming the step that failed.
    void send(const SmtpMessage &message) const;

    /// The MIME text of `message` as it goes to the server (UTF-8 body,
    /// encoded headers, base64 attachments). Throws SmtpError (Send) when an
    /// address is malformed or an attachment cannot be read.
    static QByteArray composeMessage(const SmtpMessage &message);

private:
    SmtpServer m_server;
};
