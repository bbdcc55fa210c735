/*
 * Answers for an invoice document when none can be built: print and preview show the same message,
 * and print also returns NotPrinted with an empty second value.
 */
#include "features/accounting/ui/unavailableinvoicedocument.h"

#include "features/accounting/client/invoicedocument.h"
#include "ui/messagepresenter.h"

#include <QCoreApplication>

namespace {

class NoInvoiceDocument final : public InvoiceDocument
{
public:
    InvoiceDocumentOutcome PrintInvoice(QWidget *parent, const InvoiceDocumentRequest &) override
    {
        tell(parent);
        return {InvoiceDocumentOutcome::Kind::NotPrinted, {}};
    }
    void PreviewInvoice(QWidget *parent, const InvoiceDocumentRequest &) override { tell(parent); }

private:
    static void tell(QWidget *parent)
    {
        MessagePresenter::instance().showInformation(
            parent, QCoreApplication::translate("InvoiceDocument", "The invoice document is not available."));
    }
};

} // namespace

InvoiceDocument &UnavailableInvoiceDocument()
{
    // Built on the first call and shared by all callers, so they must not delete it.
    static NoInvoiceDocument document;
    return document;
}
