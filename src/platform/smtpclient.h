#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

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

/** The server refused a command with a 4xx (try again later) or 5xx (never) answer. */
class SmtpReplyError : public SmtpError
{
public:
    SmtpReplyError(SmtpStage stage, int code, QString message, QString detail = {}, QString replyText = {});

    int code() const noexcept { return m_code; }
    /// The server's own words after the code (the lines of a multi-line answer joined by blanks); empty when
    /// it gave the code alone. message() stays the readable text shown to the user.
    const QString &replyText() const noexcept { return m_replyText; }
    /// A 4xx answer: the same command may succeed later.
    bool transient() const noexcept { return m_code >= 400 && m_code < 500; }

private:
    int m_code;
    QString m_replyText;
};

/** How the connection to the mail server is secured. */
enum class SmtpSecurity {
    /// Plain text; AUTH is sent in clear.
    None,
    /// STARTTLS when the server offers it; without it no AUTH is sent (credentials are refused).
    StartTlsIfOffered,
    /// STARTTLS, or the connection fails.
    StartTls,
    /// TLS from the first byte (smtps, usually port 465).
    ImplicitTls,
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
    /// Any TLS accepts nothing below TLS 1.2.
    SmtpSecurity security = SmtpSecurity::None;
    /// Certificates to trust instead of the system's; the server's certificate
    /// and name are always checked.
    QString caFile;
    int connectTimeoutSeconds = 30;
    /// How long any one answer of the server may take.
    int responseTimeoutSeconds = 60;
};

/**
 * One part of a message's MIME tree: a multipart holding `parts`, a text, or
 * a file read when the message is written.
 */
struct SmtpPart
{
    enum class Kind { Multipart, Text, File };
    Kind kind = Kind::Text;
    /// The multipart's or text's content type with its parameters ("multipart/related; type=..."); a file
    /// part's own type, empty for one taken from its bytes (an image) or application/octet-stream.
    QByteArray contentType;
    std::vector<SmtpPart> parts;
    QString text;
    QString filePath;
    /// The name a file part goes under.
    QString fileName;
    /// The Content-ID header as it is; empty for none.
    QString contentId;
    /// A file part listed as an attachment (Content-Disposition: attachment); else shown inside the message.
    bool attachment = true;
    /// A file part whose content type is taken from its bytes (PNG, GIF, JPEG...).
    bool image = false;

    static SmtpPart multipart(const QByteArray &type, std::vector<SmtpPart> parts);
    static SmtpPart textPart(const QByteArray &type, const QString &text);
    static SmtpPart file(const QString &path);
};

/**
 * One message: a plain text, optionally with a calendar beside it, with
 * attached files; or any MIME tree given whole as `content`.
 */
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

    QStringList cc;
    /// Envelope recipients only: never written into the message.
    QStringList bcc;
    /// 0 highest to 4 lowest; -1 writes no priority headers.
    int priority = -1;
    /// The address a read receipt goes to (Disposition-Notification-To); empty for none.
    QString dispositionNotificationTo;
    /// The whole content as a MIME tree; when set, body, calendar and attachmentPaths are not used.
    std::optional<SmtpPart> content;
};

/** What goes to the server for one message: the envelope and the MIME text. */
struct SmtpEnvelope
{
    QByteArray from;
    QList<QByteArray> recipients;
    QByteArray payload;

    /// The envelope of `message` (composed, recipients To, CC and BCC); throws SmtpError (Send) as composeMessage.
    static SmtpEnvelope of(const SmtpMessage &message);
};

/**
 * One connection to a mail server kept from connect() to disconnect(): every
 * send() between them goes over it (libcurl keeps the connection of its one
 * handle), and one that broke is opened again by the next send(). A
 * transcript of the commands and answers, with every AUTH exchange written as
 * "AUTH ****" and no message text, is kept when asked for.
 */
class SmtpSession
{
public:
    explicit SmtpSession(SmtpServer server);
    ~SmtpSession();
    SmtpSession(const SmtpSession &) = delete;
    SmtpSession &operator=(const SmtpSession &) = delete;

    /// Connects, secures and authenticates (a new connection when one is open).
    void connect();
    void disconnect();
    bool connected() const { return m_connected; }
    /// Sends one message, connecting first when needed; throws SmtpReplyError or SmtpError.
    void send(const SmtpEnvelope &envelope);

    void setTranscript(bool on) { m_transcriptOn = on; }
    /// The transcript lines written since the last call.
    QStringList takeTranscript();

private:
    struct Handle;
    static std::unique_ptr<Handle> openHandle(const SmtpServer &server);
    void perform(const SmtpEnvelope *envelope);

    SmtpServer m_server;
    std::unique_ptr<Handle> m_handle;
    bool m_connected = false;
    bool m_transcriptOn = false;
    QStringList m_transcript;
};

/**
 * Sends one message through an SMTP server with libcurl on a connection of its
 * own (SmtpSession): connect, TLS as asked, optional AUTH LOGIN, send,
 * disconnect. Nothing it does is logged, so no credential can leak through it.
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
