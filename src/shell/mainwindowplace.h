#pragma once

#include <QRect>
#include <QSize>

class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QWidget;
class TKSEnvironment;

struct MainFrameLayout
{
    int rightPanelLeft = 0;
    int rightPanelWidth = 0;
    int statusBarTop = 0;
    int statusBarHeight = 0;
    QSize client;
};

/// Where MakeRoomFor() puts a new record window and how large the client area must become.
struct RoomPlacement
{
    QRect form;
    QSize client;
};

/**
 * The placing rule of a new record window (`form`, its frame geometry in the
 * client area) when another, not maximized, window is active: centred in the
 * free area left of the right panel and above the status bar when it fits
 * there, else at the left or top edge; the client area grows to show it.
 */
RoomPlacement PlaceNewRecordWindow(const QRect &form, const MainFrameLayout &frame);

/// Where the main window and the record windows of its work area are placed.
class MainWindowPlace
{
public:
    MainWindowPlace(QMainWindow *window, QMdiArea *area, QWidget *rightBorder)
        : m_window(window)
        , m_area(area)
        , m_rightBorder(rightBorder)
    {
    }

    MainFrameLayout FrameLayout() const;
    /// A record window larger than the work area is made as small as it allows and kept inside.
    void FitIntoMdiArea(QMdiSubWindow *window) const;
    /// Places a new record window by PlaceNewRecordWindow when another, not maximized, window is active.
    void MakeRoomFor(QWidget *form);
    /**
     * Puts the main window where the logged-in user last left it; the first
     * time, maximized on the work area of its screen.
     */
    void Restore(const TKSEnvironment *environment);
    /// Keeps the main window's place for the logged-in user.
    void Save(const TKSEnvironment *environment);

private:
    QMainWindow *m_window;
    QMdiArea *m_area;
    QWidget *m_rightBorder;
};
