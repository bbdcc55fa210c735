#pragma once

class QPainter;

/// The check boxes drawn in grid cells that hold a mark instead of a check box widget.
namespace GridCheckDraw {

/**
 * A sunken box of `width` x `height` at (x, y): shadowed outer left and top
 * edges, white outer right and bottom, black inner left and top, shadowed
 * inner right and bottom, filled with the window colour (the shadow colour
 * when disabled). The painter's pen and brush are kept.
 */
void DrawGridCheckBox(QPainter &painter, int x, int y, bool enabled, int height, int width);
/// A black cross inside the box at (x, y): each diagonal three strokes a pixel apart, 3 pixels in from the corners.
void DrawGridCheckMark(QPainter &painter, int x, int y, int penWidth, int height, int width);

} // namespace GridCheckDraw
