/*
 * A progress bar is painted in layers: the border, the background gradient, the filled part and
 * last the percent text. Each layer after the border works in the box the border leaves free. The
 * painting is a free function that takes the percent apart from the bar's look, so it serves both
 * the widget here and other callers with a painter of their own.
 */
#include "features/templates/ui/sections/sectionprogressbar.h"

#include "features/templates/client/sections/sectionoutput.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace {

// The values are matched against an element's BorderOuter number, so they must not be renumbered.
enum Border { fsNone = 0, fsFlat = 1, fsGroove = 2, fsBump = 3, fsLowered = 4, fsButtonDown = 5, fsRaised = 6,
              fsButtonUp = 7, fsStatus = 8, fsPopup = 9, fsFlatBold = 10, fsFlatRounded = 11 };

/// Draws the border and answers the box inside it.
QRect paintBorder(QPainter &painter, const QRect &box, int style)
{
    const QColor light(0xFF, 0xFF, 0xFF);
    const QColor dark(0xA0, 0xA0, 0xA0);
    // The bottom and right lines come second and therefore own the two corners they share with the
    // first pair. Light above and dark below looks raised, the reverse sunken.
    const auto frame = [&](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.setPen(topLeft);
        painter.drawLine(r.topLeft(), r.topRight());
        painter.drawLine(r.topLeft(), r.bottomLeft());
        painter.setPen(bottomRight);
        painter.drawLine(r.bottomLeft(), r.bottomRight());
        painter.drawLine(r.topRight(), r.bottomRight());
    };
    switch (style) {
    case fsNone:
        return box;
    case fsFlat:
    case fsFlatRounded:
        frame(box, dark, dark);
        return box.adjusted(1, 1, -1, -1);
    case fsFlatBold:
        frame(box, Qt::black, Qt::black);
        frame(box.adjusted(1, 1, -1, -1), Qt::black, Qt::black);
        return box.adjusted(2, 2, -2, -2);
    case fsGroove:
    case fsBump:
        // Two rings with opposite shading make the groove or the bump. Each ring takes a pixel per
        // side, so a box of 100 by 20 leaves 96 by 16.
        frame(box, style == fsGroove ? dark : light, style == fsGroove ? light : dark);
        frame(box.adjusted(1, 1, -1, -1), style == fsGroove ? light : dark, style == fsGroove ? dark : light);
        return box.adjusted(2, 2, -2, -2);
    case fsRaised:
    case fsButtonUp:
    case fsPopup:
        frame(box, light, dark);
        return box.adjusted(1, 1, -1, -1);
    // A number without a case of its own also ends up here.
    default: // lowered, button down, status
        frame(box, dark, light);
        return box.adjusted(1, 1, -1, -1);
    }
}

QBrush gradientBrush(const QRect &r, const QColor &start, const QColor &stop, int direction)
{
    QLinearGradient linear;
    switch (direction) {
    case 0: // diagonal up
        linear = QLinearGradient(r.bottomLeft(), r.topRight());
        break;
    case 1: // diagonal down
        linear = QLinearGradient(r.topLeft(), r.bottomRight());
        break;
    case 2: // horizontal end
        linear = QLinearGradient(r.topLeft(), r.topRight());
        break;
    case 3: // horizontal centre
    case 4:
        linear = QLinearGradient(r.topLeft(), r.bottomLeft());
        linear.setColorAt(0, start);
        // The second colour lies in the middle and the first at both edges.
        linear.setColorAt(0.5, stop);
        linear.setColorAt(1, start);
        return linear;
    case 5: // vertical end
        linear = QLinearGradient(r.topLeft(), r.bottomLeft());
        break;
    case 6: // vertical centre
    case 7:
        linear = QLinearGradient(r.topLeft(), r.topRight());
        linear.setColorAt(0, start);
        linear.setColorAt(0.5, stop);
        linear.setColorAt(1, start);
        return linear;
    default: { // square boxes
        // The radius is half the longer side, 50 for a box of 100 by 20, and at least 1 so that a
        // tiny box still gets a usable gradient. The second colour is at the centre.
        QRadialGradient radial(r.center(), std::max(1, std::max(r.width(), r.height()) / 2));
        radial.setColorAt(0, stop);
        radial.setColorAt(1, start);
        return radial;
    }
    }
    linear.setColorAt(0, start);
    linear.setColorAt(1, stop);
    return linear;
}

} // namespace

void PaintSectionProgressBar(QPainter &painter, const QRect &box, const TSDProgressBar &bar, int percent)
{
    if (box.width() <= 0 || box.height() <= 0)
        return;
    painter.save();
    const QRect inner = paintBorder(painter, box, bar.BorderOuter);
    const bool vertical = bar.Orientation == 1;
    // The direction is chosen so that the middle colour runs along the length of the bar,
    // whichever way it lies.
    painter.fillRect(inner, gradientBrush(inner, SectionColor(bar.BackColor), SectionColor(bar.BackColorStop),
                                          vertical ? 6 : 3));
    const int shown = std::clamp(percent, 0, 100);
    QRect filled = inner;
    // Filled from the bottom: 25 percent of a height of 200 with its bottom row at 199 sets the
    // top to 150, which leaves 50 rows. At 0 percent the top falls below the bottom and the box is
    // empty. Multiplying before dividing keeps the integer result from dropping to 0.
    if (vertical)
        filled.setTop(inner.bottom() + 1 - inner.height() * shown / 100);
    else
        filled.setWidth(inner.width() * shown / 100);
    const QColor start = SectionColor(bar.BarColor);
    if (bar.BarStyle == TSDProgressBar::bsLED) {
        // The segments of the whole bar; those within the percent are lit.
        const int segments = std::clamp(bar.NumSegments, 1, 100);
        const int length = vertical ? inner.height() : inner.width();
        // Rounded down, so a segment lights only when fully reached: 35 percent of 10 segments
        // lights 3.
        const int lit = segments * shown / 100;
        for (int segment = 0; segment < lit; ++segment) {
            // Computing both ends from the whole length spreads the rounding over the segments.
            // For a length of 100 and 10 segments the first runs from 0 to 9 and is painted 9
            // pixels long, leaving one pixel as the gap.
            const int from = length * segment / segments;
            const int to = length * (segment + 1) / segments - 1;
            const QRect block = vertical ? QRect(inner.left() + 1, inner.bottom() - to, inner.width() - 2, to - from)
                                         : QRect(inner.left() + from, inner.top() + 1, to - from, inner.height() - 2);
            painter.fillRect(block, start);
        }
    } else if (bar.BarStyle == TSDProgressBar::bsGradient) {
        // The gradient spans the whole inner box rather than the filled part, so its colours stay
        // in place as the bar grows.
        painter.fillRect(filled, gradientBrush(inner, start, SectionColor(bar.BarColorStop), bar.GradientDirection));
    } else {
        painter.fillRect(filled, start);
    }
    if (bar.ShowPercent && bar.BarStyle != TSDProgressBar::bsLED) {
        painter.setPen(Qt::black);
        // The text shows the clamped value, so 130 reads as 100%, and it is centred in the whole
        // bar, not in the filled part.
        painter.drawText(inner, Qt::AlignCenter, QStringLiteral("%1%").arg(shown));
    }
    painter.restore();
}

SectionProgressBar::SectionProgressBar(QWidget *parent) : QWidget(parent) {}

void SectionProgressBar::SetLook(const TSDProgressBar &look)
{
    m_look = look;
    update();
}

void SectionProgressBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    PaintSectionProgressBar(painter, rect(), m_look, m_look.Percent);
}
