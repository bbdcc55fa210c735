#pragma once

#include <QScrollArea>

/**
 * A scroll area that asks for the room its whole page needs: a window holding it
 * opens large enough to show the page without scrolling, and scrolls only when
 * the screen is smaller than the page.
 */
class ContentScrollArea final : public QScrollArea
{
public:
    explicit ContentScrollArea(QWidget *parent = nullptr);

    QSize sizeHint() const override;
    /// The page's least size as far as the screen has room for it beside the bars and buttons around a
    /// window, so that a window placed beside another keeps its page usable and still fits the screen.
    QSize minimumSizeHint() const override;
};

/**
 * The body of a window whose buttons stay below it: a frameless ContentScrollArea
 * holding `page`, so that the window can be smaller than its page (a small screen,
 * an MDI area) and only the body scrolls, never the buttons.
 */
ContentScrollArea *ScrollingBody(QWidget *page, QWidget *parent);
