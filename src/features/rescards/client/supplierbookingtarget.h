#pragma once

class DataSet;
class QWidget;
class TdmRescardClient;
struct TPnrRescard;

/**
 * The window a booking read back from a supplier connection is saved into: a
 * res card or one reservation. The res card windows make one for the session
 * they start.
 */
class SupplierBookingTarget
{
public:
    virtual ~SupplierBookingTarget() = default;
    virtual bool IsRescard() const = 0;
    virtual QWidget *Window() const = 0;
    /// The res card module behind the window; null once the window is gone.
    virtual TdmRescardClient *ResData() const = 0;
    /// Writes the booking into the window. A res card ignores `DiffAction` and `FromResvn`.
    virtual void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) = 0;
    /// Marks a supplier-cancelled booking; only a reservation records it.
    virtual void SetVAXCancelled(bool cancelled) = 0;
    /// Tells the window whether a booking was made in the session it started.
    virtual void SetSupplierBooking(bool booked) = 0;
};
