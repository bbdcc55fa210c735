#pragma once

#include "features/accounting/client/pagesection.h"

#include <QString>
#include <QStringList>

#include <functional>

class QPainter;

/// Where a page section is drawn: the painter, its resolution, the page and the values of its «fields».
struct SectionCanvas
{
    QPainter *painter = nullptr;
    double dpi = 72;
    int page = 1;
    std::function<QString(const QString &field)> field;
};

/// A page section that a report can also draw.
class ReportPageSection : public PageSection
{
public:
    /// Draws the section with its top-left corner at (`left`, `top`) inches of the page.
    virtual void Draw(SectionCanvas &canvas, double left, double top) = 0;
};

/**
 * A section held as plain text, one printed line per text line, with field names between
 * « and » replaced by their values; drawn in Arial 8. It stands for the designed sections
 * until the section designer draws them.
 */
class TextPageSection final : public ReportPageSection
{
public:
    /// The height of one line in inches.
    static constexpr double LineHeight = 8.0 * 1.2 / 72.0;

    void LoadFromBlob(const QByteArray &blob) override;
    void Clear() override { m_lines.clear(); }
    double MaxHeight() const override { return m_lines.size() * LineHeight; }
    void Draw(SectionCanvas &canvas, double left, double top) override;

    /// `text` with every «name» replaced by `field(name)`; an unclosed « stays as it is.
    static QString ResolveFields(const QString &text, const std::function<QString(const QString &)> &field);

private:
    QStringList m_lines;
};
