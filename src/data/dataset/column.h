#pragma once

#include "data/dataset/fieldtype.h"
#include "data/dataset/nullflags.h"
#include "platform/hugepagemapping.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

class QDateTime;

class Table;

/**
 * The cells of one column for every slot, in one block. A column grows with
 * its table, to a million rows and more: the block is enlarged in place where
 * the heap allows, else its cells are moved as bytes (numbers and Qt's shared
 * texts may be moved so), rather than one by one as a vector moves a QString.
 * Cells added hold T(), which for these types is all zero bytes. Room set
 * aside by reserve() is left as it is until resize() hands it out, so that a
 * table filled row by row zeroes its cells a little ahead of the rows, while
 * they are still in the cache, rather than in a pass over all the new memory.
 * A block of LargeCellBytes and more is a block of its own in huge pages
 * (HugePageMapping::take()): an undo or a lookup that visits rows far apart
 * then finds their cells' addresses in the processor's address cache instead
 * of walking the page tables for nearly every row.
 */
template <typename T>
class CellArray
{
    static_assert(std::is_trivially_copyable_v<T> || QTypeInfo<T>::isRelocatable);

public:
    /// Blocks of at least this many bytes are mappings of their own.
    static constexpr size_t LargeCellBytes = size_t(4) << 20;

    CellArray() = default;
    ~CellArray()
    {
        std::destroy_n(m_cells, m_size);
        releaseBlock();
    }
    CellArray(CellArray &&other) noexcept
        : m_cells(std::exchange(other.m_cells, nullptr))
        , m_size(std::exchange(other.m_size, 0))
        , m_capacity(std::exchange(other.m_capacity, 0))
        , m_mappedLength(std::exchange(other.m_mappedLength, 0))
        , m_borrowed(std::exchange(other.m_borrowed, false))
    {
    }
    CellArray &operator=(CellArray &&other) noexcept
    {
        std::swap(m_cells, other.m_cells);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        std::swap(m_mappedLength, other.m_mappedLength);
        std::swap(m_borrowed, other.m_borrowed);
        return *this;
    }

    /**
     * Keeps the cells in room for `capacity` cells at `cells`, which belongs to
     * another owner that frees it after this array is gone (a table's block
     * for the cells of all its columns). Only for an array without cells yet;
     * growing past that room moves the cells into a block of the array's own.
     */
    void borrow(T *cells, size_t capacity)
    {
        Q_ASSERT(!m_cells && m_size == 0);
        m_cells = cells;
        m_capacity = capacity;
        m_borrowed = true;
    }

    T &operator[](size_t slot) { return m_cells[slot]; }
    const T &operator[](size_t slot) const { return m_cells[slot]; }
    T *data() { return m_cells; }
    const T *data() const { return m_cells; }
    T *begin() { return m_cells; }
    size_t size() const { return m_size; }

    void resize(size_t size)
    {
        if (size <= m_size) {
            std::destroy(m_cells + size, m_cells + m_size);
            m_size = size;
            return;
        }
        reserve(size);
        std::memset(static_cast<void *>(m_cells + m_size), 0, (size - m_size) * sizeof(T));
        m_size = size;
    }
    /// Makes room for `capacity` cells without making any.
    void reserve(size_t capacity)
    {
        if (capacity <= m_capacity)
            return;
        if (capacity > SIZE_MAX / sizeof(T))
            throw std::bad_alloc();
        if (capacity * sizeof(T) >= LargeCellBytes) {
            moveToMapping(capacity * sizeof(T));
            return;
        }
        if (m_borrowed) {
            moveToHeap(capacity);
            return;
        }
        void *cells = std::realloc(static_cast<void *>(m_cells), capacity * sizeof(T));
        if (!cells)
            throw std::bad_alloc();
        m_cells = static_cast<T *>(cells);
        m_capacity = capacity;
    }

private:
    void moveToMapping(size_t bytes)
    {
        // An array that grew grows on: of the kept blocks, one of up to four times the room asked for
        // is taken, the largest, so that its next growth copies nothing (a table filled again as it was
        // filled before takes back blocks as large as it held).
        const HugePageMapping::Block block = HugePageMapping::take(bytes, bytes <= SIZE_MAX / 4 ? 4 * bytes : bytes);
        if (m_size > 0)
            std::memcpy(block.data, static_cast<const void *>(m_cells), m_size * sizeof(T));
        releaseBlock();
        m_cells = static_cast<T *>(block.data);
        m_mappedLength = block.length;
        m_capacity = block.length / sizeof(T);
        m_borrowed = false;
    }
    void moveToHeap(size_t capacity)
    {
        void *cells = std::malloc(capacity * sizeof(T));
        if (!cells)
            throw std::bad_alloc();
        if (m_size > 0)
            std::memcpy(cells, static_cast<const void *>(m_cells), m_size * sizeof(T));
        m_cells = static_cast<T *>(cells);
        m_capacity = capacity;
        m_borrowed = false;
    }
    void releaseBlock()
    {
        if (m_borrowed)
            return;
        if (m_mappedLength > 0)
            HugePageMapping::giveBack({m_cells, m_mappedLength});
        else
            std::free(m_cells);
    }

    T *m_cells = nullptr;
    size_t m_size = 0;
    size_t m_capacity = 0;
    size_t m_mappedLength = 0; // of the mapping the cells live in; 0 when they come from the heap
    bool m_borrowed = false;   // the cells live in another owner's block (borrow())
};

/**
 * Asks the processor to load the cache line at `address` ahead of a write.
 * The compiler counts a prefetch as no effect and drops a loop that does
 * nothing else (a loop over a row's cells is just that); the signal fence is
 * an effect it must keep, and costs no instruction.
 */
inline void prefetchAddress(const void *address)
{
    __builtin_prefetch(address, 0, 3);
    std::atomic_signal_fence(std::memory_order_seq_cst);
}

/**
 * The values of one field for every row slot of a table. Values are kept in a
 * vector of their storage kind (whole numbers, doubles, texts, bytes) with a
 * NULL flag beside, so reading a cell costs an index and a million rows cost
 * little more than plain vectors. Values cross this class in the held form of
 * FieldValue.
 */
class Column
{
public:
    explicit Column(FieldType type);
    ~Column();
    Column(Column &&) noexcept;
    Column &operator=(Column &&) noexcept;

    FieldType type() const { return m_type; }
    /// True when cells are stored as whole numbers (see whole()).
    bool storesWhole() const { return m_kind == Kind::Whole; }
    /// True when cells are stored as texts (see text()).
    bool storesText() const { return m_kind == Kind::Text; }
    /// Gives the column cells for `slotCount` slots; cells added are NULL.
    void resize(size_t slotCount);
    /// Makes room for `slotCount` slots, so that resize() up to that many moves no cell.
    void reserve(size_t slotCount);
    /// The bytes a slot's cell takes in a block of cells (see borrowCells()); 0 for a column that keeps
    /// its cells otherwise (bytes, nested tables and other values).
    size_t cellBytes() const;
    /// Keeps the column's cells in room for `slotCount` slots at `cells`, aligned as a pointer, which the
    /// caller frees after the column is gone; only for a column whose cellBytes() is not 0 and that has
    /// no room yet (see CellArray::borrow()).
    void borrowCells(void *cells, size_t slotCount);

    bool isNull(quint32 slot) const { return m_null[slot]; }
    /// A cell of a type stored as a whole number (integers, flags, money,
    /// dates and times, in their stored encoding); only for such a column.
    qint64 whole(quint32 slot) const { return m_whole[slot]; }
    /// The cells of such a column; a NULL cell holds 0, so a sum over them needs no NULL test.
    const qint64 *wholeCells() const { return m_whole.data(); }
    /// A cell of a text column; only for such a column.
    const QString &text(quint32 slot) const { return m_text[slot]; }
    QVariant value(quint32 slot) const;
    /// Whether a date-time column can store `value`: valid, and its Julian day * 86,400,000 within 64 bits.
    static bool holdsDateTime(const QDateTime &value);
    /// `held` must already be in the held form of the column's type.
    void setValue(quint32 slot, const QVariant &held);
    /// As above, moving a text or byte value out of `held`.
    void setValue(quint32 slot, QVariant &&held);
    /// Sets a cell of a column that storesWhole() to a value in its stored
    /// encoding: numbers and flags as they are, money in ten-thousandths,
    /// dates as Julian days, times as milliseconds since midnight, date-times
    /// as Julian day * 86,400,000 + milliseconds.
    void setWhole(quint32 slot, qint64 stored)
    {
        m_null.set(slot, false);
        noteHolds();
        m_whole[slot] = stored;
    }
    /// Sets a cell of a floating-point column.
    void setReal(quint32 slot, double value)
    {
        m_null.set(slot, false);
        noteHolds();
        m_real[slot] = value;
    }
    /// Sets a cell of a text column.
    void setText(quint32 slot, QString &&text)
    {
        m_null.set(slot, false);
        noteHolds();
        m_text[slot] = std::move(text);
    }
    /// The cell of a text column, no longer NULL, for its text to be written in place: after clearAll() it
    /// may still have the buffer of the text it held, which writing a text of that size reuses.
    QString &textToWrite(quint32 slot)
    {
        m_null.set(slot, false);
        noteHolds();
        return m_text[slot];
    }
    /// Gives the cell the value of cell `fromSlot` of `from`, a column of the same type, in the storage form
    /// (texts and bytes shared); a nested cell is left alone.
    void copyCell(quint32 slot, const Column &from, quint32 fromSlot);
    /// Makes the cell NULL and frees what it held (a nested table included).
    void clear(quint32 slot);
    /// clear() of each of `rows`.
    void clear(const std::vector<quint32> &rows);
    /// clear() of the slots below `slotCount`, which are all the slots that were handed out; the first text
    /// cells keep an empty buffer of their own for textToWrite() (the rows are going to be filled again).
    void clearAll(quint32 slotCount);

    /// A held value in this column's storage form, for testing many cells against it.
    struct Probe
    {
        bool null = true;
        qint64 whole = 0;
        double real = 0.0;
        QString text;
        QByteArray bytes;
        QVariant variant;
    };
    Probe probe(const QVariant &held) const;
    /// Whether the cell holds the probe's value (NULL matches only NULL); text
    /// may ignore case, and with `prefix` need only begin with the probe.
    bool matches(quint32 slot, const Probe &probe, bool caseInsensitive, bool prefix) const
    {
        // Whole numbers (keys, dates, money) are what searches mostly test.
        if (m_kind == Kind::Whole && !probe.null)
            return !m_null[slot] && m_whole[slot] == probe.whole;
        return matchesOther(slot, probe, caseInsensitive, prefix);
    }

    /// <0, 0 or >0 as cell `a` sorts before, with or after cell `b`; NULL first.
    int compare(quint32 a, quint32 b, bool caseInsensitive) const;
    /// As compare(), with the probe's value in place of cell `b`.
    int compareToProbe(quint32 slot, const Probe &probe, bool caseInsensitive) const;

    /**
     * A cell set aside in its storage form, so that it can be put back as it
     * was without passing through a QVariant: the change log keeps the values
     * an edit replaced so. Byte and untyped values, which are rare, live in a
     * side list that `whole` indexes.
     */
    struct Kept
    {
        qint64 whole = 0; ///< a whole-number cell; the bits of a double; a side-list place
        QString text;
        int column = 0;
        bool null = true;
        bool aside = false;        ///< the value is in the side list
        bool editLeftNull = false; ///< the logged edit that replaced it left the cell NULL
    };
    /// Copies the cell into `kept` (not its column number).
    void keep(quint32 slot, Kept &kept, std::vector<QVariant> &aside) const;
    /// As keep(), for a value in the held form of the column's type.
    void keepHeld(const QVariant &held, Kept &kept, std::vector<QVariant> &aside) const;
    /// Moves a kept value back into the cell. `asLogged` tells that the cell
    /// still holds what the logged edit wrote (see Kept::editLeftNull).
    void putBack(quint32 slot, Kept &kept, std::vector<QVariant> &aside, bool asLogged)
    {
        // An undo puts back mostly numbers and texts: those stay inline.
        if (kept.aside || kept.null || (m_kind != Kind::Whole && m_kind != Kind::Text)) {
            putBackOther(slot, kept, aside, asLogged);
            return;
        }
        // The flags lie apart from the values: an undo of rows far apart saves a
        // cache miss per cell by leaving them alone when the cell stays non-NULL.
        if (kept.editLeftNull || !asLogged)
            m_null.set(slot, false);
        m_mayHold = true;
        if (m_kind == Kind::Whole)
            m_whole[slot] = kept.whole;
        else
            m_text[slot] = std::move(kept.text);
    }
    /// How a cell kept in a run of edits (see putBackRun()) stood: its value was NULL, or the edit left
    /// the cell NULL.
    enum KeptMark : quint8 { KeptNull = 1, KeptEditLeftNull = 2 };
    /// What a caller of putBackRun() does for each row as well: nothing.
    struct NoRowWork
    {
        void prefetch(quint32) const {}
        void operator()(size_t, quint32) {}
    };
    /**
     * Puts back the cells a run of edits of this column replaced, the last
     * first, loading the cells a few ahead early: `slotAt(i)` answers the slot
     * of the i-th, whose value is `wholes[i * stride]` for a column that
     * storesWhole() or `texts[i * stride]` for one that storesText() (moved
     * out), and its KeptMark bits `marks[i * markStride]`, or none when
     * `marks` is null. `asLogged` as for putBack(). `rowWork(i, slot)` runs
     * after each cell, and `rowWork.prefetch(slot)` as its cell is asked for,
     * so that other work on the same rows shares the pass.
     */
    template <typename SlotAt, typename RowWork = NoRowWork>
    void putBackRun(size_t count, SlotAt slotAt, const qint64 *wholes, QString *texts, size_t stride,
                    const quint8 *marks, size_t markStride, bool asLogged, RowWork &&rowWork = {})
    {
        if (m_kind == Kind::Whole) {
            qint64 *cells = m_whole.data();
            putBackEach(count, slotAt, cells, marks, markStride, asLogged, rowWork,
                        [cells, wholes, stride](quint32 slot, size_t i) { cells[slot] = wholes[i * stride]; });
        } else {
            QString *cells = m_text.data();
            putBackEach(count, slotAt, cells, marks, markStride, asLogged, rowWork,
                        [cells, texts, stride](quint32 slot, size_t i) { cells[slot] = std::move(texts[i * stride]); });
        }
    }
    /// Asks the processor to load the cell's storage, ahead of a write.
    void prefetch(quint32 slot) const
    {
        if (!m_prefetchBase)
            return;
        // A cell may straddle two cache lines (a QString does); an undo writes all of it.
        const char *cell = m_prefetchBase + size_t(slot) * m_prefetchStride;
        prefetchAddress(cell);
        prefetchAddress(cell + m_prefetchStride - 1);
    }

    Table *nested(quint32 slot) const;
    void setNested(quint32 slot, std::unique_ptr<Table> table);
    /// Takes the nested table off the cell (nullptr when none), leaving the cell without one.
    std::unique_ptr<Table> takeNested(quint32 slot);

private:
    enum class Kind { Whole, Real, Text, Bytes, Nested, Variant };

    bool matchesOther(quint32 slot, const Probe &probe, bool caseInsensitive, bool prefix) const;
    template <typename SlotAt, typename Cell, typename RowWork, typename Store>
    void putBackEach(size_t count, SlotAt slotAt, const Cell *cells, const quint8 *marks, size_t markStride,
                     bool asLogged, RowWork &rowWork, Store store)
    {
        m_mayHold = m_mayHold || count > 0;
        const auto load = [cells, &rowWork](quint32 slot) {
            const char *cell = reinterpret_cast<const char *>(cells + slot);
            prefetchAddress(cell);
            // A text cell may straddle two cache lines; an undo writes all of it.
            if constexpr (sizeof(Cell) > alignof(Cell))
                prefetchAddress(cell + sizeof(Cell) - 1);
            rowWork.prefetch(slot);
        };
        constexpr size_t ahead = 32;
        if (!marks && asLogged) {
            // No cell was NULL or left NULL, and the flags are as the edits left them: only values move.
            for (size_t i = count; i > 0; --i) {
                if (i > ahead)
                    load(slotAt(i - 1 - ahead));
                const quint32 slot = slotAt(i - 1);
                store(slot, i - 1);
                rowWork(i - 1, slot);
            }
            return;
        }
        for (size_t i = count; i > 0; --i) {
            if (i > ahead)
                load(slotAt(i - 1 - ahead));
            const quint32 slot = slotAt(i - 1);
            const quint8 mark = marks ? marks[(i - 1) * markStride] : 0;
            if (mark & KeptNull) {
                clear(slot);
            } else {
                // See putBack() for why the flags are otherwise left alone.
                if (mark || !asLogged)
                    m_null.set(slot, false);
                store(slot, i - 1);
            }
            rowWork(i - 1, slot);
        }
    }
    void putBackOther(quint32 slot, Kept &kept, std::vector<QVariant> &aside, bool asLogged);
    /// Points prefetch() at the cells, wherever growing put them.
    void notePrefetchBase();
    /// Notes that a cell was given a value. Every cell write passes here: it stores only when the flag
    /// changes, which keeps the processor's writes to the cell itself.
    void noteHolds()
    {
        if (!m_mayHold)
            m_mayHold = true;
    }

    FieldType m_type;
    Kind m_kind;
    CellArray<qint64> m_whole;
    CellArray<double> m_real;
    CellArray<QString> m_text;
    std::vector<QByteArray> m_bytes;
    std::vector<QVariant> m_variant;
    std::vector<std::unique_ptr<Table>> m_nested;
    NullFlags m_null;
    // The cells prefetch() loads (numbers, doubles and texts), kept beside
    // the vectors so that asking costs no look at the kind; set by resize().
    const char *m_prefetchBase = nullptr;
    size_t m_prefetchStride = 0;
    // Whether any cell was given a value since the column was made: clearing rows of a column no row
    // ever wrote (most columns of a wide row a query fills) then reads no cell.
    bool m_mayHold = false;
};
