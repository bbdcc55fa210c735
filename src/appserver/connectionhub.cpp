#include "appserver/connectionhub.h"

#include "platform/exception.h"
#include "remote/socketio.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QSocketNotifier>
#include <QTcpServer>
#include <QThread>
#include <QTimer>

#include <array>
#include <condition_variable>

#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// How much one read takes off a socket: a protocol sees a too large message's length before its body is in.
constexpr size_t ReadChunkBytes = 64 * 1024;
/// How long a connection closing after its last answer may take to let the peer read it.
constexpr int CloseAfterWriteMs = 5000;

} // namespace

// ---------------------------------------------------------------------------
// Direct writes and reads

SocketWriter::SocketWriter(int descriptor)
    : m_descriptor(descriptor >= 0 ? ::dup(descriptor) : -1)
{
}

SocketWriter::~SocketWriter()
{
    close();
}

SocketWriter::SendResult SocketWriter::sendNow(const QByteArray &bytes)
{
    const std::lock_guard lock(m_lock);
    if (m_closed || m_descriptor < 0 || m_hubPending || !m_owed.isEmpty())
        return SendResult::None;
    const SocketIo::Sent sent = SocketIo::sendSome(m_descriptor, bytes.constData(), bytes.size());
    if (sent.bytes == bytes.size())
        return SendResult::All;
    if (sent.bytes == 0)
        return SendResult::None; // the socket takes nothing now (or failed): the hub writes it and sees why
    m_owed = bytes.mid(sent.bytes);
    return SendResult::Part;
}

SocketWriter::ReadResult SocketWriter::readNow(QByteArray &into, int ms, qsizetype limit)
{
    int descriptor = -1;
    {
        const std::lock_guard lock(m_lock);
        if (m_closed || m_descriptor < 0)
            return ReadResult::Closed;
        descriptor = m_descriptor;
        ++m_readers;
    }
    // The descriptor stays open while a reader uses it: close() only shuts its reading down, which wakes the poll.
    // On a close nothing more is taken off the socket: the hub reads the end (or the error's aftermath) itself.
    ReadResult result = ReadResult::TimedOut;
    switch (SocketIo::recvAvailable(descriptor, into, ms, limit)) {
    case SocketIo::Received::Data: result = ReadResult::Data; break;
    case SocketIo::Received::Closed: result = ReadResult::Closed; break;
    case SocketIo::Received::TimedOut:
    case SocketIo::Received::Empty: break;
    }
    const std::lock_guard lock(m_lock);
    --m_readers;
    if (m_closed) {
        if (m_readers == 0 && m_descriptor >= 0) {
            ::close(m_descriptor);
            m_descriptor = -1;
        }
        return ReadResult::Closed;
    }
    return result;
}

QByteArray SocketWriter::beginHubWrite()
{
    const std::lock_guard lock(m_lock);
    m_hubPending = true;
    return std::exchange(m_owed, {});
}

void SocketWriter::setHubPending(bool pending)
{
    const std::lock_guard lock(m_lock);
    m_hubPending = pending;
}

void SocketWriter::close()
{
    const std::lock_guard lock(m_lock);
    m_closed = true;
    m_owed.clear();
    if (m_descriptor < 0)
        return;
    if (m_readers > 0) {
        // A reader waits on it: waking it is enough, it closes the descriptor as it leaves.
        ::shutdown(m_descriptor, SHUT_RD);
        return;
    }
    ::close(m_descriptor);
    m_descriptor = -1;
}

// ---------------------------------------------------------------------------
// One connection

// Its socket is the accepted descriptor itself, read and written without blocking on the hub's thread; unlike
// a QTcpSocket it can stop reading while a call thread reads for it.
class ConnectionHub::Connection final : public QObject, public HubConnection
{
public:
    Connection(ConnectionHub &hub, quint64 id, int descriptor, const QHostAddress &peer)
        : m_hub(hub)
        , m_id(id)
        , m_peer(peer)
        , m_descriptor(descriptor)
        , m_readNotifier(qintptr(descriptor), QSocketNotifier::Read)
        , m_writeNotifier(qintptr(descriptor), QSocketNotifier::Write)
        , m_writer(std::make_shared<SocketWriter>(descriptor))
    {
        m_writeNotifier.setEnabled(false);
        m_idle.setSingleShot(true);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { abort(); });
        QObject::connect(&m_readNotifier, &QSocketNotifier::activated, this, [this] { readAvailable(); });
        QObject::connect(&m_writeNotifier, &QSocketNotifier::activated, this, [this] { writePending(); });
    }

    ~Connection() override { closeDescriptor(); }

    void start(std::unique_ptr<ConnectionProtocol> protocol, int firstTimeoutMs)
    {
        m_protocol = std::move(protocol);
        setIdleTimeout(firstTimeoutMs, IdleRestart::OnMessage);
    }

    bool finished() const { return m_finished; }
    QString peerKey() const { return m_peer.toString(); }

    quint64 id() const override { return m_id; }
    const QHostAddress &peer() const override { return m_peer; }
    ConnectionProtocol &protocol() override { return *m_protocol; }

    void write(const QByteArray &bytes) override
    {
        if (m_finished)
            return;
        // What a direct send could not finish goes first; the hub's own bytes were all out before it sent.
        m_out += m_writer->beginHubWrite();
        m_out += bytes;
        // Sent now rather than on the loop's next turn: the client waits for it.
        writePending();
    }

    std::shared_ptr<SocketWriter> writer() const override { return m_writer; }

    void closeAfterWrite() override
    {
        if (m_finished || m_closing)
            return;
        m_closing = true;
        write({});
        // What a call thread would send now goes nowhere: the connection closes after what it holds.
        m_writer->close();
        if (m_finished)
            return;
        m_idle.start(CloseAfterWriteMs);
        // What still arrives is read and dropped, so that the peer's close is seen.
        m_readNotifier.setEnabled(true);
    }

    void abort() override
    {
        if (m_finished)
            return;
        m_writer->close();
        closeDescriptor();
        finish();
    }

    void setIdleTimeout(int ms, IdleRestart restart) override
    {
        if (m_closing || m_finished)
            return;
        m_idleMs = ms;
        m_restartOnBytes = restart == IdleRestart::OnBytes;
        if (ms > 0)
            m_idle.start(ms);
        else
            m_idle.stop();
    }

    void setReading(bool on) override
    {
        m_reading = on;
        // Stopped, the notifier stays on until bytes wait (see readAvailable), so that a close is seen meanwhile.
        if (!m_finished && !m_closing)
            m_readNotifier.setEnabled(true);
    }

private:
    void readAvailable()
    {
        if (m_finished || !m_protocol)
            return;
        if (!m_reading && !m_closing) {
            // Only looks: the bytes are for whoever reads instead of the hub. A close (or a failure) ends the
            // connection now, not after the running call, so the peer's address is free for its reconnect.
            // Bytes waiting, or gone already (a call thread reads): that reader sees a close itself, and the
            // hub is not woken again for each of the calls it takes.
            char byte = 0;
            const ssize_t got = ::recv(m_descriptor, &byte, 1, MSG_PEEK | MSG_DONTWAIT);
            if (got == 0 || (got < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR))
                abort();
            else
                m_readNotifier.setEnabled(false);
            return;
        }
        if (!m_closing && m_idleMs > 0 && m_restartOnBytes)
            m_idle.start(m_idleMs);
        // One chunk for every connection of the hub's thread; the protocol's buffer grows only by what came.
        thread_local std::array<char, ReadChunkBytes> chunk;
        for (;;) {
            const ssize_t got = ::recv(m_descriptor, chunk.data(), chunk.size(), MSG_DONTWAIT);
            if (got > 0) {
                if (m_closing)
                    continue;
                m_buffer.append(chunk.data(), got);
                m_protocol->received(m_buffer);
                if (m_finished || m_closing || !m_reading || size_t(got) < ReadChunkBytes)
                    return;
                continue;
            }
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK))
                return;
            // The peer closed (or the connection failed).
            abort();
            return;
        }
    }

    void writePending()
    {
        if (m_finished)
            return;
        if (!m_out.isEmpty()) {
            const SocketIo::Sent sent = SocketIo::sendSome(m_descriptor, m_out.constData(), m_out.size());
            m_out.remove(0, sent.bytes);
            if (sent.failed) {
                abort();
                return;
            }
        }
        m_writeNotifier.setEnabled(!m_out.isEmpty());
        m_writer->setHubPending(!m_out.isEmpty());
        // All is out: the connection ends, as a closing socket does once it has written everything.
        if (m_closing && m_out.isEmpty())
            abort();
    }

    void closeDescriptor()
    {
        if (m_descriptor < 0)
            return;
        m_readNotifier.setEnabled(false);
        m_writeNotifier.setEnabled(false);
        ::close(m_descriptor);
        m_descriptor = -1;
    }

    void finish();

    ConnectionHub &m_hub;
    quint64 m_id;
    QHostAddress m_peer;
    int m_descriptor;
    QSocketNotifier m_readNotifier;
    QSocketNotifier m_writeNotifier;
    std::shared_ptr<SocketWriter> m_writer;
    QTimer m_idle;
    int m_idleMs = 0;
    bool m_restartOnBytes = true;
    std::unique_ptr<ConnectionProtocol> m_protocol;
    QByteArray m_buffer;
    QByteArray m_out; // what the hub wrote and the socket has not taken yet
    bool m_reading = true;
    bool m_closing = false;
    bool m_finished = false;
};

// ---------------------------------------------------------------------------
// The hub's thread

class ConnectionHub::Worker : public QThread
{
public:
    Worker(ConnectionHub &hub, const QHostAddress &address, quint16 port)
        : m_hub(hub)
        , m_address(address)
        , m_port(port)
    {
    }

    /// Starts the thread and waits until it listens or failed; answers the port or raises.
    quint16 startListening()
    {
        std::unique_lock lock(m_mutex);
        start();
        m_ready.wait(lock, [this] { return m_done; });
        if (!m_error.isEmpty())
            throw Exception(m_error);
        return m_port;
    }

    Connection *find(quint64 id) const { return m_open.value(id); }

    void stopAccepting()
    {
        if (m_server)
            m_server->close();
    }

    void closeAll()
    {
        const QList<Connection *> open = m_open.values();
        for (Connection *connection : open)
            connection->abort();
    }

    void remove(Connection *connection)
    {
        m_open.remove(connection->id());
        const QString key = connection->peerKey();
        if (--m_perAddress[key] <= 0)
            m_perAddress.remove(key);
        m_hub.m_connections.fetch_sub(1);
    }

protected:
    void run() override
    {
        // Takes each new connection before Qt would queue it as a pending one.
        class Server : public QTcpServer
        {
        public:
            explicit Server(Worker &worker)
                : m_worker(worker)
            {
            }

        protected:
            void incomingConnection(qintptr descriptor) override { m_worker.accept(descriptor); }

        private:
            Worker &m_worker;
        };

        auto context = std::make_unique<QObject>();
        auto server = std::make_unique<Server>(*this);
        {
            const std::lock_guard lock(m_mutex);
            if (server->listen(m_address, m_port)) {
                m_port = server->serverPort();
                m_server = server.get();
                const std::lock_guard contextLock(m_hub.m_contextLock);
                m_hub.m_context = context.get();
            } else {
                m_error = QCoreApplication::translate("SocketListener",
                                                      "The application server cannot listen on %1 port %2: %3")
                              .arg(m_address.toString())
                              .arg(m_port)
                              .arg(server->errorString());
            }
            m_done = true;
        }
        m_ready.notify_all();
        if (!m_error.isEmpty())
            return;
        exec();
        {
            const std::lock_guard contextLock(m_hub.m_contextLock);
            m_hub.m_context = nullptr;
        }
        closeAll();
        m_server = nullptr;
        server.reset();
        // Connections closed just now are deleted with their deferred deletes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        context.reset();
    }

private:
    void accept(qintptr descriptor)
    {
        const int socket = int(descriptor);
        sockaddr_storage address{};
        socklen_t length = sizeof address;
        if (::getpeername(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0) {
            ::close(socket);
            return;
        }
        // The peer as QTcpSocket names it (an IPv4 client of a dual-stack listener stays IPv4-mapped).
        const QHostAddress peer(reinterpret_cast<const sockaddr *>(&address));
        const QString key = peer.toString();
        int &count = m_perAddress[key];
        if (count >= m_hub.m_maxPerAddress) {
            // Refused at once: the address holds its share of connections already.
            if (count == 0)
                m_perAddress.remove(key);
            ::close(socket);
            return;
        }
        ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
        const int on = 1;
        ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        ++count;
        m_hub.m_connections.fetch_add(1);
        auto *connection = new Connection(m_hub, ++m_nextId, socket, peer);
        m_open.insert(connection->id(), connection);
        connection->start(m_hub.m_factory(*connection), m_hub.m_firstTimeoutMs);
    }

    ConnectionHub &m_hub;
    QHostAddress m_address;
    quint16 m_port;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_done = false;
    QString m_error;
    QTcpServer *m_server = nullptr;
    QHash<quint64, Connection *> m_open;
    QHash<QString, int> m_perAddress;
    quint64 m_nextId = 0;
};

void ConnectionHub::Connection::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    m_writer->close();
    closeDescriptor();
    m_idle.stop();
    m_hub.m_worker->remove(this);
    if (m_protocol)
        m_protocol->closed();
    deleteLater();
}

// ---------------------------------------------------------------------------
// The hub

ConnectionHub::ConnectionHub(ProtocolFactory factory, int maxConnectionsPerAddress, int firstTimeoutMs)
    : m_factory(std::move(factory))
    , m_maxPerAddress(qMax(1, maxConnectionsPerAddress))
    , m_firstTimeoutMs(firstTimeoutMs)
{
}

ConnectionHub::~ConnectionHub()
{
    stop();
}

void ConnectionHub::listen(const QHostAddress &address, quint16 port)
{
    stop();
    // Set before the thread runs: its connections reach the hub through it at once.
    m_worker = std::make_unique<Worker>(*this, address, port);
    try {
        m_port = m_worker->startListening();
    } catch (...) {
        m_worker->wait();
        m_worker.reset();
        throw;
    }
}

void ConnectionHub::stopAccepting()
{
    if (m_worker)
        runAndWait([this] { m_worker->stopAccepting(); });
}

void ConnectionHub::closeAll()
{
    if (m_worker)
        runAndWait([this] { m_worker->closeAll(); });
}

void ConnectionHub::stop()
{
    if (!m_worker)
        return;
    stopAccepting();
    closeAll();
    m_worker->quit();
    m_worker->wait();
    m_worker.reset();
}

void ConnectionHub::post(quint64 id, std::function<void(HubConnection &)> task, int delayMs)
{
    std::function<void()> onConnection = [this, id, task = std::move(task)] {
        Connection *connection = m_worker ? m_worker->find(id) : nullptr;
        if (connection && !connection->finished())
            task(*connection);
    };
    if (delayMs <= 0) {
        post(std::move(onConnection));
        return;
    }
    post([this, delayMs, onConnection = std::move(onConnection)] {
        QTimer::singleShot(delayMs, m_context, onConnection);
    });
}

void ConnectionHub::repeat(int intervalMs, std::function<void()> task)
{
    post([this, intervalMs, task = std::move(task)] {
        auto *timer = new QTimer(m_context);
        QObject::connect(timer, &QTimer::timeout, m_context, task);
        timer->start(intervalMs);
    });
}

void ConnectionHub::post(std::function<void()> task)
{
    const std::lock_guard lock(m_contextLock);
    if (m_context)
        QMetaObject::invokeMethod(m_context, std::move(task), Qt::QueuedConnection);
}

void ConnectionHub::runAndWait(const std::function<void()> &task)
{
    QObject *context = nullptr;
    {
        // Not held while waiting: the task may post to the hub itself. The context lives until stop() ends the
        // thread, which only the hub's owner (the caller here) does.
        const std::lock_guard lock(m_contextLock);
        context = m_context;
    }
    if (context)
        QMetaObject::invokeMethod(context, task, Qt::BlockingQueuedConnection);
}
