#pragma once

#include "render/paintersurface.h"
#include "render/renderengine.h"

#include <QPainter>

class QPrinter;

/**
 * The render engine that draws on a printer. Its coordinates start at the top-left corner of
 * the printable area; the unprintable border of the paper (the wastes) is measured when the
 * engine is initialized, before the report's orientation is set on the printer, and the
 * printer's own orientation is put back when the report ends. The first NewPage starts page
 * one without a page feed.
 */
class PrinterRenderEngine final : public RenderEngine
{
public:
    explicit PrinterRenderEngine(QPrinter &printer);
    ~PrinterRenderEngine() override;

    void SetFont(const ReportFont &font) override;
    double GetLineHeight(const ReportFont *font = nullptr) override;
    double PageHeight() const override;
    double PageWidth() const override;
    bool Initialized() const override { return m_painter.isActive(); }
    double MeasureText(const QString &text) override { return m_surface.TextWidth(text); }
    void OutputText(const QString &text, double x) override { m_surface.TextOut(x, YPos, text); }
    void Initialize() override;
    /// Ends the print job, or aborts it when cancelled; the printer's orientation is put back.
    void Finalize(bool cancel) override;
    void NewPage() override;
    void DrawLine(double x, double width, double y) override;
    void DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                       const QColor &fillColor) override;
    void DrawImage(const QImage &picture, double left, double top, double right, double bottom) override;
    void DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom) override;

    /// Pages started so far.
    int PageCount() const { return m_pageCount; }
    int XToPixels(double x) const { return int(m_xPix * x); }
    int YToPixels(double y) const { return int(m_yPix * y); }

    /// The printer's paper as a printer paper code (1 Letter, 5 Legal, 9 A4, ...); 0 for a paper without one.
    static unsigned GetPrinterPaperSize(const QPrinter &printer);
    /// The paper code of the default printer's paper; 0 (Letter in documents) without a default printer.
    static unsigned DefaultPrinterPaperSize();
    static QPageLayout::Orientation GetPrinterOrientation(const QPrinter &printer);

private:
    QPrinter &m_printer;
    QPainter m_painter;
    PainterSurface m_surface;
    double m_xPix = 0;
    double m_yPix = 0;
    int m_pageCount = 0;
    QPageLayout::Orientation m_savedOrientation = QPageLayout::Portrait;
};
