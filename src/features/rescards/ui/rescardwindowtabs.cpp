/*
 * Makes each record tab's frame the first time something asks for it and keeps it in the window's
 * own slot, so a page nobody opens costs nothing. Page changes of the tab widget lead to the
 * getters, and the record tab getters all run through one template that builds, loads and shows
 * the frame. The bulk load, write and read-only passes touch only frames that already exist, since
 * a later one loads itself on creation. The invoice list works the same way: it is read on first
 * demand and read again only after that.
 */
#include "features/rescards/ui/rescardwindowtabs.h"

#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/rescardwindowmerge.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrresattachment.h"
#include "features/rescards/ui/tfrresedithistory.h"
#include "features/rescards/ui/tfrresmorefields.h"
#include "features/rescards/ui/tfrresmulticurr.h"
#include "features/rescards/ui/tfrresremarks.h"

#include <QLayout>
#include <QTabWidget>
#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/client/rescardformhost.h"
#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/rescards/ui/tfmrescardcurrview.h"
#include "ui/tfrbaserecord.h"

// The record tabs beside the reservations and invoices: remarks, more fields, the currency choice,
// attachments and the edit history. Each frame is made when its page is first shown.

template <class Frame>
Frame *RescardWindowTabs::recordTab(TfmRescard::Tab tab, QPointer<Frame> &slot)
{
    // Without a module nothing is made, and the slot stays null so that a later call tries again.
    // The slot is a QPointer, so it also turns null when the frame is destroyed, and the next call
    // then builds a new one.
    if (!slot && m_w.Module()) {
        QWidget *page = m_w.pcRescard->widget(int(tab));
        auto *frame = new Frame(page);
        // The slot is filled before the set-up calls below, so a call that comes back here during
        // loading gets this frame instead of making a second one on the same page.
        slot = frame;
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(frame);
        m_w.pcRescard->setTabEnabled(int(tab), true);
        frame->DoOnCreateFrame(static_cast<QWidget *>(&m_w));
        // Takes over the window's current mode, because setRecordTabsReadOnly skips frames that
        // did not exist when the mode last changed.
        frame->SetReadOnlyMode(m_w.ReadOnlyMode());
        frame->LoadFrameFromData();
        frame->show();
    }
    return slot.data();
}

TfrResAttachment *RescardWindowTabs::AttachmentsTab()
{
    return recordTab(TfmRescard::Tab::Attachments, m_w.m_attachmentsTab);
}

TfrResAgentRem *RescardWindowTabs::AgentRemarksTab()
{
    return recordTab(TfmRescard::Tab::AgentRemarks, m_w.m_agentRemarksTab);
}

TfrResClientFeedback *RescardWindowTabs::ClientFeedbackTab()
{
    return recordTab(TfmRescard::Tab::ClientFeedback, m_w.m_clientFeedbackTab);
}

TfrResMoreFields *RescardWindowTabs::MoreFieldsTab()
{
    return recordTab(TfmRescard::Tab::MoreFields, m_w.m_moreFieldsTab);
}

TfrResMultiCurr *RescardWindowTabs::MultiCurrencyTab()
{
    return recordTab(TfmRescard::Tab::MultiCurrency, m_w.m_multiCurrencyTab);
}

TfrResEditHistory *RescardWindowTabs::EditHistoryTab()
{
    // Edit history needs the connection as well as the module that recordTab checks; without one
    // its page is also left disabled.
    return m_w.m_context.connection ? recordTab(TfmRescard::Tab::EditHistory, m_w.m_editHistoryTab) : nullptr;
}

void RescardWindowTabs::installRecordTabs()
{
    // Enables the pages without making their frames; a page must be selectable before showing it
    // can create anything.
    for (TfmRescard::Tab tab : {TfmRescard::Tab::AgentRemarks, TfmRescard::Tab::ClientFeedback, TfmRescard::Tab::Attachments, TfmRescard::Tab::MoreFields, TfmRescard::Tab::MultiCurrency})
        m_w.pcRescard->setTabEnabled(int(tab), true);
    m_w.pcRescard->setTabEnabled(int(TfmRescard::Tab::EditHistory), m_w.m_context.connection != nullptr);
    // The window is the context object, so the connection ends with it. Pages without a case, such
    // as Invoices, fall through to the default; installInvoicesPage handles that one with its own
    // connection.
    QObject::connect(m_w.pcRescard, &QTabWidget::currentChanged, &m_w, [this](int index) {
        switch (TfmRescard::Tab(index)) {
        case TfmRescard::Tab::AgentRemarks: AgentRemarksTab(); break;
        case TfmRescard::Tab::ClientFeedback: ClientFeedbackTab(); break;
        case TfmRescard::Tab::Attachments: AttachmentsTab(); break;
        case TfmRescard::Tab::MoreFields: MoreFieldsTab(); break;
        case TfmRescard::Tab::MultiCurrency: MultiCurrencyTab(); break;
        case TfmRescard::Tab::EditHistory: EditHistoryTab(); break;
        default: break;
        }
    });
}

void RescardWindowTabs::loadRecordTabs()
{
    // The slots hold different frame types, so the list type is spelled out to turn each into a
    // base pointer. A page not opened yet gives null and is skipped.
    for (TfrBaseRecord *frame : std::initializer_list<TfrBaseRecord *>{
             m_w.m_agentRemarksTab, m_w.m_clientFeedbackTab, m_w.m_moreFieldsTab, m_w.m_multiCurrencyTab, m_w.m_attachmentsTab})
        if (frame)
            frame->LoadFrameFromData();
    // The history is refreshed rather than loaded, and a new record is passed over.
    if (m_w.m_editHistoryTab && !m_w.IsNewRecord())
        m_w.m_editHistoryTab->Refresh();
}

void RescardWindowTabs::writeRecordTabs()
{
    // A frame that was never made holds no edits, so the module's data for that tab stays as it
    // is.
    for (TfrBaseRecord *frame :
         std::initializer_list<TfrBaseRecord *>{m_w.m_agentRemarksTab, m_w.m_clientFeedbackTab, m_w.m_moreFieldsTab})
        if (frame)
            frame->WriteFrameToData();
}

void RescardWindowTabs::setRecordTabsReadOnly(bool readOnly)
{
    for (TfrBase *frame : std::initializer_list<TfrBase *>{m_w.m_agentRemarksTab, m_w.m_clientFeedbackTab, m_w.m_moreFieldsTab,
                                                           m_w.m_multiCurrencyTab, m_w.m_attachmentsTab, m_w.m_editHistoryTab})
        if (frame)
            frame->SetReadOnlyMode(readOnly);
}

bool RescardWindowTabs::GetHasInvoice()
{
    // A new record answers false without asking for the list, so this check creates no invoice
    // service for it.
    const DataSet *invoices = m_w.IsNewRecord() ? nullptr : InvoiceList();
    return invoices && invoices->isActive() && !invoices->isEmpty();
}




// The res card's invoices: the list the Invoices tab shows, read when the tab first needs it.

RescardInvoices *RescardWindowTabs::Invoices()
{
    // If Make yields nothing the member stays null, and the next call tries again.
    if (!m_w.m_invoices && m_w.m_context.connection)
        m_w.m_invoices = RescardInvoices::Make(m_w.m_context.connection);
    return m_w.m_invoices.get();
}

DataSet *RescardWindowTabs::InvoiceList()
{
    RescardInvoices *invoices = Invoices();
    if (!invoices)
        return nullptr;
    // The flag limits the automatic read to one. It is set even when a new record has nothing to
    // read; after that, RefreshResInvoices has to fill the list once the res card has a number.
    if (!m_w.m_invoiceListMade) {
        m_w.m_invoiceListMade = true;
        if (m_w.GetRescardNo() > 0 && !m_w.IsNewRecord())
            invoices->ReadInvoiceList(m_w.GetRescardNo());
    }
    return &invoices->InvoiceList();
}

void RescardWindowTabs::RefreshResInvoices(qint64 rescardNo)
{
    // A list nobody has asked for is not read here, as InvoiceList reads it on first use. The
    // totals below are recalculated either way.
    if (m_w.m_invoiceListMade && m_w.m_invoices && rescardNo > 0)
        m_w.m_invoices->ReadInvoiceList(rescardNo);
    m_w.RecalcTotals();
    // The cast gives null both when the tab was never made and when its frame is not a hosted tab.
    if (auto *tab = dynamic_cast<RescardHostedTab *>(m_w.m_invoicesTab))
        tab->RefreshTab();
}

TfrBaseRecord *RescardWindowTabs::InvoicesTab()
{
    if (!m_w.m_invoicesTab)
        m_w.m_invoicesTab = m_w.m_merge->makeRegisteredTab(TfmRescard::Tab::Invoices, RescardTabRegistry::Invoices);
    return m_w.m_invoicesTab;
}

QString RescardWindowTabs::RescardProfileType()
{
    return m_w.MakeRescardInfo()->ProfileType;
}

void RescardWindowTabs::ShowInvoiceTotalsByCurrency()
{
    TdmRescardClient *module = m_w.Module();
    if (!module)
        return;
    TfmRescardCurrView dialog(m_w.window());
    dialog.SetDataSet(&module->cdsRescardTot());
    dialog.SetRescardCurrentViewMode(TResCurrentViewMode::rcvmInvoice);
    dialog.exec();
}

void RescardWindowTabs::installInvoicesPage()
{
    m_w.pcRescard->setTabEnabled(int(TfmRescard::Tab::Invoices), m_w.m_context.connection != nullptr);
    QObject::connect(m_w.pcRescard, &QTabWidget::currentChanged, &m_w, [this](int index) {
        if (index == int(TfmRescard::Tab::Invoices))
            InvoicesTab();
    });
}
