#include "appserver/loginthrottle.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <limits>

namespace {

using Clock = LoginThrottle::Clock;

QString addressKey(const QHostAddress &address)
{
    return u'@' + address.toString();
}

QString nameKey(const QString &alias, const QString &name)
{
    return alias.trimmed().toUpper() + u'/' + name.trimmed().toUpper();
}

/// Whole milliseconds from `now` to `then`, rounded up, so that a wait never ends a little early.
int msUntil(Clock::time_point then, Clock::time_point now)
{
    if (then <= now)
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(then - now).count();
    return int(std::min<qint64>(ms, std::numeric_limits<int>::max()));
}

} // namespace

struct LoginThrottle::State
{
    struct Entry
    {
        int failures = 0;
        Clock::time_point lastFailure;
        /// The earliest turn of the next refusal.
        Clock::time_point nextTurn;
        /// The turns of the refusals not answered yet, earliest first.
        std::deque<Clock::time_point> held;

        void dropAnswered(Clock::time_point now)
        {
            while (!held.empty() && held.front() <= now)
                held.pop_front();
        }

        /// When fewer than `bound` refusals wait: now, or the turn of the one whose answer brings it there.
        Clock::time_point freeAt(int bound, Clock::time_point now) const
        {
            const qsizetype waiting = qsizetype(held.size());
            return waiting < bound ? now : held[size_t(waiting - bound)];
        }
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

    /// Forgets the failures of `entry` when its last one is old.
    void forgetOld(Entry &entry, Clock::time_point now) const
    {
        if (entry.failures > 0 && now - entry.lastFailure > forgetAfter)
            entry.failures = 0;
        entry.dropAnswered(now);
    }

    /// The entry of `key` when there is one, its old failures forgotten.
    Entry *find(const QString &key, Clock::time_point now)
    {
        const auto found = entries.find(key);
        if (found == entries.end())
            return nullptr;
        forgetOld(*found, now);
        return &*found;
    }

    /// The entry of `key`, made when there is none.
    Entry &entryOf(const QString &key, Clock::time_point now)
    {
        if (Entry *entry = find(key, now))
            return *entry;
        if (entries.size() >= MaxKeys) {
            entries.removeIf([&](const QHash<QString, Entry>::iterator &entry) {
                entry->dropAnswered(now);
                return entry->held.empty() && now - entry->lastFailure > forgetAfter;
            });
            while (entries.size() >= MaxKeys) {
                auto oldest = std::min_element(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
                    return a.lastFailure < b.lastFailure;
                });
                entries.erase(oldest);
            }
        }
        return entries[key];
    }

    /// When an attempt of `address` and `name` may run: now, unless refusals of either wait for their turn.
    Clock::time_point runsAt(const QString &address, const QString &name, Clock::time_point now)
    {
        Clock::time_point at = now;
        if (const Entry *entry = find(address, now))
            at = std::max(at, entry->freeAt(HeldPerAddress, now));
        if (const Entry *entry = find(name, now))
            at = std::max(at, entry->freeAt(HeldPerName, now));
        return at;
    }

    /// A refusal of `address` and `name`: its turn, which spaces the next refusal of both.
    Clock::time_point refused(const QString &address, const QString &name, Clock::time_point now)
    {
        // Both made before either is held: making one may move or evict the other.
        entryOf(name, now);
        entryOf(address, now);
        Entry &byName = entries[name];
        Entry &byAddress = *entries.find(address);
        const Clock::time_point turn = std::max({now, byAddress.nextTurn, byName.nextTurn});
        for (Entry *entry : {&byAddress, &byName}) {
            ++entry->failures;
            entry->lastFailure = now;
            entry->nextTurn = std::max(entry->nextTurn, turn + delayAfter(entry->failures));
            if (turn > now)
                entry->held.push_back(turn);
        }
        return turn;
    }

    const int firstDelayMs;
    const int maxDelayMs;
    const std::chrono::milliseconds forgetAfter;
    mutable std::mutex lock;
    QHash<QString, Entry> entries;
    std::atomic<quint64> heldBack{0};
};

LoginThrottle::LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs)
    : m_state(std::make_shared<State>(firstDelayMs, maxDelayMs, forgetAfterMs))
{
}

LoginThrottle::Turn LoginThrottle::admit(const QHostAddress &address, const QString &alias, const QString &name)
{
    const QString byAddress = addressKey(address);
    const QString byName = nameKey(alias, name);
    const Clock::time_point now = Clock::now();
    Turn turn;
    {
        const std::lock_guard held(m_state->lock);
        turn.waitMs = msUntil(m_state->runsAt(byAddress, byName, now), now);
    }
    if (turn.waitMs > 0)
        m_state->heldBack.fetch_add(1);
    else
        turn.attempt = std::make_shared<Attempt>(m_state, byAddress, byName);
    return turn;
}

int LoginThrottle::failures(const QHostAddress &address) const
{
    const std::lock_guard held(m_state->lock);
    const auto found = m_state->entries.constFind(addressKey(address));
    return found == m_state->entries.cend() ? 0 : found->failures;
}

quint64 LoginThrottle::attemptsHeldBack() const
{
    return m_state->heldBack.load();
}

LoginThrottle::Attempt::Attempt(std::shared_ptr<State> state, QString addressKey, QString nameKey)
    : m_state(std::move(state))
    , m_addressKey(std::move(addressKey))
    , m_nameKey(std::move(nameKey))
{
}

int LoginThrottle::Attempt::failed()
{
    if (m_ended)
        return 0;
    m_ended = true;
    const Clock::time_point now = Clock::now();
    const std::lock_guard held(m_state->lock);
    return msUntil(m_state->refused(m_addressKey, m_nameKey, now), now);
}

void LoginThrottle::Attempt::succeeded()
{
    if (m_ended)
        return;
    m_ended = true;
    const Clock::time_point now = Clock::now();
    const std::lock_guard held(m_state->lock);
    if (State::Entry *entry = m_state->find(m_nameKey, now)) {
        entry->failures = 0;
        // The turns of refusals still waiting stay in order.
        if (entry->held.empty())
            entry->nextTurn = now;
    }
}
