#include "ui/windowplacement.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

/// `start` moved as little as possible so that [start, start + length) lies in [low, high); `low` when it cannot.
int keptInside(int start, int length, int low, int high)
{
    return std::max(low, std::min(start, high - length));
}

} // namespace

void FitWindowToScreen(QWidget *window, WindowPlace place)
{
    if (!window || !window->isWindow())
        return;
    const QScreen *screen = window->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // The frame is the window system's; it is known once the window has its native window.
    const QMargins frame = window->windowHandle() ? window->windowHandle()->frameMargins() : QMargins();
    const QSize room = area.size().shrunkBy(frame);
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    QRect outer(window->frameGeometry().topLeft(), size.grownBy(frame));
    if (place == WindowPlace::Centred)
        outer.moveCenter(area.center());
    outer.moveLeft(keptInside(outer.left(), outer.width(), area.left(), area.left() + area.width()));
    outer.moveTop(keptInside(outer.top(), outer.height(), area.top(), area.top() + area.height()));
    if (size != window->size())
        window->resize(size);
    if (outer.topLeft() != window->frameGeometry().topLeft())
        window->move(outer.topLeft());
}
