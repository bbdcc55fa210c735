#pragma once

#include "util/registeredservice.h"

#include <QString>

#include <functional>

/// Which buttons the preview of a receipt offers.
struct ReceiptPreviewButtons
{
    bool print = true;
    bool email = true;
    bool view = true;
    bool attach = false; ///< a receipt is never attached to a res card
};

class ReportFiler;

/**
 * Where the program shows a receipt: the report preview of the program's document reports,
 * installed by the reports feature at login. `run` sets up the preview's report file writer
 * with the receipt; the preview runs it again whenever the receipt is laid out anew.
 */
class ReceiptPdfViewer : public RegisteredService<ReceiptPdfViewer>
{
public:
    virtual ~ReceiptPdfViewer() = default;
    virtual void ShowReport(const QString &title, const ReceiptPreviewButtons &buttons,
                            std::function<void(ReportFiler &)> run) = 0;
};
