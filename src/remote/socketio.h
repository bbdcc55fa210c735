#pragma once

#include <QByteArray>

/**
 * Non-blocking reads and writes on a connected socket's descriptor, shared
 * by the client connection and the application server: both read and write
 * the channel's descriptor directly where a Qt socket would wait for its
 * event loop.
 */
namespace SocketIo {

struct Sent
{
    qsizetype bytes = 0; // how many of the bytes the socket took
    bool failed = false; // the socket failed (not merely full); errno says why
};

/// Sends as much of `size` bytes at `data` as the socket takes now, without waiting.
Sent sendSome(int descriptor, const char *data, qsizetype size);

enum class Received {
    Data, // bytes were appended
    TimedOut, // nothing came within the wait
    Empty, // woken, yet nothing was there to take
    Closed, // the peer closed or the socket failed, and nothing came before
};

/**
 * Waits up to `timeoutMs` milliseconds (negative: without end) for bytes,
 * then appends to `into` all the socket holds now; with a `limit` above 0 at
 * most that many, so a peer that sends without pause cannot make one read
 * grow without end. What arrived before a close is answered as Data; the
 * close comes with the next read.
 */
Received recvAvailable(int descriptor, QByteArray &into, int timeoutMs, qsizetype limit = -1);

} // namespace SocketIo
