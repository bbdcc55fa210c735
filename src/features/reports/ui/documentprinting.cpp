/*
 * Prints a PDF by rendering each page to an image and painting that over the whole sheet of the
 * default printer. The printer is looked up before the document is loaded, so a missing printer
 * raises even for unreadable bytes.
 */
#include "features/reports/ui/documentprinting.h"

#include "platform/exception.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfDocument>
#include <QPrinter>
#include <QPrinterInfo>

namespace DocumentPrinting {

QString PrintPdf(const QByteArray &pdf, const QString &title)
{
    const QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    if (printerInfo.isNull())
        throw Exception(QCoreApplication::translate("DocumentPrinting", "No printer is installed."));
    QByteArray bytes = pdf;
    // The document reads through this buffer while rendering, so the bytes and the buffer are
    // declared before it and outlive it.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    if (document.status() != QPdfDocument::Status::Ready || document.pageCount() == 0)
        return {}; // a document the printing cannot read is not printed
    QPrinter printer(printerInfo, QPrinter::HighResolution);
    printer.setDocName(title);
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Exception(QCoreApplication::translate("DocumentPrinting", "The printer \"%1\" cannot print.")
                            .arg(printerInfo.printerName()));
    for (int page = 0; page < document.pageCount(); ++page) {
        // Starting the painter already opens the first sheet; three pages therefore need two
        // calls.
        if (page > 0)
            printer.newPage();
        const QRect target = painter.viewport();
        // Rendering at half the width and height takes a quarter of the pixels: a 4800 by 6800
        // target gets a 2400 by 3400 image, stretched when drawn.
        const QImage image = document.render(page, QSize(target.width() / 2, target.height() / 2));
        painter.drawImage(target, image);
    }
    painter.end();
    return printerInfo.printerName();
}

} // namespace DocumentPrinting
