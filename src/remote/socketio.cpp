#include "remote/socketio.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>

namespace SocketIo {

namespace {

/// What one receive asks for; the buffer grows by what came.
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
    const qsizetype before = into.size();
    for (;;) {
        const qsizetype at = into.size();
        const qsizetype step = limit > 0 ? qMin(ReceiveStepBytes, limit - (at - before)) : ReceiveStepBytes;
        into.resize(at + step);
        const ssize_t got = ::recv(descriptor, into.data() + at, size_t(step), MSG_DONTWAIT);
        into.resize(at + (got > 0 ? got : 0));
        if (got > 0) {
            if (limit > 0 && into.size() - before >= limit)
                return Received::Data;
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        const bool drained = got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
        if (into.size() > before)
            return Received::Data;
        return drained ? Received::Empty : Received::Closed;
    }
}

} // namespace SocketIo
