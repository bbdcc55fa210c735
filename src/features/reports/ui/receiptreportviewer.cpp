#include "features/reports/ui/receiptreportviewer.h"

#include "features/reports/ui/reportdocumenthandoffs.h"
#include "features/reports/ui/tbasepdfreportviewer.h"
#include "platform/exception.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>

void ReceiptReportViewer::Show(const QString &pdf, const QString &title, const ReceiptPreviewButtons &buttons,
                               std::function<void()> done)
{
    QByteArray bytes;
    QFile file(pdf);
    if (file.open(QIODevice::ReadOnly))
        bytes = file.readAll();
    file.close();
    if (done)
        done();
    if (bytes.isEmpty())
        throw Exception(QStringLiteral("Unable to open \"") + pdf + u'"');

    TBasePDFReportViewer viewer(QApplication::activeWindow());
    viewer.setObjectName(QStringLiteral("ReceiptViewer"));
    viewer.setWindowTitle(title);
    ReportDocumentActions::Supply(viewer, title);
    if (!buttons.view)
        viewer.ViewAction = nullptr;
    if (!buttons.email)
        viewer.EmailAction = nullptr;
    viewer.AttachAction = nullptr;
    viewer.Load(bytes);
    viewer.sbAttach->setVisible(buttons.attach);
    viewer.sbPrint->setEnabled(buttons.print);
    viewer.sbPrintInv->setEnabled(buttons.print);
    viewer.exec();
}
