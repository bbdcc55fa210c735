#include "data/dataset/changejournal.h"

#include <algorithm>

void ChangeJournal::append(Entry entry)
{
    entry.number = ++m_position;
    m_entries.push_back(entry);
}

void ChangeJournal::recordInsert(Table &table, quint32 slot)
{
    append({0, Kind::Insert, RowState::Pending, slot, -1, &table, quint32(m_values.size()), 0, NoRecord});
}

void ChangeJournal::recordDelete(Table &table, quint32 slot, int orderPosition, RowState before)
{
    append({0, Kind::Delete, before, slot, orderPosition, &table, quint32(m_values.size()), 0, NoRecord});
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before,
                                 std::vector<std::pair<int, QVariant>> previous,
                                 Record droppedOriginal)
{
    quint32 dropped = NoRecord;
    if (!droppedOriginal.empty()) {
        dropped = quint32(m_dropped.size());
        m_dropped.push_back(std::move(droppedOriginal));
    }
    const quint32 first = quint32(m_values.size());
    for (auto &change : previous)
        m_values.push_back(std::move(change));
    append({0, Kind::Modify, before, slot, -1, &table, first, quint32(previous.size()), dropped});
}

bool ChangeJournal::undoAfter(int position, const FieldDefs *level)
{
    // Numbers rise along the log, so the entries to look at are a tail.
    const auto tail = std::upper_bound(m_entries.begin(), m_entries.end(), position,
                                       [](int point, const Entry &entry) { return point < entry.number; });
    const size_t first = size_t(tail - m_entries.begin());
    bool undone = false;
    // Entries of one table always fall within one level, so undoing a level's
    // entries newest first replays each table's history exactly backwards.
    for (size_t i = m_entries.size(); i > first; --i) {
        Entry &entry = m_entries[i - 1];
        if (level && !entry.table->isWithin(level))
            continue;
        undo(entry);
        entry.table = nullptr;
        undone = true;
    }
    if (first == m_entries.size())
        return undone;

    // Keep the tail entries of other levels, moving their values (and the
    // few dropped records) down over those of the undone ones.
    size_t keptEntries = first;
    size_t keptValues = m_entries[first].firstValue;
    size_t keptDropped = m_dropped.size();
    for (size_t i = first; i < m_entries.size(); ++i) {
        if (m_entries[i].dropped != NoRecord) {
            keptDropped = m_entries[i].dropped;
            break;
        }
    }
    for (size_t i = first; i < m_entries.size(); ++i) {
        Entry entry = m_entries[i];
        if (!entry.table)
            continue;
        if (keptValues != entry.firstValue) {
            for (quint32 v = 0; v < entry.valueCount; ++v)
                m_values[keptValues + v] = std::move(m_values[entry.firstValue + v]);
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
    m_values.resize(keptValues);
    m_dropped.resize(std::min(keptDropped, m_dropped.size()));
    return undone;
}

void ChangeJournal::clear()
{
    // A merged log of a big load gives its memory back.
    std::vector<Entry>().swap(m_entries);
    std::vector<std::pair<int, QVariant>>().swap(m_values);
    std::vector<Record>().swap(m_dropped);
    m_position = 0;
}

void ChangeJournal::undo(Entry &entry)
{
    Table &table = *entry.table;
    switch (entry.kind) {
    case Kind::Insert:
        table.remove(entry.slot);
        table.setState(entry.slot, RowState::Dead);
        break;
    case Kind::Delete:
        if (table.state(entry.slot) == RowState::Deleted)
            table.removeDeleted(entry.slot);
        table.insertAt(entry.orderPosition, entry.slot);
        table.setState(entry.slot, entry.before);
        break;
    case Kind::Modify: {
        for (quint32 v = 0; v < entry.valueCount; ++v) {
            auto &[column, value] = m_values[entry.firstValue + v];
            table.setValue(entry.slot, column, std::move(value));
        }
        if (entry.before == RowState::Unmodified)
            table.dropOriginal(entry.slot);
        if (entry.dropped != NoRecord)
            table.setOriginal(entry.slot, std::move(m_dropped[entry.dropped]));
        table.setState(entry.slot, entry.before);
        break;
    }
    }
}
