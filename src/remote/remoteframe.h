#pragma once

#include "platform/exception.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <optional>

/**
 * The frames of the remote-procedure channel, shared by the client
 * connection and the application server.
 *
 * A frame is a 4-byte big-endian length followed by that many bytes of one
 * compact JSON object in UTF-8. Every frame names its kind in "kind":
 *
 * | kind             | sent by | members                                        |
 * |------------------|---------|------------------------------------------------|
 * | "hello"          | client  | "protocol", "user"                             |
 * | "welcome"        | server  | "protocol", "session" (the server's session name) |
 * | "call"           | client  | "id", "method" ("Module.Method"), "args" (array) |
 * | "result"         | server  | "id", "values" (result first, then var parameters) |
 * | "error"          | server  | "id", "message", optional "class"              |
 * | "callback"       | server  | "id", "name", "argument"                       |
 * | "callbackResult" | client  | "id", "value"                                  |
 * | "register" / "unregister" | client | "id", "name", "manager"; answered by "result" |
 *
 * Values by position: text as JSON strings, 32- and 64-bit integers as JSON
 * integers (exact over the whole 64-bit range), Booleans as JSON Booleans,
 * doubles as JSON numbers, date-times as ISO 8601 text with milliseconds
 * ("yyyy-MM-ddTHH:mm:ss.zzz", no zone; null for none), dates as
 * "yyyy-MM-dd". Datasets and parameter lists travel as their JSON text.
 */
namespace RemoteFrame {

/// The protocol version both ends announce in "hello" and "welcome".
inline constexpr int ProtocolVersion = 1;
/// A frame larger than this is refused: it can only be a fault or an attack.
inline constexpr quint32 MaxFrameBytes = 256u * 1024u * 1024u;

/// The frame of `message`.
QByteArray encode(const QJsonObject &message);
/// The frame of call(id, moduleMethod, args), byte for byte, written without building the message first.
QByteArray encodeCall(qint64 id, const QString &moduleMethod, const QJsonArray &args);
/// The frame of result(id, values), byte for byte, written without building the message first.
QByteArray encodeResult(qint64 id, const QJsonArray &values);

/// A frame whose length prefix announces more bytes than the reader accepts; raised before its body is read.
class FrameTooLarge : public Exception
{
public:
    FrameTooLarge(quint32 announced, quint32 limit);
    quint32 announced() const { return m_announced; }
    quint32 limit() const { return m_limit; }

private:
    quint32 m_announced;
    quint32 m_limit;
};

/// A frame whose text no reader may take: bytes that are not valid UTF-8, or a \u escape of half a surrogate pair.
class FrameTextInvalid : public Exception
{
public:
    using Exception::Exception;
};

/// The parts of a "call" frame.
struct CallParts
{
    qint64 id = 0;
    QString method;
    QJsonArray args;
};

/// The parts of a "result" frame.
struct ResultParts
{
    qint64 id = 0;
    QJsonArray values;
};

/**
 * Collects received bytes and hands out whole frames. A length prefix above
 * the reader's limit raises FrameTooLarge as soon as the prefix is in, before
 * the body arrives; a body that is not a JSON object raises Exception
 * (FrameTextInvalid for text that is not valid UTF-8 or holds half a surrogate
 * pair). The reader is then unusable (the channel must be closed).
 */
class Reader
{
public:
    explicit Reader(quint32 maxFrameBytes = MaxFrameBytes)
        : m_limit(maxFrameBytes)
    {
    }

    void append(const QByteArray &bytes) { m_buffer += bytes; }
    /// The bytes not taken yet, for a caller that appends what it receives straight to them.
    QByteArray &incoming() { return m_buffer; }
    /// The next whole frame; none while its bytes are still missing.
    std::optional<QJsonObject> next();
    /// Whether next() has something to say: a whole frame, or a length it refuses.
    bool frameReady() const;
    /**
     * The next whole frame when it is a call laid out as encodeCall writes
     * it, read without building its message; none for anything else, which
     * then stays for next(). The same for a result laid out as encodeResult
     * writes it.
     */
    std::optional<CallParts> nextCall();
    std::optional<ResultParts> nextResult();
    /// Bytes received that belong to no whole frame yet.
    qsizetype pendingBytes() const { return m_buffer.size(); }
    /// The largest frame accepted from now on.
    void setMaxFrameBytes(quint32 limit) { m_limit = limit; }

private:
    /// The body of the next whole frame within the limit; empty when there is none.
    QByteArrayView wholeBody() const;
    void dropFrame(QByteArrayView body) { m_buffer.remove(0, 4 + body.size()); }

    QByteArray m_buffer;
    quint32 m_limit;
};

// --- messages -------------------------------------------------------------------

QJsonObject hello(const QString &user);
QJsonObject welcome(const QString &sessionName);
QJsonObject call(qint64 id, const QString &moduleMethod, const QJsonArray &args);
QJsonObject result(qint64 id, const QJsonArray &values);
QJsonObject error(qint64 id, const QString &message, const QString &errorClass = {});
QJsonObject callback(qint64 id, const QString &name, const QJsonValue &argument);
QJsonObject callbackResult(qint64 id, const QJsonValue &value);
/// Asks the server to send the callback `name` (of the client's manager `managerId`) during calls.
QJsonObject registerCallback(qint64 id, const QString &name, const QString &managerId);
QJsonObject unregisterCallback(qint64 id, const QString &name);

/// The "kind" of a message.
QString kindOf(const QJsonObject &message);
/// The parts of the "call" message `message`.
CallParts partsOfCall(const QJsonObject &message);

// --- values -------------------------------------------------------------------

QJsonValue fromDateTime(const QDateTime &value);
/// Raises ConversionError for a text that is no date-time; null gives an invalid date-time.
QDateTime toDateTime(const QJsonValue &value);

} // namespace RemoteFrame
