#pragma once

class QWidget;

/// Where FitWindowToScreen() puts a window.
enum class WindowPlace {
    Centred, ///< in the middle of the screen's work area
    Kept,    ///< where it is, moved only as far as it must to lie on the work area
};

/**
 * Makes the top-level `window` fit its screen's work area together with its frame: a window larger than the
 * area gets the area's size (its layout, with scroll areas for its pages, takes what it is given) and is placed
 * on the area whole. Does nothing for a widget that is no window or has no screen.
 */
void FitWindowToScreen(QWidget *window, WindowPlace place);
