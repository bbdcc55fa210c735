/*
 * Turns positions and sizes in inches into device pixels and draws them with a QPainter. Attach
 * comes first and sets the painter, the scale and the font. The drawing methods add the origin,
 * multiply by the dots per inch and do nothing while no painter is attached. Text measuring goes
 * the other way, from font metrics back to inches.
 */
#include "render/paintersurface.h"

#include <QPainter>
#include <QPicture>

void PainterSurface::Attach(QPainter *painter, double dpiX, double dpiY)
{
    m_painter = painter;
    m_dpiX = dpiX;
    m_dpiY = dpiY;
    // Metrics belong to one device, so those of an earlier painter are dropped. With none left,
    // SetFont cannot return early and gives the new painter its font and pen.
    m_metrics.reset();
    m_known.clear();
    SetFont(m_font);
}

void PainterSurface::SetFont(const ReportFont &font)
{
    if (m_metrics && font == m_font)
        return;
    m_font = font;
    if (!m_painter)
        return;
    const QFont qfont = font.qfont();
    m_painter->setFont(qfont);
    m_painter->setPen(font.color);
    // A report switches between a few fonts again and again, so metrics already built for this
    // painter are looked up before new ones are made.
    for (const auto &[known, metrics] : m_known) {
        if (known == font) {
            m_metrics.emplace(metrics);
            return;
        }
    }
    m_metrics.emplace(qfont, m_painter->device());
    m_known.emplace_back(font, *m_metrics);
}

double PainterSurface::TextWidth(const QString &text) const
{
    if (!m_metrics)
        return 0;
    // Wrapping measures one character at a time: a lone character needs no shaping of a text run.
    if (text.size() == 1 && !text.at(0).isSurrogate())
        return m_metrics->horizontalAdvance(text.at(0)) / m_dpiX;
    return m_metrics->horizontalAdvance(text) / m_dpiX;
}

double PainterSurface::TextHeight() const
{
    return m_metrics ? m_metrics->height() / m_dpiY : 0;
}

void PainterSurface::TextOut(double x, double y, const QString &text)
{
    if (!m_painter || text.isEmpty())
        return;
    // `y` is the top of the text, but drawText wants the baseline, hence the added ascent.
    m_painter->drawText(QPointF((m_originX + x) * m_dpiX, (m_originY + y) * m_dpiY + m_metrics->ascent()), text);
}

void PainterSurface::Line(double x1, double y1, double x2, double y2)
{
    if (!m_painter)
        return;
    m_painter->save();
    // A line is 1/96 inch thick but at least one pixel: 12.5 pixels at 1200 dots per inch, 1 at
    // 72.
    m_painter->setPen(QPen(Qt::black, std::max(1.0, m_dpiX / 96)));
    m_painter->drawLine(QPointF((m_originX + x1) * m_dpiX, (m_originY + y1) * m_dpiY),
                        QPointF((m_originX + x2) * m_dpiX, (m_originY + y2) * m_dpiY));
    m_painter->restore();
}

QRectF PainterSurface::device(const QRectF &box) const
{
    return QRectF((m_originX + box.left()) * m_dpiX, (m_originY + box.top()) * m_dpiY, box.width() * m_dpiX,
                  box.height() * m_dpiY);
}

void PainterSurface::Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill)
{
    if (!m_painter)
        return;
    // The font's pen must come back afterwards, because SetFont does not set it again for an
    // unchanged font.
    m_painter->save();
    m_painter->setPen(frame ? QPen(Qt::black, 0) : QPen(Qt::NoPen));
    m_painter->setBrush(filled ? QBrush(fill) : QBrush(Qt::NoBrush));
    m_painter->drawRect(device(box));
    m_painter->restore();
}

void PainterSurface::Outline(const QRectF &box, RecordedStep::OutlineShape shape, const QColor &pen)
{
    if (!m_painter)
        return;
    m_painter->save();
    m_painter->setPen(QPen(pen, 0));
    m_painter->setBrush(Qt::white);
    const QRectF frame = device(box);
    switch (shape) {
    case RecordedStep::OutlineShape::RoundRectangle:
        m_painter->drawRoundedRect(frame, 0.2 * m_dpiX, 0.2 * m_dpiY);
        break;
    case RecordedStep::OutlineShape::Rectangle:
        m_painter->drawRect(frame);
        break;
    case RecordedStep::OutlineShape::Ellipse:
        m_painter->drawEllipse(frame);
        break;
    }
    m_painter->restore();
}

void PainterSurface::DrawImage(const QRectF &box, const QImage &image)
{
    if (m_painter && !image.isNull())
        m_painter->drawImage(device(box), image);
}

void PainterSurface::PlayPicture(const QRectF &box, const QPicture &picture)
{
    const QRect bounds = picture.boundingRect();
    if (!m_painter || bounds.isEmpty())
        return;
    const QRectF target = device(box);
    m_painter->save();
    m_painter->translate(target.topLeft());
    // The last translate acts on the picture first: its corner moves to zero, is scaled, then
    // placed. Bounds 200 wide on a target 400 wide give a factor of 2.
    m_painter->scale(target.width() / bounds.width(), target.height() / bounds.height());
    m_painter->translate(-bounds.topLeft());
    m_painter->drawPicture(0, 0, picture);
    m_painter->restore();
}
