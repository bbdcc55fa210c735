#pragma once

#include <QList>
#include <QString>

#include <set>

/**
 * The chosen record keys of a merge, as whole numbers: sorted, each once.
 * Written into a statement only as numbers the list itself prints.
 */
class MergeKeyList
{
public:
    /// The longest list a statement carries as an IN list; more go through the cross reference.
    static constexpr int MaxInList = 1499;

    void clear() { m_keys.clear(); }
    void add(qint64 key) { m_keys.insert(key); }
    int count() const { return static_cast<int>(m_keys.size()); }
    bool isEmpty() const { return m_keys.empty(); }
    bool contains(qint64 key) const { return m_keys.count(key) > 0; }
    QList<qint64> keys() const { return {m_keys.begin(), m_keys.end()}; }
    /// "1,5,9": the keys for an IN list.
    QString inList() const;
    /// The keys as decimal texts.
    QStringList texts() const;

private:
    std::set<qint64> m_keys;
};
