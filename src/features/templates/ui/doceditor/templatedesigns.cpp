/*
 * Holds the header and footer designs as saved bytes and as sections that can be measured and
 * drawn. Load replaces both together, and the margin heights are worked out from the sections.
 */
#include "features/templates/ui/doceditor/templatedesigns.h"

#include "features/templates/ui/sections/designedpagesection.h"

namespace {

constexpr double DesignTwipsPerInch = 1440;

} // namespace

TemplateDesigns::TemplateDesigns()
{
    for (auto &section : m_sections)
        section = std::make_unique<DesignedPageSection>();
}

TemplateDesigns::~TemplateDesigns() = default;

void TemplateDesigns::Load(const Bytes &designs, const std::function<void(Design)> &damaged)
{
    m_bytes = designs;
    for (int design = 0; design < Count; ++design) {
        DesignedPageSection &section = *m_sections[design];
        section.LoadFromBlob(designs[design]);
        // Remembered here because the section is cleared next and its height then no longer tells
        // a damaged design from an empty one.
        m_damaged[design] = section.IsDamaged();
        if (!m_damaged[design])
            continue;
        // Left empty on the page; the bytes stay for the next save.
        section.Clear();
        if (damaged)
            damaged(Design(design));
    }
}

void TemplateDesigns::Clear()
{
    // Goes through Load with empty bytes so that bytes, flags and sections change together.
    Load(Bytes{});
}

double TemplateDesigns::MaxHeightInch(Design design) const
{
    return m_sections[design]->MaxHeight();
}

int TemplateDesigns::twipsOf(Design design) const
{
    // Each design is cut to whole twips before the sums: two heights of 480.5 twips give 960, not
    // 961.
    return int(MaxHeightInch(design) * DesignTwipsPerInch);
}

int TemplateDesigns::HeaderTwips() const
{
    return twipsOf(PageHeader) + twipsOf(ReportHeader);
}

int TemplateDesigns::FooterTwips() const
{
    return twipsOf(PageFooter) + twipsOf(ReportFooter);
}

bool TemplateDesigns::AllEmpty() const
{
    for (int design = 0; design < Count; ++design) {
        if (m_damaged[design] || MaxHeightInch(Design(design)) > 0)
            return false;
    }
    return true;
}

ReportPageSection &TemplateDesigns::Section(Design design) const
{
    return *m_sections[design];
}
