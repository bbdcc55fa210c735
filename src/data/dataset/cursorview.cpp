#include "data/dataset/cursorview.h"

#include "data/dataset/column.h"
#include "data/dataset/rowcomparator.h"
#include "data/dataset/table.h"

#include <algorithm>

namespace {

bool shows(UpdateStatuses statuses, RowState state)
{
    switch (state) {
    case RowState::Unmodified:
        return statuses.testFlag(UpdateStatus::Unmodified);
    case RowState::Modified:
        return statuses.testFlag(UpdateStatus::Modified);
    case RowState::Inserted:
        return statuses.testFlag(UpdateStatus::Inserted);
    case RowState::Deleted:
        return statuses.testFlag(UpdateStatus::Deleted);
    default:
        return false;
    }
}

// Sorts `rows`, given in stored order, by `key`; equal keys keep that order.
void sortRows(std::vector<quint32> &rows, const Table &table, const RowComparator &key)
{
    if (key.parts().empty())
        return;
    const RowComparator::Part &first = key.parts().front();
    const Column &column = table.column(first.column);
    // Rows a statement read in the index's order are mostly sorted already: one pass tells.
    const auto before = [&](quint32 a, quint32 b) { return key.compare(table, a, b) < 0; };
    if (std::is_sorted(rows.begin(), rows.end(), before))
        return;
    if (!column.storesWhole()) {
        std::stable_sort(rows.begin(), rows.end(), before);
        return;
    }
    // A whole-number first field (a key, a link, a date) is read once per row
    // and sorted beside the slot, so most comparisons touch no column.
    struct Keyed
    {
        qint64 value;
        quint32 slot;
        bool null;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (quint32 slot : rows) {
        const bool null = column.isNull(slot);
        keyed.push_back({null ? 0 : column.whole(slot), slot, null});
    }
    const bool descending = first.descending;
    std::stable_sort(keyed.begin(), keyed.end(), [&](const Keyed &a, const Keyed &b) {
        int order = 0;
        if (a.null != b.null)
            order = a.null ? -1 : 1;
        else if (a.value != b.value)
            order = a.value < b.value ? -1 : 1;
        if (order != 0)
            return descending ? order > 0 : order < 0;
        return key.compareFrom(table, a.slot, b.slot, 1) < 0;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        rows[i] = keyed[i].slot;
}

} // namespace

CursorView::CursorView() = default;
CursorView::~CursorView() = default;

UpdateStatuses CursorView::defaultStatuses()
{
    return UpdateStatus::Unmodified | UpdateStatus::Modified | UpdateStatus::Inserted;
}

void CursorView::setTable(const Table *table)
{
    m_table = table;
    m_built = false;
}

void CursorView::setStatusFilter(UpdateStatuses statuses)
{
    m_filter = statuses == defaultStatuses() ? UpdateStatuses() : statuses;
    m_built = false;
    noteDirect();
}

void CursorView::setKey(std::shared_ptr<const RowComparator> key)
{
    m_key = std::move(key);
    m_built = false;
    noteDirect();
}

void CursorView::setRowTest(RowTest test, bool inViewOrder, RowsTest rowsTest)
{
    m_test = std::move(test);
    m_testInViewOrder = m_test && inViewOrder;
    m_rowsTest = m_test && !m_testInViewOrder ? std::move(rowsTest) : RowsTest();
    m_built = false;
    noteDirect();
}

const quint32 *CursorView::rows() const
{
    if (!m_table)
        return nullptr;
    if (isDirect())
        return m_table->order().empty() ? nullptr : m_table->order().data();
    ensureBuilt();
    return m_rows.empty() ? nullptr : m_rows.data();
}

bool CursorView::showsStoredOrder() const
{
    if (isDirect())
        return true;
    if (!m_table)
        return false;
    const std::vector<quint32> &stored = m_table->order();
    return count() == int(stored.size()) && std::equal(stored.begin(), stored.end(), rows());
}

int CursorView::indexOf(quint32 slot) const
{
    if (!m_table)
        return -1;
    if (isDirect())
        return m_table->positionOf(slot);
    ensureBuilt();
    const auto it = std::find(m_rows.begin(), m_rows.end(), slot);
    return it == m_rows.end() ? -1 : int(it - m_rows.begin());
}

bool CursorView::isBuiltCurrent() const
{
    return m_built && m_builtTable == m_table->id() && m_builtOrder == m_table->orderVersion()
           && ((!m_key && !m_test) || m_builtData == m_table->dataVersion());
}

void CursorView::stamp() const
{
    m_built = true;
    m_builtTable = m_table->id();
    m_builtOrder = m_table->orderVersion();
    m_builtData = m_table->dataVersion();
}

bool CursorView::sortsBefore(quint32 a, quint32 b) const
{
    const int order = m_key ? m_key->compare(*m_table, a, b) : 0;
    if (order != 0)
        return order < 0;
    return m_table->positionOf(a) < m_table->positionOf(b);
}

void CursorView::ensureBuilt() const
{
    // A record-filter handler reading the row count lands here while the rows
    // are being built; it gets the rows accepted so far.
    if (m_building || isCurrent())
        return;
    m_building = true;
    m_built = false;
    struct Building
    {
        bool &flag;
        ~Building() { flag = false; }
    } building{m_building};

    m_rows.clear();
    const UpdateStatuses filter = m_filter ? m_filter : defaultStatuses();
    const bool testEach = m_test && !m_testInViewOrder && !m_rowsTest;
    for (quint32 slot : m_table->order()) {
        if (shows(filter, m_table->state(slot)) && (!testEach || m_test(slot)))
            m_rows.push_back(slot);
    }
    if (m_rowsTest)
        m_rowsTest(m_rows);
    // The rows are in stored order here, so a stable sort on the key alone
    // keeps equal keys in that order without looking up positions.
    if (m_key)
        sortRows(m_rows, *m_table, *m_key);
    // Deleted rows follow the others, in the order they were deleted.
    if (filter.testFlag(UpdateStatus::Deleted)) {
        std::vector<quint32> deleted;
        for (quint32 slot : m_table->deletedRows()) {
            if (!testEach || m_test(slot))
                deleted.push_back(slot);
        }
        if (m_rowsTest)
            m_rowsTest(deleted);
        m_rows.insert(m_rows.end(), deleted.begin(), deleted.end());
    }
    if (m_testInViewOrder) {
        std::vector<quint32> candidates;
        candidates.swap(m_rows);
        for (quint32 slot : candidates) {
            if (m_test(slot))
                m_rows.push_back(slot);
        }
    }
    stamp();
}


int CursorView::placeInList(quint32 slot, int oldRow, bool wasCurrent)
{
    const UpdateStatuses filter = m_filter ? m_filter : defaultStatuses();
    // Rows of a view without a key stand in stored order, so a row finds its
    // place by position. A test run in view order may answer differently for
    // every row once one changes, so it sees them all again.
    if (!wasCurrent || m_testInViewOrder || filter.testFlag(UpdateStatus::Deleted)) {
        m_built = false;
        return -1;
    }
    if (oldRow >= 0 && oldRow < int(m_rows.size()) && m_rows[size_t(oldRow)] == slot) {
        m_rows.erase(m_rows.begin() + oldRow);
    } else if (const auto it = std::find(m_rows.begin(), m_rows.end(), slot); it != m_rows.end()) {
        m_rows.erase(it);
    }
    if (!shows(filter, m_table->state(slot)) || (m_test && !m_test(slot))) {
        stamp();
        return -1;
    }
    const auto at = std::upper_bound(m_rows.begin(), m_rows.end(), slot,
                                     [this](quint32 a, quint32 b) { return sortsBefore(a, b); });
    const int row = int(at - m_rows.begin());
    m_rows.insert(at, slot);
    stamp();
    return row;
}

void CursorView::removed(int row, bool wasCurrent)
{
    if (isDirect())
        return;
    const UpdateStatuses filter = m_filter ? m_filter : defaultStatuses();
    if (!wasCurrent || m_testInViewOrder || filter.testFlag(UpdateStatus::Deleted) || row < 0
        || row >= int(m_rows.size())) {
        m_built = false;
        return;
    }
    m_rows.erase(m_rows.begin() + row);
    stamp();
}
