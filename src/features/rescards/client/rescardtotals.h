#pragma once

#include "data/dataset/dataset.h"

#include <QDate>
#include <QDateTime>
#include <QString>

class TdmRescardClient;

/**
 * Totals, currency conversion, ticket checks, trip dates, fare details and
 * itemized amounts of the res card its module holds. Works on the module's
 * cursors only; nothing reaches the server.
 */
class RescardTotals final
{
public:
    explicit RescardTotals(TdmRescardClient &card);
    Q_DISABLE_COPY_MOVE(RescardTotals)

    /**
     * Rebuilds cdsRescardTot: one row per currency (one row with an empty
     * code unless `ResShowForeignCurr`) adding up the confirmed reservations'
     * totals, commission and commission tax in hundredths. `HasInvOutOfKSP`
     * tells whether any reservation is invoiced outside the back office.
     */
    void GetRescardTotals(bool ResShowForeignCurr, bool &HasInvOutOfKSP);
    /**
     * Converts the current reservation's travelers from the vendor's currency
     * at `ConvRate` (four decimals, 13500 is 1.35); the first conversion keeps
     * the figures as the vendor figures, later ones convert from those.
     */
    void UpdatePassengerAgencyCurrAmts(qint64 ConvRate);
    /// Back to the vendor figures, the percents recomputed from them.
    void ResetPassengerAgencyCurrAmts();
    /// Empties the travelers' vendor figures.
    void ClearPassengerForeignCurrAmts();
    /// The vendor of the last reservation (in order) with an invalid ARC ticket number; empty when all are valid.
    QString ValidateResARCTickets();
    /**
     * The confirmed reservations' earliest start and latest end dates (null
     * when none), with their short-date texts (empty for none).
     */
    void CalculateTripStartEndDate(QString &TripStartDate, QString &TripEndDate, QDate &dStartDate,
                                   QDate &dEndDate);
    /// The earliest final-payment due date of the confirmed reservations; null when none has one.
    QDateTime GetEarliestFinalPayDueDate();
    /**
     * The cities (run together, a city shared by consecutive segments once)
     * and three-character carrier codes of the reservation numbered
     * `ReservationNo`; both empty when there is none.
     */
    void GetReservationItinCarrierList(qint64 ReservationNo, QString &Itinerary, QString &Carrier);
    /// The same kind of range over every row of `ds`, without a status test; the cursor ends past the last row.
    static void CalculateStartEndDates(DataSet &ds, const QString &StartDateField, const QString &EndDateField,
                                       QDate &dStartDate, QDate &dEndDate);

    // Fare details and itemized amounts (the current reservation, or every reservation)
    /// Empties the expanded fare (adjustment, highest and lowest fare, fare code) of every reservation.
    void ClearResExpandedFare();
    /// The same for the current reservation only.
    void ClearResvtnExpandedFare();
    /// The same for every traveler of the current reservation.
    void ClearPassengerExpandedFare();
    /// Whether a multi-currency reservation carries an expanded fare; the cursor ends on the first reservation.
    bool HasForeignCurrExpandedFare();
    /// Whether the current reservation carries an expanded fare.
    bool HasResvtnForCurrExpFare();
    /// Whether a multi-currency reservation has itemized amounts; the cursor ends on the first reservation.
    bool HasForeignCurrItemization();
    /// Whether a traveler of the current reservation carries an amount.
    bool HasResPassengerAmounts();
    /// Whether a multi-currency reservation has traveler amounts; the cursor ends on the first reservation.
    bool HasForeignCurrPassPricing();
    /// Deletes every itemized amount of the current reservation.
    void ClearResvtnItemizeAmounts();
    /// Empties the tickets and every amount and rate of the current reservation's travelers.
    void ClearARCFields();
    /// For every reservation: deletes its itemized amounts and empties its travelers' tickets and amounts.
    void ClearResItemizePassAmounts();

private:
    TdmRescardClient &m_card;

};
