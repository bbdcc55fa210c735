#include "data/dataset/table.h"

#include "data/dataset/datasetstore.h"
#include "data/dataset/fielddefs.h"

#include <algorithm>
#include <atomic>

namespace {

quint64 nextTableId()
{
    static std::atomic<quint64> counter{0};
    return ++counter;
}

bool countsAsChange(RowState state)
{
    return state == RowState::Modified || state == RowState::Inserted || state == RowState::Deleted;
}

// States whose row may have original values; a place linked to a row in any
// other state is left over (see Table::m_originals).
bool mayHaveOriginal(RowState state)
{
    return state == RowState::Modified || state == RowState::Deleted;
}

// States a cursor can show; moves among the others are no concern of views.
bool isShowable(RowState state)
{
    return countsAsChange(state) || state == RowState::Unmodified;
}

} // namespace

Table::Table(DataSetStore &store, const FieldDefs &level, Table *parent, quint32 parentSlot)
    : m_store(store)
    , m_level(level)
    , m_parent(parent)
    , m_parentSlot(parentSlot)
    , m_id(nextTableId())
    , m_depth(parent ? parent->depth() + 1 : 0)
{
    m_columns.reserve(size_t(level.count()));
    for (int i = 0; i < level.count(); ++i)
        m_columns.emplace_back(level.at(i).type);
}

Table::~Table()
{
    m_store.countDeadRows(-m_dead);
}

bool Table::isWithin(const FieldDefs *level) const
{
    for (const Table *table = this; table; table = table->m_parent) {
        if (&table->m_level == level)
            return true;
    }
    return false;
}

quint32 Table::allocateSlot(RowState state)
{
    quint32 slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = quint32(m_states.size());
        const size_t size = m_states.size() + 1;
        // Grow geometrically ourselves: each column is a separate vector.
        if (size > m_states.capacity()) {
            const size_t capacity = std::max<size_t>(16, m_states.capacity() * 2);
            m_states.reserve(capacity);
            m_generations.reserve(capacity);
        }
        m_states.push_back(RowState::Free);
        m_generations.push_back(0);
        if (size > m_columnSlots)
            growColumns(size);
    }
    // A row being added is no change yet and no view shows it: there is nothing to count.
    if (state == RowState::Pending)
        m_states[slot] = state;
    else
        setState(slot, state);
    return slot;
}

void Table::growColumns(size_t needed)
{
    // Room for every slot the states have room for, but cells zeroed only a stretch ahead of the rows:
    // a table filled row by row then writes its new memory once, while it is in the cache, rather than
    // zeroing all of it first.
    constexpr size_t ZeroedAhead = 1024;
    // A table of a few rows (most nested levels hold one to a handful) makes and frees its columns' first
    // room at once, not a block for each column.
    constexpr size_t SharedBlockSlots = 64;
    const size_t capacity = m_states.capacity();
    if (capacity > m_columnCapacity) {
        if (m_columnCapacity == 0 && capacity <= SharedBlockSlots) {
            shareCellBlock(capacity);
        } else {
            for (Column &column : m_columns)
                column.reserve(capacity);
        }
        m_columnCapacity = capacity;
    }
    m_columnSlots = std::min(capacity, std::max(needed, m_columnSlots + ZeroedAhead));
    for (Column &column : m_columns)
        column.resize(m_columnSlots);
}

void Table::shareCellBlock(size_t capacity)
{
    size_t bytes = 0;
    for (const Column &column : m_columns)
        bytes += column.cellBytes() * capacity;
    if (bytes == 0)
        return;
    // Every cell size is a multiple of 8, so each column's room starts aligned as the block does.
    m_cellBlock = std::make_unique_for_overwrite<std::byte[]>(bytes);
    std::byte *next = m_cellBlock.get();
    for (Column &column : m_columns) {
        if (const size_t cell = column.cellBytes()) {
            column.borrowCells(next, capacity);
            next += cell * capacity;
        }
    }
}

void Table::reserve(size_t rows)
{
    if (rows > m_states.capacity()) {
        m_states.reserve(rows);
        m_generations.reserve(rows);
    }
    if (rows > m_columnSlots)
        growColumns(m_states.capacity());
}

void Table::release(quint32 slot)
{
    setState(slot, RowState::Free);
    for (Column &column : m_columns)
        column.clear(slot);
    dropOriginal(slot);
    ++m_generations[slot];
    m_free.push_back(slot);
}

void Table::release(const std::vector<quint32> &rows)
{
    for (const quint32 slot : rows)
        setState(slot, RowState::Free);
    // Column by column: a wide row has far more columns than a page has rows.
    for (Column &column : m_columns)
        column.clear(rows);
    for (const quint32 slot : rows) {
        dropOriginal(slot);
        ++m_generations[slot];
        m_free.push_back(slot);
    }
}

void Table::noteInsertedRow()
{
    m_store.noteInsertedRow();
}

void Table::setState(quint32 slot, RowState state)
{
    if (m_states[slot] == state)
        return;
    // A left-over place must not pass for the original values of a deleted row.
    if (state == RowState::Deleted && !mayHaveOriginal(m_states[slot]))
        dropOriginal(slot);
    if (countsAsChange(m_states[slot]))
        --m_changed;
    if (m_states[slot] == RowState::Dead || state == RowState::Dead) {
        const int dead = state == RowState::Dead ? 1 : -1;
        m_dead += dead;
        m_store.countDeadRows(dead);
    }
    const bool showable = isShowable(m_states[slot]) || isShowable(state);
    m_states[slot] = state;
    if (countsAsChange(state))
        ++m_changed;
    if (state == RowState::Inserted)
        noteInsertedRow();
    // A view filtered by status must see the change.
    if (showable)
        ++m_orderVersion;
}

void Table::keepPosition(quint32 slot)
{
    // Grown with the slots' capacity: appending a row must not resize it each time.
    if (m_positions.size() <= slot)
        m_positions.resize(std::max<size_t>(m_states.capacity(), slot + 1), -1);
    m_positions[slot] = int(m_order.size()) - 1;
}

void Table::insertAt(int position, quint32 slot)
{
    position = std::clamp(position, 0, int(m_order.size()));
    if (position == int(m_order.size())) {
        append(slot);
        return;
    }
    m_order.insert(m_order.begin() + position, slot);
    m_orderIsSlotOrder = false;
    ++m_orderVersion;
    ++m_shiftVersion;
}

int Table::remove(quint32 slot)
{
    const int position = positionOf(slot);
    if (position < 0)
        return -1;
    m_order.erase(m_order.begin() + position);
    m_orderIsSlotOrder = m_orderIsSlotOrder && size_t(position) == m_order.size();
    ++m_orderVersion;
    ++m_shiftVersion;
    return position;
}

int Table::positionInOrder(quint32 slot) const
{
    if (m_positionsVersion != m_shiftVersion) {
        m_positions.assign(m_states.size(), -1);
        for (size_t i = 0; i < m_order.size(); ++i)
            m_positions[m_order[i]] = int(i);
        m_positionsVersion = m_shiftVersion;
    }
    if (slot >= m_positions.size())
        return -1;
    const int position = m_positions[slot];
    // Appends keep the map current; anything else bumps the shift version.
    return position >= 0 && size_t(position) < m_order.size() && m_order[size_t(position)] == slot
               ? position
               : -1;
}

void Table::addDeleted(quint32 slot)
{
    m_deleted.push_back(slot);
    ++m_orderVersion;
}

void Table::removeDeleted(quint32 slot)
{
    const auto it = std::find(m_deleted.rbegin(), m_deleted.rend(), slot);
    if (it != m_deleted.rend()) {
        m_deleted.erase(std::next(it).base());
        ++m_orderVersion;
    }
}

void Table::removeAllRows()
{
    for (quint32 slot = 0; slot < slotCount(); ++slot) {
        const RowState state = m_states[slot];
        if (state != RowState::Free && state != RowState::Dead && state != RowState::Pending)
            setState(slot, RowState::Dead);
    }
    m_order.clear();
    m_orderIsSlotOrder = false; // the freed slots come back in any order
    m_deleted.clear();
    ++m_orderVersion;
    ++m_shiftVersion;
}

bool Table::releaseAllRows()
{
    if (std::find(m_states.begin(), m_states.end(), RowState::Pending) != m_states.end())
        return false;
    const quint32 used = slotCount();
    keepEmptiedChildren();
    for (Column &column : m_columns)
        column.clearAll(used);
    for (quint32 slot = 0; slot < used; ++slot) {
        // A bookmark of a row released must not find the row handed out next in its slot.
        if (m_states[slot] != RowState::Free)
            ++m_generations[slot];
    }
    m_states.assign(used, RowState::Free);
    m_store.countDeadRows(-m_dead);
    m_dead = 0;
    m_changed = 0;
    m_free.clear();
    for (quint32 slot = used; slot > 0; --slot)
        m_free.push_back(slot - 1);
    m_order.clear();
    m_orderIsSlotOrder = true;
    m_deleted.clear();
    releaseOriginals();
    ++m_orderVersion;
    ++m_shiftVersion;
    return true;
}

void Table::setValue(quint32 slot, int column, const QVariant &held)
{
    m_columns[size_t(column)].setValue(slot, held);
    ++m_dataVersion;
}

void Table::setValue(quint32 slot, int column, QVariant &&held)
{
    m_columns[size_t(column)].setValue(slot, std::move(held));
    ++m_dataVersion;
}

void Table::copyCells(quint32 slot, const Table &source, quint32 fromSlot)
{
    for (size_t column = 0; column < m_columns.size(); ++column)
        m_columns[column].copyCell(slot, source.m_columns[column], fromSlot);
    ++m_dataVersion;
}

void Table::keepCells(quint32 slot, const std::vector<int> &columns, Column::Kept *kept,
                      std::vector<QVariant> &aside) const
{
    for (int column : columns) {
        m_columns[size_t(column)].keep(slot, *kept, aside);
        kept->column = column;
        ++kept;
    }
}

void Table::prefetchRow(quint32 slot, const Column::Kept *kept, quint32 count) const
{
    for (quint32 i = 0; i < count; ++i)
        m_columns[size_t(kept[i].column)].prefetch(slot);
    prefetchAddress(m_states.data() + slot);
}

Record Table::record(quint32 slot) const
{
    Record values;
    values.reserve(m_columns.size());
    for (const Column &column : m_columns)
        values.push_back(column.value(slot));
    return values;
}

const Record *Table::original(quint32 slot) const
{
    if (!mayHaveOriginal(m_states[slot]) || slot >= m_originalOf.size() || m_originalOf[slot] == 0)
        return nullptr;
    return &m_originals[m_originalOf[slot] - 1];
}

Record &Table::originalPlace(quint32 slot)
{
    if (slot >= m_originalOf.size())
        m_originalOf.resize(std::max<size_t>(m_states.size(), slot + 1), 0);
    quint32 &place = m_originalOf[slot];
    if (place == 0) {
        if (!m_freeOriginals.empty()) {
            place = m_freeOriginals.back() + 1;
            m_freeOriginals.pop_back();
        } else {
            m_originals.emplace_back();
            place = quint32(m_originals.size());
        }
        ++m_originalCount;
    }
    return m_originals[place - 1];
}

void Table::setOriginal(quint32 slot, Record values)
{
    originalPlace(slot) = std::move(values);
}

void Table::keepOriginal(quint32 slot)
{
    // Written in place, so a place left linked by an undo is used again as it is.
    Record &values = originalPlace(slot);
    values.resize(m_columns.size());
    for (size_t column = 0; column < m_columns.size(); ++column)
        values[column] = m_columns[column].value(slot);
}

Record Table::takeOriginal(quint32 slot)
{
    Record values;
    if (original(slot)) {
        values = std::move(m_originals[m_originalOf[slot] - 1]);
        dropOriginal(slot);
    }
    return values;
}

void Table::dropOriginal(quint32 slot)
{
    if (slot >= m_originalOf.size() || m_originalOf[slot] == 0)
        return;
    // The values stay in the place until an edit writes over them (or a merge
    // frees the pool).
    const quint32 place = m_originalOf[slot] - 1;
    m_freeOriginals.push_back(place);
    m_originalOf[slot] = 0;
    --m_originalCount;
}

void Table::releaseUnusedOriginals()
{
    // With no row changed, places still linked to rows an undo made unmodified are unused too.
    if (m_originalCount == 0 || m_changed == 0)
        releaseOriginals();
}

void Table::releaseOriginals()
{
    std::vector<Record>().swap(m_originals);
    std::vector<quint32>().swap(m_originalOf);
    std::vector<quint32>().swap(m_freeOriginals);
    m_originalCount = 0;
}

Table &Table::ensureChild(quint32 slot, int column)
{
    Column &cells = m_columns[size_t(column)];
    if (!cells.nested(slot)) {
        std::vector<std::unique_ptr<Table>> *spares =
            size_t(column) < m_spareChildren.size() ? &m_spareChildren[size_t(column)] : nullptr;
        if (spares && !spares->empty()) {
            std::unique_ptr<Table> child = std::move(spares->back());
            spares->pop_back();
            // A new identity: bookmarks and views of the rows it held must not take it for theirs.
            child->m_parentSlot = slot;
            child->m_id = nextTableId();
            cells.setNested(slot, std::move(child));
        } else {
            cells.setNested(slot, std::make_unique<Table>(m_store, *m_level.childDefs(column), this, slot));
        }
    }
    return *cells.nested(slot);
}

void Table::keepEmptiedChildren()
{
    // A record emptied and filled again (a module answering request after request) mostly has nested rows
    // of the same shape again; a few small tables per column are enough for that and bound what stays held.
    constexpr size_t KeptPerColumn = 16;
    constexpr quint32 KeptSlots = 256;
    for (int column = 0; column < columnCount(); ++column) {
        Column &cells = m_columns[size_t(column)];
        if (cells.type() != ftDataSet)
            continue;
        for (quint32 slot = 0; slot < slotCount(); ++slot) {
            Table *child = cells.nested(slot);
            if (!child)
                continue;
            if (m_spareChildren.size() <= size_t(column))
                m_spareChildren.resize(size_t(columnCount()));
            std::vector<std::unique_ptr<Table>> &spares = m_spareChildren[size_t(column)];
            if (spares.size() < KeptPerColumn && child->slotCount() <= KeptSlots && child->releaseAllRows())
                spares.push_back(cells.takeNested(slot));
        }
    }
}
