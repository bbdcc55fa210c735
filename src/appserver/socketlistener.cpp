/*
 * Listens on a thread with its own Qt event loop and runs the handler for each accepted connection
 * on a further thread. The handler owns a duplicate of the descriptor, while the listener keeps
 * the original to shut the socket down from outside. A finished connection stays in m_connections
 * until the next accept or stop joins its thread and closes the original. m_lock guards that list,
 * and threads are waited for outside it.
 */
#include "appserver/socketlistener.h"

#include "platform/exception.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QThread>

#include <atomic>
#include <condition_variable>

#include <sys/socket.h>
#include <unistd.h>

struct SocketListener::Connection
{
    /// The accepted descriptor; the handler works on a duplicate, so this one stays valid for shutdown.
    int descriptor = -1;
    std::unique_ptr<QThread> thread;
    // Set by the connection's thread as its last step and read from other threads, hence atomic.
    std::atomic<bool> finished{false};
};

// Creates the QTcpServer inside run, because its notifications arrive through the event loop of
// the thread it lives in.
class SocketListener::AcceptThread : public QThread
{
public:
    AcceptThread(SocketListener &listener, const QHostAddress &address, quint16 port)
        : m_listener(listener)
        , m_address(address)
        , m_port(port)
    {
    }

    /// Starts the thread and waits until it listens or failed; answers the port or raises.
    quint16 startListening()
    {
        std::unique_lock lock(m_mutex);
        start();
        // The lock is held since before start, so run can report only once this wait releases it;
        // the predicate rules out spurious wake-ups.
        m_ready.wait(lock, [this] { return m_done; });
        if (!m_error.isEmpty())
            throw Exception(m_error);
        return m_port;
    }

protected:
    void run() override
    {
        // Takes each new connection's descriptor before Qt would wrap it in a socket of this thread.
        class Server : public QTcpServer
        {
        public:
            explicit Server(SocketListener &listener)
                : m_listener(listener)
            {
            }

        protected:
            void incomingConnection(qintptr descriptor) override { m_listener.accept(descriptor); }

        private:
            SocketListener &m_listener;
        };

        Server server(m_listener);
        {
            const std::lock_guard lock(m_mutex);
            if (server.listen(m_address, m_port))
                m_port = server.serverPort();
            else
                m_error = QCoreApplication::translate("SocketListener",
                                                      "The application server cannot listen on %1 port %2: %3")
                              .arg(m_address.toString())
                              .arg(m_port)
                              .arg(server.errorString());
            m_done = true;
        }
        m_ready.notify_all();
        // After a failed listen run returns at once, which lets the wait in SocketListener::listen
        // end.
        if (m_error.isEmpty())
            exec();
    }

private:
    SocketListener &m_listener;
    QHostAddress m_address;
    quint16 m_port;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    bool m_done = false;
    QString m_error;
};

SocketListener::SocketListener(Handler handler)
    : m_handler(std::move(handler))
{
}

SocketListener::~SocketListener()
{
    stop();
}

void SocketListener::listen(const QHostAddress &address, quint16 port)
{
    stop();
    auto thread = std::make_unique<AcceptThread>(*this, address, port);
    try {
        m_port = thread->startListening();
    } catch (...) {
        // Destroying a QThread that still runs aborts the program, so run may finish first.
        thread->wait();
        throw;
    }
    m_acceptThread = std::move(thread);
}

void SocketListener::accept(qintptr descriptor)
{
    reapFinished();
    auto connection = std::make_shared<Connection>();
    connection->descriptor = int(descriptor);
    // The handler's socket closes its own descriptor, after which the system may reuse that
    // number; shutdown therefore needs one that only the listener closes.
    const int own = ::dup(int(descriptor));
    if (own < 0) {
        ::close(int(descriptor));
        return;
    }
    // A captured shared_ptr would make the Connection and its thread own each other. The raw
    // pointer stays valid because both reapFinished and stop wait for the thread before dropping
    // the Connection.
    Connection *raw = connection.get();
    connection->thread.reset(QThread::create([this, own, raw] {
        try {
            m_handler(own);
        } catch (...) {
            // A handler's failure ends its own connection only.
        }
        raw->finished.store(true);
    }));
    const std::lock_guard lock(m_lock);
    m_connections.append(connection);
    connection->thread->start();
}

void SocketListener::reapFinished()
{
    QList<std::shared_ptr<Connection>> done;
    {
        const std::lock_guard lock(m_lock);
        // Runs backwards because takeAt(i) shifts only later elements, which were already checked.
        for (qsizetype i = m_connections.size() - 1; i >= 0; --i) {
            if (m_connections.at(i)->finished.load())
                done << m_connections.takeAt(i);
        }
    }
    for (const auto &connection : done) {
        // The flag is set just before the thread ends, so this wait is short.
        connection->thread->wait();
        ::close(connection->descriptor);
    }
}

void SocketListener::dropConnections()
{
    const std::lock_guard lock(m_lock);
    // shutdown acts on the socket itself and so reaches the handler's duplicate, where close would
    // only give up this descriptor. Entries stay listed for reaping.
    for (const auto &connection : m_connections)
        ::shutdown(connection->descriptor, SHUT_RDWR);
}

int SocketListener::connectionCount() const
{
    const std::lock_guard lock(m_lock);
    int running = 0;
    // Finished entries may still be listed: three entries with one finished count as 2.
    for (const auto &connection : m_connections)
        running += connection->finished.load() ? 0 : 1;
    return running;
}

void SocketListener::stop()
{
    // Accepting ends first, so no connection can join the list after the swap below.
    if (m_acceptThread) {
        m_acceptThread->quit();
        m_acceptThread->wait();
        m_acceptThread.reset();
    }
    dropConnections();
    QList<std::shared_ptr<Connection>> all;
    {
        const std::lock_guard lock(m_lock);
        // Emptied under the lock but waited for without it, so a handler calling connectionCount
        // meanwhile cannot block the wait.
        all.swap(m_connections);
    }
    for (const auto &connection : all) {
        connection->thread->wait();
        ::close(connection->descriptor);
    }
}
