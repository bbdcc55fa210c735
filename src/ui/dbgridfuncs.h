#pragma once

class DataSet;
class QTableView;

/**
 * Selection commands of the result grids: tables over a dataset through
 * DataSetTableModel (directly or behind proxy models). A grid over any other
 * model is served by its rows as they are.
 */
namespace DBGridFuncs {

/// Fetches every row and selects them all, keeping the current row. On an
/// error the selection is cleared and the error raised again.
void SelectAllRows(QTableView *grid);
/// The same, inverting the selection of every row.
void InvertSelectedRows(QTableView *grid);
void ClearSelectedRows(QTableView *grid);
/// Moves an open dataset that is not at its end to its last row and back, so
/// every row is fetched; the controls are disabled meanwhile.
void FetchAllRows(DataSet &dataSet);

} // namespace DBGridFuncs
