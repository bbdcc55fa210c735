/*
 * Runs a receipt through the report base class: the caller's function sets up the report file
 * writer, and Preview then fits the preview's buttons to what the caller allows. The form deletes
 * itself on closing, so a pointer to it must not be used after that.
 */
#include "features/reports/ui/tfmreceiptdocrep.h"

#include "features/reports/client/rppfuncs.h"
#include "features/reports/ui/reportwindowsources.h"
#include "features/reports/ui/tfmrpppreview.h"

#include <QToolButton>

TfmReceiptDocRep::TfmReceiptDocRep(const QString &title, const ReceiptPreviewButtons &buttons,
                                   std::function<void(ReportFiler &)> run, QWidget *parent)
    : TfmRPPBaseRep(parent)
    , m_buttons(buttons)
    , m_run(std::move(run))
{
    setObjectName(QStringLiteral("fmReceiptRep"));
    setAttribute(Qt::WA_DeleteOnClose);
    SetRepTitle(title);
    // Calls the member, not the parameter: `run` has already been moved from.
    m_run(ReportFiler1);
}

void TfmReceiptDocRep::Preview()
{
    TfmRPPBaseRep::Preview();
    TfmRPPPreview *preview = PreviewWindow();
    if (!preview)
        return;
    TfmRPPPreview::ShowToolButton(preview->sbSave, true);
    TfmRPPPreview::ShowToolButton(preview->sbAttach, false);
    // A flag can only disable its button; when it is true, the button stays as the base class left
    // it.
    if (!m_buttons.print)
        preview->SBPrint->setEnabled(false);
    if (!m_buttons.email)
        preview->SBEmail->setEnabled(false);
    if (!m_buttons.view)
        preview->sbView->setEnabled(false);
}

void TfmReceiptDocRep::ViewInWord()
{
    const ReportWindowSources &sources = ReportWindowSources::Current();
    // The callback is tested before it is called; when none is set, the argument is false.
    RPPFuncs::ViewReportInWord(ReportFiler1.Stream() ? *ReportFiler1.Stream() : RecordedReport(),
                               sources.mayViewInWord && sources.mayViewInWord());
}

std::unique_ptr<ReportDataModule> TfmReceiptDocRep::CreateReportDM()
{
    return std::make_unique<ReportDataModule>();
}
