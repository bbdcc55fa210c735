#include "data/dataset/changejournal.h"

#include <algorithm>
#include <utility>

// Inline: only this file calls these two, once for every row logged.
inline void ChangeJournal::append(Entry entry)
{
    entry.number = ++m_position;
    m_entries.push_back(entry);
    m_loggedCells = m_cells.size();
    m_loggedAside = m_aside.size();
}

inline void ChangeJournal::dropUnlogged()
{
    if (m_cells.size() != m_loggedCells)
        m_cells.resize(m_loggedCells);
    if (m_aside.size() != m_loggedAside)
        m_aside.resize(m_loggedAside);
}

void ChangeJournal::startInserts(Table &table, quint32 slot)
{
    dropUnlogged();
    endRun();
    append({0, Kind::Insert, RowState::Pending, slot, -1, &table, quint32(m_cells.size()), 0,
            NoRecord, quint32(m_aside.size())});
}

void ChangeJournal::recordDelete(Table &table, quint32 slot, int orderPosition, RowState before)
{
    dropUnlogged();
    endRun();
    append({0, Kind::Delete, before, slot, orderPosition, &table, quint32(m_cells.size()), 0,
            NoRecord, quint32(m_aside.size())});
}

void ChangeJournal::keepReplaced(const Table &table, quint32 slot, const std::vector<int> &columns)
{
    dropUnlogged();
    m_cells.resize(m_loggedCells + columns.size());
    table.keepCells(slot, columns, m_cells.data() + m_loggedCells, m_aside);
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before, Record droppedOriginal)
{
    // The edit is written by now: note where it left a NULL, so that the undo
    // knows which NULL flags it must write.
    for (size_t i = m_loggedCells; i < m_cells.size(); ++i) {
        Column::Kept &kept = m_cells[i];
        kept.editLeftNull = table.column(kept.column).isNull(slot);
    }
    quint32 dropped = NoRecord;
    if (!droppedOriginal.empty()) {
        dropped = quint32(m_dropped.size());
        m_dropped.push_back(std::move(droppedOriginal));
    }
    const Entry entry{0, Kind::Modify, before, slot, -1, &table, quint32(m_loggedCells),
                      quint32(m_cells.size() - m_loggedCells), dropped, quint32(m_loggedAside)};
    extendRun(entry);
    append(entry);
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before,
                                 const std::vector<std::pair<int, QVariant>> &previous,
                                 Record droppedOriginal)
{
    dropUnlogged();
    for (const auto &[column, held] : previous) {
        Column::Kept &kept = m_cells.emplace_back();
        table.column(column).keepHeld(held, kept, m_aside);
        kept.column = column;
    }
    recordModify(table, slot, before, std::move(droppedOriginal));
}

void ChangeJournal::prefetch(const Entry &entry) const
{
    if (entry.kind == Kind::Modify && entry.table)
        entry.table->prefetchRow(entry.slot, m_cells.data() + entry.firstValue, entry.valueCount);
}

void ChangeJournal::splitInsertsAfter(int position)
{
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), position,
                                        [](int point, const Entry &entry) { return point < entry.number; });
    if (after == m_entries.begin())
        return;
    Entry &inserts = *std::prev(after);
    const quint32 kept = quint32(position - inserts.number + 1);
    if (inserts.kind != Kind::Insert || kept >= inserts.rows)
        return;
    Entry rest = inserts;
    rest.number = position + 1;
    rest.slot = inserts.slot + kept;
    rest.rows = inserts.rows - kept;
    inserts.rows = kept;
    const size_t index = size_t(after - m_entries.begin());
    m_entries.insert(after, rest);
    if (m_runStart >= index)
        ++m_runStart;
}

bool ChangeJournal::undoAfter(int position, const FieldDefs *level)
{
    dropUnlogged();
    splitInsertsAfter(position);
    // Numbers rise along the log, so the entries to look at are a tail.
    const auto tail = std::upper_bound(m_entries.begin(), m_entries.end(), position,
                                       [](int point, const Entry &entry) { return point < entry.number; });
    const size_t first = size_t(tail - m_entries.begin());
    const size_t count = size_t(m_entries.size());
    if (first == count)
        return false;
    if (!level && first >= m_runStart) {
        undoRunByColumn(first, count);
        return true;
    }
    // Rows edited one after another lie anywhere in the columns: loading the
    // rows a few entries ahead lets those memory waits overlap.
    constexpr size_t ahead = 32;
    size_t undone = 0;
    // Entries of one table always fall within one level, so undoing a level's
    // entries newest first replays each table's history exactly backwards.
    for (size_t i = count; i > first; --i) {
        if (i > first + ahead)
            prefetch(m_entries[i - 1 - ahead]);
        Entry &entry = m_entries[i - 1];
        if (level && !entry.table->isWithin(level))
            continue;
        undo(entry);
        entry.table = nullptr;
        ++undone;
    }
    const Entry &oldest = m_entries[first];
    if (undone == count - first) {
        // The whole tail went: its values are the ends of the arrays.
        m_cells.resize(oldest.firstValue);
        m_aside.resize(oldest.firstAside);
        for (size_t i = first; i < count; ++i) {
            if (m_entries[i].dropped != NoRecord) {
                m_dropped.resize(m_entries[i].dropped);
                break;
            }
        }
        m_entries.resize(first);
        m_loggedCells = m_cells.size();
        m_loggedAside = m_aside.size();
        return undone > 0;
    }

    // Keep the tail entries of other levels, moving their values (and the
    // few dropped records) down over those of the undone ones. Their byte and
    // untyped values stay where they are until the log is cleared.
    size_t keptValues = oldest.firstValue;
    size_t keptDropped = m_dropped.size();
    for (size_t i = first; i < count; ++i) {
        if (m_entries[i].dropped != NoRecord) {
            keptDropped = m_entries[i].dropped;
            break;
        }
    }
    size_t keptEntries = first;
    for (size_t i = first; i < count; ++i) {
        Entry entry = m_entries[i];
        if (!entry.table)
            continue;
        if (keptValues != entry.firstValue) {
            for (quint32 v = 0; v < entry.valueCount; ++v)
                m_cells[keptValues + v] = std::move(m_cells[entry.firstValue + v]);
            entry.firstValue = quint32(keptValues);
        }
        keptValues += entry.valueCount;
        if (entry.dropped != NoRecord) {
            if (entry.dropped != keptDropped)
                m_dropped[keptDropped] = std::move(m_dropped[entry.dropped]);
            entry.dropped = quint32(keptDropped++);
        }
        m_entries[keptEntries++] = entry;
    }
    m_entries.resize(keptEntries);
    m_runStart = keptEntries;
    m_cells.resize(keptValues);
    m_dropped.resize(std::min(keptDropped, m_dropped.size()));
    m_loggedCells = m_cells.size();
    return undone > 0;
}

bool ChangeJournal::fitsRun(const Entry &entry) const
{
    if (entry.dropped != NoRecord || entry.valueCount > MaxRunColumns)
        return false;
    for (quint32 v = 0; v < entry.valueCount; ++v) {
        if (m_cells[entry.firstValue + v].aside)
            return false;
    }
    return true;
}

void ChangeJournal::extendRun(const Entry &entry)
{
    const size_t index = m_entries.size();
    if (!fitsRun(entry)) {
        endRun();
        return;
    }
    if (m_runStart < index && entry.table == m_runTable && entry.valueCount == m_runWidth) {
        bool same = true;
        for (quint32 v = 0; v < m_runWidth; ++v)
            same = same && m_cells[entry.firstValue + v].column == m_runColumns[v];
        if (same)
            return;
    }
    m_runStart = index;
    m_runTable = entry.table;
    m_runWidth = entry.valueCount;
    for (quint32 v = 0; v < m_runWidth; ++v)
        m_runColumns[v] = m_cells[entry.firstValue + v].column;
}

void ChangeJournal::undoRunByColumn(size_t first, size_t count)
{
    Table &table = *m_runTable;
    const Entry *entries = m_entries.data() + first;
    Column::Kept *cells = m_cells.data();
    const bool asLogged = !m_unloggedEdits;
    // One column at a time, newest first: each cell still sees its own edits
    // undone in reverse, and rows far apart touch one array per pass, which
    // the processor's address cache holds far better than three at once.
    for (quint32 c = 0; c < m_runWidth; ++c) {
        const auto at = [entries, cells, c](size_t i) {
            return std::pair<quint32, Column::Kept *>(entries[i].slot, cells + entries[i].firstValue + c);
        };
        table.columnToRestore(m_runColumns[c]).putBackEach(count - first, at, m_aside, asLogged);
    }
    // Row states do not depend on the cells: the oldest edit's state wins as before.
    table.restoreLiveStates(count - first, [entries](size_t i) {
        return std::pair<quint32, RowState>(entries[i].slot, entries[i].before);
    });
    table.noteWritten();
    m_cells.resize(entries[0].firstValue);
    m_aside.resize(entries[0].firstAside);
    m_entries.resize(first);
    m_loggedCells = m_cells.size();
    m_loggedAside = m_aside.size();
}

void ChangeJournal::clear()
{
    // A merged log of a big load gives its memory back.
    std::vector<Entry>().swap(m_entries);
    std::vector<Column::Kept>().swap(m_cells);
    std::vector<QVariant>().swap(m_aside);
    std::vector<Record>().swap(m_dropped);
    m_loggedCells = 0;
    m_loggedAside = 0;
    m_position = 0;
    m_runStart = 0;
    m_unloggedEdits = false;
}

void ChangeJournal::undo(Entry &entry)
{
    Table &table = *entry.table;
    switch (entry.kind) {
    case Kind::Insert:
        for (quint32 row = entry.rows; row > 0; --row) {
            table.remove(entry.slot + row - 1);
            table.setState(entry.slot + row - 1, RowState::Dead);
        }
        break;
    case Kind::Delete:
        if (table.state(entry.slot) == RowState::Deleted)
            table.removeDeleted(entry.slot);
        table.insertAt(entry.orderPosition, entry.slot);
        table.setState(entry.slot, entry.before);
        break;
    case Kind::Modify: {
        table.putBack(entry.slot, m_cells.data() + entry.firstValue, entry.valueCount, m_aside,
                      !m_unloggedEdits);
        // Back to unmodified, the row keeps its place for original values
        // linked but unused (see Table::original()).
        if (entry.dropped != NoRecord)
            table.setOriginal(entry.slot, std::move(m_dropped[entry.dropped]));
        table.setState(entry.slot, entry.before);
        break;
    }
    }
}
