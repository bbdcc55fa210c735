#pragma once

#include "client/appserverconnection.h"
#include "remote/remoteframe.h"

#include <QHash>
#include <QJsonObject>

#include <memory>

class QTcpSocket;

/**
 * The remote-procedure channel over TCP: frames of RemoteFrame on one socket,
 * one call at a time, each call blocking until the server's answer arrived.
 * Callbacks the server sends while a call runs are answered on the spot.
 *
 * Open reads HOSTNAME, PORT, DSAUTHENTICATIONUSER and CONNECTTIMEOUT
 * (milliseconds; also the wait for the server's greeting) from the
 * parameters; COMMUNICATIONTIMEOUT (milliseconds, 0 or absent: none) limits
 * the wait for each answer. A socket failure closes the channel and raises
 * ESocketError with the POSIX error (ECONNREFUSED, ECONNRESET, ...); a call
 * on a closed channel raises ESocketError ECONNABORTED, so the client's
 * reconnect-once rule applies to both. The socket belongs to the thread that
 * opened the channel.
 */
class TcpAppServerConnection final : public AppServerConnection
{
public:
    TcpAppServerConnection();
    ~TcpAppServerConnection() override;
    TcpAppServerConnection(const TcpAppServerConnection &) = delete;
    TcpAppServerConnection &operator=(const TcpAppServerConnection &) = delete;

    void Open(const QStringList &params) override;
    void Close() override;
    void RegisterCallback(const QString &managerId, const QString &callbackName, AppServerCallback callback) override;
    void UnregisterCallback(const QString &callbackName) override;
    QJsonArray Call(const QString &moduleMethod, const QJsonArray &args) override;

    bool IsOpen() const;
    /// The server's name of this connection's session (from its greeting); empty when closed.
    const QString &SessionName() const { return m_sessionName; }

private:
    void send(const QJsonObject &message);
    void sendFrame(QByteArray frame);
    /// The next frame from the server; raises (and closes) on failure or time-out.
    QJsonObject receive(int timeoutMs);
    /// Takes more bytes off the socket, waiting up to `timeoutMs` (0: without end); raises (and closes) on failure.
    void readMore(int timeoutMs);
    /// Sends the frame of a request and waits for the answer of its id, serving callbacks meanwhile; answers its
    /// values, and raises the error it brings.
    QJsonArray exchange(QByteArray requestFrame, qint64 id);
    /// Waits up to `timeoutMs` (0: without end) for bytes on the socket's descriptor and takes them; false when
    /// none came this way (the peer closed, or a failure), raises when the time ran out.
    bool readDirectly(int timeoutMs);
    [[noreturn]] void failSocket();
    [[noreturn]] void failTimeout(int timeoutMs);

    std::unique_ptr<QTcpSocket> m_socket;
    RemoteFrame::Reader m_reader;
    QString m_sessionName;
    QString m_host;
    int m_port = 0;
    int m_callTimeoutMs = 0;
    qint64 m_nextId = 0;
    QHash<QString, AppServerCallback> m_callbacks;
};
