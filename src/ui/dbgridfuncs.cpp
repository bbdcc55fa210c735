/*
 * Selects, inverts or clears the rows of a grid, whose model may sit below a chain of proxies, and
 * fetches a dataset's remaining rows. Selecting and inverting fetch first, which resets the model,
 * so the selection and the current cell are remembered as source rows and mapped back up through
 * the proxies. This has to happen before the whole range is toggled, or inverting would take the
 * rows selected earlier for unselected ones.
 */
#include "dbgridfuncs.h"

#include "datasettablemodel.h"

#include "data/dataset/dataset.h"

#include <QAbstractProxyModel>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QScopeGuard>
#include <QTableView>

namespace {

// Null when the bottom model is not a DataSetTableModel; selectRows() then works on the rows at
// hand without fetching.
DataSet *gridDataSet(const QTableView *grid)
{
    const QAbstractItemModel *model = grid->model();
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model))
        model = proxy->sourceModel();
    const auto *table = qobject_cast<const DataSetTableModel *>(model);
    return table ? table->dataSet() : nullptr;
}

QModelIndex toSource(QModelIndex index)
{
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(index.model()))
        index = proxy->mapToSource(index);
    return index;
}

// Recurses down to the model the index belongs to, then maps up one proxy at a time on the way
// back. A row that a proxy filters out comes back invalid.
QModelIndex fromSource(const QAbstractItemModel *view, const QModelIndex &source)
{
    if (view == source.model() || !source.isValid())
        return source;
    const auto *proxy = qobject_cast<const QAbstractProxyModel *>(view);
    return proxy ? proxy->mapFromSource(fromSource(proxy->sourceModel(), source)) : QModelIndex();
}

/// The selected rows of the grid as rows of the model at the bottom of its proxies.
QList<int> selectedSourceRows(const QTableView *grid)
{
    QList<int> rows;
    const QModelIndexList selected = grid->selectionModel()->selectedRows();
    for (const QModelIndex &index : selected)
        rows << toSource(index).row();
    return rows;
}

void selectRows(QTableView *grid, QItemSelectionModel::SelectionFlags how)
{
    DataSet *dataSet = gridDataSet(grid);
    if (!grid->model() || !grid->selectionModel() || (dataSet && !dataSet->isActive()))
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    const QModelIndex current = grid->currentIndex();
    int currentRow = current.row();
    const int currentColumn = qMax(0, current.column());
    try {
        if (dataSet) {
            // Fetching resets the model, which forgets the selection; fetched
            // rows come after the ones there are, so the row numbers hold.
            const QList<int> selected = selectedSourceRows(grid);
            const QModelIndex sourceCurrent = toSource(current);
            DBGridFuncs::FetchAllRows(*dataSet);
            const QAbstractItemModel *source = grid->model();
            while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(source))
                source = proxy->sourceModel();
            for (int row : selected) {
                const QModelIndex index = fromSource(grid->model(), source->index(row, 0));
                if (index.isValid())
                    grid->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
            if (sourceCurrent.isValid())
                currentRow = fromSource(grid->model(), source->index(sourceCurrent.row(), 0)).row();
        }
        QAbstractItemModel *model = grid->model();
        const int rows = model->rowCount();
        const int columns = model->columnCount();
        // NoUpdate moves the current cell without touching the selection just restored. A row of
        // -1, from no current cell or a filtered one, is skipped.
        if (currentRow >= 0 && currentRow < rows)
            grid->selectionModel()->setCurrentIndex(model->index(currentRow, currentColumn),
                                                    QItemSelectionModel::NoUpdate);
        if (rows == 0 || columns == 0)
            return;
        const QItemSelection all(model->index(0, 0), model->index(rows - 1, columns - 1));
        // Toggling 4 rows of which row 1 was selected leaves rows 0, 2 and 3 selected.
        grid->selectionModel()->select(all, how | QItemSelectionModel::Rows);
    } catch (...) {
        // A failed fetch leaves no partial selection behind, and the caller still gets the
        // exception.
        grid->clearSelection();
        throw;
    }
}

} // namespace

namespace DBGridFuncs {

void SelectAllRows(QTableView *grid)
{
    selectRows(grid, QItemSelectionModel::Select);
}

void InvertSelectedRows(QTableView *grid)
{
    selectRows(grid, QItemSelectionModel::Toggle);
}

void ClearSelectedRows(QTableView *grid)
{
    grid->clearSelection();
}

void FetchAllRows(DataSet &dataSet)
{
    if (!dataSet.isActive() || dataSet.eof())
        return;
    const Bookmark current = dataSet.bookmark();
    // With controls disabled, the trip to the last row and back does not show in views. The guard
    // enables them after gotoBookmark(), when the cursor is back in place, and also when last()
    // throws.
    dataSet.disableControls();
    const auto enable = qScopeGuard([&dataSet] { dataSet.enableControls(); });
    dataSet.last();
    dataSet.gotoBookmark(current);
}

} // namespace DBGridFuncs
