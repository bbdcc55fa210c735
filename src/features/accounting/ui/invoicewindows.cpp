/*
 * Connects the res card windows and the profile's reprint command to the invoice form, its
 * settings dialog and the invoice document. Each operation asks the factory for a new context, so
 * changed settings or another document apply from the next call. The form and the dialog are local
 * objects that run modally, and their results are copied out before they are destroyed. Installing
 * puts this object into two global slots and keeps the earlier holders, which the destructor needs
 * to restore them.
 */
#include "features/accounting/ui/invoicewindows.h"

#include "features/accounting/client/invoicedocument.h"
#include "features/accounting/ui/unavailableinvoicedocument.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QLabel>

InvoiceWindows::InvoiceWindows(std::function<InvoiceFormContext()> makeContext)
    : m_makeContext(std::move(makeContext))
{
}

InvoiceWindows::~InvoiceWindows()
{
    // Each slot is restored only while this object still holds it; if another instance was
    // registered later, putting the earlier one back would push that one out.
    if (m_installed && RescardInvoiceOpener::Instance() == this)
        RescardInvoiceOpener::SetInstance(m_previous);
    if (m_installed && InvoiceReprinter::Instance() == this)
        InvoiceReprinter::SetInstance(m_previousReprinter);
}

void InvoiceWindows::Install()
{
    // Run this once per object: SetInstance hands back the holder it replaces, so a second call
    // would record this object as its own predecessor.
    m_previous = RescardInvoiceOpener::SetInstance(this);
    m_installed = true;
    // A profile's Travel History prints its invoices again through the same document as the res card.
    m_previousReprinter = InvoiceReprinter::SetInstance(this);
}

void InvoiceWindows::ReprintInvoice(QWidget *parent, qint64 invoiceNo, qint64 resCardNo)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    InvoiceDocument &document = context.Document ? *context.Document : UnavailableInvoiceDocument();
    InvoiceDocumentRequest request;
    request.invoiceNo = invoiceNo;
    request.rescardNo = resCardNo;
    request.reprint = true;
    document.ReprintInvoice(parent, request);
}

RescardInvoiceOpener::Outcome InvoiceWindows::ShowInvoiceForm(const RescardInvoiceSource &source, const Request &request)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    TfmInvoice invoice(*source.rescard, source.connection, context, source.window);
    // A branch of zero or above in the context overrides the requested one; a negative value means
    // no override. With 3 in the context and 5 in the request, the invoice goes to branch 3; with
    // -1 it goes to 5.
    invoice.BranchNo = context.SaveAllInvoicesToBranch >= 0 ? context.SaveAllInvoicesToBranch : request.branchNo;
    invoice.ResBranchNo = request.resBranchNo;
    invoice.ProfileNo = request.profileNo;
    invoice.lClientName->setText(request.clientName);
    invoice.ResTrackForeignCurr = request.trackForeignCurr;
    invoice.InvSettings = request.settings;
    invoice.MoreFieldCats = source.moreFieldCats;
    invoice.UdidList = InvoiceDetailRows::UdidList(source.moreFieldCats, source.rescard->cdsMoreField());
    // The hook runs after the fields above are filled and before the window shows, so it sees and
    // may change what the user would get.
    if (BeforeShow)
        BeforeShow(invoice);
    invoice.ShowNewRecord(&source.rescard->GetMainQueryDataset(), source.rescardNo);
    return {invoice.SavedInvoice, invoice.InvRepAttached};
}

bool InvoiceWindows::EditInvoiceSettings(const RescardInvoiceSource &source, TResInvSettings &settings,
                                         bool showMultiCurrency)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    TdmRescardClient &rescard = *source.rescard;
    TfmInvoiceSettings dialog(context.PrintSources, source.window);
    dialog.InvSettings = settings;
    dialog.ShowMultiCurrency = showMultiCurrency;
    // These are pointers to the module's own rows, not copies, so source.rescard must stay alive
    // until the dialog has closed.
    dialog.Remarks = {&rescard.cdsBranchRemarks(), &rescard.cdsAgentRemarks(), &rescard.cdsVendorRemarks(),
                      &rescard.cdsClientRemarks()};
    dialog.PrepareViewSettings(false);
    if (BeforeShowSettings)
        BeforeShowSettings(dialog);
    // Cancelling returns before the assignment below, so the caller's settings stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.InvSettings;
    return true;
}

void InvoiceWindows::PrintInvoice(const RescardInvoiceSource &source, qint64 invoiceNo, const TResInvSettings &settings)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    InvoiceDocument &document = context.Document ? *context.Document : UnavailableInvoiceDocument();
    InvoiceDocumentRequest request;
    request.invoiceNo = invoiceNo;
    request.rescardNo = source.rescardNo;
    request.reprint = true;
    request.settings = settings;
    document.PrintInvoice(source.window, request);
}
