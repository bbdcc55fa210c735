#pragma once

#include <QRect>
#include <QStyledItemDelegate>

/**
 * The tick box of a grid's select column: its unit is an eighth of the row
 * height, the box six units square, centred across the cell and one unit
 * below its top. The same rectangle draws the box and decides whether a
 * click hit it.
 */
namespace SelectBoxCell {

QRect BoxRect(const QRect &cell);
/// True when `point` lies inside the box of `cell`.
bool Hits(const QRect &cell, const QPoint &point);

} // namespace SelectBoxCell

/// Draws the select column's box, ticked when the cell's text is "X".
class SelectBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};
