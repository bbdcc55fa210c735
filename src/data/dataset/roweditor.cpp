/*
 * Carries a cursor through insert, edit, post, cancel and delete. An insert writes straight into a
 * Pending slot of the table that is in no stored order yet, while an edit of an existing row
 * collects its writes in a buffer and leaves the row alone until post. Posting runs the checks
 * first, then changes table and journal, then sets the cursor's state and position, and tells
 * views and observers last. Appends that nobody follows take a shorter path through the same table
 * steps. Slots are given back only while the journal is empty.
 */
#include "data/dataset/roweditor.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldvalue.h"

#include <QCoreApplication>

namespace {

// Looks the texts up in the "DataSet" translation context, so the catalogue entries for these
// messages must stand under that name.
QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

// Tells whether a row is back at its original values. The first loop needs no test for nested
// columns, because `changed` comes from written columns and checkWritable() refuses nested fields.
bool sameAsOriginal(const Table &table, quint32 slot, const Record &original, const std::vector<int> &changed)
{
    // The columns just changed are the likeliest to differ: they are compared first.
    for (int column : changed) {
        if (!FieldValue::same(table.value(slot, column), original[size_t(column)]))
            return false;
    }
    // The other columns count too, as an earlier post may have changed them. Loaded as (1, 2) and
    // posted as (5, 3), a row whose first column goes back to 1 still differs in the second.
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            continue;
        if (!FieldValue::same(table.value(slot, column), original[size_t(column)]))
            return false;
    }
    return true;
}

// The state is tested first, so a read-only field written while browsing reports the missing edit
// mode, not the field.
[[noreturn, gnu::cold, gnu::noinline]] void refuseWrite(DataSetState state, const Field &field)
{
    if (state != DataSetState::Edit && state != DataSetState::Insert)
        throw DataSetError(tr("Dataset not in edit or insert mode"));
    throw DataSetError(tr("Field '%1' cannot be modified").arg(field.fieldName()));
}

// Only string fields with a size above 0 have a limit; with size 0 a text of any length passes.
bool sizedText(const Field &field)
{
    return (field.dataType() == ftString || field.dataType() == ftWideString) && field.size() > 0;
}

[[noreturn, gnu::cold, gnu::noinline]] void refuseLength(const Field &field, qsizetype length)
{
    throw ConversionError(tr("A text of %1 characters is too long for field '%2', which holds at most %3")
                              .arg(length)
                              .arg(field.fieldName())
                              .arg(field.size()));
}

} // namespace

// Defined inline here, the only place that calls it: every field write passes through it.
inline void RowEditor::checkWritable(const Field &field) const
{
    // Every field write passes here: the refusal, with its message, is kept out of the way.
    const DataSetState state = m_cursor.m_state;
    if ((state != DataSetState::Edit && state != DataSetState::Insert) || field.isReadOnly()
        || field.dataType() == ftDataSet)
        refuseWrite(state, field);
}

// Counts back over plain spaces only; a tab or line break at the end stays. With trimming on, "ab
// " gives 2 and a text of blanks gives 0, which leaves an empty text and not a NULL.
qsizetype RowEditor::keptLength(const QString &text) const
{
    qsizetype end = text.size();
    if (m_cursor.m_store->trimTrailingBlanks()) {
        while (end > 0 && text.at(end - 1) == u' ')
            --end;
    }
    return end;
}

// Never refuses: for a field of size 5, "abcdefg" becomes "abcde". checkText() is the counterpart
// that throws instead of cutting.
void RowEditor::fitText(const Field &field, QString &text) const
{
    qsizetype end = keptLength(text);
    // A sized string column holds at most its size, as the database column does.
    if (sizedText(field) && end > field.size())
        end = field.size();
    if (end < text.size())
        text.truncate(end);
}

// The length is measured after trimming, so with trimming on "abcde   " still fits a field of size
// 5. A refusal comes before `text` is altered.
void RowEditor::checkText(const Field &field, QString &text) const
{
    const qsizetype end = keptLength(text);
    // A longer text is refused, never cut: nothing typed or imported is lost without a word.
    if (sizedText(field) && end > field.size())
        refuseLength(field, end);
    if (end < text.size())
        text.truncate(end);
}

// Takes any held value, an invalid QVariant being NULL. All checks come before the first store, so
// a refused write leaves row, buffer and modified flag as they were.
void RowEditor::writeField(const Field &field, QVariant held)
{
    checkWritable(field);
    if (held.isValid() && isTextType(field.dataType())) {
        if (held.metaType().id() != QMetaType::QString)
            held = held.toString();
        // The non-const data() detaches a shared value, so trimming in place does not reach the
        // caller's copy.
        QString &text = *static_cast<QString *>(held.data());
        checkText(field, text);
    }
    const int column = field.column();
    // An inserted row belongs to this cursor until it is posted, so it is written directly. The
    // row under edit must keep its values, both for a cancel and for the comparison in postEdit().
    if (m_cursor.m_state == DataSetState::Insert) {
        m_cursor.m_table->setPendingValue(m_pendingSlot, column, std::move(held));
    } else {
        m_buffer[size_t(column)] = std::move(held);
        // The flag is needed beside the value: an invalid QVariant in the buffer may be a NULL
        // that was written or a column never touched.
        m_isWritten[size_t(column)] = 1;
    }
    m_modified = true;
    if (m_cursor.m_notifier.hasObservers())
        m_cursor.m_notifier.rowEdited(&field);
}

// A column written as NULL answers NULL here; it does not fall back to the value in the row.
QVariant RowEditor::buffered(int column) const
{
    if (m_isWritten[size_t(column)])
        return m_buffer[size_t(column)];
    return m_cursor.m_table->value(m_cursor.m_slot, column);
}

void RowEditor::resetBuffer(int columns)
{
    m_buffer.assign(size_t(columns), QVariant());
    m_isWritten.assign(size_t(columns), 0);
}

void RowEditor::dropBuffer()
{
    m_buffer.clear();
    m_isWritten.clear();
}

// With the size unchanged, only written columns are reset, so a wide row with one write costs one
// reset value. A buffer of another size, such as one dropped before, is built anew.
void RowEditor::clearWrites(size_t columns)
{
    if (m_buffer.size() == columns) {
        for (size_t column = 0; column < columns; ++column) {
            if (m_isWritten[column]) {
                m_buffer[column] = QVariant();
                m_isWritten[column] = 0;
            }
        }
    } else {
        resetBuffer(int(columns));
    }
}

// The value goes to m_pendingSlot whatever the state. checkWritable() lets an Edit state pass as
// well, so the caller has to make sure that an insert is open.
void RowEditor::writeWhole(const Field &field, qint64 stored)
{
    checkWritable(field);
    m_cursor.m_table->setPendingWhole(m_pendingSlot, field.column(), stored);
    m_modified = true;
    if (m_cursor.m_notifier.hasObservers())
        m_cursor.m_notifier.rowEdited(&field);
}

void RowEditor::writeReal(const Field &field, double value)
{
    checkWritable(field);
    m_cursor.m_table->setPendingReal(m_pendingSlot, field.column(), value);
    m_modified = true;
    if (m_cursor.m_notifier.hasObservers())
        m_cursor.m_notifier.rowEdited(&field);
}

// The text is checked before it is moved into the cell, so a ConversionError leaves the pending
// row unchanged.
void RowEditor::writeText(const Field &field, QString text)
{
    checkWritable(field);
    checkText(field, text);
    m_cursor.m_table->setPendingText(m_pendingSlot, field.column(), std::move(text));
    m_modified = true;
    if (m_cursor.m_notifier.hasObservers())
        m_cursor.m_notifier.rowEdited(&field);
}

// Both ways of starting an insert end here.
[[gnu::always_inline]] inline void RowEditor::takePendingRow(Table &table)
{
    // Callers move the cursor to the last row before an append, so what is noted here is that last
    // row. For a plain insert it is the row the new one will go in front of.
    m_hadRowBeforeInsert = m_cursor.m_pos >= 0;
    m_slotBeforeInsert = m_cursor.m_slot;
    // Only a table that has never had a slot is given room ahead; the expected count was clamped
    // to 16 when it was set.
    if (m_rowsExpected > 0 && table.slotCount() == 0)
        table.reserve(size_t(m_rowsExpected));
    // A slot handed out is empty: released slots are cleared first.
    m_pendingSlot = table.allocate(RowState::Pending);
    m_modified = false;
    m_cursor.m_bof = m_cursor.m_eof = false;
}

// Every append and its post ask.
inline bool RowEditor::rowUnfollowed() const
{
    // The table is tested first because startInsert() asks before ensureTable() has run. The
    // answer can change between append and post, since a handler or observer may be attached
    // meanwhile, so post() asks again.
    const DataSet &cursor = m_cursor;
    return cursor.m_table && cursor.m_view.isDirect() && !cursor.m_links.hasDetails()
           && !cursor.m_notifier.isHeard() && !cursor.m_afterInsert && !cursor.m_afterPost;
}

void RowEditor::startUnseenAppend()
{
    // As startInsert(): the cursor stands on the last row, which a cancel comes back to; after an append it
    // stands there already.
    DataSet &cursor = m_cursor;
    Table &table = *cursor.m_table;
    const int count = cursor.m_view.count();
    if (count > 0 && cursor.m_pos != count - 1)
        cursor.setCurrent(count - 1);
    // Set before the slot is taken; settleInsert() reads it at post to put the row at the end
    // without looking for a neighbour.
    m_appending = true;
    takePendingRow(table);
    cursor.m_state = DataSetState::Insert;
}

void RowEditor::startInsert(bool append)
{
    // Most appends are of a dataset being filled row by row, which nobody follows yet.
    if (append && m_cursor.m_state == DataSetState::Browse && rowUnfollowed()) {
        startUnseenAppend();
        return;
    }
    m_cursor.checkBrowseMode();
    Table &table = m_cursor.ensureTable();
    // Table and slot are read before the cursor moves, because afterCurrentChanged() is told which
    // row was left.
    const Table *oldTable = m_cursor.m_table;
    const quint32 oldSlot = m_cursor.currentRowSlot();
    // Without a current row there is nothing to insert in front of, so a plain insert then counts
    // as an append.
    m_appending = append || m_cursor.m_pos < 0;
    if (append) {
        const int count = m_cursor.m_view.count();
        if (count > 0)
            m_cursor.setCurrent(count - 1);
    }
    takePendingRow(table);
    m_cursor.setState(DataSetState::Insert);
    m_cursor.afterCurrentChanged(oldTable, oldSlot);
    m_cursor.m_notifier.pendingRowChanged();
    if (m_cursor.m_afterInsert)
        m_cursor.m_afterInsert(m_cursor);
}

// A call during an edit or insert returns at once and keeps what has been written so far.
void RowEditor::edit()
{
    m_cursor.checkActive();
    if (m_cursor.m_state == DataSetState::Edit || m_cursor.m_state == DataSetState::Insert)
        return;
    // As on the platform, editing an empty dataset starts a new row.
    if (m_cursor.m_pos < 0) {
        m_cursor.insert();
        return;
    }
    // A deleted row can be current when the cursor's status filter shows such rows.
    if (!isLiveState(m_cursor.m_table->state(m_cursor.m_slot)))
        throw DataSetError(tr("Cannot modify a deleted record"));
    clearWrites(size_t(m_cursor.m_table->columnCount()));
    m_modified = false;
    m_cursor.setState(DataSetState::Edit);
    // Runs last, with the state already Edit and the modified flag cleared, so the handler may
    // write fields and its writes count as modifications.
    if (m_cursor.m_afterEdit)
        m_cursor.m_afterEdit(m_cursor);
}

// An insert has its values in the pending slot, an edit partly in the buffer and partly in the
// row, hence the two ways of looking.
void RowEditor::checkRequired() const
{
    if (m_cursor.m_state == DataSetState::Insert) {
        checkRequiredCells(m_pendingSlot);
        return;
    }
    for (const Field *field : m_cursor.m_fields.required()) {
        if (!buffered(field->column()).isValid())
            throw DataSetError(tr("Field '%1' must have a value").arg(field->fieldName()));
    }
}

void RowEditor::checkRequiredCells(quint32 slot) const
{
    for (const Field *field : m_cursor.m_fields.required()) {
        if (m_cursor.m_table->column(field->column()).isNull(slot))
            throw DataSetError(tr("Field '%1' must have a value").arg(field->fieldName()));
    }
}

// The checks throw before the row, its state or the buffer is touched, so after a refusal the edit
// is still open and can be corrected and posted again. Outside Edit and Insert the call does
// nothing.
void RowEditor::post()
{
    m_cursor.checkActive();
    if (m_cursor.m_state != DataSetState::Edit && m_cursor.m_state != DataSetState::Insert)
        return;
    m_cursor.m_links.postDetails();
    if (!m_cursor.m_fields.required().empty())
        checkRequired();
    // Most datasets define no index, let alone a unique one.
    if (m_cursor.m_index.defs().count() > 0)
        m_cursor.m_index.checkUnique(m_cursor);
    // m_appending is also set for an insert into an empty view, so such a row can take the short
    // path too.
    if (m_cursor.m_state == DataSetState::Edit)
        postEdit();
    else if (m_appending && rowUnfollowed())
        postUnseenAppend();
    else
        postInsert();
    if (m_cursor.m_afterPost)
        m_cursor.m_afterPost(m_cursor);
}

// Shared by both ways of posting an insert. The row gets its state and its place before the
// journal records it.
void RowEditor::settleInsert(Table &table, quint32 slot)
{
    const bool log = m_cursor.m_store->logChanges();
    table.settlePending(slot, log ? RowState::Inserted : RowState::Unmodified);
    // With stored order 4, 7, 9 and the cursor on slot 7 at the insert, the position is 1 and the
    // order becomes 4, new, 7, 9. If that row has left the stored order since, the answer is -1
    // and the new row goes to the end.
    const int before = m_appending ? -1 : table.positionOf(m_slotBeforeInsert);
    if (before < 0)
        table.append(slot);
    else
        table.insertAt(before, slot);
    if (log)
        m_cursor.m_store->journal().recordInsert(table, slot);
}

void RowEditor::postUnseenAppend()
{
    Table &table = *m_cursor.m_table;
    const quint32 slot = m_pendingSlot;
    settleInsert(table, slot);
    m_modified = false;
    m_cursor.m_state = DataSetState::Browse;
    // The view shows the stored order directly here, so the position in the table is also the row
    // number.
    m_cursor.setCurrent(table.positionOf(slot), slot);
    m_cursor.m_bof = m_cursor.m_eof = false;
    m_cursor.m_store->tableChanged(&table, &m_cursor);
}

void RowEditor::postInsert()
{
    Table &table = *m_cursor.m_table;
    const quint32 slot = m_pendingSlot;
    // Read before settleInsert() changes the table, since place() has to know whether the view was
    // up to date without the new row.
    const bool viewWasCurrent = m_cursor.m_view.isCurrent();
    settleInsert(table, slot);

    // The row stays current (its nested cursors stay bound to it) at its new place.
    int row = m_cursor.m_view.place(slot, -1, viewWasCurrent);
    // Remembered before the fallback to indexOf(): only a row placed on its own can be announced
    // as a single insertion below.
    const bool placed = row >= 0;
    if (row < 0)
        row = m_cursor.m_view.indexOf(slot);
    const int previous = m_cursor.m_pos;
    m_modified = false;
    m_cursor.m_state = DataSetState::Browse;
    if (row >= 0) {
        m_cursor.setCurrent(row, slot);
        m_cursor.m_bof = m_cursor.m_eof = false;
    } else {
        const int count = m_cursor.m_view.count();
        // Reached when the view does not show the posted row. The empty view is handled apart
        // because std::clamp() needs a lower bound no greater than the upper, and 0 to -1 would
        // break that. With 5 rows a previous position of 7 becomes 4.
        m_cursor.setCurrent(count == 0 ? -1 : std::clamp(previous, 0, count - 1));
        m_cursor.m_bof = m_cursor.m_eof = count == 0;
    }
    m_cursor.m_notifier.stateChanged();
    m_cursor.m_store->tableChanged(&table, &m_cursor);
    m_cursor.afterCurrentChanged(&table, slot);
    if (placed)
        m_cursor.m_notifier.rowsInserted(row, row);
    else
        m_cursor.m_notifier.dataChanged();
}

void RowEditor::postEdit()
{
    Table &table = *m_cursor.m_table;
    const quint32 slot = m_cursor.m_slot;
    // The row may have gone while it was being edited. The generation grows each time a slot is
    // released, so a new row in the same slot is not mistaken for the old one.
    if (!m_cursor.rowExists(slot, m_cursor.m_generation) || !isLiveState(table.state(slot)))
        throw DataSetError(tr("The record being edited no longer exists"));
    const bool viewWasCurrent = m_cursor.m_view.isCurrent();
    // Only written columns can differ from the row.
    std::vector<int> changed;
    // Writing a value equal to the present one is no change: it reaches neither the row nor the
    // journal.
    for (int column = 0; column < table.columnCount(); ++column) {
        if (m_isWritten[size_t(column)] && !FieldValue::same(table.value(slot, column), m_buffer[size_t(column)]))
            changed.push_back(column);
    }
    const bool wrote = !changed.empty();
    if (wrote) {
        const RowState before = table.state(slot);
        const bool log = m_cursor.m_store->logChanges();
        // The old values are kept before setValue() overwrites them. keepOriginal() runs only for
        // an unmodified row, so a value loaded as 1 and posted as 2 and then 3 still has 1 as its
        // original.
        if (log) {
            m_cursor.m_store->journal().keepReplaced(table, slot, changed);
            if (before == RowState::Unmodified)
                table.keepOriginal(slot);
        }
        for (int column : changed)
            table.setValue(slot, column, std::move(m_buffer[size_t(column)]));
        // An Inserted row matches neither branch and stays Inserted, as there are no loaded values
        // to compare it with. `dropped` stays empty unless the row returned to its original, whose
        // values then go to the journal.
        if (log) {
            Record dropped;
            if (before == RowState::Unmodified) {
                table.setState(slot, RowState::Modified);
            } else if (before == RowState::Modified) {
                // Edited back to what was loaded: no longer a change.
                const Record *original = table.original(slot);
                if (original && sameAsOriginal(table, slot, *original, changed)) {
                    dropped = table.takeOriginal(slot);
                    table.setState(slot, RowState::Unmodified);
                }
            }
            m_cursor.m_store->journal().recordModify(table, slot, before, std::move(dropped));
        } else if (!m_cursor.m_store->journal().isEmpty()) {
            m_cursor.m_store->journal().noteUnloggedEdit();
        }
    }
    // Taken before the flag is cleared. Observers heard of each write, so they are told again even
    // when the values ended up unchanged.
    const bool touched = wrote || m_modified;
    m_modified = false;
    clearWrites(m_buffer.size());
    m_cursor.setState(DataSetState::Browse);
    if (!wrote) {
        if (touched)
            m_cursor.m_notifier.rowEdited(nullptr);
        return;
    }
    // The cursor follows the row to its new place in the index.
    const int oldRow = m_cursor.m_pos;
    // `oldRow` tells the view where the row stood, which it needs to take the row out before
    // finding its new place.
    int row = m_cursor.m_view.place(slot, oldRow, viewWasCurrent);
    // Placed cheaply (or edited out of the filter with nothing else touched):
    // the other rows kept their order, so the views can move just this one.
    const bool placed = row >= 0 || m_cursor.m_view.isCurrent();
    if (row < 0)
        row = m_cursor.m_view.indexOf(slot);
    m_cursor.m_store->tableChanged(&table, &m_cursor);
    if (row == oldRow) {
        m_cursor.m_notifier.rowEdited(nullptr);
        return;
    }
    if (row >= 0) {
        // The slot is the same and only its row number changed, so the position is set without
        // going through setCurrent().
        m_cursor.m_pos = row;
    } else {
        // The row no longer passes this cursor's status filter.
        const int count = m_cursor.m_view.count();
        // The row that followed moves up into the old position and becomes current; when the last
        // row went, the new last one does. With 4 rows left, an old position of 4 becomes 3.
        m_cursor.setCurrent(count == 0 ? -1 : std::min(oldRow, count - 1));
        m_cursor.m_bof = m_cursor.m_eof = count == 0;
        m_cursor.afterCurrentChanged(&table, slot);
    }
    // A single move or removal is announced only if the other rows kept their order; otherwise
    // observers are told that everything may have changed.
    if (!placed || oldRow < 0)
        m_cursor.m_notifier.dataChanged();
    else if (row >= 0)
        m_cursor.m_notifier.rowMoved(oldRow, row);
    else
        m_cursor.m_notifier.rowsRemoved(oldRow, oldRow);
}

// Nested edits are cancelled first only for an insert, as the parent row they belong to is about
// to disappear. After an edit the parent stays.
void RowEditor::cancel()
{
    m_cursor.checkActive();
    if (m_cursor.m_state == DataSetState::Insert)
        m_cursor.m_links.cancelDetails();
    cancelEdits();
}

void RowEditor::cancelEdits()
{
    // The row itself was never written, so emptying the buffer undoes the whole edit.
    if (m_cursor.m_state == DataSetState::Edit) {
        m_modified = false;
        clearWrites(m_buffer.size());
        m_cursor.setState(DataSetState::Browse);
        m_cursor.m_notifier.rowEdited(nullptr);
        return;
    }
    if (m_cursor.m_state != DataSetState::Insert)
        return;
    Table &table = *m_cursor.m_table;
    const quint32 slot = m_pendingSlot;
    // Dead and not Free: allocate() cannot hand the slot out again while the notices below still
    // refer to it.
    table.setState(slot, RowState::Dead);
    m_modified = false;
    m_cursor.m_state = DataSetState::Browse;
    // The cursor returns to the row it stood on. If there was none or it is no longer shown, it
    // goes to the first row, or to -1 in an empty view.
    const int back = m_hadRowBeforeInsert ? m_cursor.m_view.indexOf(m_slotBeforeInsert) : -1;
    const int count = m_cursor.m_view.count();
    if (back >= 0)
        m_cursor.setCurrent(back);
    else
        m_cursor.setCurrent(count > 0 ? 0 : -1);
    m_cursor.m_bof = m_cursor.m_eof = count == 0;
    m_cursor.m_notifier.stateChanged();
    m_cursor.afterCurrentChanged(&table, slot);
    m_cursor.m_notifier.pendingRowChanged();
    // Nested rows added under the unposted row may still be in the journal.
    if (m_cursor.m_store->journal().isEmpty())
        table.release(slot);
}

void RowEditor::deleteRow()
{
    m_cursor.checkActive();
    // An unposted row is in neither the stored order nor the journal as an insert, so deleting it
    // is a cancel.
    if (m_cursor.m_state == DataSetState::Insert) {
        cancel();
        return;
    }
    if (m_cursor.m_pos < 0)
        throw DataSetError(tr("Cannot perform this operation on an empty dataset"));
    if (!isLiveState(m_cursor.m_table->state(m_cursor.m_slot)))
        throw DataSetError(tr("Cannot modify a deleted record"));
    m_cursor.m_links.cancelDetails();
    if (m_cursor.m_beforeDelete)
        m_cursor.m_beforeDelete(m_cursor);
    // Tested again because the handler gets the cursor and may leave it without a row. Slot and
    // state are read only after this point for the same reason.
    if (m_cursor.m_pos < 0)
        return;
    Table &table = *m_cursor.m_table;
    const quint32 slot = m_cursor.m_slot;
    const RowState before = table.state(slot);
    const bool wasEditing = m_cursor.m_state == DataSetState::Edit;
    // Writes of an open edit may stay in the buffer; the next edit() clears them before use.
    m_modified = false;
    m_cursor.m_state = DataSetState::Browse;

    // Taken before remove() changes the stored order, as in postInsert().
    const bool viewWasCurrent = m_cursor.m_view.isCurrent();
    const int position = table.remove(slot);
    const bool log = m_cursor.m_store->logChanges();
    bool release = false;
    if (log) {
        // A row added since the last load or merge has nothing behind it to delete, so it becomes
        // Discarded and is not listed among the deleted rows.
        if (before == RowState::Inserted) {
            table.setState(slot, RowState::Discarded);
        } else {
            table.setState(slot, RowState::Deleted);
            table.addDeleted(slot);
        }
        // Position and former state go along because the row no longer holds either: it has left
        // the stored order and its state has just been replaced.
        m_cursor.m_store->journal().recordDelete(table, slot, position, before);
    } else if (before == RowState::Modified) {
        // Its logged change still has to reach the database as a delete.
        table.setState(slot, RowState::Deleted);
        table.addDeleted(slot);
    } else {
        table.setState(slot, RowState::Dead);
        // While the journal has entries, one may still refer to this slot, so it stays Dead and is
        // not reused.
        release = m_cursor.m_store->journal().isEmpty();
    }

    const int previous = m_cursor.m_pos;
    m_cursor.m_view.removed(previous, viewWasCurrent);
    // A view that dropped the row without a rebuild kept the others' order.
    const bool dropped = viewWasCurrent && m_cursor.m_view.isCurrent()
                         && !(m_cursor.m_view.statusFilter() & UpdateStatus::Deleted);
    const int count = m_cursor.m_view.count();
    if (count == 0) {
        m_cursor.setCurrent(-1);
        m_cursor.m_bof = m_cursor.m_eof = true;
    } else {
        // Deleting row 2 of 5 leaves the cursor on position 2, now the following row; deleting row
        // 4 moves it to 3.
        m_cursor.setCurrent(std::min(previous, count - 1));
        m_cursor.m_bof = m_cursor.m_eof = false;
    }
    if (wasEditing)
        m_cursor.m_notifier.stateChanged();
    m_cursor.m_store->tableChanged(&table, &m_cursor);
    m_cursor.afterCurrentChanged(&table, slot);
    if (dropped)
        m_cursor.m_notifier.rowsRemoved(previous, previous);
    else
        m_cursor.m_notifier.dataChanged();
    // Comes last, since release() clears the cells and frees the slot for reuse, and the calls
    // above are still given that slot.
    if (release)
        table.release(slot);
}
