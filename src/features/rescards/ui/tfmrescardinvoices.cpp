#include "features/rescards/ui/tfmrescard.h"

#include "data/dataset/dataset.h"
#include "features/accounting/client/tdmlocalinvoicequery.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrresinvoice.h"

#include <QLayout>
#include <QTabWidget>

// The res card's invoices: the list the Invoices tab shows, read when the tab first needs it.

DataSet *TfmRescard::InvoiceList()
{
    if (!m_invoiceQuery) {
        if (!m_context.connection)
            return nullptr;
        m_invoiceQuery = CreateClientDM<TDMLocalInvoiceQuery>(m_context.connection);
        if (GetRescardNo() > 0 && !IsNewRecord())
            m_invoiceQuery->RunResCardInvoices(GetRescardNo());
    }
    return &m_invoiceQuery->MainCDS();
}

void TfmRescard::RefreshResInvoices(qint64 rescardNo)
{
    if (m_invoiceQuery && rescardNo > 0)
        m_invoiceQuery->RunResCardInvoices(rescardNo);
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
