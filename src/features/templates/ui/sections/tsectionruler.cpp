/*
 * Keeps a ruler's start position and works out and paints its ticks and numbers. The start is held
 * twice, in the ruler's unit and in pixels, and each of the two setters derives the other value;
 * painting goes by the unit value, through unitAt. Ticks() and Numbers() compute their lists anew
 * for the present length, and paintEvent draws from them.
 */
#include "features/templates/ui/sections/tsectionruler.h"

#include <QPainter>

using namespace SectionDesigner;

TSectionRuler::TSectionRuler(QWidget *parent) : QWidget(parent)
{
    // Qt no longer clears the background with this attribute, so paintEvent has to fill the whole
    // widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Numbers small enough to stand above the unit ticks of a 14-pixel strip.
    QFont numbers = font();
    numbers.setPixelSize(9);
    setFont(numbers);
    resize(40, 14);
}

void TSectionRuler::SetRulerType(TSecRulerType type)
{
    if (type == m_rulerType)
        return;
    m_rulerType = type;
    update();
}

void TSectionRuler::SetScaleType(TScaleType type)
{
    if (type == m_scaleType)
        return;
    m_scaleType = type;
    update();
}

void TSectionRuler::SetShowNumerics(bool show)
{
    if (show == m_showNumerics)
        return;
    m_showNumerics = show;
    update();
}

void TSectionRuler::SetStartAtPix(int pixels)
{
    m_startAtPix = pixels;
    // The ruler type and unit in force at the call decide the conversion: 96 pixels at 96 per inch
    // are 1 inch or 2.54 centimeters.
    m_startAt = double(pixels) / ppi();
    if (m_scaleType == TScaleType::stCentimeters)
        m_startAt *= CentimetersPerInch;
    update();
}

void TSectionRuler::SetStartAt(double startAt)
{
    if (startAt == m_startAt)
        return;
    m_startAt = startAt;
    const double pixels = startAt * ppi();
    m_startAtPix = RoundHalfEven(m_scaleType == TScaleType::stCentimeters ? pixels / CentimetersPerInch : pixels);
    update();
}

void TSectionRuler::SetColor(const QColor &color)
{
    m_color = color;
    update();
}

int TSectionRuler::ppi() const
{
    return m_rulerType == TSecRulerType::rtHorizontal ? ScreenPixelsPerInchX() : ScreenPixelsPerInchY();
}

int TSectionRuler::length() const
{
    return m_rulerType == TSecRulerType::rtHorizontal ? width() : height();
}

double TSectionRuler::unitAt(int unit) const
{
    // With 96 pixels per inch and a start of 0.5 inch, unit 1 falls at 48 and unit 0 at -48,
    // before the ruler's first pixel.
    const double at = unit * double(ppi()) - ppi() * m_startAt;
    return m_scaleType == TScaleType::stCentimeters ? at / CentimetersPerInch : at;
}

std::vector<TSectionRuler::Tick> TSectionRuler::Ticks() const
{
    std::vector<Tick> ticks;
    const int parts = PartsPerUnit();
    const double unitPixels = m_scaleType == TScaleType::stCentimeters ? ppi() / CentimetersPerInch : ppi();
    // Counting starts at 0 however far the start has moved, so the list can hold negative places,
    // which painting clips.
    for (int unit = 0; unitAt(unit) < length(); ++unit) {
        const double at = unitAt(unit);
        ticks.push_back({RoundHalfEven(at), 12});
        // For inches parts / 4 is 4, so parts 4, 8 and 12 get 8 pixels; for centimeters it is 2,
        // so the even parts do.
        for (int part = 1; part < parts; ++part)
            ticks.push_back({RoundHalfEven(at + part * unitPixels / parts), part % (parts / 4) == 0 ? 8 : 4});
    }
    return ticks;
}

std::vector<TSectionRuler::Number> TSectionRuler::Numbers() const
{
    std::vector<Number> numbers;
    for (int unit = 0; unitAt(unit) < length(); ++unit) {
        const int at = RoundHalfEven(unitAt(unit));
        const QPoint place = m_rulerType == TSecRulerType::rtHorizontal ? QPoint(at + 2, 0) : QPoint(0, at);
        numbers.push_back({place, QString::number(unit)});
    }
    return numbers;
}

void TSectionRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    painter.setPen(QPen(Qt::black, 1));
    const bool horizontal = m_rulerType == TSecRulerType::rtHorizontal;
    for (const Tick &tick : Ticks()) {
        if (horizontal)
            painter.drawLine(tick.at, height() - tick.length, tick.at, height() - 1);
        else
            painter.drawLine(width() - tick.length, tick.at, width() - 1, tick.at);
    }
    if (!m_showNumerics)
        return;
    const QFontMetrics metrics(font());
    // drawText takes the baseline, so the ascent is added to the top of the number.
    for (const Number &number : Numbers())
        painter.drawText(number.at + QPoint(0, metrics.ascent()), number.text);
}
