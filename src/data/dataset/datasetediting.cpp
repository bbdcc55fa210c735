/*
 * Answers what the current row holds and how it has changed, and passes editing calls on to
 * m_editor. A value comes from the editor's buffer, its pending row or the table, depending on the
 * state. While peeking, m_peekSlot replaces the cursor's own row, so each reader tests m_peeking
 * before trusting m_state or m_pos.
 */
#include "data/dataset/dataset.h"

#include "data/dataset/fieldvalue.h"

QVariant DataSet::readValue(int column) const
{
    if (m_peeking) {
        // A view reading the row being edited sees the edit, as the cursor does.
        if (m_state == DataSetState::Edit && m_peekSlot == m_slot)
            return m_editor.buffered(column);
        return m_table->value(m_peekSlot, column);
    }
    // An insert is written straight into its unposted row, which no view shows.
    if (m_state == DataSetState::Insert)
        return m_table->value(m_editor.pendingSlot(), column);
    if (m_state == DataSetState::Edit)
        return m_editor.buffered(column);
    if (m_pos < 0)
        return QVariant();
    return m_table->value(m_slot, column);
}

// The generation tells a reused slot from the row once seen there: slot 4 remembered at generation
// 1 no longer matches at generation 2. Deleted rows still count as existing.
bool DataSet::rowExists(quint32 slot, quint32 generation) const
{
    return m_table && slot < m_table->slotCount() && m_table->generation(slot) == generation
           && m_table->state(slot) != RowState::Free && m_table->state(slot) != RowState::Dead;
}

void DataSet::insert()
{
    m_editor.startInsert(false);
}

void DataSet::edit()
{
    m_editor.edit();
}

void DataSet::cancel()
{
    m_editor.cancel();
}

void DataSet::deleteRow()
{
    m_editor.deleteRow();
}

UpdateStatus DataSet::updateStatus() const
{
    if (!isActive())
        return UpdateStatus::Unmodified;
    // An unposted insert is answered from the state, without looking at m_slot.
    if (m_state == DataSetState::Insert && !m_peeking)
        return UpdateStatus::Inserted;
    if (!m_peeking && m_pos < 0)
        return UpdateStatus::Unmodified;
    switch (m_table->state(m_peeking ? m_peekSlot : m_slot)) {
    case RowState::Modified:
        return UpdateStatus::Modified;
    case RowState::Inserted:
    case RowState::Pending:
        return UpdateStatus::Inserted;
    case RowState::Deleted:
    case RowState::Discarded:
        return UpdateStatus::Deleted;
    default:
        return UpdateStatus::Unmodified;
    }
}

QVariant DataSet::oldValueOf(int column) const
{
    if (!m_peeking && (m_state == DataSetState::Insert || m_pos < 0))
        return QVariant();
    const quint32 slot = m_peeking ? m_peekSlot : m_slot;
    switch (m_table->state(slot)) {
    case RowState::Inserted:
    case RowState::Pending:
        return QVariant();
    case RowState::Modified:
    case RowState::Deleted:
        // Without a kept original, the table's present value serves as the old one.
        if (const Record *original = m_table->original(slot))
            return (*original)[size_t(column)];
        return m_table->value(slot, column);
    default:
        return m_table->value(slot, column);
    }
}

bool DataSet::isAssignedField(int column) const
{
    // A new row has no old values, so holding a value is enough. Elsewhere values are compared: 5
    // changed to 7 and back to 5 is not assigned.
    if (updateStatus() == UpdateStatus::Inserted)
        return readValue(column).isValid();
    return !FieldValue::same(readValue(column), oldValueOf(column));
}
