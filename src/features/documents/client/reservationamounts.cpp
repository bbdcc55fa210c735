/*
 * Works out base, GST and tax of one reservation, either by adding up its traveler rows or from
 * the totals on the reservation row. CalcReservationAmounts picks the way through
 * HasTicketOrAmounts, and both ways put the net part of the adjustment into the base and its GST
 * part into the GST. The reader keeps references to the two data sets and reads whatever row each
 * stands on, so the caller must keep them alive and place the reservation cursor first. The vendor
 * currency changes only where base and tax come from; GST and adjustment use the same columns
 * either way.
 */
#include "features/documents/client/reservationamounts.h"

#include "features/documents/client/documentrows.h"
#include "features/documents/client/itinerarytexts.h"
#include "features/reports/client/invoicerows.h"
#include "features/rescards/model/rescardscolumns.h"
#include "features/rescards/model/reservationadjustment.h"

using namespace InvoiceRows;
namespace ResCols = RescardsTables::RescardReservationCols;
namespace PassCols = RescardsTables::ResrvtnPassengersCols;

ReservationAmountReader::ReservationAmountReader(const DataSet &reservations, DataSet &travelers, bool vendorCurrency,
                                                 bool usEdition)
    : m_reservations(reservations)
    , m_travelers(travelers)
    , m_vendorCurrency(vendorCurrency)
    , m_usEdition(usEdition)
{
}

bool ReservationAmountReader::HasTicketOrAmounts() const
{
    return seek(m_travelers, [](const DataSet &row) {
        // BASE and TAX are tested in either currency, so the choice of way does not depend on it.
        // A ticket number of blanks alone does not count, nor does a zero or negative amount.
        return !text(row, PassCols::STARTTICKETNUMBER).trimmed().isEmpty()
            || !text(row, PassCols::ENDTICKETNUMBER).trimmed().isEmpty() || DocumentRows::cents(row, PassCols::BASE) > 0
            || DocumentRows::cents(row, PassCols::TAX) > 0;
    });
}

qint64 ReservationAmountReader::PassengerBaseAmount() const
{
    return DocumentRows::cents(m_travelers, m_vendorCurrency ? PassCols::VENDORBASE : PassCols::BASE);
}

qint64 ReservationAmountReader::PassengerTaxAmount() const
{
    return DocumentRows::cents(m_travelers, m_vendorCurrency ? PassCols::VENDORTAX : PassCols::TAX);
}

qint64 ReservationAmountReader::PassengerGSTAmount() const
{
    return DocumentRows::cents(m_travelers, PassCols::CLIENTGSTAMT);
}

// Gives the adjustment whole and signed, whereas CalcReservationAmounts splits it into net and
// GST.
qint64 ReservationAmountReader::PassengerAdjustment() const
{
    // A type that does not count (none, empty) adds nothing, as in the res card's own totals.
    return ReservationAdjustment::Signed(number(m_travelers, PassCols::ADJUSTMENTTYPE),
                                         DocumentRows::cents(m_travelers, PassCols::ADJUSTMENTAMT));
}

qint64 ReservationAmountReader::chargedQuantity() const
{
    // The result is at least 1, so multiplying by it cannot wipe out a vendor amount when the
    // count is missing.
    return ItineraryTexts::SelectQuantity(int(number(m_reservations, ResCols::CHARGEDAS)),
                                          number(m_reservations, ResCols::DURATION),
                                          number(m_reservations, ResCols::NOOFUNITS),
                                          number(m_reservations, ResCols::NOOFPAX));
}

qint64 ReservationAmountReader::ReservationBaseAmount() const
{
    // The vendor amount is taken per charged unit: 100.00 charged by a duration of 3 gives 10000 *
    // 3 = 30000 hundredths. CALCTOTALBASE is used without multiplying.
    if (m_vendorCurrency)
        return DocumentRows::cents(m_reservations, ResCols::VENDORBASEAMT) * chargedQuantity();
    return DocumentRows::cents(m_reservations, ResCols::CALCTOTALBASE);
}

qint64 ReservationAmountReader::ReservationTaxAmount() const
{
    if (m_vendorCurrency)
        return DocumentRows::cents(m_reservations, ResCols::VENDORTAXAMT) * chargedQuantity();
    return DocumentRows::cents(m_reservations, ResCols::CALCTOTALTAX);
}

qint64 ReservationAmountReader::ReservationGSTAmount() const
{
    return DocumentRows::cents(m_reservations, ResCols::CALCTOTALGST);
}

ReservationAmounts ReservationAmountReader::CalcReservationAmounts()
{
    ReservationAmounts result;
    if (HasTicketOrAmounts()) {
        // One traveler with a ticket or amount is enough to bring every traveler row into the sum.
        // The Passenger methods read the current row, so they must be called inside this loop,
        // which moves the caller's own cursor.
        for (m_travelers.first(); !m_travelers.eof(); m_travelers.next()) {
            const auto parts = ReservationAdjustment::Split(number(m_travelers, PassCols::ADJUSTMENTTYPE),
                                                            DocumentRows::cents(m_travelers, PassCols::ADJUSTMENTAMT),
                                                            number(m_travelers, PassCols::CLIENTGSTRATE), m_usEdition);
            result.base += PassengerBaseAmount() + parts.net;
            result.gst += PassengerGSTAmount() + parts.gst;
            result.tax += PassengerTaxAmount();
        }
        // Returning here keeps the reservation row's totals and adjustment from being added on top
        // of the travelers' sums.
        return result;
    }
    // Without traveler amounts, the type, rate and total adjustment all come from the reservation
    // row.
    const auto parts = ReservationAdjustment::Split(number(m_reservations, ResCols::ADJUSTMENTTYPE),
                                                    DocumentRows::cents(m_reservations, ResCols::CALCTOTALADJUSTMENT),
                                                    number(m_reservations, ResCols::CLIENTGSTRATE), m_usEdition);
    // With a base of 10000 and a net part of 500, the base becomes 10500; the GST part goes to
    // GST, and tax takes no share of the adjustment.
    result.base = ReservationBaseAmount() + parts.net;
    result.gst = ReservationGSTAmount() + parts.gst;
    result.tax = ReservationTaxAmount();
    return result;
}
