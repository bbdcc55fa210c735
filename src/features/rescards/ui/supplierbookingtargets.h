/*
 * Lets supplier booking code save into a res card window or a reservation window without knowing
 * which, with IsRescard to tell them apart. The targets do not own their windows, so a target may
 * outlive its window.
 */
#pragma once

#include "features/rescards/client/supplierbookingtarget.h"

#include <QPointer>

class TfmRescard;
class TfmReservation;

/// The res card window as a booking target.
class RescardBookingTarget final : public SupplierBookingTarget
{
public:
    explicit RescardBookingTarget(TfmRescard &form);
    bool IsRescard() const override { return true; }
    QWidget *Window() const override;
    TdmRescardClient *ResData() const override;
    void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) override;
    // Does nothing for a res card; only the reservation target passes the flag on to its window.
    void SetVAXCancelled(bool) override {}
    void SetSupplierBooking(bool booked) override;

private:
    // Has to be tested before each use, since it becomes null once the window is gone.
    QPointer<TfmRescard> m_form;
};

/// The reservation window as a booking target.
class ReservationBookingTarget final : public SupplierBookingTarget
{
public:
    explicit ReservationBookingTarget(TfmReservation &form);
    bool IsRescard() const override { return false; }
    QWidget *Window() const override;
    TdmRescardClient *ResData() const override;
    void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) override;
    void SetVAXCancelled(bool cancelled) override;
    void SetSupplierBooking(bool booked) override;

private:
    QPointer<TfmReservation> m_form;
};
