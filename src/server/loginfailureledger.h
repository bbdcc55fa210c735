#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>

#include <mutex>

/**
 * Wrong-password counts and lock-outs kept in the server's memory for the
 * logins that have no user row to keep them in: a name no user has (answered
 * exactly as a user with a wrong password would be, so that a caller cannot
 * tell the two apart) and the administrator form of the database login.
 * Counts as LoginUserStore::RegisterFailedLogin does. Process-wide, safe from
 * any thread, and bounded: when full, entries idle longer than a lock-out
 * lasts go first, then the oldest.
 */
class LoginFailureLedger
{
public:
    /// Entries the ledger keeps at most.
    static constexpr int MaxEntries = 10000;

    static LoginFailureLedger &instance();

    /// When `key` was last locked (UTC); null when never.
    QDateTime lockedDate(const QString &key) const;
    /**
     * Counts one failure of `key`; the failure that reaches `lockAt` locks it
     * at `nowUtc` and starts the count again. Answers the count this failure
     * reached.
     */
    int registerFailure(const QString &key, int lockAt, const QDateTime &nowUtc, int lockMinutes);
    /// Forgets the count and the lock of `key` (a right password).
    void clear(const QString &key);

private:
    struct Entry
    {
        int failures = 0;
        QDateTime lockedDate;
        QDateTime lastFailure;
    };

    void makeRoom(const QDateTime &nowUtc, int lockMinutes);

    mutable std::mutex m_lock;
    QHash<QString, Entry> m_entries;
};
