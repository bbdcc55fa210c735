#pragma once

#include "features/accounting/client/receiptpdfviewer.h"

/**
 * Shows a receipt in "Report Preview" through the receipt's document report form (an MDI
 * child of the main window when it has an area): Save, Page Setup, Print, View and E-mail as
 * the receipt offers them (a draft prints, mails and views nothing), never Attach.
 */
class ReceiptReportViewer final : public ReceiptPdfViewer
{
public:
    void ShowReport(const QString &title, const ReceiptPreviewButtons &buttons,
                    std::function<void(ReportFiler &)> run) override;
};
