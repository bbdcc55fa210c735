#pragma once

#include <QStringList>

class QFont;
class QPagedPaintDevice;

/// Writes `lines` as plain text in `font` down the pages of `device`; false when the device cannot be painted on.
bool PrintTextLines(QPagedPaintDevice &device, const QStringList &lines, const QFont &font);
