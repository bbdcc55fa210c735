#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

/// A service provider of a reservation: its travel category, name and code.
struct TidewireTripProvider
{
    qint64 TravelCat = -1;
    QString Name;
    QString Code;
};

/// A reservation of the res card, as the trip information reads it.
struct TidewireTripReservation
{
    qint64 ReservationNo = 0;
    /// -1 when the reservation has none.
    qint64 TravelCat = -1;
    QString VendorName;
    QString ConfirmationNo;
    QString RecordLocator;
    QDateTime StartDate;
    QDateTime EndDate;
    QDateTime DepositDueDate;
    QDateTime FinalPaymentDueDate;
    QVariant ChargedAs;
    QVariant Duration;
    QVariant NoOfUnits;
    QVariant NoOfPax;
    /// Hundredths.
    qint64 TotalBase = 0;
    qint64 TotalTax = 0;
    QList<TidewireTripProvider> Providers;
};

/// The travel information of the reservations an insurer is asked to cover.
struct TidewireTravelInfo
{
    QString Vendor;
    QString Destination;
    QString Code;
    QString Airline;
    QString CarRental;
    /// A null date is an empty box.
    QDate DepartDate;
    QDate ReturnDate;
    QDate DepositDate;
    QDate FinalPaymentDate;
    /// Hundredths.
    qint64 TripCostCents = 0;
    qint64 TravelCat = -1;
    QString ConfirmationNo;
    QString RecordLocNo;
};

namespace TidewireTripInfo {

/**
 * The travel information of the `Selected` reservations (numbers in list
 * order) of `Rescard`: dates, confirmation and record locator of the first;
 * principal supplier, airline and car rental company from the first that has
 * them; the earliest departure, deposit and final payment, the latest return;
 * the trip cost summed by each one's charge basis. Nothing changes in `Info`
 * when nothing is selected. A selected number the res card does not hold
 * throws "Cannot find ReservationNo <n> in Rescard"; `Info` keeps what was
 * filled before it.
 */
void ShowTravelInfo(const QList<TidewireTripReservation> &Rescard, const QList<qint64> &Selected,
                    const QString &Destination, TidewireTravelInfo &Info);

/**
 * The list text of a reservation column that has its own (booking status,
 * travel category, amounts in hundredths, charge basis, start and end dates
 * with a time alone shown as a time); false for any other column, which
 * shows the list's standard text.
 */
bool ColumnText(const QString &Field, const QVariant &Value, QString &Text);

} // namespace TidewireTripInfo
