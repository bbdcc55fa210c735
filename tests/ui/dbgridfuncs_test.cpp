#include "ui/dbgridfuncs.h"

#include "ui/datasettablemodel.h"

#include "data/dataset/dataset.h"
#include "data/dataset/rowsource.h"

#include <QItemSelectionModel>
#include <QSortFilterProxyModel>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

/// Hands out `total` rows (ID 1, 2, …) in the packets the dataset asks for.
class CountingSource : public RowSource
{
public:
    explicit CountingSource(int total) : m_total(total) {}

    bool fetch(int maxRows, std::vector<QVariantList> &rows) override
    {
        const int end = maxRows < 0 ? m_total : qMin(m_total, m_next + maxRows);
        for (; m_next < end; ++m_next)
            rows.push_back({qint64(m_next + 1)});
        return m_next < m_total;
    }

private:
    int m_total;
    int m_next = 0;
};

class GridSelection : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FieldDefs defs;
        defs.add(QStringLiteral("ID"), ftLargeint);
        m_rows.setFieldDefs(defs);
        m_rows.setPacketRecords(2);
        m_rows.setRowSource(std::make_unique<CountingSource>(5));
        m_rows.open();
        m_model.setDataSet(&m_rows);
        m_proxy.setSourceModel(&m_model);
        m_grid.setModel(&m_proxy);
        m_grid.setSelectionBehavior(QAbstractItemView::SelectRows);
        m_grid.setSelectionMode(QAbstractItemView::MultiSelection);
    }

    QList<int> selectedRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : m_grid.selectionModel()->selectedRows())
            rows << index.row();
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    DataSet m_rows;
    DataSetTableModel m_model;
    QSortFilterProxyModel m_proxy;
    QTableView m_grid;
};

TEST_F(GridSelection, select_all_fetches_every_row_and_keeps_the_current_one)
{
    ASSERT_EQ(m_proxy.rowCount(), 2);
    m_grid.setCurrentIndex(m_proxy.index(1, 0));
    DBGridFuncs::SelectAllRows(&m_grid);
    EXPECT_EQ(m_rows.recordCount(), 5);
    EXPECT_EQ(m_rows.recNo(), 1); // the dataset's own cursor is back where it was
    EXPECT_EQ(selectedRows(), (QList<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(m_grid.currentIndex().row(), 1);

    DBGridFuncs::ClearSelectedRows(&m_grid);
    EXPECT_EQ(selectedRows(), QList<int>{});
}

TEST_F(GridSelection, invert_turns_every_row_over)
{
    DBGridFuncs::FetchAllRows(m_rows);
    EXPECT_EQ(m_rows.recordCount(), 5);
    m_grid.selectionModel()->select(m_proxy.index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    m_grid.selectionModel()->select(m_proxy.index(3, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    DBGridFuncs::InvertSelectedRows(&m_grid);
    EXPECT_EQ(selectedRows(), (QList<int>{1, 2, 4}));
}

} // namespace
