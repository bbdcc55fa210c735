#pragma once

#include <QtGlobal>

#include <vector>

class DataSet;
class Field;
class Table;

/**
 * One cursor's place among nested cursors: the master cursor and nested field
 * it shows the rows of, and the detail cursors bound to its own nested
 * fields. Either side may go first; each forgets the other.
 */
class DetailLinks
{
public:
    explicit DetailLinks(DataSet &cursor)
        : m_cursor(cursor)
    {
    }
    DetailLinks(const DetailLinks &) = delete;
    DetailLinks &operator=(const DetailLinks &) = delete;

    DataSet *master() const { return m_master; }
    int masterColumn() const { return m_masterColumn; }
    /// Binds the cursor to nested column `column` of `master`, as one of its details.
    void bindTo(DataSet &master, int column);
    /// Binds the cursor to the master `source` is bound to, if any.
    void bindLike(const DetailLinks &source);
    void unlinkFromMaster();
    /// The master's nested field the cursor shows, while the master is open.
    Field *masterField() const;
    /// The nested rows of the master's current row: nullptr when there are none yet.
    Table *masterTable() const;

    /// The details as they are now: a notice may add or drop some while they are visited.
    bool hasDetails() const { return !m_details.empty(); }
    std::vector<DataSet *> details() const { return m_details; }
    std::vector<DataSet *> openDetails() const;
    /// Posts (or cancels) every open detail's pending edit.
    void postDetails() const
    {
        // Every post and move asks, and most datasets have no nested cursor.
        if (!m_details.empty())
            postEachDetail();
    }
    /// Cancels every open detail's pending edit, and theirs below.
    void cancelDetails() const;
    /// Closes every detail and unbinds it.
    void detachDetails();

private:
    void postEachDetail() const;
    DataSet &m_cursor;
    DataSet *m_master = nullptr;
    int m_masterColumn = -1;
    std::vector<DataSet *> m_details;
};
