#include "features/rescards/ui/tfmrescard.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfmrescardcurrview.h"
#include "ui/tfrbaserecord.h"

#include <QLayout>
#include <QTabWidget>

// The res card's invoices: the list the Invoices tab shows, read when the tab first needs it.

RescardInvoices *TfmRescard::Invoices()
{
    if (!m_invoices && m_context.connection)
        m_invoices = RescardInvoices::Make(m_context.connection);
    return m_invoices.get();
}

DataSet *TfmRescard::InvoiceList()
{
    RescardInvoices *invoices = Invoices();
    if (!invoices)
        return nullptr;
    if (!m_invoiceListMade) {
        m_invoiceListMade = true;
        if (GetRescardNo() > 0 && !IsNewRecord())
            invoices->ReadInvoiceList(GetRescardNo());
    }
    return &invoices->InvoiceList();
}

void TfmRescard::RefreshResInvoices(qint64 rescardNo)
{
    if (m_invoiceListMade && m_invoices && rescardNo > 0)
        m_invoices->ReadInvoiceList(rescardNo);
    RecalcTotals();
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_invoicesTab))
        tab->RefreshTab();
}

TfrBaseRecord *TfmRescard::InvoicesTab()
{
    if (!m_invoicesTab)
        m_invoicesTab = makeRegisteredTab(Tab::Invoices, RescardTabRegistry::Invoices);
    return m_invoicesTab;
}

QString TfmRescard::RescardProfileType()
{
    return MakeRescardInfo()->ProfileType;
}

void TfmRescard::ShowInvoiceTotalsByCurrency()
{
    TdmRescardClient *module = Module();
    if (!module)
        return;
    TfmRescardCurrView dialog(window());
    dialog.SetDataSet(&module->cdsRescardTot());
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmInvoice);
    dialog.exec();
}

void TfmRescard::installInvoicesPage()
{
    pcRescard->setTabEnabled(int(Tab::Invoices), m_context.connection != nullptr);
    connect(pcRescard, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(Tab::Invoices))
            InvoicesTab();
    });
}
