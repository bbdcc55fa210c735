/*
 * Places the resize handles round an element and turns a mouse drag on one of them into a new
 * rectangle. A press records the starting point, moves send the would-be rectangle to the host as
 * guides, and the release hands it over through EndResize. The handles never change the element's
 * geometry themselves; that is left to the host. TSizerList creates and deletes the handles in
 * sets of eight, matched to their element by pointer.
 */
#include "features/templates/ui/sections/tcontrolsizer.h"

#include "features/templates/client/sections/sectionvalues.h"

#include <QMouseEvent>
#include <QPainter>

using SectionDesigner::RoundHalfEven;

TControlSizer::TControlSizer(SizerHost &host, QWidget *parent) : QWidget(parent), m_host(host)
{
    // The size must be set before the first Reposition, which computes with width() and height().
    resize(5, 5);
    updateCursor();
}

void TControlSizer::SetSizerType(TSizerType type)
{
    m_sizerType = type;
    updateCursor();
    Reposition();
}

void TControlSizer::updateCursor()
{
    switch (m_sizerType) {
    case TSizerType::szNW:
    case TSizerType::szSE:
        setCursor(Qt::SizeFDiagCursor);
        break;
    case TSizerType::szN:
    case TSizerType::szS:
        setCursor(Qt::SizeVerCursor);
        break;
    case TSizerType::szE:
    case TSizerType::szW:
        setCursor(Qt::SizeHorCursor);
        break;
    case TSizerType::szNE:
    case TSizerType::szSW:
        setCursor(Qt::SizeBDiagCursor);
        break;
    }
}

// Handle and element share a parent, so geometry() and move() use the same coordinates. For an
// element with top 100 and height 40, a north handle goes to 96 and covers 96 to 100, a south one
// starts at 139, the last row, and an east one at 100 + 18 = 118.
void TControlSizer::Reposition()
{
    if (!m_anchored)
        return;
    const QRect c = m_anchored->geometry();
    int top = 0;
    int left = 0;
    switch (m_sizerType) {
    case TSizerType::szNW:
    case TSizerType::szN:
    case TSizerType::szNE:
        top = c.top() - height() + 1;
        break;
    case TSizerType::szE:
    case TSizerType::szW:
        top = c.top() + RoundHalfEven((c.height() - height()) / 2.0);
        break;
    default:
        top = c.top() + c.height() - 1;
        break;
    }
    switch (m_sizerType) {
    case TSizerType::szN:
    case TSizerType::szS:
        left = c.left() + RoundHalfEven((c.width() - width()) / 2.0);
        break;
    case TSizerType::szNE:
    case TSizerType::szE:
    case TSizerType::szSE:
        left = c.left() + c.width() - 1;
        break;
    default:
        left = c.left() - width() + 1;
        break;
    }
    move(left, top);
}

// Needs an anchored element; the callers check for one. The right and bottom used are left + width
// and top + height, one beyond the last pixel, yet QRect takes corners as inclusive: left 10,
// width 100 and dx 0 give right() 110 and width() 101.
QRect TControlSizer::ResizedRect(int dx, int dy) const
{
    const QRect c = m_anchored->geometry();
    int left = c.left();
    int top = c.top();
    int right = c.left() + c.width();
    int bottom = c.top() + c.height();
    switch (m_sizerType) {
    case TSizerType::szNW:
        left += dx;
        top += dy;
        break;
    case TSizerType::szN:
        top += dy;
        break;
    case TSizerType::szNE:
        top += dy;
        right += dx;
        break;
    case TSizerType::szE:
        right += dx;
        break;
    case TSizerType::szSE:
        right += dx;
        bottom += dy;
        break;
    case TSizerType::szS:
        bottom += dy;
        break;
    case TSizerType::szSW:
        left += dx;
        bottom += dy;
        break;
    case TSizerType::szW:
        left += dx;
        break;
    }
    // Left and top may have passed the right and bottom: the caller turns the rectangle over.
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

void TControlSizer::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), Qt::gray);
}

void TControlSizer::mousePressEvent(QMouseEvent *event)
{
    // Accepted even when no resize starts, so that the press does not pass on to the parent
    // widget.
    event->accept();
    if (event->button() != Qt::LeftButton || event->buttons() != Qt::LeftButton
        || event->modifiers() != Qt::NoModifier || !m_anchored || m_host.SelectedCount() != 1)
        return;
    m_resizing = true;
    m_old = event->position().toPoint();
    m_host.ShowResizeGuides(ResizedRect(0, 0));
}

void TControlSizer::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_resizing || !m_anchored)
        return;
    // Positions are relative to the handle, so the delta holds only while the handle itself stays
    // where it was pressed.
    const QPoint delta = event->position().toPoint() - m_old;
    m_host.ShowResizeGuides(ResizedRect(delta.x(), delta.y()));
}

void TControlSizer::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (!m_resizing)
        return;
    m_resizing = false;
    // The release of another button, or a key held at that moment, ends the resize too, but with
    // `apply` false.
    const bool apply = m_anchored && event->button() == Qt::LeftButton && event->buttons() == Qt::NoButton
                       && event->modifiers() == Qt::NoModifier;
    const QPoint delta = event->position().toPoint() - m_old;
    m_host.EndResize(m_anchored, m_anchored ? ResizedRect(delta.x(), delta.y()) : QRect(), apply);
}

void TSizerList::AddSizersConnectedToCtrl(QWidget *control)
{
    if (HaveSizersConnectedToCtrl(control))
        return;
    // The numbers 0 to 7 follow the order of TSizerType. The anchor is set before the type,
    // because SetSizerType calls Reposition, which does nothing without an anchor.
    for (int type = 0; type < 8; ++type) {
        auto *sizer = new TControlSizer(m_host, control->parentWidget());
        sizer->SetAnchoredToControl(control);
        sizer->SetSizerType(TSizerType(type));
        sizer->show();
        sizer->raise();
        m_sizers.push_back(sizer);
    }
}

bool TSizerList::HaveSizersConnectedToCtrl(const QWidget *control) const
{
    return std::any_of(m_sizers.begin(), m_sizers.end(),
                       [control](const TControlSizer *sizer) { return sizer->AnchoredToControl() == control; });
}

void TSizerList::RemoveSizersConnectedToCtrl(const QWidget *control)
{
    // Runs backwards so that erasing does not shift entries still to be visited; the test comes
    // before the decrement, so the unsigned index ends cleanly at 0.
    for (auto index = m_sizers.size(); index-- > 0;) {
        if (m_sizers[index]->AnchoredToControl() == control) {
            delete m_sizers[index];
            m_sizers.erase(m_sizers.begin() + qsizetype(index));
        }
    }
}

void TSizerList::Clear()
{
    for (auto index = m_sizers.size(); index-- > 0;)
        delete m_sizers[index];
    m_sizers.clear();
}

void TSizerList::RepositionAll()
{
    for (TControlSizer *sizer : m_sizers)
        sizer->Reposition();
}

void TSizerList::RaiseAll()
{
    // Where handles of a small element overlap, the one later in the list ends on top.
    for (TControlSizer *sizer : m_sizers)
        sizer->raise();
}

TControlSizer *TSizerList::Find(const QWidget *control, TSizerType type) const
{
    for (TControlSizer *sizer : m_sizers) {
        if (sizer->AnchoredToControl() == control && sizer->SizerType() == type)
            return sizer;
    }
    return nullptr;
}
