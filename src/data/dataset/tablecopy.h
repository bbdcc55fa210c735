#pragma once

#include <QtGlobal>

#include <vector>

class DataSetStore;
class Table;

/**
 * Row copying between tables of the same structure, below the cursors: what
 * a dataset copy, a snapshot and a stream load build new data from.
 */
namespace TableCopy {

/// Positions of the ftDataSet columns of a table.
std::vector<int> nestedColumns(const Table &table);

/// Appends the rows `rows` of `source` to `target` as unmodified rows, each
/// with the live rows of its nested tables; deleted rows and old values are
/// left behind.
void copyCurrent(const Table &source, const std::vector<quint32> &rows, Table &target);

/// Appends every row of `source` to `target` as it stands: live rows in
/// stored order and deleted rows, with their update states, loaded values
/// and nested tables. Unposted inserts and rows inserted and deleted again
/// are left behind.
void copyWithChanges(const Table &source, Table &target);

/**
 * Logs in the store's empty change journal the changes its rows carry (as
 * copied or read from a stream), so that restoring save point 0 or
 * cancelling the updates brings back the loaded data: inserted rows go,
 * modified rows take their loaded values back and deleted rows return at
 * the end of their level. Each row's own change is logged before those of
 * its nested rows, and its delete after them, as they happened.
 */
void logCarriedChanges(DataSetStore &store);

} // namespace TableCopy
