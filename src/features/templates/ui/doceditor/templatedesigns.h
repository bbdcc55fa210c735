#pragma once

#include <QByteArray>

#include <array>
#include <functional>
#include <memory>

class DesignedPageSection;
class ReportPageSection;

/**
 * The four header/footer designs a document template prints with: page header, page footer,
 * report header and report footer. Each is kept in its saved form and as a section that knows
 * its height. A design that does not read counts as empty on the page but keeps its bytes, so
 * that saving the template writes it back as it was rather than an empty design.
 */
class TemplateDesigns
{
public:
    enum Design { PageHeader, PageFooter, ReportHeader, ReportFooter, Count };
    using Bytes = std::array<QByteArray, Count>;

    TemplateDesigns();
    ~TemplateDesigns();

    /// Takes the designs; `damaged` is told of each one that does not read (in the order of Design).
    void Load(const Bytes &designs, const std::function<void(Design)> &damaged = {});
    void Clear();

    /// The designs in their saved form, a damaged one as it was given.
    const Bytes &Saved() const { return m_bytes; }
    bool IsDamaged(Design design) const { return m_damaged[design]; }
    /// The design's height in inches; 0 for an empty or damaged one.
    double MaxHeightInch(Design design) const;
    /// trunc(height × 1440) of the page header plus that of the report header.
    int HeaderTwips() const;
    /// The same for the page footer and the report footer.
    int FooterTwips() const;
    /// No design has any height and none is kept damaged.
    bool AllEmpty() const;
    /// The section that draws the design on a page (empty for a damaged one).
    ReportPageSection &Section(Design design) const;

private:
    int twipsOf(Design design) const;

    Bytes m_bytes;
    std::array<bool, Count> m_damaged{};
    std::array<std::unique_ptr<DesignedPageSection>, Count> m_sections;
};
