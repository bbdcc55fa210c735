#pragma once

#include <QWidget>

class QPainter;
class QRect;
class SectionOutput;
class TSDElement;
class TSectionDesigner;

/// Paints `element` into a widget of its own size as `output` draws it; a progress bar is its live bar at
/// the percent it was created with. False when the element's output fails (a rich text that does not read).
bool PaintElementInPlace(const SectionOutput &output, const TSDElement &element, QPainter &painter, const QRect &box);

/// The widget that shows one element of a designer's section, painted as the section's canvas output
/// draws it; an element that shows nothing yet (an empty text or picture) is outlined. A picture's merge
/// field and a grid's or list view's table are written over it, a progress bar is its live bar. A
/// clickable text takes its link style while the mouse is over it.
class SectionElementView : public QWidget
{
    Q_OBJECT

public:
    SectionElementView(const TSectionDesigner &designer, TSDElement &element, QWidget *parent);

    const TSDElement &Element() const { return m_element; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    bool showsNothing() const;
    /// What the designer adds over the element's output: a picture's merge field, a placeholder's table.
    void paintOverlay(QPainter &painter);
    void paintEmptyGrid(QPainter &painter);
    QString framedName(const QString &name) const;

    const TSectionDesigner &m_designer;
    TSDElement &m_element;
};

/// A transparent layer over the designer's visible area that draws the dotted guides of a drag or resize.
class SectionGuideOverlay : public QWidget
{
    Q_OBJECT

public:
    explicit SectionGuideOverlay(QWidget *parent);

    /// The guides of a rectangle in the visible area's coordinates; a null rectangle hides them.
    void SetGuides(const QRect &rect);
    QRect Guides() const { return m_guides; }
    /// The maximum width's line at x and the maximum height's at y (visible coordinates); 0 for none.
    void SetMaxSizeBorder(int x, int y);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect m_guides;
    int m_maxX = 0;
    int m_maxY = 0;
};
