#include "client/tcpappserverconnection.h"

#include "remote/remoteerror.h"
#include "remote/socketio.h"

#include <QCoreApplication>
#include <QTcpSocket>

#include <cerrno>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("TcpAppServerConnection", text);
}

QString paramValue(const QStringList &params, const char *name)
{
    for (const QString &line : params) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

int errnoOf(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError: return ECONNREFUSED;
    case QAbstractSocket::RemoteHostClosedError: return ECONNRESET;
    case QAbstractSocket::HostNotFoundError: return EHOSTUNREACH;
    case QAbstractSocket::SocketTimeoutError: return ETIMEDOUT;
    case QAbstractSocket::NetworkError: return ENETUNREACH;
    case QAbstractSocket::SocketAccessError: return EACCES;
    case QAbstractSocket::SocketResourceError: return ENOBUFS;
    default: return EIO;
    }
}

} // namespace

TcpAppServerConnection::TcpAppServerConnection() = default;

TcpAppServerConnection::~TcpAppServerConnection()
{
    Close();
}

bool TcpAppServerConnection::IsOpen() const
{
    return m_socket && m_socket->state() == QAbstractSocket::ConnectedState;
}

void TcpAppServerConnection::Open(const QStringList &params)
{
    Close();
    m_host = paramValue(params, "HOSTNAME");
    const QString portText = paramValue(params, "PORT");
    bool portOk = false;
    m_port = portText.toInt(&portOk);
    if (m_host.isEmpty())
        throw Exception(tr("No application server host is given."));
    if (!portOk || m_port <= 0 || m_port > 65535)
        throw Exception(tr("'%1' is not a valid port for an application server.").arg(portText));
    bool timeoutOk = false;
    int connectTimeout = paramValue(params, "CONNECTTIMEOUT").toInt(&timeoutOk);
    if (!timeoutOk || connectTimeout <= 0)
        connectTimeout = 5000;
    m_callTimeoutMs = qMax(0, paramValue(params, "COMMUNICATIONTIMEOUT").toInt());

    m_socket = std::make_unique<QTcpSocket>();
    m_socket->connectToHost(m_host, quint16(m_port));
    if (!m_socket->waitForConnected(connectTimeout))
        failSocket();
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    send(RemoteFrame::hello(paramValue(params, "DSAUTHENTICATIONUSER")));
    const QJsonObject greeting = receive(connectTimeout);
    if (RemoteFrame::kindOf(greeting) != QLatin1String("welcome")) {
        const QString why = greeting.value(QStringLiteral("message")).toString();
        Close();
        throw Exception(why.isEmpty() ? tr("The server at %1:%2 is not an application server.").arg(m_host).arg(m_port)
                                      : why);
    }
    m_sessionName = greeting.value(QStringLiteral("session")).toString();
}

void TcpAppServerConnection::Close()
{
    if (m_socket) {
        m_socket->abort();
        m_socket.reset();
    }
    m_reader = RemoteFrame::Reader();
    m_sessionName.clear();
    // Registrations belong to the server's session of this connection.
    m_callbacks.clear();
}

void TcpAppServerConnection::RegisterCallback(const QString &managerId, const QString &callbackName,
                                              AppServerCallback callback)
{
    const qint64 id = ++m_nextId;
    exchange(RemoteFrame::encode(RemoteFrame::registerCallback(id, callbackName, managerId)), id);
    m_callbacks.insert(callbackName, std::move(callback));
}

void TcpAppServerConnection::UnregisterCallback(const QString &callbackName)
{
    if (!m_callbacks.remove(callbackName) || !IsOpen())
        return;
    const qint64 id = ++m_nextId;
    exchange(RemoteFrame::encode(RemoteFrame::unregisterCallback(id, callbackName)), id);
}

QJsonArray TcpAppServerConnection::Call(const QString &moduleMethod, const QJsonArray &args)
{
    const qint64 id = ++m_nextId;
    return exchange(RemoteFrame::encodeCall(id, moduleMethod, args), id);
}

QJsonArray TcpAppServerConnection::exchange(QByteArray requestFrame, qint64 id)
{
    if (!IsOpen()) {
        Close();
        throw ESocketError(ECONNABORTED, tr("The connection to the application server is closed."));
    }
    sendFrame(std::move(requestFrame));
    for (;;) {
        while (!m_reader.frameReady())
            readMore(m_callTimeoutMs);
        // The usual answer, a result, is read without building its message.
        if (std::optional<RemoteFrame::ResultParts> result = m_reader.nextResult()) {
            if (result->id != id)
                continue; // an answer to a call given up earlier
            return std::move(result->values);
        }
        const QJsonObject message = receive(m_callTimeoutMs);
        const QString kind = RemoteFrame::kindOf(message);
        if (kind == QLatin1String("callback")) {
            const qint64 callbackId = message.value(QStringLiteral("id")).toInteger();
            const auto callback = m_callbacks.constFind(message.value(QStringLiteral("name")).toString());
            QJsonValue reply(QJsonValue::Null);
            if (callback != m_callbacks.cend()) {
                try {
                    reply = (*callback)(message.value(QStringLiteral("argument")));
                } catch (const std::exception &) {
                    // The server's query goes on; only the answer to it is lost.
                    reply = QJsonValue(QJsonValue::Null);
                }
            }
            send(RemoteFrame::callbackResult(callbackId, reply));
            continue;
        }
        if (message.value(QStringLiteral("id")).toInteger() != id)
            continue; // an answer to a call given up earlier
        if (kind == QLatin1String("error"))
            RemoteError::raise(message);
        return message.value(QStringLiteral("values")).toArray();
    }
}

void TcpAppServerConnection::send(const QJsonObject &message)
{
    sendFrame(RemoteFrame::encode(message));
}

void TcpAppServerConnection::sendFrame(QByteArray frame)
{
    // A frame the socket takes at once goes straight to it; the rest, and every failure, through QTcpSocket.
    if (m_socket->bytesToWrite() == 0 && m_socket->socketDescriptor() >= 0) {
        const SocketIo::Sent sent = SocketIo::sendSome(int(m_socket->socketDescriptor()), frame.constData(), frame.size());
        if (sent.bytes == frame.size())
            return;
        frame.remove(0, sent.bytes);
    }
    if (m_socket->write(frame) != frame.size())
        failSocket();
    // A small frame leaves at once; only a large one waits for room on the socket.
    m_socket->flush();
    while (m_socket->bytesToWrite() > 0) {
        if (!m_socket->waitForBytesWritten(m_callTimeoutMs > 0 ? m_callTimeoutMs : -1))
            failSocket();
    }
}

QJsonObject TcpAppServerConnection::receive(int timeoutMs)
{
    for (;;) {
        try {
            if (std::optional<QJsonObject> message = m_reader.next())
                return *message;
        } catch (const Exception &) {
            Close();
            throw;
        }
        readMore(timeoutMs);
    }
}

void TcpAppServerConnection::readMore(int timeoutMs)
{
    if (m_socket->bytesAvailable() > 0) {
        m_reader.append(m_socket->readAll());
        return;
    }
    // The answer is read off the descriptor itself; a close or a failure is left to QTcpSocket, which says why.
    if (readDirectly(timeoutMs))
        return;
    if (!m_socket->waitForReadyRead(timeoutMs > 0 ? timeoutMs : -1)) {
        // Bytes that came with the close still count.
        if (m_socket->bytesAvailable() > 0) {
            m_reader.append(m_socket->readAll());
            return;
        }
        if (m_socket->error() == QAbstractSocket::SocketTimeoutError && timeoutMs > 0)
            failTimeout(timeoutMs);
        failSocket();
    }
    m_reader.append(m_socket->readAll());
}

bool TcpAppServerConnection::readDirectly(int timeoutMs)
{
    const int descriptor = int(m_socket->socketDescriptor());
    if (descriptor < 0)
        return false;
    const SocketIo::Received received =
        SocketIo::recvAvailable(descriptor, m_reader.incoming(), timeoutMs > 0 ? timeoutMs : -1);
    if (received == SocketIo::Received::TimedOut)
        failTimeout(timeoutMs);
    return received == SocketIo::Received::Data;
}

void TcpAppServerConnection::failSocket()
{
    const QAbstractSocket::SocketError error = m_socket ? m_socket->error() : QAbstractSocket::UnknownSocketError;
    const QString text = error == QAbstractSocket::RemoteHostClosedError
                             ? tr("Connection Closed Gracefully.")
                             : (m_socket ? m_socket->errorString() : tr("The connection is closed."));
    const QString detail = QStringLiteral("%1:%2").arg(m_host).arg(m_port);
    Close();
    throw ESocketError(errnoOf(error), text, detail);
}

void TcpAppServerConnection::failTimeout(int timeoutMs)
{
    Close();
    throw ESocketError(ETIMEDOUT, tr("The application server did not answer within %1 ms.").arg(timeoutMs),
                       QStringLiteral("%1:%2").arg(m_host).arg(m_port));
}
