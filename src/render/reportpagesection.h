#pragma once

#include "render/pagesection.h"
#include "render/reportfont.h"

#include <QImage>
#include <QRectF>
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

/// Where a section's element stands across the page, whatever its own left says.
enum class SectionPageAlign { None, Left, Center, Right };

/// A section's text element, its box in the section's own pixels (SectionTarget::PixelsPerInch).
struct SectionTextElement
{
    QString text;
    QRectF box;
    ReportFont font;
    Qt::Alignment alignment = Qt::AlignLeft;
    SectionPageAlign pageAlign = SectionPageAlign::None;
    bool wordWrap = false;
};

/**
 * What a document draws a section into: its elements with their boxes in section pixels and
 * the offsets in inches of the section's top-left corner, and the values of its fields.
 */
class SectionTarget
{
public:
    static constexpr double PixelsPerInch = 96;

    virtual ~SectionTarget() = default;
    virtual void DrawSectionText(const SectionTextElement &element, double leftOffset, double topOffset) = 0;
    virtual void DrawSectionImage(const QImage &picture, const QRectF &box, double leftOffset, double topOffset) = 0;
    /// The value of a «field» of the section; empty when nobody knows it.
    virtual QString SectionFieldValue(const QString &field) = 0;
    /// The picture of an image field; a null image draws nothing.
    virtual QImage SectionImageValue(const QString &field) = 0;
    /// The width in inches a section element may take across the page.
    virtual double SectionWidth() const = 0;
};

/// A page section that a report can also draw.
class ReportPageSection : public PageSection
{
public:
    /// Draws the section with its top-left corner at (`left`, `top`) inches of the page.
    virtual void Draw(SectionCanvas &canvas, double left, double top) = 0;
    /// Hands the section's elements to `target`, the section's top-left corner at the offsets (inches).
    virtual void DrawTo(SectionTarget &target, double leftOffset, double topOffset) = 0;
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
    /// Each line a text element of one line's height in Arial 8 across the target's width; a picture line an image.
    void DrawTo(SectionTarget &target, double leftOffset, double topOffset) override;

    /// `text` with every «name» replaced by `field(name)`; an unclosed « stays as it is.
    static QString ResolveFields(const QString &text, const std::function<QString(const QString &)> &field);

private:
    /// The image field a line consists of; empty for a text line.
    QString imageFieldOf(const QString &line) const;

    QStringList m_imageFieldNames;
    QStringList m_lines;
};
