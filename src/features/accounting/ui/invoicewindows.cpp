#include "features/accounting/ui/invoicewindows.h"

#include "features/rescards/client/tdmrescardclient.h"

#include <QLabel>

InvoiceWindows::InvoiceWindows(std::function<InvoiceFormContext()> makeContext)
    : m_makeContext(std::move(makeContext))
{
}

InvoiceWindows::~InvoiceWindows()
{
    if (m_installed && RescardInvoiceOpener::Instance() == this)
        RescardInvoiceOpener::SetInstance(m_previous);
}

void InvoiceWindows::Install()
{
    m_previous = RescardInvoiceOpener::SetInstance(this);
    m_installed = true;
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
