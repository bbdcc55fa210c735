#pragma once

#include "features/accounting/client/receiptpdfviewer.h"

/**
 * Shows a rendered receipt in the program's report viewer, modally: Save, Page Setup, Print,
 * View and E-mail as the receipt offers them (a draft prints, mails and views nothing), never
 * Attach. The file is read into the viewer, so its folder goes at once.
 */
class ReceiptReportViewer final : public ReceiptPdfViewer
{
public:
    void Show(const QString &pdf, const QString &title, const ReceiptPreviewButtons &buttons,
              std::function<void()> done) override;
};
