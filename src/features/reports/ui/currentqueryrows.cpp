/*
 * Turns two on-screen widgets, a grid and a list view, into one shape of report input: columns,
 * dataset, selection and current row. Both Columns() methods walk the columns in display order and
 * send each width and alignment through the shared static helpers PixelsToInches and JustifyOf.
 * Nothing is cached, so each call reads the widget as it stands, and the widget must outlive the
 * adapter that refers to it.
 */
#include "features/reports/ui/currentqueryrows.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "features/query/ui/topdbgrid.h"
#include "platform/exception.h"
#include "ui/cdslistview.h"
#include "ui/datasettablemodel.h"

#include <QHeaderView>
#include <QItemSelectionModel>

#include <algorithm>

ColumnJustify CurrentQueryRows::JustifyOf(Qt::Alignment alignment)
{
    // The mask drops the vertical flags, so AlignRight | AlignVCenter still matches AlignRight. No
    // horizontal flag at all counts as left.
    switch (alignment & Qt::AlignHorizontal_Mask) {
    case 0:
    case Qt::AlignLeft:
        return ColumnJustify::Left;
    case Qt::AlignRight:
        return ColumnJustify::Right;
    case Qt::AlignHCenter:
        return ColumnJustify::Center;
    default:
        throw Exception(QStringLiteral("Unknown TAlignment"));
    }
}

double CurrentQueryRows::PixelsToInches(const QTableView &view, int pixels)
{
    // At 96 dpi a 144 pixel column becomes 1.5 inches; a view reporting no resolution gives 0
    // instead of a division by zero.
    const int dpi = view.logicalDpiX();
    return dpi > 0 ? double(pixels) / dpi : 0;
}

QList<CurrentQueryColumn> GridQueryRows::Columns() const
{
    QList<CurrentQueryColumn> columns;
    const QHeaderView *header = m_grid.horizontalHeader();
    // Going by visual position keeps the order the user dragged the columns into: with logical
    // column 2 moved to the front, visual 0 yields 2 and is listed first.
    for (int visual = 0; visual < header->count(); ++visual) {
        const int column = header->logicalIndex(visual);
        if (header->isSectionHidden(column))
            continue;
        const Field *field = m_grid.Model()->field(column);
        if (!field)
            continue;
        columns.append({field->fieldName(), m_grid.Model()->headerData(column, Qt::Horizontal).toString(),
                        PixelsToInches(m_grid, header->sectionSize(column)), JustifyOf(field->alignment())});
    }
    return columns;
}

DataSet *GridQueryRows::Rows() const
{
    return m_grid.DataSource();
}

QList<int> GridQueryRows::SelectedRows() const
{
    QList<int> rows;
    if (const QItemSelectionModel *selection = m_grid.selectionModel()) {
        for (const QModelIndex &index : selection->selectedRows())
            rows << index.row();
    }
    // The selection model gives no guarantee of row order, so the ascending order is made here.
    std::sort(rows.begin(), rows.end());
    return rows;
}

int GridQueryRows::CurrentRow() const
{
    // Record numbers count from 1 and rows from 0, so record 1 is row 0.
    if (const DataSet *rows = Rows(); rows && rows->isActive() && !rows->isEmpty())
        return rows->recNo() - 1;
    return -1;
}

QList<CurrentQueryColumn> ListQueryRows::Columns() const
{
    QList<CurrentQueryColumn> columns;
    for (int column = 0; column < m_list.VisibleColumnCount(); ++column) {
        const int tag = m_list.ColumnTag(column);
        // A tag outside the query's field list leaves the name empty, but the column is still
        // listed.
        const QString fieldName =
            tag >= 0 && tag < m_list.QueryColFields().Count() ? m_list.QueryColFields().Items(tag).FieldName() : QString();
        // The alignment is taken from the first row's cell; an empty list has none and falls back
        // to left.
        const QVariant alignment = m_list.model() && m_list.model()->rowCount() > 0
                                       ? m_list.model()->index(0, column).data(Qt::TextAlignmentRole)
                                       : QVariant();
        columns.append({fieldName, m_list.VisibleColumnCaption(column),
                        PixelsToInches(m_list, m_list.VisibleColumnWidth(column)),
                        JustifyOf(alignment.isValid() ? alignment.value<Qt::Alignment>() : Qt::AlignLeft)});
    }
    return columns;
}

DataSet *ListQueryRows::Rows() const
{
    return m_list.Dataset();
}

QList<int> ListQueryRows::SelectedRows() const
{
    return m_list.SelectedRows();
}

int ListQueryRows::CurrentRow() const
{
    return m_list.FocusedRow();
}
