#pragma once

#include "features/rescards/ui/rescardinfoforreservation.h"
#include "features/profiles/client/rescardformopener.h"
#include "features/rescards/ui/tfmrescard.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <memory>

class QMdiArea;
class QMenu;
class TdmProfileClient;
class RescardInvoices;

/**
 * The res card windows of the desktop program: one TfmRescard per res card
 * in the main window's MDI area and Windows menu. Installed, it is the
 * reservation editor's way back, the profile Res Cards tab's opener and
 * creator, and the commission-track booking look-up over the invoice
 * selection module.
 */
class RescardWindows final : public RescardWindowOpener, public VaviRezezInvoiceLookup, public RescardFormOpener
{
public:
    using ContextProvider = std::function<RescardFormContext()>;

    /// The context is asked for each new window, so nothing is read before a res card opens.
    RescardWindows(ContextProvider context, QMdiArea *mdiArea, QMenu *windowsMenu);
    /// Frees the windows it opened that remain, and uninstalls what it installed.
    ~RescardWindows() override;

    /// Registers with the reservation editor, the profile Res Cards tab and the booking look-up.
    void Install();

    /// Brings the open window of the res card forward, or opens it; refusals and a missing res card throw.
    TfmRescard *OpenRescard(qint64 rescardNo);
    /// A new res card for the profile (a copy when `copyFromRescardNo` is 0 or more).
    TfmRescard *CreateNewRescard(qint64 profileNo, TdmProfileClient *profileModule = nullptr,
                                 qint64 copyFromRescardNo = -1, QWidget *profileWindow = nullptr);
    /// The open window of the res card, nullptr when none.
    TfmRescard *OpenWindow(qint64 rescardNo) const;

    void OpenRescardWindow(qint64 rescardNo, TdmRescardClient *module, QWidget *profileWindow,
                           bool isNewRescard) override;
    Booking GetVaviRezezInvoice(qint64 reservationNo, qint64 totalAfterAdjust) override;
    void ShowRescard(qint64 rescardNo) override;
    void ShowNewRescard(QWidget *profileWindow, qint64 profileNo, TdmProfileClient *profileModule,
                        qint64 copyFromRescardNo) override;
    void RefreshActivities(qint64 rescardNo) override;

private:
    TfmRescard *track(TfmRescard *form);

    ContextProvider m_context;
    QPointer<QMdiArea> m_mdiArea;
    QPointer<QMenu> m_windowsMenu;
    mutable QList<QPointer<TfmRescard>> m_windows;
    std::unique_ptr<RescardInvoices> m_invoices;
    bool m_installed = false;
};
