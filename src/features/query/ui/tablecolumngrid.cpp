#include "features/query/ui/tablecolumngrid.h"

#include "data/dataset/dataset.h"
#include "ui/datasettablemodel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>

TableColumnGrid::TableColumnGrid(QTableView &view)
    : m_view(view)
{
}

TableColumnGrid::~TableColumnGrid()
{
    if (!m_heldHeader)
        return;
    m_heldHeader.reset();
    m_view.doItemsLayout();
    // The view places its scroll bars before it sets their ranges for the new columns, and would show or
    // hide them by those only on the next turn of the event loop: placed again, they fit the new columns
    // already in the first paint.
    m_view.doItemsLayout();
}

void TableColumnGrid::holdLayout()
{
    if (!m_heldHeader)
        m_heldHeader.emplace(m_view.horizontalHeader());
}

DataSetTableModel *TableColumnGrid::model() const
{
    return qobject_cast<DataSetTableModel *>(m_view.model());
}

bool TableColumnGrid::HasOpenDataset() const
{
    const DataSetTableModel *dataModel = model();
    return dataModel && dataModel->dataSet() && dataModel->dataSet()->isActive();
}

int TableColumnGrid::ColumnCount() const
{
    return m_view.model() ? m_view.model()->columnCount() : 0;
}

int TableColumnGrid::ColumnID(int position) const
{
    return m_view.horizontalHeader()->logicalIndex(position);
}

QString TableColumnGrid::ColumnFieldName(int position) const
{
    const Field *field = model() ? model()->field(ColumnID(position)) : nullptr;
    return field ? field->fieldName() : QString();
}

void TableColumnGrid::SetColumnTitle(int position, const QString &title)
{
    m_view.model()->setHeaderData(ColumnID(position), Qt::Horizontal, title, Qt::DisplayRole);
}

int TableColumnGrid::ColumnWidth(int position) const
{
    return m_view.columnWidth(ColumnID(position));
}

void TableColumnGrid::SetColumnWidth(int position, int width)
{
    const int column = ColumnID(position);
    // A hidden column answers 0 and keeps the width it is shown again with.
    if (!m_view.isColumnHidden(column) && m_view.columnWidth(column) == width)
        return;
    holdLayout();
    m_view.setColumnWidth(column, width);
}

bool TableColumnGrid::ColumnVisible(int position) const
{
    return !m_view.isColumnHidden(ColumnID(position));
}

void TableColumnGrid::SetColumnVisible(int position, bool visible)
{
    const int column = ColumnID(position);
    if (m_view.isColumnHidden(column) == !visible)
        return;
    holdLayout();
    m_view.setColumnHidden(column, !visible);
}

void TableColumnGrid::SetColumnAlignment(int position, TColAlignment alignment)
{
    Qt::Alignment flags = Qt::AlignVCenter;
    flags |= alignment == TColAlignment::Right ? Qt::AlignRight
        : alignment == TColAlignment::Center   ? Qt::AlignHCenter
                                               : Qt::AlignLeft;
    // The header shows where the column's values sit.
    m_view.model()->setHeaderData(ColumnID(position), Qt::Horizontal, QVariant::fromValue(flags), Qt::TextAlignmentRole);
}

void TableColumnGrid::MoveColumn(int from, int to)
{
    if (from == to)
        return;
    holdLayout();
    m_view.horizontalHeader()->moveSection(from, to);
}

int TableColumnGrid::CharWidth() const
{
    return m_view.fontMetrics().horizontalAdvance(u'W');
}
