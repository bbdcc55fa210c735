/*
 * Aligns and spaces the selected elements by writing their Left and Top. The edge and center
 * commands hand alignEach a small function that measures each other element against the first one
 * selected, while the spacing commands go through spaceEqually, which orders the elements by
 * position instead. Both end by marking the section modified and calling Changed().
 */
#include "features/templates/ui/sections/tsectiondesigner.h"

#include "features/templates/ui/sections/tfmcompalign.h"

#include <algorithm>

using namespace SectionDesigner;

// --- alignment ---------------------------------------------------------------------------------------

template <typename Move> void TSectionDesigner::alignEach(int needed, Move move)
{
    // The size check also guards front() below, so needed has to be at least 1.
    if (m_readOnly || int(m_selection.size()) < needed)
        return;
    const TSDElement &anchor = *m_selection.front();
    for (std::size_t index = 1; index < m_selection.size(); ++index)
        move(*m_selection[index], anchor);
    Section().MarkModified();
    Changed();
}

void TSectionDesigner::CompAlignLeftEdges()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left; });
}

void TSectionDesigner::CompAlignTops()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top; });
}

void TSectionDesigner::CompAlignRightEdges()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left + a.Width - e.Width; });
}

void TSectionDesigner::CompAlignBottoms()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top + a.Height - e.Height; });
}

void TSectionDesigner::CompAlignHorizCenters()
{
    // Each half is an integer division: an anchor at 10 with width 101 and an element of width 40
    // give 10 + 50 - 20 = 40.
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Left = a.Left + a.Width / 2 - e.Width / 2; });
}

void TSectionDesigner::CompAlignVertCenters()
{
    alignEach(2, [](TSDElement &e, const TSDElement &a) { e.Top = a.Top + a.Height / 2 - e.Height / 2; });
}

void TSectionDesigner::spaceEqually(bool horizontal)
{
    const int count = int(m_selection.size());
    if (m_readOnly || count < 3)
        return;
    const auto edge = [horizontal](TSDElement *e) -> int & { return horizontal ? e->Left : e->Top; };
    // Sorting a copy keeps the selection's own order, and with it the alignment anchor.
    std::vector<TSDElement *> order = m_selection;
    std::stable_sort(order.begin(), order.end(), [&edge](TSDElement *a, TSDElement *b) { return edge(a) < edge(b); });
    const int first = edge(order.front());
    // The two outermost edges stay put: Lefts 0, 20, 35 and 100 give a step of 33.33 and move the
    // middle ones to 33 and 67. Left or top edges end up evenly spaced, not the gaps between
    // elements.
    const double step = double(edge(order.back()) - first) / (count - 1);
    for (int k = 1; k < count - 1; ++k)
        edge(order[k]) = RoundHalfEven(first + k * step);
    Section().MarkModified();
    Changed();
}

void TSectionDesigner::CompAlignSpaceHoriz()
{
    spaceEqually(true);
}

void TSectionDesigner::CompAlignSpaceVert()
{
    spaceEqually(false);
}

void TSectionDesigner::ShowAlignPalette()
{
    if (!m_readOnly)
        m_palette->show();
}
