#pragma once

#include "features/rescards/ui/tfmrescard.h"

/**
 * The record tabs of a res card window (attachments, agent remarks, client
 * feedback, more fields, multiple currencies, edit history) and its invoices
 * page: each frame made when its page is first shown, loaded, written back
 * and made read-only with the window.
 */
class RescardWindowTabs final
{
public:
    explicit RescardWindowTabs(TfmRescard &window) : m_w(window) {}

    TfrResAgentRem *AgentRemarksTab();
    /// The record tabs, each made on first use (showing its page makes it); nullptr while the window has no module.
    TfrResAttachment *AttachmentsTab();
    TfrResClientFeedback *ClientFeedbackTab();
    TfrResEditHistory *EditHistoryTab();
    /// Whether the res card has an invoice (the Invoices tab's list holds a row).
    bool GetHasInvoice();
    /// The res card's invoices as the Invoices tab lists them; nullptr while no feature supplies invoices.
    DataSet *InvoiceList();
    /// The res card's invoices on the window's connection; nullptr without one or while no feature supplies them.
    RescardInvoices *Invoices();
    /// The Invoices tab (the accounting feature's frame), made on first use; nullptr while the window has no
    /// module or connection, or no feature supplies the tab.
    class TfrBaseRecord *InvoicesTab();
    TfrResMoreFields *MoreFieldsTab();
    TfrResMultiCurr *MultiCurrencyTab();
    /// Reads the res card's invoices again, then the totals band and the Invoices tab's totals.
    void RefreshResInvoices(qint64 rescardNo);
    QString RescardProfileType();
    /// The totals dialog in the invoice columns ("Invoice Totals").
    void ShowInvoiceTotalsByCurrency();
    /// Makes the Invoices page's frame when the page is first shown.
    void installInvoicesPage();
    /// Makes the other record tabs' frames when their pages are first shown.
    void installRecordTabs();
    /// The made record tabs: load from the module, write into it before a save, follow read-only mode.
    void loadRecordTabs();
    template <class Frame>
    Frame *recordTab(TfmRescard::Tab tab, QPointer<Frame> &slot);
    void setRecordTabsReadOnly(bool readOnly);
    void writeRecordTabs();

private:
    TfmRescard &m_w;
};
