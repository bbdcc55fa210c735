#include "appserver/connectionhub.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QHostAddress>
#include <QTcpSocket>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

constexpr int HubWaitMs = 15000;

/// What the hub told the connections' protocols, shared with the test's thread.
struct HubEvents
{
    std::mutex lock;
    std::condition_variable changed;
    int received = 0;
    int closed = 0;
    quint64 lastId = 0;
    std::shared_ptr<SocketWriter> lastWriter;

    /// Waits (bounded) until `condition` holds.
    template <typename Condition>
    bool waitFor(Condition condition)
    {
        std::unique_lock held(lock);
        return changed.wait_for(held, std::chrono::milliseconds(HubWaitMs), [&] { return condition(*this); });
    }
};

/// Takes what arrives as a call that then runs elsewhere: the hub stops reading until the call gives it back.
class CallRunningProtocol final : public ConnectionProtocol
{
public:
    CallRunningProtocol(HubConnection &connection, HubEvents &events)
        : m_connection(connection)
        , m_events(events)
    {
    }

    void received(QByteArray &buffer) override
    {
        buffer.clear();
        m_connection.setReading(false);
        {
            const std::lock_guard held(m_events.lock);
            ++m_events.received;
            m_events.lastId = m_connection.id();
            m_events.lastWriter = m_connection.writer();
        }
        m_events.changed.notify_all();
    }

    void closed() override
    {
        {
            const std::lock_guard held(m_events.lock);
            ++m_events.closed;
        }
        m_events.changed.notify_all();
    }

private:
    HubConnection &m_connection;
    HubEvents &m_events;
};

class ConnectionHubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        hub.listen(QHostAddress(QHostAddress::LocalHost), 0);
    }

    void connect(QTcpSocket &socket)
    {
        socket.connectToHost(QHostAddress(QHostAddress::LocalHost), hub.port());
        ASSERT_TRUE(socket.waitForConnected(HubWaitMs));
    }

    HubEvents events;
    // One connection per address: a connection the hub failed to see close would keep the next one out.
    ConnectionHub hub{[this](HubConnection &connection) {
                          return std::make_unique<CallRunningProtocol>(connection, events);
                      },
                      1, 0};
};

TEST_F(ConnectionHubTest, APeerClosingWhileItsCallRunsIsSeenAtOnceAndItsReconnectIsServed)
{
    QTcpSocket first;
    ASSERT_NO_FATAL_FAILURE(connect(first));
    first.write("call");
    ASSERT_TRUE(first.waitForBytesWritten(HubWaitMs));
    ASSERT_TRUE(events.waitFor([](const HubEvents &e) { return e.received == 1; }));

    // The call still runs (the hub does not read), yet the close ends the connection now.
    first.close();
    ASSERT_TRUE(events.waitFor([](const HubEvents &e) { return e.closed == 1; }));
    EXPECT_EQ(hub.connectionCount(), 0);

    QTcpSocket second;
    ASSERT_NO_FATAL_FAILURE(connect(second));
    second.write("call");
    ASSERT_TRUE(second.waitForBytesWritten(HubWaitMs));
    EXPECT_TRUE(events.waitFor([](const HubEvents &e) { return e.received == 2; }));
}

TEST_F(ConnectionHubTest, ADirectSendTheSocketTakesInPartIsFinishedByTheHubsNextWriteInOrder)
{
    QTcpSocket client;
    ASSERT_NO_FATAL_FAILURE(connect(client));
    client.write("call");
    ASSERT_TRUE(client.waitForBytesWritten(HubWaitMs));
    ASSERT_TRUE(events.waitFor([](const HubEvents &e) { return e.received == 1; }));

    // Far more than a loopback socket holds for a client that does not read yet.
    QByteArray answer(32 * 1024 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < answer.size(); ++i)
        answer[i] = char('a' + i % 23);
    std::shared_ptr<SocketWriter> writer;
    quint64 id = 0;
    {
        const std::lock_guard held(events.lock);
        writer = events.lastWriter;
        id = events.lastId;
    }
    EXPECT_EQ(writer->sendNow(answer), SocketWriter::SendResult::Part);
    // Nothing overtakes the rest that waits.
    EXPECT_EQ(writer->sendNow("next"), SocketWriter::SendResult::None);
    hub.post(id, [](HubConnection &connection) { connection.write("next"); });

    QByteArray got;
    const QDeadlineTimer deadline(HubWaitMs);
    while (got.size() < answer.size() + 4 && !deadline.hasExpired()) {
        if (client.bytesAvailable() > 0 || client.waitForReadyRead(int(deadline.remainingTime())))
            got += client.readAll();
    }
    ASSERT_EQ(got.size(), answer.size() + 4);
    EXPECT_TRUE(got.first(answer.size()) == answer);
    EXPECT_EQ(got.sliced(answer.size()), QByteArray("next"));
}

} // namespace
