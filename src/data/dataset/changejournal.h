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
            if (last.kind == Kind::Insert && last.table == &table && last.slot + last.rows == slot
                && endsNumbering(last)) {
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
    enum class Kind : quint8 { Insert, Delete, Modify, Edits };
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
        // Edits log `rows` edits numbered so, which m_runs[run] holds.
        quint32 rows = 1;
        quint32 run = NoRecord;
    };

    /**
     * Edits one after another of the same few number and text columns of one
     * table, as a form's changes or a batch update leave: their slots, states
     * before and replaced values sit in arrays of their own kind, in log order,
     * so that an undo puts a column back in one pass over packed values.
     */
    static constexpr quint32 MaxRunColumns = 4;
    struct EditRun
    {
        // Where the run's rows start in m_runSlots and m_runStates, its values in
        // m_runWholes and m_runTexts and its marks in m_runMarks.
        quint32 firstRow;
        quint32 firstWhole;
        quint32 firstText;
        quint32 firstMark;
        quint32 width;      // columns per row
        quint32 wholeWidth; // of which stored as whole numbers
        int columns[MaxRunColumns];
        bool text[MaxRunColumns];
        bool marked; // some row has a cell that was NULL or that its edit left NULL
    };

    /// Whether the entry's last change is the newest one numbered: only then may it take the next change
    /// as well (an undo does not give numbers back).
    bool endsNumbering(const Entry &entry) const { return entry.number + int(entry.rows) - 1 == m_position; }
    void undo(Entry &entry);
    /// Logs the insert of `slot` into `table` as an entry of its own.
    void startInserts(Table &table, quint32 slot);
    /// Splits the insert entry holding the change numbered `position` + 1, if any, so that the changes
    /// after `position` start an entry of their own.
    void splitInsertsAfter(int position);
    /// True when the cells just kept can join a run: a few number or text columns, none set aside.
    bool fitsRun(const Table &table) const;
    /// Whether the newest entry is a run of `table` with the columns just kept, whose values end the arrays.
    bool continuesRun(const Table &table) const;
    /// Logs the edit whose cells were just kept as the next row of a run, starting one when needed.
    void appendToRun(Table &table, quint32 slot, RowState before);
    /// Undoes the rows of `entry`'s run from `fromRow` on, newest first.
    void undoRun(const Entry &entry, quint32 fromRow);
    /// Forgets the rows of `entry`'s run from `fromRow` on and every run after it (they end the arrays).
    void truncateRuns(const Entry &entry, quint32 fromRow);
    /// Lets go of the texts the rows of `entry`'s run from `fromRow` on hold, once undone.
    void releaseRunTexts(const Entry &entry, quint32 fromRow);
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
    // The runs of edits, in log order, and their rows (see EditRun).
    std::vector<EditRun> m_runs;
    std::vector<quint32> m_runSlots;
    std::vector<RowState> m_runStates;
    std::vector<qint64> m_runWholes;
    std::vector<QString> m_runTexts;
    std::vector<quint8> m_runMarks;
};
