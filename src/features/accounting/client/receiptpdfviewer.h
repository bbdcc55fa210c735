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

/**
 * Where the program shows a rendered receipt: its own PDF viewer, installed by the reports
 * feature at login. `done` runs once the file is no longer needed.
 */
class ReceiptPdfViewer : public RegisteredService<ReceiptPdfViewer>
{
public:
    virtual ~ReceiptPdfViewer() = default;
    virtual void Show(const QString &pdf, const QString &title, const ReceiptPreviewButtons &buttons,
                      std::function<void()> done) = 0;
};
