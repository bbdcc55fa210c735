#pragma once

#include <QSize>

class QWidget;

/**
 * Resizes the top-level `window` to `wanted`, or to as much of it as the
 * free area of its screen holds beside the window's frame (never below the
 * window's least size), so that a window sized for a large screen keeps its
 * buttons on a small one.
 */
void ResizeWithinScreen(QWidget *window, const QSize &wanted);
