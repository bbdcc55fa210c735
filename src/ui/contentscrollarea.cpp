#include "ui/contentscrollarea.h"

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

ContentScrollArea *ScrollingBody(QWidget *page, QWidget *parent)
{
    auto *body = new ContentScrollArea(parent);
    body->setObjectName(QStringLiteral("sbBody"));
    body->setFrameShape(QFrame::NoFrame);
    body->setWidget(page);
    return body;
}
