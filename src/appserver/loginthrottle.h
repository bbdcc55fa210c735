#pragma once

#include <QHash>
#include <QHostAddress>
#include <QString>

#include <chrono>
#include <memory>
#include <mutex>

/**
 * Spaces failed logins, per address and per login name, and nothing else: a
 * login runs at once and a correct one is answered at once. A refusal is
 * answered at its turn: the first of an address or name at once, each further
 * one a delay after the turn before it, the delay doubling with each failure
 * up to a ceiling. Refusals waiting for their turn bound what runs next: while
 * an address holds HeldPerAddress of them, or a name one, a new attempt of it
 * waits until the earliest has been answered. A client that sends attempts on
 * many connections at once therefore gets one burst, after which its guesses
 * run at the pace of its refusals, while an office behind one address logs in
 * together. Failures are forgotten some minutes after the last one; a correct
 * login forgets those of its name (not those of its address). The caller
 * defers an attempt or a refusal by the wait answered (a timer, no thread
 * waits). Safe from any thread; bounded in the keys it keeps.
 */
class LoginThrottle
{
public:
    using Clock = std::chrono::steady_clock;
    class Attempt;

    /// Addresses and names kept at most; when full, the longest quiet go first.
    static constexpr int MaxKeys = 20000;
    /// Refusals of one address waiting for their turn beyond which its next attempt waits. Whatever the bound,
    /// guesses then run one per turn; it only lets an office's mistyped logins queue without holding its
    /// correct ones back.
    static constexpr int HeldPerAddress = 64;
    /// The same for one login name.
    static constexpr int HeldPerName = 1;

    /// An attempt admitted now (`attempt`), or the milliseconds after which to ask again.
    struct Turn
    {
        /// Milliseconds until the attempt may be admitted (0: it is, `attempt` is set).
        int waitMs = 0;
        std::shared_ptr<Attempt> attempt;
    };

    LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs = 15 * 60 * 1000);

    /**
     * Admits a login attempt of `name` (on the database `alias`; any letter case) from `address`, unless the
     * refusals of either waiting for their turn hold it back: then nothing is admitted and the caller asks
     * again after the wait answered.
     */
    Turn admit(const QHostAddress &address, const QString &alias, const QString &name);
    /// Failures of `address` still remembered.
    int failures(const QHostAddress &address) const;
    /// Admissions answered with a wait since the throttle was made.
    quint64 attemptsHeldBack() const;

private:
    struct State;
    std::shared_ptr<State> m_state; // shared with the attempts, which may outlive the throttle
};

/**
 * One login attempt of LoginThrottle::admit(). Refused (failed()), it counts
 * as a failure of its address and name; a correct login (succeeded()) forgets
 * its name's failures. Only its first outcome counts.
 */
class LoginThrottle::Attempt
{
public:
    Attempt(std::shared_ptr<State> state, QString addressKey, QString nameKey);
    Attempt(const Attempt &) = delete;
    Attempt &operator=(const Attempt &) = delete;

    /// The attempt was refused: answers the milliseconds its refusal waits for its turn (0: answered now).
    int failed();
    /// The attempt logged in.
    void succeeded();

private:
    std::shared_ptr<State> m_state;
    QString m_addressKey;
    QString m_nameKey;
    bool m_ended = false;
};
