#pragma once

#include <QDateTime>

/// What a new reservation or provider takes when nothing else gives a value.
struct TNewRescardDefaults
{
    /// ITEMIZEPRINTOPTION of new reservations.
    int ItemPrintOption = 0;
    /// Cruise itineraries are sorted by date.
    bool CruiseItinByDate = false;
    /// Print the provider's address on the itinerary, per travel category.
    bool PrintItinAddrHotel = false;
    bool PrintItinAddrCar = false;
    bool PrintItinAddrIns = false;
    bool PrintItinAddrMisc = false;
    bool PrintItinAddrTour = false;
    bool PrintItinAddrTrans = false;
    bool CreatePaymentRemindersWithAlarms = false;
    /// Time of day of payment reminders.
    QDateTime PaymentReminderTime;
};

/**
 * The agency's defaults for new res cards, as the res card client module
 * reads them while it writes bookings and inventory into a res card. The
 * owner fills the defaults (the application cache loads them once).
 */
class TdmNewRescardDefaultClient
{
public:
    TNewRescardDefaults &GetNewRescardDefaults() { return m_defaults; }
    const TNewRescardDefaults &GetNewRescardDefaults() const { return m_defaults; }

private:
    TNewRescardDefaults m_defaults;
};
