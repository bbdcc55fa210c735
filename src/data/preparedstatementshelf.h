#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>

class DatabaseQuery;

/**
 * Statements prepared on one connection whose owners gave them up, kept for
 * the next owner of the same text: a module taking the connection again, or
 * a new module of the same kind, prepares nothing an earlier one had prepared
 * on that attachment.
 *
 * A statement prepared before a change of the database's metadata keeps the
 * metadata it was prepared with (a trigger created later does not fire for
 * it). So the shelf keeps statements only for one schema generation (the
 * number the database counts its DDL statements by, see
 * TDMBaseDatabaseConnection::TakeKeptStatement): a new generation forgets
 * every statement kept, and a statement prepared at another generation is
 * not kept. Statements are handed out only inside a hold (open() to close())
 * after the generation was looked at since the last hold began (recheck());
 * before the first generation is known, and after clear(), the shelf keeps
 * nothing.
 *
 * Each statement is kept with the serial of the attachment it was prepared
 * on (FbAttachment::serial) and only handed out for that one. The connection
 * clears its shelf before it closes the attachment. At most `capacity`
 * statements wait, the one given up longest ago forgotten first.
 */
class PreparedStatementShelf
{
public:
    explicit PreparedStatementShelf(int capacity = 256);
    ~PreparedStatementShelf();
    PreparedStatementShelf(const PreparedStatementShelf &) = delete;
    PreparedStatementShelf &operator=(const PreparedStatementShelf &) = delete;

    /// The generation statements are kept for, or none while the shelf keeps nothing.
    std::optional<qint64> generation() const;
    /// Begins a hold: until recheck() has told the generation the database is at, take() hands out nothing.
    void open();
    /// Within an open hold, a later hold began: the generation must be told again before the next take().
    void askRecheck();
    /// Whether take() waits for recheck() in an open hold.
    bool recheckDue() const;
    /**
     * The database of the attachment `serial` is at `generation`: a
     * generation or attachment other than the kept ones' forgets every
     * statement kept. Ignored outside an open hold.
     */
    void recheck(quint64 serial, qint64 generation);
    /// Ends a hold begun with open().
    void close();
    /// Forgets every statement and keeps none until the next hold's recheck().
    void clear();

    /// A statement of `sql` prepared on the attachment `serial`, closed and ready to bind; nullptr when none
    /// waits or no hold is open.
    std::unique_ptr<DatabaseQuery> take(quint64 serial, const QString &sql);
    /**
     * Keeps `statement`, prepared on the attachment `serial` at `generation`,
     * for a later take(), after closing it; a statement of another attachment
     * or generation, or one that cannot be closed, is ended instead.
     */
    void put(quint64 serial, std::optional<qint64> generation, std::unique_ptr<DatabaseQuery> statement);
    int size() const;

private:
    struct Kept
    {
        quint64 order;
        std::unique_ptr<DatabaseQuery> statement;
    };
    using KeptByText = std::unordered_map<QString, std::deque<Kept>>;

    void forgetOldest();
    /// Forgets every statement kept unless they are of `serial` and `generation` (under the lock).
    void keepOnlyFor(quint64 serial, qint64 generation, KeptByText &forgotten);

    const int m_capacity;
    mutable std::mutex m_lock;
    quint64 m_serial = 0;
    std::optional<qint64> m_generation;
    int m_openHolds = 0;
    bool m_recheckDue = false;
    quint64 m_nextOrder = 0;
    int m_count = 0;
    KeptByText m_bySql;
};
