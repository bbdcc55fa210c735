/*
 * Chooses the document a generated invoice goes to: the installed one, or else a fallback that
 * only tells the user and reports NotPrinted.
 */
#include "features/accounting/ui/invoicedocument.h"

#include "ui/messagepresenter.h"

#include <QCoreApplication>

InvoiceDocument::~InvoiceDocument() = default;

namespace {

class UnavailableInvoiceDocument final : public InvoiceDocument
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

InvoiceDocument &InvoiceDocument::unavailable()
{
    // Created on the first call and shared by later ones; callers do not own it.
    static UnavailableInvoiceDocument document;
    return document;
}

InvoiceDocument &InvoiceDocument::installedOrUnavailable()
{
    // Read on each call, so a document installed later is found by the next one.
    InvoiceDocument *installed = Instance();
    return installed ? *installed : unavailable();
}
