#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/placementsetup.h"
#include "features/templates/ui/sections/sectionelementview.h"
#include "features/templates/ui/sections/sectionrichtext.h"
#include "features/templates/ui/sections/tfmcompalign.h"
#include "features/templates/ui/sections/tsectionruler.h"

#include "render/reportpagesection.h"
#include "ui/rtfcodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <climits>

using namespace SectionDesigner;

namespace {

bool isText(const TSDElement &element)
{
    return element.kind() == ctText || element.kind() == ctTextExt;
}

/// Pictures, texts, rich texts, shapes, grids and list views take part in sizes and page alignment.
bool isPlaced(const TSDElement &element)
{
    return element.kind() != ctProgressBar;
}

} // namespace

TSectionDesigner::TSectionDesigner(QWidget *parent) : TBaseSectionScrollBox(SectionModel::Role::Designer, parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    QPalette colours = palette();
    colours.setColor(QPalette::Base, Qt::white);
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    horizontalScrollBar()->setTracking(true);
    verticalScrollBar()->setTracking(true);
    horizontalScrollBar()->setFixedHeight(14);
    verticalScrollBar()->setFixedWidth(14);

    m_page = new QWidget;
    m_page->setAutoFillBackground(true);
    m_page->setPalette(colours);
    setWidget(m_page);
    m_overlay = new SectionGuideOverlay(viewport());
    m_overlay->raise();

    m_popup = new QMenu(this);
    m_sendToFront = m_popup->addAction(tr("Send To Front"), this, &TSectionDesigner::SendToFrontClick);
    m_sendToBack = m_popup->addAction(tr("Send To Back"), this, &TSectionDesigner::SendToBackClick);
    m_properties = m_popup->addAction(tr("Properties"), this, &TSectionDesigner::PropertiesClick);
    m_popup->addSeparator();
    m_delete = m_popup->addAction(tr("Delete"), this, &TSectionDesigner::DeleteSelectedCtrls);

    m_palette = new TfmCompAlign(*this, this);
    RichTextPainter = PaintSectionRichText;
    updatePageSize();
}

TSectionDesigner::~TSectionDesigner()
{
    m_sizers.Clear();
    m_selection.clear();
}

// --- properties --------------------------------------------------------------------------------------

void TSectionDesigner::SetReadOnly(bool readOnly)
{
    if (readOnly)
        DeselectAllCtrls();
    m_readOnly = readOnly;
    m_palette->SetReadOnly(readOnly);
}

void TSectionDesigner::SetScaleType(TScaleType type)
{
    m_scaleType = type;
    SetHorzRuler(m_horzRuler);
    SetVertRuler(m_vertRuler);
}

void TSectionDesigner::SetHorzRuler(TSectionRuler *ruler)
{
    m_horzRuler = ruler;
    if (ruler) {
        ruler->SetScaleType(m_scaleType);
        ruler->SetStartAtPix(m_scrollX);
    }
}

void TSectionDesigner::SetVertRuler(TSectionRuler *ruler)
{
    m_vertRuler = ruler;
    if (ruler) {
        ruler->SetScaleType(m_scaleType);
        ruler->SetStartAtPix(m_scrollY);
    }
}

void TSectionDesigner::SetPageWidthInch(double inches)
{
    RealignToPage(inches);
    m_pageWidthInch = inches;
    RealignSizers();
}

void TSectionDesigner::SetMaxWidthInch(double inches)
{
    if (m_autoCalcMaxWidth)
        return;
    m_maxWidthInch = inches > 0 ? inches : 0;
    updatePageSize();
}

void TSectionDesigner::SetMaxHeightInch(double inches)
{
    if (m_autoCalcMaxHeight)
        return;
    m_maxHeightInch = inches > 0 ? inches : 0;
    updatePageSize();
}

void TSectionDesigner::SetAutoCalcMaxWidth(bool on)
{
    m_autoCalcMaxWidth = on;
    calcMaxWidth();
    updatePageSize();
}

void TSectionDesigner::SetAutoCalcMaxHeight(bool on)
{
    m_autoCalcMaxHeight = on;
    calcMaxHeight();
    updatePageSize();
}

int TSectionDesigner::HorzScrollRange() const
{
    return m_maxWidthInch > 0 ? RoundHalfEven(ScreenPixelsPerInchX() * m_maxWidthInch) + 8 : 0;
}

int TSectionDesigner::VertScrollRange() const
{
    return m_maxHeightInch > 0 ? RoundHalfEven(ScreenPixelsPerInchY() * m_maxHeightInch) + 8 : 0;
}

void TSectionDesigner::calcMaxWidth()
{
    if (!m_autoCalcMaxWidth)
        return;
    int right = 0;
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *Section().GetSDControls(index);
        right = std::max(right, element.Left + element.Width);
    }
    m_maxWidthInch = double(m_scrollX + right) / ScreenPixelsPerInchX();
}

void TSectionDesigner::calcMaxHeight()
{
    if (!m_autoCalcMaxHeight)
        return;
    int bottom = 0;
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *Section().GetSDControls(index);
        bottom = std::max(bottom, element.Top + element.Height);
    }
    m_maxHeightInch = double(m_scrollY + bottom) / ScreenPixelsPerInchY();
}

void TSectionDesigner::updatePageSize()
{
    // With a maximum the page is as large as it; without one it reaches past the farthest element.
    int width = HorzScrollRange();
    int height = VertScrollRange();
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *Section().GetSDControls(index);
        if (!width)
            width = std::max(width, m_scrollX + element.Left + element.Width + 20);
        if (!height)
            height = std::max(height, m_scrollY + element.Top + element.Height + 20);
    }
    if (!HorzScrollRange())
        width = std::max(width, viewport()->width());
    if (!VertScrollRange())
        height = std::max(height, viewport()->height());
    m_page->resize(width, height);
    m_overlay->setGeometry(viewport()->rect());
    showMaxSizeBorder();
    viewport()->update();
}

void TSectionDesigner::showMaxSizeBorder()
{
    calcMaxWidth();
    calcMaxHeight();
    const int x = m_maxWidthInch > 0 ? RoundHalfEven(ScreenPixelsPerInchX() * m_maxWidthInch) - m_scrollX : 0;
    const int y = m_maxHeightInch > 0 ? RoundHalfEven(ScreenPixelsPerInchY() * m_maxHeightInch) - m_scrollY : 0;
    m_overlay->SetMaxSizeBorder(x, y);
}

// --- elements ----------------------------------------------------------------------------------------

TSDElement *TSectionDesigner::AddControl(TScaleType scale, int kind, double left, double top, double width,
                                          double height)
{
    if (kind < 0 || kind >= SectionKindCount)
        return nullptr;
    TSDElement &element = Section().AddElement(TChildControl(kind));
    if (scale == TScaleType::stCentimeters) {
        const double perCm = 1 / CentimetersPerInch;
        left *= perCm;
        top *= perCm;
        width *= perCm;
        height *= perCm;
    }
    const int ppiX = ScreenPixelsPerInchX();
    const int ppiY = ScreenPixelsPerInchY();
    element.Left = RoundHalfEven(left * ppiX);
    element.Top = RoundHalfEven(top * ppiY);
    if (width > -1 && height > -1) {
        element.Width = RoundHalfEven(width * ppiX);
        element.Height = RoundHalfEven(height * ppiY);
    }
    createView(element);
    DeselectAllCtrls();
    AddToSelection(&element);
    ArrangeLayers();
    Changed();
    return &element;
}

QWidget *TSectionDesigner::createView(TSDElement &element)
{
    auto *view = new SectionElementView(*this, element, m_page);
    view->installEventFilter(this);
    view->setMouseTracking(false);
    m_views[&element] = view;
    placeView(element);
    view->show();
    return view;
}

void TSectionDesigner::placeView(const TSDElement &element)
{
    const auto found = m_views.find(&element);
    if (found == m_views.end())
        return;
    found->second->setGeometry(element.Left + m_scrollX, element.Top + m_scrollY, std::max(0, element.Width),
                               std::max(0, element.Height));
    found->second->update();
}

void TSectionDesigner::placeViews()
{
    for (const auto &[element, view] : m_views)
        placeView(*element);
}

void TSectionDesigner::SyncElementViews()
{
    std::map<const TSDElement *, QWidget *> kept;
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        TSDElement *element = Section().GetSDControls(index);
        const auto found = m_views.find(element);
        if (found != m_views.end()) {
            kept.insert(*found);
            m_views.erase(found);
        } else {
            kept[element] = nullptr;
        }
    }
    for (const auto &[element, view] : m_views) {
        m_sizers.RemoveSizersConnectedToCtrl(view);
        delete view;
    }
    std::erase_if(m_selection, [&kept](const TSDElement *element) { return !kept.contains(element); });
    if (!kept.contains(m_popupSender))
        m_popupSender = nullptr;
    m_views.clear();
    for (const auto &[element, view] : kept) {
        if (view)
            m_views[element] = view;
    }
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        TSDElement *element = Section().GetSDControls(index);
        if (!m_views.contains(element))
            createView(*element);
    }
    placeViews();
    updatePageSize();
}

QWidget *TSectionDesigner::ElementView(const TSDElement *element) const
{
    const auto found = m_views.find(element);
    return found == m_views.end() ? nullptr : found->second;
}

QWidget *TSectionDesigner::ElementWidget(const TSDElement &element) const
{
    return ElementView(&element);
}

TSDElement *TSectionDesigner::ElementOf(const QWidget *widget) const
{
    for (const auto &[element, view] : m_views) {
        if (view == widget)
            return const_cast<TSDElement *>(element);
    }
    return nullptr;
}

void TSectionDesigner::Clear()
{
    m_sizers.Clear();
    m_selection.clear();
    for (auto it = m_views.rbegin(); it != m_views.rend(); ++it)
        delete it->second;
    m_views.clear();
    m_popupSender = nullptr;
    Section().Clear();
    updatePageSize();
}

void TSectionDesigner::DeleteSelectedCtrls()
{
    if (m_readOnly || m_selection.empty())
        return;
    m_sizers.Clear();
    while (!m_selection.empty()) {
        TSDElement *element = m_selection.back();
        m_selection.pop_back();
        const auto found = m_views.find(element);
        if (found != m_views.end()) {
            found->second->hide();
            found->second->deleteLater();
            m_views.erase(found);
        }
        if (m_popupSender == element)
            m_popupSender = nullptr;
        Section().RemoveElement(element);
    }
    if (!IsEmpty()) {
        TSDElement *last = Section().GetSDControls(Section().GetSDControlCount() - 1);
        AddToSelection(last);
        scrollIntoView(last);
    }
    Changed();
}

bool TSectionDesigner::TextExist(const QString &text) const
{
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *Section().GetSDControls(index);
        if (isText(element) && static_cast<const TSDText &>(element).Caption.contains(text))
            return true;
    }
    return false;
}

int TSectionDesigner::GetTextCount() const
{
    return Section().CountControlsOfKind(ctText) + Section().CountControlsOfKind(ctTextExt);
}

QString TSectionDesigner::GetSDControlPlainText(int index) const
{
    const TSDElement &element = *Section().GetSDControls(index);
    if (isText(element))
        return static_cast<const TSDText &>(element).Caption;
    if (element.kind() == ctRtfText && !static_cast<const TSDRtfText &>(element).Rtf.isEmpty())
        return RtfCodec::plainText(static_cast<const TSDRtfText &>(element).Rtf);
    return {};
}

QString TSectionDesigner::GetSDControlPlainMergeText(int index) const
{
    const TSDElement &element = *Section().GetSDControls(index);
    if (isText(element))
        return Output().MergedText(element);
    return Output().MergeFields(GetSDControlPlainText(index));
}

void TSectionDesigner::LoadFromFile1(const QString &fileName)
{
    m_initializing = true;
    try {
        LoadFromFile2(fileName);
    } catch (...) {
        m_initializing = false;
        throw;
    }
    m_initializing = false;
}

void TSectionDesigner::RequestDeleteSelected()
{
    QMetaObject::invokeMethod(this, &TSectionDesigner::DeleteSelectedCtrls, Qt::QueuedConnection);
}

void TSectionDesigner::SendComponentsToClipboard()
{
    QGuiApplication::clipboard()->setText(Section().ComponentText().join(QStringLiteral("\r\n")));
}

// --- selection ---------------------------------------------------------------------------------------

bool TSectionDesigner::IsSelected(const TSDElement *element) const
{
    return std::find(m_selection.begin(), m_selection.end(), element) != m_selection.end();
}

void TSectionDesigner::AddToSelection(TSDElement *element)
{
    if (m_readOnly || !element || IsSelected(element) || !ElementView(element))
        return;
    m_selection.push_back(element);
    m_sizers.AddSizersConnectedToCtrl(ElementView(element));
}

void TSectionDesigner::removeFromSelection(TSDElement *element)
{
    m_sizers.RemoveSizersConnectedToCtrl(ElementView(element));
    std::erase(m_selection, element);
}

void TSectionDesigner::ToggleSelection(TSDElement *element)
{
    if (IsSelected(element))
        removeFromSelection(element);
    else
        AddToSelection(element);
}

void TSectionDesigner::SelectAllCtrls()
{
    for (int index = 0; index < Section().GetSDControlCount(); ++index)
        AddToSelection(Section().GetSDControls(index));
}

void TSectionDesigner::DeselectAllCtrls()
{
    m_sizers.Clear();
    m_selection.clear();
    RealignRulers();
}

void TSectionDesigner::selectNeighbour(bool previous)
{
    const int count = Section().GetSDControlCount();
    if (count == 0)
        return;
    int index = 0;
    if (!m_selection.empty()) {
        const int at = Section().IndexOf(previous ? m_selection.front() : m_selection.back());
        index = previous ? (at == 0 ? count - 1 : at - 1) : (at == count - 1 ? 0 : at + 1);
    }
    TSDElement *element = Section().GetSDControls(index);
    AddToSelection(element);
    scrollIntoView(element);
}

void TSectionDesigner::scrollIntoView(const TSDElement *element)
{
    if (QWidget *view = ElementView(element))
        ensureWidgetVisible(view, 0, 0);
}

// --- mouse and keys ----------------------------------------------------------------------------------

bool TSectionDesigner::eventFilter(QObject *watched, QEvent *event)
{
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
    const bool leftOnly = event->button() == Qt::LeftButton && event->buttons() == Qt::LeftButton;
    const bool plain = leftOnly && event->modifiers() == Qt::NoModifier;
    const bool ctrl = leftOnly && event->modifiers() == Qt::ControlModifier;
    if ((!plain && !ctrl) || m_readOnly)
        return;
    m_old = event->position().toPoint();
    m_dragging = plain;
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
    showSelectionGuides(at.x() - m_old.x(), at.y() - m_old.y());
}

void TSectionDesigner::elementMouseUp(QMouseEvent *event)
{
    if (!m_dragging) {
        hideGuides();
        return;
    }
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
    hideGuides();
    TSDElement *element = ElementOf(view);
    if (!apply || !element || m_readOnly)
        return;
    // The rectangle is in the page's coordinates: its right and bottom are the edges past the element.
    const int left = rect.left(), top = rect.top();
    const int right = rect.right(), bottom = rect.bottom();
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
        element.Left -= x - m_scrollX;
        element.Top -= y - m_scrollY;
    }
    m_scrollX = x;
    m_scrollY = y;
    Section().SetScrollPosition(x, y);
    hideGuides();
    showMaxSizeBorder();
    RealignRulers();
}

// --- sizers, rulers, layers --------------------------------------------------------------------------

void TSectionDesigner::RealignSizers()
{
    placeViews();
    m_sizers.RepositionAll();
    calcMaxWidth();
    calcMaxHeight();
    updatePageSize();
}

void TSectionDesigner::RealignRulers()
{
    if (m_horzRuler)
        m_horzRuler->SetStartAtPix(m_scrollX);
    if (m_vertRuler)
        m_vertRuler->SetStartAtPix(m_scrollY);
}

void TSectionDesigner::RealignToPage(double pageWidthInch)
{
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        TSDElement &element = *Section().GetSDControls(index);
        if (isPlaced(element))
            SectionDesigner::RealignToPage(element, pageWidthInch, m_scrollX);
    }
    placeViews();
}

void TSectionDesigner::ArrangeLayers()
{
    if (int(m_views.size()) != Section().GetSDControlCount())
        SyncElementViews();
    TBaseSectionScrollBox::ArrangeLayers();
    m_sizers.RaiseAll();
}

void TSectionDesigner::Changed()
{
    calcMaxWidth();
    calcMaxHeight();
    if (!m_readOnly && !m_initializing)
        emit OnChange(this);
    RealignToPage(m_pageWidthInch);
    RealignSizers();
    RealignRulers();
    viewport()->update();
}

// --- pop-up menu -------------------------------------------------------------------------------------

void TSectionDesigner::PopupMenuPopup(TSDElement *element)
{
    m_popupSender = element && isPlaced(*element) ? element : nullptr;
    m_properties->setEnabled(m_selection.size() < 2);
    m_delete->setEnabled(!m_readOnly);
    if (m_readOnly || !m_popupSender)
        return;
    if (!IsSelected(m_popupSender) && !m_selection.empty()) {
        DeselectAllCtrls();
        AddToSelection(m_popupSender);
    } else if (m_selection.empty()) {
        AddToSelection(m_popupSender);
    }
}

void TSectionDesigner::SendToFrontClick()
{
    if (m_readOnly || m_selection.empty())
        return;
    for (const TSDElement *element : m_selection)
        Section().MoveElement(Section().IndexOf(element), Section().GetSDControlCount() - 1);
    ArrangeLayers();
}

void TSectionDesigner::SendToBackClick()
{
    if (m_readOnly || m_selection.empty())
        return;
    for (const TSDElement *element : m_selection)
        Section().MoveElement(Section().IndexOf(element), 0);
    ArrangeLayers();
}

void TSectionDesigner::PropertiesClick()
{
    ShowElementProperties(m_popupSender);
}

void TSectionDesigner::ShowElementProperties(TSDElement *element)
{
    if (!element || !ElementView(element))
        return;
    if (ShowPlacementSetup(*element, this, m_readOnly, this)) {
        Section().MarkModified();
        Changed();
    }
}

// --- alignment ---------------------------------------------------------------------------------------

template <typename Move> void TSectionDesigner::alignEach(int needed, Move move)
{
    if (m_readOnly || int(m_selection.size()) < needed)
        return;
    const TSDElement &anchor = *m_selection.front();
    for (std::size_t index = 1; index < m_selection.size(); ++index)
        move(*m_selection[index], anchor);
    Section().MarkModified();
    Changed();
}

void TSectionDesigner::CompAlignLeftEdges()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left; });
}

void TSectionDesigner::CompAlignTops()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top; });
}

void TSectionDesigner::CompAlignRightEdges()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left + a.Width - e.Width; });
}

void TSectionDesigner::CompAlignBottoms()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top + a.Height - e.Height; });
}

void TSectionDesigner::CompAlignHorizCenters()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left + a.Width / 2 - e.Width / 2; });
}

void TSectionDesigner::CompAlignVertCenters()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top + a.Height / 2 - e.Height / 2; });
}

void TSectionDesigner::spaceEqually(bool horizontal)
{
    const int count = int(m_selection.size());
    if (m_readOnly || count < 3)
        return;
    const auto edge = [horizontal](TSDElement *e) -> int & { return horizontal ? e->Left : e->Top; };
    std::vector<TSDElement *> order = m_selection;
    std::stable_sort(order.begin(), order.end(), [&edge](TSDElement *a, TSDElement *b) { return edge(a) < edge(b); });
    const int first = edge(order.front());
    const double step = double(edge(order.back()) - first) / (count - 1);
    for (int k = 1; k < count - 1; ++k)
        edge(order[k]) = RoundHalfEven(first + k * step);
    Section().MarkModified();
    Changed();
}

void TSectionDesigner::CompAlignSpaceHoriz()
{
    spaceEqually(true);
}

void TSectionDesigner::CompAlignSpaceVert()
{
    spaceEqually(false);
}

void TSectionDesigner::ShowAlignPalette()
{
    if (!m_readOnly)
        m_palette->show();
}

// --- output ------------------------------------------------------------------------------------------

SectionOutput TSectionDesigner::Output() const
{
    SectionOutput output(Section());
    output.richTextPainter = RichTextPainter;
    return output;
}

void TSectionDesigner::DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset,
                                    double topOffset) const
{
    Output().DrawToCanvas(painter, pixPerInX, pixPerInY, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                          topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
}

void TSectionDesigner::DrawToRPPRep(SectionTarget &target, double leftOffset, double topOffset)
{
    const double saved = m_pageWidthInch;
    SetPageWidthInch(target.SectionWidth());
    try {
        Output().DrawToReportPage(target, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                                  topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
    } catch (...) {
        SetPageWidthInch(saved);
        throw;
    }
    SetPageWidthInch(saved);
}

void TSectionDesigner::DrawToEng(SectionTarget &target, double leftOffset, double topOffset) const
{
    Output().DrawToEngine(target, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                          topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
}

void TSectionDesigner::DrawToGTEng(DocumentWriter &writer, double leftOffset, double topOffset, bool textFormat) const
{
    Output().DrawToDocument(writer, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                            topOffset + double(m_scrollY) / ScreenPixelsPerInchY(), textFormat);
}

void TSectionDesigner::DrawToWord(WordSink &sink, double leftOffset, double topOffset) const
{
    Output().DrawToWord(sink, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX() * 72.0,
                        topOffset + double(m_scrollY) / ScreenPixelsPerInchY() * 72.0);
}
