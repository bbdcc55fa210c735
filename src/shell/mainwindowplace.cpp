/*
 * Works out where the main window and its record windows go. PlaceNewRecordWindow does the
 * arithmetic on plain rectangles; FrameLayout measures the frame for it, and MakeRoomFor applies
 * the answer to the real windows. FitIntoMdiArea goes the other way and shrinks a record window to
 * the area it has. Restore and Save keep the main window's own place in the registry under the
 * environment's key, and log a failure instead of passing it on.
 */
#include "shell/mainwindowplace.h"

#include "data/debuglog.h"
#include "platform/exception.h"
#include "platform/registry.h"
#include "ui/formstatereg.h"
#include "ui/kspenviron.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

// Centres the form in the free space, or puts it at 0 where it does not fit, then enlarges the
// client area if needed. The client size never shrinks. The form keeps its size.
RoomPlacement PlaceNewRecordWindow(const QRect &form, const MainFrameLayout &frame)
{
    RoomPlacement placement{form, frame.client};
    QRect &f = placement.form;
    // The form's present left edge counts towards the fit. With the panel at 1000, a form at 0 of
    // width 600 goes to (1000 - 600) / 2 - 1 = 199, while one of width 1200 goes to 0.
    if (form.left() + form.width() < frame.rightPanelLeft)
        f.moveLeft((frame.rightPanelLeft - form.width()) / 2 - 1);
    else
        f.moveLeft(0);
    if (form.top() + form.height() + frame.statusBarHeight + 1 < frame.statusBarTop)
        f.moveTop((frame.statusBarTop - form.height() - 1) / 2 - 1);
    else
        f.moveTop(0);

    // Measured from the new position: a form of width 1200 at 0 with a panel of 30 needs 1235, so
    // a client width of 1030 grows to 1235.
    const int neededWidth = f.left() + f.width() + frame.rightPanelWidth + 5;
    if (neededWidth > placement.client.width())
        placement.client.setWidth(neededWidth);
    const int neededHeight = f.top() + f.height() + frame.statusBarHeight + 5;
    if (neededHeight > placement.client.height())
        placement.client.setHeight(neededHeight);
    return placement;
}

MainFrameLayout MainWindowPlace::FrameLayout() const
{
    // Vertical measures leave out the menu bar: with a menu of 30, a status bar at 730 is reported
    // at 700. A hidden menu takes no height.
    const int top = m_window->menuBar()->isVisible() ? m_window->menuBar()->height() : 0;
    MainFrameLayout frame;
    frame.rightPanelLeft = m_rightBorder->mapTo(m_window, QPoint(0, 0)).x();
    frame.rightPanelWidth = m_rightBorder->width();
    frame.statusBarTop = m_window->statusBar()->y() - top;
    frame.statusBarHeight = m_window->statusBar()->height();
    frame.client = QSize(m_window->width(), m_window->height() - top);
    return frame;
}

void MainWindowPlace::FitIntoMdiArea(QMdiSubWindow *window) const
{
    if (window->isMaximized() || window->isMinimized())
        return;
    const QSize area = m_area->viewport()->size();
    // An area without a size gives nothing to fit into, and going on would squeeze the window to
    // its minimum.
    if (area.isEmpty())
        return;
    // A record window larger than the area is made as small as it allows, then kept inside from the top left,
    // so that its own buttons stay in reach.
    QRect place = window->geometry();
    const QSize minimum = window->minimumSizeHint().expandedTo(window->minimumSize());
    // The minimum wins over the area: in an area 800 wide, a window of 1000 with a minimum of 900
    // becomes 900.
    place.setWidth(std::max(std::min(place.width(), area.width()), minimum.width()));
    place.setHeight(std::max(std::min(place.height(), area.height()), minimum.height()));
    // The outer max handles a window still too wide: 800 - 900 = -100 becomes 0, so it runs over
    // at the right and its left edge stays visible.
    place.moveLeft(std::max(0, std::min(place.left(), area.width() - place.width())));
    place.moveTop(std::max(0, std::min(place.top(), area.height() - place.height())));
    if (place != window->geometry())
        window->setGeometry(place);
}

void MainWindowPlace::Restore(const TKSEnvironment *environment)
{
    // Without an environment the key is empty, which leads to the first-time placement below. So
    // does a saved place that fails to load.
    const QString key = environment ? environment->GetMAINFORMREGKEY() : QString();
    try {
        if (!key.isEmpty() && Registry::keyExists(HKEY_CURRENT_USER, key)) {
            TFormStateReg place(m_window);
            place.SetRegPath(key);
            place.LoadState();
            return;
        }
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: saved place: ") + error.message());
    }
    // The first time, the window takes the screen's work area, and opens maximized on it.
    if (const QScreen *target = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen())
        m_window->setGeometry(target->availableGeometry());
    // Added to the present state, so other state flags are kept.
    m_window->setWindowState(m_window->windowState() | Qt::WindowMaximized);
}

void MainWindowPlace::Save(const TKSEnvironment *environment)
{
    // Nothing is saved without a logged-in user, or while the window is hidden.
    if (!environment || environment->LoginName().isEmpty() || !m_window->isVisible())
        return;
    try {
        TFormStateReg place(m_window);
        place.SetRegPath(environment->GetMAINFORMREGKEY());
        place.SaveState();
    } catch (const Exception &error) {
        DebugLog().Add(QStringLiteral("Main window: saving its place: ") + error.message());
    }
}

void MainWindowPlace::MakeRoomFor(QWidget *form)
{
    QWidget *window = form;
    // Inside the area it is the surrounding frame that is moved and measured, not the form within
    // it.
    if (auto *sub = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
        window = sub;
    // The window active before this one decides; a maximized one leaves no room to arrange.
    QMdiSubWindow *active = m_area->currentSubWindow();
    // The new window may already be the current one. The history lists the latest activation last,
    // so walking it backwards finds the visible window used just before.
    if (active == window) {
        active = nullptr;
        const QList<QMdiSubWindow *> history = m_area->subWindowList(QMdiArea::ActivationHistoryOrder);
        for (auto it = history.crbegin(); it != history.crend(); ++it) {
            if (*it != window && (*it)->isVisible()) {
                active = *it;
                break;
            }
        }
    }
    // With no other visible window there is nothing to arrange against, and the new one stays
    // where it is.
    if (!active || active->isMaximized())
        return;

    const MainFrameLayout frame = FrameLayout();
    const RoomPlacement placement = PlaceNewRecordWindow(window->geometry(), frame);
    window->setGeometry(placement.form);
    // The window grows by the difference, so the menu bar's height, which the client size leaves
    // out, is kept: a client width going from 1030 to 1235 widens the window by 205.
    if (placement.client != frame.client)
        m_window->resize(m_window->width() + placement.client.width() - frame.client.width(),
                         m_window->height() + placement.client.height() - frame.client.height());
}
