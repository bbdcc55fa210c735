/*
 * Shows a section's elements as child widgets on a scrolled page and merges one record's values
 * into its texts. A load drops the old widgets, lets the model read the elements, may stretch
 * their boxes, builds a widget for each and then merges. Boxes and captions live in the elements;
 * PlaceItem carries them to the widgets, while painted items read their element again at each
 * paint through the SectionOutput that DrawToCanvas also uses. m_items and m_richShown are keyed
 * by element address, so both must be emptied before the model gives up its elements.
 */
#include "features/templates/ui/sections/tsectionviewer.h"

#include "features/templates/client/sections/sectionvalues.h"
#include "features/templates/client/sections/tsdgrid.h"
#include "features/templates/client/sections/tsdlistview.h"
#include "features/templates/client/sections/tsdrtftext.h"
#include "features/templates/client/sections/tsdtext.h"
#include "features/templates/ui/sections/sectionelementview.h"
#include "features/templates/ui/sections/sectionrichtext.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QIODevice>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTreeWidget>

using namespace SectionDesigner;

namespace {

// One inch is 2.54 cm, so at 96 pixels per inch a length of 2.54 cm comes out as 96 pixels.
constexpr double InchesPerCm = 0.3937007874;

/// One item of the viewer painted as the canvas output draws it, without the designer's outlines; a
/// clickable text takes its link style while the mouse is over it.
class ViewerItem final : public QWidget
{
public:
    // Both references are kept, so the viewer and the element must outlive the item. The element
    // is not const because hovering changes its state.
    ViewerItem(const TSectionViewer &viewer, TSDElement &element, QWidget *parent)
        : QWidget(parent), m_viewer(viewer), m_element(element)
    {
        setCursor(Qt::ArrowCursor);
        setAttribute(Qt::WA_TranslucentBackground);
    }

    // Gets false for a click and true for a double click. Qt sends a release after each press, so
    // a double click arrives here as false, true, false.
    std::function<void(bool doubleClick)> clicked;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        // A damaged item (a rich text that does not read) shows nothing; its print reports it.
        PaintElementInPlace(m_viewer.Output(), m_element, painter, rect());
    }
    void enterEvent(QEnterEvent *event) override
    {
        // Hovering restyles the element itself, so the item has to be painted again for the link
        // style to show.
        if (IsTextKind(m_element.kind()) && static_cast<TSDText &>(m_element).ClickEnabled()) {
            static_cast<TSDText &>(m_element).HoverEnter();
            setCursor(Qt::PointingHandCursor);
            update();
        }
        QWidget::enterEvent(event);
    }
    void leaveEvent(QEvent *event) override
    {
        // Asks whether the hover style is on, not whether the text is clickable, so the style also
        // goes away when clicking was turned off while the mouse was inside.
        if (IsTextKind(m_element.kind()) && static_cast<TSDText &>(m_element).Hovered()) {
            static_cast<TSDText &>(m_element).HoverLeave();
            setCursor(Qt::ArrowCursor);
            update();
        }
        QWidget::leaveEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Qt sends the release to the widget that was pressed, even when the mouse has left it.
        // The check on the rectangle lets the user drag off an item to call the click off.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && clicked)
            clicked(false);
    }
    void mouseDoubleClickEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && clicked)
            clicked(true);
    }

private:
    const TSectionViewer &m_viewer;
    TSDElement &m_element;
};

/// A list view's columns from its own field definitions: the shown fields' display names and widths.
void setListViewColumns(const TSDListView &listView, QTreeWidget &widget)
{
    if (!listView.Fields)
        return;
    QStringList names;
    QStringList widths;
    // The two lists run in parallel, one entry for each shown field; the widths come as text.
    listView.Fields->GetSelectedDisplayNamesAndWidthsForTableName(listView.Fields->SelectedTableName, names, widths);
    widget.setColumnCount(int(names.size()));
    widget.setHeaderLabels(names);
    for (int column = 0; column < widths.size(); ++column) {
        bool ok = false;
        // A width that is not a number, or is zero or negative, leaves the column at Qt's default:
        // "120" sets 120 pixels, "0" and "" change nothing.
        const int width = widths.at(column).toInt(&ok);
        if (ok && width > 0)
            widget.setColumnWidth(column, width);
    }
}

/// The merged plain text of a rich text drawn in the viewer's default font, top left, wrapped when it wraps.
QImage plainTextImage(const QString &text, const TSDRtfText &element, QSize size, const SectionModel &section)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Filling it with transparent lets whatever lies under
    // the rich text show between the letters.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font(section.DefaultFont().name);
    // Qt refuses a point size of zero or less, so 1 is the floor.
    font.setPointSize(std::max(1, section.DefaultFont().size));
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Without the wrap flag the text breaks at its own line ends alone, and what runs past the box
    // is cut off at the image's edge.
    const int flags = Qt::AlignLeft | Qt::AlignTop | (element.WordWrap ? Qt::TextWordWrap : 0);
    painter.drawText(QRect(QPoint(0, 0), size), flags, text);
    return image;
}

} // namespace

TSectionViewer::TSectionViewer(QWidget *parent) : TBaseSectionScrollBox(SectionModel::Role::Viewer, parent)
{
    // A stored picture of no format stays as an empty item, as every item of the design does.
    Section().ReadOnly = true;
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("ViewerPage"));
    m_page->setAutoFillBackground(false);
    setWidget(m_page);
    // The page keeps the size updatePageSize gives it. A resizable page would be fitted to the
    // viewport by the scroll area instead.
    setWidgetResizable(false);
    setFrameShape(QFrame::NoFrame);
    updatePageSize();
}

TSectionViewer::~TSectionViewer()
{
    // The items hold references to elements owned by the base class's section. That section is
    // destroyed before QScrollArea deletes its child widgets, so the items have to go here.
    Clear();
}

QSize TSectionViewer::ScreenSize() const
{
    // A size never set is invalid, which selects the primary screen. Without any screen the result
    // is invalid too, and stretchToScreen then leaves the design as it is.
    if (m_screenSize.isValid())
        return m_screenSize;
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->size() : QSize();
}

void TSectionViewer::Clear()
{
    // Widgets go before Section().Clear(), since they refer to the elements it removes.
    for (auto &[element, widget] : m_items)
        delete widget;
    m_items.clear();
    m_richShown.clear();
    Section().Clear();
    updatePageSize();
}

TSDElement *TSectionViewer::CreateElement(bool scaleIsCm, int kind, double left, double top, double width,
                                          double height, bool visible)
{
    // ctTextExt is refused as a request although it is what a text becomes below: callers ask for
    // ctText.
    if (kind < 0 || kind >= SectionKindCount || kind == ctTextExt)
        return nullptr;
    TSDElement &element = Section().AddElement(kind == ctText ? ctTextExt : TChildControl(kind));
    const double factor = scaleIsCm ? InchesPerCm : 1.0;
    const int ppiX = ScreenPixelsPerInchX();
    const int ppiY = ScreenPixelsPerInchY();
    // Positions are turned into whole screen pixels at once, so the element no longer knows which
    // unit it came in. For example 1.5 inches at 96 pixels per inch is stored as 144.
    element.Left = RoundHalfEven(left * factor * ppiX);
    element.Top = RoundHalfEven(top * factor * ppiY);
    // Both must be above -1; if just one is given, neither is used and the element keeps the size
    // it was created with.
    if (width > -1 && height > -1) {
        element.Width = RoundHalfEven(width * factor * ppiX);
        element.Height = RoundHalfEven(height * factor * ppiY);
    }
    // createItem shows the new widget itself, so the wanted visibility has to be applied after it
    // returns.
    createItem(element)->setVisible(visible);
    updatePageSize();
    return &element;
}

// Shared path of the loaders. `load` fills the section and may throw; `stretch` says whether this
// form of design may be scaled to the screen.
template <typename Load> void TSectionViewer::loadAndShow(Load load, bool stretch)
{
    for (auto &[element, widget] : m_items)
        delete widget;
    // A new element can land at the address of an old one. A stale entry would make rebuildItems
    // take it for one that already has its widget and skip it.
    m_items.clear();
    m_richShown.clear();
    try {
        load();
    } catch (...) {
        // What was read before the damage is shown.
        rebuildItems();
        // This path neither stretches nor merges: the items stand at their design size with their
        // texts as read, and the owner's callbacks are not called.
        throw;
    }
    // Scaling comes before the widgets are built, so they are placed from the final boxes.
    if (stretch)
        stretchToScreen();
    rebuildItems();
    DoMergeText();
}

void TSectionViewer::LoadFromStream(QIODevice &stream)
{
    // The form of the design is judged from its bytes, so the rest of the stream is read in one go
    // first.
    LoadFromBytes(stream.readAll());
}

void TSectionViewer::LoadFromBytes(const QByteArray &bytes)
{
    // Empty input counts as neither form and is not stretched.
    const bool textForm = !bytes.isEmpty() && !SectionModel::IsBinaryForm(bytes);
    // The base class has to be named here, or the method would call itself without end. Its own
    // arranging of layers finds no widgets yet, which is why rebuildItems arranges them again.
    loadAndShow([&] { TBaseSectionScrollBox::LoadFromBytes(bytes); }, textForm);
}

void TSectionViewer::Legacy_LoadFromStrings(const QStringList &lines)
{
    loadAndShow(
        [&] {
            Section().Legacy_LoadFromStrings(lines);
            // List order decides which item lies on top within a layer and the order of merging,
            // so it is settled before widgets exist.
            Section().SortByIndexNo();
        },
        true);
}

// Overwrites the elements' boxes and font sizes, so it must run once per load; a second run would
// scale what is already scaled.
void TSectionViewer::stretchToScreen()
{
    SectionModel &section = Section();
    const QSize screen = ScreenSize();
    if (!section.StretchContents || section.DesignScreenWidth <= 0 || section.DesignScreenHeight <= 0
        || !screen.isValid())
        return;
    // A 1024 by 768 design on a 1920 by 1080 screen gives sx 1.875 and sy 1.40625: Left 100
    // becomes 188 and Top 100 becomes 141.
    const double sx = double(screen.width()) / section.DesignScreenWidth;
    const double sy = double(screen.height()) / section.DesignScreenHeight;
    for (int index = 0; index < section.GetSDControlCount(); ++index) {
        TSDElement &element = *section.GetSDControls(index);
        if (IsTextKind(element.kind()) && screen.height() != section.DesignScreenHeight) {
            auto &text = static_cast<TSDText &>(element);
            if (text.StretchFont && screen.width() != screen.height()) {
                // The longer side of the screen picks the factor. With the sizes above a font of
                // 10 becomes 1.875 * 10 * 0.8 = 15. A square screen, or one as high as the design
                // screen, leaves the font alone.
                const double scale = screen.width() > screen.height() ? sx : sy;
                text.Font.size = RoundHalfEven(scale * text.Font.size * 0.8);
            }
        }
        element.Left = RoundHalfEven(sx * element.Left);
        element.Width = RoundHalfEven(sx * element.Width);
        element.Top = RoundHalfEven(sy * element.Top);
        element.Height = RoundHalfEven(sy * element.Height);
    }
}

void TSectionViewer::rebuildItems()
{
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        TSDElement &element = *Section().GetSDControls(index);
        // Elements that already have a widget keep it, so no element gets two.
        if (!m_items.count(&element))
            createItem(element);
    }
    updatePageSize();
    // New widgets pile up in list order whatever their kind, so the layers are put right once all
    // of them exist.
    ArrangeLayers();
}

QWidget *TSectionViewer::createItem(TSDElement &element)
{
    QWidget *widget = nullptr;
    // The callbacks are looked up at the moment of the click, so the owner may set or change them
    // after the items were built. The element is held by reference, which is sound because its
    // widget is deleted first.
    const auto fire = [this, &element](bool doubleClick) {
        const ItemEvent &event = doubleClick ? OnSSBCompDblClick : OnSSBCompClick;
        if (event)
            event(element);
    };
    if (element.kind() == ctListView) {
        auto *list = new QTreeWidget(m_page);
        list->setRootIsDecorated(false);
        list->setMouseTracking(true);
        list->setUniformRowHeights(true);
        setListViewColumns(static_cast<const TSDListView &>(element), *list);
        connect(list, &QTreeWidget::itemClicked, this, [fire] { fire(false); });
        connect(list, &QTreeWidget::itemDoubleClicked, this, [fire] { fire(true); });
        widget = list;
    } else if (element.kind() == ctGrid) {
        auto *grid = new QTableWidget(m_page);
        const auto &design = static_cast<const TSDGrid &>(element);
        grid->setColumnCount(int(design.ColumnWidths.size()));
        for (int column = 0; column < design.ColumnWidths.size(); ++column)
            grid->setColumnWidth(column, design.ColumnWidths.at(column));
        grid->verticalHeader()->setDefaultSectionSize(design.DefaultRowHeight);
        // A double click is an event for the owner here and must not open a cell editor.
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        connect(grid, &QTableWidget::cellClicked, this, [fire] { fire(false); });
        connect(grid, &QTableWidget::cellDoubleClicked, this, [fire] { fire(true); });
        widget = grid;
    } else {
        auto *item = new ViewerItem(*this, element, m_page);
        item->clicked = fire;
        widget = item;
    }
    // Has to be entered before PlaceItem, which finds the widget through this map.
    m_items[&element] = widget;
    PlaceItem(element);
    // A child added to a parent that is already on screen stays hidden until it is shown
    // explicitly.
    widget->show();
    return widget;
}

void TSectionViewer::PlaceItem(const TSDElement &element)
{
    QWidget *widget = ItemWidget(&element);
    if (!widget)
        return;
    // An element with a width or height of zero still gets a widget one pixel across.
    widget->setGeometry(element.Left, element.Top, std::max(1, element.Width), std::max(1, element.Height));
    widget->setToolTip(IsTextKind(element.kind())                    ? static_cast<const TSDText &>(element).Hint
                       : element.kind() == ctRtfText ? static_cast<const TSDRtfText &>(element).Hint
                                                       : QString());
    // A painted text is read out as shown; its description is the text as designed.
    if (IsTextKind(element.kind())) {
        const auto &text = static_cast<const TSDText &>(element);
        widget->setAccessibleName(text.Caption);
        widget->setAccessibleDescription(text.DesignText());
    } else if (element.kind() == ctRtfText) {
        // Empty until the first merge has filled m_richShown; DoMergeText places the item again
        // afterwards.
        widget->setAccessibleName(ShownText(element));
    }
}

void TSectionViewer::updatePageSize()
{
    int right = 0;
    int bottom = 0;
    for (int index = 0; index < Section().GetSDControlCount(); ++index) {
        const TSDElement &element = *Section().GetSDControls(index);
        // The page reaches to the farthest right and bottom edge but never below the viewport's
        // size. In a viewport of 800 by 600, an element at Left 700 with Width 200 makes the page
        // 900 wide. Hidden elements count as well.
        right = std::max(right, element.Left + element.Width);
        bottom = std::max(bottom, element.Top + element.Height);
    }
    m_page->resize(std::max(right, viewport()->width()), std::max(bottom, viewport()->height()));
}

// The owner is called in a fixed order: OnBeforeProcess, the grids and list views, then
// OnAfterProcess once the texts are merged. Grids and list views are therefore filled before any
// text is merged.
void TSectionViewer::DoMergeText()
{
    if (OnBeforeProcess)
        OnBeforeProcess();
    SectionModel &section = Section();
    for (int index = 0; index < section.GetSDControlCount(); ++index) {
        TSDElement &element = *section.GetSDControls(index);
        if (element.kind() == ctGrid && OnProcessGrid)
            if (auto *grid = qobject_cast<QTableWidget *>(ItemWidget(&element)))
                OnProcessGrid(static_cast<TSDGrid &>(element), *grid);
        if (element.kind() == ctListView && OnProcessListView)
            if (auto *list = qobject_cast<QTreeWidget *>(ItemWidget(&element)))
                OnProcessListView(static_cast<TSDListView &>(element), *list);
    }
    const SectionOutput output = Output();
    for (int index = 0; index < section.GetSDControlCount(); ++index) {
        TSDElement &element = *section.GetSDControls(index);
        if (IsTextKind(element.kind())) {
            // The caption shows the merge; the design stays in OriginalText for the next one.
            auto &text = static_cast<TSDText &>(element);
            // An OriginalText that is already filled is kept, because after a merge Caption holds
            // the last record's values and no longer the design.
            if (text.OriginalText.isEmpty())
                text.OriginalText = text.Caption;
            text.Caption = output.PlainMergeText(element);
        } else if (element.kind() == ctRtfText) {
            QString shown;
            // Caught for each element, so one unreadable rich text does not keep the others from
            // being merged.
            try {
                shown = SectionRichText::PlainMergeText(static_cast<const TSDRtfText &>(element), section);
            } catch (const std::exception &) {
                // A rich text that does not read shows nothing.
            }
            // Stored even when empty, so that the text of an earlier record does not stay on show.
            m_richShown[&element] = shown;
        }
        PlaceItem(element);
        // Placing a widget where it already is does not repaint it, so a changed text needs this.
        if (QWidget *widget = ItemWidget(&element))
            widget->update();
    }
    if (OnAfterProcess)
        OnAfterProcess();
}

SectionOutput TSectionViewer::Output() const
{
    SectionOutput output(Section());
    // Draws a rich text from its merged plain text, on screen and on the canvas alike. The
    // function captures this viewer, so an output must not be used after the viewer is gone.
    output.richTextPainter = [this](const TSDRtfText &element, QSize size) {
        return plainTextImage(ShownText(element), element, size, Section());
    };
    return output;
}

void TSectionViewer::DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset,
                                  double topOffset) const
{
    // Scroll bars count pixels while the offsets are in inches: scrolled by 48 pixels at 96 per
    // inch, 0.5 is added to the left offset.
    const double left = leftOffset + double(horizontalScrollBar()->value()) / ScreenPixelsPerInchX();
    const double top = topOffset + double(verticalScrollBar()->value()) / ScreenPixelsPerInchY();
    Output().DrawToCanvas(painter, pixPerInX, pixPerInY, left, top);
}

QString TSectionViewer::ShownText(const TSDElement &element) const
{
    if (IsTextKind(element.kind()))
        return static_cast<const TSDText &>(element).Caption;
    // Just rich texts are entered in this map, so shapes, pictures, grids and list views give an
    // empty string, as does a rich text not merged yet.
    const auto found = m_richShown.find(&element);
    return found == m_richShown.end() ? QString() : found->second;
}

QWidget *TSectionViewer::ItemWidget(const TSDElement *element) const
{
    const auto found = m_items.find(element);
    return found == m_items.end() ? nullptr : found->second;
}

TSDElement *TSectionViewer::ItemOf(const QWidget *widget) const
{
    for (const auto &[element, item] : m_items) {
        // The map is keyed by const pointers so that const methods can search it. createItem
        // entered the element from a non-const reference, so the cast gives back what was handed
        // in.
        if (item == widget)
            return const_cast<TSDElement *>(element);
    }
    return nullptr;
}

// Lets the base class's stacking reach this viewer's widgets; the base version returns none, and
// nothing would be raised.
QWidget *TSectionViewer::ElementWidget(const TSDElement &element) const
{
    return ItemWidget(&element);
}

void TSectionViewer::BringTextsToFront()
{
    // Whether or not the viewer sits in a window: rich texts, then texts, in list order.
    for (const TChildControl wanted : {ctRtfText, ctText}) {
        for (int index = 0; index < Section().GetSDControlCount(); ++index) {
            const TSDElement &element = *Section().GetSDControls(index);
            const bool match = wanted == ctText ? IsTextKind(element.kind()) : element.kind() == wanted;
            // Each raise goes above all siblings, so the last one raised ends on top: texts over
            // rich texts, and later elements over earlier ones.
            if (QWidget *widget = match ? ItemWidget(&element) : nullptr)
                widget->raise();
        }
    }
}
