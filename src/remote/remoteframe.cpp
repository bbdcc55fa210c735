#include "remote/remoteframe.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QtEndian>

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

} // namespace

QByteArray encode(const QJsonObject &object)
{
    const QByteArray body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    if (quint64(body.size()) > MaxFrameBytes)
        throw Exception(tr("A message of %1 bytes is too large for the remote channel.").arg(body.size()));
    QByteArray frame(4, Qt::Uninitialized);
    qToBigEndian(quint32(body.size()), frame.data());
    return frame + body;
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
    const QJsonDocument document = QJsonDocument::fromJson(m_buffer.mid(4, length), &parseError);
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
