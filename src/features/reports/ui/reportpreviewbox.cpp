/*
 * Shows recorded report pages one at a time in a scroll area, with paging, zoom, keys and wheel.
 * ReportPreviewBox clamps the page and zoom asked for, passes them to its ReportPreviewPage and
 * signals the result; the page widget sizes itself from the report and zoom and replays the
 * current page on each paint. HandleKey keeps the keys held down in a set, so releases have to
 * reach KeyReleased as well.
 */
#include "features/reports/ui/reportpreviewbox.h"

#include "render/paintersurface.h"
#include "render/recordedreport.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr double MinimumZoom = 10;
constexpr double MaximumZoom = 800;
constexpr int PageGap = 8;

// The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
void scrollTo(QScrollBar *bar, int value)
{
    bar->setValue(std::clamp(value, 0, std::max(0, bar->maximum())));
}

} // namespace

ReportPreviewPage::ReportPreviewPage(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RvRenderPreview1"));
    resizeToPage();
}

// Starts the new report at page 1 but keeps the zoom.
void ReportPreviewPage::SetReport(std::shared_ptr<const RecordedReport> report)
{
    m_report = std::move(report);
    m_page = 1;
    resizeToPage();
    update();
}

// Takes the number unchecked; ShowPage does the clamping.
void ReportPreviewPage::SetPage(int page)
{
    m_page = page;
    update();
}

void ReportPreviewPage::SetZoom(double zoom)
{
    m_zoom = zoom;
    resizeToPage();
    update();
}

// Without a report the page counts as 8.5 by 11 inches. At 96 dots per inch and zoom 150 the scale
// is 144, which gives 1224 by 1584 pixels.
QSize ReportPreviewPage::PagePixels(double zoom) const
{
    const double width = m_report ? m_report->PageWidth : 8.5;
    const double height = m_report ? m_report->PageHeight : 11;
    const double ppi = logicalDpiX() * zoom / 100;
    return QSize(int(width * ppi), int(height * ppi));
}

void ReportPreviewPage::resizeToPage()
{
    // Adds the gap on both sides, 16 pixels in each direction.
    resize(PagePixels(m_zoom) + QSize(2 * PageGap, 2 * PageGap));
}

void ReportPreviewPage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().dark());
    if (!m_report || m_report->PageCount() == 0)
        return;
    const QRect paper(QPoint(PageGap, PageGap), PagePixels(m_zoom));
    painter.fillRect(paper.translated(3, 3), Qt::black);
    painter.fillRect(paper, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Must match the scale in PagePixels, or the drawing would not fit the white paper.
    const double ppi = logicalDpiX() * m_zoom / 100;
    PainterSurface surface;
    surface.Attach(&painter, ppi, ppi);
    // The origin is set in inches, so the pixel gap is divided by the scale: 8 pixels at 96 per
    // inch are about 0.083.
    surface.SetOrigin(double(PageGap) / ppi, double(PageGap) / ppi);
    m_report->Play(m_page, surface, true);
    surface.Detach();
}

ReportPreviewBox::ReportPreviewBox(QWidget *parent)
    : QScrollArea(parent), m_page(new ReportPreviewPage)
{
    setObjectName(QStringLiteral("ScrollBox1"));
    // The scroll area takes ownership of the page here, so nothing in this class deletes it.
    setWidget(m_page);
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    setFocusPolicy(Qt::StrongFocus);
}

void ReportPreviewBox::SetReport(std::shared_ptr<const RecordedReport> report)
{
    m_page->SetReport(std::move(report));
    // Sent after clearing too, when it carries page 1 of 0.
    emit PageChanged(CurrentPage(), PageCount());
}

int ReportPreviewBox::PageCount() const
{
    return m_page->Report() ? m_page->Report()->PageCount() : 0;
}

void ReportPreviewBox::ShowPage(int page)
{
    const int count = PageCount();
    if (count == 0)
        return;
    m_page->SetPage(std::clamp(page, 1, count));
    emit PageChanged(CurrentPage(), count);
}

void ReportPreviewBox::SetZoom(double zoom)
{
    m_page->SetZoom(std::clamp(zoom, MinimumZoom, MaximumZoom));
    // Sends the zoom after clamping: ZoomOut at 10 asks for 0 and signals 10 again.
    emit ZoomChanged(Zoom());
}

void ReportPreviewBox::ZoomToPage()
{
    const QSize full = m_page->PagePixels(100);
    const QSize room = viewport()->size() - QSize(2 * PageGap, 2 * PageGap);
    if (full.isEmpty() || room.isEmpty())
        return;
    // The smaller ratio wins so that the whole page fits: a page of 816 by 1056 pixels in a room
    // of 612 by 528 gives 75 and 50, so the zoom becomes 50.
    SetZoom(std::min(100.0 * room.width() / full.width(), 100.0 * room.height() / full.height()));
}

void ReportPreviewBox::ZoomToPageWidth()
{
    const QSize full = m_page->PagePixels(100);
    // Sets aside the width of a vertical bar, so that one appearing at the new zoom does not bring
    // on sideways scrolling.
    const int room = viewport()->width() - 2 * PageGap - verticalScrollBar()->sizeHint().width();
    if (full.isEmpty() || room <= 0)
        return;
    SetZoom(100.0 * room / full.width());
}

bool ReportPreviewBox::HandleKey(QKeyEvent *event)
{
    // Recorded before any match, because the chord below depends on keys that arrived in earlier
    // events.
    m_held.insert(event->key());
    // Drops the other modifiers, such as the keypad's, so that keypad arrows match too.
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    if (mods == (Qt::ControlModifier | Qt::ShiftModifier) && m_held.contains(Qt::Key_Right)
        && m_held.contains(Qt::Key_T)) {
        // Emptying the set stops a repeating key from asking again: Right and T both have to be
        // pressed anew.
        m_held.clear();
        emit TextFileRequested();
        return true;
    }
    if (mods == Qt::AltModifier && event->key() == Qt::Key_P) {
        emit PrintRequested();
        return true;
    }
    QScrollBar *vertical = verticalScrollBar();
    QScrollBar *horizontal = horizontalScrollBar();
    if (mods == Qt::NoModifier || mods == Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_PageUp:
            scrollTo(vertical, vertical->value() - viewport()->height());
            return true;
        case Qt::Key_PageDown:
            scrollTo(vertical, vertical->value() + viewport()->height());
            return true;
        case Qt::Key_Home:
            scrollTo(vertical, 0);
            return true;
        case Qt::Key_End:
            scrollTo(vertical, vertical->maximum());
            return true;
        case Qt::Key_Up:
            scrollTo(vertical, vertical->value() - vertical->singleStep());
            return true;
        case Qt::Key_Down:
            scrollTo(vertical, vertical->value() + vertical->singleStep());
            return true;
        default:
            break;
        }
    }
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const int sign = event->key() == Qt::Key_Left ? -1 : 1;
        if (mods == Qt::ControlModifier) {
            scrollTo(horizontal, horizontal->value() + sign * horizontal->singleStep());
            return true;
        }
        if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
            scrollTo(horizontal, horizontal->value() + sign * viewport()->width());
            return true;
        }
    }
    return false;
}

void ReportPreviewBox::keyPressEvent(QKeyEvent *event)
{
    if (HandleKey(event))
        event->accept();
    else
        event->ignore();
}

void ReportPreviewBox::keyReleaseEvent(QKeyEvent *event)
{
    // A key held down also sends repeated releases. Counting those would drop it from the set
    // while it is still pressed.
    if (!event->isAutoRepeat())
        KeyReleased(event);
    event->ignore();
}

void ReportPreviewBox::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // Some platforms turn the wheel sideways while Alt is held, so the horizontal delta stands in
    // when there is no vertical one.
    const int steps = delta.y() != 0 ? delta.y() : delta.x();
    if (steps == 0)
        return;
    event->accept();
    if (event->modifiers() & Qt::AltModifier) {
        steps < 0 ? ZoomOut() : ZoomIn();
        return;
    }
    QScrollBar *bar = event->modifiers() & Qt::ShiftModifier ? horizontalScrollBar() : verticalScrollBar();
    const int lines = QApplication::wheelScrollLines();
    // Only the sign of the delta counts, not its size: a delta of -120 with 3 lines and a single
    // step of 20 moves the bar forward by 60.
    scrollTo(bar, bar->value() + (steps < 0 ? 1 : -1) * lines * bar->singleStep());
}
