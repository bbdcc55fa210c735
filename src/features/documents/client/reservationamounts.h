#pragma once

#include <QtGlobal>

class DataSet;

/// Base, GST and tax of one reservation, in whole hundredths.
struct ReservationAmounts
{
    qint64 base = 0;
    qint64 gst = 0;
    qint64 tax = 0;
    qint64 total() const { return base + gst + tax; }
};

/**
 * The amounts of the current reservation of a res card (its row of `reservations`, its
 * travelers' rows in `travelers`) as the trip documents print them: in the vendor's currency
 * or the agency's, priced per traveler when a traveler carries a ticket or amounts, and with
 * the adjustment split into its net and GST parts.
 */
class ReservationAmountReader
{
public:
    ReservationAmountReader(const DataSet &reservations, DataSet &travelers, bool vendorCurrency, bool usEdition);

    /// Some traveler row has a ticket number, a base above 0 or a tax above 0.
    bool HasTicketOrAmounts() const;

    /// The current traveler row's VENDORBASE / VENDORTAX in the vendor's currency, else BASE / TAX.
    qint64 PassengerBaseAmount() const;
    qint64 PassengerTaxAmount() const;
    qint64 PassengerGSTAmount() const;
    /// The current traveler's adjustment: +ADJUSTMENTAMT for a markup, -ADJUSTMENTAMT for a discount, else 0.
    qint64 PassengerAdjustment() const;

    /// CALCTOTALBASE / CALCTOTALTAX; in the vendor's currency VENDORBASEAMT / VENDORTAXAMT × the charged quantity.
    qint64 ReservationBaseAmount() const;
    qint64 ReservationTaxAmount() const;
    qint64 ReservationGSTAmount() const;

    /// The three amounts of the reservation with its adjustment; the travelers' cursor ends past their last row.
    ReservationAmounts CalcReservationAmounts();

private:
    qint64 chargedQuantity() const;

    const DataSet &m_reservations;
    DataSet &m_travelers;
    bool m_vendorCurrency;
    bool m_usEdition;
};
