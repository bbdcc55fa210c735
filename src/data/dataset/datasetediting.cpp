#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldvalue.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

bool isLive(RowState state)
{
    return state == RowState::Unmodified || state == RowState::Modified
           || state == RowState::Inserted;
}

bool sameAsOriginal(const Table &table, quint32 slot, const Record &original)
{
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            continue;
        if (!FieldValue::same(table.value(slot, column), original[size_t(column)]))
            return false;
    }
    return true;
}

} // namespace

QVariant DataSet::readValue(int column) const
{
    if (m_peeking) {
        // A view reading the row being edited sees the edit, as the cursor does.
        if (m_state == DataSetState::Edit && m_peekSlot == m_slot)
            return m_buffer[size_t(column)];
        return m_table->value(m_peekSlot, column);
    }
    // An insert is written straight into its unposted row, which no view shows.
    if (m_state == DataSetState::Insert)
        return m_table->value(m_pendingSlot, column);
    if (m_state == DataSetState::Edit)
        return m_buffer[size_t(column)];
    if (m_pos < 0)
        return QVariant();
    return m_table->value(m_slot, column);
}

bool DataSet::rowExists(quint32 slot, quint32 generation) const
{
    return m_table && slot < m_table->slotCount() && m_table->generation(slot) == generation
           && m_table->state(slot) != RowState::Free && m_table->state(slot) != RowState::Dead;
}

void DataSet::checkWritable(const Field &field) const
{
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        throw DataSetError(tr("Dataset not in edit or insert mode"));
    if (field.isReadOnly() || field.dataType() == ftDataSet)
        throw DataSetError(tr("Field '%1' cannot be modified").arg(field.fieldName()));
}

void DataSet::fitText(const Field &field, QString &text) const
{
    qsizetype end = text.size();
    if (m_store->trimTrailingBlanks()) {
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
    }
    // A sized string column holds at most its size, as the database column does.
    if ((field.dataType() == ftString || field.dataType() == ftWideString) && field.size() > 0
        && end > field.size()) {
        end = field.size();
    }
    if (end < text.size())
        text.truncate(end);
}

void DataSet::writeField(const Field &field, QVariant held)
{
    checkWritable(field);
    if (held.isValid() && isTextType(field.dataType())) {
        if (held.metaType().id() != QMetaType::QString)
            held = held.toString();
        QString &text = *static_cast<QString *>(held.data());
        fitText(field, text);
    }
    if (m_state == DataSetState::Insert)
        m_table->setPendingValue(m_pendingSlot, field.column(), std::move(held));
    else
        m_buffer[size_t(field.column())] = std::move(held);
    m_modified = true;
    if (!m_observers.empty())
        notifyRowEdited(&field);
}

void DataSet::writeWhole(const Field &field, qint64 stored)
{
    checkWritable(field);
    m_table->setPendingWhole(m_pendingSlot, field.column(), stored);
    m_modified = true;
    if (!m_observers.empty())
        notifyRowEdited(&field);
}

void DataSet::writeReal(const Field &field, double value)
{
    checkWritable(field);
    m_table->setPendingReal(m_pendingSlot, field.column(), value);
    m_modified = true;
    if (!m_observers.empty())
        notifyRowEdited(&field);
}

void DataSet::writeText(const Field &field, QString text)
{
    checkWritable(field);
    fitText(field, text);
    m_table->setPendingText(m_pendingSlot, field.column(), std::move(text));
    m_modified = true;
    if (!m_observers.empty())
        notifyRowEdited(&field);
}

void DataSet::append()
{
    startInsert(true);
}

void DataSet::insert()
{
    startInsert(false);
}

void DataSet::startInsert(bool append)
{
    checkBrowseMode();
    Table &table = ensureTable();
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    m_appending = append || m_pos < 0;
    if (append && m_view.count() > 0)
        setCurrent(m_view.count() - 1);
    m_hadRowBeforeInsert = m_pos >= 0;
    m_slotBeforeInsert = m_slot;
    if (m_rowsExpected > 0 && table.slotCount() == 0)
        table.reserve(size_t(m_rowsExpected));
    // A slot handed out is empty: released slots are cleared first.
    m_pendingSlot = table.allocate(RowState::Pending);
    m_modified = false;
    m_bof = m_eof = false;
    setState(DataSetState::Insert);
    afterCurrentChanged(oldTable, oldSlot);
    notifyPendingRowChanged();
    if (m_afterInsert)
        m_afterInsert(*this);
}

void DataSet::edit()
{
    checkActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return;
    // As on the platform, editing an empty dataset starts a new row.
    if (m_pos < 0) {
        insert();
        return;
    }
    if (!isLive(m_table->state(m_slot)))
        throw DataSetError(tr("Cannot modify a deleted record"));
    m_buffer = m_table->record(m_slot);
    m_modified = false;
    setState(DataSetState::Edit);
    if (m_afterEdit)
        m_afterEdit(*this);
}

void DataSet::checkRequired() const
{
    if (m_state == DataSetState::Insert) {
        checkRequiredCells(m_pendingSlot);
        return;
    }
    for (const Field *field : m_requiredFields) {
        if (!m_buffer[size_t(field->column())].isValid())
            throw DataSetError(tr("Field '%1' must have a value").arg(field->fieldName()));
    }
}

void DataSet::checkRequiredCells(quint32 slot) const
{
    for (const Field *field : m_requiredFields) {
        if (m_table->column(field->column()).isNull(slot))
            throw DataSetError(tr("Field '%1' must have a value").arg(field->fieldName()));
    }
}

void DataSet::post()
{
    checkActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return;
    postDetails();
    checkRequired();
    checkUnique();
    if (m_state == DataSetState::Insert)
        postInsert();
    else
        postEdit();
    if (m_afterPost)
        m_afterPost(*this);
}

void DataSet::postInsert()
{
    Table &table = *m_table;
    const quint32 slot = m_pendingSlot;
    const bool viewWasCurrent = m_view.isCurrent();
    const bool log = m_store->logChanges();
    table.setState(slot, log ? RowState::Inserted : RowState::Unmodified);
    const int before = m_appending ? -1 : table.positionOf(m_slotBeforeInsert);
    if (before < 0)
        table.append(slot);
    else
        table.insertAt(before, slot);
    if (log)
        m_store->journal().recordInsert(table, slot);

    // The row stays current (its nested cursors stay bound to it) at its new place.
    int row = m_view.place(slot, -1, viewWasCurrent);
    const bool placed = row >= 0;
    if (row < 0)
        row = m_view.indexOf(slot);
    const int previous = m_pos;
    m_modified = false;
    m_state = DataSetState::Browse;
    if (row >= 0) {
        setCurrent(row);
        m_bof = m_eof = false;
    } else {
        const int count = m_view.count();
        setCurrent(count == 0 ? -1 : std::clamp(previous, 0, count - 1));
        m_bof = m_eof = count == 0;
    }
    notifyStateChanged();
    m_store->tableChanged(&table, this);
    afterCurrentChanged(&table, slot);
    if (placed)
        notifyRowsInserted(row, row);
    else
        notifyDataChanged();
}

void DataSet::postEdit()
{
    Table &table = *m_table;
    const quint32 slot = m_slot;
    if (!rowExists(slot, m_generation) || !isLive(table.state(slot)))
        throw DataSetError(tr("The record being edited no longer exists"));
    const bool viewWasCurrent = m_view.isCurrent();
    std::vector<int> changed;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            continue;
        if (!FieldValue::same(table.value(slot, column), m_buffer[size_t(column)]))
            changed.push_back(column);
    }
    const bool wrote = !changed.empty();
    if (wrote) {
        const RowState before = table.state(slot);
        const bool log = m_store->logChanges();
        if (log) {
            m_store->journal().keepReplaced(table, slot, changed);
            if (before == RowState::Unmodified)
                table.keepOriginal(slot);
        }
        for (int column : changed)
            table.setValue(slot, column, std::move(m_buffer[size_t(column)]));
        if (log) {
            Record dropped;
            if (before == RowState::Unmodified) {
                table.setState(slot, RowState::Modified);
            } else if (before == RowState::Modified) {
                // Edited back to what was loaded: no longer a change.
                const Record *original = table.original(slot);
                if (original && sameAsOriginal(table, slot, *original)) {
                    dropped = table.takeOriginal(slot);
                    table.setState(slot, RowState::Unmodified);
                }
            }
            m_store->journal().recordModify(table, slot, before, std::move(dropped));
        } else if (!m_store->journal().isEmpty()) {
            m_store->journal().noteUnloggedEdit();
        }
    }
    const bool touched = wrote || m_modified;
    m_modified = false;
    setState(DataSetState::Browse);
    if (!wrote) {
        if (touched)
            notifyRowEdited(nullptr);
        return;
    }
    // The cursor follows the row to its new place in the index.
    const int oldRow = m_pos;
    int row = m_view.place(slot, oldRow, viewWasCurrent);
    // Placed cheaply (or edited out of the filter with nothing else touched):
    // the other rows kept their order, so the views can move just this one.
    const bool placed = row >= 0 || m_view.isCurrent();
    if (row < 0)
        row = m_view.indexOf(slot);
    m_store->tableChanged(&table, this);
    if (row == oldRow) {
        notifyRowEdited(nullptr);
        return;
    }
    if (row >= 0) {
        m_pos = row;
    } else {
        // The row no longer passes this cursor's status filter.
        const int count = m_view.count();
        setCurrent(count == 0 ? -1 : std::min(oldRow, count - 1));
        m_bof = m_eof = count == 0;
        afterCurrentChanged(&table, slot);
    }
    if (!placed || oldRow < 0)
        notifyDataChanged();
    else if (row >= 0)
        notifyRowMoved(oldRow, row);
    else
        notifyRowsRemoved(oldRow, oldRow);
}

void DataSet::cancel()
{
    checkActive();
    if (m_state == DataSetState::Insert)
        cancelDetails();
    cancelEdits();
}

void DataSet::cancelEdits()
{
    if (m_state == DataSetState::Edit) {
        m_modified = false;
        setState(DataSetState::Browse);
        notifyRowEdited(nullptr);
        return;
    }
    if (m_state != DataSetState::Insert)
        return;
    Table &table = *m_table;
    const quint32 slot = m_pendingSlot;
    table.setState(slot, RowState::Dead);
    m_modified = false;
    m_state = DataSetState::Browse;
    const int back = m_hadRowBeforeInsert ? m_view.indexOf(m_slotBeforeInsert) : -1;
    const int count = m_view.count();
    if (back >= 0)
        setCurrent(back);
    else
        setCurrent(count > 0 ? 0 : -1);
    m_bof = m_eof = count == 0;
    notifyStateChanged();
    afterCurrentChanged(&table, slot);
    notifyPendingRowChanged();
    // Nested rows added under the unposted row may still be in the journal.
    if (m_store->journal().isEmpty())
        table.release(slot);
}

void DataSet::deleteRow()
{
    checkActive();
    if (m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_pos < 0)
        throw DataSetError(tr("Cannot perform this operation on an empty dataset"));
    if (!isLive(m_table->state(m_slot)))
        throw DataSetError(tr("Cannot modify a deleted record"));
    cancelDetails();
    if (m_beforeDelete)
        m_beforeDelete(*this);
    if (m_pos < 0)
        return;
    Table &table = *m_table;
    const quint32 slot = m_slot;
    const RowState before = table.state(slot);
    const bool wasEditing = m_state == DataSetState::Edit;
    m_modified = false;
    m_state = DataSetState::Browse;

    const bool viewWasCurrent = m_view.isCurrent();
    const int position = table.remove(slot);
    const bool log = m_store->logChanges();
    bool release = false;
    if (log) {
        if (before == RowState::Inserted) {
            table.setState(slot, RowState::Discarded);
        } else {
            table.setState(slot, RowState::Deleted);
            table.addDeleted(slot);
        }
        m_store->journal().recordDelete(table, slot, position, before);
    } else if (before == RowState::Modified) {
        // Its logged change still has to reach the database as a delete.
        table.setState(slot, RowState::Deleted);
        table.addDeleted(slot);
    } else {
        table.setState(slot, RowState::Dead);
        release = m_store->journal().isEmpty();
    }

    const int previous = m_pos;
    m_view.removed(previous, viewWasCurrent);
    // A view that dropped the row without a rebuild kept the others' order.
    const bool dropped = viewWasCurrent && m_view.isCurrent()
                         && !(m_view.statusFilter() & UpdateStatus::Deleted);
    const int count = m_view.count();
    if (count == 0) {
        setCurrent(-1);
        m_bof = m_eof = true;
    } else {
        setCurrent(std::min(previous, count - 1));
        m_bof = m_eof = false;
    }
    if (wasEditing)
        notifyStateChanged();
    m_store->tableChanged(&table, this);
    afterCurrentChanged(&table, slot);
    if (dropped)
        notifyRowsRemoved(previous, previous);
    else
        notifyDataChanged();
    if (release)
        table.release(slot);
}

UpdateStatus DataSet::updateStatus() const
{
    if (!isActive())
        return UpdateStatus::Unmodified;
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
        if (const Record *original = m_table->original(slot))
            return (*original)[size_t(column)];
        return m_table->value(slot, column);
    default:
        return m_table->value(slot, column);
    }
}

bool DataSet::isAssignedField(int column) const
{
    if (updateStatus() == UpdateStatus::Inserted)
        return readValue(column).isValid();
    return !FieldValue::same(readValue(column), oldValueOf(column));
}
