#include "appserver/connectionhub.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QHash>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QTimer>

#include <condition_variable>

#include <cerrno>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// How much one read takes off a socket: a protocol sees a too large message's length before its body is in.
constexpr qint64 ReadChunkBytes = 64 * 1024;
/// How long a connection closing after its last answer may take to let the peer read it.
constexpr int CloseAfterWriteMs = 5000;

} // namespace

// ---------------------------------------------------------------------------
// Direct writes

SocketWriter::SocketWriter(int descriptor)
    : m_descriptor(descriptor >= 0 ? ::dup(descriptor) : -1)
{
}

SocketWriter::~SocketWriter()
{
    close();
}

bool SocketWriter::sendNow(const QByteArray &bytes)
{
    const std::lock_guard lock(m_lock);
    if (m_descriptor < 0 || m_hubPending || !m_owed.isEmpty())
        return false;
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t sent =
            ::send(m_descriptor, bytes.constData() + done, size_t(bytes.size() - done), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            done += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (done == 0)
            return false; // the socket takes nothing now (or failed): the hub writes it and sees why
        break;
    }
    if (done < bytes.size())
        m_owed = bytes.mid(done);
    return true;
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
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
    m_owed.clear();
}

// ---------------------------------------------------------------------------
// One connection

class ConnectionHub::Connection final : public QObject, public HubConnection
{
public:
    Connection(ConnectionHub &hub, quint64 id, QTcpSocket *socket)
        : m_hub(hub)
        , m_id(id)
        , m_peer(socket->peerAddress())
        , m_socket(socket)
        , m_writer(std::make_shared<SocketWriter>(int(socket->socketDescriptor())))
    {
        m_socket->setParent(this);
        m_socket->setReadBufferSize(4 * ReadChunkBytes);
        m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
        m_idle.setSingleShot(true);
        QObject::connect(&m_idle, &QTimer::timeout, this, [this] { abort(); });
        QObject::connect(m_socket, &QTcpSocket::readyRead, this, [this] { readAvailable(); });
        QObject::connect(m_socket, &QTcpSocket::bytesWritten, this,
                         [this] { m_writer->setHubPending(m_socket->bytesToWrite() > 0); });
        QObject::connect(m_socket, &QTcpSocket::disconnected, this, [this] { finish(); });
        QObject::connect(m_socket, &QTcpSocket::errorOccurred, this, [this] {
            if (m_socket->state() != QAbstractSocket::ConnectedState)
                finish();
        });
    }

    void start(std::unique_ptr<ConnectionProtocol> protocol, int idleTimeoutMs)
    {
        m_protocol = std::move(protocol);
        setIdleTimeout(idleTimeoutMs);
        if (m_socket->bytesAvailable() > 0)
            readAvailable();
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
        // The socket's signals may come back here (or close it) while it writes: the writer is not held meanwhile.
        const QByteArray all = m_writer->beginHubWrite() + bytes;
        if (all.isEmpty()) {
            m_writer->setHubPending(m_socket->bytesToWrite() > 0);
            return;
        }
        m_socket->write(all);
        // Sent now rather than on the loop's next turn: the client waits for it.
        m_socket->flush();
        m_writer->setHubPending(m_socket->bytesToWrite() > 0);
    }

    std::shared_ptr<SocketWriter> writer() const override { return m_writer; }

    void closeAfterWrite() override
    {
        if (m_finished || m_closing)
            return;
        m_closing = true;
        // What a call thread would send now goes nowhere: the connection closes after what it holds.
        write({});
        m_writer->close();
        m_idle.start(CloseAfterWriteMs);
        m_socket->disconnectFromHost();
        if (m_socket->state() == QAbstractSocket::UnconnectedState)
            finish();
    }

    void abort() override
    {
        if (m_finished)
            return;
        m_writer->close();
        m_socket->abort();
        finish();
    }

    void setIdleTimeout(int ms) override
    {
        if (m_closing || m_finished)
            return;
        m_idleMs = ms;
        if (ms > 0)
            m_idle.start(ms);
        else
            m_idle.stop();
    }

private:
    void readAvailable()
    {
        if (m_finished || !m_protocol)
            return;
        if (m_closing) {
            m_socket->readAll();
            return;
        }
        if (m_idleMs > 0)
            m_idle.start(m_idleMs);
        for (;;) {
            // Read straight behind what the protocol left, no larger than what is there.
            const qint64 available = qMin(m_socket->bytesAvailable(), ReadChunkBytes);
            if (available <= 0)
                return;
            const qsizetype kept = m_buffer.size();
            m_buffer.resize(kept + available);
            const qint64 got = m_socket->read(m_buffer.data() + kept, available);
            m_buffer.resize(kept + qMax<qint64>(0, got));
            if (got <= 0)
                return;
            m_protocol->received(m_buffer);
            if (m_finished || m_closing)
                return;
        }
    }

    void finish();

    ConnectionHub &m_hub;
    quint64 m_id;
    QHostAddress m_peer;
    QTcpSocket *m_socket;
    std::shared_ptr<SocketWriter> m_writer;
    QTimer m_idle;
    int m_idleMs = 0;
    std::unique_ptr<ConnectionProtocol> m_protocol;
    QByteArray m_buffer;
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
        auto *socket = new QTcpSocket;
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        const QString key = socket->peerAddress().toString();
        int &count = m_perAddress[key];
        if (count >= m_hub.m_maxPerAddress) {
            // Refused at once: the address holds its share of connections already.
            if (count == 0)
                m_perAddress.remove(key);
            socket->abort();
            delete socket;
            return;
        }
        ++count;
        m_hub.m_connections.fetch_add(1);
        auto *connection = new Connection(m_hub, ++m_nextId, socket);
        m_open.insert(connection->id(), connection);
        connection->start(m_hub.m_factory(*connection), m_hub.m_idleTimeoutMs);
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
    m_idle.stop();
    m_hub.m_worker->remove(this);
    if (m_protocol)
        m_protocol->closed();
    deleteLater();
}

// ---------------------------------------------------------------------------
// The hub

ConnectionHub::ConnectionHub(ProtocolFactory factory, int maxConnectionsPerAddress, int idleTimeoutMs)
    : m_factory(std::move(factory))
    , m_maxPerAddress(qMax(1, maxConnectionsPerAddress))
    , m_idleTimeoutMs(idleTimeoutMs)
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
