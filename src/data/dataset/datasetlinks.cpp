/*
 * Ties cursors to the rows of other cursors, either as a detail showing a nested dataset field or
 * as a clone on the same table. Linked cursors share one store, so a change made through one
 * reaches the others as sharedChange(), which calls resync() when it concerns their table. A
 * detail also calls followMaster() to switch to the nested table of its master's current row. That
 * table may not exist yet; m_table is then null until attachNestedTable() creates it or a notice
 * announces it.
 */
#include "data/dataset/dataset.h"

#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

} // namespace

void DataSet::setDataSetField(Field *field)
{
    if (!field) {
        close();
        m_links.unlinkFromMaster();
        return;
    }
    if (field->dataType() != ftDataSet)
        throw DataSetError(tr("Field '%1' is not a nested dataset field").arg(field->fieldName()));
    DataSet &master = field->dataSet();
    master.checkActive();
    if (&master == this)
        throw DataSetError(tr("A dataset cannot show its own nested rows"));
    // All checks come before this point, so a refused field leaves the dataset open as it was. The
    // new link must be bound before opening, because masterTable() is read from it.
    close();
    m_links.unlinkFromMaster();
    m_links.bindTo(master, field->column());
    openOn(master.m_store, *master.m_level->childDefs(field->column()), m_links.masterTable(), NoSlot,
           nullptr);
}

void DataSet::cloneCursor(DataSet &source, bool reset, bool keepSettings)
{
    source.checkActive();
    if (&source == this)
        return;
    // The store and the start row are taken before close(), so closing this cursor cannot change
    // where the clone begins.
    const std::shared_ptr<DataSetStore> store = source.m_store;
    const quint32 startSlot = source.m_pos >= 0 ? source.m_slot : NoSlot;
    close();
    m_links.unlinkFromMaster();
    m_links.bindLike(source.m_links);
    if (reset) {
        m_index.clear();
        m_view.setStatusFilter({});
        m_filter.clear();
    } else if (keepSettings) {
        copySettings(source);
    }
    openOn(store, *source.m_level, source.m_table, startSlot, &source);
}


Table *DataSet::childTableOfCurrent(int column) const
{
    const quint32 slot = currentRowSlot();
    if (!isActive() || !m_table || slot == NoSlot)
        return nullptr;
    return m_table->child(slot, column);
}

// Answers true whenever it cannot tell, so only false is certain. slotCount() also counts dead and
// free slots, so a nested table whose rows were all deleted may still give true.
bool DataSet::mayHaveNestedRows(const Field &field) const
{
    if (&field.dataSet() != this || field.dataType() != ftDataSet)
        return true;
    const Table *nested = childTableOfCurrent(field.column());
    return nested && nested->slotCount() > 0;
}

bool DataSet::mayHaveInsertedRows() const
{
    return m_table && m_table->store().hadInsertedRows();
}

Table &DataSet::attachNestedTable()
{
    DataSet *master = m_links.master();
    const quint32 parentSlot = master ? master->currentRowSlot() : NoSlot;
    if (parentSlot == NoSlot || !master->m_table)
        throw DataSetError(tr("Cannot add a nested row without a parent row"));
    // Unlike child(), ensureChild() creates the nested table when the parent row has none.
    m_table = &master->m_table->ensureChild(parentSlot, m_links.masterColumn());
    m_view.setTable(m_table);
    // Other cursors waiting for this parent's nested rows now share the table.
    m_store->tableChanged(m_table, this);
    return *m_table;
}

void DataSet::followMaster()
{
    // Pending edits belong to the old row, so they are dropped while m_table and the current slot
    // still point to it.
    m_links.cancelDetails();
    m_editor.cancelEdits();
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    m_table = m_links.masterTable();
    m_view.setTable(m_table);
    const int count = m_view.count();
    m_pos = -1;
    setCurrent(count > 0 ? 0 : -1);
    m_bof = true;
    m_eof = count == 0;
    afterCurrentChanged(oldTable, oldSlot);
    m_notifier.dataChanged();
}

void DataSet::sharedChange(const Table *table)
{
    if (!isActive())
        return;
    // A detail without a table ignores other changes but must react when its master's row has just
    // been given this one. A null table concerns every cursor.
    const bool waiting = !m_table && table && m_links.masterTable() == table;
    if (table && m_table != table && !waiting)
        return;
    resync();
}

void DataSet::resync()
{
    const Table *oldTable = m_table;
    const quint32 oldSlot = currentRowSlot();
    const bool hadRow = m_pos >= 0;
    if (m_links.master() && !m_table) {
        m_table = m_links.masterTable();
        m_view.setTable(m_table);
    }
    // An edit cannot go on when its row was removed or no longer shows in the view.
    if (m_state == DataSetState::Edit
        && !(rowExists(m_slot, m_generation) && m_view.indexOf(m_slot) >= 0)) {
        m_links.cancelDetails();
        m_editor.cancelEdits();
    }
    const int count = m_view.count();
    // The generation is checked along with the slot, because a slot can be released and reused for
    // a different row.
    const int found = hadRow && rowExists(m_slot, m_generation) ? m_view.indexOf(m_slot) : -1;
    if (found >= 0) {
        m_pos = found;
    } else if (count == 0) {
        setCurrent(-1);
        m_bof = m_eof = true;
    } else {
        // When the row is gone, the cursor keeps its position as far as the rows allow: at
        // position 4 with 3 rows left, it goes to 2.
        setCurrent(hadRow ? std::min(m_pos, count - 1) : 0);
        m_bof = !hadRow;
        m_eof = false;
    }
    afterCurrentChanged(oldTable, oldSlot);
    m_notifier.dataChanged();
}
