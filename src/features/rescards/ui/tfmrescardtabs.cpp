/*
 * Builds the side pages of the reservation card on demand and passes reloads, write-backs and
 * read-only changes on to the frames that exist. The page accessors go through recordTab, which
 * fills a QPointer slot once and afterwards returns the same frame; a tab change calls the
 * matching accessor. The bulk methods skip empty slots, so recordTab itself has to give a late
 * frame the current data and read-only state.
 */
#include "features/rescards/ui/tfmrescard.h"

#include "data/dataset/dataset.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfrresattachment.h"
#include "features/rescards/ui/tfrresedithistory.h"
#include "features/rescards/ui/tfrresmorefields.h"
#include "features/rescards/ui/tfrresmulticurr.h"
#include "features/rescards/ui/tfrresremarks.h"

#include <QLayout>
#include <QTabWidget>

// The record tabs beside the reservations and invoices: remarks, more fields, the currency choice,
// attachments and the edit history. Each frame is made when its page is first shown.

template <class Frame>
Frame *TfmRescard::recordTab(Tab tab, QPointer<Frame> &slot)
{
    // Without a module nothing is built and the caller gets null. The slot stays empty, so a later
    // call tries again.
    if (!slot && Module()) {
        QWidget *page = pcRescard->widget(int(tab));
        auto *frame = new Frame(page);
        // The slot is filled before the frame is set up and loaded, so a call that comes back here
        // meanwhile finds this frame and does not build a second one.
        slot = frame;
        page->layout()->setContentsMargins(0, 0, 0, 0);
        page->layout()->addWidget(frame);
        pcRescard->setTabEnabled(int(tab), true);
        frame->DoOnCreateFrame(static_cast<QWidget *>(this));
        frame->SetReadOnlyMode(ReadOnlyMode());
        frame->LoadFrameFromData();
        frame->show();
    }
    return slot.data();
}

TfrResAttachment *TfmRescard::AttachmentsTab()
{
    return recordTab(Tab::Attachments, m_attachmentsTab);
}

TfrResAgentRem *TfmRescard::AgentRemarksTab()
{
    return recordTab(Tab::AgentRemarks, m_agentRemarksTab);
}

TfrResClientFeedback *TfmRescard::ClientFeedbackTab()
{
    return recordTab(Tab::ClientFeedback, m_clientFeedbackTab);
}

TfrResMoreFields *TfmRescard::MoreFieldsTab()
{
    return recordTab(Tab::MoreFields, m_moreFieldsTab);
}

TfrResMultiCurr *TfmRescard::MultiCurrencyTab()
{
    return recordTab(Tab::MultiCurrency, m_multiCurrencyTab);
}

TfrResEditHistory *TfmRescard::EditHistoryTab()
{
    return m_context.connection ? recordTab(Tab::EditHistory, m_editHistoryTab) : nullptr;
}

void TfmRescard::installRecordTabs()
{
    for (Tab tab : {Tab::AgentRemarks, Tab::ClientFeedback, Tab::Attachments, Tab::MoreFields, Tab::MultiCurrency})
        pcRescard->setTabEnabled(int(tab), true);
    // The history depends on the connection: without one its page stays disabled, and
    // EditHistoryTab returns null.
    pcRescard->setTabEnabled(int(Tab::EditHistory), m_context.connection != nullptr);
    // currentChanged fires only when the index changes, so a page that is already current here is
    // not built by this connection.
    connect(pcRescard, &QTabWidget::currentChanged, this, [this](int index) {
        switch (Tab(index)) {
        case Tab::AgentRemarks: AgentRemarksTab(); break;
        case Tab::ClientFeedback: ClientFeedbackTab(); break;
        case Tab::Attachments: AttachmentsTab(); break;
        case Tab::MoreFields: MoreFieldsTab(); break;
        case Tab::MultiCurrency: MultiCurrencyTab(); break;
        case Tab::EditHistory: EditHistoryTab(); break;
        default: break;
        }
    });
}

void TfmRescard::loadRecordTabs()
{
    for (TfrBaseRecord *frame : std::initializer_list<TfrBaseRecord *>{
             m_agentRemarksTab, m_clientFeedbackTab, m_moreFieldsTab, m_multiCurrencyTab, m_attachmentsTab})
        if (frame)
            frame->LoadFrameFromData();
    // The history has its own refresh call, which is left out for a new record.
    if (m_editHistoryTab && !IsNewRecord())
        m_editHistoryTab->Refresh();
}

void TfmRescard::writeRecordTabs()
{
    // Only these three frames are written here; the currency and attachments frames are reloaded
    // above but take no part in this write.
    for (TfrBaseRecord *frame :
         std::initializer_list<TfrBaseRecord *>{m_agentRemarksTab, m_clientFeedbackTab, m_moreFieldsTab})
        if (frame)
            frame->WriteFrameToData();
}

void TfmRescard::setRecordTabsReadOnly(bool readOnly)
{
    for (TfrBase *frame : std::initializer_list<TfrBase *>{m_agentRemarksTab, m_clientFeedbackTab, m_moreFieldsTab,
                                                           m_multiCurrencyTab, m_attachmentsTab, m_editHistoryTab})
        if (frame)
            frame->SetReadOnlyMode(readOnly);
}

bool TfmRescard::GetHasInvoice()
{
    // A new record answers false without asking for the invoice list; a null, closed or empty list
    // gives false too.
    const DataSet *invoices = IsNewRecord() ? nullptr : InvoiceList();
    return invoices && invoices->isActive() && !invoices->isEmpty();
}
