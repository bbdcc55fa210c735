#include "appserver/appserver.h"

#include "appserver/jsonhttpserver.h"
#include "appserver/remotesession.h"
#include "remote/remoteerror.h"
#include "remote/remoteframe.h"
#include "features/security/server/tvelorappservermethods.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTcpSocket>
#include <QThread>
#include <QUuid>

#include <optional>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("AppServer", text);
}

/// The frames of one connection, read and written with blocking calls on the serving thread.
class FrameSocket
{
public:
    explicit FrameSocket(QTcpSocket &socket)
        : m_socket(socket)
    {
    }

    /// The next frame; none when the client went away or sent something that is no frame.
    std::optional<QJsonObject> read()
    {
        for (;;) {
            try {
                if (std::optional<QJsonObject> message = m_reader.next())
                    return message;
            } catch (const Exception &) {
                return std::nullopt;
            }
            if (!m_socket.waitForReadyRead(-1) && m_socket.bytesAvailable() == 0)
                return std::nullopt;
            m_reader.append(m_socket.readAll());
        }
    }

    bool write(const QJsonObject &message)
    {
        const QByteArray frame = RemoteFrame::encode(message);
        if (m_socket.write(frame) != frame.size())
            return false;
        while (m_socket.bytesToWrite() > 0) {
            if (!m_socket.waitForBytesWritten(-1))
                return false;
        }
        return true;
    }

private:
    QTcpSocket &m_socket;
    RemoteFrame::Reader m_reader;
};

/// Query progress sent back to the client while its call runs; the client's answer says whether to cancel.
class FrameCallbackChannel final : public TDSServerCallbackChannel
{
public:
    explicit FrameCallbackChannel(FrameSocket &frames)
        : m_frames(frames)
        , m_thread(QThread::currentThread())
    {
    }

    bool Send(const QString &channelName, const QString &jsonText) override
    {
        // The socket belongs to the session's thread; progress from elsewhere is not sent.
        if (QThread::currentThread() != m_thread)
            return false;
        const QJsonArray wrapped = QJsonDocument::fromJson('[' + jsonText.toUtf8() + ']').array();
        const qint64 id = ++m_nextId;
        if (!m_frames.write(RemoteFrame::callback(id, channelName, wrapped.at(0))))
            return false;
        while (std::optional<QJsonObject> message = m_frames.read()) {
            if (RemoteFrame::kindOf(*message) == QLatin1String("callbackResult")
                && message->value(QStringLiteral("id")).toInteger() == id)
                return message->value(QStringLiteral("value")).toBool();
        }
        return false;
    }

private:
    FrameSocket &m_frames;
    QThread *m_thread;
    qint64 m_nextId = 0;
};

void serveSession(FrameSocket &frames, RemoteSession &session)
{
    FrameCallbackChannel progress(frames);
    while (std::optional<QJsonObject> message = frames.read()) {
        const QString kind = RemoteFrame::kindOf(*message);
        const qint64 id = message->value(QStringLiteral("id")).toInteger();
        QJsonObject answer;
        if (kind == QLatin1String("call")) {
            try {
                answer = RemoteFrame::result(id, session.call(message->value(QStringLiteral("method")).toString(),
                                                              message->value(QStringLiteral("args")).toArray()));
            } catch (const std::exception &error) {
                answer = RemoteError::frameOf(id, error);
            }
        } else if (kind == QLatin1String("register")) {
            session.setCallbackChannel(&progress);
            answer = RemoteFrame::result(id, {});
        } else if (kind == QLatin1String("unregister")) {
            session.setCallbackChannel(nullptr);
            answer = RemoteFrame::result(id, {});
        } else if (kind == QLatin1String("callbackResult")) {
            continue; // the answer to a progress report that was given up
        } else {
            answer = RemoteFrame::error(id, tr("The application server does not understand a '%1' message.").arg(kind));
        }
        if (!frames.write(answer))
            break;
    }
    session.setCallbackChannel(nullptr);
}

} // namespace

void ServeRemoteChannel(qintptr descriptor)
{
    QTcpSocket socket;
    if (!socket.setSocketDescriptor(descriptor))
        return;
    socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
    FrameSocket frames(socket);

    const std::optional<QJsonObject> hello = frames.read();
    if (!hello)
        return;
    if (RemoteFrame::kindOf(*hello) != QLatin1String("hello")
        || hello->value(QStringLiteral("protocol")).toInteger() != RemoteFrame::ProtocolVersion) {
        frames.write(RemoteFrame::error(0, tr("The client speaks another protocol than this application server.")));
        return;
    }

    const QString name = QUuid::createUuid().toString(QUuid::WithoutBraces);
    AppServerSessions::Add(name, socket.peerAddress().toString());
    {
        const AppServerSessions::ThreadBinding binding(name);
        RemoteSession session(name);
        if (frames.write(RemoteFrame::welcome(name)))
            serveSession(frames, session);
    }
    AppServerSessions::Remove(name);
}

AppServer::AppServer(AppServerSettings settings)
    : m_settings(std::move(settings))
    , m_channel(&ServeRemoteChannel)
{
}

AppServer::~AppServer()
{
    stop();
}

void AppServer::start()
{
    m_channel.listen(m_settings.address, m_settings.port);
    if (m_settings.httpEnabled) {
        try {
            m_http = std::make_unique<JsonHttpServer>(m_settings.httpRunningAfterMs);
            m_http->listen(m_settings.address, m_settings.httpPort);
        } catch (...) {
            m_http.reset();
            m_channel.stop();
            throw;
        }
    }
}

void AppServer::stop()
{
    m_http.reset();
    m_channel.stop();
}

void AppServer::dropConnections()
{
    m_channel.dropConnections();
}

quint16 AppServer::httpPort() const
{
    return m_http ? m_http->port() : 0;
}
