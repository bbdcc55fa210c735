#include "ui/screenfitting.h"

#include <QScreen>
#include <QWidget>

namespace {

// The frame a window system adds (borders and a title bar) while the window has none yet to measure.
constexpr QSize UsualFrame(16, 40);

QSize frameOf(const QWidget *window)
{
    const QSize frame = window->frameGeometry().size() - window->size();
    return window->testAttribute(Qt::WA_WState_Created) && !frame.isEmpty() ? frame : UsualFrame;
}

} // namespace

void ResizeWithinScreen(QWidget *window, const QSize &wanted)
{
    QSize size = wanted;
    if (const QScreen *screen = window->screen())
        size = size.boundedTo(screen->availableGeometry().size() - frameOf(window));
    window->resize(size.expandedTo(window->minimumSize()));
}
