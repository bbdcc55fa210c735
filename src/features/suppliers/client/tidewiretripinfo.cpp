/*
 * Builds the travel summary of the chosen reservations and the display texts of a few reservation
 * columns. ShowTravelInfo seeds the summary from the first chosen reservation, then walks the
 * whole selection, the first included, to widen the dates, fill names that are still empty and add
 * up the cost through TidewireTripAmount. ColumnText is independent of that and formats a single
 * value. Both rely on dateOf to tell a real date from day 0 of the stored calendar.
 */
#include "features/suppliers/client/tidewiretripinfo.h"

#include "features/suppliers/client/tidewiretrip.h"
#include "platform/exception.h"
#include "util/displaytexts.h"
#include "util/stringfuncs.h"

#include <QLocale>


namespace TidewireTripInfo {

namespace {

// The answer refers into Rescard, so it is good only while that list stays unchanged. Of duplicate
// numbers the first wins, and since a miss throws, callers need no check.
const TidewireTripReservation &find(const QList<TidewireTripReservation> &Rescard, qint64 ReservationNo)
{
    for (const TidewireTripReservation &reservation : Rescard) {
        if (reservation.ReservationNo == ReservationNo)
            return reservation;
    }
    throw Exception(QStringLiteral("Cannot find ReservationNo ") + QString::number(ReservationNo)
                    + QStringLiteral(" in Rescard"));
}

// The pointer goes into the reservation's own list; null means no provider has that category, and
// the first one wins when several do.
const TidewireTripProvider *providerOf(const TidewireTripReservation &reservation, qint64 category)
{
    for (const TidewireTripProvider &provider : reservation.Providers) {
        if (provider.TravelCat == category)
            return &provider;
    }
    return nullptr;
}

QDate dateOf(const QDateTime &value)
{
    // Day 0 of the stored calendar is no date.
    return value.isValid() && value.date() > QDate(1899, 12, 30) ? value.date() : QDate();
}

/// A null box date counts as day 0: never later than a date of a reservation.
bool earlierThanBox(const QDate &date, const QDate &box)
{
    return date.isValid() && box.isValid() && date < box;
}

} // namespace

void ShowTravelInfo(const QList<TidewireTripReservation> &Rescard, const QList<qint64> &Selected,
                    const QString &Destination, TidewireTravelInfo &Info)
{
    if (Selected.isEmpty())
        return;
    // Looked up before anything is written, so an unknown first number throws with Info untouched.
    const TidewireTripReservation &first = find(Rescard, Selected.first());
    Info.Destination = Destination;
    Info.TravelCat = first.TravelCat;
    Info.ConfirmationNo = first.ConfirmationNo;
    Info.RecordLocNo = first.RecordLocator;
    Info.DepartDate = dateOf(first.StartDate);
    Info.ReturnDate = dateOf(first.EndDate);
    Info.DepositDate = dateOf(first.DepositDueDate);
    Info.FinalPaymentDate = dateOf(first.FinalPaymentDueDate);
    // The loop tests these names for emptiness before filling them, so text left from an earlier
    // call would keep the new names out.
    Info.Vendor.clear();
    Info.CarRental.clear();
    Info.Code.clear();
    Info.Airline.clear();
    Info.TripCostCents = 0;
    for (qint64 number : Selected) {
        const TidewireTripReservation &reservation = find(Rescard, number);
        if (reservation.TravelCat != 1 && reservation.TravelCat != 3)
            Info.Vendor = reservation.VendorName;
        // Code and airline are tested together because they come from one provider: one that has
        // only a name still ends the search, so the pair is never mixed from two providers.
        if (Info.Code.isEmpty() && Info.Airline.isEmpty()) {
            if (const TidewireTripProvider *air = providerOf(reservation, 1)) {
                Info.Code = air->Code.toUpper();
                Info.Airline = air->Name;
                if (Info.Vendor.isEmpty())
                    Info.Vendor = air->Name;
            }
        }
        if (Info.CarRental.isEmpty()) {
            if (const TidewireTripProvider *car = providerOf(reservation, 3)) {
                Info.CarRental = car->Name;
                if (Info.Vendor.isEmpty())
                    Info.Vendor = car->Name;
            }
        }
        // The first reservation is added here like the others, which is why the total starts at 0.
        // A number selected twice is counted twice.
        Info.TripCostCents += TidewireTripAmount(reservation.ChargedAs, reservation.Duration, reservation.NoOfUnits,
                                                 reservation.NoOfPax, reservation.TotalBase, reservation.TotalTax);
        if (earlierThanBox(dateOf(reservation.StartDate), Info.DepartDate))
            Info.DepartDate = dateOf(reservation.StartDate);
        // An empty return box is day 0, earlier than any end date.
        if (dateOf(reservation.EndDate).isValid()
            && (!Info.ReturnDate.isValid() || Info.ReturnDate < dateOf(reservation.EndDate)))
            Info.ReturnDate = dateOf(reservation.EndDate);
        // When the first reservation has no deposit date the box stays empty, whatever dates later
        // ones hold. The final payment below works the same way.
        if (earlierThanBox(dateOf(reservation.DepositDueDate), Info.DepositDate))
            Info.DepositDate = dateOf(reservation.DepositDueDate);
        if (earlierThanBox(dateOf(reservation.FinalPaymentDueDate), Info.FinalPaymentDate))
            Info.FinalPaymentDate = dateOf(reservation.FinalPaymentDueDate);
    }
}

// The field name is matched in any case. Text is written only when the answer is true; on false it
// keeps what it held.
bool ColumnText(const QString &Field, const QVariant &Value, QString &Text)
{
    const QString field = Field.toUpper();
    const bool null = Value.isNull() || !Value.isValid();
    if (field == QLatin1String("RESCONFSTATUS_LINKNO")) {
        static const char *const statuses[] = {"Quoted", "Confirmed", "Cancelled"};
        // Null becomes 0, which like any number outside 1 to 3 gives an empty text. The range test
        // also keeps the array index within 0 to 2.
        const qint64 status = null ? 0 : Value.toLongLong();
        Text = status >= 1 && status <= 3 ? QString::fromLatin1(statuses[status - 1]) : QString();
        return true;
    }
    if (field == QLatin1String("TRAVELCATEGORY_LINKNO")) {
        Text = null ? QString() : Display_Travelcategory::TravelCategoryText(Value.toInt());
        return true;
    }
    if (field == QLatin1String("CALCTOTALBASE") || field == QLatin1String("CALCTOTALTAX")
        || field == QLatin1String("CALCTOTALCOMM") || field == QLatin1String("CALCTOTALFARE")) {
        // Whole hundredths, as the list hands money over.
        Text = null ? QString() : StringFuncs::FormatCents(Value.toLongLong());
        return true;
    }
    if (field == QLatin1String("CHARGEDAS")) {
        static const char *const bases[] = {"Per Duration", "Per Unit", "Per Traveler"};
        const qint64 basis = null ? 0 : Value.toLongLong();
        Text = basis >= 1 && basis <= 3 ? QString::fromLatin1(bases[basis - 1]) : QString();
        return true;
    }
    if (field == QLatin1String("STARTDATE") || field == QLatin1String("ENDDATE")) {
        if (null) {
            Text.clear();
            return true;
        }
        const QDateTime when = Value.toDateTime();
        const QLocale locale;
        // Day 0 with a time after midnight is a bare time, so 1899-12-30 14:30 shows the time
        // alone. In the next branch midnight counts as no time given and only the date is shown.
        if (!dateOf(when).isValid() && when.time() > QTime(0, 0))
            Text = locale.toString(when.time(), QLocale::ShortFormat);
        else if (when.time() == QTime(0, 0))
            Text = locale.toString(when.date(), QLocale::ShortFormat);
        else
            Text = locale.toString(when.date(), QLocale::ShortFormat) + u' '
                + locale.toString(when.time(), QLocale::LongFormat);
        return true;
    }
    return false;
}

} // namespace TidewireTripInfo
