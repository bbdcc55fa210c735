/*
 * Pools closed prepared statements by their SQL text, under one mutex, for a single attachment
 * serial and schema generation at a time. A hold runs open(), recheck(), any number of take()
 * calls, then close(); statements stay on the shelf between holds. recheck() empties the shelf
 * when serial or generation has changed, and put() compares both again before keeping a statement.
 */
#include "data/preparedstatementshelf.h"

#include "data/databasequery.h"

#include <exception>

PreparedStatementShelf::PreparedStatementShelf(int capacity)
    : m_capacity(capacity)
{
}

PreparedStatementShelf::~PreparedStatementShelf() = default;

std::optional<qint64> PreparedStatementShelf::generation() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_generation;
}

void PreparedStatementShelf::open()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // Holds are counted, so they may overlap; a new one makes take() refuse for all of them until
    // the next recheck().
    ++m_openHolds;
    m_recheckDue = true;
}

void PreparedStatementShelf::askRecheck()
{
    std::lock_guard<std::mutex> guard(m_lock);
    m_recheckDue = true;
}

bool PreparedStatementShelf::recheckDue() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_recheckDue && m_openHolds > 0;
}

void PreparedStatementShelf::recheck(quint64 serial, qint64 generation)
{
    // The statements forgotten end outside the lock.
    KeptByText forgotten;
    // Locked after `forgotten` is declared: locals are destroyed in reverse order, so the mutex is
    // released before the statements end.
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_openHolds == 0)
        return;
    keepOnlyFor(serial, generation, forgotten);
    m_recheckDue = false;
}

void PreparedStatementShelf::keepOnlyFor(quint64 serial, qint64 generation, KeptByText &forgotten)
{
    if (serial == m_serial && m_generation == generation)
        return;
    forgotten.swap(m_bySql);
    m_count = 0;
    m_serial = serial;
    m_generation = generation;
}

void PreparedStatementShelf::close()
{
    std::lock_guard<std::mutex> guard(m_lock);
    // clear() may already have set the count to 0 while a hold was open; its later close() must
    // not take it below.
    if (m_openHolds > 0)
        --m_openHolds;
}

void PreparedStatementShelf::clear()
{
    KeptByText forgotten;
    std::lock_guard<std::mutex> guard(m_lock);
    forgotten.swap(m_bySql);
    m_count = 0;
    // Without a generation take() and put() both refuse, and the next recheck() counts as a change
    // even for the same serial.
    m_generation.reset();
    m_openHolds = 0;
    m_recheckDue = false;
}

std::unique_ptr<DatabaseQuery> PreparedStatementShelf::take(quint64 serial, const QString &sql)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_generation || m_openHolds == 0 || m_recheckDue || serial != m_serial)
        return nullptr;
    const auto found = m_bySql.find(sql);
    if (found == m_bySql.end())
        return nullptr;
    // Takes the newest of this text, leaving the oldest at the front, where forgetOldest() looks.
    std::unique_ptr<DatabaseQuery> statement = std::move(found->second.back().statement);
    found->second.pop_back();
    if (found->second.empty())
        m_bySql.erase(found);
    --m_count;
    return statement;
}

void PreparedStatementShelf::put(quint64 serial, std::optional<qint64> generation,
                                 std::unique_ptr<DatabaseQuery> statement)
{
    if (!statement || !generation)
        return;
    // Closed before the lock is taken, so other callers do not wait for it.
    try {
        statement->close();
    } catch (const std::exception &) {
        // A statement that cannot close its cursor is not worth keeping.
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    if (!m_generation || *m_generation != *generation || serial != m_serial)
        return;
    const QString sql = statement->sql();
    m_bySql[sql].push_back({m_nextOrder++, std::move(statement)});
    ++m_count;
    while (m_count > m_capacity)
        forgetOldest();
}

// Needs the lock held and at least one statement kept. Each deque is in rising order, so comparing
// the fronts finds the oldest overall.
void PreparedStatementShelf::forgetOldest()
{
    auto oldest = m_bySql.end();
    for (auto it = m_bySql.begin(); it != m_bySql.end(); ++it) {
        if (oldest == m_bySql.end() || it->second.front().order < oldest->second.front().order)
            oldest = it;
    }
    oldest->second.pop_front();
    if (oldest->second.empty())
        m_bySql.erase(oldest);
    --m_count;
}

int PreparedStatementShelf::size() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}
