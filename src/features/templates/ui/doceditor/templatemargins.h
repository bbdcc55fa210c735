#pragma once

#include "ui/rtfcodec.h"

class TemplateDesigns;

/**
 * The pages of the template editor and the document editor: their paper and margins, and whether the
 * header (footer) designs' heights are in the top (bottom) margins now. The heights change both pages
 * alike; the margins without them are what a template stores.
 */
class TemplateMargins
{
public:
    /// Both pages take `page`, without any height.
    void Reset(const RtfCodec::PageLayout &page);
    RtfCodec::PageLayout &TemplatePage() { return m_template; }
    RtfCodec::PageLayout &DocumentPage() { return m_document; }
    const RtfCodec::PageLayout &TemplatePage() const { return m_template; }
    const RtfCodec::PageLayout &DocumentPage() const { return m_document; }
    bool HeaderAdded() const { return m_headerAdded; }
    bool FooterAdded() const { return m_footerAdded; }

    /// Adds the header heights of `designs` to the top margins, or takes them out.
    void AdjustHeader(bool add, const TemplateDesigns &designs);
    void AdjustFooter(bool add, const TemplateDesigns &designs);
    /// Takes out whatever heights are in.
    void RemoveAdded(const TemplateDesigns &designs);
    /// Puts in the heights of the boxes ticked that are not in.
    void AddTicked(const TemplateDesigns &designs, bool headerTicked, bool footerTicked);

private:
    RtfCodec::PageLayout m_template;
    RtfCodec::PageLayout m_document;
    bool m_headerAdded = false;
    bool m_footerAdded = false;
};
