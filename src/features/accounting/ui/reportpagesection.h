#pragma once

#include "features/accounting/client/pagesection.h"

#include <QImage>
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
    /// The picture of an image field; a null image draws nothing.
    std::function<QImage(const QString &field)> image;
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
 * « and » replaced by their values; drawn in Arial 8. A line holding nothing but one of the
 * image field names between « and » is a picture box of ImageHeight inches, the field's
 * picture fitted into it. It stands for the designed sections until the section designer
 * draws them.
 */
class TextPageSection final : public ReportPageSection
{
public:
    /// The height of one line in inches.
    static constexpr double LineHeight = 8.0 * 1.2 / 72.0;
    /// The height of a picture box in inches.
    static constexpr double ImageHeight = 0.75;

    /// The fields that are pictures rather than text; set before the section is loaded.
    explicit TextPageSection(QStringList imageFieldNames = {});

    void LoadFromBlob(const QByteArray &blob) override;
    void Clear() override { m_lines.clear(); }
    double MaxHeight() const override;
    void Draw(SectionCanvas &canvas, double left, double top) override;

    /// `text` with every «name» replaced by `field(name)`; an unclosed « stays as it is.
    static QString ResolveFields(const QString &text, const std::function<QString(const QString &)> &field);

private:
    /// The image field a line consists of; empty for a text line.
    QString imageFieldOf(const QString &line) const;

    QStringList m_imageFieldNames;
    QStringList m_lines;
};
