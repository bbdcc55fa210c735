/*
 * Turns mouse, key, scroll and resize events into changes of the selection and of the elements'
 * geometry. Events of an element's widget come through eventFilter: a press fixes the start point
 * and the selection, moves only shift the guide rectangle, and the release limits the distance and
 * moves the whole selection at once. Resizing by a sizer reports through ShowResizeGuides and
 * EndResize in page coordinates, while Left, Top and the guides are relative to the visible area,
 * so m_scrollX and m_scrollY convert between the two.
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/ui/sections/sectionelementview.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

using namespace SectionDesigner;

// --- mouse and keys ----------------------------------------------------------------------------------

bool TSectionDesigner::eventFilter(QObject *watched, QEvent *event)
{
    // Widgets that show no element keep the base class's handling.
    TSDElement *element = ElementOf(qobject_cast<QWidget *>(watched));
    if (!element)
        return TBaseSectionScrollBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        elementMouseDown(element, static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseMove:
        elementMouseMove(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonRelease:
        elementMouseUp(static_cast<QMouseEvent *>(event));
        return true;
    case QEvent::MouseButtonDblClick:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            ShowElementProperties(element);
        return true;
    case QEvent::ContextMenu:
        PopupMenuPopup(element);
        m_popup->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
        return true;
    default:
        return TBaseSectionScrollBox::eventFilter(watched, event);
    }
}

void TSectionDesigner::elementMouseDown(TSDElement *element, QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    // buttons() has to hold the left button alone, so a press while another button is down neither
    // selects nor drags.
    const bool leftOnly = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
    const bool plain = leftOnly && event->modifiers() == Qt::NoModifier;
    const bool ctrl = leftOnly && event->modifiers() == Qt::ControlModifier;
    if ((!plain && !ctrl) || m_readOnly)
        return;
    m_old = event->position().toPoint();
    m_dragging = plain;
    // A plain press on an element already selected leaves the selection as it is, so that a whole
    // group can be dragged by one of its members. Ctrl only toggles the element and starts no
    // drag.
    if (plain && !IsSelected(element) && !m_selection.empty()) {
        DeselectAllCtrls();
        AddToSelection(element);
    } else if (ctrl || m_selection.empty()) {
        ToggleSelection(element);
    }
    if (m_dragging)
        showSelectionGuides(0, 0);
}

void TSectionDesigner::elementMouseMove(QMouseEvent *event)
{
    if (!m_dragging || m_readOnly || (event->modifiers() & Qt::ControlModifier))
        return;
    const QPoint at = event->position().toPoint();
    // The elements keep their places until the release, so positions local to the pressed widget
    // stay comparable with m_old.
    showSelectionGuides(at.x() - m_old.x(), at.y() - m_old.y());
}

void TSectionDesigner::elementMouseUp(QMouseEvent *event)
{
    if (!m_dragging) {
        hideGuides();
        return;
    }
    // On a release, buttons() holds what is still pressed: letting go of another button does not
    // end a drag with the left one.
    if (m_readOnly || (event->buttons() & Qt::LeftButton))
        return;
    m_dragging = false;
    hideGuides();
    int x = event->position().toPoint().x();
    int y = event->position().toPoint().y();
    clampDragPosition(x, y);
    const int dx = x - m_old.x();
    const int dy = y - m_old.y();
    m_old = QPoint(x, y);
    if (dx != 0 || dy != 0)
        moveSelection(dx, dy);
}

void TSectionDesigner::clampDragPosition(int &x, int &y) const
{
    // Each element can only limit the move further, so the one nearest the edge decides. With Left
    // 10, no scrolling, m_old.x() 5 and x -20, x becomes -5: the move is -10 and the element ends
    // at 0.
    for (const TSDElement *element : m_selection) {
        if (element->Left + (x - m_old.x()) + m_scrollX < 0)
            x = m_old.x() - element->Left - m_scrollX;
        if (element->Top + (y - m_old.y()) + m_scrollY < 0)
            y = m_old.y() - element->Top - m_scrollY;
    }
}

void TSectionDesigner::moveSelection(int dx, int dy)
{
    if (m_readOnly)
        return;
    for (TSDElement *element : m_selection) {
        element->Left += dx;
        element->Top += dy;
        // -m_scrollX is design position 0 as seen from the visible area.
        element->Left = std::max(element->Left, -m_scrollX);
        element->Top = std::max(element->Top, -m_scrollY);
        SectionDesigner::RealignToPage(*element, m_pageWidthInch, m_scrollX);
        if (element->kind() == ctText || element->kind() == ctTextExt || element->kind() == ctRtfText) {
            if (QWidget *view = ElementView(element))
                view->raise();
        }
    }
    Section().MarkModified();
    Changed();
}

void TSectionDesigner::showSelectionGuides(int dx, int dy)
{
    if (m_readOnly || m_selection.empty())
        return;
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TSDElement *element : m_selection) {
        left = std::min(left, element->Left + dx);
        top = std::min(top, element->Top + dy);
        right = std::max(right, element->Left + element->Width + dx);
        bottom = std::max(bottom, element->Top + element->Height + dy);
    }
    m_overlay->raise();
    // QRect counts its corner points as inside the rectangle: Left 10 and Width 50 give right 60
    // and a corner at 59, which makes it 50 pixels wide.
    m_overlay->SetGuides(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)));
}

void TSectionDesigner::hideGuides()
{
    m_overlay->SetGuides(QRect());
    viewport()->update();
}

void TSectionDesigner::ShowResizeGuides(const QRect &rect)
{
    if (m_readOnly)
        return;
    m_overlay->raise();
    const QRect visible = rect.normalized().translated(-m_scrollX, -m_scrollY);
    m_overlay->SetGuides(QRect(visible.topLeft(), visible.bottomRight() - QPoint(1, 1)));
}

void TSectionDesigner::EndResize(QWidget *view, const QRect &rect, bool apply)
{
    // The guides go away even when the resize is not applied.
    hideGuides();
    TSDElement *element = ElementOf(view);
    if (!apply || !element || m_readOnly)
        return;
    // The rectangle is in the page's coordinates: its right and bottom are the edges past the element.
    const int left = rect.left(), top = rect.top();
    const int right = rect.right(), bottom = rect.bottom();
    // The smaller coordinate counts as the left edge, so the two may arrive in either order. With
    // m_scrollX 30, edges 100 and 180 give Left 70 and Width 80.
    element->Left = std::max(std::min(left, right) - m_scrollX, -m_scrollX);
    element->Top = std::max(std::min(top, bottom) - m_scrollY, -m_scrollY);
    element->Width = std::abs(right - left);
    element->Height = std::abs(bottom - top);
    Section().MarkModified();
    placeView(*element);
    m_sizers.RepositionAll();
    Changed();
}

void TSectionDesigner::keyPressEvent(QKeyEvent *event)
{
    // Accepting keeps the key from the parent widgets; while read-only, not even the scrolling
    // keys reach the base class.
    if (m_readOnly) {
        event->accept();
        return;
    }
    const int key = event->key();
    if (event->modifiers() & Qt::AltModifier) {
        const bool swallowed = key == Qt::Key_End || key == Qt::Key_Home || key == Qt::Key_Left
                               || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
        if (swallowed) {
            event->accept();
            return;
        }
        TBaseSectionScrollBox::keyPressEvent(event);
        return;
    }
    switch (key) {
    case Qt::Key_Up:
        selectNeighbour(true);
        event->accept();
        return;
    case Qt::Key_Down:
        selectNeighbour(false);
        event->accept();
        return;
    case Qt::Key_Delete:
        DeleteSelectedCtrls();
        event->accept();
        return;
    default:
        TBaseSectionScrollBox::keyPressEvent(event);
    }
}

void TSectionDesigner::mousePressEvent(QMouseEvent *event)
{
    // A click on an empty part of the page.
    DeselectAllCtrls();
    setFocus(Qt::MouseFocusReason);
    event->accept();
}

bool TSectionDesigner::viewportEvent(QEvent *event)
{
    // No pop-up menu over an empty part of the page.
    if (event->type() == QEvent::ContextMenu) {
        event->accept();
        return true;
    }
    return TBaseSectionScrollBox::viewportEvent(event);
}

void TSectionDesigner::resizeEvent(QResizeEvent *event)
{
    TBaseSectionScrollBox::resizeEvent(event);
    updatePageSize();
    RealignRulers();
}

void TSectionDesigner::scrollContentsBy(int dx, int dy)
{
    TBaseSectionScrollBox::scrollContentsBy(dx, dy);
    const int x = horizontalScrollBar()->value();
    const int y = verticalScrollBar()->value();
    // Left and Top stay relative to the visible area, as the section keeps them.
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        TSDElement &element = *Section().GetSDControls(index);
        // This needs the old m_scrollX, so the members may change only after the loop. Scrolling
        // from 0 to 40 takes Left from 100 to 60, and Left plus scroll position stays 100.
        element.Left -= x - m_scrollX;
        element.Top -= y - m_scrollY;
    }
    m_scrollX = x;
    m_scrollY = y;
    Section().SetScrollPosition(x, y);
    // Guides are placed relative to the visible area and would no longer match the elements after
    // the scroll.
    hideGuides();
    showMaxSizeBorder();
    RealignRulers();
}
