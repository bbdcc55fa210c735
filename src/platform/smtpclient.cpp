#include "platform/smtpclient.h"

#include "platform/curlapi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

namespace SmtpTransfer {

struct Transfer
{
    SmtpStage stage = SmtpStage::Connect;
    QByteArray payload;
    qsizetype offset = 0;
    QStringList *transcript = nullptr;
    // Between an AUTH command and the server's final answer to it.
    bool inAuth = false;
    // The last refusal (4xx or 5xx) the server sent: its code and the text after it.
    int refusalCode = 0;
    QByteArray refusalText;
    // The refusal's previous line ended with "code-": the next line continues it.
    bool refusalContinues = false;
};

} // namespace SmtpTransfer

using SmtpTransfer::Transfer;

namespace {

constexpr qsizetype base64LineLength = 76;
constexpr qsizetype maxTextLineLength = 998;
// Encoded words stay below the 75-character limit with 45 bytes each.
constexpr qsizetype encodedWordBytes = 45;

struct CurlFree
{
    const CurlApi *curl;
    void operator()(CURL *handle) const { curl->easy_cleanup(handle); }
    void operator()(curl_slist *list) const { curl->slist_free_all(list); }
};

QString protocolLine(const char *data, size_t size)
{
    QString line = QString::fromUtf8(data, qsizetype(size));
    while (line.endsWith(u'\n') || line.endsWith(u'\r'))
        line.chop(1);
    return line;
}

// Keeps a transcript line; an AUTH command and the exchange after it become one "AUTH ****".
void record(Transfer &transfer, curl_infotype type, const QString &line)
{
    if (!transfer.transcript)
        return;
    if (type == CURLINFO_HEADER_OUT) {
        if (line.startsWith(QLatin1String("AUTH"), Qt::CaseInsensitive)) {
            transfer.inAuth = true;
            *transfer.transcript << QStringLiteral("C: AUTH ****");
        } else if (!transfer.inAuth) {
            *transfer.transcript << QStringLiteral("C: ") + line;
        }
        return;
    }
    if (transfer.inAuth) {
        if (line.startsWith(QLatin1String("334")))
            return;
        transfer.inAuth = false;
    }
    *transfer.transcript << QStringLiteral("S: ") + line;
}

// Keeps the server's refusals; its later answers (the 221 to QUIT) do not replace them.
void keepRefusal(Transfer &transfer, QByteArrayView received)
{
    const QByteArray line = received.toByteArray().trimmed();
    bool isCode = false;
    const int code = line.left(3).toInt(&isCode);
    if (line.size() < 3 || !isCode)
        return;
    if (code < 400) {
        transfer.refusalContinues = false;
        return;
    }
    const QByteArray said = line.mid(4).trimmed();
    if (!transfer.refusalContinues || transfer.refusalCode != code)
        transfer.refusalText.clear();
    else if (!said.isEmpty() && !transfer.refusalText.isEmpty())
        transfer.refusalText += ' ';
    transfer.refusalText += said;
    transfer.refusalCode = code;
    transfer.refusalContinues = line.size() > 3 && line[3] == '-';
}

// Follows the commands sent to learn which step a failure belongs to, and writes the transcript when one is
// kept. Message text (DATA) never reaches it.
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    if (type != CURLINFO_HEADER_OUT && type != CURLINFO_HEADER_IN)
        return 0;
    auto *transfer = static_cast<Transfer *>(userData);
    const QByteArrayView line(data, qsizetype(size));
    if (type == CURLINFO_HEADER_OUT) {
        if (line.startsWith("AUTH") && transfer->stage == SmtpStage::Connect)
            transfer->stage = SmtpStage::Authenticate;
        else if (line.startsWith("MAIL FROM"))
            transfer->stage = SmtpStage::Send;
    } else {
        keepRefusal(*transfer, line);
    }
    record(*transfer, type, protocolLine(data, size));
    return 0;
}

size_t onWrite(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t onRead(char *buffer, size_t size, size_t count, void *userData)
{
    auto *transfer = static_cast<Transfer *>(userData);
    const qsizetype n = qMin(qsizetype(size * count), transfer->payload.size() - transfer->offset);
    memcpy(buffer, transfer->payload.constData() + transfer->offset, size_t(n));
    transfer->offset += n;
    return size_t(n);
}

bool isPlainAscii(QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x7F || (c.unicode() < 0x20 && c != u'\t'))
            return false;
    }
    return true;
}

QString oneLine(const QString &text)
{
    QString line = text;
    line.replace(u'\r', u' ').replace(u'\n', u' ');
    return line;
}

// A header text: as it is when plain ASCII, otherwise RFC 2047 encoded words.
QByteArray encodeHeaderText(const QString &text)
{
    const QString line = oneLine(text);
    if (isPlainAscii(line) && line.size() <= maxTextLineLength - 100)
        return line.toLatin1();
    QByteArray encoded;
    QByteArray chunk;
    const auto flush = [&] {
        if (!encoded.isEmpty())
            encoded += "\r\n ";
        encoded += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        // Never split a surrogate pair between two words.
        const qsizetype length = line[i].isHighSurrogate() && i + 1 < line.size() ? 2 : 1;
        const QByteArray bytes = line.mid(i, length).toUtf8();
        if (chunk.size() + bytes.size() > encodedWordBytes)
            flush();
        chunk += bytes;
        i += length - 1;
    }
    if (!chunk.isEmpty() || encoded.isEmpty())
        flush();
    return encoded;
}

QByteArray quoted(const QString &text)
{
    return '"' + oneLine(text).toLatin1().replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

struct Address
{
    QByteArray header;   // as written in the To or From header
    QByteArray envelope; // the bare address for MAIL FROM and RCPT TO
};

Address parseAddress(const QString &entry)
{
    QString display;
    QString address = entry.trimmed();
    const qsizetype open = address.lastIndexOf(u'<');
    if (open >= 0 && address.endsWith(u'>')) {
        display = address.left(open).trimmed();
        address = address.mid(open + 1, address.size() - open - 2).trimmed();
    }
    const bool valid = !address.isEmpty() && isPlainAscii(address)
        && std::none_of(address.cbegin(), address.cend(), [](QChar c) {
               return c.isSpace() || c == u'<' || c == u'>' || c == u',';
           });
    if (!valid)
        throw SmtpError(SmtpStage::Send, QStringLiteral("Invalid e-mail address: %1").arg(oneLine(entry)));
    Address result;
    result.envelope = address.toLatin1();
    if (display.isEmpty()) {
        result.header = result.envelope;
    } else {
        if (display.size() >= 2 && display.startsWith(u'"') && display.endsWith(u'"'))
            display = display.mid(1, display.size() - 2);
        // Flattened first: a name with a line break must still be quoted, or
        // a comma in it would split the header into two addresses.
        display = oneLine(display);
        const QByteArray name = isPlainAscii(display) ? quoted(display) : encodeHeaderText(display);
        result.header = name + " <" + result.envelope + '>';
    }
    return result;
}

QByteArray base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype i = 0; i < encoded.size(); i += base64LineLength)
        lines += encoded.mid(i, base64LineLength) + "\r\n";
    return lines;
}

QByteArray crlfLines(const QString &text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    return normalised.toUtf8().replace('\n', "\r\n");
}

QByteArray textPart(const QString &body, const QByteArray &contentType = "text/plain; charset=utf-8")
{
    const QByteArray lines = crlfLines(body);
    bool plain = isPlainAscii(QString(body).remove(u'\r').remove(u'\n'));
    for (const QByteArray &line : lines.split('\n')) {
        if (line.size() > maxTextLineLength + 1)
            plain = false;
    }
    QByteArray part = "Content-Type: " + contentType + "\r\n";
    if (plain)
        return part + "Content-Transfer-Encoding: 7bit\r\n\r\n" + lines;
    return part + "Content-Transfer-Encoding: base64\r\n\r\n" + base64Lines(lines);
}

QByteArray newBoundary()
{
    return "=_part_" + QByteArray::number(QRandomGenerator::global()->generate64(), 16);
}

// The method goes into a header parameter: letters only.
QByteArray calendarContentType(const QString &method)
{
    QByteArray token;
    for (const QChar c : method) {
        if ((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            token += char(c.toUpper().unicode());
    }
    QByteArray type = "text/calendar; charset=utf-8";
    return token.isEmpty() ? type : type + "; method=" + token;
}

// The body as the message or its first part: the plain text, or the plain
// text and the calendar as two alternatives, the calendar last (preferred).
QByteArray bodyPart(const SmtpMessage &message)
{
    if (message.calendar.isEmpty())
        return textPart(message.body);
    const QByteArray boundary = newBoundary();
    QByteArray part = "Content-Type: multipart/alternative; boundary=\"" + boundary + "\"\r\n\r\n";
    part += "--" + boundary + "\r\n" + textPart(message.body) + "\r\n";
    part += "--" + boundary + "\r\n" + textPart(message.calendar, calendarContentType(message.calendarMethod)) + "\r\n";
    return part + "--" + boundary + "--\r\n";
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw SmtpError(SmtpStage::Send,
                        QStringLiteral("Cannot open the attachment \"%1\": %2").arg(path, file.errorString()));
    }
    return file.readAll();
}

// An image's own type by its bytes; anything else is plain binary.
QByteArray imageType(const QByteArray &data)
{
    const QString type = QMimeDatabase().mimeTypeForData(data).name();
    return type.startsWith(QLatin1String("image/")) ? type.toLatin1() : QByteArray("application/octet-stream");
}

QByteArray filePart(const SmtpPart &part)
{
    const QByteArray data = readFile(part.filePath);
    const QString fileName = part.fileName.isEmpty() ? QFileInfo(part.filePath).fileName() : oneLine(part.fileName);
    QByteArray contentType = part.contentType.isEmpty()
        ? (part.image ? imageType(data) : QByteArray("application/octet-stream"))
        : part.contentType;
    QByteArray type = "Content-Type: " + contentType + "; name=";
    QByteArray disposition = part.attachment ? "Content-Disposition: attachment; filename" : "";
    if (isPlainAscii(fileName)) {
        type += quoted(fileName);
        if (part.attachment)
            disposition += '=' + quoted(fileName);
    } else {
        // An encoded word for older readers, RFC 2231 for the file name proper.
        type += "\"=?UTF-8?B?" + fileName.toUtf8().toBase64() + "?=\"";
        if (part.attachment)
            disposition += "*=utf-8''" + fileName.toUtf8().toPercentEncoding("!#$&+^`|~");
    }
    QByteArray headers = type + "\r\nContent-Transfer-Encoding: base64\r\n";
    if (!part.contentId.isEmpty())
        headers += "Content-ID: " + oneLine(part.contentId).toLatin1() + "\r\n";
    if (part.attachment)
        headers += disposition + "\r\n";
    return headers + "\r\n" + base64Lines(data);
}

QByteArray attachmentPart(const QString &path)
{
    return filePart(SmtpPart::file(path));
}

QByteArray multipartBody(const QByteArray &type, const QList<QByteArray> &parts, bool preamble = false)
{
    const QByteArray boundary = newBoundary();
    QByteArray text = "Content-Type: " + type + "; boundary=\"" + boundary + "\"\r\n\r\n";
    if (preamble)
        text += "This is a multi-part message in MIME format.\r\n";
    // The line break before a boundary belongs to the boundary, not to the part.
    for (const QByteArray &part : parts)
        text += "--" + boundary + "\r\n" + part + "\r\n";
    return text + "--" + boundary + "--\r\n";
}

QByteArray treePart(const SmtpPart &part, bool top = false)
{
    switch (part.kind) {
    case SmtpPart::Kind::Multipart: {
        QList<QByteArray> parts;
        for (const SmtpPart &child : part.parts)
            parts << treePart(child);
        return multipartBody(part.contentType, parts, top);
    }
    case SmtpPart::Kind::Text:
        return textPart(part.text, part.contentType.isEmpty() ? QByteArray("text/plain; charset=utf-8")
                                                              : part.contentType);
    case SmtpPart::Kind::File:
        break;
    }
    return filePart(part);
}

// Priority 0 (highest) to 4 (lowest) as the usual X-Priority and Importance headers.
QByteArray priorityHeaders(int priority)
{
    if (priority < 0 || priority > 4)
        return {};
    static const char *const names[] = {"Highest", "High", "Normal", "Low", "Lowest"};
    static const char *const importance[] = {"high", "high", "normal", "low", "low"};
    return "X-Priority: " + QByteArray::number(priority + 1) + " (" + names[priority] + ")\r\nImportance: "
        + importance[priority] + "\r\n";
}

QByteArray urlHost(const QString &host)
{
    const QString trimmed = host.trimmed();
    const bool valid = !trimmed.isEmpty() && isPlainAscii(trimmed)
        && std::none_of(trimmed.cbegin(), trimmed.cend(), [](QChar c) {
               return c.isSpace() || QStringLiteral("/@?#%\\").contains(c);
           });
    if (!valid)
        throw SmtpError(SmtpStage::Connect, QStringLiteral("Invalid host name: %1").arg(oneLine(host)));
    // An IPv6 address needs brackets in a URL.
    if (trimmed.contains(u':') && !trimmed.startsWith(u'['))
        return '[' + trimmed.toLatin1() + ']';
    return trimmed.toLatin1();
}

} // namespace

SmtpError::SmtpError(SmtpStage stage, QString message, QString detail)
    : Exception(std::move(message), std::move(detail))
    , m_stage(stage)
{
}

SmtpReplyError::SmtpReplyError(SmtpStage stage, int code, QString message, QString detail, QString replyText)
    : SmtpError(stage, std::move(message), std::move(detail))
    , m_code(code)
    , m_replyText(std::move(replyText))
{
}

SmtpClient::SmtpClient(SmtpServer server)
    : m_server(std::move(server))
{
}

SmtpPart SmtpPart::multipart(const QByteArray &type, std::vector<SmtpPart> parts)
{
    SmtpPart part;
    part.kind = Kind::Multipart;
    part.contentType = type;
    part.parts = std::move(parts);
    return part;
}

SmtpPart SmtpPart::textPart(const QByteArray &type, const QString &text)
{
    SmtpPart part;
    part.kind = Kind::Text;
    part.contentType = type;
    part.text = text;
    return part;
}

SmtpPart SmtpPart::file(const QString &path)
{
    SmtpPart part;
    part.kind = Kind::File;
    part.filePath = path;
    return part;
}

QByteArray SmtpClient::composeMessage(const SmtpMessage &message)
{
    const Address from = parseAddress(message.from);
    QList<QByteArray> to;
    for (const QString &entry : message.to)
        to << parseAddress(entry).header;
    QList<QByteArray> cc;
    for (const QString &entry : message.cc)
        cc << parseAddress(entry).header;

    const qsizetype at = from.envelope.lastIndexOf('@');
    const QByteArray domain = at >= 0 ? from.envelope.mid(at + 1) : QByteArray("localhost");
    QByteArray text;
    text += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    text += "From: " + from.header + "\r\n";
    if (!to.isEmpty())
        text += "To: " + to.join(",\r\n ") + "\r\n";
    if (!cc.isEmpty())
        text += "Cc: " + cc.join(",\r\n ") + "\r\n";
    text += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    text += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + ">\r\n";
    text += priorityHeaders(message.priority);
    if (!message.dispositionNotificationTo.trimmed().isEmpty())
        text += "Disposition-Notification-To: " + parseAddress(message.dispositionNotificationTo).header + "\r\n";
    text += "MIME-Version: 1.0\r\n";

    if (message.content) {
        text += treePart(*message.content, true);
        return text.endsWith("\r\n") ? text : text + "\r\n";
    }
    if (message.attachmentPaths.isEmpty()) {
        // The data must end with a line break; a body that has one keeps it as its own.
        text += bodyPart(message);
        return text.endsWith("\r\n") ? text : text + "\r\n";
    }
    QList<QByteArray> parts{bodyPart(message)};
    for (const QString &path : message.attachmentPaths)
        parts << attachmentPart(path);
    return text + multipartBody("multipart/mixed", parts, true);
}

SmtpEnvelope SmtpEnvelope::of(const SmtpMessage &message)
{
    SmtpEnvelope envelope;
    envelope.payload = SmtpClient::composeMessage(message);
    envelope.from = "<" + parseAddress(message.from).envelope + ">";
    for (const QStringList *list : {&message.to, &message.cc, &message.bcc}) {
        for (const QString &entry : *list)
            envelope.recipients << "<" + parseAddress(entry).envelope + ">";
    }
    if (envelope.recipients.isEmpty())
        throw SmtpError(SmtpStage::Send, QStringLiteral("No recipients."));
    return envelope;
}

// ---------------------------------------------------------------------------
// The session

struct SmtpSession::Handle
{
    const CurlApi *curl = nullptr;
    CURL *easy = nullptr;
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};
    QByteArray url;
    QByteArray username;
    QByteArray password;
    QByteArray caFile;

    ~Handle()
    {
        // Closes the kept connection with QUIT.
        if (easy)
            curl->easy_cleanup(easy);
    }
};

SmtpSession::SmtpSession(SmtpServer server)
    : m_server(std::move(server))
{
}

SmtpSession::~SmtpSession() = default;

std::unique_ptr<SmtpSession::Handle> SmtpSession::openHandle(const SmtpServer &server)
{
    const CurlApi *const loaded = LoadedCurl();
    if (!loaded)
        throw SmtpError(SmtpStage::Connect, CurlUnavailableMessage());
    auto handle = std::make_unique<SmtpSession::Handle>();
    handle->curl = loaded;
    const QByteArray scheme = server.security == SmtpSecurity::ImplicitTls ? "smtps://" : "smtp://";
    handle->url = scheme + urlHost(server.host) + ':' + QByteArray::number(server.port);
    handle->username = server.username.toUtf8();
    handle->password = server.password.toUtf8();
    handle->caFile = QFile::encodeName(server.caFile);
    handle->easy = loaded->easy_init();
    if (!handle->easy)
        throw SmtpError(SmtpStage::Connect, QStringLiteral("The mail library cannot start."));
    const CurlApi &curl = *loaded;
    CURL *easy = handle->easy;
    curl.easy_setopt(easy, CURLOPT_URL, handle->url.constData());
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, handle->errorText);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    // A server that stops answering fails the transfer instead of hanging it.
    curl.easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(server.responseTimeoutSeconds));
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(server.responseTimeoutSeconds));
    curl.easy_setopt(easy, CURLOPT_DEBUGFUNCTION, onDebug);
    curl.easy_setopt(easy, CURLOPT_DEBUGDATA, &handle->transfer);
    curl.easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, onWrite);
    curl.easy_setopt(easy, CURLOPT_READFUNCTION, onRead);
    curl.easy_setopt(easy, CURLOPT_READDATA, &handle->transfer);

    // Credentials never go in clear unless the connection was asked to be plain.
    const bool tlsRequired = server.security == SmtpSecurity::StartTls
        || (server.security == SmtpSecurity::StartTlsIfOffered && server.authenticate);
    if (server.security == SmtpSecurity::None)
        curl.easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    else
        curl.easy_setopt(easy, CURLOPT_USE_SSL, long(tlsRequired || server.security == SmtpSecurity::ImplicitTls
                                                          ? CURLUSESSL_ALL
                                                          : CURLUSESSL_TRY));
    if (server.security != SmtpSecurity::None) {
        curl.easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!handle->caFile.isEmpty())
            curl.easy_setopt(easy, CURLOPT_CAINFO, handle->caFile.constData());
    }
    if (server.authenticate) {
        curl.easy_setopt(easy, CURLOPT_USERNAME, handle->username.constData());
        curl.easy_setopt(easy, CURLOPT_PASSWORD, handle->password.constData());
        curl.easy_setopt(easy, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }
    return handle;
}

void SmtpSession::perform(const SmtpEnvelope *envelope)
{
    if (!m_handle)
        m_handle = openHandle(m_server);
    Handle &handle = *m_handle;
    const CurlApi &curl = *handle.curl;
    CURL *easy = handle.easy;
    handle.errorText[0] = '\0';
    handle.transfer = Transfer{};
    handle.transfer.stage = m_connected ? SmtpStage::Send : SmtpStage::Connect;
    handle.transfer.transcript = m_transcriptOn ? &m_transcript : nullptr;

    std::unique_ptr<curl_slist, CurlFree> recipients(nullptr, CurlFree{handle.curl});
    if (envelope) {
        for (const QByteArray &recipient : envelope->recipients) {
            curl_slist *appended = curl.slist_append(recipients.get(), recipient.constData());
            if (!appended)
                throw SmtpError(SmtpStage::Send, QStringLiteral("Out of memory."));
            if (appended != recipients.get()) {
                (void)recipients.release();
                recipients.reset(appended);
            }
        }
        handle.transfer.payload = envelope->payload;
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, static_cast<const char *>(nullptr));
        curl.easy_setopt(easy, CURLOPT_MAIL_FROM, envelope->from.constData());
        curl.easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.get());
        curl.easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl.easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(handle.transfer.payload.size()));
    } else {
        // Connects, secures and authenticates, then asks for nothing but a NOOP; the connection stays.
        curl.easy_setopt(easy, CURLOPT_MAIL_FROM, static_cast<const char *>(nullptr));
        curl.easy_setopt(easy, CURLOPT_MAIL_RCPT, static_cast<curl_slist *>(nullptr));
        curl.easy_setopt(easy, CURLOPT_UPLOAD, 0L);
        curl.easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "NOOP");
    }

    const CURLcode result = curl.easy_perform(easy);
    curl.easy_setopt(easy, CURLOPT_MAIL_RCPT, static_cast<curl_slist *>(nullptr));
    if (result == CURLE_OK) {
        m_connected = true;
        return;
    }
    m_connected = false;
    const SmtpStage stage = (result == CURLE_LOGIN_DENIED || result == CURLE_AUTH_ERROR)
        ? SmtpStage::Authenticate
        : handle.transfer.stage;
    QString text = handle.errorText[0] ? QString::fromUtf8(handle.errorText)
                                       : QString::fromUtf8(curl.easy_strerror(result));
    // The library words a timeout after whichever of its limits ran out; the user is told it is one.
    if (result == CURLE_OPERATION_TIMEDOUT)
        text = QStringLiteral("The mail server did not answer in time (timeout): %1").arg(text);
    const QString detail = QStringLiteral("curl code %1").arg(int(result));
    if (result == CURLE_USE_SSL_FAILED && m_server.security == SmtpSecurity::StartTlsIfOffered) {
        throw SmtpError(SmtpStage::Connect,
                        QStringLiteral("The mail server offers no TLS: the password is not sent over a plain "
                                       "connection (choose the security \"None\" to allow it)."),
                        detail);
    }
    long code = 0;
    curl.easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &code);
    // A refused login is the account's failure, not one message's.
    const bool refused = stage == SmtpStage::Send
        && (result == CURLE_SEND_ERROR || result == CURLE_WEIRD_SERVER_REPLY || result == CURLE_RECV_ERROR
            || result == CURLE_QUOTE_ERROR);
    if (refused && code >= 400 && code < 600) {
        const QString said = handle.transfer.refusalCode == int(code)
            ? QString::fromUtf8(handle.transfer.refusalText)
            : QString();
        throw SmtpReplyError(stage, int(code), text, detail, said);
    }
    throw SmtpError(stage, text, detail);
}

void SmtpSession::connect()
{
    disconnect();
    try {
        perform(nullptr);
    } catch (...) {
        disconnect();
        throw;
    }
}

void SmtpSession::disconnect()
{
    m_handle.reset();
    m_connected = false;
}

void SmtpSession::send(const SmtpEnvelope &envelope)
{
    perform(&envelope);
}

QStringList SmtpSession::takeTranscript()
{
    return std::exchange(m_transcript, {});
}

void SmtpClient::test() const
{
    SmtpSession session(m_server);
    session.connect();
}

void SmtpClient::send(const SmtpMessage &message) const
{
    const SmtpEnvelope envelope = SmtpEnvelope::of(message);
    SmtpSession session(m_server);
    session.send(envelope);
}
