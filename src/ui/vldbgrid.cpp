/*
 * Keeps the visible columns as wide as the viewport. The first resize scales them all through
 * SizeColumns, later ones spread the difference through ResizeColumns, and a dragged header
 * section comes in through sectionResized, which spreads over the other columns. m_sizing marks
 * the grid's own width changes, so that they are not taken for the user's dragging.
 */
#include "vldbgrid.h"

#include "datasettablemodel.h"

#include "data/dataset/dataset.h"
#include "ui/datagrid.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QScrollBar>

TVLDBGrid::TVLDBGrid(QWidget *parent)
    : QTableView(parent)
{
    setUp();
}

TVLDBGrid::TVLDBGrid(DataSet &dataSet, QWidget *parent)
    : QTableView(parent)
{
    SetUpDataGrid(this, dataSet);
    setUp();
}

void TVLDBGrid::setUp()
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    horizontalHeader()->setStretchLastSection(false);
    // The header holds the same minimum, so dragging cannot go below what the fitting code
    // assumes.
    horizontalHeader()->setMinimumSectionSize(MinColumnWidth);
    horizontalHeader()->setSectionsClickable(true);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, &TVLDBGrid::sectionResized);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &TVLDBGrid::OnHeaderSectionClick);
}

int TVLDBGrid::targetWidth() const
{
    return viewport()->width();
}

int TVLDBGrid::columnsWidth() const
{
    int sum = 0;
    for (int i = 0; i < horizontalHeader()->count(); ++i)
        sum += isColumnHidden(i) ? 0 : columnWidth(i);
    return sum;
}

// Three columns of 100 in a viewport of 500 become 166 each, 498 in all, and the last ends at 168.
// Without visible columns it returns before m_fitted is set, so the next resize tries again.
void TVLDBGrid::SizeColumns()
{
    const int count = horizontalHeader()->count();
    const int total = columnsWidth();
    if (count == 0 || total <= 0)
        return;
    m_autoResize = false;
    m_sizing = true;
    const int target = targetWidth();
    int used = 0;
    int last = -1;
    for (int i = 0; i < count; ++i) {
        if (isColumnHidden(i))
            continue;
        const int width = qMax(MinColumnWidth, int(qint64(columnWidth(i)) * target / total));
        setColumnWidth(i, width);
        used += width;
        last = i;
    }
    // Rounding leaves a few pixels: the last column takes them.
    if (last >= 0)
        setColumnWidth(last, qMax(MinColumnWidth, columnWidth(last) + target - used));
    m_sizing = false;
    // Fitting turns automatic resizing on, even if it was off before the call.
    m_autoResize = true;
    m_fitted = true;
}

void TVLDBGrid::ResizeColumns(int excludeCol)
{
    const int count = horizontalHeader()->count();
    QList<int> columns;
    for (int i = 0; i < count; ++i) {
        if (!isColumnHidden(i) && i != excludeCol)
            columns << i;
    }
    if (columns.isEmpty() || (columns.size() == 1 && excludeCol < 0 && count > 1))
        return;
    m_autoResize = false;
    m_sizing = true;
    int difference = targetWidth() - columnsWidth();
    int spreadTotal = 0;
    for (int column : columns)
        spreadTotal += columnWidth(column);
    // Round robin from the column after the one last adjusted; each gets the
    // share its width has of the difference, the last one what is left.
    int start = 0;
    // If every column is at or before the last adjusted one, start equals the size and the modulo
    // below wraps it to the first.
    while (start < columns.size() && columns.at(start) <= m_lastAdjusted)
        ++start;
    // Shares are taken from this fixed amount: 30 pixels over widths 100 and 200 give 10 and 20.
    const int toSpread = difference;
    for (int step = 0; step < columns.size() && difference != 0; ++step) {
        const int column = columns.at((start + step) % columns.size());
        const bool lastStep = step == columns.size() - 1;
        int change = lastStep || spreadTotal <= 0 ? difference
                                                  : int(qint64(toSpread) * columnWidth(column) / spreadTotal);
        const int width = qMax(MinColumnWidth, columnWidth(column) + change);
        // The change is measured again after the minimum is applied, so what a narrow column could
        // not give up passes to the next ones.
        change = width - columnWidth(column);
        setColumnWidth(column, width);
        difference -= change;
        m_lastAdjusted = column;
    }
    m_sizing = false;
    m_autoResize = true;
}

void TVLDBGrid::ClickHeaderSection(int index)
{
    emit OnHeaderSectionClick(index);
}

void TVLDBGrid::resizeEvent(QResizeEvent *event)
{
    QTableView::resizeEvent(event);
    if (!m_fitted)
        SizeColumns();
    else if (m_autoResize)
        ResizeColumns();
}

void TVLDBGrid::sectionResized(int index, int, int)
{
    if (m_sizing || !m_fitted)
        return;
    emit OnHeaderSectionResize(index);
    // The last column follows from the others.
    if (index == horizontalHeader()->count() - 1)
        return;
    // The dragged column is left out, so it keeps the width the user gave it.
    ResizeColumns(index);
}
