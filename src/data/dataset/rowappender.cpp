/*
 * Writes rows directly into a dataset's table, bypassing its per-row insert. The caller asks
 * canAppend() or canAppendNested() first, then takes a slot from newRow(), fills its cells and
 * ends with either add() or discard(). Cursors are brought up to date only in the destructor, once
 * for the whole batch.
 */
#include "data/dataset/rowappender.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"

#include <QCoreApplication>

bool RowAppender::canAppend(const DataSet &target, const std::vector<std::pair<int, int>> &columns)
{
    const DataSetStore *store = DataSetStore::ofTopLevel(target);
    if (!store || store->owner() != &target || store->cursors().size() != 1 || store->rowSource()
        || store->logChanges() || target.m_state != DataSetState::Browse || !target.m_view.isDirect()
        || target.m_afterInsert || target.m_afterPost)
        return false;
    if (target.m_index.hasUniqueDef())
        return false;
    // Only the target column of each pair matters here; the source half is left to the caller.
    for (const auto &[column, source] : columns) {
        Q_UNUSED(source);
        const Field &field = target.fieldOfColumn(column);
        if (field.isReadOnly() || field.dataType() == ftDataSet)
            return false;
    }
    return true;
}

bool RowAppender::canAppendNested(const DataSet &master, int nestedColumn,
                                  const std::vector<std::pair<int, int>> &columns)
{
    if (master.m_state != DataSetState::Browse || master.m_pos < 0 || !master.m_table || !master.m_store
        || master.m_store->logChanges() || nestedColumn < 0 || nestedColumn >= master.m_level->count())
        return false;
    // No child structure means the column is not a nested field, and the constructor dereferences
    // this result unchecked.
    const FieldDefs *level = master.m_level->childDefs(nestedColumn);
    if (!level)
        return false;
    for (const auto &[column, source] : columns) {
        Q_UNUSED(source);
        if (column < 0 || column >= level->count() || level->at(column).type == ftDataSet)
            return false;
    }
    return true;
}

RowAppender::RowAppender(DataSet &target)
    : m_target(&target)
    , m_store(*target.m_store)
    , m_level(*target.m_level)
    , m_table(target.m_table)
{
}

RowAppender::RowAppender(DataSet &master, int nestedColumn, int rowsExpected)
    : m_store(*master.m_store)
    , m_level(*master.m_level->childDefs(nestedColumn))
    , m_table(master.childTableOfCurrent(nestedColumn))
    , m_parentTable(master.m_table)
    , m_parentSlot(master.m_slot)
    , m_nestedColumn(nestedColumn)
    , m_rowsExpected(rowsExpected)
{
}

RowAppender::~RowAppender()
{
    if (!m_target) {
        // Nested rows have no target dataset, so the store announces the change, and only if a row
        // was added.
        if (m_added > 0)
            m_store.tableChanged(m_table, nullptr);
        return;
    }
    if (m_added > 0) {
        // The view must take in the new rows before its count can point at the last one; controls
        // come back on only after that move.
        m_target->resync();
        m_target->moveTo(m_target->m_view.count() - 1, false, false);
    }
    if (m_controlsDisabled)
        m_target->enableControls();
}

void RowAppender::rowsRead()
{
    // Disables once however many rows are read, to match the single enableControls() in the
    // destructor.
    if (m_target && !m_controlsDisabled) {
        m_target->disableControls();
        m_controlsDisabled = true;
    }
}

bool RowAppender::trimsTrailingBlanks() const
{
    return m_store.trimTrailingBlanks();
}

quint32 RowAppender::newRow()
{
    // The child table is made only now, so a source without rows leaves the parent row untouched.
    // Room is reserved only while the table has no slots.
    if (!m_table) {
        m_table = &m_parentTable->ensureChild(m_parentSlot, m_nestedColumn);
        if (m_rowsExpected > 0 && m_table->slotCount() == 0)
            m_table->reserve(size_t(m_rowsExpected));
    }
    return m_table->allocate(RowState::Pending);
}

void RowAppender::checkRequiredNested(quint32 slot) const
{
    for (int column = 0; column < m_level.count(); ++column) {
        const FieldDef &def = m_level.at(column);
        // Nested fields are exempt, even when marked required.
        if (def.required && def.type != ftDataSet && m_table->column(column).isNull(slot))
            throw DataSetError(QCoreApplication::translate("DataSet", "Field '%1' must have a value").arg(def.name));
    }
}

void RowAppender::add(quint32 slot)
{
    try {
        if (m_target)
            m_target->m_editor.checkRequiredCells(slot);
        else
            checkRequiredNested(slot);
    } catch (...) {
        // The slot is already released when the exception reaches the caller, who must not
        // discard() it again.
        discard(slot);
        throw;
    }
    // Until here the row is Pending and not in the table's row order; it becomes loaded data only
    // after the check passes.
    m_table->setState(slot, RowState::Unmodified);
    m_table->append(slot);
    ++m_added;
}

void RowAppender::discard(quint32 slot)
{
    m_table->release(slot);
}
