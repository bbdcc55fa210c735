/*
 * Exercises partial sends and draining reads over a real TCP connection on the loopback interface.
 * One thread plays both ends: it overfills the client's side, empties the server's side, then
 * closes one direction and sends back the other way. The steps build on each other, since the
 * timeout and close checks need a fully drained socket.
 */
#include "remote/socketio.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

/// Both ends of one TCP connection on 127.0.0.1.
struct LoopbackPair
{
    // -1 marks an end that was not opened, which the destructor skips. An accepted server end
    // implies a connected client, so the test asserts only that one.
    int client = -1;
    int server = -1;

    LoopbackPair()
    {
        const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
        // The port stays zero, so the system picks a free one and getsockname below reads it back
        // for connect.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr *>(&address), length) == 0 && ::listen(listener, 1) == 0
            && ::getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) == 0) {
            client = ::socket(AF_INET, SOCK_STREAM, 0);
            // The listen backlog completes the connection before accept runs, so no second thread
            // is needed.
            if (::connect(client, reinterpret_cast<sockaddr *>(&address), length) == 0)
                server = ::accept(listener, nullptr, nullptr);
        }
        ::close(listener);
    }
    ~LoopbackPair()
    {
        if (client >= 0)
            ::close(client);
        if (server >= 0)
            ::close(server);
    }
};

TEST(SocketIo, SendsWhatTheSocketTakesAndReadsAllItHoldsAtOnceThenTheClose)
{
    LoopbackPair pair;
    ASSERT_GE(pair.server, 0);
    // 32 MiB is meant to exceed what the socket buffers take, so the send has to stop partway.
    QByteArray data(32 * 1024 * 1024, Qt::Uninitialized);
    // A period of 251 does not line up with power-of-two block sizes, so a lost or shifted block
    // shows in the comparison.
    for (qsizetype i = 0; i < data.size(); ++i)
        data[i] = char(i % 251);

    // A peer that does not read takes only part, and that is no failure.
    const SocketIo::Sent sent = SocketIo::sendSome(pair.client, data.constData(), data.size());
    EXPECT_FALSE(sent.failed);
    ASSERT_GT(sent.bytes, 64 * 1024);
    ASSERT_LT(sent.bytes, data.size());

    // FIONREAD tells how many bytes are already queued; more may arrive before the read, hence the
    // "at least" below.
    int waiting = 0;
    ASSERT_EQ(::ioctl(pair.server, FIONREAD, &waiting), 0);
    QByteArray got;
    ASSERT_EQ(SocketIo::recvAvailable(pair.server, got, 1000), SocketIo::Received::Data);
    EXPECT_GE(got.size(), waiting) << "one read takes all the socket holds";
    // recvAvailable appends to got. The cap on reads keeps a stalled transfer from looping
    // forever.
    for (int reads = 0; got.size() < sent.bytes && reads < 100'000; ++reads)
        ASSERT_EQ(SocketIo::recvAvailable(pair.server, got, 1000), SocketIo::Received::Data);
    ASSERT_EQ(got.size(), sent.bytes);
    EXPECT_TRUE(got == data.first(sent.bytes));

    // With everything drained and the peer still open, a zero timeout reports TimedOut, not
    // Closed.
    EXPECT_EQ(SocketIo::recvAvailable(pair.server, got, 0), SocketIo::Received::TimedOut);
    ::shutdown(pair.client, SHUT_WR);
    // Only the client's sending direction is shut, so the server can still send to it below.
    EXPECT_EQ(SocketIo::recvAvailable(pair.server, got, 1000), SocketIo::Received::Closed);
    EXPECT_EQ(got.size(), sent.bytes);

    // A limit ends one read early; the rest stays for the next.
    ASSERT_EQ(SocketIo::sendSome(pair.server, data.constData(), 30'000).bytes, 30'000);
    QByteArray limited;
    ASSERT_EQ(SocketIo::recvAvailable(pair.client, limited, 1000, 1000), SocketIo::Received::Data);
    EXPECT_EQ(limited.size(), 1000);
    // Any result other than Data also ends the loop, and the comparison below then fails on the
    // missing bytes.
    while (limited.size() < 30'000 && SocketIo::recvAvailable(pair.client, limited, 1000) == SocketIo::Received::Data) {
    }
    EXPECT_TRUE(limited == data.first(30'000));
}

} // namespace
