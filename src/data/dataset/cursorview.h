#pragma once

#include "data/dataset/table.h"

#include <QFlags>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

class RowComparator;

/// Row update status as the change log sees it.
enum class UpdateStatus : quint8 {
    Unmodified = 0x1,
    Modified = 0x2,
    Inserted = 0x4,
    Deleted = 0x8,
};
Q_DECLARE_FLAGS(UpdateStatuses, UpdateStatus)
Q_DECLARE_OPERATORS_FOR_FLAGS(UpdateStatuses)

/**
 * The rows one cursor shows, in the order it shows them. Without a status
 * filter or an index this is the table's stored order itself (nothing is
 * copied, so clones and nested cursors cost nothing). Otherwise it is a list
 * of slots built on demand: the rows passing the status filter, sorted by the
 * index key (equal keys in stored order), deleted rows last in the order they
 * were deleted. The list is rebuilt when the table's rows or values change,
 * except that the cursor owning the view can place a row it just posted
 * without a rebuild.
 *
 * A row test (the cursor's filter) narrows the rows further. A plain test is
 * asked once per row and may run in any order. A test that must see the rows
 * in view order (a record-filter handler, which may count what it accepted)
 * is asked in view order over the whole candidate list on every rebuild;
 * while it runs, count() answers the rows accepted so far.
 */
class CursorView
{
public:
    /// Answers whether the row in `slot` passes the filter.
    using RowTest = std::function<bool(quint32 slot)>;
    /// Keeps in `rows`, in their order, the slots that pass the filter.
    using RowsTest = std::function<void(std::vector<quint32> &rows)>;

    CursorView();
    ~CursorView();

    /// Unmodified, modified and inserted rows: what a cursor shows by default.
    static UpdateStatuses defaultStatuses();

    void setTable(const Table *table);
    const Table *table() const { return m_table; }
    /// Which rows to show; an empty set means the default.
    void setStatusFilter(UpdateStatuses statuses);
    UpdateStatuses statusFilter() const { return m_filter; }
    /// The order of the rows; nullptr for the stored order.
    void setKey(std::shared_ptr<const RowComparator> key);
    const RowComparator *key() const { return m_key.get(); }
    /// The filter; an empty test shows every row. `inViewOrder` asks it in
    /// view order over all rows again whenever anything changes. A plain
    /// test may come with `rowsTest`, the same test over a whole list, which
    /// rebuilds then use.
    void setRowTest(RowTest test, bool inViewOrder, RowsTest rowsTest = {});

    int count() const
    {
        if (!m_table)
            return 0;
        if (isDirect())
            return int(m_table->order().size());
        ensureBuilt();
        return int(m_rows.size());
    }
    quint32 slotAt(int row) const
    {
        if (isDirect())
            return m_table->order()[size_t(row)];
        ensureBuilt();
        return m_rows[size_t(row)];
    }
    /// The slots in view order for a fast walk, valid until the table changes
    /// (nullptr when empty).
    const quint32 *rows() const;
    /// Row of `slot` in this view, -1 when the view does not show it.
    int indexOf(quint32 slot) const;

    /// True when the view needs no rebuild; ask before changing the table.
    bool isCurrent() const { return !m_table || isDirect() || isBuiltCurrent(); }
    /**
     * Moves `slot`, just posted through the owning cursor, to its place
     * (`oldRow` is where it was, -1 for a new row) and answers its new row.
     * Valid only when isCurrent() was true before the post; answers -1 when
     * it cannot place the row cheaply and leaves a rebuild to the next read.
     */
    int place(quint32 slot, int oldRow, bool wasCurrent)
    {
        if (isDirect())
            return m_table->positionOf(slot);
        return placeInList(slot, oldRow, wasCurrent);
    }
    /// Drops row `row` after its slot left the stored order through the owning cursor.
    void removed(int row, bool wasCurrent);

    /// True when the cursor shows the table's stored order itself (no status filter, index or filter).
    bool isDirect() const { return m_direct; }
    /// True when the rows shown are the table's rows in stored order: shown directly, or through an
    /// index or filter that happens to leave them so.
    bool showsStoredOrder() const;

private:
    // Every step of an append and post asks isDirect() several times: it is kept rather than worked out.
    void noteDirect() { m_direct = !m_filter && !m_key && !m_test; }
    bool isBuiltCurrent() const;
    int placeInList(quint32 slot, int oldRow, bool wasCurrent);
    void ensureBuilt() const;
    void stamp() const;
    bool sortsBefore(quint32 a, quint32 b) const;

    const Table *m_table = nullptr;
    UpdateStatuses m_filter;
    std::shared_ptr<const RowComparator> m_key;
    RowTest m_test;
    RowsTest m_rowsTest;
    bool m_testInViewOrder = false;
    bool m_direct = true;
    mutable std::vector<quint32> m_rows;
    mutable bool m_built = false;
    mutable bool m_building = false;
    mutable quint64 m_builtTable = 0;
    mutable quint64 m_builtOrder = 0;
    mutable quint64 m_builtData = 0;
};
