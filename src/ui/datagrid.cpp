/*
 * Puts a table view on a dataset and keeps the view's current row and the dataset's cursor on the
 * same record. The model supplies the rows, while a CursorFollower listens to both sides:
 * gridMoved() carries a pick to the cursor and cursorMoved() carries the cursor to the grid. Rows
 * count from 0 and records from 1, and a comparison on both sides keeps a move from echoing back.
 */
#include "ui/datagrid.h"

#include "data/dataset/dataset.h"
#include "data/dataset/datasetobserver.h"
#include "ui/datasettablemodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTableView>

namespace {

// Moves the cursor to the row picked in the grid and the grid to the row the cursor is on.
class CursorFollower : public QObject, private DataSetObserver
{
public:
    CursorFollower(QTableView *view, DataSet &dataSet)
        : QObject(view)
        , m_view(view)
        , m_dataSet(dataSet)
    {
        connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) { gridMoved(current); });
        dataSet.addObserver(this);
        cursorMoved(dataSet);
    }

private:
    void gridMoved(const QModelIndex &current)
    {
        if (m_following || !current.isValid() || !m_dataSet.isActive())
            return;
        if (m_dataSet.recNo() != current.row() + 1)
            m_dataSet.setRecNo(current.row() + 1);
    }

    void cursorMoved(DataSet &dataSet) override
    {
        if (!dataSet.isActive() || dataSet.recNo() < 1)
            return;
        const QModelIndex row = m_view->model()->index(dataSet.recNo() - 1, 0);
        if (!row.isValid() || m_view->currentIndex().row() == row.row())
            return;
        // setCurrentIndex() emits currentRowChanged before it returns; the flag keeps gridMoved()
        // from setting the cursor in turn.
        m_following = true;
        m_view->selectionModel()->setCurrentIndex(
            row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_following = false;
    }

    // A model reset drops the view's current row, so it is set again from the cursor.
    void dataChanged(DataSet &dataSet) override { cursorMoved(dataSet); }

    QTableView *m_view;
    DataSet &m_dataSet;
    bool m_following = false;
};

} // namespace

QTableView *CreateDataGrid(DataSet &dataSet, QWidget *parent)
{
    auto *view = new QTableView(parent);
    SetUpDataGrid(view, dataSet);
    return view;
}

void SetUpDataGrid(QTableView *view, DataSet &dataSet)
{
    auto *model = new DataSetTableModel(view);
    model->setDataSet(&dataSet);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setAlternatingRowColors(true);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    view->horizontalHeader()->setHighlightSections(false);
    // Has to come after setModel(), which creates the selection model the follower connects to;
    // the view owns the follower as its parent.
    new CursorFollower(view, dataSet);
}
