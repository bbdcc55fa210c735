#pragma once

#include "features/profiles/client/invoicereprinter.h"
#include "features/accounting/ui/tfminvoice.h"
#include "features/rescards/client/rescardinvoiceopener.h"

#include <functional>

/**
 * The invoice window of the res card windows, installed at login: the res
 * card's Invoice button opens it modally on the window's res card module.
 */
class InvoiceWindows final : public RescardInvoiceOpener, public InvoiceReprinter
{
public:
    explicit InvoiceWindows(std::function<InvoiceFormContext()> makeContext);
    ~InvoiceWindows() override;
    InvoiceWindows(const InvoiceWindows &) = delete;
    InvoiceWindows &operator=(const InvoiceWindows &) = delete;

    /// Registers this opener (the one before it is put back when this one goes).
    void Install();

    Outcome ShowInvoiceForm(const RescardInvoiceSource &source, const Request &request) override;
    /// "Invoice Settings" over a copy of `settings` and the res card's remark rows, all pages.
    bool EditInvoiceSettings(const RescardInvoiceSource &source, TResInvSettings &settings, bool showMultiCurrency) override;
    /// Through the context's invoice document; without one the user hears that it is not available.
    void PrintInvoice(const RescardInvoiceSource &source, qint64 invoiceNo, const TResInvSettings &settings) override;
    /// The document of saved invoice `invoiceNo` over `parent` (the profile's Travel History reprints it so).
    void ReprintInvoice(QWidget *parent, qint64 invoiceNo, qint64 resCardNo) override;

    /// Called with the window before it shows (tests answer it there); nothing by default.
    std::function<void(TfmInvoice &)> BeforeShow;
    /// Called with the settings window before it shows; nothing by default.
    std::function<void(class TfmInvoiceSettings &)> BeforeShowSettings;

private:
    std::function<InvoiceFormContext()> m_makeContext;
    bool m_installed = false;
    RescardInvoiceOpener *m_previous = nullptr;
    InvoiceReprinter *m_previousReprinter = nullptr;
};
