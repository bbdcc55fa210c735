#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

/**
 * Slows repeated failed logins from one address: after a failure, the next
 * attempt from that address waits a delay that doubles with each further
 * failure (up to a ceiling), and attempts arriving together are spaced by it.
 * An attempt counts as a failure from the moment it is admitted until it is
 * known to have succeeded, so a burst of attempts sent at once is spaced as
 * if each before it had failed. An address's failures are forgotten some
 * minutes after its last one. The caller defers the attempt by the wait of
 * admit() (a timer, no thread waits). Safe from any thread; bounded in the
 * addresses it keeps.
 */
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    class Attempt;

    /// Addresses kept at most; when full, the longest quiet go first.
    static constexpr int MaxAddresses = 10000;

    /// An admitted attempt and when it may run.
    struct Turn
    {
        /// Milliseconds until the attempt may run (0: now).
        int waitMs = 0;
        std::shared_ptr<Attempt> attempt;
    };

    LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs = 15 * 60 * 1000);

    /// Admits a login attempt from `address`: it takes the next turn of the address.
    Turn admit(const QHostAddress &address);
    /// Failures of `address` still remembered.
    int failures(const QHostAddress &address) const;

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the attempts, which may outlive the throttle
};

/**
 * One login attempt of LoginThrottle::admit(). Refused, it adds a failure to
 * its address (failed()); otherwise (it succeeded, or never ran) it stops
 * counting once its last holder lets go of it.
 */
class LoginThrottle::Attempt
{
public:
    Attempt(std::shared_ptr<State> state, QString address);
    ~Attempt();
    Attempt(const Attempt &) = delete;
    Attempt &operator=(const Attempt &) = delete;

    /// The attempt was refused.
    void failed();

private:
    std::shared_ptr<State> m_state;
    QString m_address;
    bool m_ended = false;
};
