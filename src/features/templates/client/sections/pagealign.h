#pragma once

#include "features/templates/client/sections/tsdelement.h"

/// Where an element stands across the page (the element's PageAlign).
enum TPageAlign : int { paNone = 0, paLeft = 1, paCenter = 2, paRight = 3 };

/// The unit of the rulers and of the elements' set-up dialogs.
enum class TScaleType { stInches, stCentimeters };

namespace SectionDesigner {

constexpr double CentimetersPerInch = 2.54;

/**
 * Moves an element across a page `pageWidthInch` wide by its page alignment; its top and size stay.
 * `scrollX` is the horizontal scroll position of the designer showing it (0 elsewhere): its Left is
 * then relative to the visible area.
 */
void RealignToPage(TSDElement &element, double pageWidthInch, int scrollX);

} // namespace SectionDesigner
