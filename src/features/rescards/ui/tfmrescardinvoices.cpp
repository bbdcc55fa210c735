#include "features/rescards/ui/tfmrescard.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrresinvoice.h"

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
    if (m_invoicesTab) {
        m_invoicesTab->LoadFrameFromData();
        m_invoicesTab->CalculateTabTotals();
    }
}

TfrResInvoice *TfmRescard::InvoicesTab()
{
    if (!m_invoicesTab && m_module && !m_handedOver && m_context.connection) {
        QWidget *page = pcRescard->widget(int(Tab::Invoices));
        m_invoicesTab = new TfrResInvoice(page);
        page->layout()->addWidget(m_invoicesTab);
        m_invoicesTab->DoOnCreateFrame(this);
        m_invoicesTab->SetReadOnlyMode(ReadOnlyMode());
    }
    return m_invoicesTab;
}

void TfmRescard::installInvoicesPage()
{
    pcRescard->setTabEnabled(int(Tab::Invoices), m_context.connection != nullptr);
    connect(pcRescard, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == int(Tab::Invoices))
            InvoicesTab();
    });
}
