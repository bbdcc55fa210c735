/*
 * Paints a check box and its cross from plain lines, using the painter it is given. The two
 * functions are independent, so a checked cell needs the box first and the mark after it, both
 * with the same position and size.
 */
#include "features/merge/ui/gridcheckdraw.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

namespace GridCheckDraw {

void DrawGridCheckBox(QPainter &painter, int x, int y, bool enabled, int height, int width)
{
    painter.save();
    const QPalette palette = QGuiApplication::palette();
    const QColor shadow = palette.color(QPalette::Dark);
    // The last pixel inside the box, not the one after it: x 10 and width 13 give 22.
    const int right = x + width - 1;
    const int bottom = y + height - 1;
    painter.fillRect(x, y, width, height, enabled ? palette.color(QPalette::Base) : shadow);
    const auto edge = [&painter](const QColor &color, int x1, int y1, int x2, int y2) {
        painter.setPen(QPen(color, 1));
        painter.drawLine(x1, y1, x2, y2);
    };
    // The order decides the corners: the white edges come after the outer shadow and take the top
    // right and bottom left pixels.
    edge(shadow, x, y, right, y);
    edge(shadow, x, y, x, bottom);
    edge(Qt::white, right, y, right, bottom);
    edge(Qt::white, x, bottom, right, bottom);
    edge(Qt::black, x + 1, y + 1, right - 1, y + 1);
    edge(Qt::black, x + 1, y + 1, x + 1, bottom - 1);
    edge(shadow, right - 1, y + 1, right - 1, bottom - 1);
    edge(shadow, x + 1, bottom - 1, right - 1, bottom - 1);
    painter.restore();
}

void DrawGridCheckMark(QPainter &painter, int x, int y, int penWidth, int height, int width)
{
    painter.save();
    painter.setPen(QPen(Qt::black, penWidth));
    // With x 10 and width 13 the cross runs from 13 to 19, and the sideways shifts below widen
    // that to 12 to 20.
    const int left = x + 3;
    const int top = y + 3;
    const int right = x + width - 4;
    const int bottom = y + height - 4;
    for (int offset = -1; offset <= 1; ++offset) {
        painter.drawLine(left + offset, top, right + offset, bottom);
        painter.drawLine(left + offset, bottom, right + offset, top);
    }
    painter.restore();
}

} // namespace GridCheckDraw
