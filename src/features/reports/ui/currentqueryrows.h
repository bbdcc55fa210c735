#pragma once

#include "features/reports/client/currentquerylayout.h"

#include <QList>

class DataSet;
class TCDSListView;
class TOPDBGrid;
class QTableView;

/**
 * The rows a current query results report prints, read from a manager's
 * result grid or from a list as the user sees them: the shown columns in
 * their order and widths, the selection and the current row.
 */
class CurrentQueryRows
{
public:
    virtual ~CurrentQueryRows() = default;

    virtual QList<CurrentQueryColumn> Columns() const = 0;
    /// The dataset behind the rows; nullptr when there is none.
    virtual DataSet *Rows() const = 0;
    /// The selected rows in ascending order.
    virtual QList<int> SelectedRows() const = 0;
    /// The current row; -1 when none.
    virtual int CurrentRow() const = 0;

    /// A column's alignment as the report's justification; raises "Unknown TAlignment" for a justified one.
    static ColumnJustify JustifyOf(Qt::Alignment alignment);
    /// Screen pixels of `view` as inches.
    static double PixelsToInches(const QTableView &view, int pixels);
};

/// The shown columns and rows of a manager's result grid.
class GridQueryRows : public CurrentQueryRows
{
public:
    explicit GridQueryRows(const TOPDBGrid &grid) : m_grid(grid) {}

    QList<CurrentQueryColumn> Columns() const override;
    DataSet *Rows() const override;
    QList<int> SelectedRows() const override;
    int CurrentRow() const override;

private:
    const TOPDBGrid &m_grid;
};

/// The shown columns and rows of a list view (the edit histories).
class ListQueryRows : public CurrentQueryRows
{
public:
    explicit ListQueryRows(TCDSListView &list) : m_list(list) {}

    QList<CurrentQueryColumn> Columns() const override;
    DataSet *Rows() const override;
    QList<int> SelectedRows() const override;
    int CurrentRow() const override;

private:
    TCDSListView &m_list;
};
