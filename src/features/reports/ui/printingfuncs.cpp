/*
 * Plays recorded report pages onto a QPrinter and prints the contents of rich-text editors.
 * RenderStreamToPrinter finds the renderer behind a plain QObject and hands it the report; Render
 * then clips the page range, sets the printer up and draws page by page. Objects of other types
 * end in an exception that names their class.
 */
#include "features/reports/ui/printingfuncs.h"

#include "platform/exception.h"
#include "render/paintersurface.h"
#include "render/recordedreport.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>
#include <QTextEdit>

#include <algorithm>

namespace {

[[noreturn]] void notSupported(const QObject &object)
{
    throw Exception(QString::fromLatin1(object.metaObject()->className())
                    + QCoreApplication::translate("PrintingFuncs", " is not supported."));
}

} // namespace

int ReportPrinterRenderer::Render(const RecordedReport &report)
{
    // With 5 pages, FirstPage 4 and LastPage 9 print pages 4 to 5 and answer 2. FirstPage 6 leaves
    // 6 > 5, and an empty report 1 > 0, so both answer 0 before the printer is touched.
    const int first = std::max(1, FirstPage);
    const int last = std::min(report.PageCount(), LastPage > 0 ? LastPage : report.PageCount());
    if (first > last)
        return 0;
    if (!OutputFileName.isEmpty()) {
        m_printer.setOutputFormat(QPrinter::PdfFormat);
        m_printer.setOutputFileName(OutputFileName);
    }
    m_printer.setFullPage(true);
    const bool landscape = report.PageWidth > report.PageHeight;
    // The page size is given upright and the orientation turns it: a report 11 wide and 8.5 high
    // becomes an 8.5 by 11 inch page in landscape.
    m_printer.setPageLayout(QPageLayout(QPageSize(QSizeF(landscape ? report.PageHeight : report.PageWidth,
                                                         landscape ? report.PageWidth : report.PageHeight),
                                                  QPageSize::Inch),
                                        landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                        QMarginsF(0, 0, 0, 0)));
    QPainter painter;
    if (!painter.begin(&m_printer))
        throw Exception(QCoreApplication::translate("PrintingFuncs", "The printer could not be started."));
    PainterSurface surface;
    surface.Attach(&painter, m_printer.resolution(), m_printer.resolution());
    for (int page = first; page <= last; ++page) {
        // begin() has already opened the first page; calling newPage() for it too would put out a
        // blank sheet.
        if (page > first)
            m_printer.newPage();
        report.Play(page, surface);
    }
    surface.Detach();
    painter.end();
    return last - first + 1;
}

namespace PrintingFuncs {

void PrintControl(QWidget *control, QPrinter &printer)
{
    if (!control)
        return;
    if (auto *editor = qobject_cast<QTextEdit *>(control)) {
        editor->print(&printer);
        return;
    }
    notSupported(*control);
}

int RenderStreamToPrinter(QObject *renderer, const RecordedReport &report)
{
    if (!renderer)
        return 0;
    auto *printer = qobject_cast<ReportPrinterRenderer *>(renderer);
    if (!printer)
        notSupported(*renderer);
    return printer->Render(report);
}

} // namespace PrintingFuncs
