#pragma once

#include <QHashFunctions>
#include <QtGlobal>

/**
 * An opaque mark of one row of a dataset level. It stays valid while the row
 * exists, whatever the cursor's order or filter; a row that was removed, or a
 * bookmark of another dataset or another parent's nested rows, is not valid.
 */
class Bookmark
{
public:
    Bookmark() = default;
    bool isNull() const { return m_table == 0; }
    bool operator==(const Bookmark &) const = default;
    friend size_t qHash(const Bookmark &bookmark, size_t seed = 0) noexcept
    {
        return qHashMulti(seed, bookmark.m_table, bookmark.m_slot, bookmark.m_generation);
    }

private:
    friend class DataSetBookmarks;
    quint64 m_table = 0;
    quint32 m_slot = 0;
    quint32 m_generation = 0;
};
