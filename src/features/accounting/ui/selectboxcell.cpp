/*
 * Derives a tick box from a cell's size in whole pixels, tests points against it and paints it
 * over the style's usual cell background.
 */
#include "features/accounting/ui/selectboxcell.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

QRect SelectBoxCell::BoxRect(const QRect &cell)
{
    // A cell 40 wide and 20 high gives unit 2, side 12, a left offset of 2 + 24 / 2 = 14 and a top
    // offset of 2 + 5 / 2 = 4. Below 8 pixels of height the unit is 0 and nothing can hit the box.
    const int unit = cell.height() / 8;
    const int side = 6 * unit;
    const int left = cell.left() + 2 + (cell.width() - 8 * unit) / 2;
    const int top = cell.top() + unit + (cell.height() % 8 + 1) / 2;
    return QRect(left, top, side, side);
}

bool SelectBoxCell::Hits(const QRect &cell, const QPoint &point)
{
    const QRect box = BoxRect(cell);
    return point.x() > box.left() && point.x() < box.left() + box.width() && point.y() > box.top()
           && point.y() < box.top() + box.height();
}

void SelectBoxDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // Without this the "X" would be drawn under the box.
    background.text.clear();
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
    QStyleOptionButton box;
    box.rect = SelectBoxCell::BoxRect(option.rect);
    box.state = QStyle::State_Enabled
                | (index.data().toString() == QLatin1String("X") ? QStyle::State_On : QStyle::State_Off);
    style->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, widget);
}
