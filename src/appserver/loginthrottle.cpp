#include "appserver/loginthrottle.h"

#include <algorithm>

struct LoginThrottle::State
{
    struct Entry
    {
        int failures = 0;
        int running = 0; // admitted attempts not ended yet, each counted as a failure
        Clock::time_point nextTurn;
        Clock::time_point lastFailure;
    };

    State(int firstDelayMs, int maxDelayMs, int forgetAfterMs)
        : firstDelayMs(qMax(0, firstDelayMs))
        , maxDelayMs(qMax(this->firstDelayMs, maxDelayMs))
        , forgetAfter(forgetAfterMs)
    {
    }

    std::chrono::milliseconds delayAfter(int count) const
    {
        if (count <= 0 || firstDelayMs == 0)
            return std::chrono::milliseconds(0);
        qint64 delay = firstDelayMs;
        for (int i = 1; i < count && delay < maxDelayMs; ++i)
            delay *= 2;
        return std::chrono::milliseconds(std::min<qint64>(delay, maxDelayMs));
    }

    /// The entry of `key`, its failures forgotten first when they are old.
    Entry &entryOf(const QString &key, Clock::time_point now)
    {
        auto found = entries.find(key);
        if (found != entries.end()) {
            if (found->failures > 0 && now - found->lastFailure > forgetAfter)
                found->failures = 0;
            return *found;
        }
        if (entries.size() >= MaxAddresses) {
            entries.removeIf([&](const QHash<QString, Entry>::iterator &entry) {
                return entry->running == 0 && entry->nextTurn <= now && now - entry->lastFailure > forgetAfter;
            });
            while (entries.size() >= MaxAddresses) {
                auto oldest = std::min_element(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
                    return a.lastFailure < b.lastFailure;
                });
                entries.erase(oldest);
            }
        }
        return entries[key];
    }

    /// An attempt from `key` ended, refused or not.
    void ended(const QString &key, bool refused)
    {
        const Clock::time_point now = Clock::now();
        const std::lock_guard held(lock);
        Entry &entry = entryOf(key, now);
        entry.running = qMax(0, entry.running - 1);
        if (refused) {
            ++entry.failures;
            entry.lastFailure = now;
            entry.nextTurn = std::max(entry.nextTurn, now + delayAfter(entry.failures + entry.running));
        } else if (entry.failures == 0 && entry.running == 0) {
            // Nothing failed and nothing runs: the next attempt need not wait for the turn this one held.
            entry.nextTurn = now;
        }
    }

    const int firstDelayMs;
    const int maxDelayMs;
    const std::chrono::milliseconds forgetAfter;
    mutable std::mutex lock;
    QHash<QString, Entry> entries;
};

LoginThrottle::LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs)
    : m_state(std::make_shared<State>(firstDelayMs, maxDelayMs, forgetAfterMs))
{
}

LoginThrottle::Turn LoginThrottle::admit(const QHostAddress &address)
{
    const QString key = address.toString();
    const Clock::time_point now = Clock::now();
    Turn turn;
    {
        const std::lock_guard held(m_state->lock);
        State::Entry &entry = m_state->entryOf(key, now);
        const Clock::time_point runsAt = std::max(now, entry.nextTurn);
        ++entry.running;
        entry.nextTurn = runsAt + m_state->delayAfter(entry.failures + entry.running);
        turn.waitMs = int(std::chrono::duration_cast<std::chrono::milliseconds>(runsAt - now).count());
    }
    turn.attempt = std::make_shared<Attempt>(m_state, key);
    return turn;
}

int LoginThrottle::failures(const QHostAddress &address) const
{
    const std::lock_guard held(m_state->lock);
    const auto found = m_state->entries.constFind(address.toString());
    return found == m_state->entries.cend() ? 0 : found->failures;
}

LoginThrottle::Attempt::Attempt(std::shared_ptr<State> state, QString address)
    : m_state(std::move(state))
    , m_address(std::move(address))
{
}

LoginThrottle::Attempt::~Attempt()
{
    if (!m_ended)
        m_state->ended(m_address, false);
}

void LoginThrottle::Attempt::failed()
{
    if (m_ended)
        return;
    m_ended = true;
    m_state->ended(m_address, true);
}
