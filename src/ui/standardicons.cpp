/*
 * Looks up a style's standard icon in a process-wide cache and asks the style for it on the first
 * request.
 */
#include "ui/standardicons.h"

#include <QApplication>
#include <QHash>
#include <QWidget>

namespace {

// The icons made so far, by style; a style's icons go with it.
QHash<const QStyle *, QHash<int, QIcon>> &madeIcons()
{
    static QHash<const QStyle *, QHash<int, QIcon>> icons;
    return icons;
}

} // namespace

QIcon StandardIcon(const QWidget *widget, QStyle::StandardPixmap pixmap)
{
    QStyle *style = widget ? widget->style() : QApplication::style();
    if (!style)
        return {};
    auto styleIcons = madeIcons().find(style);
    if (styleIcons == madeIcons().end()) {
        styleIcons = madeIcons().insert(style, {});
        // The cache is keyed by address, so entries must go with the style; a later style at the
        // same address would otherwise get the old icons.
        QObject::connect(style, &QObject::destroyed, [style] { madeIcons().remove(style); });
    }
    auto icon = styleIcons->constFind(int(pixmap));
    if (icon == styleIcons->constEnd())
        icon = styleIcons->insert(int(pixmap), style->standardIcon(pixmap));
    return *icon;
}
