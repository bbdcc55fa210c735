#pragma once

#include "render/reportpagesection.h"

#include <QStringList>

#include <memory>

class SectionModel;

/**
 * A page section of a printed document as the section designer saved it: its elements drawn
 * where they were designed, their «fields» merged with the values of the canvas or target
 * that draws them. A saved section that is plain text (the designs written before the section
 * designer, or typed by hand) is drawn as TextPageSection draws it.
 */
class DesignedPageSection final : public ReportPageSection
{
public:
    /// The picture fields of a plain-text section (see TextPageSection).
    explicit DesignedPageSection(QStringList imageFieldNames = {});
    ~DesignedPageSection() override;

    /// A designed section when `blob` loads as one with an element or its design screen size; plain text
    /// otherwise. A damaged design keeps the elements read before the damage.
    void LoadFromBlob(const QByteArray &blob) override;
    void Clear() override;
    /// A design: the bottom of its lowest element, in inches.
    double MaxHeight() const override;
    void Draw(SectionCanvas &canvas, double left, double top) override;
    void DrawTo(SectionTarget &target, double leftOffset, double topOffset) override;

    /// Whether the last blob loaded as a design rather than plain text.
    bool IsDesigned() const { return m_design != nullptr; }
    /// Whether the last blob was a design that did not read whole (it ends early or holds a wrong value).
    bool IsDamaged() const { return m_damaged; }

private:
    TextPageSection m_text;
    std::unique_ptr<SectionModel> m_design;
    bool m_damaged = false;
};

/// Installs the designed page sections as the program's PageSectionMaker.
void InstallDesignedPageSections();
