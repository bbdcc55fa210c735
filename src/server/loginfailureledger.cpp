/*
 * Keeps a failure count and lock time per key in one mutex-guarded hash; counting a failure for a
 * new key may first evict others.
 */
#include "server/loginfailureledger.h"

LoginFailureLedger &LoginFailureLedger::instance()
{
    static LoginFailureLedger ledger;
    return ledger;
}

QDateTime LoginFailureLedger::lockedDate(const QString &key) const
{
    const std::lock_guard guard(m_lock);
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? QDateTime() : found->lockedDate;
}

int LoginFailureLedger::registerFailure(const QString &key, int lockAt, const QDateTime &nowUtc, int lockMinutes)
{
    const std::lock_guard guard(m_lock);
    // Checked before operator[] below inserts the key; a key already present adds no entry, so
    // nothing is evicted for it.
    if (!m_entries.contains(key) && m_entries.size() >= MaxEntries)
        makeRoom(nowUtc, lockMinutes);
    Entry &entry = m_entries[key];
    entry.lastFailure = nowUtc;
    const int failures = entry.failures + 1;
    // With lockAt 3, the third failure stores 0 and the lock time but still returns 3, which tells
    // the caller it locked.
    if (failures >= lockAt) {
        entry.failures = 0;
        entry.lockedDate = nowUtc;
    } else {
        entry.failures = failures;
    }
    return failures;
}

void LoginFailureLedger::clear(const QString &key)
{
    const std::lock_guard guard(m_lock);
    m_entries.remove(key);
}

// Runs with m_lock held by registerFailure; std::mutex is not recursive, so it must not be locked
// again here.
void LoginFailureLedger::makeRoom(const QDateTime &nowUtc, int lockMinutes)
{
    const QDateTime stale = nowUtc.addSecs(-qint64(lockMinutes) * 60);
    m_entries.removeIf([&](const QHash<QString, Entry>::iterator &entry) { return entry->lastFailure < stale; });
    while (m_entries.size() >= MaxEntries) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
            if (it->lastFailure < oldest->lastFailure)
                oldest = it;
        }
        m_entries.erase(oldest);
    }
}
