/*
 * Moves the heights of the header and footer designs in and out of the margins of both pages. One
 * flag for each side remembers whether its height is in, so that it is not counted twice.
 */
#include "features/templates/ui/doceditor/templatemargins.h"

#include "features/templates/ui/doceditor/templatedesigns.h"

void TemplateMargins::Reset(const RtfCodec::PageLayout &page)
{
    m_template = m_document = page;
    m_headerAdded = m_footerAdded = false;
}

void TemplateMargins::AdjustHeader(bool add, const TemplateDesigns &designs)
{
    // The height is measured anew on each call, so it must be taken out with the same designs it
    // was added with, before others are loaded. The flag is set but not tested here; the callers
    // check it.
    const int change = add ? designs.HeaderTwips() : -designs.HeaderTwips();
    m_template.marginTop += change;
    m_document.marginTop += change;
    m_headerAdded = add;
}

void TemplateMargins::AdjustFooter(bool add, const TemplateDesigns &designs)
{
    const int change = add ? designs.FooterTwips() : -designs.FooterTwips();
    m_template.marginBottom += change;
    m_document.marginBottom += change;
    m_footerAdded = add;
}

void TemplateMargins::RemoveAdded(const TemplateDesigns &designs)
{
    if (m_headerAdded)
        AdjustHeader(false, designs);
    if (m_footerAdded)
        AdjustFooter(false, designs);
}

void TemplateMargins::AddTicked(const TemplateDesigns &designs, bool headerTicked, bool footerTicked)
{
    if (headerTicked && !m_headerAdded)
        AdjustHeader(true, designs);
    if (footerTicked && !m_footerAdded)
        AdjustFooter(true, designs);
}
