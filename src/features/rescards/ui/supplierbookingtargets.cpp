/*
 * Passes a supplier booking on to the window that is to save it, either a res card or a
 * reservation, behind one common interface. Each target holds its window through a QPointer, which
 * turns null when the window is destroyed; from then on the setters and saves do nothing and the
 * getters return null.
 */
#include "features/rescards/ui/supplierbookingtargets.h"

#include "features/rescards/client/tdmrescardclient.h"
#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/ui/tfmrescard.h"
#include "features/rescards/ui/tfmreservation.h"

RescardBookingTarget::RescardBookingTarget(TfmRescard &form)
    : m_form(&form)
{
}

QWidget *RescardBookingTarget::Window() const
{
    return m_form;
}

TdmRescardClient *RescardBookingTarget::ResData() const
{
    return m_form ? &m_form->dmRes() : nullptr;
}

// The last two arguments are ignored here; the import flag comes from the window's own data module
// instead.
void RescardBookingTarget::SavePNR(TPnrRescard &booking, bool DefResPass, int, bool)
{
    if (m_form)
        m_form->SavePNR(booking, DefResPass, m_form->dmRes().IsPNRImport);
}

void RescardBookingTarget::SetSupplierBooking(bool booked)
{
    if (m_form)
        m_form->TWBooking = booked;
}

ReservationBookingTarget::ReservationBookingTarget(TfmReservation &form)
    : m_form(&form)
{
}

QWidget *ReservationBookingTarget::Window() const
{
    return m_form;
}

TdmRescardClient *ReservationBookingTarget::ResData() const
{
    return m_form ? m_form->dmRes : nullptr;
}

void ReservationBookingTarget::SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn)
{
    if (m_form)
        m_form->SavePNR(booking, DefResPass, DiffAction, FromResvn);
}

void ReservationBookingTarget::SetVAXCancelled(bool cancelled)
{
    if (m_form)
        m_form->VAXCancelled = cancelled;
}

void ReservationBookingTarget::SetSupplierBooking(bool booked)
{
    if (m_form)
        m_form->TWBooking = booked;
}
