#pragma once

#include <QByteArray>

/**
 * One page section of a printed document (page header, page footer, report header, report
 * footer) as the print cache fills it: loaded from its saved form, cleared, and measured.
 * The section designer implements it; the cache only loads and measures.
 */
class PageSection
{
public:
    virtual ~PageSection() = default;
    /// Loads the section saved in `blob` (empty: an empty section).
    virtual void LoadFromBlob(const QByteArray &blob) = 0;
    virtual void Clear() = 0;
    /// The section's highest height; 0 when it is empty.
    virtual double MaxHeight() const = 0;
};
