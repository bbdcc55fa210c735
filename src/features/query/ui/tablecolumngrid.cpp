#include "features/query/ui/tablecolumngrid.h"

#include "data/dataset/dataset.h"
#include "data/dataset/field.h"
#include "ui/datasettablemodel.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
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
    const int column = ColumnID(position);
    // The field keeps the title: the grid reads its columns again whenever the rows change as a whole (a
    // count walking them, a refresh, another level's result shown and this one again), and titles them
    // from their fields.
    if (Field *field = model() ? model()->field(column) : nullptr)
        field->setDisplayLabel(title);
    m_view.model()->setHeaderData(column, Qt::Horizontal, title, Qt::DisplayRole);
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

int TableColumnGrid::TitleWidth(const QString &title) const
{
    const QHeaderView *header = m_view.horizontalHeader();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The sort markers take the title's right end.
    return header->fontMetrics().horizontalAdvance(title) + 4 * margin + 8;
}
