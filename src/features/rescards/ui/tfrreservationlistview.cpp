/*
 * Finds the reservation window that owns a list and reads the res card module and the two record
 * numbers through it. Every accessor asks ReservationForm() afresh, so nothing is cached here, and
 * a list without such a window yields null or 0.
 */
#include "features/rescards/ui/tfrreservationlistview.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/ui/tfmreservation.h"
#include "ui/tfrbase.h"

TfrReservationListView::TfrReservationListView(QWidget *parent)
    : TfrListView(parent)
{
}

QWidget *TfrReservationListView::GetOwnerForm(QWidget *sender)
{
    if (auto *form = qobject_cast<TfmReservation *>(sender))
        return form;
    if (auto *frame = qobject_cast<TfrBase *>(sender)) {
        // This cast fails for a frame that some other window owns, and the base class then
        // decides.
        if (auto *form = qobject_cast<TfmReservation *>(frame->Owner()))
            return form;
    }
    return TfrListView::GetOwnerForm(sender);
}

TfmReservation *TfrReservationListView::ReservationForm() const
{
    return qobject_cast<TfmReservation *>(OwnerForm());
}

TdmRescardClient *TfrReservationListView::ResData() const
{
    TfmReservation *form = ReservationForm();
    return form ? form->dmRes : nullptr;
}

qint64 TfrReservationListView::RescardNo() const
{
    TfmReservation *form = ReservationForm();
    return form ? form->RescardNo() : 0;
}

qint64 TfrReservationListView::ReservationNo() const
{
    TfmReservation *form = ReservationForm();
    return form ? form->ReservationNo() : 0;
}
