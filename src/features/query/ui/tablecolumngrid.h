#pragma once

#include "features/query/sql/tcollist.h"

class QTableView;
class DataSetTableModel;

/**
 * A column list's view of a QTableView over a dataset model: a column's
 * identity is its model column, its position the header's visual index.
 */
class TableColumnGrid : public IColumnGrid
{
public:
    explicit TableColumnGrid(QTableView &view);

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

private:
    DataSetTableModel *model() const;

    QTableView &m_view;
};
