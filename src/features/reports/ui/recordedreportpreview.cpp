/*
 * Opens recorded pages in a preview window that deletes itself on close. PreviewReport fills in
 * the report, title and MDI mode, runs the window's own set-up, and only then adjusts the buttons
 * and connects Save. The window goes into the main window's MDI area when there is one and stands
 * alone otherwise.
 */
#include "features/reports/ui/recordedreportpreview.h"

#include "features/reports/ui/reportpreviewbox.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmrpppreview.h"

#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QToolButton>

namespace {

// The QPointer turns null when the preview is deleted, so LastPreview does not return a dangling
// pointer. The static is shared by all instances, and a newer preview replaces the older one in
// it.
QPointer<TfmRPPPreview> &lastPreview()
{
    static QPointer<TfmRPPPreview> preview;
    return preview;
}

// Save: the pages as a PDF file the user names.
void savePagesAsPdf(TfmRPPPreview &preview)
{
    QFileDialog dialog(&preview);
    dialog.setObjectName(QStringLiteral("dlgSave"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setNameFilters({TfmRPPPreview::tr("Pdf file (*.pdf)"), TfmRPPPreview::tr("All (*)")});
    // A cancelled dialog, an empty selection or a preview without a report writes nothing.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() && preview.ReportStream)
        preview.ReportStream->SaveAsPdf(dialog.selectedFiles().first());
}

} // namespace

void RecordedReportPreview::PreviewReport(std::shared_ptr<const RecordedReport> report, const QString &title)
{
    auto *preview = new TfmRPPPreview;
    preview->setAttribute(Qt::WA_DeleteOnClose);
    preview->ReportStream = std::move(report);
    preview->Title = title;
    preview->setWindowTitle(title);
    QMdiArea *area = ReportWindowSources::Current().mdiArea;
    preview->SetIsMDI(area != nullptr);
    preview->DoAfterCreate();
    // Set up after the window's own set-up, which shows the buttons of a report form this report has not.
    for (QToolButton *button : {preview->SBPageSetup, preview->SBEmail, preview->sbView, preview->sbAttach})
        TfmRPPPreview::ShowToolButton(button, false);
    TfmRPPPreview::ShowToolButton(preview->sbSave, true);
    // The preview is also the context object, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(preview->sbSave, &QToolButton::clicked, preview, [preview] { savePagesAsPdf(*preview); });
    if (area)
        area->addSubWindow(preview)->showMaximized();
    else
        preview->showMaximized();
    preview->ScrollBox1->setFocus();
    lastPreview() = preview;
}

TfmRPPPreview *RecordedReportPreview::LastPreview() const
{
    return lastPreview();
}
