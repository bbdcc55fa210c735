#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <mutex>

/**
 * Slows repeated failed logins from one address: after a failure, the next
 * attempt from that address waits a delay that doubles with each further
 * failure (up to a ceiling), and attempts arriving together are spaced by it.
 * An address's failures are forgotten some minutes after its last one. The
 * caller defers the attempt by the answer of admit() (a timer, no thread
 * waits). Safe from any thread; bounded in the addresses it keeps.
 */
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;

    /// Addresses kept at most; when full, the longest quiet go first.
    static constexpr int MaxAddresses = 10000;

    LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs = 15 * 60 * 1000);

    /// Milliseconds until a login attempt from `address` may run (0: now); the attempt takes that turn.
    int admit(const QHostAddress &address);
    /// The attempt from `address` was refused.
    void failed(const QHostAddress &address);
    /// Failures of `address` still remembered.
    int failures(const QHostAddress &address) const;

private:
    struct Entry
    {
        int failures = 0;
        Clock::time_point nextTurn;
        Clock::time_point lastFailure;
    };

    std::chrono::milliseconds delayAfter(int failures) const;
    /// The entry of `key`, forgotten first when its failures are old.
    Entry &entryOf(const QString &key, Clock::time_point now);

    int m_firstDelayMs;
    int m_maxDelayMs;
    std::chrono::milliseconds m_forgetAfter;
    mutable std::mutex m_lock;
    QHash<QString, Entry> m_entries;
};
