/*
 * Shows a receipt in a document report form that outlives this call once its preview is up, and
 * deletes the form here only when starting the preview throws. Without an MDI area the form has no
 * parent.
 */
#include "features/reports/ui/receiptreportviewer.h"

#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmreceiptdocrep.h"

#include <QMdiArea>

void ReceiptReportViewer::ShowReport(const QString &title, const ReceiptPreviewButtons &buttons,
                                     std::function<void(ReportFiler &)> run)
{
    QMdiArea *area = ReportWindowSources::Current().mdiArea;
    // The form goes when its preview closes, or with the main window.
    auto *form = new TfmReceiptDocRep(title, buttons, std::move(run), area ? area->window() : nullptr);
    try {
        form->Preview();
    } catch (...) {
        delete form;
        throw;
    }
}
