/*
 * Counts, merges, undoes and extracts the changes recorded in a dataset's tables. The helpers walk
 * a table and recurse through its nested dataset columns, working on row states and kept
 * originals, while undo goes through the store's journal. Merging and undoing both end by
 * resyncing the store and then collecting garbage. loadDelta() copies just the changed rows into a
 * new store and reopens the dataset on it.
 */
#include "data/dataset/datasetchangelog.h"

#include "data/dataset/dataset.h"
#include "data/dataset/dataseterror.h"
#include "data/dataset/datasetstore.h"

#include <QCoreApplication>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("DataSet", text);
}

std::vector<int> nestedColumns(const Table &table)
{
    std::vector<int> columns;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            columns.push_back(column);
    }
    return columns;
}

// Whether the table or anything nested under its existing rows has changes.
bool hasChanges(const Table &table)
{
    // The table's own count is tried first, so the walk through nested tables runs only when this
    // level is unchanged.
    if (table.changedCount() > 0)
        return true;
    const std::vector<int> columns = nestedColumns(table);
    if (columns.empty())
        return false;
    for (quint32 slot : table.order()) {
        for (int column : columns) {
            if (const Table *child = table.child(slot, column); child && hasChanges(*child))
                return true;
        }
    }
    return false;
}

// The copy gets its own slot in the target, so source slot numbers mean nothing there. Nested
// columns are left out; copyChanges() creates child tables where they are needed.
quint32 copyRow(const Table &source, quint32 slot, Table &target, RowState state)
{
    const quint32 copy = target.allocate(state);
    for (int column = 0; column < source.columnCount(); ++column) {
        if (source.column(column).type() != ftDataSet)
            target.setValue(copy, column, source.value(slot, column));
    }
    // Carries the values from before the change along, so the copy holds both the old and the new
    // state of the row.
    if (const Record *original = source.original(slot))
        target.setOriginal(copy, *original);
    return copy;
}

// Copies the changed rows of `source` into the empty `target`: changed rows,
// unchanged parents of changed nested rows, then the deleted rows.
void copyChanges(const Table &source, Table &target)
{
    const std::vector<int> columns = nestedColumns(source);
    for (quint32 slot : source.order()) {
        const RowState state = source.state(slot);
        // An unmodified master row with one changed detail row is kept too, still Unmodified,
        // because the detail row needs a parent in the target.
        bool keep = state != RowState::Unmodified;
        for (int column : columns) {
            if (keep)
                break;
            const Table *child = source.child(slot, column);
            keep = child && hasChanges(*child);
        }
        if (!keep)
            continue;
        const quint32 copy = copyRow(source, slot, target, state);
        target.append(copy);
        for (int column : columns) {
            // Checked per column: a row kept for its own change gets no child table for a nested
            // table without changes.
            if (const Table *child = source.child(slot, column); child && hasChanges(*child))
                copyChanges(*child, target.ensureChild(copy, column));
        }
    }
    // Deleted rows are listed apart from order() and need their own pass. Only their plain values
    // and originals are copied, not their nested tables.
    for (quint32 slot : source.deletedRows()) {
        const quint32 copy = copyRow(source, slot, target, RowState::Deleted);
        target.addDeleted(copy);
    }
}

// Makes every row of the table and of its existing rows' nested tables
// unmodified; removed rows become dead.
void mergeTable(Table &table)
{
    const std::vector<int> columns = nestedColumns(table);
    // Runs over all slots instead of order(), since deleted and discarded rows must change state
    // as well.
    for (quint32 slot = 0; slot < table.slotCount(); ++slot) {
        switch (table.state(slot)) {
        case RowState::Modified:
            table.takeOriginal(slot);
            table.setState(slot, RowState::Unmodified);
            break;
        case RowState::Inserted:
            table.setState(slot, RowState::Unmodified);
            break;
        case RowState::Deleted:
            table.removeDeleted(slot);
            table.setState(slot, RowState::Dead);
            break;
        case RowState::Discarded:
            table.setState(slot, RowState::Dead);
            break;
        default:
            break;
        }
        // Read again because the switch may have changed it: a row that came in as Deleted is Dead
        // by now, and its nested tables are skipped.
        const RowState state = table.state(slot);
        if (state == RowState::Dead || state == RowState::Free)
            continue;
        for (int column : columns) {
            if (Table *child = table.child(slot, column))
                mergeTable(*child);
        }
    }
    table.releaseOriginals();
}

} // namespace

DataSet &DataSetChangeLog::cursor()
{
    return static_cast<DataSet &>(*this);
}

const DataSet &DataSetChangeLog::cursor() const
{
    return static_cast<const DataSet &>(*this);
}

int DataSetChangeLog::changeCount() const
{
    const DataSet &self = cursor();
    if (!self.isActive())
        return 0;
    return countChanges(self.m_store->root());
}

// The walk starts at the root whatever the cursor's level, and isWithin() decides which tables add
// their count. With 2 changes in the root and 1 and 3 in two detail tables, a cursor whose level
// takes in just the details gets 0 + 1 + 3 = 4.
int DataSetChangeLog::countChanges(const Table &table) const
{
    int count = table.isWithin(cursor().m_level) ? table.changedCount() : 0;
    const std::vector<int> columns = nestedColumns(table);
    if (columns.empty())
        return count;
    for (quint32 slot : table.order()) {
        for (int column : columns) {
            if (const Table *child = table.child(slot, column))
                count += countChanges(*child);
        }
    }
    return count;
}

void DataSetChangeLog::mergeChangeLog()
{
    DataSet &self = cursor();
    // Settles a pending edit first, so that the merge does not run under a row still being edited.
    self.checkBrowseMode();
    mergeTable(self.m_store->root());
    // The journal's entries lead back to states that the merge has just given up, so they go with
    // it.
    self.m_store->journal().clear();
    self.m_store->resyncAll();
    // Comes after resyncAll(), so cursors are brought up to date before the dead rows are
    // collected.
    self.m_store->collectGarbage();
}

void DataSetChangeLog::cancelUpdates()
{
    cursor().checkActive();
    // Point 0 is the start of the journal, so everything recorded for this level is undone.
    undoLevel(0);
}

int DataSetChangeLog::savePoint() const
{
    const DataSet &self = cursor();
    self.checkActive();
    // A save point is just a position in the journal, not a copy of the data.
    return self.m_store->journal().position();
}

void DataSetChangeLog::restoreSavePoint(int point)
{
    const DataSet &self = cursor();
    self.checkActive();
    // With the journal at 5, point 3 undoes what came after 3, while 5 or -1 returns here and
    // leaves even a pending edit alone.
    if (point < 0 || point >= self.m_store->journal().position())
        return;
    undoLevel(point);
}

void DataSetChangeLog::undoLevel(int point)
{
    DataSet &self = cursor();
    // A pending edit of this level belongs to what is being undone.
    self.m_links.cancelDetails();
    self.m_editor.cancelEdits();
    const bool wholeStore = self.m_level == &self.m_store->structure();
    // A top-level cursor passes nullptr and so does not narrow the undo to one level; a nested
    // cursor names its own.
    self.m_store->journal().undoAfter(point, wholeStore ? nullptr : self.m_level);
    self.m_store->resyncAll();
    self.m_store->collectGarbage();
}

UpdateStatuses DataSetChangeLog::statusFilter() const
{
    return cursor().m_view.statusFilter();
}

void DataSetChangeLog::setStatusFilter(UpdateStatuses statuses)
{
    DataSet &self = cursor();
    // An open cursor leaves edit mode before its rows change; a closed one just stores the filter.
    if (self.isActive())
        self.checkBrowseMode();
    self.m_view.setStatusFilter(statuses);
    if (!self.isActive())
        return;
    const int count = self.m_view.count();
    // The old position may not exist under the new filter, so the cursor goes to the first row, or
    // to -1 when no row is shown.
    self.moveTo(count > 0 ? 0 : -1, true, count == 0);
    self.m_notifier.dataChanged();
}

bool DataSetChangeLog::hasNestedChanges() const
{
    const DataSet &self = cursor();
    // Asked for every row an apply walks: the columns are read where they stand, not listed first.
    if (!self.m_table || self.currentRowSlot() == DataSet::NoSlot)
        return false;
    for (int column = 0; column < self.m_table->columnCount(); ++column) {
        if (self.m_table->column(column).type() != ftDataSet)
            continue;
        if (const Table *child = self.childTableOfCurrent(column); child && hasChanges(*child))
            return true;
    }
    return false;
}

bool DataSetChangeLog::hasDeletedRows() const
{
    const DataSet &self = cursor();
    const Table *table = self.isActive() ? self.m_view.table() : nullptr;
    return table && !table->deletedRows().empty();
}

void DataSetChangeLog::loadDelta(const DataSet &source)
{
    DataSet &self = cursor();
    source.checkActive();
    if (&source == &self)
        throw DataSetError(tr("A dataset cannot load its own changes"));
    auto store = std::make_shared<DataSetStore>(source.sharedFieldDefs());
    // Starts at the source cursor's own table, so a nested cursor yields the changes of its rows
    // alone. A cursor without a table yields an empty delta.
    if (source.m_table)
        copyChanges(*source.m_table, store->root());
    // Closes only after the copy is complete, because the source may be a clone or nested cursor
    // that closes along with this dataset.
    self.close();
    self.m_links.unlinkFromMaster();
    self.m_fieldDefs = store->sharedStructure();
    // Logging is turned on whatever the dataset's own option says, unlike in
    // DataSetAccess::adopt(), which passes that option on.
    store->setLogChanges(true);
    store->setTrimTrailingBlanks(self.m_trimTrailingBlanks);
    store->setOwner(&self);
    self.openOn(store, store->structure(), &store->root(), DataSet::NoSlot, nullptr);
}
