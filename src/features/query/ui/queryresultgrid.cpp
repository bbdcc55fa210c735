/*
 * Turns the events of a query frame's grid and results menu into calls on the frame, and tells the
 * grid how to paint its rows and titles. The constructor wires everything through connectControls.
 * Two flags on the frame link the mouse handlers: a press notes in SortActivate whether Shift was
 * held, and titleClick later uses that up and sets TitleClicked, which keeps a double click from
 * opening a record. A sort is written to the column list and takes effect through RefreshView,
 * while drawTitleCell reads the list's sort slots to paint the markers.
 */
#include "features/query/ui/queryresultgrid.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/client/managerprofilecolumns.h"
#include "features/query/client/tdmmanagerclient.h"
#include "features/query/sql/tcollist.h"
#include "features/query/ui/querymanagercolumns.h"
#include "features/query/ui/tbasemanagermediator.h"
#include "features/query/ui/tfml3summary.h"
#include "features/query/ui/tfrquerymanager.h"
#include "ui/dbgridfuncs.h"
#include "ui/waitcursorscope.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QTimer>

#include <cmath>

namespace {

// Paints an upward triangle with the sort rank to its right. In a cell 20 high, h is 10, q is 5
// and b is 16, so the base lies at top + 16 and the tip at top + 6; the base ends at r - 8 and the
// digit starts at r - 6.
void drawAscendingMarker(QPainter &painter, const QRect &rect, int position)
{
    const int r = rect.right() - 6;
    const int h = rect.height() / 2;
    const int q = h / 2;
    const int top = rect.top();
    const int b = int(std::lround(1.5 * h)) + 1;
    painter.save();
    // Text is drawn in the pen's colour, so red has to be set before the digit and replaced by
    // black before the outline.
    painter.setPen(Qt::red);
    const int baseline = top + q - 1 + painter.fontMetrics().ascent() / 2;
    painter.drawText(QPoint(r - h + 4, baseline), QString::number(position + 1));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QPoint triangle[3] = {{r - 2 * h + 1, top + b}, {r - h + 2, top + b}, {r - h - q + 1, top + q + 1}};
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

// Swaps the heights of base and tip: in a cell 20 high the base is at top + 6 and the tip at top +
// 16. The digit starts two pixels further left than in the ascending marker, at r - 8.
void drawDescendingMarker(QPainter &painter, const QRect &rect, int position)
{
    const int r = rect.right() - 6;
    const int h = rect.height() / 2;
    const int q = h / 2;
    const int top = rect.top();
    const int b = int(std::lround(1.5 * h)) + 1;
    painter.save();
    painter.setPen(Qt::red);
    const int baseline = top + q - 1 + painter.fontMetrics().ascent() / 2;
    painter.drawText(QPoint(r - h + 2, baseline), QString::number(position + 1));
    painter.setBrush(Qt::white);
    painter.setPen(QPen(Qt::black, 1, Qt::SolidLine));
    const QPoint triangle[3] = {{r - 2 * h + 1, top + q + 1}, {r - h + 2, top + q + 1}, {r - h - q + 1, top + b}};
    painter.drawPolygon(triangle, 3);
    painter.restore();
}

} // namespace

QueryResultGrid::QueryResultGrid(TfrQueryManager &frame) : QObject(&frame), m_frame(frame)
{
    connectControls();
}

// Must run only once per object, since a second call would connect the lambdas again and one click
// on Add would then add two records.
void QueryResultGrid::connectControls()
{
    TfrQueryManager &f = m_frame;
    connect(f.miAdd, &QAction::triggered, this, [this] { m_frame.AddRecord(-1, m_frame.CurrentDataSet()); });
    connect(f.miModify, &QAction::triggered, this, [this] { m_frame.ModifyRecord(m_frame.CurrentDataSet()); });
    connect(f.miDelete, &QAction::triggered, this, [this] { m_frame.DeleteRecord(); });
    connect(f.miRefresh, &QAction::triggered, this, [this] { m_frame.RefreshView(); });
    connect(f.miInvertAll, &QAction::triggered, this, [this] { m_frame.InvertAll(); });
    connect(f.miSelectAll, &QAction::triggered, this, [this] { m_frame.SelectAll(); });
    connect(f.miUnselectAll, &QAction::triggered, this, [this] { m_frame.UnselectAll(); });
    connect(f.miColumns, &QAction::triggered, this, [this] {
        if (TColList *columns = m_frame.ColumnList())
            m_frame.m_columns->Edit(*columns, m_frame.GetColumnsCaption());
    });
    connect(f.miVAQ, &QAction::triggered, this, [this] { ShowActiveQuery(); });
    connect(f.pmResults, &QMenu::aboutToShow, this, [this] { m_frame.UpdateResultsPopup(); });
    connect(f.gResults, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        m_frame.UpdateResultsPopup();
        // A scroll area reports this position in viewport coordinates, so it is mapped from the
        // viewport and not from the grid itself.
        m_frame.pmResults->popup(m_frame.gResults->viewport()->mapToGlobal(at));
    });

    // Runs at the press, before the click handlers, so both flags describe the click under way.
    // Shift has to be the only modifier: Ctrl+Shift fails the equality test and does not sort.
    const auto mouseDown = [this](Qt::MouseButton pressed, Qt::KeyboardModifiers modifiers) {
        m_frame.TitleClicked = false;
        m_frame.SortActivate = pressed == Qt::LeftButton && modifiers == Qt::ShiftModifier;
    };
    connect(f.gResults, &TOPDBGrid::TitleMouseDown, this, mouseDown);
    connect(f.gResults, &TOPDBGrid::GridMouseDown, this, mouseDown);
    connect(f.gResults, &TOPDBGrid::CellClick, this, [this] { m_frame.TitleClicked = false; });
    connect(f.gResults, &QAbstractItemView::doubleClicked, this, [this] {
        if (!m_frame.TitleClicked)
            m_frame.ModifyRecord(m_frame.CurrentDataSet());
    });
    connect(f.gResults, &TOPDBGrid::EnterPressed, this, [this] { m_frame.HandleResultsEnterKey(); });
    connect(f.gResults, &TOPDBGrid::TitleClick, this, [this](int column) { titleClick(column); });
    // These two are plain callbacks that hold this object, not connections that Qt drops with it,
    // so the grid must not paint after this object has gone.
    f.gResults->SetOnDrawTitleCell(
        [this](QPainter &painter, const QRect &rect, int column) { drawTitleCell(painter, rect, column); });
    f.gResults->SetRowLookOf([this](int row) { return rowLookOf(row); });
}

// Answers the default look for a closed dataset or a row outside 0 to recordCount - 1. The deleted
// state is tested first and ends the lookup, so a deleted row gets no profile colour.
TOPDBGrid::RowLook QueryResultGrid::rowLookOf(int row) const
{
    TOPDBGrid::RowLook look;
    DataSet *dataset = m_frame.gResults->DataSource();
    if (!dataset || !dataset->isActive() || row < 0 || row >= dataset->recordCount())
        return look;
    if (Field *key = dataset->findField(m_frame.GetKeyFieldName())) {
        const QVariant value = dataset->valueAt(row, *key);
        if (value.isValid() && !value.isNull() && m_frame.IsKeyDeleted(key->fieldName(), value.toLongLong())) {
            look.deleted = true;
            return look;
        }
    }
    const QString colourColumn = ManagerProfileColumns::ColourColumn();
    // An empty column name means that there is no colour to look up, so the dataset is not
    // searched for it.
    if (Field *color = colourColumn.isEmpty() ? nullptr : dataset->findField(colourColumn)) {
        const QVariant value = dataset->valueAt(row, *color);
        if (value.isValid() && !value.isNull())
            look.color = m_frame.ProfileColorOf(value.toLongLong());
    }
    return look;
}

void QueryResultGrid::SelectAll()
{
    DBGridFuncs::SelectAllRows(m_frame.gResults);
    m_frame.UpdateSelectedCount();
    m_frame.UpdateCountDisplay();
}

void QueryResultGrid::InvertAll()
{
    DBGridFuncs::InvertSelectedRows(m_frame.gResults);
    m_frame.UpdateSelectedCount();
    m_frame.UpdateCountDisplay();
}

void QueryResultGrid::UnselectAll()
{
    DBGridFuncs::ClearSelectedRows(m_frame.gResults);
    m_frame.ResetCount();
}

void QueryResultGrid::SelectCurrentRowIfNone()
{
    if (!HasRows() || m_frame.gResults->SelectedRowCount() > 0)
        return;
    DataSet *dataset = m_frame.gResults->DataSource();
    // recNo counts from 1 and grid rows from 0: record 5 is row 4. The max turns a recNo of 0 into
    // row 0 instead of -1. HasRows has already ruled out a null dataset.
    m_frame.gResults->selectRow(std::max(0, dataset->recNo() - 1));
}

bool QueryResultGrid::HasRows() const
{
    DataSet *dataset = m_frame.gResults->DataSource();
    return dataset && dataset->isActive() && !dataset->isEmpty();
}

void QueryResultGrid::ShowActiveQuery()
{
    const QString sql = m_frame.GetCurrentSQL();
    if (sql.isEmpty())
        return;
    TfmViewSQL viewer(&m_frame);
    viewer.SetSQL(sql.split(u'\n'));
    m_frame.ShowModalWindow(viewer);
}

void QueryResultGrid::HandleEnterKey()
{
    QTimer *timer = m_frame.Mediator() ? m_frame.Mediator()->QuickQuery() : nullptr;
    if (timer && timer->isActive()) {
        // While the quick query's timer runs, the rows are about to be replaced, so the wish to
        // open one is only noted on the frame.
        m_frame.FQueuedOpenedSelected = true;
        return;
    }
    m_frame.ModifyRecord(m_frame.CurrentDataSet());
}

void QueryResultGrid::titleClick(int column)
{
    if (!m_frame.CanSortByColumn(column))
        return;
    // Set before the Shift test, so a plain click on a sortable title also blocks the opening of a
    // record by a double click.
    m_frame.TitleClicked = true;
    DataSet *dataset = m_frame.CurrentDataSet();
    if (!dataset || !dataset->isActive() || !m_frame.SortActivate)
        return;
    WaitCursorScope cursor;
    TOPDBGrid *grid = m_frame.gResults;
    grid->setEnabled(false);
    // Enables the grid again on any way out of this method, an exception included.
    struct Enable
    {
        QWidget *grid;
        ~Enable() { grid->setEnabled(true); }
    } enableAgain{grid};
    if (m_frame.Mediator())
        m_frame.Mediator()->UnselectFolder();
    TColList *columns = m_frame.ColumnList();
    // A click sorts by one column alone, so slots 1 and 2 are emptied and set back to ascending;
    // slot 0 is still needed for the comparison below.
    for (int i = 1; i <= 2; ++i) {
        columns->SetSortByColItem(i, nullptr);
        columns->SetSortColItemAsc(i, true);
    }
    const int index = columns->GetIndexOfID(column);
    TColItem *clicked = index >= 0 ? columns->GetColItems(index) : nullptr;
    TColItem *first = columns->GetSortByColItem(0);
    // Compared before slot 0 is overwritten. A first Shift+click on a title sorts ascending, a
    // second on the same title flips to descending, and one on another title starts ascending
    // again.
    if (first && clicked && first == clicked)
        columns->SetSortColItemAsc(0, !columns->GetSortColItemAsc(0));
    else
        columns->SetSortColItemAsc(0, true);
    columns->SetSortByColItem(0, clicked);
    // The Shift press is used up here, so the next sort needs a new one.
    m_frame.SortActivate = false;
    m_frame.RefreshView();
}

void QueryResultGrid::drawTitleCell(QPainter &painter, const QRect &rect, int column) const
{
    if (!m_frame.m_dmManager)
        return;
    TColList *columns = m_frame.m_dmManager->ColumnList();
    if (!columns)
        return;
    for (int i = 0; i < 3; ++i) {
        TColItem *item = columns->GetSortByColItem(i);
        // Slots are filled from 0 without gaps, so the first empty one ends the search. A column
        // held in slot 1 gets the number 2.
        if (!item)
            break;
        if (item->ID != column)
            continue;
        if (columns->GetSortColItemAsc(i))
            drawAscendingMarker(painter, rect, i);
        else
            drawDescendingMarker(painter, rect, i);
    }
}
