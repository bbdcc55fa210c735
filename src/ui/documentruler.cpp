#include "ui/documentruler.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>

namespace {

constexpr double PixelsPerInch = 96;

} // namespace

DocumentRuler::DocumentRuler(QTextEdit *editor, QWidget *parent)
    : QWidget(parent)
    , m_editor(editor)
{
    const auto repaint = [this] { update(); };
    connect(editor, &QTextEdit::cursorPositionChanged, this, repaint);
    connect(editor->horizontalScrollBar(), &QScrollBar::valueChanged, this, repaint);
}

QSize DocumentRuler::sizeHint() const
{
    return {200, fontMetrics().height() + 10};
}

void DocumentRuler::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().base());
    const double origin = m_editor->viewport()->x() + m_editor->document()->documentMargin()
                          - m_editor->horizontalScrollBar()->value();
    const int bottom = height() - 1;
    painter.setPen(palette().color(QPalette::Text));
    // Ticks every eighth of an inch, longer at the halves, the inches numbered.
    for (int eighth = 0; origin + eighth * PixelsPerInch / 8 < width(); ++eighth) {
        const double x = origin + eighth * PixelsPerInch / 8;
        const int length = eighth % 8 == 0 ? 0 : eighth % 4 == 0 ? 6 : 3;
        if (length > 0)
            painter.drawLine(QPointF(x, bottom), QPointF(x, bottom - length));
        else if (eighth > 0)
            painter.drawText(QRectF(x - 10, 0, 20, bottom - 2), Qt::AlignCenter, QString::number(eighth / 8));
    }
    const QTextBlockFormat format = m_editor->textCursor().blockFormat();
    const double left = origin + format.leftMargin();
    const double first = left + format.textIndent();
    const double right = origin + m_editor->lineWrapColumnOrWidth() - format.rightMargin();
    painter.setBrush(palette().color(QPalette::Highlight));
    const auto marker = [&](double x, bool down) {
        const double tip = down ? 6 : bottom - 6;
        const double base = down ? 0 : bottom;
        painter.drawPolygon(QPolygonF{QPointF(x - 4, base), QPointF(x + 4, base), QPointF(x, tip)});
    };
    marker(first, true);
    marker(left, false);
    if (m_editor->lineWrapMode() == QTextEdit::FixedPixelWidth)
        marker(right, false);
    for (const QTextOption::Tab &tab : format.tabPositions()) {
        const double x = origin + tab.position;
        const char *letter = tab.type == QTextOption::RightTab ? "R" : tab.type == QTextOption::CenterTab ? "C" : "L";
        painter.drawText(QRectF(x - 5, bottom - 12, 10, 12), Qt::AlignCenter, QLatin1String(letter));
    }
}
