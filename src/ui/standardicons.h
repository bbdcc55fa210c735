#pragma once

#include <QIcon>
#include <QStyle>

class QWidget;

/**
 * The style's standard icon for `widget` (the application's style without
 * one), made once per style and pixmap: each further window of the process
 * shares the icon instead of reading its image files again. User-interface
 * thread.
 */
QIcon StandardIcon(const QWidget *widget, QStyle::StandardPixmap pixmap);
