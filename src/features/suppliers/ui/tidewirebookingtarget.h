#pragma once

#include <QPointer>

class DataSet;
class QWidget;
class TdmRescardClient;
class TfmRescard;
class TfmReservation;
struct TPnrRescard;

/// The window an imported supplier booking is saved into: a res card or one reservation.
class TidewireBookingTarget
{
public:
    virtual ~TidewireBookingTarget() = default;
    virtual bool IsRescard() const = 0;
    virtual QWidget *Window() const = 0;
    /// The res card module behind the window; null once the window is gone.
    virtual TdmRescardClient *ResData() const = 0;
    /// Writes the booking into the window. A res card ignores `DiffAction` and `FromResvn`.
    virtual void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) = 0;
    /// Marks a supplier-cancelled booking; only a reservation records it.
    virtual void SetVAXCancelled(bool cancelled) = 0;
};

/// The res card window as a booking target.
class RescardBookingTarget final : public TidewireBookingTarget
{
public:
    explicit RescardBookingTarget(TfmRescard &form);
    bool IsRescard() const override { return true; }
    QWidget *Window() const override;
    TdmRescardClient *ResData() const override;
    void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) override;
    void SetVAXCancelled(bool) override {}

private:
    QPointer<TfmRescard> m_form;
};

/// The reservation window as a booking target.
class ReservationBookingTarget final : public TidewireBookingTarget
{
public:
    explicit ReservationBookingTarget(TfmReservation &form);
    bool IsRescard() const override { return false; }
    QWidget *Window() const override;
    TdmRescardClient *ResData() const override;
    void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) override;
    void SetVAXCancelled(bool cancelled) override;

private:
    QPointer<TfmReservation> m_form;
};
