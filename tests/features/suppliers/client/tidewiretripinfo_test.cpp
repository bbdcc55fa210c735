/*
 * Checks how TidewireTripInfo turns the selected reservations of a res card into one
 * TidewireTravelInfo, and how single columns get their display text. ShowTravelInfo looks up each
 * selected number, adds up the costs and gathers vendor, airline, car rental and dates into the
 * same info object. The calls in the first test share that object, so what one leaves behind
 * matters to the next.
 */
#include "features/suppliers/client/tidewiretripinfo.h"

#include "platform/exception.h"

#include <gtest/gtest.h>

namespace {

TidewireTripReservation reservation(qint64 number, qint64 category, const char *vendor, QDate start, QDate end)
{
    TidewireTripReservation r;
    r.ReservationNo = number;
    r.TravelCat = category;
    r.VendorName = QLatin1String(vendor);
    // An invalid date becomes a null QDateTime, which is how the tests describe a reservation
    // without dates.
    r.StartDate = start.isValid() ? QDateTime(start, QTime(0, 0)) : QDateTime();
    r.EndDate = end.isValid() ? QDateTime(end, QTime(0, 0)) : QDateTime();
    return r;
}

} // namespace

TEST(TidewireTripInfo, SelectedReservationsMakeTheTripAndItsCostByChargeBasis)
{
    TidewireTripReservation tour = reservation(1, 5, "Lagoon Tours", QDate(2027, 3, 4), QDate(2027, 3, 9));
    // Charge basis 3 multiplies by the travelers: 3 × (10000 + 1500) = 34500 hundredths.
    tour.ChargedAs = 3;
    tour.NoOfPax = 3;
    tour.TotalBase = 10000;
    tour.TotalTax = 1500;
    tour.DepositDueDate = QDateTime(QDate(2027, 1, 10), QTime(0, 0));
    tour.ConfirmationNo = QStringLiteral("LT-1");
    TidewireTripReservation flight = reservation(2, 1, "Sky Air", QDate(2027, 3, 2), QDate(2027, 3, 12));
    // The car rental stands before the airline, so the airline has to be found by its provider
    // type 1 and not by its place. The code is in small letters because the trip shows it in
    // capitals.
    flight.Providers = {{3, QStringLiteral("Roadway Cars"), QStringLiteral("RC")},
                        {1, QStringLiteral("Sky Air"), QStringLiteral("sk")}};
    flight.TotalBase = 40000;
    TidewireTripReservation secondFlight = reservation(3, 1, "Other Air", QDate(2027, 3, 1), QDate(2027, 3, 5));
    secondFlight.Providers = {{1, QStringLiteral("Other Air"), QStringLiteral("OA")}};
    const QList<TidewireTripReservation> rescard = {tour, flight, secondFlight};

    TidewireTravelInfo info;
    TidewireTripInfo::ShowTravelInfo(rescard, {1}, QStringLiteral("Caribbean"), info);
    EXPECT_EQ(info.TripCostCents, 34500);
    EXPECT_EQ(info.Vendor, QStringLiteral("Lagoon Tours"));
    EXPECT_EQ(info.Destination, QStringLiteral("Caribbean"));
    EXPECT_EQ(info.ConfirmationNo, QStringLiteral("LT-1"));
    EXPECT_EQ(info.TravelCat, 5);

    TidewireTripInfo::ShowTravelInfo(rescard, {1, 2, 3}, QStringLiteral("Caribbean"), info);
    // The flight has no charge basis and counts once with 40000; the second flight has no amounts
    // and adds 0.
    EXPECT_EQ(info.TripCostCents, 34500 + 40000 + 0);
    // With two flights selected the first one gives the airline and its code, so OA of the second
    // does not replace SK.
    EXPECT_EQ(info.Code, QStringLiteral("SK"));
    EXPECT_EQ(info.Airline, QStringLiteral("Sky Air"));
    EXPECT_EQ(info.CarRental, QStringLiteral("Roadway Cars"));
    EXPECT_EQ(info.Vendor, QStringLiteral("Lagoon Tours"));
    // The earliest start of the three, 1 March, and the latest end, 12 March, come from different
    // reservations.
    EXPECT_EQ(info.DepartDate, QDate(2027, 3, 1));
    EXPECT_EQ(info.ReturnDate, QDate(2027, 3, 12));
    EXPECT_EQ(info.DepositDate, QDate(2027, 1, 10));

    // A first reservation without a start date keeps the departure box empty.
    const QList<TidewireTripReservation> undated = {reservation(4, 5, "Open Tours", QDate(), QDate()), flight};
    TidewireTripInfo::ShowTravelInfo(undated, {4, 2}, {}, info);
    EXPECT_FALSE(info.DepartDate.isValid());
    EXPECT_EQ(info.ReturnDate, QDate(2027, 3, 12));

    const TidewireTravelInfo before = info;
    // An empty selection returns without touching info, so the destination "Elsewhere" is not
    // taken over.
    TidewireTripInfo::ShowTravelInfo(rescard, {}, QStringLiteral("Elsewhere"), info);
    EXPECT_EQ(info.Destination, before.Destination);
    try {
        TidewireTripInfo::ShowTravelInfo(rescard, {1, 12}, {}, info);
        ADD_FAILURE() << "a reservation the res card does not hold was accepted";
    } catch (const Exception &error) {
        EXPECT_STREQ(error.what(), "Cannot find ReservationNo 12 in Rescard");
    }
    // The call before this one left 40000, so 34500 shows that reservation 1 was worked in before
    // the search for 12 threw.
    EXPECT_EQ(info.TripCostCents, 34500) << "what was filled before the missing one stays";
}

TEST(TidewireTripInfo, ColumnsWithTheirOwnTexts)
{
    const struct
    {
        const char *field;
        QVariant value;
        const char *text;
    } cases[] = {{"RESCONFSTATUS_LINKNO", 2, "Confirmed"},  {"RESCONFSTATUS_LINKNO", 7, ""},
                 {"RESCONFSTATUS_LINKNO", QVariant(), ""},  {"CHARGEDAS", 3, "Per Traveler"},
                 {"CHARGEDAS", 0, ""},                      {"CALCTOTALFARE", qint64(123456), "1,234.56"},
                 {"CALCTOTALBASE", QVariant(), ""},         {"TRAVELCATEGORY_LINKNO", QVariant(), ""},
                 // Past 2^53 hundredths a double no longer holds every cent.
                 {"CALCTOTALTAX", qint64(9007199254740993), "90,071,992,547,409.93"}};
    for (const auto &c : cases) {
        // The starting text shows that a blank result is really written and not just left alone.
        QString text = QStringLiteral("unchanged");
        EXPECT_TRUE(TidewireTripInfo::ColumnText(QLatin1String(c.field), c.value, text)) << c.field;
        EXPECT_EQ(text, QLatin1String(c.text)) << c.field;
    }
    QString text;
    // False means the column has no text of its own here, and the caller has to format the value
    // itself.
    EXPECT_FALSE(TidewireTripInfo::ColumnText(QStringLiteral("VENDORNAME"), QStringLiteral("Sky Air"), text));
    // A value dated 30 December 1899 is shown as a time alone, in the short format of the default
    // locale.
    EXPECT_TRUE(TidewireTripInfo::ColumnText(QStringLiteral("STARTDATE"),
                                             QDateTime(QDate(1899, 12, 30), QTime(14, 30)), text));
    EXPECT_EQ(text, QLocale().toString(QTime(14, 30), QLocale::ShortFormat));
}
