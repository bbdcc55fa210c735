#pragma once

#include <QRect>
#include <QStyledItemDelegate>

/**
 * The tick box of a grid's select column: with u an eighth of the cell's
 * height (whole pixels), the box is 6u square, its left edge 2 + (width - 8u)
 * / 2 right of the cell's, its top u + the rounded half of the height's
 * remainder below the cell's. The same rectangle draws the box and decides
 * whether a press hit it (strictly inside).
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
