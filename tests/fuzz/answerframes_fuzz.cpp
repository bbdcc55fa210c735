// The frames an application server sends a client's channel after its
// greeting, read by the client's connection over a real socket while it waits
// for the answer to its call. A server on 127.0.0.1 greets the client and
// then sends the input. Beyond not crashing:
// - the call answers what the general frame reader finds for it: the values
//   of the first answer to its id (a result or an error, passing over
//   callbacks and answers to other ids), or a failure when the reader refuses
//   a frame first or the frames end before the answer;
// - an error frame reaches the caller with its message;
// - a frame the reader refuses or a connection that ends closes the channel.
#include "client/tcpappserverconnection.h"
#include "fuzzcheck.h"
#include "loopbackanswerserver.h"
#include "platform/exception.h"
#include "remote/remoteframe.h"

#include <QCoreApplication>
#include <QJsonDocument>

#include <optional>

namespace {

constexpr qint64 CallId = 1; // the first call of a new channel

/// Greets each client that connects and sends it the bytes of the current input, one client at a time.
class FrameServer
{
public:
    int port() const { return m_server.port(); }

    void setAnswer(const QByteArray &bytes)
    {
        m_server.setAnswer(RemoteFrame::encode(RemoteFrame::welcome(QStringLiteral("fuzz"))) + bytes);
    }

private:
    // The client's greeting is one short frame: the first bytes read are all of it.
    Fuzz::LoopbackAnswerServer m_server{[](const QByteArray &request) { return !request.isEmpty(); }, 4};
};

/// What the call must come to, as the general reader reads the frames.
struct Expected
{
    enum Kind { Values, Error, Failure } kind = Failure;
    QJsonArray values;
    QString message;
};

Expected expectedOf(const QByteArray &bytes)
{
    RemoteFrame::Reader reader;
    reader.append(bytes);
    Expected expected;
    try {
        while (std::optional<QJsonObject> message = reader.next()) {
            const QString kind = RemoteFrame::kindOf(*message);
            if (kind == QLatin1String("callback") || message->value(QStringLiteral("id")).toInteger() != CallId)
                continue;
            if (kind == QLatin1String("error")) {
                expected.kind = Expected::Error;
                expected.message = message->value(QStringLiteral("message")).toString();
            } else {
                expected.kind = Expected::Values;
                expected.values = message->value(QStringLiteral("values")).toArray();
            }
            return expected;
        }
    } catch (const Exception &) {
    }
    return expected;
}

QString text(const QJsonArray &values)
{
    return QString::fromUtf8(QJsonDocument(values).toJson(QJsonDocument::Compact));
}

FrameServer *server = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication application(*argc, *argv);
    server = new FrameServer;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = Fuzz::bytes(data, size);
    const Expected expected = expectedOf(bytes);
    server->setAnswer(bytes);

    TcpAppServerConnection connection;
    connection.Open({QStringLiteral("HOSTNAME=127.0.0.1"), QStringLiteral("PORT=%1").arg(server->port()),
                     QStringLiteral("CONNECTTIMEOUT=5000")});
    Fuzz::check(connection.SessionName() == QLatin1String("fuzz"), "the channel opens with the server's greeting");
    const QString input = QString::fromLatin1(bytes.toHex());
    try {
        const QJsonArray values = connection.Call(QStringLiteral("Fuzz.Answer"), {});
        Fuzz::check(expected.kind == Expected::Values, "a call answers values only from an answer to its id", input);
        Fuzz::check(values == expected.values, "the call answers the values of its answer",
                    text(values) + u'\n' + text(expected.values) + u'\n' + input);
        return 0;
    } catch (const ESocketError &) {
        Fuzz::check(expected.kind == Expected::Failure, "the channel fails only when no answer came", input);
    } catch (const Exception &error) {
        if (expected.kind == Expected::Error) {
            Fuzz::check(error.message() == expected.message, "an error frame reaches the caller with its message",
                        error.message() + u'\n' + input);
            Fuzz::check(connection.IsOpen(), "an error answer leaves the channel open", input);
            return 0;
        }
        Fuzz::check(expected.kind == Expected::Failure, "only a refused frame fails the call otherwise", input);
    }
    Fuzz::check(!connection.IsOpen(), "a failed channel is closed", input);
    return 0;
}
