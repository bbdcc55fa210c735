#pragma once

#include "features/templates/client/sections/pagealign.h"
#include "features/templates/client/sections/sectionoutput.h"
#include "features/templates/ui/sections/tcontrolsizer.h"
#include "features/templates/ui/sections/tsectionruler.h"
#include "features/templates/ui/tbasesectionscrollbox.h"

#include <QPointer>
#include <QStringList>

#include <map>

class DocumentWriter;
class QMenu;
class QAction;
class SectionTarget;
class TfmCompAlign;
class SectionGuideOverlay;

/**
 * The editor of one page section: a white scrolling page on which each element is a child widget.
 * Elements are added, selected (click, Ctrl+click, Up and Down arrows), dragged (never past the
 * section's left or top edge), resized by their sizers while alone in the selection, aligned and
 * spaced, restacked and deleted; the pop-up menu of an element offers "Send To Front", "Send To Back",
 * "Properties" and "Delete". A read-only designer changes nothing and selects nothing.
 *
 * An element's Left and Top are pixels relative to the visible area, as the section keeps them: its
 * design position adds the scroll positions. Scrolling shifts every element's Left and Top, so that
 * design positions stay. The designer draws its section onto a painter, a report page or render
 * engine, a document writer and a word-processor header or footer (SectionOutput).
 */
class TSectionDesigner : public TBaseSectionScrollBox, private SizerHost
{
    Q_OBJECT

public:
    explicit TSectionDesigner(QWidget *parent = nullptr);
    ~TSectionDesigner() override;

    double PageWidthInch() const { return m_pageWidthInch; }
    void SetPageWidthInch(double inches);
    double MaxWidthInch() const { return m_maxWidthInch; }
    void SetMaxWidthInch(double inches);
    double MaxHeightInch() const { return m_maxHeightInch; }
    void SetMaxHeightInch(double inches);
    bool AutoCalcMaxWidth() const { return m_autoCalcMaxWidth; }
    void SetAutoCalcMaxWidth(bool on);
    bool AutoCalcMaxHeight() const { return m_autoCalcMaxHeight; }
    void SetAutoCalcMaxHeight(bool on);
    /// The scroll ranges the maximum sizes give (Round(ppi x inches) + 8), 0 without a maximum.
    int HorzScrollRange() const;
    int VertScrollRange() const;
    TScaleType ScaleType() const { return m_scaleType; }
    void SetScaleType(TScaleType type);
    TSectionRuler *HorzRuler() const { return m_horzRuler; }
    void SetHorzRuler(TSectionRuler *ruler);
    TSectionRuler *VertRuler() const { return m_vertRuler; }
    void SetVertRuler(TSectionRuler *ruler);
    bool ReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly);
    bool GridNamesReadOnly = false;
    QStringList ImageFieldNames;

    /// Adds an element of a kind at (left, top) with its size in the unit (a width or height of -1 keeps
    /// the element's own size), selects it alone and answers it; none for a kind outside the eight.
    TSDElement *AddControl(TScaleType scale, int kind, double left, double top, double width, double height);
    void DeleteSelectedCtrls();
    void Clear();
    void SelectAllCtrls();
    void DeselectAllCtrls();
    void RealignSizers();
    void RealignRulers();
    void RealignToPage(double pageWidthInch);
    bool IsEmpty() const { return Section().GetSDControlCount() == 0; }
    bool TextExist(const QString &text) const;
    /// Plain and extended texts.
    int GetTextCount() const;
    int GetRtfTextCount() const { return Section().CountControlsOfKind(ctRtfText); }
    int GetShapeCount() const { return Section().CountControlsOfKind(ctShape); }
    int GetGridCount() const { return Section().CountControlsOfKind(ctGrid); }
    int GetListViewCount() const { return Section().CountControlsOfKind(ctListView); }
    int GetGraphicCount() const { return Section().CountControlsOfKind(ctGraphic); }
    /// The text of a text or rich-text element as designed, or merged; empty for the other kinds.
    QString GetSDControlPlainText(int index) const;
    QString GetSDControlPlainMergeText(int index) const;
    /// Loads a design file without telling of changes while it is rebuilt.
    void LoadFromFile1(const QString &fileName);
    /// Deletes the selection once the events under way are handled: an element asks for it so.
    void RequestDeleteSelected();
    /// The component text of every element onto the clipboard.
    void SendComponentsToClipboard();

    const std::vector<TSDElement *> &Selection() const { return m_selection; }
    bool IsSelected(const TSDElement *element) const;
    void AddToSelection(TSDElement *element);
    void ToggleSelection(TSDElement *element);
    /// The widget that shows an element in the page; none for an element the designer does not hold.
    QWidget *ElementView(const TSDElement *element) const;
    /// The element a widget of the page shows; none for any other widget.
    TSDElement *ElementOf(const QWidget *widget) const;
    /// The page that scrolls under the viewport and holds the element widgets and sizers.
    QWidget *Page() const { return m_page; }
    const TSizerList &Sizers() const { return m_sizers; }

    void CompAlignLeftEdges();
    void CompAlignTops();
    void CompAlignRightEdges();
    void CompAlignBottoms();
    void CompAlignHorizCenters();
    void CompAlignVertCenters();
    void CompAlignSpaceHoriz();
    void CompAlignSpaceVert();
    void ShowAlignPalette();
    TfmCompAlign *AlignPalette() const { return m_palette; }

    QMenu *PopupMenu() const { return m_popup; }
    /// Prepares the pop-up menu for an element as it opens over it (enables items, selects the element).
    void PopupMenuPopup(TSDElement *element);
    void SendToFrontClick();
    void SendToBackClick();
    /// Opens the element's set-up dialog (read-only in a read-only designer); Changed() when confirmed.
    void ShowElementProperties(TSDElement *element);
    /// The set-up dialog of the pop-up menu's element.
    void PropertiesClick();

    /// Called after every change made through the designer: maximum sizes, OnChange, page alignment,
    /// sizers and rulers.
    virtual void Changed();
    void ArrangeLayers() override;

    /// The outputs, each with the scroll position added to the offsets (inches; points for a word processor).
    SectionOutput Output() const;
    void DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset, double topOffset) const;
    /// A report page: the page width becomes the target's width while the elements are drawn, and is
    /// given back afterwards, also when an element's output fails.
    void DrawToRPPRep(SectionTarget &target, double leftOffset, double topOffset);
    void DrawToEng(SectionTarget &target, double leftOffset, double topOffset) const;
    void DrawToGTEng(DocumentWriter &writer, double leftOffset, double topOffset, bool textFormat) const;
    void DrawToWord(WordSink &sink, double leftOffset, double topOffset) const;
    SectionOutput::RichTextPainter RichTextPainter;

    /// Rebuilds the element widgets after the section changed under the designer (a load).
    void SyncElementViews();

signals:
    /// The design changed through the designer (not while read-only).
    void OnChange(TSectionDesigner *designer);

protected:
    QWidget *ElementWidget(const TSDElement &element) const override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // SizerHost
    int SelectedCount() const override { return int(m_selection.size()); }
    void ShowResizeGuides(const QRect &rect) override;
    void EndResize(QWidget *element, const QRect &rect, bool apply) override;

    QWidget *createView(TSDElement &element);
    void placeView(const TSDElement &element);
    void placeViews();
    void removeFromSelection(TSDElement *element);
    void elementMouseDown(TSDElement *element, QMouseEvent *event);
    void elementMouseMove(QMouseEvent *event);
    void elementMouseUp(QMouseEvent *event);
    void clampDragPosition(int &x, int &y) const;
    void moveSelection(int dx, int dy);
    void showSelectionGuides(int dx, int dy);
    void hideGuides();
    void selectNeighbour(bool previous);
    void scrollIntoView(const TSDElement *element);
    void calcMaxWidth();
    void calcMaxHeight();
    void updatePageSize();
    /// The dashed silver lines at the maximum width and height, where they fall in the visible area.
    void showMaxSizeBorder();
    template <typename Move> void alignEach(int needed, Move move);
    void spaceEqually(bool horizontal);

    QWidget *m_page = nullptr;
    SectionGuideOverlay *m_overlay = nullptr;
    std::map<const TSDElement *, QWidget *> m_views;
    std::vector<TSDElement *> m_selection;
    TSizerList m_sizers{*this};
    QMenu *m_popup = nullptr;
    QAction *m_sendToFront = nullptr;
    QAction *m_sendToBack = nullptr;
    QAction *m_properties = nullptr;
    QAction *m_delete = nullptr;
    TSDElement *m_popupSender = nullptr;
    TfmCompAlign *m_palette = nullptr;
    QPointer<TSectionRuler> m_horzRuler;
    QPointer<TSectionRuler> m_vertRuler;
    double m_pageWidthInch = 7.25;
    double m_maxWidthInch = 0;
    double m_maxHeightInch = 0;
    bool m_autoCalcMaxWidth = false;
    bool m_autoCalcMaxHeight = false;
    TScaleType m_scaleType = TScaleType::stInches;
    bool m_readOnly = false;
    bool m_dragging = false;
    bool m_initializing = false;
    QPoint m_old;
    int m_scrollX = 0;
    int m_scrollY = 0;
};
