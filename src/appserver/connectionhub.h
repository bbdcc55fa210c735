#pragma once

#include <QByteArray>
#include <QHostAddress>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>

class QObject;

/**
 * What one connection's protocol does with its bytes. The hub calls it on
 * its own thread only; a protocol hands long work to other threads and comes
 * back through ConnectionHub::post.
 */
class ConnectionProtocol
{
public:
    virtual ~ConnectionProtocol() = default;
    /// Bytes arrived: `buffer` holds them after what the protocol left there before; it takes whole messages.
    virtual void received(QByteArray &buffer) = 0;
    /// The connection is gone (either side closed it, or the hub); nothing more is read or written.
    virtual void closed() = 0;
};

/// One open connection as its protocol sees it; used on the hub's thread only.
class HubConnection
{
public:
    virtual ~HubConnection() = default;

    virtual quint64 id() const = 0;
    virtual const QHostAddress &peer() const = 0;
    virtual ConnectionProtocol &protocol() = 0;
    virtual void write(const QByteArray &bytes) = 0;
    /// Sends what was written, then closes; a peer that does not take it is cut off after a few seconds.
    virtual void closeAfterWrite() = 0;
    /// Closes now.
    virtual void abort() = 0;
    /// Closes the connection when nothing arrives for `ms` milliseconds; 0 or less: never.
    virtual void setIdleTimeout(int ms) = 0;
};

/**
 * Accepts TCP connections on one address and port and serves all of them
 * from one thread of its own with an event loop: it reads what arrives and
 * hands it to the connection's protocol, writes what the protocol sends and
 * closes idle connections. No thread waits on a connection, so an idle or
 * slow client costs a socket and a buffer, never a thread. An address that
 * already holds its share of connections has further ones closed at once.
 */
class ConnectionHub
{
public:
    using ProtocolFactory = std::function<std::unique_ptr<ConnectionProtocol>(HubConnection &)>;

    /// `idleTimeoutMs` applies to a new connection until its protocol sets another.
    ConnectionHub(ProtocolFactory factory, int maxConnectionsPerAddress, int idleTimeoutMs);
    /// Stops when listening.
    ~ConnectionHub();
    ConnectionHub(const ConnectionHub &) = delete;
    ConnectionHub &operator=(const ConnectionHub &) = delete;

    /// Starts listening; port 0 takes a free port. Raises Exception when the port cannot be opened.
    void listen(const QHostAddress &address, quint16 port);
    /// Accepts no more connections; the open ones go on.
    void stopAccepting();
    /// Closes every open connection (each protocol's closed() has run when this returns); new ones are accepted.
    void closeAll();
    /// Stops accepting, closes every connection and ends the hub's thread.
    void stop();

    quint16 port() const { return m_port; }
    int connectionCount() const { return m_connections.load(); }

    /// Runs `task` on the hub's thread, after `delayMs`, with connection `id` if it is still open; from any thread.
    void post(quint64 id, std::function<void(HubConnection &)> task, int delayMs = 0);
    /// Runs `task` on the hub's thread; from any thread.
    void post(std::function<void()> task);
    /// Runs `task` on the hub's thread every `intervalMs` milliseconds while the hub runs; from any thread.
    void repeat(int intervalMs, std::function<void()> task);

private:
    class Worker;
    class Connection;
    friend class Connection;

    /// Runs `task` on the hub's thread and waits for it (never from the hub's thread).
    void runAndWait(const std::function<void()> &task);

    ProtocolFactory m_factory;
    int m_maxPerAddress;
    int m_idleTimeoutMs;
    quint16 m_port = 0;
    std::atomic<int> m_connections{0};
    std::unique_ptr<Worker> m_worker;
    std::mutex m_contextLock;
    QObject *m_context = nullptr; // lives on the hub's thread while it runs
};
