#pragma once

#include "features/query/sql/tcollist.h"

#include <QSignalBlocker>

#include <optional>

class QTableView;
class DataSetTableModel;

/**
 * A column list's view of a QTableView over a dataset model: a column's
 * identity is its model column, its position the header's visual index.
 *
 * The view lays its columns out once, when the grid goes, for all the
 * widths, moves and hidden columns set through it: the view would otherwise
 * lay out again at each move, and at each width only on a later turn of the
 * event loop, so that the first paint after a new result showed the old
 * layout (a scroll bar the columns no longer need) and the next one the
 * new.
 */
class TableColumnGrid : public IColumnGrid
{
public:
    explicit TableColumnGrid(QTableView &view);
    ~TableColumnGrid() override;
    TableColumnGrid(const TableColumnGrid &) = delete;
    TableColumnGrid &operator=(const TableColumnGrid &) = delete;

    bool HasOpenDataset() const override;
    int ColumnCount() const override;
    int ColumnID(int position) const override;
    QString ColumnFieldName(int position) const override;
    void SetColumnTitle(int position, const QString &title) override;
    int ColumnWidth(int position) const override;
    void SetColumnWidth(int position, int width) override;
    bool ColumnVisible(int position) const override;
    void SetColumnVisible(int position, bool visible) override;
    void SetColumnAlignment(int position, TColAlignment alignment) override;
    void MoveColumn(int from, int to) override;
    int CharWidth() const override;
    int TitleWidth(const QString &title) const override;

private:
    DataSetTableModel *model() const;
    /// Holds the header's notices to the view until the grid goes (see the class).
    void holdLayout();

    QTableView &m_view;
    std::optional<QSignalBlocker> m_heldHeader;
};
