#include "platform/smtpclient.h"

#include "platform/curlapi.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <cstring>
#include <memory>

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

struct Transfer
{
    SmtpStage stage = SmtpStage::Connect;
    QByteArray payload;
    qsizetype offset = 0;
};

// Follows the commands sent to learn which step a failure belongs to. It only
// looks at command names: the lines carry credentials and must not be kept.
int onDebug(CURL *, curl_infotype type, char *data, size_t size, void *userData)
{
    if (type != CURLINFO_HEADER_OUT)
        return 0;
    auto *transfer = static_cast<Transfer *>(userData);
    const QByteArrayView line(data, qsizetype(size));
    if (line.startsWith("AUTH") && transfer->stage == SmtpStage::Connect)
        transfer->stage = SmtpStage::Authenticate;
    else if (line.startsWith("MAIL FROM"))
        transfer->stage = SmtpStage::Send;
    return 0;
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

QByteArray attachmentPart(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw SmtpError(SmtpStage::Send,
                        QStringLiteral("Cannot open the attachment \"%1\": %2").arg(path, file.errorString()));
    }
    const QByteArray data = file.readAll();
    const QString fileName = QFileInfo(path).fileName();
    QByteArray type = "Content-Type: application/octet-stream; name=";
    QByteArray disposition = "Content-Disposition: attachment; filename";
    if (isPlainAscii(fileName)) {
        type += quoted(fileName);
        disposition += '=' + quoted(fileName);
    } else {
        // An encoded word for older readers, RFC 2231 for the file name proper.
        type += "\"=?UTF-8?B?" + fileName.toUtf8().toBase64() + "?=\"";
        disposition += "*=utf-8''" + fileName.toUtf8().toPercentEncoding("!#$&+^`|~");
    }
    return type + "\r\nContent-Transfer-Encoding: base64\r\n" + disposition + "\r\n\r\n" + base64Lines(data);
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

struct Envelope
{
    QByteArray from;
    QList<QByteArray> recipients;
    QByteArray payload;
};

// One session with the server: connect, STARTTLS, AUTH LOGIN and, with an
// envelope, the message; curl closes the connection when the handle goes.
void runTransfer(const SmtpServer &server, const Envelope *envelope)
{
    const QByteArray url = "smtp://" + urlHost(server.host) + ':' + QByteArray::number(server.port);
    const QByteArray username = server.username.toUtf8();
    const QByteArray password = server.password.toUtf8();
    const QByteArray caFile = QFile::encodeName(server.caFile);

    const CurlApi *const loaded = LoadedCurl();
    if (!loaded)
        throw SmtpError(SmtpStage::Connect, CurlUnavailableMessage());
    const CurlApi &curl = *loaded;
    const std::unique_ptr<CURL, CurlFree> handle(curl.easy_init(), CurlFree{loaded});
    if (!handle)
        throw SmtpError(SmtpStage::Connect, QStringLiteral("The mail library cannot start."));
    CURL *easy = handle.get();
    Transfer transfer;
    char errorText[CURL_ERROR_SIZE] = {};

    curl.easy_setopt(easy, CURLOPT_URL, url.constData());
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(server.connectTimeoutSeconds));
    // A server that stops answering fails the transfer instead of hanging it.
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, 60L);
    curl.easy_setopt(easy, CURLOPT_DEBUGFUNCTION, onDebug);
    curl.easy_setopt(easy, CURLOPT_DEBUGDATA, &transfer);
    curl.easy_setopt(easy, CURLOPT_VERBOSE, 1L);

    if (server.requireTls) {
        curl.easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl.easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2));
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.isEmpty())
            curl.easy_setopt(easy, CURLOPT_CAINFO, caFile.constData());
    } else {
        curl.easy_setopt(easy, CURLOPT_USE_SSL, long(CURLUSESSL_NONE));
    }
    if (server.authenticate) {
        curl.easy_setopt(easy, CURLOPT_USERNAME, username.constData());
        curl.easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
        curl.easy_setopt(easy, CURLOPT_LOGIN_OPTIONS, "AUTH=LOGIN");
    }

    std::unique_ptr<curl_slist, CurlFree> recipients(nullptr, CurlFree{loaded});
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
        transfer.payload = envelope->payload;
        curl.easy_setopt(easy, CURLOPT_MAIL_FROM, envelope->from.constData());
        curl.easy_setopt(easy, CURLOPT_MAIL_RCPT, recipients.get());
        curl.easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl.easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(transfer.payload.size()));
        curl.easy_setopt(easy, CURLOPT_READFUNCTION, onRead);
        curl.easy_setopt(easy, CURLOPT_READDATA, &transfer);
    } else {
        // Stops once connected and authenticated.
        curl.easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    }

    const CURLcode result = curl.easy_perform(easy);
    if (result == CURLE_OK)
        return;
    const SmtpStage stage = (result == CURLE_LOGIN_DENIED || result == CURLE_AUTH_ERROR)
        ? SmtpStage::Authenticate
        : transfer.stage;
    const QString text = errorText[0] ? QString::fromUtf8(errorText) : QString::fromUtf8(curl.easy_strerror(result));
    throw SmtpError(stage, text, QStringLiteral("curl code %1").arg(int(result)));
}

} // namespace

SmtpError::SmtpError(SmtpStage stage, QString message, QString detail)
    : Exception(std::move(message), std::move(detail))
    , m_stage(stage)
{
}

SmtpClient::SmtpClient(SmtpServer server)
    : m_server(std::move(server))
{
}

QByteArray SmtpClient::composeMessage(const SmtpMessage &message)
{
    const Address from = parseAddress(message.from);
    QList<QByteArray> to;
    for (const QString &entry : message.to)
        to << parseAddress(entry).header;

    const qsizetype at = from.envelope.lastIndexOf('@');
    const QByteArray domain = at >= 0 ? from.envelope.mid(at + 1) : QByteArray("localhost");
    QByteArray text;
    text += "Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    text += "From: " + from.header + "\r\n";
    if (!to.isEmpty())
        text += "To: " + to.join(",\r\n ") + "\r\n";
    text += "Subject: " + encodeHeaderText(message.subject) + "\r\n";
    text += "Message-ID: <" + QUuid::createUuid().toByteArray(QUuid::WithoutBraces) + '@' + domain + ">\r\n";
    text += "MIME-Version: 1.0\r\n";

    if (message.attachmentPaths.isEmpty()) {
        // The data must end with a line break; a body that has one keeps it as its own.
        text += bodyPart(message);
        return text.endsWith("\r\n") ? text : text + "\r\n";
    }

    const QByteArray boundary = newBoundary();
    text += "Content-Type: multipart/mixed; boundary=\"" + boundary + "\"\r\n\r\n";
    text += "This is a multi-part message in MIME format.\r\n";
    // The line break before a boundary belongs to the boundary, not to the part.
    text += "--" + boundary + "\r\n" + bodyPart(message) + "\r\n";
    for (const QString &path : message.attachmentPaths)
        text += "--" + boundary + "\r\n" + attachmentPart(path) + "\r\n";
    text += "--" + boundary + "--\r\n";
    return text;
}

void SmtpClient::test() const
{
    runTransfer(m_server, nullptr);
}

void SmtpClient::send(const SmtpMessage &message) const
{
    Envelope envelope;
    envelope.payload = composeMessage(message);
    envelope.from = "<" + parseAddress(message.from).envelope + ">";
    for (const QString &entry : message.to)
        envelope.recipients << "<" + parseAddress(entry).envelope + ">";
    if (envelope.recipients.isEmpty())
        throw SmtpError(SmtpStage::Send, QStringLiteral("No recipients."));
    runTransfer(m_server, &envelope);
}
