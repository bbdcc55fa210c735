#include "remote/remoteframe.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QtEndian>

#include <charconv>
#include <cstring>
#include <iterator>
#include <utility>

namespace RemoteFrame {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RemoteFrame", text);
}

const QString DateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

QJsonObject message(const char *kind)
{
    return QJsonObject{{QStringLiteral("kind"), QLatin1String(kind)}};
}

/// The offset of the first \u escape of half a surrogate pair in the JSON text `body`; -1 when there is none.
/// Backslashes stand only inside strings, so the bytes are searched for them alone.
qsizetype halfSurrogateEscape(QByteArrayView body)
{
    const char *data = body.data();
    const qsizetype size = body.size();
    const auto hex4 = [&](qsizetype at, char16_t &unit) {
        if (size - at < 4)
            return false;
        bool ok = false;
        unit = char16_t(QByteArrayView(data + at, 4).toUShort(&ok, 16));
        return ok;
    };
    qsizetype i = 0;
    while (i < size) {
        const void *found = std::memchr(data + i, '\\', size_t(size - i));
        if (!found)
            return -1;
        i = static_cast<const char *>(found) - data;
        if (i + 1 >= size)
            return -1;
        char16_t unit = 0;
        if (data[i + 1] != 'u' || !hex4(i + 2, unit) || !QChar::isSurrogate(unit)) {
            i += 2; // another escape, the escaped character included (a backslash, say)
            continue;
        }
        char16_t low = 0;
        if (QChar::isLowSurrogate(unit) || size - i < 12 || data[i + 6] != '\\' || data[i + 7] != 'u'
            || !hex4(i + 8, low) || !QChar::isLowSurrogate(low))
            return i;
        i += 12;
    }
    return -1;
}

void checkBodySize(qsizetype bytes)
{
    if (quint64(bytes) > MaxFrameBytes)
        throw Exception(tr("A message of %1 bytes is too large for the remote channel.").arg(bytes));
}

/**
 * Writes a frame's JSON straight into its bytes, the way QJsonDocument
 * writes it compactly: members in the order of their names, no spaces.
 * Values it cannot write the same way for certain (doubles, texts needing
 * escapes or beyond ASCII, nested arrays and objects) it leaves to
 * QJsonDocument, so the bytes never differ from encode()'s.
 */
class FrameWriter
{
public:
    explicit FrameWriter(qsizetype expectedBytes)
    {
        m_frame.reserve(4 + expectedBytes);
        m_frame.resize(4);
    }

    void text(QStringView value)
    {
        for (const QChar c : value) {
            if (!plainAscii(c.unicode())) {
                const QByteArray written = QJsonDocument(QJsonArray{value.toString()}).toJson(QJsonDocument::Compact);
                m_frame.append(written.constData() + 1, written.size() - 2); // without the array's brackets
                return;
            }
        }
        m_frame.append('"');
        const qsizetype start = m_frame.size();
        m_frame.resize(start + value.size());
        char *out = m_frame.data() + start;
        for (const QChar c : value)
            *out++ = char(c.unicode());
        m_frame.append('"');
    }

    void integer(qint64 value)
    {
        char digits[24];
        const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
        m_frame.append(digits, written.ptr - digits);
    }

    void array(const QJsonArray &values)
    {
        const QCborArray items = QCborArray::fromJsonArray(values);
        for (const QCborValueConstRef item : items) {
            if (!item.isInteger() && !item.isBool() && !item.isNull()) {
                m_frame += QJsonDocument(values).toJson(QJsonDocument::Compact);
                return;
            }
        }
        m_frame.append('[');
        bool first = true;
        for (const QCborValueConstRef item : items) {
            if (!std::exchange(first, false))
                m_frame.append(',');
            if (item.isInteger())
                integer(item.toInteger());
            else if (item.isBool())
                m_frame.append(item.isTrue() ? "true" : "false");
            else
                m_frame.append("null");
        }
        m_frame.append(']');
    }

    void raw(const char *json) { m_frame.append(json); }

    QByteArray finish()
    {
        checkBodySize(m_frame.size() - 4);
        qToBigEndian(quint32(m_frame.size() - 4), m_frame.data());
        return std::move(m_frame);
    }

private:
    // Printable ASCII other than the two characters JSON escapes.
    static bool plainAscii(char16_t c) { return c >= 0x20 && c < 0x7f && c != u'"' && c != u'\\'; }

    QByteArray m_frame;
};

/**
 * Reads a frame body laid out exactly as FrameWriter lays out a call or a
 * result. Each step answers false at the first byte that differs, and the
 * caller leaves the frame to the general parse, so nothing is read here that
 * QJsonDocument would read otherwise.
 */
class FrameScanner
{
public:
    explicit FrameScanner(QByteArrayView body)
        : m_at(body.begin())
        , m_end(body.end())
    {
    }

    bool literal(QByteArrayView text)
    {
        if (m_end - m_at < text.size() || std::memcmp(m_at, text.data(), size_t(text.size())) != 0)
            return false;
        m_at += text.size();
        return true;
    }

    /// A JSON integer within 64 bits: an optional minus, then 0 or digits not starting with 0.
    bool integer(qint64 &value)
    {
        const char *digits = m_at < m_end && *m_at == '-' ? m_at + 1 : m_at;
        if (digits == m_end || !isDigit(*digits) || (*digits == '0' && digits + 1 < m_end && isDigit(digits[1])))
            return false;
        const auto read = std::from_chars(m_at, m_end, value);
        if (read.ec != std::errc())
            return false;
        m_at = read.ptr;
        return true;
    }

    /// A text of printable ASCII without escapes.
    bool plainText(QString &text)
    {
        if (m_at == m_end || *m_at != '"')
            return false;
        const char *start = ++m_at;
        while (m_at < m_end && *m_at != '"') {
            if (uchar(*m_at) < 0x20 || uchar(*m_at) >= 0x7f || *m_at == '\\')
                return false;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        text = QString::fromLatin1(start, m_at - start);
        ++m_at;
        return true;
    }

    /// An array, parsed by QJsonDocument once its end is found.
    bool array(QJsonArray &values)
    {
        const char *start = m_at;
        if (!skipArray())
            return false;
        if (m_at - start == 2 && start[1] == ']') {
            values = {};
            return true;
        }
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromRawData(start, m_at - start), &error);
        // What is refused is left to the general read, which says why.
        if (error.error != QJsonParseError::NoError || !document.isArray()
            || halfSurrogateEscape(QByteArrayView(start, m_at - start)) >= 0)
            return false;
        values = document.array();
        return true;
    }

    bool atEnd() const { return m_at == m_end; }

private:
    /// Deeper nesting is left to the general parse, which sets its own bound.
    static constexpr int MaxDepth = 64;

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }

    /// Moves past the array that starts here, strings and nesting included.
    bool skipArray()
    {
        if (m_at == m_end || *m_at != '[')
            return false;
        int depth = 0;
        bool inText = false;
        for (; m_at < m_end; ++m_at) {
            const char c = *m_at;
            if (inText) {
                if (c == '\\' && m_at + 1 < m_end)
                    ++m_at; // the escaped character, which may be a quote
                else if (c == '"')
                    inText = false;
            } else if (c == '"') {
                inText = true;
            } else if (c == '[' || c == '{') {
                if (++depth > MaxDepth)
                    return false;
            } else if (c == ']' || c == '}') {
                if (--depth == 0) {
                    ++m_at;
                    return true;
                }
            }
        }
        return false;
    }

    const char *m_at;
    const char *m_end;
};

} // namespace

QByteArray encode(const QJsonObject &object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    checkBodySize(body.size());
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame + body;
}

QByteArray encodeCall(qint64 id, const QString &moduleMethod, const QJsonArray &args)
{
    FrameWriter writer(48 + moduleMethod.size());
    writer.raw("{\"args\":");
    writer.array(args);
    writer.raw(",\"id\":");
    writer.integer(id);
    writer.raw(",\"kind\":\"call\",\"method\":");
    writer.text(moduleMethod);
    writer.raw("}");
    return writer.finish();
}

QByteArray encodeResult(qint64 id, const QJsonArray &values)
{
    FrameWriter writer(48);
    writer.raw("{\"id\":");
    writer.integer(id);
    writer.raw(",\"kind\":\"result\",\"values\":");
    writer.array(values);
    writer.raw("}");
    return writer.finish();
}

FrameTooLarge::FrameTooLarge(quint32 announced, quint32 limit)
    : Exception(tr("The remote channel received a frame of %1 bytes, more than it accepts.").arg(announced))
    , m_announced(announced)
    , m_limit(limit)
{
}

std::optional<QJsonObject> Reader::next()
{
    if (m_buffer.size() < 4)
        return std::nullopt;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length > m_limit)
        throw FrameTooLarge(length, m_limit);
    if (quint64(m_buffer.size()) < 4u + quint64(length))
        return std::nullopt;
    QJsonParseError parseError;
    // Parsed where it lies: the buffer does not change until the parse is done.
    const QByteArrayView body(m_buffer.constData() + 4, qsizetype(length));
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromRawData(body.data(), body.size()), &parseError);
    const qsizetype halfPair = parseError.error == QJsonParseError::NoError ? halfSurrogateEscape(body) : -1;
    m_buffer.remove(0, 4 + qsizetype(length));
    if (parseError.error == QJsonParseError::IllegalUTF8String)
        throw FrameTextInvalid(
            tr("The remote channel received a frame whose text is not valid UTF-8 (near byte %1).").arg(parseError.offset));
    if (halfPair >= 0)
        throw FrameTextInvalid(
            tr("The remote channel received a frame whose text holds half of a surrogate pair (a \\u escape at byte %1).")
                .arg(halfPair));
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(tr("The remote channel received a frame that is not a JSON object."),
                        parseError.errorString());
    return document.object();
}

bool Reader::frameReady() const
{
    if (m_buffer.size() < 4)
        return false;
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    return length > m_limit || quint64(m_buffer.size()) >= 4u + quint64(length);
}

QByteArrayView Reader::wholeBody() const
{
    if (m_buffer.size() < 4)
        return {};
    const quint32 length = qFromBigEndian<quint32>(m_buffer.constData());
    if (length > m_limit || quint64(m_buffer.size()) < 4u + quint64(length))
        return {};
    return QByteArrayView(m_buffer.constData() + 4, qsizetype(length));
}

std::optional<CallParts> Reader::nextCall()
{
    const QByteArrayView body = wholeBody();
    FrameScanner scanner(body);
    CallParts call;
    if (body.isEmpty() || !scanner.literal("{\"args\":") || !scanner.array(call.args) || !scanner.literal(",\"id\":")
        || !scanner.integer(call.id) || !scanner.literal(",\"kind\":\"call\",\"method\":")
        || !scanner.plainText(call.method) || !scanner.literal("}") || !scanner.atEnd())
        return std::nullopt;
    dropFrame(body);
    return call;
}

std::optional<ResultParts> Reader::nextResult()
{
    const QByteArrayView body = wholeBody();
    FrameScanner scanner(body);
    ResultParts result;
    if (body.isEmpty() || !scanner.literal("{\"id\":") || !scanner.integer(result.id)
        || !scanner.literal(",\"kind\":\"result\",\"values\":") || !scanner.array(result.values)
        || !scanner.literal("}") || !scanner.atEnd())
        return std::nullopt;
    dropFrame(body);
    return result;
}

QJsonObject hello(const QString &user)
{
    QJsonObject object = message("hello");
    object.insert(QStringLiteral("protocol"), ProtocolVersion);
    object.insert(QStringLiteral("user"), user);
    return object;
}

QJsonObject welcome(const QString &sessionName)
{
    QJsonObject object = message("welcome");
    object.insert(QStringLiteral("protocol"), ProtocolVersion);
    object.insert(QStringLiteral("session"), sessionName);
    return object;
}

QJsonObject call(qint64 id, const QString &moduleMethod, const QJsonArray &args)
{
    QJsonObject object = message("call");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("method"), moduleMethod);
    object.insert(QStringLiteral("args"), args);
    return object;
}

QJsonObject result(qint64 id, const QJsonArray &values)
{
    QJsonObject object = message("result");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("values"), values);
    return object;
}

QJsonObject error(qint64 id, const QString &text, const QString &errorClass)
{
    QJsonObject object = message("error");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("message"), text);
    if (!errorClass.isEmpty())
        object.insert(QStringLiteral("class"), errorClass);
    return object;
}

QJsonObject callback(qint64 id, const QString &name, const QJsonValue &argument)
{
    QJsonObject object = message("callback");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("argument"), argument);
    return object;
}

QJsonObject callbackResult(qint64 id, const QJsonValue &value)
{
    QJsonObject object = message("callbackResult");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("value"), value);
    return object;
}

QJsonObject registerCallback(qint64 id, const QString &name, const QString &managerId)
{
    QJsonObject object = message("register");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("name"), name);
    object.insert(QStringLiteral("manager"), managerId);
    return object;
}

QJsonObject unregisterCallback(qint64 id, const QString &name)
{
    QJsonObject object = message("unregister");
    object.insert(QStringLiteral("id"), id);
    object.insert(QStringLiteral("name"), name);
    return object;
}

QString kindOf(const QJsonObject &object)
{
    return object.value(QStringLiteral("kind")).toString();
}

CallParts partsOfCall(const QJsonObject &message)
{
    return {message.value(QStringLiteral("id")).toInteger(), message.value(QStringLiteral("method")).toString(),
            message.value(QStringLiteral("args")).toArray()};
}

QJsonValue fromDateTime(const QDateTime &value)
{
    if (!value.isValid())
        return QJsonValue(QJsonValue::Null);
    return value.toString(DateTimeFormat);
}

QDateTime toDateTime(const QJsonValue &value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    const QString text = value.toString();
    QDateTime parsed = QDateTime::fromString(text, DateTimeFormat);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        throw ConversionError(tr("'%1' is not a valid date and time").arg(text));
    return parsed;
}

} // namespace RemoteFrame
