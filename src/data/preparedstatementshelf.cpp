#include "data/preparedstatementshelf.h"

#include "data/databasequery.h"

PreparedStatementShelf::PreparedStatementShelf(int capacity)
    : m_capacity(capacity)
{
}

PreparedStatementShelf::~PreparedStatementShelf() = default;

std::unique_ptr<DatabaseQuery> PreparedStatementShelf::take(quint64 serial, const QString &sql)
{
    std::lock_guard<std::mutex> guard(m_lock);
    if (serial != m_serial)
        return nullptr;
    const auto found = m_bySql.find(sql);
    if (found == m_bySql.end())
        return nullptr;
    std::unique_ptr<DatabaseQuery> statement = std::move(found->second.back().statement);
    found->second.pop_back();
    if (found->second.empty())
        m_bySql.erase(found);
    --m_count;
    return statement;
}

void PreparedStatementShelf::put(quint64 serial, std::unique_ptr<DatabaseQuery> statement)
{
    if (!statement)
        return;
    // The statements given up by the shelf end outside the lock.
    decltype(m_bySql) forgotten;
    try {
        statement->close();
    } catch (const std::exception &) {
        // A statement that cannot close its cursor is not worth keeping.
        return;
    }
    std::lock_guard<std::mutex> guard(m_lock);
    // Serials only grow: an older one is an attachment that has gone.
    if (serial < m_serial)
        return;
    if (serial != m_serial) {
        forgotten.swap(m_bySql);
        m_count = 0;
        m_serial = serial;
    }
    const QString sql = statement->sql();
    m_bySql[sql].push_back({m_nextOrder++, std::move(statement)});
    ++m_count;
    while (m_count > m_capacity)
        forgetOldest();
}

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

void PreparedStatementShelf::clear()
{
    decltype(m_bySql) forgotten;
    std::lock_guard<std::mutex> guard(m_lock);
    forgotten.swap(m_bySql);
    m_count = 0;
}

int PreparedStatementShelf::size() const
{
    std::lock_guard<std::mutex> guard(m_lock);
    return m_count;
}
