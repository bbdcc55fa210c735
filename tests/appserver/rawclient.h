#pragma once

#include "remote/remoteframe.h"

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QJsonObject>
#include <QTcpSocket>

#include <optional>

/**
 * A client of the application server that writes the wire by hand, as an
 * outsider would: frames, bare length prefixes and HTTP requests, from a
 * loopback address of its choice (127.0.0.2 stands for another machine).
 * Every wait is bounded.
 */
class RawClient
{
public:
    static constexpr int WaitMs = 15000;

    explicit RawClient(quint16 port, const QHostAddress &from = QHostAddress(QHostAddress::LocalHost))
    {
        m_socket.bind(from, 0);
        m_socket.connectToHost(QHostAddress(QHostAddress::LocalHost), port);
        m_socket.waitForConnected(WaitMs);
    }

    bool isOpen() const { return m_socket.state() == QAbstractSocket::ConnectedState; }

    void send(const QByteArray &bytes)
    {
        m_socket.write(bytes);
        m_socket.waitForBytesWritten(WaitMs);
    }
    void sendFrame(const QJsonObject &message) { send(RemoteFrame::encode(message)); }

    /// The next frame; none when the server closed the connection first, or after the wait.
    std::optional<QJsonObject> readFrame()
    {
        const QDeadlineTimer deadline(WaitMs);
        for (;;) {
            if (std::optional<QJsonObject> frame = m_reader.next())
                return frame;
            if (!m_socket.waitForReadyRead(int(deadline.remainingTime())) && m_socket.bytesAvailable() == 0)
                return std::nullopt;
            m_reader.append(m_socket.readAll());
        }
    }

    /// Says hello and answers the session name of the welcome (empty when none came).
    QString hello()
    {
        sendFrame(RemoteFrame::hello(QStringLiteral("outsider")));
        const std::optional<QJsonObject> welcome = readFrame();
        return welcome ? welcome->value(QStringLiteral("session")).toString() : QString();
    }

    /// Calls `method` and answers the answer frame (result or error).
    std::optional<QJsonObject> call(const QString &method, const QJsonArray &args)
    {
        sendFrame(RemoteFrame::call(++m_nextId, method, args));
        return readFrame();
    }

    /// True once the server has closed the connection (waiting for it at most `ms`, the bounded time unless given).
    bool waitClosed(int ms = WaitMs)
    {
        const QDeadlineTimer deadline(ms);
        while (m_socket.state() != QAbstractSocket::UnconnectedState && !deadline.hasExpired()) {
            if (m_socket.waitForReadyRead(int(deadline.remainingTime())))
                m_socket.readAll();
        }
        return m_socket.state() == QAbstractSocket::UnconnectedState;
    }

    struct HttpAnswer
    {
        int status = 0;
        QByteArray body;
    };

    /// One HTTP request to "/<callName>" with `body`, the session id as the Basic credential when given.
    HttpAnswer http(const QString &callName, const QByteArray &body, const QString &sessionId = {})
    {
        send(httpRequest(callName, body, sessionId));
        return readHttpAnswer();
    }

    /// The bytes of that request.
    static QByteArray httpRequest(const QString &callName, const QByteArray &body, const QString &sessionId = {})
    {
        QByteArray request = "POST /" + callName.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
            + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n";
        if (!sessionId.isEmpty())
            request += "Authorization: Basic " + sessionId.toUtf8().toBase64() + "\r\n";
        return request + "\r\n" + body;
    }

    HttpAnswer readHttpAnswer()
    {
        const QDeadlineTimer deadline(WaitMs);
        for (;;) {
            const qsizetype headEnd = m_buffer.indexOf("\r\n\r\n");
            if (headEnd >= 0) {
                const QByteArray head = m_buffer.left(headEnd);
                const qsizetype lengthAt = head.toLower().indexOf("content-length:");
                const qsizetype length =
                    lengthAt < 0 ? 0 : head.mid(lengthAt + 15, head.indexOf("\r\n", lengthAt) - lengthAt - 15).trimmed().toLongLong();
                if (m_buffer.size() >= headEnd + 4 + length) {
                    HttpAnswer answer;
                    answer.status = head.mid(9, 3).toInt();
                    answer.body = m_buffer.mid(headEnd + 4, length);
                    m_buffer.remove(0, headEnd + 4 + length);
                    return answer;
                }
            }
            if (!m_socket.waitForReadyRead(int(deadline.remainingTime())) && m_socket.bytesAvailable() == 0)
                return {};
            m_buffer += m_socket.readAll();
        }
    }

private:
    QTcpSocket m_socket;
    RemoteFrame::Reader m_reader;
    QByteArray m_buffer;
    qint64 m_nextId = 0;
};
