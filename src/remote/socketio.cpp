#include "remote/socketio.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace SocketIo {

namespace {

/// What one receive asks for at most.
constexpr qsizetype ReceiveStepBytes = 64 * 1024;

} // namespace

Sent sendSome(int descriptor, const char *data, qsizetype size)
{
    Sent result;
    while (result.bytes < size) {
        const ssize_t sent =
            ::send(descriptor, data + result.bytes, size_t(size - result.bytes), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            result.bytes += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        result.failed = !(sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK));
        break;
    }
    return result;
}

Received recvAvailable(int descriptor, QByteArray &into, int timeoutMs, qsizetype limit)
{
    pollfd waiting{descriptor, POLLIN | POLLRDHUP, 0};
    int ready = 0;
    do {
        ready = ::poll(&waiting, 1, timeoutMs < 0 ? -1 : timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready == 0)
        return Received::TimedOut;
    if (ready < 0)
        return Received::Closed;
    // Read through a chunk on the stack: growing `into` by a whole chunk per read would allocate and free it
    // for every small frame.
    char chunk[ReceiveStepBytes];
    qsizetype taken = 0;
    for (;;) {
        const qsizetype step = limit > 0 ? qMin(ReceiveStepBytes, limit - taken) : ReceiveStepBytes;
        const ssize_t got = ::recv(descriptor, chunk, size_t(step), MSG_DONTWAIT);
        if (got > 0) {
            into.append(chunk, got);
            taken += got;
            // A read that took less than it asked for emptied the socket: asking again would only answer EAGAIN.
            if (got < step || (limit > 0 && taken >= limit))
                return Received::Data;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        if (taken > 0)
            return Received::Data;
        return got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) ? Received::Empty : Received::Closed;
    }
}

} // namespace SocketIo
