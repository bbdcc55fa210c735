#include "remote/remoteframe.h"

#include <QCborArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QtEndian>

#include <charconv>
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
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromRawData(m_buffer.constData() + 4, qsizetype(length)), &parseError);
    m_buffer.remove(0, 4 + qsizetype(length));
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        throw Exception(tr("The remote channel received a frame that is not a JSON object."),
                        parseError.errorString());
    return document.object();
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
