#pragma once

#include <QList>

class DataSet;

/**
 * The manager grid whose rows a merge takes, as the merge modules see it:
 * its dataset, the rows the user selected, and a way to hide it while the
 * merge walks its rows.
 */
class MergeGridRows
{
public:
    virtual ~MergeGridRows() = default;

    /// The dataset behind the grid; nullptr when there is none.
    virtual DataSet *Rows() const = 0;
    /// The selected rows (0-based, in the order shown), ascending.
    virtual QList<int> SelectedRows() const = 0;
    virtual void SetShown(bool shown) = 0;
};

/**
 * The rows of a dataset shown in no grid (a window's own list of records),
 * with the rows the caller chose as the selection.
 */
class DataSetMergeRows : public MergeGridRows
{
public:
    explicit DataSetMergeRows(DataSet *rows, QList<int> selected = {}) : m_rows(rows), m_selected(std::move(selected)) {}

    DataSet *Rows() const override { return m_rows; }
    QList<int> SelectedRows() const override { return m_selected; }
    void SetSelectedRows(QList<int> selected) { m_selected = std::move(selected); }
    void SetShown(bool) override {}

private:
    DataSet *m_rows;
    QList<int> m_selected;
};
