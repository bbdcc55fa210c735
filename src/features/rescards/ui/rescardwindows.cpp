/*
 * Opens the program's res card windows and remembers them in a list of guarded pointers, where a
 * window that is destroyed turns to null by itself. OpenRescard looks for an open window before it
 * makes one; CreateNewRescard and OpenRescardWindow make one at each call. Whatever they make
 * passes through track, which is how OpenWindow can find it later. Install offers this object to
 * other features as a shared service, and the destructor takes that back. The Show methods turn
 * exceptions into messages, while OpenRescard and CreateNewRescard let them through.
 */
#include "features/rescards/ui/rescardwindows.h"

#include "features/rescards/client/rescardinvoices.h"
#include "features/rescards/ui/tfrrescardmanager.h"
#include "features/rescards/client/tdmrescardclient.h"
#include "platform/exception.h"
#include "ui/messagepresenter.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>

RescardWindows::RescardWindows(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu)
    : m_context(std::move(context))
    , m_mdiArea(mdiArea)
    , m_windowsMenu(windowsMenu)
{
}

RescardWindows::~RescardWindows()
{
    // The windows' modules run on the connection manager: they go now, before it does.
    for (const QPointer<TfmRescard> &form : std::as_const(m_windows)) {
        // Windows destroyed earlier are null here.
        if (!form)
            continue;
        // In the MDI area the form is a child of its frame, so deleting the frame frees both. A
        // form without a frame is deleted itself.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(form->parentWidget()))
            delete frame;
        else
            delete form.data();
    }
    if (!m_installed)
        return;
    // Each slot is emptied only while it still holds this object, so a service set later by
    // someone else stays in place.
    if (RescardWindowOpener::Instance() == this)
        RescardWindowOpener::SetInstance(nullptr);
    if (VaviRezezInvoiceLookup::Instance() == this)
        VaviRezezInvoiceLookup::SetInstance(nullptr);
    if (RescardFormOpener::Instance() == this)
        RescardFormOpener::SetInstance(nullptr);
    TfrRescardManager::SetRescardWindows({});
    TfrRescardManager::UnregisterTab();
}

void RescardWindows::Install()
{
    // Set before the registrations, so the destructor also undoes an installation that stopped
    // halfway.
    m_installed = true;
    TfrRescardManager::RegisterTab();
    RescardWindowOpener::SetInstance(this);
    VaviRezezInvoiceLookup::SetInstance(this);
    RescardFormOpener::SetInstance(this);
    // These callbacks keep `this`; the destructor replaces them with an empty set before the
    // object goes. The first two let exceptions through to their caller.
    TfrRescardManager::SetRescardWindows(
        {[this](qint64 rescardNo) { OpenRescard(rescardNo); },
         [this](qint64 profileNo) { return CreateNewRescard(profileNo) != nullptr; },
         [this](qint64 rescardNo) {
             // The window is deleted, not closed, so no close event is sent that could ask about
             // unsaved changes. Its list entry turns to null and is swept out by the next
             // OpenWindow.
             if (TfmRescard *open = OpenWindow(rescardNo)) {
                 if (auto *frame = qobject_cast<QMdiSubWindow *>(open->parentWidget()))
                     delete frame;
                 else
                     delete open;
             }
         }});
}

void RescardWindows::ShowRescard(qint64 rescardNo)
{
    // The profile tab shows what went wrong; the list stays as it was.
    try {
        OpenRescard(rescardNo);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(nullptr, messageOf(error));
    }
}

void RescardWindows::ShowNewRescard(QWidget *profileWindow, qint64 profileNo, TdmProfileClient *profileModule,
                                    qint64 copyFromRescardNo)
{
    // The message is shown over the profile window that asked for the res card.
    try {
        CreateNewRescard(profileNo, profileModule, copyFromRescardNo, profileWindow);
    } catch (const std::exception &error) {
        MessagePresenter::instance().showError(profileWindow, messageOf(error));
    }
}

void RescardWindows::RefreshActivities(qint64 rescardNo)
{
    if (TfmRescard *open = OpenWindow(rescardNo))
        open->RefreshActivities();
}

TfmRescard *RescardWindows::OpenWindow(qint64 rescardNo) const
{
    // Entries of destroyed windows are dropped at each search, which is why the list is mutable in
    // this const method.
    m_windows.removeAll(nullptr);
    // A window with a new record is passed over until SaveRecord clears that mark, after which it
    // is found by its number.
    for (const QPointer<TfmRescard> &form : std::as_const(m_windows))
        if (form && !form->IsNewRecord() && form->GetRescardNo() == rescardNo)
            return form;
    return nullptr;
}

TfmRescard *RescardWindows::track(TfmRescard *form)
{
    // A null form is handed back without being listed, so callers can still test the result.
    if (form)
        m_windows << form;
    return form;
}

TfmRescard *RescardWindows::OpenRescard(qint64 rescardNo)
{
    if (TfmRescard *open = OpenWindow(rescardNo)) {
        // The frame is made active in the MDI area first, and the form then brings itself forward.
        // The area pointer is guarded and may already be null.
        if (auto *frame = qobject_cast<QMdiSubWindow *>(open->parentWidget()); frame && m_mdiArea)
            m_mdiArea->setActiveSubWindow(frame);
        open->BringFormToFront();
        return open;
    }
    return track(TfmRescard::ShowRescardForm(m_context(), m_mdiArea, m_windowsMenu, rescardNo));
}

TfmRescard *RescardWindows::CreateNewRescard(qint64 profileNo, TdmProfileClient *profileModule,
                                             qint64 copyFromRescardNo, QWidget *profileWindow)
{
    return track(TfmRescard::CreateNewRescard(m_context(), m_mdiArea, m_windowsMenu, profileNo, profileModule,
                                              copyFromRescardNo, profileWindow));
}

void RescardWindows::OpenRescardWindow(qint64 rescardNo, TdmRescardClient *module, QWidget *profileWindow,
                                       bool isNewRescard)
{
    try {
        // Does not look for a window already open on this number. The caller gives up the module
        // either way, so it must not use it again after an error.
        track(TfmRescard::ShowRescardForm(m_context(), m_mdiArea, m_windowsMenu, rescardNo, module, profileWindow,
                                          isNewRescard));
    } catch (const std::exception &error) {
        // The module came back without a window to take it: it goes with the failure.
        delete module;
        MessagePresenter::instance().showError(nullptr, messageOf(error));
    }
}

VaviRezezInvoiceLookup::Booking RescardWindows::GetVaviRezezInvoice(qint64 reservationNo, qint64 totalAfterAdjust)
{
    Booking booking;
    // Made at the first question and kept. If none can be made the pointer stays null, and the
    // next call tries again.
    if (!m_invoices)
        m_invoices = RescardInvoices::Make(m_context().connection);
    // The caller then gets a Booking with its default values, not an error.
    if (!m_invoices)
        return booking;
    const RescardInvoices::TrackingBooking found = m_invoices->CommissionTrackingBooking(reservationNo, totalAfterAdjust);
    booking.InvoiceNo = found.InvoiceNo;
    booking.BookingNo = found.BookingNo;
    booking.HasMultipleBook = found.HasMultipleBook;
    booking.HasVendorPay = found.HasVendorPay;
    return booking;
}
