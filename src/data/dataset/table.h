#pragma once

#include "data/dataset/column.h"

#include <QVariant>

#include <cstddef>
#include <memory>
#include <vector>

class DataSetStore;
class FieldDefs;

/// Life of a row slot. Deleted and Discarded rows are kept until the change
/// log is merged so that a save point can bring them back.
enum class RowState : quint8 {
    Free,       ///< unused, ready to be handed out again
    Dead,       ///< removed for good; released once no log entry can need it
    Pending,    ///< an insert not posted yet; seen only by the inserting cursor
    Unmodified, ///< as loaded or last merged
    Modified,   ///< changed since; its original values are kept
    Inserted,   ///< added since
    Deleted,    ///< deleted since; kept for the delta and for undo
    Discarded,  ///< added and deleted again; kept only for undo
};

using Record = std::vector<QVariant>;

/// A row a cursor can stand on: as loaded, modified or inserted.
inline bool isLiveState(RowState state)
{
    return state == RowState::Unmodified || state == RowState::Modified || state == RowState::Inserted;
}

/**
 * The rows of one dataset level: the top rows of a store, or the nested rows
 * of one parent row's ftDataSet field. Rows live in slots that never move, so
 * a slot number identifies a row for as long as it exists; a generation number
 * tells a reused slot apart. The stored order lists the live rows (unmodified,
 * modified, inserted) in the order they were appended or inserted.
 */
class Table
{
public:
    Table(DataSetStore &store, const FieldDefs &level, Table *parent, quint32 parentSlot);
    ~Table();
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    DataSetStore &store() const { return m_store; }
    const FieldDefs &level() const { return m_level; }
    Table *parent() const { return m_parent; }
    quint32 parentSlot() const { return m_parentSlot; }
    quint64 id() const { return m_id; }
    int depth() const { return m_depth; }
    /// True when `level` is this table's level or the level of an ancestor.
    bool isWithin(const FieldDefs *level) const;

    quint32 allocate(RowState state)
    {
        // The usual append: a row after the last slot, which every column has room for, not yet counted as
        // anything (see setState()).
        const size_t slot = m_states.size();
        if (state == RowState::Pending && m_free.empty() && slot < m_columnSlots) {
            m_states.push_back(state);
            m_generations.push_back(0);
            return quint32(slot);
        }
        return allocateSlot(state);
    }
    /// Makes room for `rows` rows in all, so that filling that many allocates nothing more.
    void reserve(size_t rows);
    /// Frees the slot's values and nested tables and puts it on the free list.
    void release(quint32 slot);
    /// release() of each of `rows`, column by column.
    void release(const std::vector<quint32> &rows);
    RowState state(quint32 slot) const { return m_states[slot]; }
    void setState(quint32 slot, RowState state);
    /// setState() of a pending row being posted as Inserted or Unmodified, which only counts it.
    void settlePending(quint32 slot, RowState state)
    {
        if (m_states[slot] != RowState::Pending) {
            setState(slot, state);
            return;
        }
        m_states[slot] = state;
        m_changed += int(state == RowState::Inserted);
        if (state == RowState::Inserted)
            noteInsertedRow();
        ++m_orderVersion;
    }
    quint32 generation(quint32 slot) const { return m_generations[slot]; }
    quint32 slotCount() const { return quint32(m_states.size()); }
    /// Rows in Modified, Inserted or Deleted state.
    int changedCount() const { return m_changed; }

    const std::vector<quint32> &order() const { return m_order; }
    /// True while the stored order is slots 0, 1, 2, … (rows only appended, or the last ones removed),
    /// so that position and slot are the same.
    bool orderIsSlotOrder() const { return m_orderIsSlotOrder; }
    void append(quint32 slot)
    {
        m_orderIsSlotOrder = m_orderIsSlotOrder && slot == m_order.size();
        m_order.push_back(slot);
        ++m_orderVersion;
        if (m_positionsVersion == m_shiftVersion)
            keepPosition(slot);
    }
    void insertAt(int position, quint32 slot);
    /// Removes the slot from the stored order and answers where it was.
    int remove(quint32 slot);
    int positionOf(quint32 slot) const
    {
        if (m_orderIsSlotOrder)
            return slot < m_order.size() ? int(slot) : -1;
        return positionInOrder(slot);
    }
    const std::vector<quint32> &deletedRows() const { return m_deleted; }
    void addDeleted(quint32 slot);
    void removeDeleted(quint32 slot);
    /// Makes every row dead at once (an unposted insert stays); releasing
    /// them is left to the caller.
    void removeAllRows();
    /**
     * Removes and releases every row at once (their nested rows with them)
     * when no insert is pending: the slots are free again, handed out from
     * the first, so the rows appended next are in slot order. False, changing
     * nothing, while an insert is pending. Only while nothing logged needs
     * the rows.
     */
    bool releaseAllRows();
    /// Changes whenever rows may have moved within the stored order.
    quint64 shiftVersion() const { return m_shiftVersion; }
    /// Changes whenever rows are added, removed, moved or change state.
    quint64 orderVersion() const { return m_orderVersion; }
    /// Changes whenever a value is written.
    quint64 dataVersion() const { return m_dataVersion; }

    int columnCount() const { return int(m_columns.size()); }
    const Column &column(int index) const { return m_columns[size_t(index)]; }
    /// A column to write cells of without the table's versions moving: of a row being added, or kept cells an
    /// undo puts back (a StateRestore of the same rows tells views afterwards). It stays where it is for as
    /// long as the table lives.
    Column &columnToWrite(int index) { return m_columns[size_t(index)]; }
    QVariant value(quint32 slot, int column) const { return m_columns[size_t(column)].value(slot); }
    void setValue(quint32 slot, int column, const QVariant &held);
    /// Moves a held value in; `held` keeps no useful value afterwards.
    void setValue(quint32 slot, int column, QVariant &&held);
    /// See Column::setWhole(); only for a column that stores whole numbers.
    void setWhole(quint32 slot, int column, qint64 stored)
    {
        m_columns[size_t(column)].setWhole(slot, stored);
        ++m_dataVersion;
    }
    /// Copies the cells of `source`'s row `fromSlot` into the slot, `source` being of the same level; nested
    /// cells are left alone.
    void copyCells(quint32 slot, const Table &source, quint32 fromSlot);
    /// Writes into an unposted insert, which no view shows: no version changes.
    void setPendingValue(quint32 slot, int column, QVariant &&held)
    {
        m_columns[size_t(column)].setValue(slot, std::move(held));
    }
    /// As setPendingValue(), in the storage form (see Column::setWhole()).
    void setPendingWhole(quint32 slot, int column, qint64 stored)
    {
        m_columns[size_t(column)].setWhole(slot, stored);
    }
    void setPendingReal(quint32 slot, int column, double value)
    {
        m_columns[size_t(column)].setReal(slot, value);
    }
    void setPendingText(quint32 slot, int column, QString &&text)
    {
        m_columns[size_t(column)].setText(slot, std::move(text));
    }
    /// The text cell to write a pending row's text into (see Column::textToWrite()).
    QString &pendingText(quint32 slot, int column) { return m_columns[size_t(column)].textToWrite(slot); }
    /// Sets aside the cells of `columns` into `kept`, one each (see Column::Kept).
    void keepCells(quint32 slot, const std::vector<int> &columns, Column::Kept *kept,
                   std::vector<QVariant> &aside) const;
    /// Moves `count` kept cells back into their columns (see Column::putBack()).
    void putBack(quint32 slot, Column::Kept *kept, quint32 count, std::vector<QVariant> &aside, bool asLogged)
    {
        for (quint32 i = 0; i < count; ++i)
            m_columns[size_t(kept[i].column)].putBack(slot, kept[i], aside, asLogged);
        ++m_dataVersion;
    }
    /**
     * Gives edited rows the states they had before, for an undo that walks
     * the rows itself, newest first: `(i, slot)` gives `slot` the state
     * `before[i]`. Between live states nothing but the changed count and the
     * views' versions moves, so those are counted once for all when it ends.
     */
    class StateRestore
    {
    public:
        StateRestore(Table &table, const RowState *before)
            : m_table(table)
            , m_states(table.m_states.data())
            , m_before(before)
        {
        }
        ~StateRestore()
        {
            m_table.m_changed += m_changed;
            if (m_moved)
                ++m_table.m_orderVersion;
            ++m_table.m_dataVersion;
        }
        StateRestore(const StateRestore &) = delete;
        StateRestore &operator=(const StateRestore &) = delete;

        void prefetch(quint32 slot) const { prefetchAddress(m_states + slot); }
        void operator()(size_t i, quint32 slot)
        {
            const RowState state = m_before[i];
            const RowState current = m_states[slot];
            if (current == state)
                return;
            // The usual undo: an edited row back as loaded.
            if (current == RowState::Modified && state == RowState::Unmodified) {
                --m_changed;
                m_states[slot] = state;
                m_moved = true;
                return;
            }
            if (!isLiveState(current) || !isLiveState(state)) {
                m_table.setState(slot, state);
                return;
            }
            m_changed += int(state != RowState::Unmodified) - int(current != RowState::Unmodified);
            m_states[slot] = state;
            if (state == RowState::Inserted)
                m_table.noteInsertedRow();
            m_moved = true;
        }

    private:
        Table &m_table;
        RowState *m_states;
        const RowState *m_before;
        int m_changed = 0;
        bool m_moved = false;
    };
    /// Asks the processor to load what putting `kept` back into `slot` and
    /// changing its state will write, so that an undo of many rows overlaps
    /// the memory waits.
    void prefetchRow(quint32 slot, const Column::Kept *kept, quint32 count) const;
    Record record(quint32 slot) const;

    /// The values a modified or deleted row had as loaded; nullptr when it
    /// has none (any other row).
    const Record *original(quint32 slot) const;
    void setOriginal(quint32 slot, Record values);
    /// Keeps the row's current values as its original values.
    void keepOriginal(quint32 slot);
    /// Removes and answers the original values (empty when none were kept).
    Record takeOriginal(quint32 slot);
    /// Forgets the original values, if any.
    void dropOriginal(quint32 slot);
    /// Gives the memory held for original values back once no row has any or no row is changed.
    void releaseUnusedOriginals();
    /// Gives back all memory held for original values; only once no row is
    /// modified or deleted any more (a merge).
    void releaseOriginals();

    Table *child(quint32 slot, int column) const { return m_columns[size_t(column)].nested(slot); }
    /// The nested table of the slot's cell, made when it has none: an emptied one kept by releaseAllRows()
    /// for the same column is taken first, with its columns' storage.
    Table &ensureChild(quint32 slot, int column);

private:
    /// Tells the store that a row took the Inserted state (DataSetStore::hadInsertedRows()).
    void noteInsertedRow();
    /// Empties the nested tables of every slot and keeps up to a few per column for ensureChild().
    void keepEmptiedChildren();

    quint32 allocateSlot(RowState state);
    /// Gives every column cells for at least `needed` slots (see m_columnSlots).
    void growColumns(size_t needed);
    /// Gives every column its first room, for `capacity` slots, in m_cellBlock.
    void shareCellBlock(size_t capacity);
    int positionInOrder(quint32 slot) const;
    /// Notes the position of `slot`, just appended, in the map positionOf() keeps.
    void keepPosition(quint32 slot);
    /// The row's place for original values, made when it has none.
    Record &originalPlace(quint32 slot);

    DataSetStore &m_store;
    const FieldDefs &m_level;
    Table *m_parent;
    quint32 m_parentSlot;
    quint64 m_id;
    int m_depth;
    // The first room of the columns' cells, for all of them in one block (see growColumns()); declared
    // before the columns, so that it is freed after them.
    std::unique_ptr<std::byte[]> m_cellBlock;
    std::vector<Column> m_columns;
    std::vector<RowState> m_states;
    std::vector<quint32> m_generations;
    std::vector<quint32> m_free;
    std::vector<quint32> m_order;
    bool m_orderIsSlotOrder = true;
    std::vector<quint32> m_deleted;
    // Original values sit in a pool found through a per-slot index (1 + the
    // place in the pool, 0 for none), both made on first use. An undo that
    // makes a row unmodified leaves its place linked, unused until the row's
    // next edit writes over it: the undo then touches nothing of the row but
    // its state and changed cells. Places dropped otherwise keep their memory
    // for the next edit until a merge.
    std::vector<Record> m_originals;
    std::vector<quint32> m_originalOf;
    std::vector<quint32> m_freeOriginals;
    size_t m_originalCount = 0;
    int m_changed = 0;
    int m_dead = 0;
    // Slots each column has cells for, and slots it has room for: columns grow ahead of the slots.
    size_t m_columnSlots = 0;
    size_t m_columnCapacity = 0;
    quint64 m_shiftVersion = 0;
    quint64 m_orderVersion = 0;
    quint64 m_dataVersion = 0;
    // Emptied nested tables by column, handed out again by ensureChild().
    std::vector<std::vector<std::unique_ptr<Table>>> m_spareChildren;
    // Position of each slot in m_order, rebuilt on demand after rows moved.
    mutable std::vector<int> m_positions;
    mutable quint64 m_positionsVersion = ~quint64(0);
};
