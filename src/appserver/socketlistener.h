#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <mutex>

class QThread;

/**
 * Accepts TCP connections on one address and port and serves each on a
 * thread of its own. The handler gets a socket descriptor of its own (to
 * wrap in a QTcpSocket, which closes it) and returns when its client is done.
 * The listener can shut every open connection down at once, which wakes a
 * handler blocked reading its socket.
 */
class SocketListener
{
public:
    using Handler = std::function<void(qintptr descriptor)>;

    explicit SocketListener(Handler handler);
    /// Stops when listening.
    ~SocketListener();
    SocketListener(const SocketListener &) = delete;
    SocketListener &operator=(const SocketListener &) = delete;

    /// Starts listening; port 0 takes a free port. Raises Exception when the port cannot be opened.
    void listen(const QHostAddress &address, quint16 port);
    /// Stops accepting, shuts every connection down and waits for their handlers.
    void stop();
    /// Shuts every open connection down; new ones are still accepted.
    void dropConnections();

    quint16 port() const { return m_port; }
    /// Connections whose handler still runs.
    int connectionCount() const;

private:
    class AcceptThread;
    struct Connection;

    void accept(qintptr descriptor);
    void reapFinished();

    Handler m_handler;
    std::unique_ptr<AcceptThread> m_acceptThread;
    quint16 m_port = 0;
    mutable std::mutex m_lock;
    QList<std::shared_ptr<Connection>> m_connections;
};
