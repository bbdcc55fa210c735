#include "ui/contentscrollarea.h"

#include <QScreen>

namespace {

// What a screen keeps for the main window's menu, tool and status bars and a window's own frame and buttons
// (the height), and for a window's frame, margins and the tab frame around the page (the width).
constexpr QSize Reserved(80, 200);

} // namespace

ContentScrollArea::ContentScrollArea(QWidget *parent) : QScrollArea(parent)
{
    setWidgetResizable(true);
}

QSize ContentScrollArea::sizeHint() const
{
    const int frame = 2 * frameWidth();
    // QScrollArea caps its hint at a few dozen lines; the page's own hint is what it needs.
    return widget() ? widget()->sizeHint() + QSize(frame, frame) : QScrollArea::sizeHint();
}

QSize ContentScrollArea::minimumSizeHint() const
{
    const QSize least = QScrollArea::minimumSizeHint();
    const QScreen *display = screen();
    if (!widget() || !display)
        return least;
    const int frame = 2 * frameWidth();
    const QSize room = display->availableSize() - Reserved;
    return (widget()->minimumSizeHint() + QSize(frame, frame)).boundedTo(room).expandedTo(least);
}

ContentScrollArea *ScrollingBody(QWidget *page, QWidget *parent)
{
    auto *body = new ContentScrollArea(parent);
    body->setObjectName(QStringLiteral("sbBody"));
    body->setFrameShape(QFrame::NoFrame);
    body->setWidget(page);
    return body;
}
