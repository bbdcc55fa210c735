/*
 * Edits a section on a scrollable page, with one child widget for each element. Element positions
 * are relative to the scrolled viewport, so placeView adds m_scrollX and m_scrollY to get page
 * positions. m_views, m_selection, m_sizers and m_popupSender refer to elements or their views,
 * and have to let go of them before those are destroyed. Adding, deleting and confirmed property
 * edits end in Changed(), which reports the edit and then realigns elements, views, sizers and
 * rulers. Code that alters the section's elements directly needs SyncElementViews to bring the
 * widgets back in step.
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/elementsetup.h"
#include "features/templates/ui/sections/sectionelementview.h"
#include "features/templates/ui/sections/sectionrichtext.h"
#include "features/templates/ui/sections/tfmcompalign.h"
#include "features/templates/ui/sections/tsectionruler.h"
#include "ui/rtfcodec.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QScrollBar>

#include <algorithm>

using namespace SectionDesigner;

namespace {

// True for the two kinds that the methods below cast to TSDText; the cast is valid only after this
// test.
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
    // A child of the viewport and not of the page, so it stays in place while the page scrolls
    // beneath it. It is raised because it has to lie above the page.
    m_overlay = new SectionGuideOverlay(viewport());
    m_overlay->raise();

    m_popup = new QMenu(this);
    m_sendToFront = m_popup->addAction(tr("Send To Front"), this, &TSectionDesigner::SendToFrontClick);
    m_sendToBack = m_popup->addAction(tr("Send To Back"), this, &TSectionDesigner::SendToBackClick);
    m_properties = m_popup->addAction(tr("Properties"), this, &TSectionDesigner::PropertiesClick);
    m_popup->addSeparator();
    m_delete = m_popup->addAction(tr("Delete"), this, &TSectionDesigner::DeleteSelectedCtrls);

    m_palette = new TfmCompAlign(*this, this);
    RichTextPainter = [this](const TSDRtfText &rich, QSize size) { return PaintSectionRichText(rich, size, Section()); };
    // Needs both m_page and m_overlay, so it comes after they are made.
    updatePageSize();
}

TSectionDesigner::~TSectionDesigner()
{
    // The sizers are attached to element views, which the base class destroys along with the page;
    // they are released while the views still exist.
    m_sizers.Clear();
    m_selection.clear();
}

// --- properties --------------------------------------------------------------------------------------

void TSectionDesigner::SetReadOnly(bool readOnly)
{
    // The selection goes first, since its sizers would otherwise stay on screen. AddToSelection
    // refuses new ones while m_readOnly is set.
    if (readOnly)
        DeselectAllCtrls();
    m_readOnly = readOnly;
    m_palette->SetReadOnly(readOnly);
}

void TSectionDesigner::SetScaleType(TScaleType type)
{
    m_scaleType = type;
    // Setting the same rulers again hands them the new scale; a ruler that is not set is skipped
    // there.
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
    // Elements are aligned with the new width before it is stored, then views and sizers follow.
    // Changed() is not called, so a new page width emits no OnChange.
    RealignToPage(inches);
    m_pageWidthInch = inches;
    RealignSizers();
}

void TSectionDesigner::SetMaxWidthInch(double inches)
{
    // While the width is calculated from the elements, a value from outside is ignored. Zero or
    // less means no maximum.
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
    // When switched off, calcMaxWidth returns at once, so the last calculated width stays as a
    // fixed maximum.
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
    // Zero stands for "no maximum". Otherwise 8 pixels are added beyond it: 2 inches at 96 pixels
    // per inch give 192 + 8 = 200.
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
    // Right edges are relative to the viewport, so the scroll offset is added to measure from the
    // page's left edge. With an edge at 92, an offset of 100 and 96 pixels per inch this is 192 /
    // 96 = 2 inches. An empty section gives just the offset.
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
    // Without a maximum the page is at least as large as the viewport, so that it covers the
    // visible area.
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
    // The overlay does not scroll, so the offset is taken off: a maximum of 192 pixels scrolled by
    // 50 is drawn at 142. Zero is passed when there is no maximum.
    const int x = m_maxWidthInch > 0 ? RoundHalfEven(ScreenPixelsPerInchX() * m_maxWidthInch) - m_scrollX : 0;
    const int y = m_maxHeightInch > 0 ? RoundHalfEven(ScreenPixelsPerInchY() * m_maxHeightInch) - m_scrollY : 0;
    m_overlay->SetMaxSizeBorder(x, y);
}

// --- elements ----------------------------------------------------------------------------------------

TSDElement *TSectionDesigner::AddControl(TScaleType scale, int kind, double left, double top, double width,
                                          double height)
{
    // Checked before the cast, as a number outside the range is no valid TChildControl. The
    // section is still untouched when nullptr is returned.
    if (kind < 0 || kind >= SectionKindCount)
        return nullptr;
    TSDElement &element = Section().AddElement(TChildControl(kind));
    if (scale == TScaleType::stCentimeters) {
        // Sizes are handled in inches from here on: 5.08 cm become 2 inches, which is 192 pixels
        // at 96 per inch.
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
    // The view has to exist before AddToSelection, which refuses an element without one, and
    // before ArrangeLayers, which compares the numbers of views and elements.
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
    // Registered before placeView, which finds the widget through this map.
    m_views[&element] = view;
    placeView(element);
    // Qt does not show a child by itself when its parent is already visible.
    view->show();
    return view;
}

void TSectionDesigner::placeView(const TSDElement &element)
{
    const auto found = m_views.find(&element);
    if (found == m_views.end())
        return;
    // An element at Left 30 lies at 130 on a page scrolled by 100. Negative sizes are drawn as 0,
    // while the element keeps its own value.
    found->second->setGeometry(element.Left + m_scrollX, element.Top + m_scrollY, std::max(0, element.Width),
                               std::max(0, element.Height));
    found->second->update();
}

void TSectionDesigner::placeViews()
{
    for (const auto &[element, view] : m_views)
        placeView(*element);
}

// Matches the views to the section's present elements. Existing views move from m_views to kept,
// and a null entry marks an element that has none yet. What remains in m_views belongs to elements
// that are gone, so those views are deleted; the missing ones are created afterwards.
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
        // Sizers go before the view they are attached to. The element itself may no longer exist,
        // so its pointer serves here and below only as a key and is not followed.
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
    // A null result means that the element has no view here. Callers use this to turn away unknown
    // or removed elements.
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
    // Taken down from the outside in: sizers refer to views, and views were built with a reference
    // to their element, so the section is emptied last.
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
    // The whole selection is about to go, so its sizers are released in one step while the views
    // still exist.
    m_sizers.Clear();
    while (!m_selection.empty()) {
        TSDElement *element = m_selection.back();
        m_selection.pop_back();
        const auto found = m_views.find(element);
        if (found != m_views.end()) {
            found->second->hide();
            // Deleted later, once control is back in the event loop, because the call may come
            // from an event of this very view. It is hidden now so that it vanishes at once.
            found->second->deleteLater();
            m_views.erase(found);
        }
        if (m_popupSender == element)
            m_popupSender = nullptr;
        // By now selection, view map and m_popupSender have dropped the pointer, so none of them
        // is left with a removed element.
        Section().RemoveElement(element);
    }
    // The last remaining element becomes the selection, so that repeated deleting works its way
    // down from the end of the section.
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
    // The index must belong to an existing element, since the pointer is followed at once. Kinds
    // without text give an empty string.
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
        return Output().PlainMergeText(element);
    if (element.kind() == ctRtfText)
        return SectionRichText::PlainMergeText(static_cast<const TSDRtfText &>(element), Section());
    return {};
}

void TSectionDesigner::LoadFromFile1(const QString &fileName)
{
    // Keeps Changed() from emitting OnChange during the load, so that opening a file does not look
    // like an edit. The flag is cleared on failure too; otherwise later edits would go unreported.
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
    // Queued, so that the deletion starts only after the present event handler has returned, which
    // may belong to one of the views being deleted.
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
    // Selection and sizers grow together here, so an element must have a view and may be added
    // only once. The order of adding is kept, and selectNeighbour relies on it.
    if (m_readOnly || !element || IsSelected(element) || !ElementView(element))
        return;
    m_selection.push_back(element);
    m_sizers.AddSizersConnectedToCtrl(ElementView(element));
}

void TSectionDesigner::removeFromSelection(TSDElement *element)
{
    // Expects a selected element, as ToggleSelection ensures.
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

// Steps from the first selected element backwards or from the last one forwards, wrapping at the
// ends: among three elements, next from index 2 is 0 and previous from 0 is 2. With nothing
// selected, both directions start at index 0. The neighbour joins the selection without dropping
// the others.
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

// --- sizers, rulers, layers --------------------------------------------------------------------------

void TSectionDesigner::RealignSizers()
{
    placeViews();
    // The views are placed first, because the sizers take their position from them.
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
    // A differing count means that elements came or went without their views, so these are brought
    // in step before the layers are arranged.
    if (int(m_views.size()) != Section().GetSDControlCount())
        SyncElementViews();
    TBaseSectionScrollBox::ArrangeLayers();
    // Raised last, so that no restacked view covers the handles.
    m_sizers.RaiseAll();
}

void TSectionDesigner::Changed()
{
    calcMaxWidth();
    calcMaxHeight();
    // Read-only mode and loading suppress only the signal; the realignment below still runs. A
    // directly connected receiver sees the positions from before that realignment.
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
    // A progress bar is not accepted as the menu's element, so Properties then has nothing to
    // open.
    m_popupSender = element && isPlaced(*element) ? element : nullptr;
    m_properties->setEnabled(m_selection.size() < 2);
    m_delete->setEnabled(!m_readOnly);
    if (m_readOnly || !m_popupSender)
        return;
    // A click on an unselected element replaces the selection, while one on a selected element
    // keeps the whole group, so that the menu acts on all of it.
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
    // Covers a menu without an element, where m_popupSender is null, as well as an element that
    // has no view here.
    if (!element || !ElementView(element))
        return;
    // Cancel returns false and skips both the modified mark and OnChange.
    if (ShowElementSetup(*element, this, m_readOnly, this)) {
        Section().MarkModified();
        Changed();
        placeView(*element);
    }
}
