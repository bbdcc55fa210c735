/*
 * Draws a report on a QPrinter, with positions and sizes in inches that m_surface turns into
 * output through m_painter. Initialize must come first: it measures the paper's borders, sets the
 * orientation, starts the painter and attaches the surface. NewPage then starts each page, drawing
 * calls go to the surface, and Finalize ends the job. The printer is held by reference and must
 * outlive the engine.
 */
#include "ui/printerrenderengine.h"

#include "platform/exception.h"
#include "render/documentrenderengine.h"

#include <QCoreApplication>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

PrinterRenderEngine::PrinterRenderEngine(QPrinter &printer)
    : m_printer(printer)
{
}

PrinterRenderEngine::~PrinterRenderEngine()
{
    // A job still open here was not finished by its owner, so it is aborted.
    if (m_painter.isActive())
        Finalize(true);
}

unsigned PrinterRenderEngine::GetPrinterPaperSize(const QPrinter &printer)
{
    const QPageSize::PageSizeId id = printer.pageLayout().pageSize().id();
    // The lowest matching code wins; a paper that matches none of the 40 gives 0.
    for (unsigned code = 1; code <= 40; ++code)
        if (DocumentRenderEngine::PaperOf(code).id() == id)
            return code;
    return 0;
}

unsigned PrinterRenderEngine::DefaultPrinterPaperSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return 0;
    const QPageSize::PageSizeId id = printer.defaultPageSize().id();
    for (unsigned code = 1; code <= 40; ++code)
        if (DocumentRenderEngine::PaperOf(code).id() == id)
            return code;
    return 0;
}

QPageLayout::Orientation PrinterRenderEngine::GetPrinterOrientation(const QPrinter &printer)
{
    return printer.pageLayout().orientation() == QPageLayout::Portrait ? QPageLayout::Portrait : QPageLayout::Landscape;
}

void PrinterRenderEngine::Initialize()
{
    RenderEngine::Initialize();
    m_xPix = m_printer.resolution();
    m_yPix = m_printer.resolution();
    // The unprintable border, measured on the printer as it stands.
    const QRectF paper = m_printer.paperRect(QPrinter::Inch);
    const QRectF page = m_printer.pageRect(QPrinter::Inch);
    // Differences between the whole sheet and its printable part: a sheet from 0 to 8.27 printable
    // from 0.17 to 8.10 has 0.17 on either side.
    m_leftWaste = page.left() - paper.left();
    m_topWaste = page.top() - paper.top();
    m_rightWaste = paper.right() - page.right();
    m_bottomWaste = paper.bottom() - page.bottom();
    // Saved before the next line overwrites it, for Finalize to put back.
    m_savedOrientation = GetPrinterOrientation(m_printer);
    m_printer.setPageOrientation(Orientation);
    if (!m_painter.begin(&m_printer))
        throw Exception(QCoreApplication::translate("PrinterRenderEngine", "The printer \"%1\" cannot print.")
                            .arg(m_printer.printerName()));
    m_surface.Attach(&m_painter, m_xPix, m_yPix);
    RestoreDefaultFont();
    m_pageCount = 0;
}

void PrinterRenderEngine::Finalize(bool cancel)
{
    // The surface holds a pointer to the painter, so it lets go before the painter ends.
    m_surface.Detach();
    if (cancel)
        m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
    m_printer.setPageOrientation(m_savedOrientation);
}

void PrinterRenderEngine::SetFont(const ReportFont &font)
{
    RenderEngine::SetFont(font);
    m_surface.SetFont(font);
}

double PrinterRenderEngine::GetLineHeight(const ReportFont *font)
{
    if (!font)
        return m_surface.TextHeight();
    SetFont(*font);
    const double height = m_surface.TextHeight();
    // The font in use before the call is not put back, so a caller with its own font must set it
    // again.
    RestoreDefaultFont();
    return height;
}

double PrinterRenderEngine::PageHeight() const
{
    return m_printer.pageRect(QPrinter::Inch).height();
}

double PrinterRenderEngine::PageWidth() const
{
    return m_printer.pageRect(QPrinter::Inch).width();
}

void PrinterRenderEngine::NewPage()
{
    // Starting the painter has already opened the first sheet, so only later pages need a feed.
    if (m_pageCount >= 1)
        m_printer.newPage();
    ++m_pageCount;
    // A top margin of 0.1 with a border of 0.17 starts at 0.17; a margin of 1 starts at 1.
    YPos = std::max(TopMargin, m_topWaste);
}

void PrinterRenderEngine::DrawLine(double x, double width, double y)
{
    m_surface.Line(x, y, x + width, y);
}

void PrinterRenderEngine::DrawRectangle(bool border, bool filled, double x, double y, double width, double height,
                                        const QColor &fillColor)
{
    m_surface.Rectangle(QRectF(x, y, width, height), border, filled, fillColor);
    if (border)
        CalcPos(0.01, 0);
}

void PrinterRenderEngine::DrawImage(const QImage &picture, double left, double top, double right, double bottom)
{
    // `right` and `bottom` are positions, not sizes: left 1 and right 3 make a picture 2 wide.
    m_surface.DrawImage(QRectF(QPointF(left, top), QPointF(right, bottom)), picture);
}

void PrinterRenderEngine::DrawMetaFile(const QPicture &picture, double left, double top, double right, double bottom)
{
    m_surface.PlayPicture(QRectF(QPointF(left, top), QPointF(right, bottom)), picture);
}
