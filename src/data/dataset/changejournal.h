#pragma once

#include "data/dataset/table.h"

#include <utility>
#include <vector>

class FieldDefs;

/**
 * The undo record behind save points: every logged insert, delete and edit of
 * a store, numbered from 1 in the order they happened. The number of the last
 * entry is the current save point; 0 is the state as loaded or last merged.
 * Entries point at tables, which stay allocated while any entry exists.
 *
 * Entries and the values edits replaced sit in flat arrays, in log order, so
 * that logging costs no allocation of its own and an undo walks memory
 * backwards in one pass.
 */
class ChangeJournal
{
public:
    int position() const { return m_position; }
    bool isEmpty() const { return m_entries.empty(); }

    void recordInsert(Table &table, quint32 slot)
    {
        // An insert right after another into the next slot joins it (the run of edits ended with the first).
        if (!m_entries.empty() && m_cells.size() == m_loggedCells && m_aside.size() == m_loggedAside) {
            Entry &last = m_entries.back();
            if (last.kind == Kind::Insert && last.table == &table && last.slot + last.rows == slot) {
                ++last.rows;
                ++m_position;
                return;
            }
        }
        startInserts(table, slot);
    }
    void recordDelete(Table &table, quint32 slot, int orderPosition, RowState before);
    /// Sets aside the values of `columns` of the row that an edit is about to
    /// replace; the recordModify() that follows logs the edit with them.
    void keepReplaced(const Table &table, quint32 slot, const std::vector<int> &columns);
    /// Logs an edit whose replaced values keepReplaced() has just set aside.
    void recordModify(Table &table, quint32 slot, RowState before, Record droppedOriginal);
    /// Logs an edit whose replaced values are given in their held form.
    void recordModify(Table &table, quint32 slot, RowState before,
                      const std::vector<std::pair<int, QVariant>> &previous, Record droppedOriginal);
    /// Tells that a row was edited while logging was off: cells the log holds
    /// may no longer be as their logged edits left them.
    void noteUnloggedEdit() { m_unloggedEdits = true; }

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
    static constexpr quint32 NoRecord = ~quint32(0);
    struct Entry
    {
        int number;
        Kind kind;
        RowState before;
        quint32 slot;
        int orderPosition;
        Table *table;
        // A modification's replaced values: m_cells[firstValue, firstValue + valueCount).
        quint32 firstValue;
        quint32 valueCount;
        // The loaded values an edit back to them dropped, in m_dropped; NoRecord when none.
        quint32 dropped;
        // Where this entry's byte and untyped values start in m_aside.
        quint32 firstAside;
        // An insert logs the rows added one after another into the slots from `slot` on, numbered from
        // `number` on: a table filled row by row costs one entry now and then rather than one per row.
        quint32 rows = 1;
    };

    static constexpr quint32 MaxRunColumns = 4;

    void undo(Entry &entry);
    /// Logs the insert of `slot` into `table` as an entry of its own.
    void startInserts(Table &table, quint32 slot);
    /// Splits the insert entry holding the change numbered `position` + 1, if any, so that the changes
    /// after `position` start an entry of their own.
    void splitInsertsAfter(int position);
    /// True for an edit that a run may hold: a few columns, no value set aside, no original dropped.
    bool fitsRun(const Entry &entry) const;
    /// Keeps the run up to date for the edit `entry`, about to be appended.
    void extendRun(const Entry &entry);
    /// Leaves the run empty for the entry about to be appended and the ones after it.
    void endRun() { m_runStart = m_entries.size() + 1; }
    /// Undoes and forgets the entries [first, count), which lie within the run,
    /// putting cells back column by column.
    void undoRunByColumn(size_t first, size_t count);
    void prefetch(const Entry &entry) const;
    void append(Entry entry);
    /// Forgets cells set aside for an edit that was never logged.
    void dropUnlogged();

    std::vector<Entry> m_entries;
    // Replaced values in their columns' storage form, so an undo writes them
    // back without converting anything.
    std::vector<Column::Kept> m_cells;
    std::vector<QVariant> m_aside;
    size_t m_loggedCells = 0;
    size_t m_loggedAside = 0;
    std::vector<Record> m_dropped;
    int m_position = 0;
    bool m_unloggedEdits = false;
    // The entries from m_runStart on (none when it is past the last) are all
    // edits of the same columns of one table, as a form's changes or a batch
    // update leave: an undo within them needs no look at each entry first.
    size_t m_runStart = 0;
    Table *m_runTable = nullptr;
    quint32 m_runWidth = 0;
    int m_runColumns[MaxRunColumns] = {};
};
