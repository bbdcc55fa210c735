#pragma once

#include "data/dataset/table.h"

#include <deque>
#include <memory>
#include <utility>
#include <vector>

class FieldDefs;

/**
 * The undo record behind save points: every logged insert, delete and edit of
 * a store, numbered from 1 in the order they happened. The number of the last
 * entry is the current save point; 0 is the state as loaded or last merged.
 * Entries point at tables, which stay allocated while any entry exists.
 */
class ChangeJournal
{
public:
    int position() const { return m_position; }
    bool isEmpty() const { return m_entries.empty(); }

    void recordInsert(Table &table, quint32 slot);
    void recordDelete(Table &table, quint32 slot, int orderPosition, RowState before);
    void recordModify(Table &table, quint32 slot, RowState before,
                      std::vector<std::pair<int, QVariant>> previous, Record droppedOriginal);

    /**
     * Undoes, newest first, every entry numbered above `position` whose table
     * lies in the subtree of `level` (every entry when `level` is nullptr) and
     * forgets them. Answers whether anything was undone.
     */
    bool undoAfter(int position, const FieldDefs *level);
    /// Forgets every entry and starts numbering from 0 again.
    void clear();

private:
    enum class Kind : quint8 { Insert, Delete, Modify };
    // What an edit replaced; kept apart so that most entries stay small.
    struct Modification
    {
        std::vector<std::pair<int, QVariant>> previous;
        Record droppedOriginal;
    };
    struct Entry
    {
        int number;
        Kind kind;
        RowState before;
        quint32 slot;
        int orderPosition;
        Table *table;
        std::unique_ptr<Modification> modification;
    };

    void undo(Entry &entry);

    // A deque never moves its entries as the log grows.
    std::deque<Entry> m_entries;
    int m_position = 0;
};
