#include "data/dataset/changejournal.h"

#include <algorithm>

void ChangeJournal::recordInsert(Table &table, quint32 slot)
{
    m_entries.push_back({++m_position, Kind::Insert, RowState::Pending, slot, -1, &table, nullptr});
}

void ChangeJournal::recordDelete(Table &table, quint32 slot, int orderPosition, RowState before)
{
    m_entries.push_back({++m_position, Kind::Delete, before, slot, orderPosition, &table, nullptr});
}

void ChangeJournal::recordModify(Table &table, quint32 slot, RowState before,
                                 std::vector<std::pair<int, QVariant>> previous,
                                 Record droppedOriginal)
{
    auto modification = std::make_unique<Modification>();
    modification->previous = std::move(previous);
    modification->droppedOriginal = std::move(droppedOriginal);
    m_entries.push_back({++m_position, Kind::Modify, before, slot, -1, &table, std::move(modification)});
}

bool ChangeJournal::undoAfter(int position, const FieldDefs *level)
{
    bool undone = false;
    // Entries of one table always fall within one level, so undoing a level's
    // entries newest first replays each table's history exactly backwards.
    for (auto it = m_entries.rbegin(); it != m_entries.rend() && it->number > position; ++it) {
        if (level && !it->table->isWithin(level))
            continue;
        undo(*it);
        it->table = nullptr;
        undone = true;
    }
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry &entry) { return entry.table == nullptr; }),
                    m_entries.end());
    return undone;
}

void ChangeJournal::clear()
{
    m_entries.clear();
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
        Modification &change = *entry.modification;
        for (const auto &[column, value] : change.previous)
            table.setValue(entry.slot, column, value);
        if (entry.before == RowState::Unmodified)
            table.takeOriginal(entry.slot);
        if (!change.droppedOriginal.empty())
            table.setOriginal(entry.slot, std::move(change.droppedOriginal));
        table.setState(entry.slot, entry.before);
        break;
    }
    }
}
