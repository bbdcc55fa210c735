#include "appserver/loginthrottle.h"

#include <algorithm>

LoginThrottle::LoginThrottle(int firstDelayMs, int maxDelayMs, int forgetAfterMs)
    : m_firstDelayMs(qMax(0, firstDelayMs))
    , m_maxDelayMs(qMax(m_firstDelayMs, maxDelayMs))
    , m_forgetAfter(forgetAfterMs)
{
}

std::chrono::milliseconds LoginThrottle::delayAfter(int failures) const
{
    if (failures <= 0 || m_firstDelayMs == 0)
        return std::chrono::milliseconds(0);
    qint64 delay = m_firstDelayMs;
    for (int i = 1; i < failures && delay < m_maxDelayMs; ++i)
        delay *= 2;
    return std::chrono::milliseconds(std::min<qint64>(delay, m_maxDelayMs));
}

LoginThrottle::Entry &LoginThrottle::entryOf(const QString &key, Clock::time_point now)
{
    auto found = m_entries.find(key);
    if (found != m_entries.end()) {
        if (found->failures > 0 && now - found->lastFailure > m_forgetAfter)
            found->failures = 0;
        return *found;
    }
    if (m_entries.size() >= MaxAddresses) {
        m_entries.removeIf([&](const QHash<QString, Entry>::iterator &entry) {
            return entry->nextTurn <= now && now - entry->lastFailure > m_forgetAfter;
        });
        while (m_entries.size() >= MaxAddresses) {
            auto oldest = std::min_element(m_entries.begin(), m_entries.end(), [](const Entry &a, const Entry &b) {
                return a.lastFailure < b.lastFailure;
            });
            m_entries.erase(oldest);
        }
    }
    return m_entries[key];
}

int LoginThrottle::admit(const QHostAddress &address)
{
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(m_lock);
    Entry &entry = entryOf(address.toString(), now);
    const Clock::time_point turn = std::max(now, entry.nextTurn);
    entry.nextTurn = turn + delayAfter(entry.failures);
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(turn - now).count());
}

void LoginThrottle::failed(const QHostAddress &address)
{
    const Clock::time_point now = Clock::now();
    const std::lock_guard lock(m_lock);
    Entry &entry = entryOf(address.toString(), now);
    ++entry.failures;
    entry.lastFailure = now;
    entry.nextTurn = std::max(entry.nextTurn, now + delayAfter(entry.failures));
}

int LoginThrottle::failures(const QHostAddress &address) const
{
    const std::lock_guard lock(m_lock);
    const auto found = m_entries.constFind(address.toString());
    return found == m_entries.cend() ? 0 : found->failures;
}
