/*
 * Sets an element's Left from its page alignment in screen pixels; paNone leaves it unchanged.
 */
#include "features/templates/client/sections/pagealign.h"

namespace SectionDesigner {

void RealignToPage(TSDElement &element, double pageWidthInch, int scrollX)
{
    const double pagePixels = pageWidthInch * ScreenPixelsPerInchX();
    switch (element.PageAlign) {
    case paLeft:
        element.Left = -scrollX;
        break;
    case paCenter:
        // Halves go to the even pixel: 816 pixels and a width of 101 give 357.5, so 358.
        element.Left = RoundHalfEven((pagePixels - element.Width) / 2) - scrollX;
        break;
    case paRight:
        element.Left = RoundHalfEven(pagePixels - scrollX) - element.Width;
        break;
    default:
        break;
    }
}

} // namespace SectionDesigner
