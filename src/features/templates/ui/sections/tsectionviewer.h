#pragma once

#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/ui/tbasesectionscrollbox.h"

#include <QSize>
#include <QStringList>

#include <functional>
#include <map>

class QIODevice;
class QPainter;
class QTableWidget;
class QTreeWidget;
class TSDGrid;
class TSDListView;

/**
 * A designed section shown at run time with the data of one record: texts show their merged values,
 * grids and list views are filled by the owner, and every item answers a click. Nothing is selected,
 * moved or sized. A design in the text form may be stretched to the screen (StretchContents): every
 * box scales by the screen's size over the design screen's, and a text whose StretchFont is set gets
 * its font scaled too. The binary form is shown as designed.
 */
class TSectionViewer : public TBaseSectionScrollBox
{
    Q_OBJECT

public:
    explicit TSectionViewer(QWidget *parent = nullptr);
    ~TSectionViewer() override;

    using ItemEvent = std::function<void(TSDElement &item)>;
    /// An item was clicked or double-clicked; the item is handed over.
    ItemEvent OnSSBCompClick;
    ItemEvent OnSSBCompDblClick;
    /// DoMergeText asks the owner to fill each grid and list view, in element order.
    std::function<void(TSDGrid &grid, QTableWidget &widget)> OnProcessGrid;
    std::function<void(TSDListView &listView, QTreeWidget &widget)> OnProcessListView;
    std::function<void()> OnBeforeProcess;
    std::function<void()> OnAfterProcess;

    /// The screen a stretched design scales to; the primary screen's size unless set.
    QSize ScreenSize() const;
    void SetScreenSize(QSize size) { m_screenSize = size; }

    /// Removes every item.
    void Clear();
    /// An item of a kind (0 to 7; none for 6, whose texts the loaders make as extended texts) at the end
    /// of the element list. Inches, or centimeters when `scaleIsCm`; with a width and height above -1
    /// the whole box is set, else only the position.
    TSDElement *CreateElement(bool scaleIsCm, int kind, double left, double top, double width, double height,
                              bool visible);

    /// Either saved form, then DoMergeText. A read error goes on to the caller with the items read before
    /// it shown; the text form is stretched when StretchContents is set.
    void LoadFromStream(QIODevice &stream);
    void LoadFromBytes(const QByteArray &bytes);
    void Legacy_LoadFromStrings(const QStringList &lines);

    /// Fills grids and list views through the owner, then shows each text and rich text merged afresh
    /// from its design, so that a refresh after the record changed shows the new values.
    void DoMergeText();

    /// Shapes and pictures, grids, list views, rich texts, then texts; the scroll position is added.
    void DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset, double topOffset) const;
    SectionOutput Output() const;

    /// The widget that shows an item; none for an element the viewer does not hold.
    QWidget *ItemWidget(const TSDElement *element) const;
    /// Puts an element's item where the design has it and gives it the texts it shows and reads out.
    void PlaceItem(const TSDElement &element);
    /// The item a widget shows; none for any other widget.
    TSDElement *ItemOf(const QWidget *widget) const;
    /// The merged text an item shows: a text's caption, a rich text's plain merged text.
    QString ShownText(const TSDElement &element) const;

    void BringTextsToFront() override;

protected:
    QWidget *ElementWidget(const TSDElement &element) const override;

private:
    template <typename Load> void loadAndShow(Load load, bool stretch);
    void stretchToScreen();
    void rebuildItems();
    QWidget *createItem(TSDElement &element);
    void updatePageSize();

    QWidget *m_page = nullptr;
    std::map<const TSDElement *, QWidget *> m_items;
    /// Rich texts show their merged plain text, their design kept apart.
    std::map<const TSDElement *, QString> m_richShown;
    QSize m_screenSize;
};
