#pragma once

#include <QImage>
#include <QSize>

class TSDRtfText;

/// A rich text's RTF laid out at its width (wrapped when it wraps) and drawn onto a transparent image of
/// `size`; an empty one draws nothing, a damaged one throws as the RTF reader does.
QImage PaintSectionRichText(const TSDRtfText &element, QSize size);
