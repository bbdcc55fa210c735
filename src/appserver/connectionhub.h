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

/**
 * A connection's socket as another thread may use it: a call thread sends
 * its answer at once instead of waking the hub's thread for it, and while
 * the hub has stopped reading the connection (HubConnection::setReading), the
 * one call thread the protocol chose reads the next call itself. It sends
 * only when nothing the hub wrote still waits, so the bytes keep their order;
 * what the socket cannot take at once is kept for the hub, which writes it
 * before anything else. Once the connection is gone it sends and reads
 * nothing. Safe from any thread.
 */
class SocketWriter
{
public:
    enum class ReadResult { Data, TimedOut, Closed };
    /// What sendNow did with the bytes: all went; part went and the hub sends the rest; none went.
    enum class SendResult { All, Part, None };

    explicit SocketWriter(int descriptor);
    ~SocketWriter();
    SocketWriter(const SocketWriter &) = delete;
    SocketWriter &operator=(const SocketWriter &) = delete;

    /// Sends `bytes` now when nothing waits before them. Part: the socket took only some, the rest waits for the
    /// hub's next write; None: nothing went, the hub must write them all (or the connection is gone).
    SendResult sendNow(const QByteArray &bytes);
    /// Waits up to `ms` milliseconds for bytes and appends what is there (up to `limit` bytes) to `into`; only
    /// while the hub does not read.
    ReadResult readNow(QByteArray &into, int ms, qsizetype limit);

    // --- on the hub's thread ---
    /// The hub is about to write: direct sends wait behind it; answers what a direct send left, to be written first.
    QByteArray beginHubWrite();
    /// Whether bytes still wait in the hub's socket, after it wrote some.
    void setHubPending(bool pending);
    /// Sends and reads nothing more (before the socket closes, so its descriptor is never reused under a send);
    /// a thread waiting in readNow() wakes.
    void close();

private:
    std::mutex m_lock;
    int m_descriptor; // a duplicate of the socket's own; closed by close(), or by the last reader after it
    bool m_closed = false;
    int m_readers = 0; // threads in readNow()
    bool m_hubPending = false; // the hub's socket still holds bytes to write
    QByteArray m_owed; // the rest of a direct send the socket did not take; the hub writes it next
};

/// What restarts a connection's idle timeout.
enum class IdleRestart {
    OnBytes,  ///< any bytes that arrive
    OnMessage ///< only the protocol, as it takes a whole message: bytes trickling in do not keep the connection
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
    /// The writer other threads send through; shared with them, so it may outlive the connection.
    virtual std::shared_ptr<SocketWriter> writer() const = 0;
    /// Sends what was written, then closes; a peer that does not take it is cut off after a few seconds.
    virtual void closeAfterWrite() = 0;
    /// Closes now.
    virtual void abort() = 0;
    /// Closes the connection when nothing arrives for `ms` milliseconds (0 or less: never), counted from now;
    /// with IdleRestart::OnMessage only a further call (not the bytes that arrive) starts the count again.
    virtual void setIdleTimeout(int ms, IdleRestart restart = IdleRestart::OnBytes) = 0;
    /// Stops or resumes reading: while stopped, what arrives waits in the socket for whoever reads it (see
    /// SocketWriter::readNow); a peer that closes before sending more is seen at once (its connection ends).
    virtual void setReading(bool on) = 0;
};

/**
 * Accepts TCP connections on one address and port and serves all of them
 * from one thread of its own with an event loop: it reads what arrives and
 * hands it to the connection's protocol, writes what the protocol sends and
 * closes idle connections. No thread waits on a connection, so an idle or
 * slow client costs a socket and a buffer, never a thread. An address that
 * already holds its share of connections has further ones closed at once.
 * A new connection is closed when its protocol has not set another timeout
 * within the first timeout, however its bytes trickle in.
 */
class ConnectionHub
{
public:
    using ProtocolFactory = std::function<std::unique_ptr<ConnectionProtocol>(HubConnection &)>;

    /// `firstTimeoutMs` applies to a new connection (as IdleRestart::OnMessage) until its protocol sets another.
    ConnectionHub(ProtocolFactory factory, int maxConnectionsPerAddress, int firstTimeoutMs);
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
    int m_firstTimeoutMs;
    quint16 m_port = 0;
    std::atomic<int> m_connections{0};
    std::unique_ptr<Worker> m_worker;
    std::mutex m_contextLock;
    QObject *m_context = nullptr; // lives on the hub's thread while it runs
};
