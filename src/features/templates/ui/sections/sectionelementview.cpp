/*
 * An element is drawn on screen by the same output code that draws it to other canvases, and
 * designer-only marks are laid over the result. Painting runs in a fixed order: the element, then
 * its overlay, then an outline, with a failed drawing replaced by a crossed box. Hover state lives
 * in the element and not in the widget, so the mouse handlers change the element and ask for a
 * repaint. A separate transparent layer draws the guide lines and the size limits, independent of
 * the elements.
 */
#include "features/templates/ui/sections/sectionelementview.h"

#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdimage.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdprogressbar.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/sectionprogressbar.h"
#include "features/templates/ui/sections/tsectiondesigner.h"

#include <QPainter>

using namespace SectionDesigner;

// Designer and element are held by reference, so both must outlive the view.
SectionElementView::SectionElementView(const TSectionDesigner &designer, TSDElement &element, QWidget *parent)
    : QWidget(parent), m_designer(designer), m_element(element)
{
    // The three text kinds keep the arrow; the other kinds show the move cursor.
    const bool text = element.kind() == ctText || element.kind() == ctTextExt || element.kind() == ctRtfText;
    setCursor(text ? Qt::ArrowCursor : Qt::SizeAllCursor);
}

bool SectionElementView::showsNothing() const
{
    switch (m_element.kind()) {
    case ctText:
    case ctTextExt:
        return static_cast<const TSDText &>(m_element).Caption.trimmed().isEmpty();
    case ctGraphic:
        return m_designer.Output().PictureOf(m_element).isNull();
    case ctRtfText:
        return static_cast<const TSDRtfText &>(m_element).Rtf.isEmpty();
    default:
        return false;
    }
}

// Only plain and extended texts have a hover state; the cast relies on both kinds being TSDText
// objects. The repaint is needed because the element changes without the widget knowing.
void SectionElementView::enterEvent(QEnterEvent *event)
{
    if (m_element.kind() == ctText || m_element.kind() == ctTextExt) {
        static_cast<TSDText &>(m_element).HoverEnter();
        update();
    }
    QWidget::enterEvent(event);
}

void SectionElementView::leaveEvent(QEvent *event)
{
    if (m_element.kind() == ctText || m_element.kind() == ctTextExt) {
        static_cast<TSDText &>(m_element).HoverLeave();
        update();
    }
    QWidget::leaveEvent(event);
}

QString SectionElementView::framedName(const QString &name) const
{
    return m_designer.Section().FieldCharBegin + name + m_designer.Section().FieldCharEnd;
}

void SectionElementView::paintEmptyGrid(QPainter &painter)
{
    // A grey header row over one empty row, a grid's columns at their widths.
    const int rowHeight = m_element.kind() == ctGrid ? static_cast<const TSDGrid &>(m_element).DefaultRowHeight : 18;
    painter.save();
    painter.fillRect(QRect(1, 1, width() - 2, std::min(rowHeight, height() - 2)), QColor(0xF0, 0xF0, 0xF0));
    painter.setPen(QColor(0xC0, 0xC0, 0xC0));
    for (int y = rowHeight; y <= 2 * rowHeight && y < height() - 1; y += rowHeight)
        painter.drawLine(1, y, width() - 2, y);
    // Column lines stand at the running sum of the widths: 60 and 80 in a view 100 wide draw a
    // line at 60 and stop at 140. A list view gets the rows but no column lines.
    if (m_element.kind() == ctGrid) {
        int x = 0;
        for (const int columnWidth : static_cast<const TSDGrid &>(m_element).ColumnWidths) {
            x += columnWidth;
            if (x >= width() - 1)
                break;
            painter.drawLine(x, 1, x, std::min(2 * rowHeight, height() - 2));
        }
    }
    painter.restore();
}

void SectionElementView::paintOverlay(QPainter &painter)
{
    switch (m_element.kind()) {
    case ctGraphic: {
        // A merge field's name stands at the top, a blank either side.
        const QString &field = static_cast<const TSDImage &>(m_element).MergeField;
        const QString hint = field.isEmpty() ? QString() : framedName(field);
        // Runs on each repaint, so the tooltip is set only when it differs, which spares needless
        // change events.
        if (toolTip() != hint)
            setToolTip(hint);
        if (!field.isEmpty())
            painter.drawText(rect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                             QLatin1Char(' ') + framedName(field) + QLatin1Char(' '));
        break;
    }
    case ctGrid:
    case ctListView: {
        paintEmptyGrid(painter);
        // The source table's name in grey across the placeholder.
        const QString caption = framedName(m_element.kind() == ctGrid
                                               ? static_cast<const TSDGrid &>(m_element).Caption
                                               : static_cast<const TSDListView &>(m_element).Caption);
        painter.setPen(QColor(0x80, 0x80, 0x80));
        const int textWidth = painter.fontMetrics().horizontalAdvance(caption);
        // Centred across: a caption 80 wide in a view of 200 starts at 60. The ascent is added
        // because drawText takes the baseline, so the top of the letters lies at half height. A
        // caption wider than the view is cut at both ends.
        painter.drawText(QPoint((width() - textWidth) / 2, height() / 2 + painter.fontMetrics().ascent()), caption);
        break;
    }
    default:
        break;
    }
}

// Only the progress bar uses `box`; the other kinds are placed by the offsets handed to the
// output. Exceptions stop here, so a paint event never lets one out, though part of the element
// may already be painted when the answer is false.
bool PaintElementInPlace(const SectionOutput &output, const TSDElement &element, QPainter &painter, const QRect &box)
{
    if (element.kind() == ctProgressBar) {
        // The live bar: on screen only, at the percent it was created with.
        const auto &bar = static_cast<const TSDProgressBar &>(element);
        PaintSectionProgressBar(painter, box, bar, bar.Percent);
        return true;
    }
    const int ppiX = ScreenPixelsPerInchX();
    const int ppiY = ScreenPixelsPerInchY();
    try {
        // The offsets, in inches, cancel the element's own position, so that it lands at the
        // widget's corner: Left 48 at 96 pixels per inch gives -0.5. Without the cast to double
        // the integer division would give 0.
        output.DrawElementToCanvas(element, painter, ppiX, ppiY, -double(element.Left) / ppiX,
                                   -double(element.Top) / ppiY);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

void SectionElementView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const bool drawn = PaintElementInPlace(m_designer.Output(), m_element, painter, rect());
    // The bar covers the whole widget and takes neither overlay nor outline.
    if (m_element.kind() == ctProgressBar)
        return;
    if (!drawn) {
        // A damaged element (a rich text that does not read) shows as a crossed box; printing reports it.
        painter.setPen(QPen(Qt::red, 1));
        painter.drawLine(rect().topLeft(), rect().bottomRight());
        painter.drawLine(rect().topRight(), rect().bottomLeft());
    }
    if (drawn)
        paintOverlay(painter);
    const bool text = m_element.kind() == ctText || m_element.kind() == ctTextExt || m_element.kind() == ctRtfText;
    if (drawn && text) {
        // A text's box is always marked in the designer, since its words rarely fill it.
        painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DashDotDotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // shrunk by one to keep the right and bottom lines inside the widget.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    } else if (!drawn || showsNothing()) {
        painter.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

SectionGuideOverlay::SectionGuideOverlay(QWidget *parent) : QWidget(parent)
{
    // Mouse events pass through to the widgets below, which would otherwise be covered by this
    // layer; without a system background they also stay visible.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void SectionGuideOverlay::SetGuides(const QRect &rect)
{
    m_guides = rect;
    update();
}

void SectionGuideOverlay::SetMaxSizeBorder(int x, int y)
{
    // Unchanged limits cause no repaint.
    if (x == m_maxX && y == m_maxY)
        return;
    m_maxX = x;
    m_maxY = y;
    update();
}

void SectionGuideOverlay::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The section's maximum size: each line runs to the other one, or across when there is none.
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 1, Qt::DashLine));
    // With limits 300 and 200 in a view of 800 by 600, the vertical line runs down to 200 and the
    // horizontal one to 300, so they meet in a corner. A limit at or beyond the edge counts as
    // none: with 700 for the height, the vertical line runs the full 600.
    if (m_maxX > 0 && m_maxX < width())
        painter.drawLine(m_maxX, 0, m_maxX, m_maxY > 0 && m_maxY < height() ? m_maxY : height());
    if (m_maxY > 0 && m_maxY < height())
        painter.drawLine(0, m_maxY, m_maxX > 0 && m_maxX < width() ? m_maxX : width(), m_maxY);
    // Checked only now, because the size limits are shown even when no drag is going on.
    if (m_guides.isNull())
        return;
    painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 1, Qt::DotLine));
    // Lines right across the visible area at the rectangle's edges, the right and bottom ones inside it.
    painter.drawLine(m_guides.left(), 0, m_guides.left(), height());
    // QRect::right() is the last pixel inside: a rectangle at 10 and 50 wide has its lines at 10
    // and 59.
    painter.drawLine(m_guides.right(), 0, m_guides.right(), height());
    painter.drawLine(0, m_guides.top(), width(), m_guides.top());
    painter.drawLine(0, m_guides.bottom(), width(), m_guides.bottom());
}
