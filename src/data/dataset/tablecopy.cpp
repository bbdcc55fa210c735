/*
 * Rebuilds rows in another table by allocating a slot, filling its cells, listing the slot and
 * then descending into the nested tables. One path flattens live rows to unmodified ones, while
 * the other carries row states, original values and deleted rows along. A separate pass walks a
 * store's tables from the root and turns the states and original values found there into journal
 * entries, so it has to run after the rows are in place.
 */
#include "data/dataset/tablecopy.h"

#include "data/dataset/datasetstore.h"
#include "data/dataset/fieldvalue.h"

#include <limits>

namespace TableCopy {

namespace {

void copyValues(const Table &source, quint32 slot, Table &target, quint32 copy)
{
    // Of the same level (a copy of a record): cell to cell, without a value made in between.
    if (&source.level() == &target.level()) {
        // Nested cells are not copied here, so both paths leave them to copyNested().
        target.copyCells(copy, source, slot);
        return;
    }
    // Columns are matched by position alone, so the target needs a compatible column at each
    // index.
    for (int column = 0; column < source.columnCount(); ++column) {
        if (source.column(column).type() != ftDataSet)
            target.setValue(copy, column, source.value(slot, column));
    }
}

void copyNested(const Table &source, quint32 slot, Table &target, quint32 copy,
                const std::vector<int> &columns, bool withChanges)
{
    for (int column : columns) {
        const Table *child = source.child(slot, column);
        // A cell without a nested table stays without one in the copy, as ensureChild() would make
        // an empty table.
        if (!child)
            continue;
        if (withChanges)
            copyWithChanges(*child, target.ensureChild(copy, column));
        else
            copyCurrent(*child, child->order(), target.ensureChild(copy, column));
    }
}

quint32 copyRow(const Table &source, quint32 slot, Table &target, RowState state)
{
    const quint32 copy = target.allocate(state);
    copyValues(source, slot, target, copy);
    // Only a modified or deleted row can have original values; without them the copy could not be
    // logged as modified later.
    if (const Record *original = source.original(slot))
        target.setOriginal(copy, *original);
    return copy;
}

// What an undo needs to give a modified row its loaded values back.
std::vector<std::pair<int, QVariant>> loadedValues(const Table &table, quint32 slot)
{
    std::vector<std::pair<int, QVariant>> previous;
    const Record *original = table.original(slot);
    if (!original)
        return previous;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            continue;
        const QVariant &loaded = (*original)[size_t(column)];
        // Only columns that differ are kept: loaded (1, "a") and current (1, "b") give the single
        // pair (1, "a").
        if (!FieldValue::same(table.value(slot, column), loaded))
            previous.emplace_back(column, loaded);
    }
    return previous;
}

void logTable(ChangeJournal &journal, Table &table)
{
    const std::vector<int> columns = nestedColumns(table);
    const auto logChildren = [&](quint32 slot) {
        for (int column : columns) {
            if (Table *child = table.child(slot, column))
                logTable(journal, *child);
        }
    };
    for (quint32 slot : table.order()) {
        if (table.state(slot) == RowState::Inserted)
            journal.recordInsert(table, slot);
        else if (table.state(slot) == RowState::Modified)
            journal.recordModify(table, slot, RowState::Unmodified, loadedValues(table, slot), {});
        // Runs for unmodified rows too, since nested rows can carry changes when their parent has
        // none.
        logChildren(slot);
    }
    for (quint32 slot : table.deletedRows()) {
        // A row edited before its deletion gets two entries. Undone newest first, the delete gives
        // it back as Modified, then the modify entry makes it Unmodified with its loaded values.
        const bool modified = table.original(slot) != nullptr;
        if (modified)
            journal.recordModify(table, slot, RowState::Unmodified, loadedValues(table, slot), {});
        logChildren(slot);
        // Where the row stood is not known any more: it comes back last.
        journal.recordDelete(table, slot, std::numeric_limits<int>::max(),
                             modified ? RowState::Modified : RowState::Unmodified);
    }
}

} // namespace

std::vector<int> nestedColumns(const Table &table)
{
    std::vector<int> columns;
    for (int column = 0; column < table.columnCount(); ++column) {
        if (table.column(column).type() == ftDataSet)
            columns.push_back(column);
    }
    return columns;
}

// `rows` is read while `target` grows, so it must not be the target's own order().
void copyCurrent(const Table &source, const std::vector<quint32> &rows, Table &target)
{
    const std::vector<int> columns = nestedColumns(source);
    // Room for these rows at once: a nested table of a few rows gets no more slots than it needs.
    target.reserve(size_t(target.slotCount()) + rows.size());
    for (quint32 slot : rows) {
        const quint32 copy = target.allocate(RowState::Unmodified);
        copyValues(source, slot, target, copy);
        target.append(copy);
        copyNested(source, slot, target, copy, columns, false);
    }
}

void copyWithChanges(const Table &source, Table &target)
{
    const std::vector<int> columns = nestedColumns(source);
    for (quint32 slot : source.order()) {
        const quint32 copy = copyRow(source, slot, target, source.state(slot));
        target.append(copy);
        copyNested(source, slot, target, copy, columns, true);
    }
    for (quint32 slot : source.deletedRows()) {
        const quint32 copy = copyRow(source, slot, target, RowState::Deleted);
        // Deleted rows go on the deleted list instead of the stored order, which holds live rows
        // only.
        target.addDeleted(copy);
        copyNested(source, slot, target, copy, columns, true);
    }
}

void logCarriedChanges(DataSetStore &store)
{
    logTable(store.journal(), store.root());
}

} // namespace TableCopy
