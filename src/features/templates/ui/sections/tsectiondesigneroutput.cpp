/*
 * Draws the section onto its outputs through a SectionOutput made afresh for each call. Left and
 * Top have the scroll position taken off, so each drawing method adds it back to the offsets,
 * converted from screen pixels; otherwise the output would shift with the scroll bars.
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "render/reportpagesection.h"

using namespace SectionDesigner;

// --- output ------------------------------------------------------------------------------------------

SectionOutput TSectionDesigner::Output() const
{
    SectionOutput output(Section());
    output.richTextPainter = RichTextPainter;
    return output;
}

void TSectionDesigner::DrawToCanvas(QPainter &painter, int pixPerInX, int pixPerInY, double leftOffset,
                                    double topOffset) const
{
    // The casts avoid an integer division: 48 pixels scrolled at 96 pixels per inch add 0.5 inch.
    Output().DrawToCanvas(painter, pixPerInX, pixPerInY, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                          topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
}

void TSectionDesigner::DrawToRPPRep(SectionTarget &target, double leftOffset, double topOffset)
{
    const double saved = m_pageWidthInch;
    // The width has to be set before the drawing starts, and both ways out below put the saved one
    // back.
    SetPageWidthInch(target.SectionWidth());
    try {
        Output().DrawToReportPage(target, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                                  topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
    } catch (...) {
        SetPageWidthInch(saved);
        throw;
    }
    SetPageWidthInch(saved);
}

void TSectionDesigner::DrawToEng(SectionTarget &target, double leftOffset, double topOffset) const
{
    Output().DrawToEngine(target, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                          topOffset + double(m_scrollY) / ScreenPixelsPerInchY());
}

void TSectionDesigner::DrawToGTEng(DocumentWriter &writer, double leftOffset, double topOffset, bool textFormat) const
{
    Output().DrawToDocument(writer, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX(),
                            topOffset + double(m_scrollY) / ScreenPixelsPerInchY(), textFormat);
}

void TSectionDesigner::DrawToWord(WordSink &sink, double leftOffset, double topOffset) const
{
    // These offsets are in points, 72 to the inch, so 48 pixels scrolled at 96 per inch add 36.
    Output().DrawToWord(sink, leftOffset + double(m_scrollX) / ScreenPixelsPerInchX() * 72.0,
                        topOffset + double(m_scrollY) / ScreenPixelsPerInchY() * 72.0);
}
