#pragma once

#include "features/accounting/client/receiptpdfviewer.h"
#include "features/reports/ui/tfmrppbaserep.h"

#include <functional>

/**
 * The receipt as a document report: "Report Preview" shows it with Save, Page Setup, E-mail,
 * View and Print, never Attach; a draft prints, mails and views nothing. The receipt's own run
 * sets up the report file writer, again whenever Page Setup lays the receipt out anew. The form
 * stays unseen and goes when its preview closes.
 */
class TfmReceiptDocRep final : public TfmRPPBaseRep
{
    Q_OBJECT

public:
    TfmReceiptDocRep(const QString &title, const ReceiptPreviewButtons &buttons, std::function<void(ReportFiler &)> run,
                     QWidget *parent = nullptr);

    void Preview() override;
    /// The receipt as RTF in the word processor.
    void ViewInWord() override;

protected:
    std::unique_ptr<ReportDataModule> CreateReportDM() override;

private:
    ReceiptPreviewButtons m_buttons;
    /// Holds the receipt the writers' handlers draw from for as long as the form lives.
    std::function<void(ReportFiler &)> m_run;
};
