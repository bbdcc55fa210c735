#pragma once

#include <QDir>
#include <QWidget>

/// With KV_SCREENSHOT_DIR set, saves `widget` as <name>.png there (how the docs' pictures are made).
inline void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("KV_SCREENSHOT_DIR");
    if (folder.isEmpty() || !widget)
        return;
    QDir().mkpath(folder);
    widget->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
}
