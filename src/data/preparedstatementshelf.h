#pragma once

#include <QString>

#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

class DatabaseQuery;

/**
 * Statements prepared on one connection that their owners gave up, kept for
 * the next owner of the same text: a module made for each window prepares
 * nothing a module of an earlier window had prepared on that attachment.
 *
 * Each statement is shelved with the serial of the attachment it was
 * prepared on (FbAttachment::serial) and only taken for that one; a shelf
 * that meets another serial forgets what it holds. The connection empties
 * its shelf before it closes the attachment. At most `capacity` statements
 * wait, the oldest given up first.
 *
 * A statement leaves with its owner's module, which may happen on another
 * thread than the one using the connection, so the shelf locks.
 */
class PreparedStatementShelf
{
public:
    explicit PreparedStatementShelf(int capacity = 256);
    ~PreparedStatementShelf();
    PreparedStatementShelf(const PreparedStatementShelf &) = delete;
    PreparedStatementShelf &operator=(const PreparedStatementShelf &) = delete;

    /// A statement of `sql` prepared on the attachment `serial`, closed and ready to bind; nullptr when none waits.
    std::unique_ptr<DatabaseQuery> take(quint64 serial, const QString &sql);
    /// Keeps `statement`, prepared on the attachment `serial`, for a later take(); closes it first.
    void put(quint64 serial, std::unique_ptr<DatabaseQuery> statement);
    /// Ends every statement kept (the attachment is closing).
    void clear();
    int size() const;

private:
    struct Kept
    {
        quint64 order;
        std::unique_ptr<DatabaseQuery> statement;
    };

    void forgetOldest();

    const int m_capacity;
    mutable std::mutex m_lock;
    quint64 m_serial = 0;
    quint64 m_nextOrder = 0;
    int m_count = 0;
    std::unordered_map<QString, std::deque<Kept>> m_bySql;
};
