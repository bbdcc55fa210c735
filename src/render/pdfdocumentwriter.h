/*
 * Declares the PDF form of a document writer, which passes measuring and drawing on to a
 * PainterSurface and itself handles the file, its pages and the current font.
 */
#pragma once

#include "render/documentwriter.h"
#include "render/paintersurface.h"

#include <QPainter>
#include <QPdfWriter>

#include <memory>

/// A PDF document drawn with QPdfWriter at 1200 dots per inch.
class PdfDocumentWriter final : public DocumentWriter
{
public:
    // Used both as the writer's resolution and as the surface's scale; the two must agree, or
    // inches would come out at the wrong size.
    static constexpr int Resolution = 1200;

    ~PdfDocumentWriter() override;
    void BeginDoc(const QString &fileName) override;
    void EndDoc() override;
    void NewPage() override;
    void SetFont(const ReportFont &font) override;
    double TextWidth(const QString &text) const override { return m_surface.TextWidth(text); }
    double TextHeight() const override { return m_surface.TextHeight(); }
    void TextOut(double x, double y, const QString &text) override { m_surface.TextOut(x, y, text); }
    void Line(double x1, double y1, double x2, double y2) override { m_surface.Line(x1, y1, x2, y2); }
    void Rectangle(const QRectF &box, bool frame, bool filled, const QColor &fill) override
    {
        m_surface.Rectangle(box, frame, filled, fill);
    }
    void DrawImage(const QRectF &box, const QImage &image) override { m_surface.DrawImage(box, image); }
    void PlayPicture(const QRectF &box, const QPicture &picture) override { m_surface.PlayPicture(box, picture); }

private:
    // Declared before the painter, so that it is destroyed after it: a painter must not outlive
    // its device.
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<QPainter> m_painter;
    PainterSurface m_surface;
};
