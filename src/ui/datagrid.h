#pragma once

class DataSet;
class QTableView;
class QWidget;

/**
 * A grid over a dataset: a QTableView on a DataSetTableModel (both created
 * here, the model owned by the view) that selects whole rows and keeps its
 * current row and the dataset's cursor together, so that edits bound to the
 * same dataset (FieldLink) show the row picked in the grid. The dataset must
 * outlive the grid, or be closed before it goes.
 */
QTableView *CreateDataGrid(DataSet &dataSet, QWidget *parent = nullptr);
/// The same set-up on a view made elsewhere (a grid class of its own).
void SetUpDataGrid(QTableView *view, DataSet &dataSet);
