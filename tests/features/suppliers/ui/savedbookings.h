/*
 * Records what booking code hands to its target, so that a test can compare it afterwards. Saves
 * are appended in call order, while the two booking flags keep just the last value set.
 */
#pragma once

#include "features/rescards/model/pnr/tpnrrescard.h"
#include "features/rescards/client/supplierbookingtarget.h"

#include <QList>
#include <QStringList>

/// What a window was given to save: the reservations' vendors and the save's arguments.
class SavedBookings final : public SupplierBookingTarget
{
public:
    struct Save
    {
        QStringList vendors;
        bool DefResPass = false;
        int DiffAction = -1;
        bool FromResvn = false;
    };

    explicit SavedBookings(bool rescard = false) : m_rescard(rescard) {}

    bool IsRescard() const override { return m_rescard; }
    // This and ResData return null, so code tested with this target must not need a window or
    // reservation data.
    QWidget *Window() const override { return nullptr; }
    TdmRescardClient *ResData() const override { return nullptr; }
    void SavePNR(TPnrRescard &booking, bool DefResPass, int DiffAction, bool FromResvn) override
    {
        // Filled by position, with the vendors left empty for the loop: a new field order in Save
        // has to be followed here.
        Save save{{}, DefResPass, DiffAction, FromResvn};
        for (const TPnrReservation &reservation : booking.Reservations)
            save.vendors << reservation.VendorName;
        saves.append(save);
    }
    void SetVAXCancelled(bool cancelled) override { vaxCancelled = cancelled; }
    void SetSupplierBooking(bool booked) override { supplierBooking = booked; }

    QList<Save> saves;
    bool vaxCancelled = false;
    bool supplierBooking = false;

private:
    bool m_rescard;
};

