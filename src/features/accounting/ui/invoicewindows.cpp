#include "features/accounting/ui/invoicewindows.h"

#include "features/accounting/ui/invoicedocument.h"
#include "features/accounting/ui/tfminvoicesettings.h"
#include "features/profiles/ui/tfrproftravhistorydsp.h"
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
    if (m_installed && RescardInvoiceOpener::Instance() == this)
        RescardInvoiceOpener::SetInstance(m_previous);
    if (m_installed)
        TfrProfTravHistoryDSP::SetInvoiceReprinter({});
}

void InvoiceWindows::Install()
{
    m_previous = RescardInvoiceOpener::SetInstance(this);
    m_installed = true;
    // A profile's Travel History prints its invoices again through the same document as the res card.
    TfrProfTravHistoryDSP::SetInvoiceReprinter(
        [this](QWidget *parent, qint64 invoiceNo, qint64) { ReprintInvoice(parent, invoiceNo); });
}

void InvoiceWindows::ReprintInvoice(QWidget *parent, qint64 invoiceNo)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    InvoiceDocument &document = context.Document ? *context.Document : InvoiceDocument::unavailable();
    document.PrintInvoice(parent, invoiceNo);
}

RescardInvoiceOpener::Outcome InvoiceWindows::ShowInvoiceForm(TfmRescard &form, const Request &request)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    TfmInvoice invoice(form.dmRes(), form.Context().connection, context, &form);
    invoice.BranchNo = context.SaveAllInvoicesToBranch >= 0 ? context.SaveAllInvoicesToBranch : request.branchNo;
    invoice.ResBranchNo = request.resBranchNo;
    invoice.ProfileNo = request.profileNo;
    invoice.lClientName->setText(request.clientName);
    invoice.ResTrackForeignCurr = request.trackForeignCurr;
    invoice.InvSettings = request.settings;
    invoice.MoreFieldCats = form.Context().moreFieldCats;
    invoice.UdidList = InvoiceDetailRows::UdidList(form.Context().moreFieldCats, form.dmRes().cdsMoreField());
    if (BeforeShow)
        BeforeShow(invoice);
    invoice.ShowNewRecord(&form.dmRes().GetMainQueryDataset(), form.GetRescardNo());
    return {invoice.SavedInvoice, invoice.InvRepAttached};
}

bool InvoiceWindows::EditInvoiceSettings(TfmRescard &form, TResInvSettings &settings, bool showMultiCurrency)
{
    const InvoiceFormContext context = m_makeContext ? m_makeContext() : InvoiceFormContext();
    TdmRescardClient &rescard = form.dmRes();
    TfmInvoiceSettings dialog(context.PrintSources, &form);
    dialog.InvSettings = settings;
    dialog.ShowMultiCurrency = showMultiCurrency;
    dialog.Remarks = {&rescard.cdsBranchRemarks(), &rescard.cdsAgentRemarks(), &rescard.cdsVendorRemarks(),
                      &rescard.cdsClientRemarks()};
    dialog.PrepareViewSettings(false);
    if (BeforeShowSettings)
        BeforeShowSettings(dialog);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    settings = dialog.InvSettings;
    return true;
}

void InvoiceWindows::PrintInvoice(TfmRescard &form, qint64 invoiceNo, const TResInvSettings &)
{
    ReprintInvoice(&form, invoiceNo);
}
