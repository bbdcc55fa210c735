/*
 * Draws the lines one below another and starts a new page when the next baseline falls past the
 * page height.
 */
#include "features/xmlimport/ui/printtextlines.h"

#include <QPagedPaintDevice>
#include <QPainter>

bool PrintTextLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    painter.setFont(font);
    const int lineHeight = painter.fontMetrics().lineSpacing();
    const int pageHeight = painter.viewport().height();
    // drawText takes y as the baseline, so the first line starts one line height down.
    int y = lineHeight;
    for (const QString &line : lines) {
        if (y > pageHeight) {
            device.newPage();
            y = lineHeight;
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}
